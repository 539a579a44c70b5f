// Tests of the picture file codecs: round trips, the written files' structure, damaged and
// oversized files, reduced JPEG loads, file names and failing writes.
#include "Codecs.h"
#include "FileSizeLimit.h"
#include "OrientedJpeg.h"
#include "Pixels.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Codecs::CodecError;

// A picture of smooth gradients with a few hard edges, built pixel by pixel.
QImage TestPicture(int width, int height) {
    // Green follows x everywhere; blue and red follow y and x + y except in the flat 16 x 16
    // blocks where (x / 16 + y / 16) % 5 == 0, which give the hard edges. std::max keeps a size of
    // 1 from dividing by zero.
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const bool block = (x / 16 + y / 16) % 5 == 0;
            p[0] = uchar(block ? 30 : 255 * y / std::max(1, height - 1));
            p[1] = uchar(255 * x / std::max(1, width - 1));
            p[2] = uchar(block ? 220 : (x + y) * 255 / std::max(1, width + height - 2));
        }
    }
    return image;
}

// Peak signal-to-noise ratio over the 3-byte pixels of two BGR888 pictures of a's size; rows are
// read to width * 3 only, so padding is ignored. Identical pictures give 99 rather than infinity,
// the value the lossless formats demand; a mean squared error of 1 gives about 48.1.
double Psnr(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x) {
            const double d = double(a.constScanLine(y)[x]) - double(b.constScanLine(y)[x]);
            sum += d * d;
        }
    const double mse = sum / (double(a.width()) * a.height() * 3);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Averages of 4 x 4 blocks: what the eye sees of a dithered picture.
QImage BlockMeans(const QImage& image) {
    // Sizes are cut down to whole blocks, so a width of 203 would give 50 blocks and drop the last
    // 3 columns; the + 8 rounds the mean of 16 values.
    QImage out(image.width() / 4, image.height() / 4, QImage::Format_BGR888);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum += image.constScanLine(4 * y + dy)[3 * (4 * x + dx) + c];
                out.scanLine(y)[3 * x + c] = uchar((sum + 8) / 16);
            }
    return out;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // EXPECT, not ASSERT, so a failed open yields an empty array and the test goes on.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    // ASSERT in a helper returns only from the helper; the calling test continues.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Returns the code of a thrown CodecError, or 0 when the action returns normally; other exceptions
// pass through.
int ErrorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CodecError& e) {
        return e.Code();
    }
    return 0;
}

struct FormatCase {
    const char* name;
    int format;
    int bits;
    int expectedFormat;
    int expectedBits;
    // Lowest accepted PSNR; 99 means the pixels must come back exactly.
    double minPsnr;
};

const FormatCase kFormats[] = {
    {"picture.jpg", Codecs::kFormatJpeg422, 24, Codecs::kFormatJpeg422, 24, 32},
    {"picture.tif", Codecs::kFormatTifLzw, 24, Codecs::kFormatTifLzw, 24, 99},
    {"picture.bmp", Codecs::kFormatBmp, 24, Codecs::kFormatBmp, 24, 99},
    {"picture.gif", Codecs::kFormatGif, 8, Codecs::kFormatGif, 8, 29},
};

TEST(CodecsTest, EveryWrittenFormatReadsBackWithItsInfo) {
    TempDir dir;
    const QImage picture = TestPicture(203, 101); // odd width: padded rows
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        const QString path = dir.File(c.name);
        Codecs::WritePicture(picture, path, c.format, c.bits, 4);
        const Codecs::LoadedPicture loaded = Codecs::ReadPicture(path);
        EXPECT_EQ(loaded.image.format(), QImage::Format_BGR888);
        EXPECT_EQ(loaded.image.size(), picture.size());
        EXPECT_EQ(loaded.info.width, 203);
        EXPECT_EQ(loaded.info.height, 101);
        EXPECT_EQ(loaded.info.format, c.expectedFormat);
        EXPECT_EQ(loaded.info.bits, c.expectedBits);
        EXPECT_FALSE(loaded.info.compression.isEmpty());
        EXPECT_GE(Psnr(picture, loaded.image), c.minPsnr);
    }
}

TEST(CodecsTest, JpegIsBaselineJfifWith422Sampling) {
    TempDir dir;
    const QString path = dir.File("a.jpg");
    // Quality factor 2, the finest of those tested below.
    Codecs::WritePicture(TestPicture(64, 48), path, 23, 24, 2);
    const QByteArray data = ReadAll(path);
    // APP0 "JFIF" right after SOI.
    EXPECT_EQ(data.mid(0, 4), QByteArray("\xFF\xD8\xFF\xE0", 4));
    EXPECT_EQ(data.mid(6, 5), QByteArray("JFIF\0", 5));
    // SOF0 layout: marker, length, precision, height, width, then the component count at +9 and 3
    // bytes per component, whose sampling byte sits at +11, +14 and +17.
    const qsizetype sof = data.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    EXPECT_EQ(data.indexOf(QByteArray("\xFF\xC2", 2)), -1);
    EXPECT_EQ(uchar(data[sof + 9]), 3);     // components
    EXPECT_EQ(uchar(data[sof + 11]), 0x21); // luma: 2 x 1
    // Both chroma components 1 x 1: with luma at 2 x 1 that is 4:2:2.
    EXPECT_EQ(uchar(data[sof + 14]), 0x11);
    EXPECT_EQ(uchar(data[sof + 17]), 0x11);
}

TEST(CodecsTest, QualityFactorsGiveFinerFilesForSmallerFactors) {
    TempDir dir;
    const QImage picture = TestPicture(160, 120);
    qint64 sizes[3];
    // The files must shrink in the order of these factors.
    const int factors[3] = {2, 4, 22};
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.File(QString("q%1.jpg").arg(factors[i]));
        Codecs::WritePicture(picture, path, 23, 24, factors[i]);
        sizes[i] = QFileInfo(path).size();
    }
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[2]);
}

// The first quantisation table of a JPEG file, in natural (row by row) order.
std::vector<int> LuminanceTable(const QByteArray& data) {
    // Maps the i-th stored coefficient to its row-major position.
    static const int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    const qsizetype dqt = data.indexOf(QByteArray("\xFF\xDB", 2));
    // Byte dqt + 4 holds precision and table id; a nonzero high nibble marks 16-bit entries, for
    // which an empty table is returned and the comparison fails. The 64 entries start at dqt + 5.
    if (dqt < 0 || data.size() < dqt + 5 + 64 || (uchar(data[dqt + 4]) & 0xF0) != 0)
        return {};
    std::vector<int> table(64);
    for (int i = 0; i < 64; ++i)
        table[size_t(kZigzag[i])] = uchar(data[dqt + 5 + i]);
    return table;
}

TEST(CodecsTest, QualityFactorsWriteTheQuantisationOfTheirQuality) {
    // The JPEG standard's example luminance table, scaled as the usual encoders scale it for a
    // quality q of 50 or more: (entry * (200 - 2q) + 50) / 100, at least 1.
    static const int kStandard[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                      14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                      18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                      49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const struct {
        int factor;
        int quality;
    } cases[] = {{2, 95}, {4, 90}, {22, 75}};
    TempDir dir;
    for (const auto& c : cases) {
        const QString path = dir.File(QString("q%1.jpg").arg(c.factor));
        Codecs::WritePicture(TestPicture(64, 48), path, 23, 24, c.factor);
        std::vector<int> expected(64);
        for (int i = 0; i < 64; ++i)
            expected[size_t(i)] = std::max(1, (kStandard[i] * (200 - 2 * c.quality) + 50) / 100);
        EXPECT_EQ(LuminanceTable(ReadAll(path)), expected) << "factor " << c.factor;
    }
}

TEST(CodecsTest, TiffIsLzwWithHorizontalPredictor) {
    TempDir dir;
    const QString path = dir.File("a.tif");
    Codecs::WritePicture(TestPicture(50, 40), path, 17, 24, 4);
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(tif, nullptr);
    // libtiff returns these tags as 16-bit values, hence uint16_t.
    uint16_t compression = 0, predictor = 0, samples = 0, bits = 0, photometric = 0;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_PREDICTOR, &predictor);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFClose(tif);
    EXPECT_EQ(compression, COMPRESSION_LZW);
    EXPECT_EQ(predictor, PREDICTOR_HORIZONTAL);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
}

TEST(CodecsTest, GifDithersASmoothGradient) {
    TempDir dir;
    // Far more colours than a palette holds, no edges: banding shows unless the error is diffused.
    QImage gradient(256, 256, QImage::Format_BGR888);
    // Red runs with x, green with y and blue with their mean.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uchar* p = gradient.scanLine(y) + 3 * x;
            p[0] = uchar((x + y) / 2);
            p[1] = uchar(y);
            p[2] = uchar(x);
        }
    const QString path = dir.File("g.gif");
    Codecs::WritePicture(gradient, path, 2, 8, 4);
    const Codecs::LoadedPicture loaded = Codecs::ReadPicture(path);
    EXPECT_EQ(loaded.info.bits, 8);
    EXPECT_GE(Psnr(gradient, loaded.image), 29);

    // The same palette mapped plainly to the nearest colour, for comparison.
    QList<QRgb> palette;
    // Collects the distinct colours the GIF came back with; BGR888 stores red third, hence p[2]
    // first in qRgb.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uchar* p = loaded.image.constScanLine(y) + 3 * x;
            const QRgb c = qRgb(p[2], p[1], p[0]);
            if (!palette.contains(c))
                palette.append(c);
        }
    ASSERT_LE(palette.size(), 256);
    QImage nearest(256, 256, QImage::Format_BGR888);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uchar* s = gradient.constScanLine(y) + 3 * x;
            QRgb best = 0;
            // Squared RGB distance; on a tie the earlier palette colour stays.
            int bestD = INT32_MAX;
            for (QRgb c : palette) {
                const int d = (qRed(c) - s[2]) * (qRed(c) - s[2]) + (qGreen(c) - s[1]) * (qGreen(c) - s[1]) +
                              (qBlue(c) - s[0]) * (qBlue(c) - s[0]);
                if (d < bestD) {
                    bestD = d;
                    best = c;
                }
            }
            uchar* d = nearest.scanLine(y) + 3 * x;
            d[0] = uchar(qBlue(best));
            d[1] = uchar(qGreen(best));
            d[2] = uchar(qRed(best));
        }
    // Dithering keeps the local averages far closer to the original than plain mapping does.
    EXPECT_GT(Psnr(BlockMeans(gradient), BlockMeans(loaded.image)),
              Psnr(BlockMeans(gradient), BlockMeans(nearest)) + 3);
}

TEST(CodecsTest, TruncatedOrDamagedFilesRaiseAnError) {
    TempDir dir;
    const QImage picture = TestPicture(120, 90);
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        const QString path = dir.File(c.name);
        Codecs::WritePicture(picture, path, c.format, c.bits, 4);
        const QByteArray data = ReadAll(path);
        // Cut in the middle of the pixel data (a JPEG then shows what was read, below), and cut
        // right after the signature.
        for (const qsizetype length : {data.size() / 2, qsizetype(8)})
            if (c.format != Codecs::kFormatJpeg422 || length == 8) {
                EXPECT_NE(ErrorCodeOf([&] { Codecs::DecodePicture(data.left(length)); }), 0) << length;
            }
    }
    // A damaged JPEG entropy stream is an error, not a grey-filled picture.
    const QString jpeg = dir.File("damaged.jpg");
    Codecs::WritePicture(picture, jpeg, 23, 24, 4);
    QByteArray data = ReadAll(jpeg);
    const qsizetype sos = data.indexOf(QByteArray("\xFF\xDA", 2));
    // 200 bytes from the SOS marker on, then an EOI: the file looks complete, so its short scan is
    // expected to give kErrorCorrupt rather than grey rows.
    data.truncate(sos + 200);
    data.append("\xFF\xD9", 2);
    EXPECT_EQ(ErrorCodeOf([&] { Codecs::DecodePicture(data); }), Codecs::kErrorCorrupt);
}

TEST(CodecsTest, AJpegCutShortShowsWhatWasReadAndGreyBelowIt) {
    const QImage picture = TestPicture(160, 128);
    const QByteArray data = Codecs::EncodePicture(picture, Codecs::kFormatJpeg422, 24, 4);
    const QImage whole = Codecs::DecodePicture(data).image;
    const qsizetype sos = data.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(sos, 0);
    // The SOS length counts its own two bytes, so this is the offset of the first entropy-coded
    // byte.
    const qsizetype scanStart = sos + 2 + (uchar(data[sos + 2]) << 8 | uchar(data[sos + 3]));

    // Once at full size and once with a minimum height of 70; each cut result is compared with the
    // uncut file decoded at the same size.
    for (const QSize reduced : {QSize(), QSize(1, 70)}) {
        const Codecs::LoadedPicture cut = Codecs::DecodePicture(data.left(data.size() / 2), reduced);
        const QImage expected = reduced.isValid() ? Codecs::DecodePicture(data, reduced).image : whole;
        ASSERT_EQ(cut.image.size(), expected.size());
        EXPECT_EQ(cut.info.width, 160);
        EXPECT_EQ(cut.info.height, 128);
        // The rows read before the cut are the picture's own; the last rows, which had no data,
        // are a plain grey.
        const int rows = cut.image.height();
        // Only the first quarter and the last eighth of the rows are checked; the rows between are
        // left open.
        for (int y = 0; y < rows / 4; ++y)
            ASSERT_EQ(std::memcmp(cut.image.constScanLine(y), expected.constScanLine(y),
                                  size_t(cut.image.width()) * 3),
                      0)
                << y;
        for (int y = rows - rows / 8; y < rows; ++y)
            for (int x = 0; x < cut.image.width() * 3; ++x)
                ASSERT_NEAR(cut.image.constScanLine(y)[x], 128, 2) << x << "," << y;
    }
    // Cut where the picture data would begin, or inside the headers: nothing to show.
    for (const qsizetype length : {scanStart, sos + 4, sos / 2})
        EXPECT_NE(ErrorCodeOf([&] { Codecs::DecodePicture(data.left(length)); }), 0) << length;
}

// Rewrites a SHORT or LONG entry of the first directory of a little-endian TIFF.
void PatchTiffTag(QByteArray& data, int tag, quint32 value) {
    auto u16 = [&](qsizetype at) { return int(uchar(data[at])) | int(uchar(data[at + 1])) << 8; };
    // The first directory's offset is read as a 4-byte little-endian value.
    const qsizetype ifd = qsizetype(uchar(data[4])) | qsizetype(uchar(data[5])) << 8 |
                          qsizetype(uchar(data[6])) << 16 | qsizetype(uchar(data[7])) << 24;
    const int count = u16(ifd);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        if (u16(entry) != tag)
            continue;
        // Type 3 is SHORT and takes 2 bytes; any other type gets all 4 value bytes written low
        // byte first.
        if (u16(entry + 2) == 3) {
            data[entry + 8] = char(value & 0xFF);
            data[entry + 9] = char(value >> 8);
        } else {
            for (int b = 0; b < 4; ++b)
                data[entry + 8 + b] = char((value >> (8 * b)) & 0xFF);
        }
        // Only the first entry with the tag is changed.
        return;
    }
    // FAIL returns from this helper only; the caller then decodes the unpatched data.
    FAIL() << "tag " << tag << " missing";
}

TEST(CodecsTest, ATiffStoredOnItsSideReadsUpright) {
    const QImage upright = CornerMarked(48, 32);
    for (const int orientation : {3, 6, 7, 8}) {
        SCOPED_TRACE(orientation);
        QByteArray tiff =
            Codecs::EncodePicture(StoredFor(upright, orientation), Codecs::kFormatTifLzw, 24, 2);
        // PatchTiffTag rewrites an existing entry only, so this depends on the encoder writing the
        // orientation tag 274 into the TIFF.
        PatchTiffTag(tiff, 274, quint32(orientation));
        const Codecs::LoadedPicture read = Codecs::DecodePicture(tiff);
        EXPECT_EQ(read.image.size(), QSize(48, 32));
        // The reported size is the upright one too, not the stored one.
        EXPECT_EQ(QSize(read.info.width, read.info.height), QSize(48, 32));
        EXPECT_TRUE(ShowsCornersUpright(read.image));
    }
}

TEST(CodecsTest, HeadersAnnouncingMoreThan250MegapixelsAreRefused) {
    TempDir dir;
    const QImage picture = TestPicture(16, 16);
    auto written = [&](const char* name, int format, int bits) {
        const QString path = dir.File(name);
        Codecs::WritePicture(picture, path, format, bits, 4);
        return ReadAll(path);
    };
    auto put16 = [](QByteArray& d, qsizetype at, int v, bool bigEndian) {
        d[at] = char(bigEndian ? v >> 8 : v & 0xFF);
        d[at + 1] = char(bigEndian ? v & 0xFF : v >> 8);
    };
    // 20000 x 15000 = 300 megapixels, in each format's own header.
    QByteArray jpeg = written("a.jpg", 23, 24);
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    put16(jpeg, sof + 5, 15000, true);
    put16(jpeg, sof + 7, 20000, true);

    QByteArray tiff = written("a.tif", 17, 24);
    PatchTiffTag(tiff, TIFFTAG_IMAGEWIDTH, 20000);
    PatchTiffTag(tiff, TIFFTAG_IMAGELENGTH, 15000);

    QByteArray gif = written("a.gif", 2, 8);
    put16(gif, 6, 20000, false);
    put16(gif, 8, 15000, false);
    const qsizetype frame = 13 + 3 * 256; // after the global colour table
    // Confirms the GIF writer put a full 256-entry colour table there; the descriptor's width is 5
    // and its height 7 bytes past the ','.
    ASSERT_EQ(gif[frame], ',');
    put16(gif, frame + 5, 20000, false);
    put16(gif, frame + 7, 15000, false);

    QByteArray bmp = written("a.bmp", 6, 24);
    // BMP width and height are 32-bit; only the low two bytes change, and the upper ones stay 0 as
    // written for 16.
    put16(bmp, 18, 20000, false);
    put16(bmp, 22, 15000, false);

    // Only the headers grew; the pixel data are still those of 16 x 16, so the refusal must come
    // from the announced size.
    for (const QByteArray* data : {&jpeg, &tiff, &gif, &bmp})
        EXPECT_EQ(ErrorCodeOf([&] { Codecs::DecodePicture(*data); }), Codecs::kErrorTooLarge);
}

TEST(CodecsTest, ReducedJpegLoadUsesTheSmallestCoveringDctScale) {
    TempDir dir;
    const QString path = dir.File("big.jpg");
    Codecs::WritePicture(TestPicture(400, 300), path, 23, 24, 4);
    // For 400 x 300: 1/4 gives 100 x 75, the first to cover height 70 since 1/8 gives 38; 1/2
    // gives 200 wide, covering 150 where 1/4's 100 does not; 201 wide exceeds 1/2's 200, so no
    // reduction.
    struct {
        QSize minSize;
        QSize expected;
    } const cases[] = {
        {QSize(0, 70), QSize(100, 75)},    // 1/4
        {QSize(0, 30), QSize(50, 38)},     // 1/8, sizes rounded up
        {QSize(150, 0), QSize(200, 150)},  // 1/2
        {QSize(201, 10), QSize(400, 300)}, // no reduction covers it
        {QSize(), QSize(400, 300)},
    };
    for (const auto& c : cases) {
        const Codecs::LoadedPicture loaded = Codecs::ReadPicture(path, c.minSize);
        EXPECT_EQ(loaded.image.size(), c.expected) << c.minSize.width() << "x" << c.minSize.height();
        // info keeps the stored size whatever the reduction.
        EXPECT_EQ(loaded.info.width, 400);
        EXPECT_EQ(loaded.info.height, 300);
    }
}

TEST(CodecsTest, GreyAndCmykJpegsAreRead) {
    tjhandle handle = tjInitCompress();
    std::vector<uchar> grey(32 * 16, 77);
    uchar* out = nullptr;
    unsigned long size = 0;
    // A plain grey 32 x 16 picture of value 77 at quality 95.
    ASSERT_EQ(tjCompress2(handle, grey.data(), 32, 32, 16, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 95, 0), 0);
    const QByteArray greyFile(reinterpret_cast<char*>(out), qsizetype(size));
    tjFree(out);
    // Stored CMYK values as inverted-CMYK writers store them: red = C * K / 255 = 255 * 200 / 255.
    std::vector<uchar> cmyk(32 * 16 * 4);
    for (size_t i = 0; i < cmyk.size(); i += 4) {
        cmyk[i] = 255;
        cmyk[i + 1] = 0;
        cmyk[i + 2] = 255;
        cmyk[i + 3] = 200;
    }
    out = nullptr;
    ASSERT_EQ(tjCompress2(handle, cmyk.data(), 32, 32 * 4, 16, TJPF_CMYK, &out, &size, TJSAMP_444, 95, 0), 0);
    const QByteArray cmykFile(reinterpret_cast<char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);

    const Codecs::LoadedPicture g = Codecs::DecodePicture(greyFile);
    EXPECT_EQ(g.info.bits, 8);
    EXPECT_EQ(g.info.format, Codecs::kFormatJpeg);
    // Pixel (8, 8); blue and red must both come back as 77.
    const uchar* p = g.image.constScanLine(8) + 3 * 8;
    EXPECT_NEAR(p[0], 77, 1);
    EXPECT_NEAR(p[2], 77, 1);

    const Codecs::LoadedPicture c = Codecs::DecodePicture(cmykFile);
    // Four 8-bit components are reported as 32 bits.
    EXPECT_EQ(c.info.bits, 32);
    const uchar* q = c.image.constScanLine(8) + 3 * 8;
    // By the same rule: red = C * K / 255 = 200, green = M * K / 255 = 0, blue = Y * K / 255 =
    // 200.
    EXPECT_NEAR(q[2], 200, 3); // red
    EXPECT_NEAR(q[1], 0, 3);   // green
    EXPECT_NEAR(q[0], 200, 3); // blue
}

TEST(CodecsTest, AValidFloatingPointTiffIsNamedUnsupportedNotDamaged) {
    TempDir dir;
    const QString path = dir.File("gleitkomma.tif");
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 32);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    // 32-bit IEEE float samples: a valid file that must be refused as unsupported, not as damaged.
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    std::vector<float> row(4 * 3, 0.5f);
    for (uint32_t y = 0; y < 2; ++y)
        TIFFWriteScanline(tif, row.data(), y, 0);
    TIFFClose(tif);
    try {
        Codecs::ReadPicture(path);
        ADD_FAILURE() << "a floating-point TIFF was read";
    } catch (const Codecs::CodecError& error) {
        EXPECT_EQ(error.Code(), Codecs::kErrorUnsupported);
        // The message is compared word for word, so changing its text breaks this test.
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Diese Art TIFF-Datei wird nicht unterstützt."));
    }
}

TEST(CodecsTest, TiffVariantsAreRead) {
    TempDir dir;
    // A bilevel strip file (white is 0) and a tiled RGB file, written with libtiff itself.
    const QString bilevel = dir.File("bilevel.tif");
    TIFF* tif = TIFFOpen(QFile::encodeName(bilevel).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // MINISWHITE: a set bit is black.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    // Row 0: pixels 0-3 black, 4-15 white; row 1: pixels 0-3 white, 4-15 black.
    uchar rows[2][2] = {{0xF0, 0x00}, {0x0F, 0xFF}};
    TIFFWriteScanline(tif, rows[0], 0, 0);
    TIFFWriteScanline(tif, rows[1], 1, 0);
    TIFFClose(tif);

    const QString tiled = dir.File("tiled.tif");
    tif = TIFFOpen(QFile::encodeName(tiled).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 20);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 20);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // 16 x 16 tiles over 20 x 20 pixels make a 2 x 2 grid of four tiles, the edge ones partly
    // outside the picture.
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
    std::vector<uchar> tile(16 * 16 * 3);
    for (int t = 0; t < 4; ++t) {
        for (size_t i = 0; i < tile.size(); i += 3) {
            // Tile t has first sample 60 * t, so tile 3, the bottom right, gives red 180.
            tile[i] = uchar(60 * t);
            tile[i + 1] = 10;
            tile[i + 2] = 250;
        }
        TIFFWriteEncodedTile(tif, uint32_t(t), tile.data(), tmsize_t(tile.size()));
    }
    TIFFClose(tif);

    const Codecs::LoadedPicture b = Codecs::ReadPicture(bilevel);
    EXPECT_EQ(b.info.bits, 1);
    EXPECT_EQ(b.info.format, Codecs::kFormatTif);
    EXPECT_EQ(b.info.compression, "PackBits");
    EXPECT_EQ(b.image.constScanLine(0)[0], 0);       // set bit: black
    EXPECT_EQ(b.image.constScanLine(0)[3 * 4], 255); // clear bit: white
    // Row 1's first byte 0x0F sets pixels 4 to 7, so pixel 4 is black.
    EXPECT_EQ(b.image.constScanLine(1)[3 * 4], 0);

    const Codecs::LoadedPicture t = Codecs::ReadPicture(tiled);
    EXPECT_EQ(t.info.bits, 24);
    EXPECT_EQ(t.info.compression, "Uncompressed");
    // (18, 18) lies past 16 in both directions, in the bottom-right tile; the output is BGR, so
    // red is p[2].
    const uchar* p = t.image.constScanLine(18) + 3 * 18; // fourth tile
    EXPECT_EQ(p[2], 180);
    EXPECT_EQ(p[1], 10);
    EXPECT_EQ(p[0], 250);
}

TEST(CodecsTest, MissingFilesAndUnknownContent) {
    TempDir dir;
    EXPECT_EQ(ErrorCodeOf([&] { Codecs::ReadPicture(dir.File("none.jpg")); }), Codecs::kErrorFileNotFound);
    WriteAll(dir.File("text.jpg"), "just some text");
    EXPECT_EQ(ErrorCodeOf([&] { Codecs::ReadPicture(dir.File("text.jpg")); }), Codecs::kErrorFormat);
    // Content decides, not the name.
    Codecs::WritePicture(TestPicture(8, 8), dir.File("really_gif.jpg"), 2, 8, 4);
    EXPECT_EQ(Codecs::ReadPicture(dir.File("really_gif.jpg")).info.format, Codecs::kFormatGif);
}

TEST(CodecsTest, OnlyTheListedFormatCombinationsAreWritten) {
    TempDir dir;
    const QString path = dir.File("keep.jpg");
    Codecs::WritePicture(TestPicture(8, 8), path, 23, 24, 4);
    const QByteArray before = ReadAll(path);
    // Pairs of format code and bits per pixel; each must be refused before the existing file is
    // touched, as the comparison below checks.
    for (const auto& [format, bits] : {std::pair{23, 8}, {17, 8}, {6, 8}, {2, 24}, {10, 24}, {3, 24}})
        EXPECT_EQ(ErrorCodeOf([&] { Codecs::WritePicture(TestPicture(8, 8), path, format, bits, 4); }),
                  Codecs::kErrorUnsupported);
    EXPECT_EQ(ReadAll(path), before);
}

TEST(CodecsTest, OddFileNamesAndReplacingAFile) {
    TempDir dir;
    for (const char* name : {"Bild mit Ümlaut.jpg", "a > b.tif", "x | y.gif", "  blanks  .bmp"}) {
        const QString path = dir.File(QString::fromUtf8(name));
        Codecs::WritePicture(TestPicture(10, 10), path, 23, 24, 4);
        Codecs::WritePicture(TestPicture(30, 20), path, 23, 24, 4); // replaces the first
        EXPECT_EQ(Codecs::ReadPicture(path).image.size(), QSize(30, 20)) << name;
    }
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).size(), 4); // no temporary file left
}

TEST(CodecsTest, FailingWritesNameTheFile) {
    TempDir dir;
    // A folder named like the target, and a target inside a folder that does not exist: both
    // writes must fail.
    QDir(dir.Path()).mkdir("folder.jpg");
    const QString targets[] = {dir.File("folder.jpg"), dir.File("missing/a.jpg")};
    for (const QString& target : targets) {
        try {
            Codecs::WritePicture(TestPicture(8, 8), target, 23, 24, 4);
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const CodecError& e) {
            EXPECT_EQ(e.Code(), Codecs::kErrorFileWrite);
            // The message must contain the full target path.
            EXPECT_NE(QString::fromStdString(e.what()).indexOf(target), -1) << e.what();
        }
    }
}

TEST(CodecsTest, AFolderOrDiskThatRefusesTheWriteKeepsTheFile) {
    TempDir dir;
    const QString path = dir.File("a.jpg");
    Codecs::WritePicture(TestPicture(8, 8), path, 23, 24, 4);
    const QByteArray before = ReadAll(path);
    {
        // A full disk refuses root as well: nothing may grow past 100 bytes.
        const FileSizeLimit full(100);
        // The limit ends with this block, before the file is read back.
        EXPECT_EQ(ErrorCodeOf([&] { Codecs::WritePicture(TestPicture(64, 64), path, 23, 24, 4); }),
                  Codecs::kErrorFileWrite);
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).size(), 1); // no temporary file left

    // A read-only folder refuses only an ordinary user; root ignores permission bits.
    if (geteuid() != 0) {
        // Read and search only: the folder can be listed but nothing created in it.
        QFile::setPermissions(dir.Path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(ErrorCodeOf([&] { Codecs::WritePicture(TestPicture(9, 9), path, 23, 24, 4); }),
                  Codecs::kErrorFileWrite);
        // Write permission is restored before the file is read back.
        QFile::setPermissions(dir.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(ReadAll(path), before);
    }
}

TEST(CodecsTest, ACopyReplacesTheTargetWholeOrNotAtAll) {
    TempDir dir;
    WriteAll(dir.File("work.jpg"), "new");
    WriteAll(dir.File("copy.jpg"), "old");
    // An existing target is replaced by the source's content.
    Codecs::CopyFile(dir.File("work.jpg"), dir.File("copy.jpg"));
    EXPECT_EQ(ReadAll(dir.File("copy.jpg")), QByteArray("new"));

    // A missing source and a full disk fail with their reasons; the target stays as it was.
    WriteAll(dir.File("copy.jpg"), "kept");
    EXPECT_EQ(ErrorCodeOf([&] { Codecs::CopyFile(dir.File("missing.jpg"), dir.File("copy.jpg")); }),
              Codecs::kErrorFileNotFound);
    WriteAll(dir.File("work.jpg"), QByteArray(4096, 'x'));
    // The limit lives inside the try, so it is lifted during unwinding, before the catch block and
    // the checks below run.
    try {
        const FileSizeLimit full(1024);
        Codecs::CopyFile(dir.File("work.jpg"), dir.File("copy.jpg"));
        ADD_FAILURE() << "a copy past the disk's end succeeded";
    } catch (const CodecError& e) {
        EXPECT_EQ(e.Code(), Codecs::kErrorFileWrite);
        // Matched on its German wording, so changing that text breaks the test.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("zu groß für den Datenträger")))
            << e.what();
    }
    EXPECT_EQ(ReadAll(dir.File("copy.jpg")), QByteArray("kept"));
    // Only the two files remain, so no partial copy stays behind.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({"copy.jpg", "work.jpg"}));
}

} // namespace
