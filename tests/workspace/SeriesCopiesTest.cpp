// The opening's copies made on worker threads, turned upright or converted, as the caller would
// make them, and what the workers leave to the caller (too large for their memory, unreadable,
// unknown); the thumbnails' decodes of the made copies wait for them.
#include "SeriesCopies.h"
#include "CameraMetadata.h"
#include "Codecs.h"
#include "Metadata.h"
#include "Orientation.h"
#include "OrientedJpeg.h"
#include "ReducedDecoder.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SeriesCopies, TurnsOnTheWorkersWhatFitsAndLeavesTheRestToTheCaller) {
    TempDir dir;
    Write(dir.File("hoch.jpg"), OrientedJpeg(CornerMarked(96, 64), 6));
    Write(dir.File("kaputt.jpg"), WithOrientation(QByteArray("\xFF\xD8\xFF\xD9", 4), 6));
    std::vector<TSeriesCopies::Job> jobs{
        {dir.File("hoch.jpg"), dir.File("temp_hoch.jpg"), 6, QSize(64, 96)},
        {dir.File("kaputt.jpg"), dir.File("temp_kaputt.jpg"), 6, QSize(64, 96)},
        // A header announcing more than a worker's share of memory: left to the caller.
        {dir.File("hoch.jpg"), dir.File("temp_riesig.jpg"), 6, QSize(20000, 12000)},
    };
    TSeriesCopies upright(std::move(jobs));
    ASSERT_TRUE(upright.Made(dir.File("temp_hoch.jpg")));
    const QByteArray copy = [&] {
        QFile file(dir.File("temp_hoch.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_EQ(Orientation::OfJpeg(copy), 1);
    EXPECT_TRUE(ShowsCornersUpright(Codecs::DecodePicture(copy).image));
    EXPECT_FALSE(upright.Made(dir.File("temp_kaputt.jpg")));
    EXPECT_FALSE(QFile::exists(dir.File("temp_kaputt.jpg")));
    EXPECT_FALSE(upright.Made(dir.File("temp_riesig.jpg")));
    EXPECT_FALSE(QFile::exists(dir.File("temp_riesig.jpg")));
    EXPECT_FALSE(upright.Made(dir.File("temp_unbekannt.jpg")));
}

TEST(SeriesCopies, ConvertsOtherFormatsIntoJpegCopiesWithTheirCameraDataForTheThumbnailsToRead) {
    TempDir dir;
    const QImage picture = CornerMarked(90, 60);
    const QByteArray segments = TestXmpSegment() + TestIccSegment();
    Write(dir.File("web.png"), Codecs::EncodePicture(picture, Codecs::kFormatPng, 24, 0, segments));
    Write(dir.File("kaputt.png"), Codecs::EncodePicture(picture, Codecs::kFormatPng, 24, 0).left(60));
    // A PNG of a few bytes announcing 8000 x 8000 pixels: its decode needs more than a worker's
    // share, so it is the caller's (who meets the memory or the damage itself).
    QByteArray large = Codecs::EncodePicture(QImage(4, 4, QImage::Format_BGR888), Codecs::kFormatPng, 24, 0);
    large.replace(16, 8, QByteArray("\x00\x00\x1F\x40\x00\x00\x1F\x40", 8));
    Write(dir.File("gross.png"), large);
    const QString made = dir.File("web_png.jpg");
    TSeriesCopies copies({{dir.File("web.png"), made, 0, QSize()},
                          {dir.File("kaputt.png"), dir.File("kaputt_png.jpg"), 0, QSize()},
                          {dir.File("gross.png"), dir.File("gross_png.jpg"), 0, QSize()}});
    // The thumbnail's decode of a made copy waits for it; one left to the caller gets none.
    const auto ready = [&copies](const QString& target) { return [&copies, target] { return copies.Made(target); }; };
    TReducedDecoder thumbnails({{"web", made, QSize(1, 30), nullptr, 0, {}, ready(made)},
                                {"gross", dir.File("gross_png.jpg"), QSize(1, 30), nullptr, 0, {},
                                 ready(dir.File("gross_png.jpg"))}});
    const std::optional<TPreparedPicture> thumbnail = thumbnails.Take("web");
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->picture.info.format, Codecs::kFormatJpeg422);
    EXPECT_FALSE(thumbnails.Take("gross"));

    ASSERT_TRUE(copies.Made(made));
    const Codecs::LoadedPicture copy = Codecs::ReadPicture(made);
    EXPECT_EQ(copy.image.size(), picture.size());
    EXPECT_TRUE(ShowsCornersUpright(copy.image));
    const Metadata::Blocks blocks = Metadata::BlocksOf(copy.metadata, copy.image.size());
    EXPECT_EQ(blocks.icc, Metadata::BlocksOf(segments, picture.size()).icc);
    EXPECT_FALSE(blocks.xmp.isEmpty());
    for (const char* left : {"kaputt_png.jpg", "gross_png.jpg"}) {
        EXPECT_FALSE(copies.Made(dir.File(left))) << left;
        EXPECT_FALSE(QFile::exists(dir.File(left))) << left;
    }
}

} // namespace
