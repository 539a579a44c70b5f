/*
 * Reads the metadata of JPEG and TIFF files into a string of JPEG marker segments (EXIF and XMP in
 * APP1, ICC chunks in APP2, IPTC in the Photoshop APP13), and writes such a string back into an
 * encoded JPEG or TIFF. OfJpeg and OfTiff build the string, BlocksOf splits it into bare EXIF, XMP
 * and profile payloads, and Attach and AttachToTiff write it into a new file. Before EXIF is
 * written, CameraData and MakeTrue rewrite it for the new picture's pixels. Library exceptions are
 * caught and give an empty result or the file unchanged, and Quiet mutes the library's log before
 * it parses anything.
 */
#include "Metadata.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>

namespace Metadata {
namespace {

// The literal holds a seventh byte, its terminator; only the first six are compared or copied.
constexpr char kExifHeader[] = "Exif\0\0";

// The marker is at bytes 0-1, the length at 2-3 and the header at 4-9, so the TIFF data the
// decoder reads starts at offset 10.
bool IsExif(const QByteArray& segment) {
    return segment.size() >= 10 && uchar(segment[1]) == 0xE1 &&
           std::memcmp(segment.constData() + 4, kExifHeader, 6) == 0;
}

// One segment from its marker: marker, two length bytes, payload.
QByteArray Segment(int marker, const QByteArray& payload) {
    // The length counts its own two bytes but not the marker: a 100-byte payload is written as
    // 0x00 0x66 (102). Callers keep the payload within 0xFFFF - 2; nothing here checks it.
    const qsizetype length = payload.size() + 2;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
    return segment + payload;
}

// The lambda runs once per process, on the first call, because function-local statics are
// initialised only once.
void Quiet() {
    // What cannot be read is left out; the library's own warnings would only reach a console.
    static const bool quiet = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    Q_UNUSED(quiet);
}

// The pointer points into data itself, so data must outlive every use of it and must not change
// meanwhile.
const Exiv2::byte* Bytes(const QByteArray& data, qsizetype from = 0) {
    return reinterpret_cast<const Exiv2::byte*>(data.constData() + from);
}

QByteArray FromBlob(const Exiv2::Blob& blob) {
    return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

// Camera data made true for a written picture of the given size: orientation 1 (its pixels are
// upright), its pixel dimensions, and no embedded thumbnail (it would show the picture before).
void MakeTrue(Exiv2::ExifData& exif, QSize size) {
    // Tags are only overwritten where the data already has them; absent orientation or size tags
    // are not added.
    if (exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")) != exif.end())
        exif["Exif.Image.Orientation"] = uint16_t(1);
    for (const char* key : {"Exif.Photo.PixelXDimension", "Exif.Image.ImageWidth"})
        if (exif.findKey(Exiv2::ExifKey(key)) != exif.end())
            exif[key] = uint32_t(size.width());
    for (const char* key : {"Exif.Photo.PixelYDimension", "Exif.Image.ImageLength"})
        if (exif.findKey(Exiv2::ExifKey(key)) != exif.end())
            exif[key] = uint32_t(size.height());
    Exiv2::ExifThumb(exif).erase();
}

// The camera data of an EXIF segment, made true for the written picture; nothing when they
// cannot be read.
std::optional<Exiv2::ExifData> CameraData(const QByteArray& segment, QSize size, Exiv2::ByteOrder& order) {
    Quiet();
    try {
        Exiv2::ExifData exif;
        // The decoder reads the TIFF structure after the 10-byte header and reports its byte
        // order. When that order is invalid, little-endian is used so that a later encode still
        // gets a valid one.
        order = Exiv2::ExifParser::decode(exif, Bytes(segment, 10), uint32_t(segment.size() - 10));
        if (order == Exiv2::invalidByteOrder)
            order = Exiv2::littleEndian;
        MakeTrue(exif, size);
        return exif;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The EXIF segment of camera data; nothing when they do not fit one segment.
QByteArray ExifSegment(const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order, exif);
    // The blob, the 6-byte header and the 2 length bytes must fit the 16-bit length field.
    if (blob.empty() || blob.size() + 6 + 2 > 0xFFFF)
        return QByteArray();
    return Segment(0xE1, QByteArray(kExifHeader, 6) + FromBlob(blob));
}

// An unreadable EXIF segment gives an empty result, so Attach leaves it out rather than copying
// stale camera data.
QByteArray FixedExif(const QByteArray& segment, QSize size) {
    Exiv2::ByteOrder order = Exiv2::littleEndian;
    const std::optional<Exiv2::ExifData> exif = CameraData(segment, size, order);
    try {
        return exif ? ExifSegment(*exif, order) : QByteArray();
    } catch (const std::exception&) {
        return QByteArray();
    }
}

const QByteArray kXmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray kPhotoshopHeader("Photoshop 3.0\0", 14);

// The segments one by one: each whole, with its marker.
template <typename Visit> void ForEachSegment(const QByteArray& segments, Visit visit) {
    // A segment needs its marker and two length bytes. Each step moves at least 2 bytes, so a zero
    // length cannot loop forever; a last segment that runs past the end is cut short by mid.
    for (qsizetype pos = 0; pos + 4 <= segments.size();) {
        const qsizetype length = (uchar(segments[pos + 2]) << 8) | uchar(segments[pos + 3]);
        visit(segments.mid(pos, 2 + length));
        pos += 2 + length;
    }
}

// A TIFF's own tags, which describe its pixels as stored: never taken from another file's data.
bool DescribesTiffPixels(const Exiv2::Exifdatum& datum) {
    static const char* const own[] = {
        "NewSubfileType", "SubfileType", "ImageWidth", "ImageLength", "BitsPerSample", "Compression",
        "PhotometricInterpretation", "FillOrder", "StripOffsets", "SamplesPerPixel", "RowsPerStrip",
        "StripByteCounts", "PlanarConfiguration", "Predictor", "ColorMap", "TileWidth", "TileLength",
        "TileOffsets", "TileByteCounts", "SubIFDs", "ExtraSamples", "SampleFormat", "JPEGTables",
        "YCbCrCoefficients", "YCbCrSubSampling", "YCbCrPositioning", "JPEGInterchangeFormat",
        "JPEGInterchangeFormatLength", "InterColorProfile", "XMLPacket", "IPTCNAA", "ImageResources",
        "ExifTag", "GPSTag", "InteroperabilityTag"};
    const std::string group = datum.groupName();
    // Sub-images and thumbnails are other pictures than this one.
    if (group.rfind("SubImage", 0) == 0 || group.rfind("Thumbnail", 0) == 0 ||
        (group.rfind("Image", 0) == 0 && group != "Image"))
        return true;
    if (group != "Image")
        return false;
    const std::string tag = datum.tagName();
    return std::any_of(std::begin(own), std::end(own), [&](const char* name) { return tag == name; });
}

// The value's bytes as the datum holds them. The byte-order argument only changes multi-byte
// values, not the profile or the XML packet this is used for.
QByteArray ValueBytes(const Exiv2::Exifdatum& datum) {
    QByteArray bytes(qsizetype(datum.size()), '\0');
    datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
    return bytes;
}

} // namespace

// Takes the profile and the XMP packet out of their tags and keeps every other tag that does not
// describe the TIFF's pixels as camera data.
QByteArray OfTiff(const QByteArray& tiff) {
    Quiet();
    try {
        Exiv2::ExifData exif;
        Exiv2::IptcData iptc;
        Exiv2::XmpData xmp;
        Exiv2::TiffParser::decode(exif, iptc, xmp, Bytes(tiff), uint32_t(tiff.size()));
        QByteArray profile;
        std::string packet;
        Exiv2::ExifData camera;
        for (const Exiv2::Exifdatum& datum : exif) {
            if (datum.key() == "Exif.Image.InterColorProfile")
                profile = ValueBytes(datum);
            else if (datum.key() == "Exif.Image.XMLPacket")
                packet = ValueBytes(datum).toStdString();
            else if (!DescribesTiffPixels(datum))
                camera.add(datum);
        }
        // A TIFF without the XMLPacket tag may still have had XMP decoded; it is serialised again
        // into a packet.
        if (packet.empty() && !xmp.empty())
            Exiv2::XmpParser::encode(packet, xmp);
        // Every TIFF writer records the layout (orientation, resolution): that alone is no camera
        // data worth an EXIF block.
        const bool layoutOnly = std::all_of(camera.begin(), camera.end(), [](const Exiv2::Exifdatum& datum) {
            const std::string key = datum.key();
            return key == "Exif.Image.Orientation" || key == "Exif.Image.XResolution" ||
                   key == "Exif.Image.YResolution" || key == "Exif.Image.ResolutionUnit";
        });
        QByteArray exifBlock;
        if (!layoutOnly) {
            Exiv2::Blob blob;
            Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, camera);
            exifBlock = FromBlob(blob);
        }
        // The string is built as EXIF, then XMP, then IPTC, then the profile chunks; each part is
        // left out when it does not fit one segment.
        QByteArray segments = Segments(exifBlock, QByteArray::fromStdString(packet), QByteArray());
        if (!iptc.empty()) {
            const Exiv2::DataBuf irb = Exiv2::Photoshop::setIptcIrb(nullptr, 0, iptc);
            // The resource block, its 14-byte header and the 2 length bytes must fit one segment.
            if (irb.size_ > 0 && irb.size_ + kPhotoshopHeader.size() + 2 <= 0xFFFF)
                segments += Segment(0xED, kPhotoshopHeader + QByteArray(reinterpret_cast<const char*>(irb.pData_),
                                                                         qsizetype(irb.size_)));
        }
        segments += Segments(QByteArray(), QByteArray(), profile);
        // A string over kMaxBytes is dropped whole rather than cut.
        return segments.size() <= kMaxBytes ? segments : QByteArray();
    } catch (const std::exception&) {
        return QByteArray();
    }
}

QByteArray Segments(const QByteArray& exif, const QByteArray& xmp, const QByteArray& icc) {
    QByteArray segments;
    if (!exif.isEmpty() && exif.size() + 6 + 2 <= 0xFFFF)
        segments += Segment(0xE1, QByteArray(kExifHeader, 6) + exif);
    if (!xmp.isEmpty() && xmp.size() + kXmpHeader.size() + 2 <= 0xFFFF)
        segments += Segment(0xE1, kXmpHeader + xmp);
    // A profile in as long chunks as a segment holds.
    constexpr qsizetype kChunk = 0xFFFF - 2 - 14;
    const qsizetype chunks = (icc.size() + kChunk - 1) / kChunk;
    // The chunk count is stored in one byte, so a profile needing more than 255 chunks is left out
    // entirely.
    if (chunks <= 255)
        for (qsizetype n = 0; n < chunks; ++n)
            segments += Segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(n + 1) + char(chunks) +
                                          icc.mid(n * kChunk, kChunk));
    return segments.size() <= kMaxBytes ? segments : QByteArray();
}

// Returns bare payloads without marker or header. With several EXIF or XMP segments, the last one
// wins, and an EXIF segment that cannot be read or encoded leaves exif empty.
Blocks BlocksOf(const QByteArray& segments, QSize size) {
    Blocks blocks;
    ForEachSegment(segments, [&](const QByteArray& segment) {
        if (IsExif(segment)) {
            Exiv2::ByteOrder order = Exiv2::littleEndian;
            const std::optional<Exiv2::ExifData> camera = CameraData(segment, size, order);
            try {
                Exiv2::Blob blob;
                if (camera)
                    Exiv2::ExifParser::encode(blob, order, *camera);
                blocks.exif = FromBlob(blob);
            } catch (const std::exception&) {
                blocks.exif.clear();
            }
        } else if (uchar(segment[1]) == 0xE1 && segment.mid(4, kXmpHeader.size()) == kXmpHeader) {
            blocks.xmp = segment.mid(4 + kXmpHeader.size());
        }
    });
    blocks.icc = IccProfile(segments);
    return blocks;
}

QByteArray AttachToTiff(const QByteArray& tiff, const QByteArray& segments, QSize size) {
    if (segments.isEmpty())
        return tiff;
    Quiet();
    std::optional<Exiv2::ExifData> camera;
    std::string packet;
    Exiv2::IptcData iptc;
    ForEachSegment(segments, [&](const QByteArray& segment) {
        if (IsExif(segment)) {
            Exiv2::ByteOrder order = Exiv2::littleEndian;
            // Only the last EXIF segment is used; one that cannot be read resets camera to
            // nothing.
            camera = CameraData(segment, size, order);
        } else if (uchar(segment[1]) == 0xE1 && segment.mid(4, kXmpHeader.size()) == kXmpHeader) {
            packet = segment.mid(4 + kXmpHeader.size()).toStdString();
        } else if (uchar(segment[1]) == 0xED && segment.mid(4, kPhotoshopHeader.size()) == kPhotoshopHeader) {
            const QByteArray resources = segment.mid(4 + kPhotoshopHeader.size());
            const Exiv2::byte* record = nullptr;
            uint32_t header = 0, length = 0;
            try {
                // A return value of 0 means an IPTC record was found: its data start header bytes
                // after record and run for length bytes.
                if (Exiv2::Photoshop::locateIptcIrb(Bytes(resources), long(resources.size()), &record, &header,
                                                    &length) == 0)
                    Exiv2::IptcParser::decode(iptc, record + header, length);
            } catch (const std::exception&) {
                iptc.clear();
            }
        }
    });
    const QByteArray profile = IccProfile(segments);
    // Each attempt opens the original bytes again, so a failed attempt leaves nothing behind for
    // the next one.
    const auto written = [&](bool withCameraData) -> std::optional<QByteArray> {
        try {
            auto image = Exiv2::ImageFactory::open(Bytes(tiff), long(tiff.size()));
            image->readMetadata();
            if (camera && withCameraData) {
                Exiv2::ExifData exif = image->exifData();
                for (const Exiv2::Exifdatum& datum : *camera)
                    if (!DescribesTiffPixels(datum))
                        exif[datum.key()].setValue(&datum.value());
                image->setExifData(exif);
            }
            if (!packet.empty()) {
                image->setXmpPacket(packet);
                image->writeXmpFromPacket(true);
            }
            if (!iptc.empty())
                image->setIptcData(iptc);
            if (!profile.isEmpty()) {
                Exiv2::DataBuf buffer(Bytes(profile), long(profile.size()));
                image->setIccProfile(buffer, false);
            }
            image->writeMetadata();
            Exiv2::BasicIo& io = image->io();
            // The image has written into its in-memory file, which must be opened before the
            // result can be read back.
            if (io.open() != 0)
                return std::nullopt;
            const Exiv2::DataBuf all = io.read(long(io.size()));
            io.close();
            return QByteArray(reinterpret_cast<const char*>(all.pData_), qsizetype(all.size_));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    // Camera data the library cannot write into a TIFF (a maker's own notes, say) cost only
    // themselves: the profile, XMP and IPTC are written without them.
    std::optional<QByteArray> result = written(true);
    if (!result && camera)
        result = written(false);
    return result.value_or(tiff);
}

// Walks the segments after the start-of-image marker and collects every APP1, every APP2 holding
// an ICC chunk and every APP13.
QByteArray OfJpeg(const QByteArray& jpeg) {
    const auto* d = reinterpret_cast<const uchar*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    QByteArray kept;
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return kept;
    qsizetype pos = 2;
    while (pos + 4 <= size && d[pos] == 0xFF) {
        const int marker = d[pos + 1];
        // A marker may be preceded by extra 0xFF fill bytes, which are skipped one at a time.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // These are the start of scan, end of image and every frame header (C0 to CF, except the
        // C4 Huffman tables and the CC arithmetic table marker).
        if (marker == 0xDA || marker == 0xD9 ||
            (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC))
            break; // the picture itself begins: metadata come before it
        const qsizetype end = pos + 2 + ((d[pos + 2] << 8) | d[pos + 3]);
        // A length below 2 or past the end of the data stops the walk and keeps what was found so
        // far.
        if (end > size || end < pos + 4)
            break;
        const QByteArray segment = jpeg.mid(pos, end - pos);
        const bool wanted = marker == 0xE1 ||
                            (marker == 0xE2 && segment.mid(4, 12) == QByteArray("ICC_PROFILE\0", 12)) ||
                            marker == 0xED;
        // A segment that would push the total over kMaxBytes is skipped, but later smaller ones
        // can still be kept.
        if (wanted && kept.size() + segment.size() <= kMaxBytes)
            kept += segment;
        pos = end;
    }
    return kept;
}

QByteArray Attach(const QByteArray& jpeg, const QByteArray& segments, QSize size) {
    if (segments.isEmpty() || jpeg.size() < 2)
        return jpeg;
    QByteArray fixed;
    for (qsizetype pos = 0; pos + 4 <= segments.size();) {
        const qsizetype length = (uchar(segments[pos + 2]) << 8) | uchar(segments[pos + 3]);
        const QByteArray segment = segments.mid(pos, 2 + length);
        // EXIF segments are rewritten for the new picture's size; all other segments are copied
        // unchanged.
        fixed += IsExif(segment) ? FixedExif(segment, size) : segment;
        pos += 2 + length;
    }
    // After the encoder's JFIF header, where readers look for them.
    qsizetype at = 2;
    const auto* d = reinterpret_cast<const uchar*>(jpeg.constData());
    // When SOI is followed by an APP0 (JFIF) segment, the insertion point is just after it: a
    // usual 16-byte APP0 gives at = 4 + 16 = 20. Otherwise the segments go directly after SOI, at
    // 2.
    if (jpeg.size() >= 6 && d[2] == 0xFF && d[3] == 0xE0)
        at = 4 + ((d[4] << 8) | d[5]);
    return jpeg.left(at) + fixed + jpeg.mid(at);
}

QByteArray IccProfile(const QByteArray& segments) {
    // Chunk n of count (both from 1) follows "ICC_PROFILE\0" in the segment's payload.
    std::map<int, QByteArray> chunks;
    int count = 0;
    for (qsizetype pos = 0; pos + 4 <= segments.size();) {
        const qsizetype length = (uchar(segments[pos + 2]) << 8) | uchar(segments[pos + 3]);
        if (uchar(segments[pos + 1]) == 0xE2 && length >= 16 && pos + 2 + length <= segments.size() &&
            segments.mid(pos + 4, 12) == QByteArray("ICC_PROFILE\0", 12)) {
            // The chunk number and the count follow the 12-byte name, at offsets 16 and 17. The
            // chunk data start at 18 and are length - 16 bytes long.
            const int number = uchar(segments[pos + 16]);
            const int total = uchar(segments[pos + 17]);
            // A zero or too-high chunk number, a count that differs between chunks, or a repeated
            // number makes the whole profile unusable.
            if (number < 1 || number > total || (count != 0 && total != count) || chunks.count(number))
                return QByteArray();
            count = total;
            chunks[number] = segments.mid(pos + 18, length - 16);
        }
        pos += 2 + length;
    }
    // Every chunk from 1 to count must be present. The map holds them in number order, so segments
    // stored as 2, 1 still join as 1, 2.
    if (count == 0 || int(chunks.size()) != count)
        return QByteArray();
    QByteArray profile;
    for (const auto& [number, chunk] : chunks)
        profile += chunk;
    return profile;
}

} // namespace Metadata
