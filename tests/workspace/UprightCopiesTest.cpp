// The opening's upright copies made on worker threads: a turned picture as the caller would make
// it, and what the workers leave to the caller (too large for their memory, unreadable, unknown).
#include "UprightCopies.h"
#include "Codecs.h"
#include "Orientation.h"
#include "OrientedJpeg.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(UprightCopies, TurnsOnTheWorkersWhatFitsAndLeavesTheRestToTheCaller) {
    TempDir dir;
    Write(dir.File("hoch.jpg"), OrientedJpeg(CornerMarked(96, 64), 6));
    Write(dir.File("kaputt.jpg"), WithOrientation(QByteArray("\xFF\xD8\xFF\xD9", 4), 6));
    std::vector<TUprightCopies::Job> jobs{
        {dir.File("hoch.jpg"), dir.File("temp_hoch.jpg"), 6, QSize(64, 96)},
        {dir.File("kaputt.jpg"), dir.File("temp_kaputt.jpg"), 6, QSize(64, 96)},
        // A header announcing more than a worker's share of memory: left to the caller.
        {dir.File("hoch.jpg"), dir.File("temp_riesig.jpg"), 6, QSize(20000, 12000)},
    };
    TUprightCopies upright(std::move(jobs));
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

} // namespace
