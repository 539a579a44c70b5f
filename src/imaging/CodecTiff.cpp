// TIFF through libtiff: the first page of any file libtiff reads, converted band by band into the
// 24-bit picture; writing 24-bit RGB with LZW and the horizontal predictor.
#include "CodecInternal.h"
#include "Metadata.h"
#include "Orientation.h"
#include "Pixels.h"

#include <tiffio.h>

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

namespace Codecs::Detail {
namespace {

// A file for libtiff's client interface: read from a device (never mapped, so a large file is
// not held whole), or written into an array that grows.
struct ClientFile {
    QIODevice* input = nullptr;
    qint64 inputSize = 0;
    const QByteArray* inMemory = nullptr; // the input read whole, handed to libtiff as its mapping
    QByteArray* data = nullptr;
    qint64 pos = 0;
    QString message; // the first error libtiff reported
};

tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<ClientFile*>(h);
    if (!f->input || f->pos < 0 || f->pos >= f->inputSize || size <= 0)
        return 0;
    if (f->input->pos() != f->pos && !f->input->seek(f->pos))
        return 0;
    const qint64 n =
        f->input->read(static_cast<char*>(buffer), std::min<qint64>(size, f->inputSize - f->pos));
    if (n <= 0)
        return 0;
    f->pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<ClientFile*>(h);
    if (!f->data)
        return 0;
    const qint64 end = f->pos + size;
    if (end > f->data->size())
        f->data->resize(qsizetype(end));
    std::memcpy(f->data->data() + f->pos, buffer, size_t(size));
    f->pos = end;
    return size;
}

toff_t SizeProc(thandle_t h) {
    auto* f = static_cast<ClientFile*>(h);
    return toff_t(f->data ? f->data->size() : f->inputSize);
}

toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<ClientFile*>(h);
    const qint64 base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? qint64(SizeProc(h)) : 0;
    // Positions past the end are kept and read as the end of the file.
    f->pos = base + qint64(offset);
    return toff_t(f->pos);
}

int CloseProc(thandle_t) {
    return 0;
}

int MapProc(thandle_t h, void** base, toff_t* size) {
    auto* f = static_cast<ClientFile*>(h);
    if (!f->inMemory)
        return 0;
    *base = const_cast<char*>(f->inMemory->constData());
    *size = toff_t(f->inMemory->size());
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

int ErrorHandler(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* f = static_cast<ClientFile*>(user);
    if (f->message.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        f->message = QString::fromUtf8(module ? module : "") + QStringLiteral(": ") + QString::fromUtf8(text);
    }
    return 1; // handled: nothing reaches stderr
}

int WarningHandler(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr Open(ClientFile& file, const char* mode) {
    // The process-wide handlers still print for calls without a handle; silence them once.
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, ErrorHandler, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, WarningHandler, &file);
    // libtiff's own buffers (strips, tiles, tag arrays) stay far below a whole picture.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options,
                                        tmsize_t(std::min<std::int64_t>(256 << 20, kMaxDecodeBytes)));
    TIFF* tif = TIFFClientOpenExt("picture", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    return TiffPtr(tif);
}

[[noreturn]] void Corrupt() {
    // libtiff's own texts are English and name its internals; the user learns what it means.
    Fail(kErrorCorrupt, QStringLiteral("Die TIFF-Datei ist beschädigt oder endet vorzeitig."));
}

[[noreturn]] void Unsupported() {
    // A valid file of a kind the engine does not read (floating-point samples, say) is not damaged.
    Fail(kErrorUnsupported, QStringLiteral("Diese Art TIFF-Datei wird nicht unterstützt."));
}

QString CompressionName(int compression) {
    switch (compression) {
    case COMPRESSION_NONE:
        return QStringLiteral("Uncompressed");
    case COMPRESSION_LZW:
        return QStringLiteral("LZW");
    case COMPRESSION_PACKBITS:
        return QStringLiteral("PackBits");
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
        return QStringLiteral("Deflate");
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG:
        return QStringLiteral("JPEG");
    case COMPRESSION_CCITTRLE:
        return QStringLiteral("CCITT RLE");
    case COMPRESSION_CCITTFAX3:
        return QStringLiteral("CCITT Group 3");
    case COMPRESSION_CCITTFAX4:
        return QStringLiteral("CCITT Group 4");
    default:
        return QStringLiteral("Compressed");
    }
}

// Composites one RGBA pixel on white, the picture's background.
inline void PutRgba(unsigned char* dst, uint32_t p) {
    const int a = int(TIFFGetA(p));
    const int inv = 255 - a;
    dst[0] = static_cast<unsigned char>(std::min(255, int(TIFFGetB(p)) + inv));
    dst[1] = static_cast<unsigned char>(std::min(255, int(TIFFGetG(p)) + inv));
    dst[2] = static_cast<unsigned char>(std::min(255, int(TIFFGetR(p)) + inv));
}

// The kinds of scan line that are read line by line: whatever the strips, only one line is held.
enum class LineKind { None, Grey, Palette, Rgb };

LineKind LineKindOf(uint16_t photometric, uint16_t samples, uint16_t bits) {
    const bool greyBits = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
    if ((photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) && samples == 1 &&
        greyBits)
        return LineKind::Grey;
    if (photometric == PHOTOMETRIC_PALETTE && samples == 1 && greyBits && bits != 16)
        return LineKind::Palette;
    if (photometric == PHOTOMETRIC_RGB && samples == 3 && (bits == 8 || bits == 16))
        return LineKind::Rgb;
    return LineKind::None;
}

// Sample x of a line of samples of the given bits each (1, 2 and 4 bits packed from the high bit;
// 16 bits in the machine's order, as libtiff hands them out).
inline unsigned Sample(const unsigned char* line, uint32_t x, int bits) {
    switch (bits) {
    case 8:
        return line[x];
    case 16:
        return reinterpret_cast<const uint16_t*>(line)[x];
    default: {
        const uint32_t bit = x * uint32_t(bits);
        return (line[bit / 8] >> (8 - bits - int(bit % 8))) & ((1u << bits) - 1);
    }
    }
}

// A sample of the given bits on the 0..255 scale.
inline unsigned char Level(unsigned value, int bits) {
    if (bits == 8)
        return static_cast<unsigned char>(value);
    const unsigned most = (1u << bits) - 1;
    return static_cast<unsigned char>((value * 255 + most / 2) / most);
}

// Converts one scan line of the line-by-line kinds into 24-bit pixels.
class LineConverter {
public:
    LineConverter(TIFF* tif, LineKind kind, uint16_t photometric, uint16_t bits)
        : kind(kind), bits(bits), invert(photometric == PHOTOMETRIC_MINISWHITE) {
        if (kind != LineKind::Palette)
            return;
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue))
            Fail(kErrorCorrupt, QStringLiteral("Die TIFF-Datei ist beschädigt: Ihre Farbtabelle fehlt."));
        const size_t colours = size_t(1) << bits;
        // Some writers store 8-bit values in the 16-bit table; libtiff's own reader allows for it.
        bool eightBit = true;
        for (size_t i = 0; i < colours; ++i)
            eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        for (size_t i = 0; i < colours; ++i)
            palette.push_back(
                {Narrow(blue[i], eightBit), Narrow(green[i], eightBit), Narrow(red[i], eightBit)});
    }

    void Convert(const unsigned char* line, uint32_t width, unsigned char* dst) const {
        switch (kind) {
        case LineKind::Grey:
            for (uint32_t x = 0; x < width; ++x, dst += 3) {
                const unsigned char level = Level(Sample(line, x, bits), bits);
                dst[0] = dst[1] = dst[2] = invert ? 255 - level : level;
            }
            break;
        case LineKind::Palette:
            for (uint32_t x = 0; x < width; ++x, dst += 3) {
                const std::array<unsigned char, 3>& colour = palette[Sample(line, x, bits)];
                std::copy(colour.begin(), colour.end(), dst);
            }
            break;
        case LineKind::Rgb:
            for (uint32_t x = 0; x < width; ++x, dst += 3) {
                dst[0] = Level(Sample(line, 3 * x + 2, bits), bits);
                dst[1] = Level(Sample(line, 3 * x + 1, bits), bits);
                dst[2] = Level(Sample(line, 3 * x, bits), bits);
            }
            break;
        case LineKind::None:
            break;
        }
    }

private:
    static unsigned char Narrow(uint16_t value, bool eightBit) {
        return static_cast<unsigned char>(eightBit ? value : (unsigned(value) * 255 + 32767) / 65535);
    }

    LineKind kind;
    int bits;
    bool invert;
    std::vector<std::array<unsigned char, 3>> palette; // blue, green, red
};

struct RgbaCloser {
    TIFFRGBAImage* rgba;
    ~RgbaCloser() { TIFFRGBAImageEnd(rgba); }
};

LoadedPicture DecodeOpened(TIFF* tif, ClientFile& file, const Request& request);
LoadedPicture DecodeTiffPixels(QIODevice& input, const Request& request);

// A TIFF's camera data may point anywhere into its file, so the file is read whole for them, before
// its pixels take their memory; a file larger than a picture's memory keeps them to itself.
constexpr qint64 kMaxMetadataReadBytes = 256 << 20;

QByteArray MetadataOf(QIODevice& input, const Request& request) {
    const qint64 size = input.size();
    if (size > kMaxMetadataReadBytes || (request.maxBytes > 0 && size > request.maxBytes))
        return QByteArray();
    QByteArray whole(qsizetype(size), Qt::Uninitialized);
    // A file that cannot be read is the decode's to report.
    if (!input.seek(0) || input.read(whole.data(), size) != size)
        return QByteArray();
    return Metadata::OfTiff(whole);
}

} // namespace

LoadedPicture DecodeTiff(QIODevice& input, const Request& request) {
    const QByteArray metadata = MetadataOf(input, request);
    LoadedPicture picture = DecodeTiffPixels(input, request);
    picture.metadata = metadata;
    return picture;
}

namespace {

LoadedPicture DecodeTiffPixels(QIODevice& input, const Request& request) {
    ClientFile file;
    file.input = &input;
    file.inputSize = input.size();
    TiffPtr tif = Open(file, "r");
    if (!tif)
        Corrupt();
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsTiled(tif.get()) || compression != COMPRESSION_NONE)
        return DecodeOpened(tif.get(), file, request);
    // libtiff reads uncompressed tiles only from a mapping; they get one of a copy in memory
    // (never of the file itself, which may shrink under it).
    tif.reset();
    CheckMemory(request, file.inputSize, file.inputSize);
    QByteArray whole(qsizetype(file.inputSize), Qt::Uninitialized);
    if (!input.seek(0) || input.read(whole.data(), file.inputSize) != file.inputSize)
        Corrupt();
    QBuffer buffer(&whole);
    buffer.open(QIODevice::ReadOnly);
    ClientFile copy;
    copy.input = &buffer;
    copy.inputSize = whole.size();
    copy.inMemory = &whole;
    tif = Open(copy, "r");
    if (!tif)
        Corrupt();
    return DecodeOpened(tif.get(), copy, request);
}

LoadedPicture DecodeOpened(TIFF* tif, ClientFile& file, const Request& request) {
    uint32_t width = 0, height = 0;
    uint16_t bitsPerSample = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE,
             planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        Corrupt();
    Pixels::CheckSize(width, height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);

    char message[1024] = "";
    if (!TIFFRGBAImageOK(tif, message))
        Unsupported();

    const qint64 pixelBytes = qint64(width) * height * 3;
    const bool tiled = TIFFIsTiled(tif);
    const LineKind kind = tiled || planar != PLANARCONFIG_CONTIG
                              ? LineKind::None
                              : LineKindOf(photometric, samples, bitsPerSample);
    QImage image;
    if (kind != LineKind::None) {
        // Scan line by scan line, so even a file of one strip needs one line at a time: libtiff
        // decodes a strip as far as the lines asked for.
        const qint64 lineBytes = TIFFScanlineSize64(tif);
        CheckMemory(request, pixelBytes + lineBytes, pixelBytes + lineBytes);
        const LineConverter converter(tif, kind, photometric, bitsPerSample);
        image = Pixels::NewBitmap(int(width), int(height));
        std::vector<unsigned char> line(size_t(std::max<qint64>(lineBytes, 1)));
        for (uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tif, line.data(), y, 0) < 0)
                Corrupt();
            converter.Convert(line.data(), width, image.scanLine(int(y)));
        }
    } else {
        // Everything else through libtiff's RGBA conversion, one band of strips or tiles at a time.
        uint32_t band = 0;
        if (tiled)
            TIFFGetField(tif, TIFFTAG_TILELENGTH, &band);
        else
            TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &band);
        band = std::clamp<uint32_t>(band, 1, height);
        const qint64 bandBytes = qint64(band) * width * 4;
        if (bandBytes > 256LL * 1024 * 1024)
            Fail(kErrorTooLarge,
                 QStringLiteral("Diese Art TIFF-Datei kann nur in Streifen von höchstens 256 MB "
                                "gelesen werden; ihre Streifen haben %1 Zeilen.")
                     .arg(band));
        // The band and the strip or tile that libtiff decodes into before converting it.
        const qint64 stripBytes = tiled ? TIFFTileSize64(tif) : TIFFStripSize64(tif);
        const qint64 held = pixelBytes + bandBytes + stripBytes + (file.inMemory ? file.inMemory->size() : 0);
        CheckMemory(request, held, held);
        TIFFRGBAImage rgba;
        if (!TIFFRGBAImageBegin(&rgba, tif, 0, message))
            Unsupported();
        const RgbaCloser closer{&rgba};
        rgba.req_orientation = ORIENTATION_TOPLEFT;
        rgba.orientation = ORIENTATION_TOPLEFT;
        image = Pixels::NewBitmap(int(width), int(height));
        std::vector<uint32_t> raster(size_t(band) * width);
        for (uint32_t y = 0; y < height; y += band) {
            const uint32_t rows = std::min(band, height - y);
            rgba.row_offset = int(y);
            rgba.col_offset = 0;
            if (!TIFFRGBAImageGet(&rgba, raster.data(), width, rows))
                Corrupt();
            for (uint32_t r = 0; r < rows; ++r) {
                unsigned char* dst = image.scanLine(int(y + r));
                const uint32_t* src = raster.data() + size_t(r) * width;
                for (uint32_t x = 0; x < width; ++x, dst += 3)
                    PutRgba(dst, src[x]);
            }
        }
    }
    if (!file.message.isEmpty())
        Corrupt();

    // A scanner or camera that stored the picture on its side says so; it is shown upright.
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT)
        orientation = ORIENTATION_TOPLEFT;
    const bool swapped = Orientation::SwapsSides(orientation);
    LoadedPicture result;
    result.image = Orientation::Upright(std::move(image), orientation);
    result.info.width = int(swapped ? height : width);
    result.info.height = int(swapped ? width : height);
    result.info.orientation = orientation;
    result.info.bits = int(bitsPerSample) * int(samples);
    result.info.format = compression == COMPRESSION_LZW ? kFormatTifLzw : kFormatTif;
    result.info.compression = CompressionName(compression);
    return result;
}

} // namespace

QByteArray EncodeTiff(const QImage& source) {
    const QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    QByteArray data;
    data.reserve(qsizetype(image.sizeInBytes() / 2));
    ClientFile file;
    file.data = &data;
    TiffPtr tif = Open(file, "w");
    if (!tif)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als TIFF gespeichert werden."));
    const int width = image.width(), height = image.height();
    // Strips of about 64 KiB: small enough for any reader, large enough to cost nothing.
    const uint32_t rowsPerStrip = uint32_t(std::clamp(65536 / (width * 3), 1, height));
    TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif.get(), TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tif.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = src[3 * x + 2];
            row[3 * x + 1] = src[3 * x + 1];
            row[3 * x + 2] = src[3 * x];
        }
        if (TIFFWriteScanline(tif.get(), row.data(), uint32_t(y), 0) < 0)
            Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als TIFF gespeichert werden."));
    }
    if (!TIFFWriteDirectory(tif.get()))
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als TIFF gespeichert werden."));
    tif.reset();
    return data;
}

} // namespace Codecs::Detail
