// Print.txt and the print images' names.
#include "PrintFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace PrintFiles;

// Builds a list entry as the tests expect it: an image tag for a thumbnail, followed directly by
// the file name, with no separator.
QString Entry(const QString& name) {
    return QStringLiteral("<IMG src=\"file:///p/thumb/_THUMB_1x.jpg\" align=\"top\">") + name;
}

// Trimming stops at the tag: whitespace before it goes, but everything after it is file name, so
// "a.jpg  " keeps its two trailing spaces. Text without a tag is trimmed on both sides, tabs
// included.
TEST(PrintFiles, EntriesAreTrimmedButTheirFileNamesKeptWhole) {
    EXPECT_EQ(TrimmedEntry(QStringLiteral("  ") + Entry(QStringLiteral("a.jpg")) + QStringLiteral("  ")),
              Entry(QStringLiteral("a.jpg  ")));
    EXPECT_EQ(TrimmedEntry(Entry(QStringLiteral("abend.jpg "))), Entry(QStringLiteral("abend.jpg ")));
    EXPECT_EQ(TrimmedEntry(QStringLiteral("  einfach.jpg \t")), QStringLiteral("einfach.jpg"));
}

// Each entry is written as its UTF-8 bytes plus CR LF, with nothing added or escaped for ">" or
// "|". Reading the bytes back gives the same list.
TEST(PrintFiles, PrintTxtHasOneUtf8LinePerEntryEndedByCrLf) {
    const QStringList entries = {Entry(QStringLiteral("Über den Wolken.jpg")),
                                 Entry(QStringLiteral("a>b|c.tif"))};
    const QByteArray bytes = PrintListBytes(entries);
    EXPECT_EQ(bytes, entries[0].toUtf8() + "\r\n" + entries[1].toUtf8() + "\r\n");
    EXPECT_EQ(PrintListEntries(bytes), entries);
    // A last line without its CR LF counts too; an empty file lists nothing.
    EXPECT_EQ(PrintListEntries("eins.jpg\r\nzwei.jpg"), QStringList({"eins.jpg", "zwei.jpg"}));
    EXPECT_TRUE(PrintListEntries(QByteArray()).isEmpty());
}

// Inside a name, LF is written as backslash-n, CR as backslash-r and a backslash as two
// backslashes. "Ende\r\n.jpg" therefore becomes the single line "Ende\\r\\n.jpg", and only the
// real CR LF ends an entry.
TEST(PrintFiles, LineBreaksAndBackslashesInANameStayWithinTheEntrysLine) {
    const QStringList entries = {Entry(QStringLiteral("zwei\nZeilen.jpg")),
                                 Entry(QStringLiteral("Ende\r\n.jpg")), Entry(QStringLiteral("C:\\n\\r.jpg")),
                                 Entry(QStringLiteral("schlicht.jpg"))};
    const QByteArray bytes = PrintListBytes(entries);
    EXPECT_EQ(bytes, Entry(QStringLiteral("zwei\\nZeilen.jpg\r\n")).toUtf8() +
                         Entry(QStringLiteral("Ende\\r\\n.jpg\r\n")).toUtf8() +
                         Entry(QStringLiteral("C:\\\\n\\\\r.jpg\r\n")).toUtf8() +
                         Entry(QStringLiteral("schlicht.jpg\r\n")).toUtf8());
    EXPECT_EQ(PrintListEntries(bytes), entries);
    // A backslash before any other character, or at the end, stands for itself.
    EXPECT_EQ(PrintListEntries("a\\b.jpg\r\nc\\"), QStringList({"a\\b.jpg", "c\\"}));
}

// The copy name keeps .jpg in any case and otherwise replaces the extension, matched without
// regard to case, with an underscore, the lowercase format and ".jpg". "Straße am Meer.TIF" thus
// becomes "Straße am Meer_tiff.jpg". A trailing space belongs to the name and stays.
TEST(PrintFiles, AnEntryPrintsFromItsSeriesCopy) {
    struct Case {
        const char* entry;
        const char* copy;
    };
    const Case cases[] = {
        {"haus.jpg", "haus.jpg"},
        {"FOTO.JPG", "FOTO.JPG"},
        {"urlaub.tif", "urlaub_tiff.jpg"},
        {"wiese.gif", "wiese_gif.jpg"},
        {"bild.bmp", "bild_bmp.jpg"},
        {"Kamera.jpeg", "Kamera_jpeg.jpg"},
        {"a>b.jpg", "a>b.jpg"},
        {"Straße am Meer.TIF", "Straße am Meer_tiff.jpg"},
        {"abend.jpg ", "abend.jpg "},
    };
    // Streaming the entry labels a failure with the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(EntryCopyName(Entry(QString::fromUtf8(c.entry))), QString::fromUtf8(c.copy)) << c.entry;
}

// The print image name is the copy name with "_PRINT_" in front, and another prefix is added while
// the result is still in the given list. With "_PRINT_a.jpg" taken, "a.jpg" becomes
// "_PRINT__PRINT_a.jpg".
TEST(PrintFiles, APrintImageNeverTakesTheNameOfASeriesCopy) {
    EXPECT_EQ(PrintImageName(QStringLiteral("a.jpg"), {}), QStringLiteral("_PRINT_a.jpg"));
    EXPECT_EQ(
        PrintImageName(QStringLiteral("a.jpg"), {QStringLiteral("a.jpg"), QStringLiteral("_PRINT_a.jpg")}),
        QStringLiteral("_PRINT__PRINT_a.jpg"));
    EXPECT_EQ(PrintImageName(QStringLiteral("_PRINT_a.jpg"), {QStringLiteral("_PRINT_a.jpg")}),
              QStringLiteral("_PRINT__PRINT_a.jpg"));
}

} // namespace
