// The about box: its texts, the version from ver.ini, the help it links to and the update page.
#include "FakePrompts.h"
#include "HelpPages.h"
#include "TempDir.h"
#include "fAbout.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The English line that starts the message, before a note naming the help page, when the browser
// cannot be started.
const char kBrowserMessage[] =
    "Unable to start internet browser! Make sure you have it properly set-up on your system!";

class AboutBoxTest : public ::testing::Test {
protected:
    // The help page as a local file URL with the fragment update, the address the Update button
    // must open.
    QUrl UpdateSection() const {
        QUrl section = QUrl::fromLocalFile(program.File(QStringLiteral("help/help.html")));
        section.setFragment(QStringLiteral("update"));
        return section;
    }
    // TAboutBox is given the program folder with a trailing slash.
    QString Folder() const { return program.Path() + QStringLiteral("/"); }

    // Writes ver.ini into the temp program folder; a failed ASSERT here only returns from this
    // helper, not from the test.
    void WriteVersion(const QByteArray& bytes) {
        QFile file(program.File(QStringLiteral("ver.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempDir program;
    FakePrompts prompts;
};

TEST_F(AboutBoxTest, ShowsTheProductTheFirstLineOfVerIniAndNoAddressThatDoesNotExist) {
    // The label keeps the first line with its trailing space but without the CRLF; the second line
    // never shows.
    WriteVersion("Version 3.2.1 \r\nBuild 7\n");
    TAboutBox box(prompts, Folder());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Korvelle"));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Korvelle"));
    EXPECT_EQ(box.VersionLabel->text(), QStringLiteral("Version 3.2.1 "));
    EXPECT_EQ(box.Copyright->text(), QStringLiteral("© 2026 Korvelle"));
    EXPECT_TRUE(box.URLLabel->text().contains(QStringLiteral("Hilfe zu Korvelle")));
    EXPECT_EQ(box.UpdateButton->text(), QStringLiteral("Update"));
    EXPECT_EQ(box.OKButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_EQ(box.URLLabel->accessibleName(), QStringLiteral("Hilfe zu Korvelle"));
    // The project has neither a web site nor a mail address, so the box shows none.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        for (const char* address : {"http", "www.", "@", "example."})
            EXPECT_FALSE(label->text().contains(QLatin1String(address)))
                << label->objectName().toStdString() << ": " << label->text().toStdString();
    }

    box.show();
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.documentsOpened.isEmpty());
}

TEST_F(AboutBoxTest, AMissingVerIniSaysSoAndAnEmptyOneShowsNothing) {
    // A missing ver.ini shows a fixed text, while an empty one yields an empty first line and so
    // an empty label.
    EXPECT_EQ(TAboutBox(prompts, Folder()).VersionLabel->text(), QStringLiteral("Version unbekannt"));
    WriteVersion("");
    EXPECT_EQ(TAboutBox(prompts, Folder()).VersionLabel->text(), QString());
}

TEST_F(AboutBoxTest, TheHelpLinkOpensTheHelpPageAndUpdateItsSectionOnNewVersionsEachSayingWhenThatFails) {
    // help.html has to exist before the box is built; an empty file is enough for these checks.
    ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("help"))));
    QFile help(program.File(QStringLiteral("help/help.html")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    TAboutBox box(prompts, Folder());
    const struct {
        const char* what;
        std::function<void()> press;
        QUrl address;
        const char* failure;
    } cases[] = {
        {"help link", [&box] { emit box.URLLabel->linkActivated(QStringLiteral("#")); },
         QUrl::fromLocalFile(program.File(QStringLiteral("help/help.html"))), kBrowserMessage},
        {"Update", [&box] { QTest::mouseClick(box.UpdateButton, Qt::LeftButton); }, UpdateSection(),
         kBrowserMessage},
    };
    // Each control is pressed twice, once with the browser starting and once failing; the records
    // are cleared before each press so only that press is counted.
    for (const auto& c : cases) {
        for (bool succeeds : {true, false}) {
            prompts.documentsOpened.clear();
            prompts.messages.clear();
            prompts.openDocumentSucceeds = succeeds;
            c.press();
            ASSERT_EQ(prompts.documentsOpened.size(), 1) << c.what;
            EXPECT_EQ(prompts.documentsOpened[0], c.address) << c.what;
            if (succeeds) {
                EXPECT_TRUE(prompts.messages.isEmpty()) << c.what;
                continue;
            }
            ASSERT_EQ(prompts.messages.size(), 1) << c.what;
            EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Plain) << c.what;
            // Even for Update the failure note names help.html without the fragment.
            EXPECT_EQ(prompts.messages[0].text,
                      QString::fromLatin1(c.failure) +
                          HelpPages::BrowserNote(program.File(QStringLiteral("help/help.html"))))
                << c.what;
        }
    }
}

} // namespace
