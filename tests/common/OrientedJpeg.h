// JPEGs as a camera writes a picture taken on its side: the pixels as the sensor stored them and
// an EXIF orientation that says how to show them upright.
#pragma once

#include "Codecs.h"
#include "Orientation.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

// A picture whose corners tell every turn and mirror: top left red, top right green, the rest blue.
inline QImage CornerMarked(int width, int height) {
    QImage picture(width, height, QImage::Format_BGR888);
    picture.fill(QColor(0, 0, 230));
    const int side = std::min(width, height) / 3;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            picture.setPixelColor(x, y, QColor(230, 0, 0));
            picture.setPixelColor(width - 1 - x, y, QColor(0, 200, 0));
        }
    return picture;
}

// Whether the picture shows the marks upright: red top left, green top right, blue bottom left.
inline bool ShowsCornersUpright(const QImage& picture) {
    const auto near = [&](int x, int y, QColor want) {
        const QColor c = picture.pixelColor(x, y);
        return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
               std::abs(c.blue() - want.blue()) < 40;
    };
    const int w = picture.width(), h = picture.height();
    return near(2, 2, QColor(230, 0, 0)) && near(w - 3, 2, QColor(0, 200, 0)) &&
           near(2, h - 3, QColor(0, 0, 230));
}

// The pixels a camera stores for an upright picture when it records this orientation.
inline QImage StoredFor(const QImage& upright, int orientation) {
    static constexpr int kInverse[] = {1, 1, 2, 3, 4, 5, 8, 7, 6};
    return Orientation::Upright(upright, kInverse[orientation]);
}

// The JPEG with an EXIF segment right after its start that holds only the orientation.
inline QByteArray WithOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff.append(QByteArray("\x01\x00", 2));                   // one entry
    tiff.append(QByteArray("\x12\x01\x03\x00\x01\0\0\0", 8)); // tag 274, SHORT, count 1
    tiff.append(char(orientation)).append(QByteArray(3, '\0'));
    tiff.append(QByteArray(4, '\0')); // no next directory
    QByteArray segment("\xFF\xE1", 2);
    const int length = 2 + 6 + int(tiff.size());
    segment.append(char(length >> 8))
        .append(char(length & 0xFF))
        .append(QByteArray("Exif\0\0", 6))
        .append(tiff);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// An upright picture as a camera stores it with this orientation, encoded at fine quality.
inline QByteArray OrientedJpeg(const QImage& upright, int orientation) {
    return WithOrientation(
        Codecs::EncodePicture(StoredFor(upright, orientation), Codecs::kFormatJpeg422, 24, 2), orientation);
}
