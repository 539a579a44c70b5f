// Writes the installed content and the benchmark picture folders.
#include "Content.h"

#include "Codecs.h"
#include "Orientation.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Content {
namespace {

// Every JPEG written here, including the camera thumbnail, uses this factor, so all of them share
// one quality.
constexpr int kJpegQualityFactor = 2; // 95, the quality the program saves with

// One TIFF directory entry; values of up to four bytes sit in the entry, longer ones in the data area.
struct TiffEntry {
    // Each entry takes 12 bytes in its directory: 2 for the tag, 2 for the type, 4 for the count
    // and 4 for the value or the offset to it.
    std::uint16_t Tag;
    std::uint16_t Type;
    std::uint32_t Count;
    QByteArray Bytes;
};

enum TiffType : std::uint16_t {
    kAscii = 2,
    kShort = 3,
    kLong = 4,
    kRational = 5,
    kUndefined = 7,
    kSRational = 10
};

// Only the low 16 bits are written, low byte first, to match the "II" little-endian header.
void PutLe16(QByteArray& out, std::uint32_t value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}
// Writes the low half first, so 0x12345678 becomes 78 56 34 12.
void PutLe32(QByteArray& out, std::uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

// The count includes the terminating NUL: "Bergsee am Morgen" has 17 characters, count 18, so it
// goes to the data area.
TiffEntry Ascii(std::uint16_t tag, const QByteArray& text) {
    const QByteArray bytes = text + '\0';
    return {tag, kAscii, std::uint32_t(bytes.size()), bytes};
}
TiffEntry Short(std::uint16_t tag, std::uint16_t value) {
    QByteArray bytes;
    PutLe16(bytes, value);
    return {tag, kShort, 1, bytes};
}
TiffEntry Long(std::uint16_t tag, std::uint32_t value) {
    QByteArray bytes;
    PutLe32(bytes, value);
    return {tag, kLong, 1, bytes};
}
// A rational is always 8 bytes, so it never fits in an entry and always lands in the data area;
// the type parameter lets the same layout serve signed rationals.
TiffEntry Rational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator,
                   std::uint16_t type = kRational) {
    QByteArray bytes;
    PutLe32(bytes, numerator);
    PutLe32(bytes, denominator);
    return {tag, type, 1, bytes};
}
TiffEntry Undefined(std::uint16_t tag, const QByteArray& bytes) {
    return {tag, kUndefined, std::uint32_t(bytes.size()), bytes};
}

// Two bytes of entry count, 12 per entry and a 4-byte next-directory offset: 12 entries take 2 +
// 144 + 4 = 150 bytes.
constexpr std::uint32_t DirectorySize(qsizetype entries) {
    return std::uint32_t(2 + 12 * entries + 4);
}

// Appends one directory at its place; long values go to data, whose first byte lies at dataStart.
void WriteDirectory(QByteArray& tiff, QByteArray& data, std::uint32_t dataStart,
                    const QList<TiffEntry>& entries, std::uint32_t nextDirectory = 0) {
    // Offsets are counted from the start of the TIFF header, and data is appended after all
    // directories, so dataStart must equal the total size of the header and every directory
    // written.
    PutLe16(tiff, std::uint32_t(entries.size()));
    for (const TiffEntry& entry : entries) {
        PutLe16(tiff, entry.Tag);
        PutLe16(tiff, entry.Type);
        PutLe32(tiff, entry.Count);
        // Short values are left-aligned in the 4-byte field and padded with zeros.
        if (entry.Bytes.size() <= 4) {
            tiff.append(entry.Bytes);
            tiff.append(4 - entry.Bytes.size(), '\0');
        } else {
            PutLe32(tiff, dataStart + std::uint32_t(data.size()));
            data.append(entry.Bytes);
            if (data.size() % 2 != 0) // TIFF values start on word boundaries
                data.append('\0');
        }
    }
    PutLe32(tiff, nextDirectory);
}

void EnsureFolder(const QString& path) {
    // mkpath also succeeds when the folder already exists, so only a real failure to create it
    // throws.
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Cannot create folder %1").arg(path).toStdString());
}

void WriteJpeg(const QImage& image, const QString& path) {
    Codecs::WritePicture(image, path, Codecs::kFormatJpeg422, 24, kJpegQualityFactor);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read %1").arg(path).toStdString());
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

// A side picture: a landscape painted larger and reduced, so that it keeps a photograph's detail.
QImage SidePicture(QSize size, std::uint32_t seed) {
    // The landscape is painted at three times the target size, so the smooth reduction averages 3
    // x 3 pixels into each output pixel.
    const QImage large = Scenes::PaintLandscape(size * 3, seed);
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

} // namespace

QList<RecomPicture> RecomPictures() {
    // The save prompts, the resize dialog and the batch dialogs show a 95 x 158 strip at their left;
    // the print-size dialog a slightly shorter one; the about box a wide picture; the tips a small one.
    return {{"save.jpg", QSize(95, 158)},  {"resize.jpg", QSize(95, 158)}, {"batch.jpg", QSize(95, 158)},
            {"print.jpg", QSize(95, 148)}, {"about.jpg", QSize(234, 89)},  {"tips.jpg", QSize(65, 57)}};
}

Scenes::Portrait RedEyeExample() {
    return Scenes::PaintPortrait(QSize(1200, 1600), 7, true);
}

QByteArray CameraExifSegment(QSize pixelSize, const QByteArray& thumbnail) {
    const QByteArray dateTime = "2025:06:14 10:42:17";
    QList<TiffEntry> ifd0 = {
        Ascii(0x010E, "Bergsee am Morgen"),
        Ascii(0x010F, kCameraMake),
        Ascii(0x0110, kCameraModel),
        Short(0x0112, 1), // orientation: normal
        Rational(0x011A, 72, 1),
        Rational(0x011B, 72, 1),
        Short(0x0128, 2), // resolution in inches
        Ascii(0x0131, "PX-40 Firmware 1.02"),
        Ascii(0x0132, dateTime),
        Short(0x0213, 1), // chroma samples centred
        Ascii(0x8298, "Korvelle Beispielbild"),
    };
    const QList<TiffEntry> exif = {
        Rational(0x829A, 1, 250),                     // exposure time 1/250 s
        Rational(0x829D, 56, 10),                     // f/5.6
        Short(0x8822, 2),                             // normal programme
        Short(0x8827, 200),                           // ISO 200
        Undefined(0x9000, "0230"),                    // EXIF version
        Ascii(0x9003, dateTime),                      // original
        Ascii(0x9004, dateTime),                      // digitised
        Undefined(0x9101, QByteArray("\1\2\3\0", 4)), // Y Cb Cr
        Rational(0x9201, 7966, 1000, kSRational),     // shutter speed as APEX
        Rational(0x9202, 4970, 1000),                 // aperture as APEX
        Rational(0x9204, 0, 3, kSRational),           // no exposure bias
        Rational(0x9205, 3, 1),                       // widest aperture as APEX
        Short(0x9207, 5),                             // pattern metering
        Short(0x9208, 0),                             // light source unknown
        Short(0x9209, 0x10),                          // flash did not fire
        Rational(0x920A, 350, 10),                    // 35 mm
        Undefined(0xA000, "0100"),                    // Flashpix version
        Short(0xA001, 1),                             // sRGB
        Long(0xA002, std::uint32_t(pixelSize.width())),
        Long(0xA003, std::uint32_t(pixelSize.height())),
        Short(0xA402, 0),  // automatic exposure
        Short(0xA403, 0),  // automatic white balance
        Short(0xA405, 52), // 52 mm in 35 mm terms
        Short(0xA406, 0),  // standard scene
    };
    // Readers that look at fixed positions expect exactly these directory sizes.
    const std::uint32_t exifStart = 8 + DirectorySize(ifd0.size() + 1);
    // exifStart was computed with one more entry than ifd0 held, and this appended pointer is that
    // entry; appending it before computing the size would shift every offset by 12. With 12
    // entries, exifStart = 8 + 150 = 158.
    ifd0.append(Long(0x8769, exifStart));
    // The camera's thumbnail has a directory of its own (IFD1) after the others.
    const std::uint32_t thumbnailStart = exifStart + DirectorySize(exif.size());
    // IFD1 has three entries (42 bytes), so with a thumbnail the data area starts at 494; without
    // one it starts at 452.
    const std::uint32_t dataStart = thumbnailStart + (thumbnail.isEmpty() ? 0 : DirectorySize(3));

    QByteArray tiff("II*\0", 4);
    PutLe32(tiff, 8);
    QByteArray data;
    // IFD0's next-directory offset points to IFD1 only when a thumbnail exists; the Exif directory
    // always ends with 0.
    WriteDirectory(tiff, data, dataStart, ifd0, thumbnail.isEmpty() ? 0 : thumbnailStart);
    WriteDirectory(tiff, data, dataStart, exif);
    if (!thumbnail.isEmpty()) {
        // The thumbnail offset uses data.size() before IFD1 is written, which works because IFD1's
        // three values all fit in their entries and add nothing to data. Earlier long values were
        // padded to even length, so the thumbnail starts on a word boundary.
        const QList<TiffEntry> ifd1 = {
            Short(0x0103, 6), // JPEG
            Long(0x0201, dataStart + std::uint32_t(data.size())),
            Long(0x0202, std::uint32_t(thumbnail.size())),
        };
        WriteDirectory(tiff, data, dataStart, ifd1);
        data.append(thumbnail);
    }
    tiff.append(data);

    QByteArray segment("\xFF\xE1", 2);
    // The length field counts itself (2), the six-byte Exif header and the TIFF data, but not the
    // FF E1 marker.
    const qsizetype length = 2 + 6 + tiff.size();
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append(QByteArray("Exif\0\0", 6));
    segment.append(tiff);
    return segment;
}

QByteArray InsertExif(const QByteArray& jpeg, const QByteArray& segment) {
    if (!jpeg.startsWith("\xFF\xD8"))
        throw std::runtime_error("Not a JPEG file");
    // A JFIF APP0 segment with length 16 ends at byte 20: 2 bytes of SOI, 2 of marker, then the 16
    // bytes its length counts. Any other start puts the segment right after SOI.
    const bool jfif = jpeg.size() >= 20 && jpeg.mid(2, 4) == QByteArray("\xFF\xE0\x00\x10", 4);
    const qsizetype at = jfif ? 20 : 2;
    return jpeg.left(at) + segment + jpeg.mid(at);
}

void WriteContent(const QString& dir) {
    const QDir root(dir);
    const QString examples = root.filePath(QStringLiteral("Beispiele"));
    const QString recom = root.filePath(QStringLiteral("recom"));
    EnsureFolder(examples);
    EnsureFolder(recom);
    const QDir exampleDir(examples);

    WriteJpeg(Scenes::PaintLandscape(QSize(2400, 1600), 11),
              exampleDir.filePath(QStringLiteral("Bergsee.jpg")));
    WriteJpeg(Scenes::PaintLandscape(QSize(1600, 1067), 4),
              exampleDir.filePath(QStringLiteral("Strand.jpg")));
    WriteJpeg(Scenes::PaintLandscape(QSize(1200, 1800), 23),
              exampleDir.filePath(QStringLiteral("Hochformat.jpg")));

    const QSize cameraSize(2048, 1536);
    const QString cameraPath = exampleDir.filePath(QString::fromLatin1(kCameraPicture));
    WriteJpeg(Scenes::PaintLandscape(cameraSize, 31), cameraPath);
    // The picture is encoded to its file first, then read back, given the EXIF segment and
    // rewritten in place, so the segment sits in front of the codec's own output.
    WriteAll(cameraPath, InsertExif(ReadAll(cameraPath), CameraExifSegment(cameraSize)));

    WriteJpeg(RedEyeExample().Image, exampleDir.filePath(QString::fromLatin1(kRedEyePicture)));
    Codecs::WritePicture(Scenes::PaintLandscape(QSize(1200, 800), 42),
                         exampleDir.filePath(QStringLiteral("Dorf.tif")), Codecs::kFormatTifLzw, 24, 0);
    Codecs::WritePicture(Scenes::PaintLandscape(QSize(640, 480), 57),
                         exampleDir.filePath(QStringLiteral("Wiese.gif")), Codecs::kFormatGif, 8, 0);
    Codecs::WritePicture(Scenes::PaintPortrait(QSize(600, 800), 3, false).Image,
                         exampleDir.filePath(QStringLiteral("Portrait.bmp")), Codecs::kFormatBmp, 24, 0);

    // The six side pictures get seeds 100 to 105 in the order RecomPictures lists them.
    std::uint32_t seed = 100;
    for (const RecomPicture& picture : RecomPictures())
        WriteJpeg(SidePicture(picture.Size, seed++), QDir(recom).filePath(QString::fromLatin1(picture.Name)));

    const QString banner = root.filePath(QString::fromLatin1(kBanner));
    // QImage::save reports failure only through its return value, so the throw is what makes a
    // failed banner stop the run.
    if (!Scenes::PaintBanner(QSize(1600, 41)).save(banner, "PNG"))
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(banner).toStdString());
}

// A picture as a phone held upright stores it: turned a quarter to the left, with an EXIF
// segment whose orientation (6) tells a viewer to turn it back.
void WriteStoredOnItsSide(const QImage& picture, const QString& path) {
    const QByteArray jpeg = Codecs::EncodePicture(Orientation::Upright(picture, 8), Codecs::kFormatJpeg422,
                                                  24, kJpegQualityFactor);
    QByteArray tiff("II*\0\x08\0\0\0\x01\0", 10);
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12);
    tiff += QByteArray(4, '\0');
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts the payload plus its own two bytes.
    const int length = int(payload.size()) + 2;
    // Unlike CameraExifSegment, this segment carries no camera data and no thumbnail.
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    Codecs::WriteFile(path, InsertExif(jpeg, segment));
}

// A photo as a camera writes it: its EXIF data with a 160 x 120 thumbnail of the picture.
void WriteCameraPhoto(const QImage& picture, const QString& path) {
    // The thumbnail is always 160 x 120 whatever the picture's shape, so a picture that is not 4:3
    // gets a stretched thumbnail.
    const QImage small = picture.scaled(QSize(160, 120), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_BGR888);
    const QByteArray thumbnail = Codecs::EncodePicture(small, Codecs::kFormatJpeg422, 24, kJpegQualityFactor);
    const QByteArray jpeg =
        Codecs::EncodePicture(picture, Codecs::kFormatJpeg422, 24, kJpegQualityFactor);
    // The EXIF pixel size is taken from the picture itself, so it always matches the encoded JPEG.
    Codecs::WriteFile(path, InsertExif(jpeg, CameraExifSegment(picture.size(), thumbnail)));
}

void WritePhotos(const QString& dir, int count, QSize size, PhotoKind kind) {
    EnsureFolder(dir);
    const QDir folder(dir);
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        // Each worker claims the next index from the shared counter both at the start and after
        // every picture, so no index is painted twice and the workers stop once it reaches count.
        for (int i = next++; i < count; i = next++) {
            try {
                const QImage scene = Scenes::PaintLandscape(size, std::uint32_t(1000 + i));
                const QString path = folder.filePath(QStringLiteral("IMG_%1.%2")
                                                         .arg(i + 1, 4, 10, QLatin1Char('0'))
                                                         .arg(kind == PhotoKind::Heic ? "heic" : "jpg"));
                if (kind == PhotoKind::Heic)
                    Codecs::WriteFile(path, Codecs::EncodePicture(scene, Codecs::kFormatHeic, 24, 4));
                else if (kind == PhotoKind::PhoneOnItsSide && i % 2 == 1)
                    WriteStoredOnItsSide(scene, path);
                else if (kind == PhotoKind::Camera)
                    WriteCameraPhoto(scene, path);
                else
                    WriteJpeg(scene, path);
            } catch (...) {
                // Only the first failure is kept; later ones from other workers are dropped.
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Setting the counter to count makes every worker stop after the picture it is
                // working on, because its next claim is already past the end.
                next = count;
            }
        }
    };
    // hardware_concurrency may report 0, which the clamp raises to 1. The count caps the threads:
    // 8 cores and 3 photos give 3 threads.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(1, count));
    std::vector<std::thread> workers;
    // The calling thread is one of the workers, so only threads - 1 extra threads are started.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    // The failure is rethrown only after every worker has joined, so no thread still uses the
    // local counter or folder when the exception leaves.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Content
