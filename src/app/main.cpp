// Program start: the command line read first (its help and version need no window system), the
// program's folders chosen, a second start handed over to the program already running, then the
// application object with German standard dialogs and the main window.
#include "CommandLine.h"
#include "KorvelleApplication.h"
#include "ProgramFolders.h"
#include "Prompts.h"
#include "SingleInstance.h"
#include "WorkspaceFiles.h"
#include "fMain.h"

#include <QDir>
#include <QLibraryInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The program says what it has to say in its windows: Qt's and the libraries' warnings stay off
// the terminal, unless a developer asks for them.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine::Request request = CommandLine::Parse(arguments, QDir::currentPath());
    if (!request.unknown.isEmpty()) {
        Print(stderr, CommandLine::UnknownOptionText(request.unknown));
        return 2;
    }
    if (request.help || request.version) {
        Print(stdout, request.help ? CommandLine::HelpText()
                                   : CommandLine::VersionText(QStringLiteral(KORVELLE_VERSION)));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("KORVELLE_DEBUG"))
        qInstallMessageHandler(Quiet);

    KorvelleApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvelle"));
    QApplication::setApplicationVersion(QStringLiteral(KORVELLE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("de.korvelle.Korvelle"));

    const ProgramFolders::Folders folders =
        ProgramFolders::Choose(QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    // Already running for this user: the running window opens what this start was given.
    const QString socket = WorkspaceFiles::InstanceSocket(folders.workspace);
    if (HandOver(socket, request.names))
        return 0;

    // Qt's own German texts for the file, colour and message dialogs.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);

    QtPrompts prompts;
    app.SetPrompts(&prompts);

    const QStringList runMode = request.master ? QStringList{QStringLiteral("master")} : QStringList();
    TMainForm window(folders.workspace, runMode, prompts, nullptr, folders.content);
    // Another Korvelle works on this workspace and did not answer; the window has told the user so.
    if (window.AnotherProgramRunning())
        return 1;
    TInstanceServer instances;
    instances.Listen(socket);
    QObject::connect(&instances, &TInstanceServer::NamesArrived, &window, [&window](const QStringList& names) {
        window.showMaximized();
        window.raise();
        window.activateWindow();
        if (!names.isEmpty())
            window.OpenNamed(names);
    });
    // Maximised; the screen's size first, for desktops without a window manager to maximise it.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    if (!request.names.isEmpty())
        QTimer::singleShot(0, &window, [&window, &request] { window.OpenNamed(request.names); });
    return QApplication::exec();
}
