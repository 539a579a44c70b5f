// Opening a help page: the page handed to the browser, and what the user hears when that fails.
#include "HelpPages.h"
#include "FakePrompts.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(HelpPages, OpensAnInstalledPageAndReportsABrowserThatDoesNotStart) {
    TempDir program;
    ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("help"))));
    const QString page = program.File(QStringLiteral("help/roteaugen.html"));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString folder = program.Path() + QStringLiteral("/");
    FakePrompts prompts;
    // The folder ends with a slash, and kRedEyeHelp resolves to help/roteaugen.html under it.
    EXPECT_TRUE(HelpPages::OpenHelpPage(prompts, folder, QString::fromLatin1(HelpPages::kRedEyeHelp)));
    EXPECT_EQ(prompts.documentsOpened, QList<QUrl>{QUrl::fromLocalFile(page)});
    EXPECT_TRUE(prompts.messages.isEmpty());

    // With the browser failing, the call returns false and one Plain message gives the English
    // line, a blank line and the German note ending with the page's full path.
    prompts.openDocumentSucceeds = false;
    EXPECT_FALSE(HelpPages::OpenHelpPage(prompts, folder, QString::fromLatin1(HelpPages::kRedEyeHelp)));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Plain);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Unable to start internet browser! Make sure you have it "
                             "properly set-up on your system!\n\nDie Hilfeseite konnte nicht im Browser "
                             "geöffnet werden. Sie können sie von Hand öffnen: ") +
                  page);
}

TEST(HelpPages, AMissingPageIsNamedAndNothingIsOpened) {
    TempDir program;
    FakePrompts prompts;
    // A folder with a space and an umlaut that was never created, so the help page is missing.
    const QString folder = program.Path() + QStringLiteral("/Ordner mit Ü/");
    EXPECT_FALSE(HelpPages::OpenHelpPage(prompts, folder, QString::fromLatin1(HelpPages::kHelpFile)));
    EXPECT_TRUE(prompts.documentsOpened.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    // A missing page gives a Warning naming the full path that was looked for, and the browser is
    // never asked.
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(folder + QStringLiteral("help/help.html")))
        << prompts.messages[0].text.toStdString();
}

} // namespace
