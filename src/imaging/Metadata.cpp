#include "Metadata.h"

#include <exiv2/exiv2.hpp>

#include <cstring>
#include <map>

namespace Metadata {
namespace {

constexpr char kExifHeader[] = "Exif\0\0";

bool IsExif(const QByteArray& segment) {
    return segment.size() >= 10 && uchar(segment[1]) == 0xE1 &&
           std::memcmp(segment.constData() + 4, kExifHeader, 6) == 0;
}

// One segment from its marker: marker, two length bytes, payload.
QByteArray Segment(int marker, const QByteArray& payload) {
    const qsizetype length = payload.size() + 2;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
    return segment + payload;
}

// The camera data made true for the written picture; nothing when they cannot be read or do not
// fit one segment.
QByteArray FixedExif(const QByteArray& segment, QSize size) {
    // What cannot be read is left out here; the library's own warnings would only reach a console.
    static const bool quiet = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    Q_UNUSED(quiet);
    try {
        const auto* payload = reinterpret_cast<const Exiv2::byte*>(segment.constData() + 10);
        Exiv2::ExifData exif;
        const Exiv2::ByteOrder order =
            Exiv2::ExifParser::decode(exif, payload, uint32_t(segment.size() - 10));
        if (exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")) != exif.end())
            exif["Exif.Image.Orientation"] = uint16_t(1);
        for (const char* key : {"Exif.Photo.PixelXDimension", "Exif.Image.ImageWidth"})
            if (exif.findKey(Exiv2::ExifKey(key)) != exif.end())
                exif[key] = uint32_t(size.width());
        for (const char* key : {"Exif.Photo.PixelYDimension", "Exif.Image.ImageLength"})
            if (exif.findKey(Exiv2::ExifKey(key)) != exif.end())
                exif[key] = uint32_t(size.height());
        Exiv2::ExifThumb(exif).erase();
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, order == Exiv2::invalidByteOrder ? Exiv2::littleEndian : order, exif);
        if (blob.empty() || blob.size() + 6 + 2 > 0xFFFF)
            return QByteArray();
        return Segment(0xE1,
                       QByteArray(kExifHeader, 6) +
                           QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size())));
    } catch (const std::exception&) {
        return QByteArray();
    }
}

} // namespace

QByteArray OfJpeg(const QByteArray& jpeg) {
    const auto* d = reinterpret_cast<const uchar*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    QByteArray kept;
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return kept;
    qsizetype pos = 2;
    while (pos + 4 <= size && d[pos] == 0xFF) {
        const int marker = d[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9 ||
            (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC))
            break; // the picture itself begins: metadata come before it
        const qsizetype end = pos + 2 + ((d[pos + 2] << 8) | d[pos + 3]);
        if (end > size || end < pos + 4)
            break;
        const QByteArray segment = jpeg.mid(pos, end - pos);
        const bool wanted = marker == 0xE1 ||
                            (marker == 0xE2 && segment.mid(4, 12) == QByteArray("ICC_PROFILE\0", 12)) ||
                            marker == 0xED;
        if (wanted && kept.size() + segment.size() <= kMaxBytes)
            kept += segment;
        pos = end;
    }
    return kept;
}

QByteArray Attach(const QByteArray& jpeg, const QByteArray& segments, QSize size) {
    if (segments.isEmpty() || jpeg.size() < 2)
        return jpeg;
    QByteArray fixed;
    for (qsizetype pos = 0; pos + 4 <= segments.size();) {
        const qsizetype length = (uchar(segments[pos + 2]) << 8) | uchar(segments[pos + 3]);
        const QByteArray segment = segments.mid(pos, 2 + length);
        fixed += IsExif(segment) ? FixedExif(segment, size) : segment;
        pos += 2 + length;
    }
    // After the encoder's JFIF header, where readers look for them.
    qsizetype at = 2;
    const auto* d = reinterpret_cast<const uchar*>(jpeg.constData());
    if (jpeg.size() >= 6 && d[2] == 0xFF && d[3] == 0xE0)
        at = 4 + ((d[4] << 8) | d[5]);
    return jpeg.left(at) + fixed + jpeg.mid(at);
}

QByteArray IccProfile(const QByteArray& segments) {
    // Chunk n of count (both from 1) follows "ICC_PROFILE\0" in the segment's payload.
    std::map<int, QByteArray> chunks;
    int count = 0;
    for (qsizetype pos = 0; pos + 4 <= segments.size();) {
        const qsizetype length = (uchar(segments[pos + 2]) << 8) | uchar(segments[pos + 3]);
        if (uchar(segments[pos + 1]) == 0xE2 && length >= 16 && pos + 2 + length <= segments.size() &&
            segments.mid(pos + 4, 12) == QByteArray("ICC_PROFILE\0", 12)) {
            const int number = uchar(segments[pos + 16]);
            const int total = uchar(segments[pos + 17]);
            if (number < 1 || number > total || (count != 0 && total != count) || chunks.count(number))
                return QByteArray();
            count = total;
            chunks[number] = segments.mid(pos + 18, length - 16);
        }
        pos += 2 + length;
    }
    if (count == 0 || int(chunks.size()) != count)
        return QByteArray();
    QByteArray profile;
    for (const auto& [number, chunk] : chunks)
        profile += chunk;
    return profile;
}

} // namespace Metadata
