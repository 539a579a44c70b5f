// The other program of the workspace lock tests: a main window on a given program folder, either
// as a second program beside a running one ("second": it records what it showed the user, then
// closes as a user would) or as a program that dies holding the workspace ("crash").
#include "FakePrompts.h"
#include "KorvelleApplication.h"
#include "fMain.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    KorvelleApplication app(argc, argv);
    FakePrompts prompts;
    TMainForm form(QString::fromLocal8Bit(argv[2]), {}, prompts);
    if (std::strcmp(argv[1], "crash") == 0)
        std::_Exit(form.AnotherProgramRunning() ? 3 : 0);
    // Closing it must not clean up the first program's files.
    form.close();
    QFile report(QString::fromLocal8Bit(argv[3]));
    if (!report.open(QIODevice::WriteOnly))
        return 4;
    report.write(prompts.Texts().join(QLatin1Char('\n')).toUtf8());
    return form.AnotherProgramRunning() ? 0 : 5;
}
