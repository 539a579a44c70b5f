// The naming rules of the image series, as tables of names.
#include "SeriesNames.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace SeriesNames;

// The name aside, WithBackslash appends "/". An empty path stays empty, and a path that already
// ends in "/" is not given a second one. For a file at the root, FolderOf gives "/" rather than an
// empty string.
TEST(SeriesNames, PathsGetOneTrailingSlash) {
    EXPECT_EQ(WithBackslash(QString()), QString());
    EXPECT_EQ(WithBackslash(QStringLiteral("/home/anna")), QStringLiteral("/home/anna/"));
    EXPECT_EQ(WithBackslash(QStringLiteral("/home/anna/")), QStringLiteral("/home/anna/"));
    EXPECT_EQ(FolderOf(QStringLiteral("/home/anna/Bild 1.jpg")), QStringLiteral("/home/anna"));
    EXPECT_EQ(FolderOf(QStringLiteral("/wurzel.jpg")), QStringLiteral("/"));
    EXPECT_EQ(FileNamePart(QStringLiteral("/home/anna/Bild 1.jpg")), QStringLiteral("Bild 1.jpg"));
}

// A source ending in ".jpg" keeps its name. Other known kinds get "_<kind>.jpg" before the last
// dot: ".JPEG" becomes "_jpeg", and both ".tif" and ".tiff" become "_tiff". DisplayName turns the
// copy back into a lowercase extension, showing ".tiff" as ".tif". An unknown kind gives an empty
// name.
TEST(SeriesNames, CopyAndDisplayNamesOfASeries) {
    struct Case {
        const char* source;
        const char* copy;
        const char* display;
    };
    const Case cases[] = {
        {"a.jpg", "a.jpg", "a.jpg"},
        {"FOTO.JPG", "FOTO.JPG", "FOTO.JPG"},
        {"b.JPEG", "b_jpeg.jpg", "b.jpeg"},
        {"c.tif", "c_tiff.jpg", "c.tif"},
        {"d.tiff", "d_tiff.jpg", "d.tif"},
        {"e.bmp", "e_bmp.jpg", "e.bmp"},
        {"f.gif", "f_gif.jpg", "f.gif"},
        {"urlaub 2024.mit.punkten.tif", "urlaub 2024.mit.punkten_tiff.jpg", "urlaub 2024.mit.punkten.tif"},
        {"bild.jpg.bak", "bild.jpg.bak", "bild.jpg.bak"}, // ".JPG" anywhere in the name counts
        {"Ärger <1> | 2.gif", "Ärger <1> | 2_gif.jpg", "Ärger <1> | 2.gif"},
        {"g.png", "g_png.jpg", "g.png"},
        {"h.webp", "h_webp.jpg", "h.webp"},
        {"IMG_1234.HEIC", "IMG_1234_heic.jpg", "IMG_1234.heic"},
        {"i.heif", "i_heif.jpg", "i.heif"},
        {"j.avif", "j_avif.jpg", "j.avif"},
        // The newer formats are told by the copy's whole suffix: this stays a JPEG.
        {"urlaub_png_export.jpg", "urlaub_png_export.jpg", "urlaub_png_export.jpg"},
    };
    for (const Case& c : cases) {
        const QString copy = CopyName(QString::fromUtf8(c.source));
        EXPECT_EQ(copy, QString::fromUtf8(c.copy)) << c.source;
        EXPECT_EQ(DisplayName(copy), QString::fromUtf8(c.display)) << c.source;
        // The EXIF panel reads a phone's or web picture's camera data from its copy; the others
        // from the user's file, as ever.
        const QString suffix = QFileInfo(QString::fromUtf8(c.source)).suffix().toLower();
        // Only these five source kinds keep their camera data in the copy, so CameraDataInCopy
        // must be true for them alone.
        const bool newer = QStringList{"png", "webp", "heic", "heif", "avif"}.contains(suffix);
        EXPECT_EQ(CameraDataInCopy(copy), newer) << c.source;
    }
    EXPECT_TRUE(CopyName(QStringLiteral("ebene.psd")).isEmpty());
    EXPECT_TRUE(CopyName(QStringLiteral("notizen.txt")).isEmpty());
}

// With true, the name is cut at the first ".jpeg", giving "x_jpeg.jpg". With false, it is cut at
// the last one, giving "x.jpeg_jpeg.jpg".
TEST(SeriesNames, OnePictureKeepsTheTextBeforeTheFirstJpeg) {
    EXPECT_EQ(CopyName(QStringLiteral("x.jpeg.jpeg"), true), QStringLiteral("x_jpeg.jpg"));
    EXPECT_EQ(CopyName(QStringLiteral("x.jpeg.jpeg"), false), QStringLiteral("x.jpeg_jpeg.jpg"));
}

TEST(SeriesNames, EntriesLeadBackToTheirSeriesCopies) {
    const QString thumbs = QStringLiteral("/opt/korvelle/thumb/");
    const QString entry = EntryText(thumbs, 3, QStringLiteral("c_tiff.jpg"));
    EXPECT_EQ(entry, QStringLiteral(
                         "<IMG src=\"file:///opt/korvelle/thumb/_THUMB_3c_tiff.jpg\" align=\"top\">c.tif"));
    EXPECT_EQ(EntryFileName(entry), QStringLiteral("c.tif"));
    EXPECT_EQ(EntryFileName(QStringLiteral("a.jpg")), QStringLiteral("a.jpg"));

    // Showing an entry, or a path that ends in one, leads to its series copy, also when the
    // names hold the characters that delimit an entry.
    for (const char* copy : {"c_tiff.jpg", "b_jpeg.jpg", "e_bmp.jpg", "f_gif.jpg", "a.jpg", "x>y.jpg",
                             "Ärger <1> | 2_gif.jpg", "p|q_tiff.jpg", "a\" align=\"top\">b.jpg",
                             "1\" align=\"top\">2\" align=\"top\">3_tiff.jpg", "7.jpg"}) {
        // The copy names hold quotes, ">", "|" and even whole fake tag endings. ShownCopyName must
        // still recover the copy from the entry text, and also from a temp path that ends in the
        // entry's last path part.
        const QString text = EntryText(thumbs, 12, QString::fromUtf8(copy));
        EXPECT_EQ(ShownCopyName(text), QString::fromUtf8(copy)) << copy;
        EXPECT_EQ(ShownCopyName(QStringLiteral("/opt/korvelle/temp/") + FileNamePart(text)),
                  QString::fromUtf8(copy))
            << copy;
        EXPECT_EQ(EntryFileName(text), DisplayName(QString::fromUtf8(copy))) << copy;
    }
    // A source path yields the name its copy gets. A name that is already a copy in the temp
    // folder is kept, ">" included.
    EXPECT_EQ(ShownCopyName(QStringLiteral("/quelle/c.tif")), QStringLiteral("c_tiff.jpg"));
    EXPECT_EQ(ShownCopyName(QStringLiteral("/temp/a>b.jpg")), QStringLiteral("a>b.jpg"));
    EXPECT_EQ(ShownCopyName(QStringLiteral("/temp/a\" align=\"top\">b.jpg")),
              QStringLiteral("a\" align=\"top\">b.jpg"));
    EXPECT_EQ(SeriesCopyOf(QStringLiteral("/x/d.tiff")), QStringLiteral("d_tiff.jpg"));
}

// Exact halves round to the even neighbour: 1 of 8 is 12.5, giving 12, and 3 of 8 is 37.5, giving
// 38. A total of zero gives 0.
TEST(SeriesNames, ProgressRoundsHalvesToEven) {
    EXPECT_EQ(ProgressPercent(0, 0), 0);
    EXPECT_EQ(ProgressPercent(1, 8), 12); // 12.5
    EXPECT_EQ(ProgressPercent(3, 8), 38); // 37.5
    EXPECT_EQ(ProgressPercent(7, 7), 100);
}

} // namespace
