// Tests of the format names, the status line and the EXIF panel lines.
#include "PictureInfoText.h"
#include "Exif.h"

#include <gtest/gtest.h>

namespace {

// Names are compared exactly, so the double spaces and the trailing space in some of them are part
// of what FormatName must return. Gap codes such as 7, 12, 32, 49 and 102, and -1, give NOT
// SUPPORTED.
TEST(FormatName, NamesAndUnknownCodes) {
    const std::pair<int, const char*> cases[] = {
        {1, "ZSoft PCX"},
        {6, "Windows BMP"},
        {10, "Jpeg File Interchange Format"},
        {14, "OS/2 BMP "},
        {17, "TIF Format with LZW compression"},
        {20, "LEAD  Proprietary"},
        {21, "JPEG  4:1:1"},
        {22, "JPEG  4:1:1"},
        {23, "JPEG  4:2:2"},
        {24, "JPEG  4:2:2"},
        {25, "TIFF  CCITT"},
        {30, "LEAD  Proprietary Lossless"},
        {31, "old LEAD 1 bit, lossless compression"},
        {50, "FILE_CALS"},
        {83, "FlashPix, compression JPEG, specify qFactor"},
        {98, "JPEG 4:2:2 compressed Exif file"},
        {100, "for ISIS only! use the data as is, from the ISIS Scanner"},
        {101, "JPEG 4:1:1 compressed Exif file"},
        {119, "FILE_ANI"},
        {134, "FILE_FLC"},
        {0, "NOT SUPPORTED"},
        {7, "NOT SUPPORTED"},
        {12, "NOT SUPPORTED"},
        {32, "NOT SUPPORTED"},
        {49, "NOT SUPPORTED"},
        {102, "NOT SUPPORTED"},
        {118, "NOT SUPPORTED"},
        {120, "NOT SUPPORTED"},
        {135, "NOT SUPPORTED"},
        {-1, "NOT SUPPORTED"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(FormatName(code), QString::fromLatin1(name)) << code;
}

TEST(FormatName, ExactlyTheListedCodesHaveNames) {
    // 1-6, 10, 11, 14-17, 20-31, 50-101, 119, 134.
    QList<int> named;
    // Scanning -10 to 999 in ascending order keeps the list sorted, so any extra or missing named
    // code in that range breaks the equality below.
    for (int code = -10; code < 1000; ++code)
        if (FormatName(code) != "NOT SUPPORTED")
            named.append(code);
    QList<int> expected = {1, 2, 3, 4, 5, 6, 10, 11, 14, 15, 16, 17};
    for (int code = 20; code <= 31; ++code)
        expected.append(code);
    for (int code = 50; code <= 101; ++code)
        expected.append(code);
    expected << 119 << 134;
    EXPECT_EQ(named, expected);
}

TEST(PictureInfoLine, NamedAndUnnamedFormats) {
    // The arguments are the format code, width, height, bit depth and compression text; the
    // spacing between the parts is fixed and compared exactly.
    EXPECT_EQ(PictureInfoLine(10, 1600, 1200, 24, "JPEG"),
              "   Jpeg File Interchange Format     1600x1200     24Bit Farben       JPEG");
    // An unnamed code shows its number in the place of the name.
    EXPECT_EQ(PictureInfoLine(12, 800, 600, 8, "keine"), "     12     800x600     8Bit Farben       keine");
    // Large numbers stay without digit grouping in the German locale.
    EXPECT_EQ(PictureInfoLine(14, 12000, 9000, 1, ""), "   OS/2 BMP      12000x9000     1Bit Farben       ");
}

TEST(ExifPanelLines, NineLinesInDisplayOrder) {
    TExif exif;
    exif.ImageDescription = "Urlaub";
    exif.Make = "Canon";
    exif.Model = "A70";
    exif.Orientation = "Rotated 90 left";
    exif.Copyright = "(c) Berg";
    exif.DateTime = "2004:07:18 14:05:33";
    exif.DateTimeOriginal = "2004:07:17 10:00:00";
    exif.DateTimeDigitized = "2004:07:19 09:00:01";
    // Bytes above 0x7F still come out as the letters expected below.
    exif.UserComment = "Gr\xFC\xDF";
    EXPECT_EQ(ExifPanelLines(exif),
              QStringList({"Urlaub", "Canon", "A70", "Rotated 90 left", "(c) Berg", "2004:07:18 14:05:33",
                           "2004:07:17 10:00:00", "2004:07:19 09:00:01", QString::fromUtf8("Grüß")}));
    // A fresh TExif gives Normal for orientation and empty lines everywhere else.
    EXPECT_EQ(ExifPanelLines(TExif()), QStringList({"", "", "", "Normal", "", "", "", "", ""}));
}

TEST(ExifPanelLines, ALineShowsAThousandCharactersAtMost) {
    TExif exif;
    // Make has exactly kMaxExifLineLength bytes and the comment has 20 MiB: the first is shown
    // whole, and the second is cut to the limit with one ellipsis character (U+2026) appended.
    exif.Make = QByteArray(kMaxExifLineLength, '\xE9');
    exif.UserComment = QByteArray(20 << 20, 'x');
    const QStringList lines = ExifPanelLines(exif);
    EXPECT_EQ(lines[1], QString(kMaxExifLineLength, QChar(0xE9))); // exactly the limit: whole
    EXPECT_EQ(lines[8], QString(kMaxExifLineLength, QLatin1Char('x')) + QChar(0x2026));
}

} // namespace
