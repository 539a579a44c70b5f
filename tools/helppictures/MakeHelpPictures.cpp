// korvelle_help_pictures PROGRAM_DIR: builds the real main window offscreen on a scratch program
// folder, opens an example picture and grabs the window and its three right-hand panels into
// PROGRAM_DIR/help/, so the help pages always show the program as it is.
#include "HelpPictures.h"
#include "OperationsPanel.h"
#include "Prompts.h"
#include "RedeyePanel.h"
#include "ZuschneidenPanel.h"
#include "fMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Answers the open dialog with the example picture and nothing else; any message means the
// window did not get where the pictures need it, so it is kept for the report.
class ScriptedPrompts : public Prompts {
public:
    explicit ScriptedPrompts(QString example) : example(std::move(example)) {}

    int Message(Kind, const QString& text, const QString&, QMessageBox::StandardButtons) override {
        messages.append(text);
        return QMessageBox::Ok;
    }
    QStringList OpenFiles(QWidget*, const FileRequest&) override { return {example}; }
    QString SaveFile(QWidget*, const FileRequest&) override { return QString(); }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    int ShowModal(QDialog*) override { return QDialog::Rejected; }
    bool OpenDocument(const QUrl&) override { return false; }
    QString DefaultPrinterName() override { return QString(); }

    QStringList messages;

private:
    QString example;
};

void Fail(const QString& text) {
    std::fprintf(stderr, "korvelle_help_pictures: %s\n", qPrintable(text));
    std::exit(1);
}

// Lets the window lay itself out, paint and run its timers (the display step after an opening).
void Settle(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void CopyFile(const QString& from, const QString& to) {
    if (QFile::exists(from) && !QFile::copy(from, to))
        Fail(QStringLiteral("cannot copy %1").arg(from));
}

void Save(QWidget* widget, const QString& file) {
    if (!widget->isVisible())
        Fail(QStringLiteral("%1 is not shown").arg(widget->objectName()));
    // Down to the lowest control and a margin: a panel's empty lower part tells the reader nothing.
    QRect area = widget->rect();
    const QRect used = widget->childrenRect();
    if (!used.isEmpty())
        area.setBottom(std::min(area.bottom(), used.bottom() + 12));
    if (!widget->grab(area).save(file, "PNG"))
        Fail(QStringLiteral("cannot write %1").arg(file));
}

// Opens a panel as a click on the operations panel's picture does.
void OpenPanel(TMainForm& form, const char* picture, QWidget* panel) {
    emit form.EffectsPanel->Picture(QString::fromLatin1(picture))->Clicked();
    Settle(100);
    if (!panel->isVisible())
        Fail(QStringLiteral("%1 did not open %2").arg(QLatin1String(picture), panel->objectName()));
}

} // namespace

int main(int argc, char** argv) {
    // Builds run headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (argc != 2)
        Fail(QStringLiteral("usage: korvelle_help_pictures PROGRAM_DIR"));
    const QDir program(QString::fromLocal8Bit(argv[1]));
    const QString example =
        program.filePath(QStringLiteral("Beispiele/") + QLatin1String(HelpPictures::kExample));
    if (!QFile::exists(example))
        Fail(QStringLiteral("the example picture %1 is missing").arg(example));
    const QString help = program.filePath(QStringLiteral("help"));
    if (!QDir().mkpath(help))
        Fail(QStringLiteral("cannot make %1").arg(help));

    // The window works on a scratch folder with the installed look (banner, dialog pictures), so
    // its workspace files never land in the program folder; the tips stay away.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        Fail(QStringLiteral("no scratch folder"));
    const QDir folder(scratch.path());
    QDir().mkpath(folder.filePath(QStringLiteral("recom")));
    CopyFile(program.filePath(QStringLiteral("banner.png")), folder.filePath(QStringLiteral("banner.png")));
    for (const QString& name : QDir(program.filePath(QStringLiteral("recom"))).entryList(QDir::Files))
        CopyFile(program.filePath(QStringLiteral("recom/") + name),
                 folder.filePath(QStringLiteral("recom/") + name));
    for (const char* marker : {"NoTip.ini", "NoZuschneidenTip.ini"}) {
        QFile file(folder.filePath(QString::fromLatin1(marker)));
        file.open(QIODevice::WriteOnly);
    }

    ScriptedPrompts prompts(example);
    TMainForm form(scratch.path(), {}, prompts);
    form.resize(1000, 680);
    form.show();
    Settle(200);
    form.OpenOneSpeedButton->click();
    Settle(600);
    if (!prompts.messages.isEmpty())
        Fail(QStringLiteral("the window said: %1").arg(prompts.messages.join(QStringLiteral(" / "))));

    const auto target = [&help](const char* name) { return QDir(help).filePath(QString::fromLatin1(name)); };
    Save(&form, target(HelpPictures::kWindow));
    Save(form.EffectsPanel, target(HelpPictures::kOperationsPanel));
    OpenPanel(form, "Image11", form.ZuschneidenPanel);
    Save(form.ZuschneidenPanel, target(HelpPictures::kCropPanel));
    OpenPanel(form, "Image19", form.RedeyePanel);
    Save(form.RedeyePanel, target(HelpPictures::kRedEyePanel));
    if (!prompts.messages.isEmpty())
        Fail(QStringLiteral("the window said: %1").arg(prompts.messages.join(QStringLiteral(" / "))));
    return 0;
}
