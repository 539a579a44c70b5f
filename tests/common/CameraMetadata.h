// A photo as a phone writes it: camera data set through Exiv2 (date taken, camera, exposure, GPS,
// orientation, pixel dimensions and an embedded thumbnail), an XMP packet and a colour profile.
#pragma once

#include "Codecs.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The XMP packet and the profile's bytes as the tests write and expect them back.
inline QByteArray TestXmpSegment() {
    const QByteArray packet = "http://ns.adobe.com/xap/1.0/" + QByteArray(1, '\0') +
                              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                              "rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                              "xmp:Rating=\"4\"/></rdf:RDF></x:xmpmeta>";
    const int length = int(packet.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + packet;
}
// A profile's header with no tags: its size first, the signature "acsp" at byte 36.
inline QByteArray TestIccSegment() {
    QByteArray profile(132, '\0');
    profile[3] = char(132);
    profile.replace(36, 4, "acsp");
    const QByteArray payload = QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile;
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF\xE2", 2) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The encoded JPEG with the phone's data put in after its start.
inline QByteArray WithCameraData(const QByteArray& jpeg, QSize stored, int orientation) {
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Phonemaker";
    exif["Exif.Image.Model"] = "Phone 7";
    exif["Exif.Image.Orientation"] = uint16_t(orientation);
    exif["Exif.Photo.DateTimeOriginal"] = "2026:07:14 18:30:05";
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
    exif["Exif.Photo.PixelXDimension"] = uint32_t(stored.width());
    exif["Exif.Photo.PixelYDimension"] = uint32_t(stored.height());
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    exif["Exif.GPSInfo.GPSLatitude"] = "52/1 31/1 12/1";
    // A thumbnail of the stored picture, as the camera made it.
    const QByteArray thumbnail =
        Codecs::EncodePicture(QImage(16, 12, QImage::Format_BGR888), Codecs::kFormatJpeg422, 24, 4);
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.constData()),
                                            long(thumbnail.size()));
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    const QByteArray payload = QByteArray("Exif\0\0", 6) +
                               QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    const int length = int(payload.size()) + 2;
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return jpeg.left(2) + app1 + TestXmpSegment() + TestIccSegment() + jpeg.mid(2);
}

// The camera data of a JPEG as Exiv2 reads them; empty when it has none.
inline Exiv2::ExifData CameraDataOf(const QByteArray& jpeg) {
    auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()));
    image->readMetadata();
    return image->exifData();
}

inline QString ExifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? QString() : QString::fromStdString(found->toString());
}

// The written JPEG (or TIFF) carries the phone's data of WithCameraData, made true for a picture of size:
// upright, that size, no thumbnail of the picture before; the XMP packet and profile as they were.
inline void ExpectPhoneDataIn(const QByteArray& jpeg, QSize size) {
    const Exiv2::ExifData exif = CameraDataOf(jpeg);
    EXPECT_EQ(ExifText(exif, "Exif.Photo.DateTimeOriginal"), QStringLiteral("2026:07:14 18:30:05"));
    EXPECT_EQ(ExifText(exif, "Exif.Image.Make"), QStringLiteral("Phonemaker"));
    EXPECT_EQ(ExifText(exif, "Exif.Image.Model"), QStringLiteral("Phone 7"));
    EXPECT_EQ(ExifText(exif, "Exif.Photo.ExposureTime"), QStringLiteral("1/250"));
    EXPECT_EQ(ExifText(exif, "Exif.GPSInfo.GPSLatitude"), QStringLiteral("52/1 31/1 12/1"));
    EXPECT_EQ(ExifText(exif, "Exif.Image.Orientation"), QStringLiteral("1"));
    EXPECT_EQ(ExifText(exif, "Exif.Photo.PixelXDimension"), QString::number(size.width()));
    EXPECT_EQ(ExifText(exif, "Exif.Photo.PixelYDimension"), QString::number(size.height()));
    EXPECT_EQ(Exiv2::ExifThumbC(exif).copy().size_, 0);
    if (!jpeg.startsWith("II") && !jpeg.startsWith("MM")) {
        EXPECT_TRUE(jpeg.contains(TestXmpSegment()));
        EXPECT_TRUE(jpeg.contains(TestIccSegment()));
        return;
    }
    // A TIFF holds them in tags of its own: the same XMP and profile.
    auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()));
    image->readMetadata();
    // The library writes the packet anew, with the same content.
    const auto rating = image->xmpData().findKey(Exiv2::XmpKey("Xmp.xmp.Rating"));
    ASSERT_NE(rating, image->xmpData().end());
    EXPECT_EQ(rating->toString(), "4");
    const QByteArray icc = TestIccSegment();
    ASSERT_TRUE(image->iccProfileDefined());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image->iccProfile()->pData_), image->iccProfile()->size_),
              icc.mid(18));
}

// A colour profile as a JPEG carries it: APP2 segments of at most chunk bytes each, numbered.
inline QByteArray IccSegments(const QByteArray& profile, int chunk = 65519) {
    const int count = int((profile.size() + chunk - 1) / chunk);
    QByteArray segments;
    for (int n = 0; n < count; ++n) {
        const QByteArray payload = QByteArray("ICC_PROFILE\0", 12) + char(n + 1) + char(count) +
                                   profile.mid(qsizetype(n) * chunk, chunk);
        const int length = int(payload.size()) + 2;
        segments += QByteArray("\xFF\xE2", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    }
    return segments;
}

// A Display P3 colour as an sRGB screen shows it, worked out by hand: both spaces share the sRGB
// curve and the D65 white; the primaries' matrix takes linear P3 to linear sRGB, and what lies
// outside sRGB is clipped.
inline QColor DisplayP3OnScreen(QColor p3) {
    const auto linear = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto encoded = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        const double e = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        return int(std::lround(e * 255));
    };
    const double r = linear(p3.red()), g = linear(p3.green()), b = linear(p3.blue());
    return QColor(encoded(1.2249401 * r - 0.2249404 * g), encoded(-0.0420569 * r + 1.0420571 * g),
                  encoded(-0.0196376 * r - 0.0786361 * g + 1.0982735 * b));
}
