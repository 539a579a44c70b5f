// The installed tips, ver.ini and help pages as the build left them in the program folder: the
// tips numbered without gaps, and help pages whose every link and picture is there.
#include "HelpPictures.h"
#include "TipFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// The installed program folder, fixed at build time, with a trailing slash for joining names.
const QString kProgram = QStringLiteral(KORVELLE_PROGRAM_DIR "/");

// Decodes a file as UTF-8; a file that cannot be opened gives an empty string and leaves *valid as
// the caller set it, so callers start from false to make a missing file fail.
QString ReadUtf8(const QString& path, bool* valid = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    if (valid)
        *valid = !utf8.hasError();
    return text;
}

// Collects the values of id attributes in double quotes; single-quoted or unquoted ids are not
// seen.
QSet<QString> Ids(const QString& html) {
    QSet<QString> ids;
    static const QRegularExpression id(QStringLiteral("\\bid\\s*=\\s*\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : id.globalMatch(html))
        ids.insert(match.captured(1));
    return ids;
}

TEST(InstalledHelp, AtLeastTwelveTipsWithoutGapsInUtf8) {
    const QDir tips(kProgram + QStringLiteral("tips"));
    const QStringList files = tips.entryList({QStringLiteral("*.tpp")}, QDir::Files);
    ASSERT_GE(files.size(), 12);
    // Tips must be numbered 1 up to the count of .tpp files: a gap leaves some number without a
    // file, whose read then leaves valid false.
    for (int n = 1; n <= files.size(); ++n) {
        const QString file = TipFiles::TipFileName(kProgram, n);
        SCOPED_TRACE(file.toStdString());
        bool valid = false;
        ReadUtf8(file, &valid);
        EXPECT_TRUE(valid);
        // ReadTip must parse each tip, and its first line must hold more than blanks.
        const std::optional<QStringList> lines = TipFiles::ReadTip(file);
        ASSERT_TRUE(lines.has_value());
        ASSERT_FALSE(lines->isEmpty());
        EXPECT_FALSE(lines->constFirst().trimmed().isEmpty());
    }
}

TEST(InstalledHelp, VerIniNamesTheBuildsVersionInItsFirstLine) {
    QFile file(kProgram + QStringLiteral("ver.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first line, trimmed of its line end and spaces, must be 'Version ' followed by the
    // build's version macro.
    EXPECT_EQ(file.readLine().trimmed(), QByteArray("Version " KORVELLE_VERSION));
}

TEST(InstalledHelp, TheHelpPageTellsHowToGetANewVersionInASectionOfItsOwn) {
    const QString html = ReadUtf8(kProgram + QStringLiteral("help/help.html"));
    ASSERT_TRUE(Ids(html).contains(QStringLiteral("update")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"#update\""))) << "the contents do not name it";
    // The section runs from its id to the next </section>, and the build instructions must sit
    // inside it.
    const qsizetype start = html.indexOf(QStringLiteral("id=\"update\""));
    const QString section = html.mid(start, html.indexOf(QStringLiteral("</section>"), start) - start);
    // For now a new version is built from the source, as the README says.
    EXPECT_TRUE(section.contains(QStringLiteral("scripts/run"))) << qPrintable(section);
    EXPECT_TRUE(section.contains(QStringLiteral("README.md"))) << qPrintable(section);
}

TEST(InstalledHelp, EveryLinkAndPictureOfTheHelpPagesIsThere) {
    const QDir help(kProgram + QStringLiteral("help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const char* page : {"help.html", "roteaugen.html"})
        EXPECT_TRUE(pages.contains(QString::fromLatin1(page))) << page;

    static const QRegularExpression reference(QStringLiteral("\\b(href|src)\\s*=\\s*\"([^\"]*)\""));
    QSet<QString> pictures;
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        bool valid = false;
        const QString html = ReadUtf8(help.filePath(page), &valid);
        EXPECT_TRUE(valid);
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        // Each href or src value is checked; https and mailto targets lie outside the help folder
        // and are skipped.
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            const QString target = match.captured(2);
            SCOPED_TRACE(target.toStdString());
            if (target.startsWith(QStringLiteral("https://")) || target.startsWith(QStringLiteral("mailto:")))
                continue;
            ASSERT_FALSE(target.isEmpty());
            // 'page.html#part' splits into file and fragment; a bare '#part' has an empty file and
            // points into the page itself.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString fragment = target.section(QLatin1Char('#'), 1);
            // Targets must be plain names, so every page and picture sits flat in the help folder.
            EXPECT_FALSE(file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')));
            const QString path = help.filePath(file.isEmpty() ? page : file);
            ASSERT_TRUE(QFile::exists(path));
            if (!fragment.isEmpty()) {
                EXPECT_TRUE(Ids(ReadUtf8(path)).contains(fragment));
            }
            // src targets must load as images, and their names are gathered for the checks below.
            if (match.captured(1) == QLatin1String("src")) {
                const QImage picture(path);
                EXPECT_FALSE(picture.isNull());
                pictures.insert(file);
            }
        }
    }

    // Every picture of the window is shown; the panels at their width in the window.
    for (const char* name : {HelpPictures::kWindow, HelpPictures::kOperationsPanel, HelpPictures::kCropPanel,
                             HelpPictures::kRedEyePanel})
        EXPECT_TRUE(pictures.contains(QString::fromLatin1(name))) << name;
    // The three panel pictures must each be 170 pixels wide.
    for (const char* panel :
         {HelpPictures::kOperationsPanel, HelpPictures::kCropPanel, HelpPictures::kRedEyePanel})
        EXPECT_EQ(QImage(help.filePath(QString::fromLatin1(panel))).width(), 170) << panel;
}

} // namespace
