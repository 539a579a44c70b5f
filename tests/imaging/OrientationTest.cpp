// Pictures a camera stored on their side: read upright through every orientation, as a whole and
// reduced, and turned upright in their compressed data where the size allows it.
#include "Orientation.h"
#include "Codecs.h"
#include "OrientedJpeg.h"
#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <utility>

namespace {

TEST(Orientation, EveryOrientationReadsAsTheUprightPicture) {
    const QImage upright = CornerMarked(96, 64);
    TempDir dir;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray jpeg = OrientedJpeg(upright, orientation);
        EXPECT_EQ(Orientation::OfJpeg(jpeg), orientation);
        const Codecs::LoadedPicture whole = Codecs::DecodePicture(jpeg);
        EXPECT_EQ(whole.image.size(), QSize(96, 64));
        EXPECT_EQ(QSize(whole.info.width, whole.info.height), QSize(96, 64));
        EXPECT_EQ(whole.info.orientation, orientation);
        EXPECT_TRUE(ShowsCornersUpright(whole.image));
        // A reduced decode covers the upright picture's size, not the stored one's.
        const Codecs::LoadedPicture reduced = Codecs::DecodePicture(jpeg, QSize(1, 30));
        EXPECT_GE(reduced.image.height(), 30);
        EXPECT_LT(reduced.image.height(), 64);
        EXPECT_TRUE(ShowsCornersUpright(reduced.image));
        // The header check at opening tells the orientation without a decode.
        const QString file = dir.File(QStringLiteral("bild.jpg"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(jpeg);
        out.close();
        EXPECT_EQ(Codecs::ReadHeader(file).orientation, orientation);
    }
}

TEST(Orientation, AnOrientationThatCannotBeReadCountsAsUpright) {
    const QByteArray plain = Codecs::EncodePicture(CornerMarked(32, 32), Codecs::kFormatJpeg422, 24, 2);
    EXPECT_EQ(Orientation::OfJpeg(plain), 1);
    EXPECT_EQ(Orientation::OfJpeg(WithOrientation(plain, 9)), 1);
    EXPECT_EQ(Orientation::OfJpeg(WithOrientation(plain, 0)), 1);
    // An EXIF segment whose directory points past its end.
    QByteArray lying = WithOrientation(plain, 6);
    lying[2 + 4 + 6 + 4] = char(0xF0);
    EXPECT_EQ(Orientation::OfJpeg(lying), 1);
    EXPECT_EQ(Orientation::OfJpeg(lying.left(12)), 1);
    EXPECT_EQ(Orientation::OfJpeg(QByteArray()), 1);
}

TEST(Orientation, APerfectSizeTurnsInItsCompressedDataAndAnImperfectOneDoesNot) {
    const QImage upright = CornerMarked(96, 64); // whole blocks of 16 x 8 either way
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::optional<QByteArray> turned =
            Orientation::UprightJpeg(OrientedJpeg(upright, orientation), orientation);
        ASSERT_TRUE(turned.has_value());
        EXPECT_EQ(Orientation::OfJpeg(*turned), 1); // kept, but no longer turning the pixels
        const QImage shown = Codecs::DecodePicture(*turned).image;
        EXPECT_EQ(shown.size(), QSize(96, 64));
        EXPECT_TRUE(ShowsCornersUpright(shown));
    }
    // 97 x 65 leaves partial blocks at the edges that a turn would move inside.
    EXPECT_FALSE(Orientation::UprightJpeg(OrientedJpeg(CornerMarked(97, 65), 6), 6).has_value());
    EXPECT_FALSE(Orientation::UprightJpeg(QByteArray("kein Bild"), 6).has_value());
}

TEST(Orientation, TheHeaderTellsWhichTurnsTheTransformMakes) {
    // Every subsampling's block size, with a partial block at the right, the bottom, both or none:
    // the header's answer is the transform's own, for each turn and mirror.
    const int samplings[] = {TJSAMP_444, TJSAMP_422, TJSAMP_420, TJSAMP_440, TJSAMP_GRAY};
    const QSize sizes[] = {{64, 48}, {72, 48}, {64, 52}, {68, 44}, {16, 16}};
    const Orientation::Turn turns[] = {Orientation::Turn::Right, Orientation::Turn::Left,
                                       Orientation::Turn::Half, Orientation::Turn::MirrorLeftRight,
                                       Orientation::Turn::MirrorTopBottom};
    tjhandle encoder = tjInitCompress();
    for (const int sampling : samplings)
        for (const QSize size : sizes) {
            const QImage picture = CornerMarked(size.width(), size.height());
            unsigned char* out = nullptr;
            unsigned long length = 0;
            ASSERT_EQ(tjCompress2(encoder, picture.constBits(), size.width(), int(picture.bytesPerLine()),
                                  size.height(), TJPF_BGR, &out, &length, sampling, 90, 0),
                      0);
            const QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(length));
            tjFree(out);
            for (const Orientation::Turn turn : turns) {
                SCOPED_TRACE(testing::Message() << "sampling " << sampling << ", " << size.width() << " x "
                                                << size.height() << ", turn " << int(turn));
                EXPECT_EQ(Orientation::TurnIsPerfect(jpeg, turn), Orientation::TurnJpeg(jpeg, turn).has_value());
            }
        }
    tjDestroy(encoder);
    EXPECT_FALSE(Orientation::TurnIsPerfect(QByteArray("kein Bild"), Orientation::Turn::Right));
}

TEST(Orientation, TurnedPixelsAreTheDecodeOfTheTurnedFile) {
    // 4:4:4, so no colour sample is shared: turning the pixels and decoding the turned data agree.
    const QImage picture = CornerMarked(64, 48);
    tjhandle encoder = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(tjCompress2(encoder, picture.constBits(), 64, int(picture.bytesPerLine()), 48, TJPF_BGR, &out,
                          &length, TJSAMP_444, 90, 0),
              0);
    const QByteArray jpeg(reinterpret_cast<const char*>(out), qsizetype(length));
    tjFree(out);
    tjDestroy(encoder);
    const QImage decoded = Codecs::DecodePicture(jpeg).image;
    for (const Orientation::Turn turn : {Orientation::Turn::Right, Orientation::Turn::Left, Orientation::Turn::Half,
                                         Orientation::Turn::MirrorLeftRight, Orientation::Turn::MirrorTopBottom}) {
        SCOPED_TRACE(int(turn));
        const std::optional<QByteArray> turned = Orientation::TurnJpeg(jpeg, turn);
        ASSERT_TRUE(turned.has_value());
        const QImage expected = Codecs::DecodePicture(*turned).image;
        const QImage shown = Orientation::Turned(decoded, turn);
        ASSERT_EQ(shown.size(), expected.size());
        int largest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width() * 3; ++x)
                largest = std::max(largest, std::abs(shown.constScanLine(y)[x] - expected.constScanLine(y)[x]));
        EXPECT_LE(largest, 1);
    }
}

TEST(Orientation, AFewBytesAnnouncingAHugePictureAreNotTransformed) {
    // A turn holds every coefficient at once: 16000 x 15600 over a few bytes would take 750 MB.
    QByteArray jpeg = Codecs::EncodePicture(CornerMarked(32, 32), Codecs::kFormatJpeg422, 24, 2);
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (const auto& [at, value] : {std::pair{frame + 5, 15600}, std::pair{frame + 7, 16000}}) {
        jpeg[at] = char(value >> 8);
        jpeg[at + 1] = char(value & 0xFF);
    }
    EXPECT_FALSE(Orientation::TurnJpeg(jpeg, Orientation::Turn::Right).has_value());
    EXPECT_FALSE(Orientation::UprightJpeg(WithOrientation(jpeg, 6), 6).has_value());
}

} // namespace
