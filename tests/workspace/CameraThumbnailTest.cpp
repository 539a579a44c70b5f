// The camera's own thumbnail standing in for the picture in the list: used where it is a true,
// large enough picture of the photo, in either byte order and turned as the photo is; the photo
// itself is decoded for every other kind a camera writes or a damaged file holds.
#include "Codecs.h"
#include "OrientedJpeg.h"
#include "ReducedDecoder.h"
#include "TempDir.h"
#include "Thumbnail.h"

#include <QFile>
#include <QPainter>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A smooth scene with a dark corner at the top left, so proportions, turns and colours show.
QImage Scene(int width, int height) {
    QImage picture(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(40 + 200 * x / width, 60 + 180 * y / height, 150));
    QPainter(&picture).fillRect(0, 0, width / 4, height / 4, QColor(20, 20, 20));
    return picture;
}

// The thumbnail as a camera stores it: the stored picture scaled, or a 4:3 frame with black bars.
QByteArray ThumbnailJpeg(const QImage& stored, QSize size, bool bars) {
    QImage thumbnail(size, QImage::Format_BGR888);
    thumbnail.fill(Qt::black);
    const QImage scaled = stored.scaled(size, bars ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QPainter(&thumbnail).drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                                   scaled.convertToFormat(QImage::Format_RGB32));
    return Codecs::EncodePicture(thumbnail, Codecs::kFormatJpeg422, 24, 2);
}

// A camera JPEG of the upright picture stored with orientation, its EXIF in the byte order given.
QByteArray CameraJpeg(const QImage& upright, int orientation, const QByteArray& thumbnail, Exiv2::ByteOrder order) {
    const QImage stored = StoredFor(upright, orientation);
    const QByteArray jpeg = Codecs::EncodePicture(stored, Codecs::kFormatJpeg422, 24, 2);
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Camera";
    exif["Exif.Image.Orientation"] = uint16_t(orientation);
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.constData()),
                                            long(thumbnail.size()));
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order, exif);
    const QByteArray payload =
        QByteArray("Exif\0\0", 6) + QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    const int length = int(payload.size()) + 2;
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload + jpeg.mid(2);
}

double MeanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 1e9;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(CameraThumbnail, StandsInOnlyForTheWholePictureAndIsTurnedAsThePhotoIs) {
    TempDir dir;
    struct Case {
        const char* what;
        QSize upright;
        int orientation;
        QSize thumbnail; // as stored
        bool bars;
        Exiv2::ByteOrder order;
        bool used;
    };
    const Case cases[] = {
        {"4:3, Intel order", {800, 600}, 1, {160, 120}, false, Exiv2::littleEndian, true},
        {"on its side, Motorola order", {600, 800}, 6, {160, 120}, false, Exiv2::bigEndian, true},
        {"3:2, a pixel off", {900, 600}, 1, {160, 107}, false, Exiv2::littleEndian, true},
        {"16:9 with black bars", {1600, 900}, 1, {160, 120}, true, Exiv2::littleEndian, false},
        {"smaller than the list's thumbnail", {800, 600}, 1, {80, 60}, false, Exiv2::littleEndian, false},
        {"wrong aspect", {800, 600}, 1, {160, 100}, false, Exiv2::littleEndian, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage upright = Scene(c.upright.width(), c.upright.height());
        const QString path = dir.File(QStringLiteral("foto.jpg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(CameraJpeg(upright, c.orientation,
                              ThumbnailJpeg(StoredFor(upright, c.orientation), c.thumbnail, c.bars), c.order));
        file.close();

        const std::optional<Codecs::LoadedPicture> camera = Thumbnail::CameraThumbnail(path, QSize(1, 70));
        ASSERT_EQ(camera.has_value(), c.used);
        if (!camera)
            continue;
        EXPECT_EQ(camera->info.width, c.upright.width());
        EXPECT_EQ(camera->info.height, c.upright.height());
        // The list's thumbnail from it is the one the picture itself gives, within a few levels.
        const Codecs::LoadedPicture decoded = Codecs::ReadPicture(path, QSize(1, 70));
        const Raster::ShapeSettings frame;
        const QImage fromCamera = Thumbnail::Framed(camera->image, c.upright, 70, frame, camera->metadata);
        const QImage fromPicture = Thumbnail::Framed(decoded.image, c.upright, 70, frame, decoded.metadata);
        EXPECT_LT(MeanDifference(fromCamera, fromPicture), 4.0);
        EXPECT_LT(qGray(camera->image.pixel(2, 2)), 50) << "the dark corner is at the top left";
    }
}

TEST(CameraThumbnail, ADamagedDirectoryOrThumbnailFallsBackToThePicture) {
    TempDir dir;
    const QImage upright = Scene(800, 600);
    const QByteArray good =
        CameraJpeg(upright, 1, ThumbnailJpeg(upright, QSize(160, 120), false), Exiv2::littleEndian);
    // The thumbnail's offset entry (tag 0x0201, a long) and its length entry (0x0202).
    const qsizetype offsetEntry = good.indexOf(QByteArray("\x01\x02\x04\x00\x01\x00\x00\x00", 8));
    const qsizetype lengthEntry = good.indexOf(QByteArray("\x02\x02\x04\x00\x01\x00\x00\x00", 8));
    ASSERT_GT(offsetEntry, 0);
    ASSERT_GT(lengthEntry, 0);
    QByteArray outside = good, tooLong = good, cut = good;
    outside.replace(offsetEntry + 8, 4, QByteArray("\x00\xFF\xFF\x7F", 4));
    tooLong.replace(lengthEntry + 8, 4, QByteArray("\x00\x00\x01\x00", 4));
    // The thumbnail's data overwritten: no valid JPEG.
    const qsizetype thumbnailStart = good.indexOf(QByteArray("\xFF\xD8", 2), 4);
    cut.replace(thumbnailStart, 64, QByteArray(64, 'x'));
    const QString path = dir.File(QStringLiteral("foto.jpg"));
    for (const auto& [what, bytes] : {std::pair{"offset outside", outside}, {"length past the segment", tooLong},
                                      {"no JPEG", cut}, {"the picture's own bytes cut", good.left(300)}}) {
        SCOPED_TRACE(what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_FALSE(Thumbnail::CameraThumbnail(path, QSize(1, 70)));
    }
    // The opening's decode then reads the picture itself.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(outside);
    file.close();
    TReducedDecoder::Job job{QStringLiteral("foto"), path, QSize(1, 70), nullptr};
    job.cameraThumbnail = true;
    TReducedDecoder decoder({job});
    const std::optional<TPreparedPicture> prepared = decoder.Take(QStringLiteral("foto"));
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->picture.image.size(), Codecs::ReadPicture(path, QSize(1, 70)).image.size());
    EXPECT_NE(prepared->picture.image.size(), QSize(160, 120));
}

} // namespace
