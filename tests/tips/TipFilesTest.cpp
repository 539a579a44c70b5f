// The tip files' names and how their lines are read.
#include "TipFiles.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using TipFiles::ReadTip;
using TipFiles::TipFileName;

// An ASSERT inside this void helper ends only the helper, so a failed open still lets the calling
// test go on and fail at its own checks.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Numbers below four digits are padded with zeros, and wider ones keep every digit, so 12345 gives
// five digits and no cut. The folder is passed with its trailing slash and joined directly to
// "tips/".
TEST(TipFiles, NamesTipNPaddedToFourDigits) {
    const struct {
        int number;
        const char* name;
    } cases[] = {
        {1, "/p/tips/0001.tpp"},   {7, "/p/tips/0007.tpp"},    {12, "/p/tips/0012.tpp"},
        {999, "/p/tips/0999.tpp"}, {1234, "/p/tips/1234.tpp"}, {12345, "/p/tips/12345.tpp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TipFileName(QStringLiteral("/p/"), c.number), QString::fromLatin1(c.name)) << c.number;
}

// Every case rewrites the same file in one folder. WriteOnly truncates, so a shorter case never
// keeps bytes from a longer one before it.
TEST(TipFiles, ReadsTheLinesAsTheyStand) {
    TempDir folder;
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"blanks kept, the last line break opens no line",
         "  Erste Zeile  \n\nDritte Zeile \n",
         {"  Erste Zeile  ", "", "Dritte Zeile "}},
        {"Windows line breaks", "eins\r\nzwei", {"eins", "zwei"}},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF"
         "Größe ändern",
         {QStringLiteral("Größe ändern")}},
        {"the Windows code page of older tips",
         "Gr\xF6\xDF"
         "e \x84"
         "ok\x93",
         {QStringLiteral("Größe „ok“")}},
        {"an empty file", "", {}},
        {"empty lines at the end but one", "a\n\n\n", {"a", "", ""}},
    };
    for (const auto& c : cases) {
        const QString file = folder.File(QStringLiteral("tip.tpp"));
        Write(file, c.bytes);
        // Each read comes after the write has closed its file, because Write's QFile is destroyed
        // on return.
        const std::optional<QStringList> lines = ReadTip(file);
        // Stops the case before the optional is dereferenced on the next line.
        ASSERT_TRUE(lines.has_value()) << c.what;
        EXPECT_EQ(*lines, c.lines) << c.what;
    }
}

// A name with no file behind it and a name that is a folder both give no value rather than an
// empty list.
TEST(TipFiles, AMissingOrUnreadableTipIsNone) {
    TempDir folder;
    EXPECT_FALSE(ReadTip(folder.File(QStringLiteral("0001.tpp"))).has_value());
    // A directory at the tip's path makes the open fail even though the path exists.
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("0002.tpp"))));
    EXPECT_FALSE(ReadTip(folder.File(QStringLiteral("0002.tpp"))).has_value());
}

} // namespace
