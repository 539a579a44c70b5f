#include "Orientation.h"

#include "Codecs.h"
#include "Metadata.h"

#include <QTransform>

#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace Orientation {
namespace {

constexpr int kOrientationTag = 0x0112;

// Where the orientation's value lies in the JPEG (its two bytes, in the EXIF data's byte order),
// or -1; bigEndian tells that order.
qsizetype FindOrientation(const QByteArray& jpeg, bool& bigEndian) {
    const auto* d = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return -1;
    qsizetype pos = 2;
    while (pos + 4 <= size) {
        if (d[pos] != 0xFF)
            return -1;
        const int marker = d[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return -1;
        const qsizetype length = (d[pos + 2] << 8) | d[pos + 3];
        const qsizetype end = pos + 2 + length;
        if (length < 2 || end > size)
            return -1;
        if (marker == 0xE1 && length >= 2 + 6 + 8 && std::memcmp(d + pos + 4, "Exif\0\0", 6) == 0) {
            // The TIFF structure inside: byte order, IFD0 and its entries, all within the segment.
            const qsizetype tiff = pos + 10;
            const qsizetype tiffSize = end - tiff;
            bigEndian = d[tiff] == 'M';
            const auto u16 = [&](qsizetype at) {
                return bigEndian ? (d[tiff + at] << 8) | d[tiff + at + 1]
                                 : d[tiff + at] | (d[tiff + at + 1] << 8);
            };
            const auto u32 = [&](qsizetype at) {
                return bigEndian ? (qint64(u16(at)) << 16) | u16(at + 2)
                                 : u16(at) | (qint64(u16(at + 2)) << 16);
            };
            if ((d[tiff] != 'M' && d[tiff] != 'I') || u16(2) != 42)
                return -1;
            const qint64 ifd = u32(4);
            if (ifd < 8 || ifd + 2 > tiffSize)
                return -1;
            const int count = u16(ifd);
            for (int i = 0; i < count; ++i) {
                const qint64 entry = ifd + 2 + qint64(i) * 12;
                if (entry + 12 > tiffSize)
                    return -1;
                if (u16(entry) == kOrientationTag)
                    return u16(entry + 2) == 3 ? tiff + entry + 8 : -1;
            }
            return -1;
        }
        pos = end;
    }
    return -1;
}

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A JPEG's frame header as TurboJPEG reads it; nothing when it cannot be read.
struct Header {
    int width = 0;
    int height = 0;
    int subsamp = 0;
    int colorspace = 0;
};

std::optional<Header> HeaderOf(const QByteArray& jpeg) {
    const std::unique_ptr<void, HandleCloser> reader(tjInitDecompress());
    Header header;
    if (!reader ||
        tjDecompressHeader3(reader.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()), &header.width, &header.height,
                            &header.subsamp, &header.colorspace) != 0 ||
        header.width <= 0 || header.height <= 0 || header.subsamp < 0 || header.subsamp >= TJ_NUMSAMP)
        return std::nullopt;
    return header;
}

} // namespace

int OfJpeg(const QByteArray& jpeg) {
    bool bigEndian = false;
    const qsizetype at = FindOrientation(jpeg, bigEndian);
    if (at < 0)
        return 1;
    const auto* d = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const int value = bigEndian ? (d[at] << 8) | d[at + 1] : d[at] | (d[at + 1] << 8);
    return value >= 1 && value <= 8 ? value : 1;
}

bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

QImage Upright(QImage picture, int orientation) {
    // The mirrors in place; a quarter turn needs a picture of its own (in the same format).
    switch (orientation) {
    case 2:
        return std::move(picture).mirrored(true, false);
    case 3:
        return std::move(picture).mirrored(true, true);
    case 4:
        return std::move(picture).mirrored(false, true);
    case 5:
        return picture.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return picture.transformed(QTransform().rotate(90));
    case 7:
        return picture.transformed(QTransform().rotate(90)).mirrored(false, true);
    case 8:
        return picture.transformed(QTransform().rotate(270));
    default:
        return picture;
    }
}

namespace {

// Whether the transform may run: it holds every coefficient of the picture at once, so the
// announced size must be within the decode guard, and the data must be able to hold that many
// blocks (at least a bit each), or a few bytes announcing a huge picture would take the memory.
// The picture's size as stored when it may; nothing otherwise.
std::optional<QSize> TransformAllowed(const QByteArray& jpeg) {
    const std::optional<Header> header = HeaderOf(jpeg);
    if (!header)
        return std::nullopt;
    const auto [width, height, subsamp, colorspace] = *header;
    const qint64 pixels = qint64(width) * height;
    // Samples per pixel over all components, in quarters: grey 4, 4:2:0 6, 4:2:2 8, 4:4:4 12.
    const int quarters = colorspace == TJCS_GRAY                              ? 4
                         : colorspace == TJCS_CMYK || colorspace == TJCS_YCCK ? 16
                         : subsamp == TJSAMP_444                              ? 12
                         : subsamp == TJSAMP_420 || subsamp == TJSAMP_411     ? 6
                                                                              : 8;
    const qint64 samples = pixels * quarters / 4;
    if (pixels > Codecs::kMaxPixels || samples * 2 > Codecs::kMaxDecodeBytes ||
        qint64(jpeg.size()) * 8 < samples / 64)
        return std::nullopt;
    return QSize(width, height);
}

// The TurboJPEG transform of the whole picture, perfect or nothing; other segments are copied.
std::optional<QByteArray> Transformed(const QByteArray& jpeg, int operation) {
    const std::optional<QSize> stored = TransformAllowed(jpeg);
    if (!stored)
        return std::nullopt;
    const std::unique_ptr<void, HandleCloser> handle(tjInitTransform());
    if (!handle)
        return std::nullopt;
    tjtransform transform{};
    transform.op = operation;
    // The camera data are put back made true for the turned picture (Metadata::Attach).
    transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int failed = tjTransform(handle.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                   static_cast<unsigned long>(jpeg.size()), 1, &out, &outSize, &transform, 0);
    std::optional<QByteArray> result;
    if (failed == 0)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    if (!result)
        return std::nullopt;
    const bool swapped = operation == TJXOP_ROT90 || operation == TJXOP_ROT270 ||
                         operation == TJXOP_TRANSPOSE || operation == TJXOP_TRANSVERSE;
    return Metadata::Attach(*result, Metadata::OfJpeg(jpeg), swapped ? stored->transposed() : *stored);
}

} // namespace

std::optional<QByteArray> UprightJpeg(const QByteArray& jpeg, int orientation) {
    static constexpr int kOperations[] = {TJXOP_NONE,   TJXOP_NONE,       TJXOP_HFLIP,
                                          TJXOP_ROT180, TJXOP_VFLIP,      TJXOP_TRANSPOSE,
                                          TJXOP_ROT90,  TJXOP_TRANSVERSE, TJXOP_ROT270};
    if (orientation < 2 || orientation > 8)
        return std::nullopt;
    // The camera data come along with orientation 1: the pixels are upright now.
    return Transformed(jpeg, kOperations[orientation]);
}

std::optional<QByteArray> TurnJpeg(const QByteArray& jpeg, Turn turn) {
    switch (turn) {
    case Turn::Right:
        return Transformed(jpeg, TJXOP_ROT90);
    case Turn::Left:
        return Transformed(jpeg, TJXOP_ROT270);
    case Turn::Half:
        return Transformed(jpeg, TJXOP_ROT180);
    case Turn::MirrorLeftRight:
        return Transformed(jpeg, TJXOP_HFLIP);
    case Turn::MirrorTopBottom:
        return Transformed(jpeg, TJXOP_VFLIP);
    }
    return std::nullopt;
}

bool TurnIsPerfect(const QByteArray& jpeg, Turn turn) {
    const std::optional<Header> header = HeaderOf(jpeg);
    if (!header)
        return false;
    // A partial block may stay at the right and bottom edges only: each turn may not move the
    // partial column or row it would bring to the left or top.
    const bool wholeColumns = header->width % tjMCUWidth[header->subsamp] == 0;
    const bool wholeRows = header->height % tjMCUHeight[header->subsamp] == 0;
    switch (turn) {
    case Turn::MirrorLeftRight:
    case Turn::Left:
        return wholeColumns;
    case Turn::MirrorTopBottom:
    case Turn::Right:
        return wholeRows;
    case Turn::Half:
        return wholeColumns && wholeRows;
    }
    return false;
}

QImage Turned(QImage picture, Turn turn) {
    // Each turn is the one an orientation value asks to be undone.
    switch (turn) {
    case Turn::Right:
        return Upright(std::move(picture), 6);
    case Turn::Left:
        return Upright(std::move(picture), 8);
    case Turn::Half:
        return Upright(std::move(picture), 3);
    case Turn::MirrorLeftRight:
        return Upright(std::move(picture), 2);
    case Turn::MirrorTopBottom:
        return Upright(std::move(picture), 4);
    }
    return picture;
}

} // namespace Orientation
