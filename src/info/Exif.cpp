// The EXIF reader: fixed-layout reads of IFD0 and the Exif sub-directory, from a file or from memory.
#include "Exif.h"

#include <QFile>
#include <QFileInfo>

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// An IFD entry is 12 bytes: a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte value or
// offset; ParseEntry drops the type.
constexpr int kEntrySize = 12;
// ReadFrom reads this many IFD0 entries, and kExifEntries sub-directory entries, whatever count
// the directory states; tags it does not list are passed over.
constexpr int kIfd0Entries = 12;
constexpr int kExifEntries = 24;

enum Tag : std::uint16_t {
    kTagImageDescription = 270,
    kTagMake = 271,
    kTagModel = 272,
    kTagOrientation = 274,
    kTagDateTime = 306,
    kTagCopyright = 33432,
    kTagExifOffset = 34665,
    kTagDateTimeOriginal = 36867,
    kTagDateTimeDigitized = 36868,
    kTagUserComment = 37510,
};

// Little-endian reads: ReadFrom reads every value this way and does not look at the TIFF header's
// byte-order mark.
std::uint16_t Le16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

struct Entry {
    std::uint16_t Tag;
    std::uint32_t Count;
    std::uint32_t Value;
};

Entry ParseEntry(const std::array<unsigned char, kEntrySize>& bytes) {
    return {Le16(bytes.data()), Le32(bytes.data() + 4), Le32(bytes.data() + 8)};
}

} // namespace

// A seekable byte stream. Seeking past the end is allowed; the next read then fails, as with a file.
class TExif::Source {
public:
    virtual ~Source() = default;
    virtual bool Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() const = 0;
    // Reads exactly size bytes into buffer, or returns false.
    virtual bool ReadExact(unsigned char* buffer, std::int64_t size) = 0;
    // The number of bytes there are.
    virtual std::int64_t Size() const = 0;
    // The error for data that end before the reader is done.
    virtual QString ShortMessage() const = 0;
};

namespace {

class FileSource : public TExif::Source {
public:
    explicit FileSource(const QString& fileName) : File(fileName) {}
    bool Open() { return File.open(QIODevice::ReadOnly); }
    bool Seek(std::int64_t position) override { return position >= 0 && File.seek(position); }
    std::int64_t Position() const override { return File.pos(); }
    bool ReadExact(unsigned char* buffer, std::int64_t size) override {
        return File.read(reinterpret_cast<char*>(buffer), size) == size;
    }
    std::int64_t Size() const override { return File.size(); }
    QString ShortMessage() const override {
        return QStringLiteral("E/A-Fehler: Die Datei \"%1\" endet, bevor die EXIF-Daten gelesen sind.")
            .arg(File.fileName());
    }

private:
    QFile File;
};

class MemorySource : public TExif::Source {
public:
    explicit MemorySource(const QByteArray& data) : Data(data) {}
    bool Seek(std::int64_t position) override {
        if (position < 0)
            return false;
        Pos = position;
        return true;
    }
    std::int64_t Position() const override { return Pos; }
    bool ReadExact(unsigned char* buffer, std::int64_t size) override {
        // Pos is checked against the size before the subtraction, so that the subtraction cannot
        // go negative; a seek past the end therefore fails here, not in Seek.
        if (size < 0 || Pos > Data.size() || Data.size() - Pos < size)
            return false;
        std::copy_n(Data.constData() + Pos, size, reinterpret_cast<char*>(buffer));
        Pos += size;
        return true;
    }
    std::int64_t Size() const override { return Data.size(); }
    QString ShortMessage() const override {
        return QStringLiteral("E/A-Fehler: Die Daten enden, bevor die EXIF-Daten gelesen sind.");
    }

private:
    // A reference: the array must outlive the source, which ReadData ensures by keeping both
    // within the call.
    const QByteArray& Data;
    std::int64_t Pos = 0;
};

} // namespace

TExif::TExif() {
    Reset();
}

void TExif::Reset() {
    ImageDescription.clear();
    Make.clear();
    Model.clear();
    // A picture without an orientation tag shows as Normal, the name of value 1.
    Orientation = OrientationName(1);
    Copyright.clear();
    DateTime.clear();
    DateTimeOriginal.clear();
    DateTimeDigitized.clear();
    UserComment.clear();
    ExifOffset = 0;
}

QByteArray TExif::OrientationName(std::uint32_t value) {
    switch (value) {
    case 1:
        return "Normal";
    case 2:
        return "Mirrored";
    case 3:
        return "Rotated 180";
    case 4:
        return "Rotated 180, mirrored";
    case 5:
        return "Rotated 90 left, mirrored";
    case 6:
        return "Rotated 90 right";
    case 7:
        return "Rotated 90 right, mirrored";
    case 8:
        return "Rotated 90 left";
    default:
        return "Unknown";
    }
}

void TExif::Read(const QString& fileName) {
    const QFileInfo info(fileName);
    // These checks come before Reset, so a missing file or a directory leaves the previous fields
    // in place.
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return;
    Reset();
    FileSource source(fileName);
    if (!source.Open())
        throw EExifReadError(
            QStringLiteral("E/A-Fehler: Die Datei \"%1\" kann nicht geöffnet werden.").arg(fileName));
    ReadFrom(source);
}

void TExif::ReadData(const QByteArray& data) {
    Reset();
    MemorySource source(data);
    ReadFrom(source);
}

void TExif::ReadFrom(Source& source) {
    Input = &source;
    // The source lives only for this call; never leave a dangling pointer behind, error or not.
    struct Detach {
        Source*& Ref;
        ~Detach() { Ref = nullptr; }
    } detach{Input};

    // Every fixed-layout read goes through this, so a short read throws with the source's own
    // message instead of going on with stale bytes.
    auto readExact = [&source](unsigned char* buffer, std::int64_t size) {
        if (!source.ReadExact(buffer, size))
            throw EExifReadError(source.ShortMessage());
    };

    std::array<unsigned char, 11> head{};
    readExact(head.data(), 2);
    if (head[0] != 0xFF || head[1] != 0xD8)
        return;
    // Nine bytes from the marker on: the marker, the 2-byte length, then five bytes; in an APP1
    // these are "Exif" and its first zero, which leaves one zero byte unread.
    readExact(head.data(), 9);
    if (head[0] == 0xFF && head[1] == 0xE0) {
        // A standard JFIF APP0 segment is 18 bytes with its marker, so APP1 follows at offset 20.
        if (!source.Seek(20))
            throw EExifReadError(source.ShortMessage());
        readExact(head.data(), 9);
    }
    if (head[0] != 0xFF || head[1] != 0xE1)
        return;
    // The TIFF header starts one byte on, after the identifier's second zero: at offset 12 without
    // APP0 and at 30 after a standard one. Every offset in the entries counts from here.
    const std::int64_t base = source.Position() + 1;
    // Eleven bytes: that last zero, the 8-byte TIFF header and IFD0's entry count. The entries
    // therefore start at base + 10, which assumes IFD0 at header offset 8.
    readExact(head.data(), 11);

    std::array<unsigned char, kEntrySize> bytes{};
    for (int i = 0; i < kIfd0Entries; ++i) {
        readExact(bytes.data(), kEntrySize);
        const Entry entry = ParseEntry(bytes);
        switch (entry.Tag) {
        case kTagImageDescription:
            ImageDescription = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagMake:
            Make = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagModel:
            Model = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagDateTime:
            DateTime = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagCopyright:
            Copyright = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagOrientation:
            Orientation = OrientationName(entry.Value);
            break;
        case kTagExifOffset:
            ExifOffset = entry.Value;
            break;
        default:
            break;
        }
    }

    // No Exif sub-directory pointer among the entries read, so the three later fields stay empty.
    if (ExifOffset == 0)
        return;
    // Skip the sub-directory's entry count.
    if (!source.Seek(base + std::int64_t(ExifOffset) + 2))
        throw EExifReadError(source.ShortMessage());
    for (int i = 0; i < kExifEntries; ++i) {
        readExact(bytes.data(), kEntrySize);
        const Entry entry = ParseEntry(bytes);
        switch (entry.Tag) {
        case kTagDateTimeOriginal:
            DateTimeOriginal = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagDateTimeDigitized:
            DateTimeDigitized = ReadText(base + entry.Value, entry.Count);
            break;
        case kTagUserComment:
            UserComment = ReadText(base + entry.Value, entry.Count);
            break;
        default:
            break;
        }
    }
}

namespace {

// Bounded reads of a TIFF structure in either byte order: every read outside the data fails.
class TiffReader {
public:
    // MM means big-endian, and anything else is read as little-endian; Valid then rejects data
    // shorter than a header or without II or MM.
    explicit TiffReader(QByteArrayView data) : data(data) {
        bigEndian = data.size() >= 2 && data[0] == 'M' && data[1] == 'M';
    }
    bool Valid() const {
        return data.size() >= 8 && ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M'));
    }
    std::optional<std::uint32_t> U16(std::int64_t at) const {
        if (at < 0 || at + 2 > data.size())
            return std::nullopt;
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
        return bigEndian ? std::uint32_t((p[0] << 8) | p[1]) : std::uint32_t(p[0] | (p[1] << 8));
    }
    std::optional<std::uint32_t> U32(std::int64_t at) const {
        // The 32-bit value joins two bounded 16-bit halves, so it fails when any of its bytes lies
        // outside. In MM order the high half comes first (00 00 00 08 gives 8), in II order second
        // (08 00 00 00 gives 8).
        const auto high = U16(bigEndian ? at : at + 2), low = U16(bigEndian ? at + 2 : at);
        if (!high || !low)
            return std::nullopt;
        return (*high << 16) | *low;
    }
    qsizetype Size() const { return data.size(); }

private:
    QByteArrayView data;
    bool bigEndian = false;
};

// The EXIF segment's TIFF data, found by walking the segments before the picture data.
QByteArrayView ExifTiffData(const QByteArray& jpeg) {
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(jpeg[at]); };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return {};
    qsizetype at = 2;
    // Each segment is FF, a marker and a big-endian length that counts its own two bytes. The walk
    // stops at start-of-scan (DA) or end-of-image (D9), where picture data follow, or at a length
    // that is too small or runs past the data.
    while (at + 4 <= jpeg.size() && byte(at) == 0xFF) {
        const unsigned char marker = byte(at + 1);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const qsizetype length = (qsizetype(byte(at + 2)) << 8) | byte(at + 3);
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        // length >= 8 keeps the 6-byte identifier inside the segment. The TIFF data start 10 bytes
        // after the marker and are length - 8 bytes long: a marker at 2 with length 4096 gives
        // data at 12, 4088 bytes.
        if (marker == 0xE1 && length >= 8 && QByteArrayView(jpeg).sliced(at + 4, 6) == QByteArrayView("Exif\0\0", 6))
            return QByteArrayView(jpeg).sliced(at + 10, length - 8);
        at += 2 + length;
    }
    return {};
}

} // namespace

QByteArray TExif::EmbeddedThumbnail(const QByteArray& jpegHead) {
    const TiffReader tiff(ExifTiffData(jpegHead));
    if (!tiff.Valid())
        return {};
    // The header's IFD0 offset sits at byte 4, and IFD1's offset is the link after IFD0's entries:
    // IFD0 at 8 with 10 entries puts it at 8 + 2 + 120 = 130. A link of 0 means there is no IFD1.
    const auto ifd0 = tiff.U32(4);
    const auto count0 = ifd0 ? tiff.U16(*ifd0) : std::nullopt;
    const auto ifd1 = count0 ? tiff.U32(std::int64_t(*ifd0) + 2 + std::int64_t(*count0) * kEntrySize) : std::nullopt;
    const auto count1 = ifd1 && *ifd1 != 0 ? tiff.U16(*ifd1) : std::nullopt;
    if (!count1)
        return {};
    std::optional<std::uint32_t> compression, offset, length;
    for (std::uint32_t i = 0; i < *count1; ++i) {
        const std::int64_t entry = std::int64_t(*ifd1) + 2 + std::int64_t(i) * kEntrySize;
        const auto tag = tiff.U16(entry);
        if (!tag)
            return {};
        // Values of one short or long lie in the entry itself.
        const auto type = tiff.U16(entry + 2);
        // Type 3 is SHORT; any other type, or one that cannot be read, is read as 32 bits. A later
        // entry with the same tag overwrites an earlier one.
        const auto value = type == 3u ? tiff.U16(entry + 8) : tiff.U32(entry + 8);
        if (*tag == 0x0103)
            compression = value;
        else if (*tag == 0x0201)
            offset = value;
        else if (*tag == 0x0202)
            length = value;
    }
    // Compression 6 marks a JPEG-compressed thumbnail in EXIF, and an absent value fails this test
    // too. The offset counts from the TIFF header, so the slice is taken from the same segment
    // data again.
    if (compression != 6u || !offset || !length || *length < 4 || std::int64_t(*offset) + *length > tiff.Size())
        return {};
    const QByteArrayView thumbnail = ExifTiffData(jpegHead).sliced(*offset, *length);
    return thumbnail.toByteArray();
}

QByteArray TExif::ReadText(std::int64_t offset, std::uint32_t count) {
    // The caller's position is saved so that ReadFrom's entry loop goes on with the next entry
    // once the text is read.
    const std::int64_t saved = Input->Position();
    // At most count - 1 bytes, up to the first zero byte; a text that runs out of data before
    // either is empty. Read in one piece, never more than the file holds: byte by byte, a text of
    // megabytes took seconds, and a count from the file never sizes an allocation.
    const std::int64_t wanted = std::int64_t(count) - 1;
    const std::int64_t available =
        std::clamp<std::int64_t>(Input->Size() - offset, 0, std::max<std::int64_t>(wanted, 0));
    QByteArray text;
    // A count of 0 or 1 leaves nothing to read and gives an empty text. Count 6 for "Canon" and
    // its zero gives wanted 5; with only 3 bytes left in the data, available is 3, no zero is
    // found and the text is dropped.
    bool ok = wanted > 0 && Input->Seek(offset);
    if (ok) {
        text.resize(qsizetype(available));
        ok = available == 0 || Input->ReadExact(reinterpret_cast<unsigned char*>(text.data()), available);
        const qsizetype zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        else if (available < wanted)
            ok = false;
    }
    // The position is restored even after a failed read, and if the restore fails the text is
    // dropped too.
    if (!Input->Seek(saved))
        ok = false;
    return ok ? text : QByteArray();
}
