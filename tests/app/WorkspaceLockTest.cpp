// One program per workspace: a second Korvelle on a program folder that a running one holds tells
// the user and ends without touching the first one's files. The second program is a second
// process: this test binary started again on the child test below.
#include "FakePrompts.h"
#include "LEADImage.h"
#include "SeriesFixtures.h"
#include "TempDir.h"
#include "fMain.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

const char* const kFolderVariable = "KORVELLE_TEST_OTHER_PROGRAM_FOLDER";
const char* const kReportVariable = "KORVELLE_TEST_OTHER_PROGRAM_REPORT";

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

// Starts this test binary again on one of the OtherProgram tests, on the given program folder;
// returns its exit code and the texts it showed.
std::pair<int, QString> RunOtherProgram(const char* test, const QString& folder) {
    TempDir reportFolder;
    const QString report = reportFolder.File(QStringLiteral("report.txt"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder);
    environment.insert(QString::fromLatin1(kReportVariable), report);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=OtherProgram.") + QString::fromLatin1(test)});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAll().toStdString();
    return {process.exitCode(), QString::fromUtf8(FileBytes(report))};
}

// The second program, run only when a test below starts this binary on it.
TEST(OtherProgram, EndsOnALockedWorkspaceWithoutTouchingIt) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as the second program of the WorkspaceLock tests";
    FakePrompts prompts;
    TMainForm second(folder, {}, prompts);
    EXPECT_TRUE(second.AnotherProgramRunning);
    // Closing it, as a user might before it ends, must not clean up the first one's files.
    second.close();
    QFile report(qEnvironmentVariable(kReportVariable));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(prompts.Texts().join(QLatin1Char('\n')).toUtf8());
}

// A program that takes the workspace and dies without releasing it, as a crash would.
TEST(OtherProgram, DiesHoldingTheWorkspace) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as the crashed program of the WorkspaceLock tests";
    FakePrompts prompts;
    TMainForm crashing(folder, {}, prompts);
    ASSERT_FALSE(crashing.AnotherProgramRunning);
    std::_Exit(0);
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

    const auto [exitCode, texts] = RunOtherProgram("EndsOnALockedWorkspaceWithoutTouchingIt", program.Path());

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
    EXPECT_EQ(RunOtherProgram("DiesHoldingTheWorkspace", program.Path()).first, 0);
    ASSERT_TRUE(QFile::exists(program.File(QStringLiteral("Korvelle.lock"))));
    TMainForm second(program.Path(), {}, prompts);
    EXPECT_FALSE(second.AnotherProgramRunning);
    EXPECT_EQ(second.windowTitle(), QStringLiteral("Korvelle"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
