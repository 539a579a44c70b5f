// PNG through Qt's reader (8 and 16 bits, grey, palette, transparency laid onto white). Its
// colour profile (iCCP), camera data (eXIf) and XMP (the iTXt "XML:com.adobe.xmp") become the
// picture's metadata.
#include "CodecInternal.h"
#include "Metadata.h"
#include "Pixels.h"

#include <QColorSpace>
#include <QIODevice>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace Codecs::Detail {
namespace {

[[noreturn]] void Damaged() {
    Fail(kErrorCorrupt, QStringLiteral("Die PNG-Datei ist beschädigt oder wird nicht unterstützt."));
}

quint32 Be32(const uchar* b) {
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
}

struct Chunks {
    qint64 width = 0;
    qint64 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    QByteArray profile;
    QByteArray exif;
};

// A zlib stream's data, as long as it is at most limit bytes; empty otherwise.
QByteArray Inflated(const uchar* data, size_t size, qsizetype limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    QByteArray out(std::min<qsizetype>(limit, 64 * 1024), Qt::Uninitialized);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == uLong(out.size())) {
            if (out.size() >= limit)
                break;
            out.resize(std::min<qsizetype>(limit, out.size() * 2));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data()) + stream.total_out;
        stream.avail_out = uInt(out.size() - qsizetype(stream.total_out));
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const bool complete = status == Z_STREAM_END;
    out.resize(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return complete ? out : QByteArray();
}

// A chunk whole: length, type, data and the CRC over type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    const auto length = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        chunk += char(length >> (24 - 8 * i));
    const QByteArray typed = QByteArray(type, 4) + data;
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    chunk += typed;
    for (int i = 0; i < 4; ++i)
        chunk += char(crc >> (24 - 8 * i));
    return chunk;
}

// The header and the metadata chunks before the picture data, within their lengths.
Chunks ScanChunks(const QByteArray& head) {
    Chunks chunks;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    qsizetype pos = 8;
    while (pos + 8 <= head.size()) {
        const quint32 length = Be32(b + pos);
        const QByteArray type = head.mid(pos + 4, 4);
        if (length > quint32(head.size() - pos - 8))
            break;
        const uchar* data = b + pos + 8;
        if (type == "IHDR" && length >= 13) {
            chunks.width = Be32(data);
            chunks.height = Be32(data + 4);
            chunks.bitDepth = data[8];
            chunks.colourType = data[9];
        } else if (type == "iCCP") {
            // A name of up to 79 bytes, its end, the compression method, then the zlib stream.
            const qsizetype nameEnd = head.indexOf('\0', pos + 8);
            if (nameEnd > pos + 8 && nameEnd + 2 <= pos + 8 + qsizetype(length))
                chunks.profile = Inflated(b + nameEnd + 2, size_t(pos + 8 + length - (nameEnd + 2)), Metadata::kMaxBytes);
        } else if (type == "eXIf") {
            chunks.exif = head.mid(pos + 8, length);
        } else if (type == "IDAT" || type == "IEND") {
            break;
        }
        pos += 12 + qsizetype(length);
    }
    return chunks;
}

// libpng takes the memory a chunk announces before it reads the chunk: every chunk's length is
// checked against the file, from the chunk headers alone, before the file is handed over. The
// picture data (IDAT) are read in pieces; no other chunk of a picture needs more than this.
constexpr quint32 kMaxChunkBytes = 64 << 20;

void CheckChunkLengths(QIODevice& input) {
    const qint64 size = input.size();
    qint64 pos = 8;
    while (pos + 12 <= size) {
        uchar header[8];
        if (!input.seek(pos) || input.read(reinterpret_cast<char*>(header), 8) != 8)
            Damaged();
        const quint32 length = Be32(header);
        const bool pictureData = std::memcmp(header + 4, "IDAT", 4) == 0;
        if (qint64(length) > size - pos - 12 || (!pictureData && length > kMaxChunkBytes))
            Damaged();
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            break;
        pos += 12 + qint64(length);
    }
    if (!input.seek(0))
        Damaged();
}

} // namespace

LoadedPicture DecodePng(QIODevice& input, const Request& request) {
    const Chunks chunks = ScanChunks(input.peek(Metadata::kMaxBytes));
    Pixels::CheckSize(chunks.width, chunks.height);
    // Qt's picture (four bytes a pixel, eight at 16 bits) is held beside ours while it is
    // converted; the compressed data can only fill that picture, however far they would expand.
    const qint64 pixels = chunks.width * chunks.height;
    const qint64 needed = pixels * 3 + pixels * (chunks.bitDepth == 16 ? 8 : 4);
    CheckMemory(request, needed, needed);
    CheckChunkLengths(input);
    QImageReader::setAllocationLimit(8 * int(kMaxPixels / (1024 * 1024)) + 64);
    QImageReader reader(&input, "png");
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull() || decoded.width() != chunks.width ||
        decoded.height() != chunks.height)
        Damaged();
    LoadedPicture result;
    result.image = OnWhite(decoded);
    QByteArray exif = chunks.exif;
    if (exif.startsWith(QByteArray("Exif\0\0", 6)))
        exif = exif.mid(6);
    result.metadata =
        Metadata::Segments(exif, decoded.text(QStringLiteral("XML:com.adobe.xmp")).toUtf8(), chunks.profile);
    result.info.width = decoded.width();
    result.info.height = decoded.height();
    const int channels = chunks.colourType == 2 ? 3 : chunks.colourType == 4 ? 2 : chunks.colourType == 6 ? 4 : 1;
    result.info.bits = chunks.bitDepth * channels;
    result.info.format = kFormatPng;
    result.info.compression = QStringLiteral("PNG");
    return result;
}

QByteArray EncodePng(const QImage& source, const QByteArray& metadata) {
    QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    const Metadata::Blocks blocks = Metadata::BlocksOf(metadata, image.size());
    // Qt writes the pixels and the XMP (in a text chunk); the profile, byte for byte, and the
    // camera data get chunks of their own after the header, where readers look for them.
    image.setColorSpace(QColorSpace());
    if (!blocks.xmp.isEmpty())
        image.setText(QStringLiteral("XML:com.adobe.xmp"), QString::fromUtf8(blocks.xmp));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || data.size() < 33)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als PNG gespeichert werden."));
    QByteArray extra;
    if (!blocks.icc.isEmpty()) {
        const QByteArray packed = qCompress(blocks.icc, 9).mid(4); // the zlib stream, without Qt's length
        extra += Chunk("iCCP", QByteArray("ICC Profile\0\0", 13) + packed);
    }
    if (!blocks.exif.isEmpty())
        extra += Chunk("eXIf", blocks.exif);
    // After the 8-byte signature and the 25-byte header chunk.
    return data.left(33) + extra + data.mid(33);
}

} // namespace Codecs::Detail
