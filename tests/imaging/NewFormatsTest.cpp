// The pictures of phones and the web: PNG, WebP, HEIC and AVIF read and written with their
// pixels, their turns, their transparency on white and their camera data; hostile files refused.
#include "CameraMetadata.h"
#include "CodecInternal.h"
#include "Codecs.h"
#include "Metadata.h"
#include "OrientedJpeg.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <cstdlib>

namespace {

// The phone's data of WithCameraData, as the segments a decode keeps.
QByteArray PhoneSegments(QSize stored, int orientation) {
    return Codecs::DecodePicture(WithCameraData(
                                     Codecs::EncodePicture(QImage(stored, QImage::Format_BGR888), Codecs::kFormatJpeg422, 24, 4),
                                     stored, orientation))
        .metadata;
}

// A smooth picture with marked corners: lossy codecs keep it within a few levels.
QImage Smooth(int width, int height) {
    QImage picture = CornerMarked(width, height);
    for (int y = height / 3; y < height; ++y)
        for (int x = width / 3; x < width; ++x)
            picture.setPixelColor(x, y, QColor(40 + x * 150 / width, 60 + y * 120 / height, 200));
    return picture;
}

int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x)
            largest = std::max(largest, std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]));
    return largest;
}

double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x)
            sum += std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]);
    return sum / (double(a.width()) * a.height() * 3);
}

QByteArray PngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return data;
}

int CodeOf(const QByteArray& bytes) {
    try {
        Codecs::DecodePicture(bytes);
    } catch (const Codecs::CodecError& error) {
        EXPECT_FALSE(QString::fromStdString(error.what()).isEmpty());
        return error.Code();
    }
    return 0;
}

} // namespace

TEST(NewFormats, EachFormatKeepsThePictureAndItsCameraData) {
    const QImage picture = Smooth(96, 64);
    const QByteArray segments = PhoneSegments(QSize(96, 64), 1);
    const struct {
        int format;
        const char* compression;
        int loss; // the codec's mean loss on this picture, in levels
    } formats[] = {{Codecs::kFormatPng, "PNG", 0},
                   {Codecs::kFormatWebp, "WebP", 5},
                   {Codecs::kFormatHeic, "HEIC", 5},
                   {Codecs::kFormatAvif, "AVIF", 5}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.compression);
        const QByteArray written = Codecs::EncodePicture(picture, format.format, 24, 4, segments);
        const Codecs::LoadedPicture read = Codecs::DecodePicture(written);
        EXPECT_EQ(read.info.format, format.format);
        EXPECT_EQ(read.info.compression, QString::fromLatin1(format.compression));
        ASSERT_EQ(read.image.size(), QSize(96, 64));
        // Lossless for PNG; the lossy ones blur the sharp corners' colour a little.
        if (format.loss == 0) {
            EXPECT_EQ(LargestDifference(read.image, picture), 0);
        }
        EXPECT_LE(MeanDifference(read.image, picture), double(format.loss));
        EXPECT_TRUE(ShowsCornersUpright(read.image));
        // The data travel on into a JPEG written of the picture, made true for it.
        ExpectPhoneDataIn(Codecs::EncodePicture(read.image, Codecs::kFormatJpeg422, 24, 4, read.metadata),
                          QSize(96, 64));
    }
}

TEST(NewFormats, APhonesHeicAndAvifStoredOnTheirSideOpenUpright) {
    // Stored as the sensor saw it, with the turn recorded in the file (irot) and in the EXIF.
    const QImage upright = Smooth(96, 64);
    for (const bool av1 : {false, true}) {
        SCOPED_TRACE(av1 ? "AVIF" : "HEIC");
        const QByteArray stored =
            Codecs::Detail::EncodeHeif(StoredFor(upright, 6), av1, 90, PhoneSegments(QSize(64, 96), 6), 6);
        const Codecs::LoadedPicture read = Codecs::DecodePicture(stored);
        ASSERT_EQ(read.image.size(), QSize(96, 64));
        EXPECT_TRUE(ShowsCornersUpright(read.image));
        EXPECT_LT(MeanDifference(read.image, upright), 3.0);
        // Turned once, not twice: the EXIF's orientation is made 1 when the picture is written.
        ExpectPhoneDataIn(Codecs::EncodePicture(read.image, Codecs::kFormatJpeg422, 24, 4, read.metadata),
                          QSize(96, 64));
    }
}

TEST(NewFormats, TransparencyLiesOnWhiteAndSixteenBitPngsAreRead) {
    // Left half opaque red, right half transparent red: white shows through.
    QImage alpha(32, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            alpha.setPixel(x, y, x < 16 ? qRgba(255, 0, 0, 255) : x < 24 ? qRgba(255, 0, 0, 0) : qRgba(255, 0, 0, 128));
    const auto expectOnWhite = [](const QImage& read, int tolerance) {
        ASSERT_EQ(read.size(), QSize(32, 16));
        const QColor opaque = read.pixelColor(4, 8), clear = read.pixelColor(20, 8), half = read.pixelColor(28, 8);
        EXPECT_NEAR(opaque.red(), 255, tolerance);
        EXPECT_NEAR(opaque.green(), 0, tolerance);
        EXPECT_EQ(clear, QColor(255, 255, 255));
        EXPECT_NEAR(half.green(), 127, tolerance + 1);
        EXPECT_NEAR(half.red(), 255, tolerance);
    };
    {
        SCOPED_TRACE("PNG");
        expectOnWhite(Codecs::DecodePicture(PngOf(alpha)).image, 0);
    }
    {
        SCOPED_TRACE("WebP");
        const QImage rgba = alpha.convertToFormat(QImage::Format_RGBA8888);
        uint8_t* out = nullptr;
        const size_t size = WebPEncodeLosslessRGBA(rgba.constBits(), 32, 16, int(rgba.bytesPerLine()), &out);
        ASSERT_GT(size, 0u);
        const QByteArray webp(reinterpret_cast<const char*>(out), qsizetype(size));
        WebPFree(out);
        const Codecs::LoadedPicture read = Codecs::DecodePicture(webp);
        expectOnWhite(read.image, 0);
        EXPECT_EQ(read.info.compression, QStringLiteral("WebP verlustfrei"));
    }
    // 16 bits a channel, read to the nearest 8-bit level.
    QImage deep(8, 8, QImage::Format_RGBA64);
    deep.fill(QColor::fromRgba64(0x8080, 0x4000, 0xFFFF, 0xFFFF));
    const Codecs::LoadedPicture read = Codecs::DecodePicture(PngOf(deep));
    EXPECT_GE(read.info.bits, 48);
    const QColor level = read.image.pixelColor(3, 3);
    EXPECT_NEAR(level.red(), 128, 1);
    EXPECT_NEAR(level.green(), 64, 1);
    EXPECT_EQ(level.blue(), 255);
}

TEST(NewFormats, HostileFilesAreRefusedBeforeTheirMemoryIsTaken) {
    // A HEIC whose grid and tile claim 100000 x 100000 pixels: every spatial extent rewritten.
    QByteArray heic = Codecs::EncodePicture(Smooth(64, 48), Codecs::kFormatHeic, 24, 4);
    const QByteArray intact = heic;
    ASSERT_GT(heic.indexOf("ispe"), 0);
    for (qsizetype ispe = heic.indexOf("ispe"); ispe >= 0; ispe = heic.indexOf("ispe", ispe + 1))
        for (const int at : {8, 12})
            heic.replace(ispe + at, 4, QByteArray("\x00\x01\x86\xA0", 4));
    EXPECT_EQ(CodeOf(heic), Codecs::kErrorTooLarge);
    // An AVIF cut off in its picture data.
    const QByteArray avif = Codecs::EncodePicture(Smooth(64, 48), Codecs::kFormatAvif, 24, 4);
    EXPECT_EQ(CodeOf(avif.left(avif.size() * 2 / 3)), Codecs::kErrorCorrupt);
    // A WebP whose picture chunk claims more than the file holds.
    QByteArray webp = Codecs::EncodePicture(Smooth(64, 48), Codecs::kFormatWebp, 24, 4);
    webp.replace(16, 4, QByteArray("\xFF\xFF\xFF\x0F", 4));
    EXPECT_EQ(CodeOf(webp), Codecs::kErrorCorrupt);
    // A PNG of a few bytes announcing 30000 x 30000 pixels (900 megapixels).
    QByteArray png = PngOf(QImage(4, 4, QImage::Format_RGB32));
    png.replace(16, 8, QByteArray("\x00\x00\x75\x30\x00\x00\x75\x30", 8));
    EXPECT_EQ(CodeOf(png), Codecs::kErrorTooLarge);
    // A PNG whose text chunk announces 350 MB that the file does not hold: refused before the
    // library takes the memory the chunk announces (the fuzz run's allocation limit sees that
    // part, with this file among its seeds).
    QByteArray lying = PngOf(QImage(4, 4, QImage::Format_RGB32));
    lying.insert(33, QByteArray("\x15\x00\x00\x00tEXt", 8) + QByteArray(16, 'a'));
    EXPECT_EQ(CodeOf(lying), Codecs::kErrorCorrupt);
    // Garbage behind a HEIF's file-type box.
    EXPECT_EQ(CodeOf(intact.left(24) + QByteArray(200, 'x')), Codecs::kErrorCorrupt);
}
