// The series order: natural and case-insensitive, the same on every file system.
#include "FolderEntries.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each case sorts a copy of its list in place: digit runs compare by value, so "IMG_2.jpg" comes
// before "IMG_10.jpg" and "Urlaub 2023 (3)" before "(12)". Letters compare without case, and
// "Übersee" falls between "Apfel" and "Zebra". The names "." and ".." lead the list, and an empty
// list stays empty.
TEST(FolderEntries, SortsNaturallyAndCaseInsensitively) {
    const struct {
        QStringList given;
        QStringList sorted;
    } cases[] = {
        {{"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg"}, {"IMG_1.jpg", "IMG_2.jpg", "IMG_10.jpg"}},
        {{"b.jpg", "A.jpg", "a2.jpg", "B1.jpg"}, {"A.jpg", "a2.jpg", "b.jpg", "B1.jpg"}},
        // Names equal but for case keep one fixed order, whatever order they came in.
        {{"foto.JPG", "Foto.jpg", "foto.jpg"}, {"Foto.jpg", "foto.JPG", "foto.jpg"}},
        {{"foto.jpg", "foto.JPG", "Foto.jpg"}, {"Foto.jpg", "foto.JPG", "foto.jpg"}},
        {{"Urlaub 2023 (12).jpg", "Urlaub 2023 (3).jpg", "Urlaub 2022.jpg"},
         {"Urlaub 2022.jpg", "Urlaub 2023 (3).jpg", "Urlaub 2023 (12).jpg"}},
        {{"Übersee.jpg", "Zebra.jpg", "Apfel.jpg"}, {"Apfel.jpg", "Übersee.jpg", "Zebra.jpg"}},
        {{"..", "a.jpg", ".", ".hidden.jpg"}, {".", "..", ".hidden.jpg", "a.jpg"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // The case is const, so SortNaturally, which sorts in place, works on this copy.
        QStringList names = c.given;
        SortNaturally(names);
        EXPECT_EQ(names, c.sorted) << c.given.join(QLatin1Char(',')).toStdString();
    }
}

// The folder holds three files, one of them hidden, plus one subfolder, and all four must be
// listed. A fifth file has a name that cannot be decoded and must be reported apart from the
// others.
TEST(FolderEntries, ListsEveryEntryOfAFolderInThatOrderAndNamesTheUndecodableOnes) {
    TempDir dir;
    for (const char* name : {"IMG_10.jpg", "img_9.JPG", ".versteckt.jpg", "Ordner"}) {
        if (QString::fromLatin1(name) == QLatin1String("Ordner"))
            ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("Ordner")));
        else
            ASSERT_TRUE(QFile(dir.File(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
    }
    // A name that is not valid UTF-8, as a memory card from an old camera can hold.
    const QByteArray latin1 = QFile::encodeName(dir.Path()) + "/Gr\xfc\xdf"
                                                              "e.jpg";
    // The raw call receives the name as the bytes built above, so the file on disk carries exactly
    // those bytes.
    const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    // "img_9.JPG" comes before "IMG_10.jpg" because 9 is less than 10 whatever the case. The
    // subfolder and the dot entries are listed too. The Latin-1 file does not appear here and is
    // reported only by UndecodableEntries.
    const QStringList entries = FolderEntries(dir.Path());
    const QStringList expected{".", "..", ".versteckt.jpg", "img_9.JPG", "IMG_10.jpg", "Ordner"};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(UndecodableEntries(dir.Path()), QStringList{QStringLiteral("Grüße.jpg")});
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(FolderEntries(dir.File(QStringLiteral("fehlt"))).isEmpty());
}

// The bytes are read as Latin-1, so 0xFC and 0xDF become letters. Bytes with no printable form
// (0x80–0x9F, 0x01, 0x7F) are written as \x and two uppercase hex digits, and plain ASCII comes
// through unchanged.
TEST(FolderEntries, AnUndecodableNameReadsAsLatin1WithItsUnprintableBytesSpelledOut) {
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"Gr\xfc\xdf"
         "e.jpg",
         QStringLiteral("Grüße.jpg")},
        {"IMG\x81\x9f.jpg", QStringLiteral("IMG\\x81\\x9F.jpg")},
        {"a\x01\x7f b.jpg", QStringLiteral("a\\x01\\x7F b.jpg")},
        {"plain.jpg", QStringLiteral("plain.jpg")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableName(c.bytes), c.shown) << c.bytes.toHex().toStdString();
}

} // namespace
