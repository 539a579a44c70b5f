// Tests of the content generator: the installed example pictures, the dialogs' pictures and the
// banner are written once into a temporary program folder and then read back through the
// program's own codecs and EXIF reader.
#include "Content.h"
#include "Codecs.h"
#include "Exif.h"
#include "Raster.h"
#include "Scenes.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A file that cannot be opened yields empty bytes, so the test fails on a comparison instead of
// stopping on an exception.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RedDominant(QRgb pixel) {
    // Red must be at least 150 and at least 100 above both other channels: (200,80,60) passes with
    // 120, while (200,120,60) fails with 80.
    return qRed(pixel) >= 150 && qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) >= 100;
}

// The share of pixels within half a pupil radius of each pupil's centre that are red-dominant.
double RedShare(const QImage& image, const Scenes::Portrait& portrait) {
    int red = 0;
    int total = 0;
    const double reach = portrait.PupilRadius / 2;
    for (const QPointF& pupil : portrait.Pupils) {
        // Walks each pupil's bounding square and keeps only the pixels inside the circle; with a
        // radius of 6 the reach is 3, giving a 7×7 square around each centre.
        for (int y = int(pupil.y() - reach); y <= int(pupil.y() + reach); ++y) {
            for (int x = int(pupil.x() - reach); x <= int(pupil.x() + reach); ++x) {
                if (std::hypot(x - pupil.x(), y - pupil.y()) > reach)
                    continue;
                ++total;
                red += RedDominant(image.pixel(x, y)) ? 1 : 0;
            }
        }
    }
    // Without pupils or pixels the share is 0 rather than a division by zero.
    return total == 0 ? 0.0 : double(red) / total;
}

class InstalledContent : public ::testing::Test {
protected:
    // The content is written once for the whole suite, and every fixture test reads the same
    // folder.
    static void SetUpTestSuite() {
        Folder = std::make_unique<TempDir>();
        Content::WriteContent(Folder->Path());
    }
    static void TearDownTestSuite() { Folder.reset(); }

    static QString Example(const QString& name) {
        return QDir(Folder->File(QStringLiteral("Beispiele"))).filePath(name);
    }

    static inline std::unique_ptr<TempDir> Folder;
};

TEST_F(InstalledContent, EightExamplesInEveryFormatDecodeWithOnePortrait) {
    const QStringList names = QDir(Folder->File(QStringLiteral("Beispiele"))).entryList(QDir::Files);
    // On failure the message lists the file names that were found.
    ASSERT_EQ(names.size(), 8) << names.join(QLatin1Char(' ')).toStdString();

    QSet<QString> families;
    bool portraitJpeg = false;
    bool cameraSizedLandscape = false;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Codecs::LoadedPicture picture;
        ASSERT_NO_THROW(picture = Codecs::ReadPicture(Example(name)));
        ASSERT_FALSE(picture.image.isNull());
        EXPECT_EQ(picture.image.size(), QSize(picture.info.width, picture.info.height));
        const int format = picture.info.format;
        // All three JPEG subsamplings count as the one family "jpg".
        const bool jpeg = format == Codecs::kFormatJpeg || format == Codecs::kFormatJpeg411 ||
                          format == Codecs::kFormatJpeg422;
        const QString family = jpeg                              ? QStringLiteral("jpg")
                               : format == Codecs::kFormatTifLzw ? QStringLiteral("tif")
                               : format == Codecs::kFormatGif    ? QStringLiteral("gif")
                               : format == Codecs::kFormatBmp    ? QStringLiteral("bmp")
                                                                 : QStringLiteral("other");
        families.insert(family);
        // The extension must say what the file holds, or the open dialog's filters misfile it.
        EXPECT_TRUE(name.endsWith(QLatin1Char('.') + family));
        // The flags build up over all files: at least one JPEG must be taller than wide, and one
        // must be landscape and at least 2000 pixels wide.
        portraitJpeg = portraitJpeg || (jpeg && picture.info.height > picture.info.width);
        cameraSizedLandscape = cameraSizedLandscape || (jpeg && picture.info.width >= 2000 &&
                                                        picture.info.width > picture.info.height);
    }
    // Comparing whole sets also requires that no file fell into "other".
    EXPECT_EQ(families, QSet<QString>({"jpg", "tif", "gif", "bmp"}));
    EXPECT_TRUE(portraitJpeg);
    EXPECT_TRUE(cameraSizedLandscape);
}

TEST_F(InstalledContent, CameraPictureNamesItsCameraInExifData) {
    const QString path = Example(QString::fromLatin1(Content::kCameraPicture));
    TExif exif;
    exif.Read(path);
    EXPECT_EQ(exif.Make, QByteArray(Content::kCameraMake));
    EXPECT_EQ(exif.Model, QByteArray(Content::kCameraModel));
    EXPECT_EQ(exif.Orientation, QByteArray("Normal"));
    EXPECT_EQ(exif.DateTime, QByteArray("2025:06:14 10:42:17"));
    EXPECT_EQ(exif.DateTimeOriginal, QByteArray("2025:06:14 10:42:17"));
    EXPECT_NO_THROW(Codecs::ReadPicture(path));
}

TEST_F(InstalledContent, ExifSegmentGoesFirstWhenTheFileHasNoJfifSegment) {
    const QByteArray withJfif = ReadBytes(Example(QStringLiteral("Bergsee.jpg")));
    // The file must start with an APP0 segment of length 16, so that segment fills bytes 2 to 19.
    ASSERT_EQ(withJfif.mid(2, 4), QByteArray("\xFF\xE0\x00\x10", 4));
    // Dropping those 18 bytes gives the same JPEG with no JFIF segment: the start marker followed
    // directly by the next segment.
    const QByteArray bare = withJfif.left(2) + withJfif.mid(20);
    for (const QByteArray& original : {withJfif, bare}) {
        const QByteArray bytes = Content::InsertExif(original, Content::CameraExifSegment(QSize(2400, 1600)));
        // The EXIF APP1 marker is expected right after the JFIF segment (offset 20) when there is
        // one, otherwise right after the start marker (offset 2).
        EXPECT_EQ(bytes.mid(original.startsWith("\xFF\xD8\xFF\xE0") ? 20 : 2, 2), QByteArray("\xFF\xE1"));
        TExif exif;
        exif.ReadData(bytes);
        EXPECT_EQ(exif.Model, QByteArray(Content::kCameraModel));
        // Putting the segment in must leave the image data decodable at the full picture size.
        EXPECT_EQ(Codecs::DecodePicture(bytes).image.size(), QSize(2400, 1600));
    }
}

TEST(CameraPhotos, CarryTheirExifAndACameraThumbnailOfThePicture) {
    QTemporaryDir dir;
    Content::WritePhotos(dir.path(), 1, QSize(800, 600), Content::PhotoKind::Camera);
    const QByteArray bytes = ReadBytes(dir.filePath(QStringLiteral("IMG_0001.jpg")));
    TExif exif;
    exif.ReadData(bytes);
    EXPECT_EQ(exif.Make, QByteArray(Content::kCameraMake));
    const QByteArray thumbnail = TExif::EmbeddedThumbnail(bytes);
    const Codecs::LoadedPicture small = Codecs::DecodePicture(thumbnail);
    // An 800×600 photo gets a 160×120 thumbnail, keeping its 4:3 shape.
    EXPECT_EQ(small.image.size(), QSize(160, 120));
    // A picture of the photo: its colours where the photo's are.
    const QImage picture = Codecs::DecodePicture(bytes).image.scaled(160, 120, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
    // One sample point is compared against the photo scaled to the thumbnail's size; the three
    // channel differences together must stay below 30.
    const QColor a = small.image.pixelColor(80, 30), b = picture.pixelColor(80, 30);
    EXPECT_LT(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 30);
    // The plain kind has none.
    QTemporaryDir plain;
    Content::WritePhotos(plain.path(), 1, QSize(800, 600), Content::PhotoKind::Plain);
    EXPECT_TRUE(TExif::EmbeddedThumbnail(ReadBytes(plain.filePath(QStringLiteral("IMG_0001.jpg")))).isEmpty());
}

TEST_F(InstalledContent, RedEyePortraitHasRedDominantPupils) {
    const Codecs::LoadedPicture picture =
        Codecs::ReadPicture(Example(QString::fromLatin1(Content::kRedEyePicture)));
    const Scenes::Portrait painted = Content::RedEyeExample();
    ASSERT_EQ(picture.image.size(), painted.Image.size());
    // Portrait orientation: the picture is taller than wide.
    EXPECT_GT(picture.image.height(), picture.image.width());
    // Allows a tenth of the pupil pixels to lose their red through encoding.
    EXPECT_GE(RedShare(picture.image, painted), 0.9);
}

TEST_F(InstalledContent, RedEyeRemovalOnThePortraitTakesThePupilsAndNothingElse) {
    const QImage original = Codecs::ReadPicture(Example(QString::fromLatin1(Content::kRedEyePicture))).image;
    const Scenes::Portrait painted = Content::RedEyeExample();
    const double r = painted.PupilRadius;
    const QPointF left = painted.Pupils[0], right = painted.Pupils[1];
    // The ellipse a user drags around both eyes, and one around the mouth below them.
    const QRegion eyes(
        QRectF(QPointF(left.x() - 4 * r, left.y() - 2.5 * r), QPointF(right.x() + 4 * r, right.y() + 2.5 * r))
            .toRect(),
        QRegion::Ellipse);
    // With r = 10 and pupils at (100,200) and (200,200), the eye ellipse spans (60,175) to
    // (240,225), and the mouth box is (100,260) with size 100×120, so the lips also lie inside the
    // region handed to the removal.
    const QRect mouthBox(int(left.x()), int(left.y() + 6 * r), int(right.x() - left.x()), int(12 * r));
    const QRegion mouth(mouthBox, QRegion::Ellipse);
    QImage picture = original.copy();
    Raster::RemoveRedeye(picture, eyes + mouth, Qt::black, 140, 100);

    // No red-dominant pixel may be left anywhere near either pupil centre.
    EXPECT_EQ(RedShare(picture, painted), 0.0);
    const auto nearPupil = [&](int x, int y, double reach) {
        return std::hypot(x - left.x(), y - left.y()) <= reach ||
               std::hypot(x - right.x(), y - right.y()) <= reach;
    };
    int changedElsewhere = 0, darkPupil = 0, pupilPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The ring from 0.8 r to 1.3 r is neither counted nor required unchanged, leaving room
            // for the pupil's blended edge.
            if (nearPupil(x, y, 0.8 * r)) {
                ++pupilPixels;
                darkPupil += qGray(picture.pixel(x, y)) < 60 ? 1 : 0;
            } else if (!nearPupil(x, y, 1.3 * r)) {
                // Iris, eye whites, skin, lips and the backdrop stay as they were.
                changedElsewhere += picture.pixel(x, y) != original.pixel(x, y) ? 1 : 0;
            }
        }
    }
    // Everything beyond 1.3 r, the mouth included, must stay unchanged pixel for pixel.
    EXPECT_EQ(changedElsewhere, 0);
    // The pupils turned black but for the catch-light, which stays bright and not pink.
    EXPECT_GT(darkPupil, pupilPixels * 9 / 10);
    for (const QPointF& pupil : painted.Pupils) {
        // The catch-light sits 0.55 r up and to the left of each centre; it must keep a grey value
        // above 200 and at most 29 of red excess.
        const QPoint light = (pupil - QPointF(0.55 * r, 0.55 * r)).toPoint();
        const QRgb kept = picture.pixel(light);
        EXPECT_GT(qGray(kept), 200);
        EXPECT_LT(qRed(kept) - std::max(qGreen(kept), qBlue(kept)), 30);
    }
}

TEST_F(InstalledContent, DialogPicturesAndBannerHaveTheirSizes) {
    const struct {
        const char* Name;
        QSize Size;
    } expected[] = {{"save.jpg", {95, 158}},  {"resize.jpg", {95, 158}}, {"batch.jpg", {95, 158}},
                    {"print.jpg", {95, 148}}, {"about.jpg", {234, 89}},  {"tips.jpg", {65, 57}}};
    const QDir recom(Folder->File(QStringLiteral("recom")));
    // The folder must hold exactly these six files and no others.
    EXPECT_EQ(recom.entryList(QDir::Files).size(), qsizetype(std::size(expected)));
    for (const auto& picture : expected) {
        SCOPED_TRACE(picture.Name);
        const Codecs::LoadedPicture loaded =
            Codecs::ReadPicture(recom.filePath(QString::fromLatin1(picture.Name)));
        EXPECT_EQ(loaded.image.size(), picture.Size);
        EXPECT_EQ(loaded.info.format, Codecs::kFormatJpeg422);
    }

    // The banner is read by Qt's own image reader, not the program's codecs.
    const QImage banner(Folder->File(QString::fromLatin1(Content::kBanner)));
    ASSERT_EQ(banner.height(), 41);
    EXPECT_GE(banner.width(), 1200);
    // The name is written at the left in dark blue; the rest of the band is a light gradient.
    auto darkBlue = [&](int fromX, int toX) {
        int count = 0;
        for (int y = 0; y < banner.height(); ++y)
            for (int x = fromX; x < toX; ++x) {
                const QRgb pixel = banner.pixel(x, y);
                // A pixel counts as dark blue when its blue is below 160 and exceeds its red by
                // more than 40.
                count += qBlue(pixel) < 160 && qBlue(pixel) > qRed(pixel) + 40 ? 1 : 0;
            }
        return count;
    };
    // The name's lettering gives over 100 such pixels in the first 200 columns, and none may
    // appear from column 400 on.
    EXPECT_GT(darkBlue(0, 200), 100);
    EXPECT_EQ(darkBlue(400, banner.width()), 0);
}

TEST(Scenes, SameSeedPaintsTheSamePicturesAndOthersDiffer) {
    const QSize size(160, 120);
    EXPECT_EQ(Scenes::PaintLandscape(size, 5), Scenes::PaintLandscape(size, 5));
    EXPECT_NE(Scenes::PaintLandscape(size, 5), Scenes::PaintLandscape(size, 6));
    // The scenes are painted as 24-bit BGR images.
    EXPECT_EQ(Scenes::PaintLandscape(size, 5).format(), QImage::Format_BGR888);
    EXPECT_EQ(Scenes::PaintPortrait(size, 5, true).Image, Scenes::PaintPortrait(size, 5, true).Image);
}

TEST(Scenes, PupilsAreRedOnlyWhenAsked) {
    const QSize size(600, 800);
    const Scenes::Portrait red = Scenes::PaintPortrait(size, 9, true);
    const Scenes::Portrait dark = Scenes::PaintPortrait(size, 9, false);
    // Before any encoding, at least 95% of the pupil pixels are red; without red-eye none are.
    EXPECT_GE(RedShare(red.Image, red), 0.95);
    EXPECT_EQ(RedShare(dark.Image, dark), 0.0);
}

TEST(Scenes, PhotoFolderHoldsNumberedDistinctPictures) {
    TempDir dir;
    // No kind is passed here, so the default kind is written.
    Content::WritePhotos(dir.Path(), 3, QSize(64, 48));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files),
              QStringList({"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"}));
    QSet<QByteArray> contents;
    for (int i = 1; i <= 3; ++i) {
        // Numbers are padded to four digits: 2 becomes "IMG_0002.jpg".
        const QString path = dir.File(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(Codecs::ReadPicture(path).image.size(), QSize(64, 48));
        contents.insert(ReadBytes(path));
    }
    // Three distinct byte contents means no two photos are the same file.
    EXPECT_EQ(contents.size(), 3);
}

TEST(Scenes, PhonePhotosStoreEverySecondPictureOnItsSide) {
    TempDir dir;
    Content::WritePhotos(dir.Path(), 3, QSize(64, 48), Content::PhotoKind::PhoneOnItsSide);
    for (int i = 1; i <= 3; ++i) {
        const QString path = dir.File(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        const Codecs::LoadedPicture read = Codecs::ReadPicture(path);
        // Only the second photo records orientation 6; the first and third record 1.
        EXPECT_EQ(read.info.orientation, i == 2 ? 6 : 1) << i;
        EXPECT_EQ(read.image.size(), QSize(64, 48)) << i; // shown upright either way
    }
}

TEST(Scenes, HeicPhotosAreHeicFiles) {
    TempDir dir;
    Content::WritePhotos(dir.Path(), 2, QSize(64, 48), Content::PhotoKind::Heic);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({"IMG_0001.heic", "IMG_0002.heic"}));
    const Codecs::LoadedPicture read = Codecs::ReadPicture(dir.File(QStringLiteral("IMG_0002.heic")));
    // The codecs must recognise the file as HEIC by its content, not only by its name.
    EXPECT_EQ(read.info.format, Codecs::kFormatHeic);
    EXPECT_EQ(read.image.size(), QSize(64, 48));
}

} // namespace
