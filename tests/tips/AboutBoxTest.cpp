// The about box: its texts, the version from ver.ini and the three addresses it opens.
#include "FakePrompts.h"
#include "TempDir.h"
#include "fAbout.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

const char kMailMessage[] =
    "Unable to start mail client. Make sure you have it properly set-up on your system.";

class AboutBoxTest : public ::testing::Test {
protected:
    QString Folder() const { return program.Path() + QStringLiteral("/"); }

    void WriteVersion(const QByteArray& bytes) {
        QFile file(program.File(QStringLiteral("ver.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempDir program;
    FakePrompts prompts;
};

TEST_F(AboutBoxTest, ShowsTheProductTheFirstLineOfVerIniAndTheProjectsAddresses) {
    WriteVersion("Version 3.2.1 \r\nBuild 7\n");
    TAboutBox box(prompts, Folder());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Korvelle"));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Korvelle"));
    EXPECT_EQ(box.VersionLabel->text(), QStringLiteral("Version 3.2.1 "));
    EXPECT_EQ(box.Copyright->text(), QStringLiteral("© 2026 Korvelle"));
    EXPECT_TRUE(box.URLLabel->text().contains(QStringLiteral("https://korvelle.example.org/")));
    EXPECT_TRUE(box.MailLabel->text().contains(QStringLiteral("info@korvelle.example.org")));
    EXPECT_EQ(box.UpdateButton->text(), QStringLiteral("Update"));
    EXPECT_EQ(box.OKButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_EQ(box.URLLabel->accessibleName(), QStringLiteral("https://korvelle.example.org/"));

    box.show();
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.documentsOpened.isEmpty());
}

TEST_F(AboutBoxTest, AMissingVerIniSaysSoAndAnEmptyOneShowsNothing) {
    EXPECT_EQ(TAboutBox(prompts, Folder()).VersionLabel->text(), QStringLiteral("Version unbekannt"));
    WriteVersion("");
    EXPECT_EQ(TAboutBox(prompts, Folder()).VersionLabel->text(), QString());
}

TEST_F(AboutBoxTest, TheLinksAndUpdateOpenTheirAddressesAndAFailureNamesTheMailClient) {
    TAboutBox box(prompts, Folder());
    const struct {
        const char* what;
        std::function<void()> press;
        const char* address;
    } cases[] = {
        {"web label", [&box] { emit box.URLLabel->linkActivated(QStringLiteral("#")); },
         "https://korvelle.example.org/"},
        {"mail label", [&box] { emit box.MailLabel->linkActivated(QStringLiteral("#")); },
         "mailto:info@korvelle.example.org"},
        {"Update", [&box] { QTest::mouseClick(box.UpdateButton, Qt::LeftButton); },
         "https://korvelle.example.org/update/"},
    };
    for (const auto& c : cases) {
        for (bool succeeds : {true, false}) {
            prompts.documentsOpened.clear();
            prompts.messages.clear();
            prompts.openDocumentSucceeds = succeeds;
            c.press();
            ASSERT_EQ(prompts.documentsOpened.size(), 1) << c.what;
            EXPECT_EQ(prompts.documentsOpened[0], QUrl(QString::fromLatin1(c.address))) << c.what;
            if (succeeds) {
                EXPECT_TRUE(prompts.messages.isEmpty()) << c.what;
                continue;
            }
            ASSERT_EQ(prompts.messages.size(), 1) << c.what;
            EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Plain) << c.what;
            EXPECT_EQ(prompts.messages[0].text, QString::fromLatin1(kMailMessage)) << c.what;
        }
    }
}

} // namespace
