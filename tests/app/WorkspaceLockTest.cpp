// One program per workspace: a second Korvelle on a program folder that a running one holds tells
// the user and ends without touching the first one's files. The second program is a second
// process: a small program of its own that builds a main window on the same program folder.
#include "FakePrompts.h"
#include "LEADImage.h"
#include "MainWindowFixture.h"
#include "SeriesFixtures.h"
#include "SmallFileSystem.h"
#include "TempDir.h"
#include "fMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <map>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Every file below folder with its bytes, by relative path.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path.mid(folder.size())] = FileBytes(path);
    }
    return files;
}

// Starts the second program (tests/app/OtherProgram.cpp) in the given mode on the given program
// folder; returns its exit code and the texts it showed.
std::pair<int, QString> RunOtherProgram(const char* mode, const QString& folder) {
    TempDir reportFolder;
    const QString report = reportFolder.File(QStringLiteral("report.txt"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KORVELLE_OTHER_PROGRAM), {QString::fromLatin1(mode), folder, report});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAll().toStdString();
    return {process.exitCode(), QString::fromUtf8(FileBytes(report))};
}

using WorkspaceLockTest = MainWindowTest;

TEST_F(WorkspaceLockTest, ASecondProgramEndsWithoutTouchingTheFirstOnesFiles) {
    for (const char* name : {"a.jpg", "b.tif"})
        WriteTestPicture(Source(QString::fromLatin1(name)));
    prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
    form.OpenSpeedButtonClick();
    form.RotateFlip(QStringLiteral("90")); // a working copy and an undo copy
    ASSERT_TRUE(QFile::exists(form.ProgramFolder + QStringLiteral("UNDO_1.jpg")));
    const auto before = Snapshot(program.Path());

    const auto [exitCode, texts] = RunOtherProgram("second", program.Path());

    EXPECT_EQ(exitCode, 0) << texts.toStdString();
    EXPECT_EQ(texts,
              QStringLiteral("Korvelle läuft bereits mit dem Programmordner \"%1/\". Bitte arbeiten "
                             "Sie im geöffneten Korvelle-Fenster weiter; dieses Programm wird beendet.")
                  .arg(program.Path()));
    EXPECT_EQ(Snapshot(program.Path()), before);
    // The first program works on as before: its undo finds its undo copy.
    form.UndoImageClick();
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 64);
}

TEST(WorkspaceLock, TheLockOfACrashedProgramIsTakenOver) {
    TempDir program;
    FakePrompts prompts;
    EXPECT_EQ(RunOtherProgram("crash", program.Path()).first, 0);
    ASSERT_TRUE(QFile::exists(program.File(QStringLiteral("temp/Sperre/Korvelle.lock"))));
    TMainForm second(program.Path(), {}, prompts);
    EXPECT_FALSE(second.AnotherProgramRunning());
    EXPECT_EQ(second.windowTitle(), QStringLiteral("Korvelle"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A folder made read-only for everyone, root too, while it lives: bound onto itself read-only.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : path(QFile::encodeName(folder)) {
        bound = geteuid() == 0 && mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (bound &&
            mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            umount2(path.constData(), MNT_DETACH);
            bound = false;
        }
    }
    ~ReadOnlyFolder() {
        if (bound)
            umount2(path.constData(), MNT_DETACH);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Bound() const { return bound; }

private:
    QByteArray path;
    bool bound = false;
};

TEST(WorkspaceLock, InASharedInstallationTheLockLiesInTheWritableTempFolder) {
    // The program folder read-only, its temp and thumb folders writable disks of their own.
    TempDir program;
    for (const char* folder : {"temp", "thumb"})
        ASSERT_TRUE(QDir().mkpath(program.File(QString::fromLatin1(folder))));
    for (const char* marker : {"NoTip.ini", "FirstStart.ini"}) {
        QFile file(program.File(QString::fromLatin1(marker)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ReadOnlyFolder installed(program.Path());
    if (!installed.Bound())
        GTEST_SKIP() << "mounting needs root";
    const SmallFileSystem temp(program.File(QStringLiteral("temp")), 8192);
    const SmallFileSystem thumb(program.File(QStringLiteral("thumb")), 8192);
    ASSERT_TRUE(temp.Mounted() && thumb.Mounted());

    FakePrompts prompts;
    TMainForm first(program.Path(), {}, prompts);
    EXPECT_FALSE(first.AnotherProgramRunning());
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.Texts().join('\n'));
    EXPECT_TRUE(QFile::exists(program.File(QStringLiteral("temp/Sperre/Korvelle.lock"))));
    const auto [exitCode, texts] = RunOtherProgram("second", program.Path());
    EXPECT_EQ(exitCode, 0) << texts.toStdString();
    EXPECT_TRUE(texts.startsWith(QStringLiteral("Korvelle läuft bereits"))) << texts.toStdString();
}

TEST(WorkspaceLock, AStaleLockThatCannotBeRemovedDoesNotBlockTheStart) {
    // A program died holding the workspace, and its lock's folder has become read-only since.
    TempDir program;
    ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("temp"))));
    EXPECT_EQ(RunOtherProgram("crash", program.Path()).first, 0);
    ASSERT_TRUE(QFile::exists(program.File(QStringLiteral("temp/Sperre/Korvelle.lock"))));
    const ReadOnlyFolder stuck(program.File(QStringLiteral("temp/Sperre")));
    if (!stuck.Bound())
        GTEST_SKIP() << "mounting needs root";

    FakePrompts prompts;
    TMainForm form(program.Path(), {}, prompts);
    EXPECT_FALSE(form.AnotherProgramRunning());
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("Der Arbeitsordner \"%1/temp/\" kann nicht gesperrt "
                       "werden. Korvelle startet trotzdem")
            .arg(program.Path())))
        << qPrintable(prompts.messages[0].text);
    EXPECT_FALSE(prompts.Texts().join('\n').contains(QStringLiteral("läuft bereits")));
}

} // namespace
