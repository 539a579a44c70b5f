// The camera data, XMP and colour profile of a photo carried into a JPEG written of it, made true
// for the written picture; damaged camera data left out without harm to the rest.
#include "Metadata.h"
#include "CameraMetadata.h"
#include "Codecs.h"
#include "Orientation.h"
#include "OrientedJpeg.h"

#include <gtest/gtest.h>

namespace {

TEST(Metadata, APhotosDataTravelIntoAJpegWrittenOfIt) {
    const QImage upright = CornerMarked(96, 64);
    const QByteArray phone = WithCameraData(
        Codecs::EncodePicture(StoredFor(upright, 6), Codecs::kFormatJpeg422, 24, 2), QSize(64, 96), 6);
    const Codecs::LoadedPicture read = Codecs::DecodePicture(phone);
    ASSERT_FALSE(read.metadata.isEmpty());
    // Written again as an edit writes it, cut to 90 x 60.
    const QByteArray written =
        Codecs::EncodePicture(read.image.copy(0, 0, 90, 60), Codecs::kFormatJpeg422, 24, 4, read.metadata);
    ExpectPhoneDataIn(written, QSize(90, 60));
    // The written file reads as the picture it holds, upright, without turning it again.
    const Codecs::LoadedPicture again = Codecs::DecodePicture(written);
    EXPECT_EQ(again.image.size(), QSize(90, 60));
    EXPECT_EQ(again.info.orientation, 1);

    // Turned in its compressed data, the data come along made true as well.
    const std::optional<QByteArray> turned =
        Orientation::TurnJpeg(Codecs::EncodePicture(upright, Codecs::kFormatJpeg422, 24, 2, read.metadata),
                              Orientation::Turn::Right);
    ASSERT_TRUE(turned.has_value());
    ExpectPhoneDataIn(*turned, QSize(64, 96));
}

TEST(Metadata, APhotosDataTravelThroughATiffBothWays) {
    const QImage upright = CornerMarked(96, 64);
    const Codecs::LoadedPicture phone = Codecs::DecodePicture(WithCameraData(
        Codecs::EncodePicture(StoredFor(upright, 6), Codecs::kFormatJpeg422, 24, 2), QSize(64, 96), 6));
    // Written as a TIFF: its pixels as they were, the data in the TIFF's own tags.
    const QByteArray tiff =
        Codecs::EncodePicture(phone.image.copy(0, 0, 90, 60), Codecs::kFormatTifLzw, 24, 2, phone.metadata);
    ExpectPhoneDataIn(tiff, QSize(90, 60));
    const Codecs::LoadedPicture read = Codecs::DecodePicture(tiff);
    EXPECT_EQ(read.image, phone.image.copy(0, 0, 90, 60));
    EXPECT_EQ(read.info.format, Codecs::kFormatTifLzw);
    // Read back, they travel on into a JPEG (a TIFF source's series copy) and into a TIFF again.
    ASSERT_FALSE(read.metadata.isEmpty());
    ExpectPhoneDataIn(Codecs::EncodePicture(read.image, Codecs::kFormatJpeg422, 24, 4, read.metadata),
                      QSize(90, 60));
    const QByteArray again =
        Codecs::EncodePicture(read.image.copy(0, 0, 60, 40), Codecs::kFormatTifLzw, 24, 2, read.metadata);
    ExpectPhoneDataIn(again, QSize(60, 40));
    EXPECT_EQ(Codecs::DecodePicture(again).image, read.image.copy(0, 0, 60, 40));
    // A TIFF's own tags are never taken for the camera data: the written one describes itself.
    const Exiv2::ExifData exif = CameraDataOf(again);
    EXPECT_EQ(ExifText(exif, "Exif.Image.ImageWidth"), QStringLiteral("60"));
    EXPECT_EQ(ExifText(exif, "Exif.Image.Compression"), QStringLiteral("5"));
}

TEST(Metadata, DamagedCameraDataAreLeftOutAndTheRestIsWritten) {
    const QByteArray plain = Codecs::EncodePicture(CornerMarked(32, 32), Codecs::kFormatJpeg422, 24, 2);
    QByteArray damaged = WithCameraData(plain, QSize(32, 32), 1);
    // The TIFF structure inside the camera data broken: its byte order mark overwritten.
    const qsizetype tiff = damaged.indexOf(QByteArray("Exif\0\0", 6)) + 6;
    damaged[tiff] = 'X';
    damaged[tiff + 1] = 'X';
    const Codecs::LoadedPicture read = Codecs::DecodePicture(damaged);
    const QByteArray written =
        Codecs::EncodePicture(read.image, Codecs::kFormatJpeg422, 24, 4, read.metadata);
    EXPECT_FALSE(written.contains(QByteArray("Exif\0\0", 6)));
    EXPECT_TRUE(written.contains(TestIccSegment()));
    EXPECT_EQ(Codecs::DecodePicture(written).image.size(), QSize(32, 32));
    // Segment lengths that run past the file's end are not followed.
    EXPECT_TRUE(Metadata::OfJpeg(damaged.left(30)).isEmpty());
}

} // namespace
