// Starting the program: pictures and folders named on the command line or handed over by a second
// start, and an installed program whose content and workspace lie in two folders.
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "SeriesFixtures.h"
#include "SeriesNames.h"
#include "SingleInstance.h"
#include "TempDir.h"
#include "WorkspaceFiles.h"
#include "fMain.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <future>

namespace {

using StartTest = MainWindowTest;

QString ShownEntry(TMainForm& form) {
    return SeriesNames::EntryFileName(form.FileListBox->ItemText(form.FileListBox->ItemIndex()));
}

TEST_F(StartTest, NamesGivenAtTheStartOpenAsTheOpenCommandsWould) {
    for (const char* name : {"a.jpg", "b.jpg", "c d.jpg"})
        WriteTestPicture(Source(QString::fromLatin1(name)));
    const QString folder = QFileInfo(Source(QStringLiteral("a.jpg"))).path();

    form.OpenNamed({Source(QStringLiteral("b.jpg"))});
    EXPECT_EQ(form.FileListBox->Count(), 1);
    EXPECT_EQ(form.SaveSpeedButton->text(), QStringLiteral("Bild speichern"));

    // Several pictures: their folder, showing the first one named.
    form.OpenNamed({Source(QStringLiteral("c d.jpg")), Source(QStringLiteral("a.jpg"))});
    EXPECT_EQ(form.FileListBox->Count(), 3);
    EXPECT_EQ(ShownEntry(form), QStringLiteral("c d.jpg"));

    form.OpenNamed({folder});
    EXPECT_EQ(form.FileListBox->Count(), 3);
    EXPECT_EQ(ShownEntry(form), QStringLiteral("a.jpg"));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // Nothing readable: a German message, and the series stays.
    form.OpenNamed({Source(QStringLiteral("fehlt.jpg"))});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("fehlt.jpg")));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("nicht öffnen")));
    EXPECT_EQ(form.FileListBox->Count(), 3);
}

TEST_F(StartTest, ASecondStartHandsItsPicturesToTheRunningWindow) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")));
    TInstanceServer server;
    const QString socket = WorkspaceFiles::InstanceSocket(form.ProgramFolder);
    ASSERT_TRUE(server.Listen(socket));
    QStringList arrived;
    int arrivals = 0;
    QObject::connect(&server, &TInstanceServer::NamesArrived, &form, [&](const QStringList& names) {
        ++arrivals;
        arrived = names;
        form.OpenNamed(names);
    });
    // The second start runs beside the window's event loop, as a second process would.
    auto second = std::async(std::launch::async, [&] { return HandOver(socket, {Source(QStringLiteral("a.jpg"))}); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_TRUE(second.get());
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrived, QStringList{Source(QStringLiteral("a.jpg"))});
    EXPECT_EQ(form.FileListBox->Count(), 1);
    // No program listening: the start goes on by itself.
    EXPECT_FALSE(HandOver(socket + QStringLiteral(".fehlt"), {}));
}

TEST(InstalledStart, ContentIsReadWhereItLiesAndEverythingWrittenGoesIntoTheWorkspace) {
    TempDir content, workspace, pictures;
    ASSERT_TRUE(QDir().mkpath(content.File(QStringLiteral("Beispiele"))));
    WriteTestPicture(content.File(QStringLiteral("Beispiele/beispiel.jpg")));
    WriteTestPicture(pictures.File(QStringLiteral("a.jpg")));
    FakePrompts prompts;
    {
        TMainForm form(workspace.Path(), {}, prompts, nullptr, content.Path());
        EXPECT_EQ(form.ContentFolder, content.Path() + QLatin1Char('/'));
        EXPECT_EQ(form.TempFolder, workspace.Path() + QStringLiteral("/temp/"));
        // The first start offers the installed examples.
        EXPECT_EQ(TMainFormProbe::OpenDialogFolder(form), form.ContentFolder + QStringLiteral("Beispiele/"));
        EXPECT_TRUE(QFile::exists(WorkspaceFiles::FirstStartMarker(form.ProgramFolder)));
        form.OpenNamed({pictures.File(QStringLiteral("a.jpg"))});
        EXPECT_EQ(form.FileListBox->Count(), 1);
        EXPECT_TRUE(QFile::exists(form.TempFolder + QStringLiteral("a.jpg")));
        // The program's own folders are no series, in either place.
        for (const QString& own : {form.ContentFolder, form.ProgramFolder, form.TempFolder}) {
            prompts.messages.clear();
            form.OpenNamed({own});
            ASSERT_EQ(prompts.messages.size(), 1) << own.toStdString();
            EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Dies ist der Ordner für bearbeitete Bilder")));
        }
    }
    // Nothing was written beside the content.
    EXPECT_EQ(QDir(content.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Beispiele")});
    EXPECT_EQ(FilesIn(content.File(QStringLiteral("Beispiele"))), QStringList{QStringLiteral("beispiel.jpg")});
}

} // namespace
