// JPEG through TurboJPEG: decoding straight into the picture buffer with DCT scaling, grey and
// CMYK files included; encoding baseline JFIF with 4:2:2 chroma subsampling.
#include "CodecInternal.h"
#include "Metadata.h"
#include "Orientation.h"
#include "Pixels.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Codecs::Detail {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// What the headers say beyond TurboJPEG's view: a file of several scans (progressive, or
// sequential with its components in separate scans) makes the decoder keep the coefficients of the
// whole picture, at its full size whatever the scale, which the memory check must count; and
// whether any picture data follows the first scan header, which decides if a file cut short
// shows anything.
struct FrameScan {
    bool progressive = false;
    bool multiScan = false;
    qint64 coefficientBytes = 0;
    qsizetype scanDataBytes = 0;
};

QString SubsamplingName(int subsamp);

// The file's description as a decode reports it: the upright size, its depth, its format code by
// the colour subsampling, and the compression's name.
PictureInfo Described(int width, int height, int subsamp, int colorspace, bool progressive, int orientation) {
    PictureInfo info;
    const bool swapped = Orientation::SwapsSides(orientation);
    info.width = swapped ? height : width;
    info.height = swapped ? width : height;
    info.orientation = orientation;
    info.bits = colorspace == TJCS_GRAY ? 8 : colorspace == TJCS_CMYK || colorspace == TJCS_YCCK ? 32 : 24;
    info.format = subsamp == TJSAMP_420 ? kFormatJpeg411 : subsamp == TJSAMP_422 ? kFormatJpeg422 : kFormatJpeg;
    info.compression =
        (progressive ? QStringLiteral("Progressive JPEG ") : QStringLiteral("JPEG ")) + SubsamplingName(subsamp);
    return info;
}

FrameScan ScanFrame(const unsigned char* data, qsizetype size) {
    FrameScan scan;
    int components = 0;
    qsizetype pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) {
            ++pos;
            continue;
        }
        const int marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        const int length = (data[pos + 2] << 8) | data[pos + 3];
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && components == 0 && pos + 10 <= size) {
            scan.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            const qint64 height = (data[pos + 5] << 8) | data[pos + 6];
            const qint64 width = (data[pos + 7] << 8) | data[pos + 8];
            components = std::max(1, int(data[pos + 9]));
            int maxH = 1, maxV = 1;
            for (int c = 0; c < components && pos + 12 + 3 * c < size; ++c) {
                const int sampling = data[pos + 11 + 3 * c];
                maxH = std::max(maxH, sampling >> 4);
                maxV = std::max(maxV, sampling & 15);
            }
            for (int c = 0; c < components && pos + 12 + 3 * c < size; ++c) {
                const int sampling = data[pos + 11 + 3 * c];
                const qint64 h = std::max(1, sampling >> 4), v = std::max(1, sampling & 15);
                const qint64 blocksX = (width * h / maxH + 7) / 8 + maxH;
                const qint64 blocksY = (height * v / maxV + 7) / 8 + maxV;
                scan.coefficientBytes += blocksX * blocksY * 128;
            }
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        if (marker == 0xDA) {
            scan.scanDataBytes = std::max<qsizetype>(0, size - (pos + 2 + length));
            // A first scan without every component is followed by others.
            const int scanComponents = pos + 4 < size ? data[pos + 4] : components;
            scan.multiScan = scan.progressive || scanComponents < components;
            break;
        }
        if (marker == 0xD9)
            break;
        pos += 2 + length;
    }
    if (!scan.multiScan)
        scan.coefficientBytes = 0;
    return scan;
}

// The largest DCT scale (1/8, 1/4, 1/2) whose decode still covers the size the caller needs; a
// side shorter than the need only has to stay whole, so a thin picture is still reduced along its
// length.
int ScaleDenominator(int width, int height, QSize minSize) {
    if (!minSize.isValid())
        return 1;
    const int needWidth = std::min(minSize.width(), width);
    const int needHeight = std::min(minSize.height(), height);
    for (int d : {8, 4, 2})
        if ((width + d - 1) / d >= needWidth && (height + d - 1) / d >= needHeight)
            return d;
    return 1;
}

// Truncation and broken entropy data reach TurboJPEG as warnings. The first warning of a decode
// tells them apart: a file that simply ends (an interrupted copy or download) is shown with the
// part that was read; a marker in the middle of the data means the data itself is damaged.
enum class Warning { Harmless, CutShort, Damaged };

Warning ClassifyWarning(const char* message) {
    if (std::strstr(message, "extraneous bytes before marker") ||
        std::strstr(message, "Invalid SOS parameters") ||
        std::strstr(message, "Unknown Adobe color transform") ||
        std::strstr(message, "unknown JFIF revision") ||
        std::strstr(message, "Inconsistent progression sequence") ||
        std::strstr(message, "Unsupported marker type"))
        return Warning::Harmless;
    if (std::strstr(message, "Premature end of JPEG file"))
        return Warning::CutShort;
    return Warning::Damaged;
}

QString SubsamplingName(int subsamp) {
    switch (subsamp) {
    case TJSAMP_444:
        return QStringLiteral("4:4:4");
    case TJSAMP_422:
        return QStringLiteral("4:2:2");
    case TJSAMP_420:
        return QStringLiteral("4:2:0");
    case TJSAMP_440:
        return QStringLiteral("4:4:0");
    case TJSAMP_411:
        return QStringLiteral("4:1:1");
    default:
        return QStringLiteral("grey");
    }
}

} // namespace

bool ReadJpegHeader(const QByteArray& bytes, PictureInfo& info) {
    Handle handle(tjInitDecompress());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (!handle ||
        tjDecompressHeader3(handle.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                            static_cast<unsigned long>(bytes.size()), &width, &height, &subsamp,
                            &colorspace) != 0 ||
        width <= 0 || height <= 0)
        return false;
    info.width = width;
    info.height = height;
    info.orientation = Orientation::OfJpeg(bytes);
    return true;
}

LoadedPicture DecodeJpeg(const QByteArray& bytes, const Request& request) {
    Handle handle(tjInitDecompress());
    if (!handle)
        Fail(kErrorMemory, QStringLiteral("Der JPEG-Decoder kann nicht gestartet werden."));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    // A file that ends inside its headers may leave the size at nothing without an error.
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsamp, &colorspace) != 0 ||
        width <= 0 || height <= 0)
        Fail(kErrorCorrupt, QStringLiteral("Die JPEG-Datei ist beschädigt: Ihr Kopf ist unlesbar."));
    Pixels::CheckSize(width, height);
    const FrameScan frame = ScanFrame(data, bytes.size());
    // A picture the camera stored on its side is decoded as stored, then turned upright: the size
    // the caller needs is the upright picture's, and a quarter turn takes a second picture.
    const int orientation = Orientation::OfJpeg(bytes);
    const bool swapped = Orientation::SwapsSides(orientation);
    const int denom =
        ScaleDenominator(width, height, swapped ? request.minSize.transposed() : request.minSize);
    const int outWidth = (width + denom - 1) / denom;
    const int outHeight = (height + denom - 1) / denom;
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const int pixelBytes = cmyk ? 4 : 3;
    const qint64 turnBytes = swapped ? qint64(outWidth) * outHeight * 3 : 0;
    CheckMemory(request, qint64(width) * height * pixelBytes + frame.coefficientBytes + turnBytes,
                qint64(outWidth) * outHeight * pixelBytes + frame.coefficientBytes + turnBytes);

    // CMYK is decoded into the same buffer, wider, and narrowed in place to BGR afterwards.
    const qsizetype cmykBytes = cmyk ? qsizetype(outWidth) * 4 * outHeight : 0;
    QImage image = Pixels::NewBitmap(outWidth, outHeight, Pixels::PageAdvice::Default, cmykBytes);
    unsigned char* buffer = image.bits();
    const int pitch = cmyk ? outWidth * 4 : int(image.bytesPerLine());
    const int pixelFormat = cmyk ? TJPF_CMYK : TJPF_BGR;

    // Stop at the first warning, so damaged data fails fast; decode again without stopping when
    // that warning was a harmless one or the file was cut short after some picture data. The
    // decoder leaves the blocks it found no data for grey.
    const auto decode = [&](int flags) {
        return tjDecompress2(handle.get(), data, size, buffer, outWidth, pitch, outHeight, pixelFormat,
                             flags) == 0;
    };
    const auto tolerable = [&] {
        if (tjGetErrorCode(handle.get()) != TJERR_WARNING)
            return false;
        const Warning warning = ClassifyWarning(tjGetErrorStr2(handle.get()));
        return warning == Warning::Harmless || (warning == Warning::CutShort && frame.scanDataBytes > 0);
    };
    if (!decode(TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) &&
        (!tolerable() || (!decode(TJFLAG_LIMITSCANS) && !tolerable())))
        Fail(kErrorCorrupt, QStringLiteral("Die JPEG-Datei ist beschädigt."));

    if (cmyk) {
        // Stored inverted, as the usual writers of CMYK JPEGs do: red = C * K / 255 of stored values.
        for (int y = 0; y < outHeight; ++y) {
            const unsigned char* src = buffer + qsizetype(y) * outWidth * 4;
            unsigned char* dst = buffer + qsizetype(y) * image.bytesPerLine();
            for (int x = 0; x < outWidth; ++x, src += 4, dst += 3) {
                const int k = src[3];
                const int c = src[0] * k, m = src[1] * k, yl = src[2] * k;
                dst[0] = static_cast<unsigned char>((yl + 127) / 255);
                dst[1] = static_cast<unsigned char>((m + 127) / 255);
                dst[2] = static_cast<unsigned char>((c + 127) / 255);
            }
        }
    }

    LoadedPicture result;
    result.image = Orientation::Upright(std::move(image), orientation);
    result.info = Described(width, height, subsamp, colorspace, frame.progressive, orientation);
    result.metadata = Metadata::OfJpeg(bytes);
    return result;
}


QByteArray EncodeJpeg(const QImage& source, int quality) {
    const QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    // The format's own limit; the encoder would refuse with a message of its own.
    if (image.width() > kMaxJpegSide || image.height() > kMaxJpegSide)
        Fail(kErrorUnsupported, QStringLiteral("Ein JPEG-Bild ist höchstens %1 Pixel breit und hoch; dieses "
                                               "ist %2 x %3 Pixel groß.")
                                    .arg(kMaxJpegSide)
                                    .arg(image.width())
                                    .arg(image.height()));
    Handle handle(tjInitCompress());
    if (!handle)
        Fail(kErrorMemory, QStringLiteral("Der JPEG-Encoder kann nicht gestartet werden."));
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    if (tjCompress2(handle.get(), image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                    TJPF_BGR, &out, &outSize, TJSAMP_422, quality, 0) != 0) {
        tjFree(out);
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als JPEG gespeichert werden."));
    }
    QByteArray data(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    return data;
}

} // namespace Codecs::Detail

namespace Codecs {

PictureInfo DescribeJpeg(const QByteArray& bytes) {
    Detail::Handle handle(tjInitDecompress());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (!handle ||
        tjDecompressHeader3(handle.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                            static_cast<unsigned long>(bytes.size()), &width, &height, &subsamp, &colorspace) != 0 ||
        width <= 0 || height <= 0)
        Detail::Fail(kErrorCorrupt, QStringLiteral("Die JPEG-Datei ist beschädigt: Ihr Kopf ist unlesbar."));
    const Detail::FrameScan frame = Detail::ScanFrame(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    return Detail::Described(width, height, subsamp, colorspace, frame.progressive, Orientation::OfJpeg(bytes));
}

} // namespace Codecs
