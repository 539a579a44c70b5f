// Seed corpus of the EXIF fuzz target: camera-style JPEGs with and without JFIF APP0, big-endian
// data, odd counts and offsets, a long text, a truncated file and a BMP.
#include "../info/ExifFixture.h"
#include "Codecs.h"
#include "FuzzSeeds.h"

#include <QDir>
#include <QFile>

namespace {

// Writes one seed file into the corpus folder; a file that cannot be opened is skipped without a
// word, so a missing seed shows only as a smaller corpus.
void WriteSeed(const QString& folder, const QString& name, const QByteArray& bytes) {
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A camera JPEG whose EXIF carries a thumbnail in IFD1, as cameras write it, in either byte order.
QByteArray ThumbnailJpeg(bool bigEndian) {
    const QByteArray thumbnail =
        Codecs::EncodePicture(QImage(160, 120, QImage::Format_BGR888), Codecs::kFormatJpeg422, 24, 4);
    const QByteArray picture =
        Codecs::EncodePicture(QImage(320, 240, QImage::Format_BGR888), Codecs::kFormatJpeg422, 24, 4);
    ByteWriter tiff(bigEndian);
    // Header of eight bytes: byte-order mark, 42, then 8 as the offset of IFD0, which follows at
    // once.
    tiff.Raw(bigEndian ? "MM" : "II").U16(42).U32(8);
    // The trailing 26 links IFD0 to IFD1: 8 header bytes, a 2-byte entry count, one 12-byte entry
    // and this 4-byte link.
    tiff.U16(1).U16(274).U16(3).U32(1).U16(6).U16(0).U32(26);               // IFD0: orientation
    tiff.U16(3).U16(0x0103).U16(3).U32(1).U16(6).U16(0);                    // IFD1: JPEG
    // 68 is where the thumbnail begins: IFD1 starts at 26 and takes 2 + 3 * 12 + 4 = 42 bytes; the
    // last entry gives the thumbnail's byte count.
    tiff.U16(0x0201).U16(4).U32(1).U32(68).U16(0x0202).U16(4).U32(1).U32(std::uint32_t(thumbnail.size()));
    tiff.U32(0).Raw(thumbnail);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff.Data;
    ByteWriter app1(true);
    // The segment length is big-endian whatever order the TIFF uses, and it counts its own two
    // bytes, hence the + 2.
    app1.U16(0xFFE1).U16(unsigned(payload.size() + 2)).Raw(payload);
    // The APP1 segment goes right after the picture's SOI marker, its first two bytes.
    return picture.left(2) + app1.Data + picture.mid(2);
}

void WriteExifSeeds(const QString& folder) {
    WriteSeed(folder, "thumbnail-intel.jpg", ThumbnailJpeg(false));
    WriteSeed(folder, "thumbnail-motorola.jpg", ThumbnailJpeg(true));
    const QList<FixtureTag> ifd0 = {TextTag(270, "Urlaub"),
                                    TextTag(271, "Canon"),
                                    TextTag(272, "PowerShot A70"),
                                    ValueTag(274, 6),
                                    TextTag(306, "2004:07:18 14:05:33"),
                                    TextTag(33432, "(c) Berg")};
    const QList<FixtureTag> exif = {TextTag(36867, "2004:07:18 14:05:33"),
                                    TextTag(36868, "2004:07:19 09:00:01"),
                                    RawTextTag(37510, QByteArray("ASCII\0\0\0Hallo", 13), 13)};
    const QByteArray camera = CameraJpeg(ifd0, exif);
    WriteSeed(folder, "camera.jpg", camera);
    WriteSeed(folder, "jfif.jpg", CameraJpeg(ifd0, exif, {.Jfif = true}));
    WriteSeed(folder, "motorola.jpg", CameraJpeg(ifd0, exif, {.BigEndian = true}));
    WriteSeed(
        folder, "odd-texts.jpg",
        CameraJpeg({RawTextTag(271, "Nikon", 0xFFFFFFFF), ValueTag(272, 0x7FFFFFF0, 6), ValueTag(274, 9)},
                   {RawTextTag(37510, "Hallo", 40)}));
    WriteSeed(folder, "exif-beyond-end.jpg", CameraJpeg({ValueTag(34665, 0x10000)}, {}));
    // Only the first 60 bytes of the camera JPEG, so the reader meets data that end early.
    WriteSeed(folder, "truncated.jpg", camera.left(60));
    WriteSeed(folder, "long-comment.jpg",
              CameraJpeg({TextTag(271, "Canon")}, {TextTag(37510, QByteArray(60000, 'x'))}));
    // SOI and an APP1 marker followed by a single length byte: the segment ends before its length
    // is whole.
    WriteSeed(folder, "short.jpg", QByteArray("\xFF\xD8\xFF\xE1\x00", 5));
    ByteWriter bmp;
    // A 2 x 1 BMP of 24 bits: 54 header bytes and one 8-byte row (two 3-byte pixels padded to a
    // multiple of 4) give the 62 in the file header.
    bmp.Raw("BM").U32(62).U32(0).U32(54).U32(40).U32(2).U32(1).U16(1).U16(24);
    bmp.U32(0).U32(8).U32(2835).U32(2835).U32(0).U32(0).U32(0x00FF0000).U32(0x0000FFFF);
    WriteSeed(folder, "picture.bmp", bmp.Data);
}

// Registered during static initialisation; the flag itself is never read.
[[maybe_unused]] const bool kRegistered = RegisterSeedWriter("fuzz_exif", WriteExifSeeds);

} // namespace
