// One program per workspace: a second Korvelle on a program folder that a running one holds tells
// the user and ends without touching the first one's files. The second program is a second
// process: a small program of its own that builds a main window on the same program folder.
#include "FakePrompts.h"
#include "LEADImage.h"
#include "MainWindowFixture.h"
#include "SeriesFixtures.h"
#include "TempDir.h"
#include "fMain.h"

#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <map>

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
    ASSERT_TRUE(QFile::exists(program.File(QStringLiteral("Korvelle.lock"))));
    TMainForm second(program.Path(), {}, prompts);
    EXPECT_FALSE(second.AnotherProgramRunning());
    EXPECT_EQ(second.windowTitle(), QStringLiteral("Korvelle"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
