// Seeds for fuzz_load: small valid pictures of every format and variant the decoders know (a
// BigTIFF and a GIF of several frames among them), JPEGs cut short, and headers announcing huge
// pictures.
#include "CodecInternal.h"
#include "Codecs.h"
#include "FuzzSeeds.h"

#include <QDir>
#include <QFile>
#include <gif_lib.h>
#include <tiffio.h>

#include <QColorSpace>
#include <webp/encode.h>
#include <turbojpeg.h>

#include <vector>

namespace {

// Pattern in which blue steps with x, green with y and red with x ^ y, 8 levels apart; for the
// sizes used here (up to 32 pixels) no channel passes 248.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uchar* p = image.scanLine(y) + 3 * x;
            p[0] = uchar(x * 8);
            p[1] = uchar(y * 8);
            p[2] = uchar((x ^ y) * 8);
        }
    return image;
}

// Compresses a 24 x 16 buffer with libjpeg-turbo at quality 85; pitch is the byte length of one
// row. When compression fails no file is written.
void WriteTurbo(const QString& path, const unsigned char* pixels, int pitch, int format, int subsamp,
                int flags) {
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Width and height are fixed, so pixels must hold 16 rows of pitch bytes.
    if (tjCompress2(handle, pixels, 24, pitch, 16, format, &out, &size, subsamp, 85, flags) == 0) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(out), qint64(size));
    }
    tjFree(out);
    tjDestroy(handle);
}

// Writes a 16 x 16 TIFF with libtiff; the mode "w8" makes it a BigTIFF. A file that libtiff cannot
// open is skipped.
void WriteTiff(const QString& path, int compression, int bits, int photometric, bool tiled,
               const char* mode = "w") {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), mode);
    if (!tif)
        return;
    const int samples = photometric == PHOTOMETRIC_RGB ? 3 : 1;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 16);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // A palette gets 2^bits grey entries spread over the 16-bit range: for 4 bits, 16 entries,
    // entry i = i * 65535 / 15.
    if (photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> r(size_t(1) << bits), g(r.size()), b(r.size());
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = g[i] = b[i] = uint16_t(i * 65535 / (r.size() - 1));
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    // One byte per 8 bits of the 16 x 16 samples plus 16 spare, filled with i * 7 wrapping at 256:
    // for 16-bit RGB, 16 * 16 * 3 * 2 + 16 = 1552 bytes.
    std::vector<unsigned char> data(size_t(16 * 16 * samples * bits / 8 + 16), 0);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uchar(i * 7);
    if (tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
        // One 16 x 16 tile covers the whole picture.
        TIFFWriteEncodedTile(tif, 0, data.data(), tmsize_t(TIFFTileSize(tif)));
    } else {
        // Four rows per strip, so the 16 rows make four strips.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 4);
        const tmsize_t rowBytes = TIFFScanlineSize(tif);
        for (uint32_t y = 0; y < 16; ++y)
            TIFFWriteScanline(tif, data.data() + y * rowBytes, y, 0);
    }
    TIFFClose(tif);
}

// Returns an empty array when the file cannot be opened.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Writes the low 16 bits of v in either order: 16000 = 0x3E80 goes out as 3E 80 big-endian and 80
// 3E little-endian.
void Put16(QByteArray& d, qsizetype at, int v, bool bigEndian) {
    d[at] = char(bigEndian ? v >> 8 : v & 0xFF);
    d[at + 1] = char(bigEndian ? v & 0xFF : v >> 8);
}

// Always little-endian, as the BMP header fields and the WebP chunk size need.
void Put32(QByteArray& d, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        d[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Headers that announce 16000 x 15600 pixels (inside the guard) over a few bytes of data: the
// decoders must refuse or fail them before or without holding their memory for long.
void WriteHugeHeaders(const QDir& dir) {
    // 16000 * 15600 = 249.6 million pixels, just below the 250 megapixels the codec tests find
    // refused.
    constexpr int kWidth = 16000, kHeight = 15600;
    for (const char* name : {"444.jpg", "progressive.jpg"}) {
        QByteArray jpeg = ReadAll(dir.filePath(name));
        // Both baseline and progressive start-of-frame markers are tried, as each file carries one
        // of them; in that segment the height sits 5 bytes after the marker and the width 7, both
        // big-endian.
        for (const char* sof : {"\xFF\xC0", "\xFF\xC2"}) {
            const qsizetype at = jpeg.indexOf(QByteArray(sof, 2));
            if (at >= 0) {
                Put16(jpeg, at + 5, kHeight, true);
                Put16(jpeg, at + 7, kWidth, true);
            }
        }
        WriteAll(dir.filePath(QStringLiteral("huge-") + QLatin1String(name)), jpeg);
    }

    // GIF header of 13 bytes: signature, screen width at 6 and height at 8 (little-endian), and
    // flags at 10, where 0x80 announces a global colour table of two entries.
    QByteArray gif("GIF89a", 6);
    gif.append(QByteArray(7, '\0'));
    Put16(gif, 6, kWidth, false);
    Put16(gif, 8, kHeight, false);
    gif[10] = char(0x80);
    // The two colours, black and white, then ',' opening the image descriptor.
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF,", 7));
    gif.append(QByteArray(8, '\0'));
    // The descriptor's 8 bytes are left, top, width and height; the size goes into the last two
    // fields.
    Put16(gif, gif.size() - 4, kWidth, false);
    Put16(gif, gif.size() - 2, kHeight, false);
    // A flags byte without local colour table, a few bytes of LZW data and the trailer ';': far
    // too little for the announced pixels.
    gif.append(QByteArray("\0\x02\x02\x44\x01\x00;", 7));
    WriteAll(dir.filePath("huge.gif"), gif);

    // The TIFF's first directory with its size raised; its strips stay those of 16 x 16 pixels.
    QByteArray tiff = ReadAll(dir.filePath("grey.tif"));
    // Reads little-endian values, so grey.tif must have been written in that order.
    const auto u16 = [&](qsizetype at) { return int(uchar(tiff[at])) | int(uchar(tiff[at + 1])) << 8; };
    // Only the low two bytes of the IFD offset are read, so the first directory must lie below
    // 65536.
    const qsizetype ifd = qsizetype(uchar(tiff[4])) | qsizetype(uchar(tiff[5])) << 8;
    for (int i = 0; i < u16(ifd); ++i) {
        // Each 12-byte entry follows the 2-byte count; its value field starts 8 bytes in, and only
        // its low two bytes are replaced.
        const qsizetype entry = ifd + 2 + 12 * i;
        const int tag = u16(entry);
        if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH)
            Put16(tiff, entry + 8, tag == TIFFTAG_IMAGEWIDTH ? kWidth : kHeight, false);
    }
    WriteAll(dir.filePath("huge.tif"), tiff);

    // An 8-bit RLE BMP whose data end at once: a few bytes for the whole picture.
    QByteArray bmp(54 + 8, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(bmp, 2, quint32(bmp.size() + 4));
    Put32(bmp, 10, quint32(bmp.size()));
    Put32(bmp, 14, 40);
    Put32(bmp, 18, kWidth);
    Put32(bmp, 22, kHeight);
    Put16(bmp, 26, 1, false);
    Put16(bmp, 28, 8, false);
    Put32(bmp, 30, 1); // RLE8
    // Two colours used, matching the palette's two entries.
    Put32(bmp, 46, 2);
    Put32(bmp, 58, 0x00FFFFFF);          // second colour white
    bmp.append(QByteArray("\0\x01", 2)); // end of picture
    WriteAll(dir.filePath("huge.bmp"), bmp);
}

// A GIF of two frames, the second over part of the first and with a transparent colour.
void WriteFramesGif(const QString& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif)
        return;
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    // A 16 x 12 screen with four colours, colour resolution 2 and background index 3.
    EGifPutScreenDesc(gif, 16, 12, 2, 3, map);
    for (int frame = 0; frame < 2; ++frame) {
        // Graphics control block: flags, a delay of 10 and transparent index 3; the flag set to 1
        // on the second frame makes white transparent there.
        const GifByteType control[4] = {GifByteType(frame == 1 ? 1 : 0), 10, 0, 3};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        // Frame 0 covers all 16 x 12; frame 1 is 8 x 8 at (4, 2) and is interlaced.
        const int left = frame * 4, width = 16 - frame * 8, height = 12 - frame * 4;
        EGifPutImageDesc(gif, left, frame * 2, width, height, frame == 1, nullptr);
        std::vector<GifPixelType> line(static_cast<size_t>(width));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                line[size_t(x)] = GifPixelType((x + y + frame) % 4);
            EGifPutLine(gif, line.data(), width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

// Writes seeds of every kind into folder; the number arguments are format code, bits per pixel and
// quality factor as WritePicture and EncodePicture take them.
void WriteSeeds(const QString& folder) {
    const QDir dir(folder);
    const QImage picture = Picture(24, 16);
    Codecs::WritePicture(picture, dir.filePath("a.jpg"), 23, 24, 4);
    Codecs::WritePicture(picture, dir.filePath("a.tif"), 17, 24, 4);
    Codecs::WritePicture(picture, dir.filePath("a.gif"), 2, 8, 4);
    Codecs::WritePicture(picture, dir.filePath("a.bmp"), 6, 24, 4);
    QImage indexed = picture.convertToFormat(QImage::Format_Indexed8);
    // An 8-bit palette BMP written by Qt's own BMP writer.
    indexed.save(dir.filePath("indexed.bmp"), "BMP");

    // The picture's BGR rows go straight to libjpeg-turbo; 24 pixels of 3 bytes make a 72-byte
    // row.
    const uchar* bgr = picture.constBits();
    const int pitch = int(picture.bytesPerLine());
    WriteTurbo(dir.filePath("444.jpg"), bgr, pitch, TJPF_BGR, TJSAMP_444, 0);
    WriteTurbo(dir.filePath("420.jpg"), bgr, pitch, TJPF_BGR, TJSAMP_420, 0);
    WriteTurbo(dir.filePath("progressive.jpg"), bgr, pitch, TJPF_BGR, TJSAMP_420, TJFLAG_PROGRESSIVE);
    // Grey values run 0 to 255 and wrap for the last 128 of the 384 pixels.
    std::vector<uchar> grey(24 * 16), cmyk(24 * 16 * 4);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uchar(i);
    for (size_t i = 0; i < cmyk.size(); ++i)
        cmyk[i] = uchar(i * 3);
    WriteTurbo(dir.filePath("grey.jpg"), grey.data(), 24, TJPF_GRAY, TJSAMP_GRAY, 0);
    WriteTurbo(dir.filePath("cmyk.jpg"), cmyk.data(), 24 * 4, TJPF_CMYK, TJSAMP_444, 0);

    // JPEGs cut short, as an interrupted copy leaves them: decoded up to the cut, grey below.
    for (const char* name : {"a.jpg", "progressive.jpg"}) {
        QFile whole(dir.filePath(name));
        QFile cut(dir.filePath(QStringLiteral("cut_") + QLatin1String(name)));
        if (whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly)) {
            const QByteArray bytes = whole.readAll();
            // Only the first half of each file is kept.
            cut.write(bytes.left(bytes.size() / 2));
        }
    }

    // A phone's JPEG: camera data with orientation 6 and the picture's width, and a colour profile.
    {
        QByteArray tiff("II*\0\x08\0\0\0", 8);
        tiff += QByteArray("\x02\0", 2);
        tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12); // orientation 6
        // IFD0 starts at 8 and holds 2 + 2 * 12 + 4 = 30 bytes, so the Exif IFD pointed to begins
        // at 38.
        tiff += QByteArray("\x69\x87\x04\0\x01\0\0\0\x26\0\0\0", 12); // Exif IFD at 38
        tiff += QByteArray(4, '\0');
        tiff += QByteArray("\x01\0", 2);
        tiff += QByteArray("\x02\xA0\x04\0\x01\0\0\0\x20\0\0\0", 12); // pixel width 32
        tiff += QByteArray(4, '\0');
        const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
        // APP2 payload as ICC profiles are embedded in JPEG: the identifier, then chunk 1 of 1,
        // then the profile bytes.
        const QByteArray icc = QByteArray("ICC_PROFILE\0\x01\x01", 14) + QByteArray(64, '\x11');
        const auto segment = [](int marker, const QByteArray& payload) {
            // A JPEG segment: 0xFF, the marker, a big-endian length that counts its own two bytes,
            // then the payload.
            const int length = int(payload.size()) + 2;
            return QByteArray(1, char(0xFF)) + char(marker) + char(length >> 8) + char(length & 0xFF) +
                   payload;
        };
        const QByteArray jpeg = Codecs::EncodePicture(Picture(32, 16), 23, 24, 4);
        // Both segments go right after the SOI, the encoded file's first two bytes.
        WriteAll(dir.filePath("camera.jpg"),
                 jpeg.left(2) + segment(0xE1, exif) + segment(0xE2, icc) + jpeg.mid(2));
        // A wide-gamut phone photo's real profile, and a TIFF with the camera data and profile.
        const QByteArray p3 = QByteArray("ICC_PROFILE\0\x01\x01", 14) +
                              QColorSpace(QColorSpace::DisplayP3).iccProfile();
        const QByteArray segments = segment(0xE1, exif) + segment(0xE2, p3);
        WriteAll(dir.filePath("display-p3.jpg"), jpeg.left(2) + segments + jpeg.mid(2));
        // The same EXIF and profile segments are handed to the TIFF writer as its metadata.
        WriteAll(dir.filePath("camera.tif"), Codecs::EncodePicture(Picture(32, 16), 17, 24, 4, segments));
        // The newer formats, each with the camera data and the profile; a HEIC on its side.
        WriteAll(dir.filePath("camera.png"), Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatPng, 24, 4, segments));
        WriteAll(dir.filePath("camera.webp"),
                 Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatWebp, 24, 4, segments));
        WriteAll(dir.filePath("camera.avif"),
                 Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatAvif, 24, 4, segments));
        WriteAll(dir.filePath("side.heic"), Codecs::Detail::EncodeHeif(Picture(16, 32), false, 80, segments, 6));
        // Transparency: a PNG and a lossless WebP with an alpha channel.
        QImage clear(16, 8, QImage::Format_ARGB32);
        clear.fill(qRgba(200, 30, 30, 100));
        clear.save(dir.filePath("alpha.png"));
        const QImage rgba = clear.convertToFormat(QImage::Format_RGBA8888);
        uint8_t* out = nullptr;
        // libwebp returns 0 on failure, which then writes an empty seed.
        const size_t size = WebPEncodeLosslessRGBA(rgba.constBits(), 16, 8, int(rgba.bytesPerLine()), &out);
        WriteAll(dir.filePath("alpha.webp"), QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)));
        WebPFree(out);
        // Hostile ones: a HEIC claiming 100000 x 100000 pixels, an AVIF cut short, a WebP whose
        // picture chunk claims more than the file holds, a PNG announcing 900 megapixels.
        const auto putBigEndian = [](QByteArray& d, qsizetype at, quint32 v) {
            for (int i = 0; i < 4; ++i)
                d[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
        };
        QByteArray heic = Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatHeic, 24, 4);
        // Every ispe box is patched: its type is followed by 4 bytes of version and flags, then
        // the 32-bit big-endian width and height, 8 and 12 bytes past the type.
        for (qsizetype at = heic.indexOf("ispe"); at >= 0; at = heic.indexOf("ispe", at + 1)) {
            putBigEndian(heic, at + 8, 100000);
            putBigEndian(heic, at + 12, 100000);
        }
        WriteAll(dir.filePath("huge.heic"), heic);
        const QByteArray avif = Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatAvif, 24, 4);
        // Keeps two thirds of the AVIF file.
        WriteAll(dir.filePath("cut.avif"), avif.left(avif.size() * 2 / 3));
        QByteArray webp = Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatWebp, 24, 4);
        // In a WebP file the RIFF header takes 12 bytes, then the first chunk's type; its
        // little-endian size at 16 now claims 0x0FFFFFFF bytes.
        Put32(webp, 16, 0x0FFFFFFF);
        WriteAll(dir.filePath("bad-chunk.webp"), webp);
        QByteArray png = Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatPng, 24, 4);
        // PNG signature of 8 bytes, then IHDR's length and type of 4 each: width at 16 and height
        // at 20, so 30000 * 30000 = 900 million pixels.
        putBigEndian(png, 16, 30000);
        putBigEndian(png, 20, 30000);
        WriteAll(dir.filePath("huge.png"), png);
        // A PNG whose text chunk announces 350 MB: the library would take them before reading.
        QByteArray lying = Codecs::EncodePicture(Picture(32, 16), Codecs::kFormatPng, 24, 4);
        // Inserted at 33, right after the 8-byte signature and the 25-byte IHDR chunk; the length
        // bytes read big-endian as 0x15000000 = 352321536, while only 16 bytes follow.
        lying.insert(33, QByteArray("\x15\x00\x00\x00tEXt", 8) + QByteArray(16, 'a'));
        WriteAll(dir.filePath("lying-chunk.png"), lying);
    }

    WriteTiff(dir.filePath("bilevel.tif"), COMPRESSION_CCITTFAX4, 1, PHOTOMETRIC_MINISWHITE, false);
    WriteTiff(dir.filePath("grey.tif"), COMPRESSION_PACKBITS, 8, PHOTOMETRIC_MINISBLACK, false);
    WriteTiff(dir.filePath("palette.tif"), COMPRESSION_LZW, 4, PHOTOMETRIC_PALETTE, false);
    WriteTiff(dir.filePath("rgb16.tif"), COMPRESSION_ADOBE_DEFLATE, 16, PHOTOMETRIC_RGB, false);
    WriteTiff(dir.filePath("tiled.tif"), COMPRESSION_NONE, 8, PHOTOMETRIC_RGB, true);
    WriteTiff(dir.filePath("bigtiff.tif"), COMPRESSION_LZW, 8, PHOTOMETRIC_RGB, false, "w8");
    WriteFramesGif(dir.filePath("frames.gif"));
    // Runs last because it reads 444.jpg, progressive.jpg and grey.tif written above.
    WriteHugeHeaders(dir);
}

// Registered during static initialisation under the target name fuzz_load.
const bool registered = RegisterSeedWriter("fuzz_load", WriteSeeds);

} // namespace
