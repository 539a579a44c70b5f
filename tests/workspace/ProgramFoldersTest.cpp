// The choice of the content and workspace folders, in the build layout, an installation, and a
// complete program folder its user cannot write.
#include "ProgramFolders.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The folder must end in a slash, because the subfolder names and ver.ini are added to it
// directly. The four subfolders and the empty ver.ini make up the content that the Choose cases
// look for.
void MakeContent(const QString& folder) {
    for (const char* sub : {"tips", "help", "recom", "Beispiele"})
        ASSERT_TRUE(QDir().mkpath(folder + QLatin1String(sub)));
    QFile version(folder + QStringLiteral("ver.ini"));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
}

TEST(ProgramFolders, TheBuildFolderKeepsEverythingAnInstallationUsesTheUsersDataFolder) {
    TempDir dir;
    const QString build = dir.File("build/bin/");
    MakeContent(build);
    const QString prefix = dir.File("usr/");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("bin")));
    MakeContent(prefix + QStringLiteral("share/korvelle/"));
    const QString data = dir.File("home/.local/share/Korvelle");
    // Choose takes the writability test as a function, so each case fixes the answer without
    // touching the file system.
    const auto writable = [](const QString&) { return true; };
    const auto readOnly = [](const QString&) { return false; };

    struct Case {
        const char* what;
        QString executable;
        bool canWrite;
        QString content;
        QString workspace;
    };
    // A writable build folder with content serves as both content and workspace. An installation
    // keeps its content under share/korvelle/ and its workspace in the data folder, even when bin
    // is writable. A read-only build folder keeps its content but moves the workspace to the data
    // folder. Each returned folder here ends in a slash.
    const Case cases[] = {
        {"build folder", build, true, build, build},
        // The path as the application gives it: without the trailing slash.
        {"build folder, no slash", dir.File("build/bin"), true, build, build},
        {"installed, bin writable (root)", prefix + QStringLiteral("bin"), true,
         prefix + QStringLiteral("share/korvelle/"), data + QLatin1Char('/')},
        {"installed", prefix + QStringLiteral("bin"), false, prefix + QStringLiteral("share/korvelle/"),
         data + QLatin1Char('/')},
        {"complete but read-only", build, false, build, data + QLatin1Char('/')},
    };
    for (const Case& c : cases) {
        const ProgramFolders::Folders folders =
            ProgramFolders::Choose(c.executable, data, c.canWrite ? std::function<bool(const QString&)>(writable)
                                                                  : std::function<bool(const QString&)>(readOnly));
        EXPECT_EQ(folders.content, c.content) << c.what;
        EXPECT_EQ(folders.workspace, c.workspace) << c.what;
    }
}

// Writable answers by trying a write. Afterwards the folder must be empty, hidden entries
// included. A missing folder gives false.
TEST(ProgramFolders, WritingIsTriedAndLeavesNothing) {
    TempDir dir;
    EXPECT_TRUE(ProgramFolders::Writable(dir.Path()));
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(ProgramFolders::Writable(dir.File("fehlt")));
}

} // namespace
