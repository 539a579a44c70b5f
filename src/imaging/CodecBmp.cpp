// Windows BMP: reading the common uncompressed 24-bit files row by row, the other kinds through
// Qt's reader behind our own size guard; writing 24 bits, whose rows are the picture's own rows in
// the opposite order.
#include "CodecInternal.h"
#include "Pixels.h"

#include <QIODevice>
#include <QImageReader>

#include <cstring>

namespace Codecs::Detail {
namespace {

quint32 Le32(const unsigned char* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 Le16(const unsigned char* p) {
    return quint16(p[0] | p[1] << 8);
}

void Put32(char* p, quint32 v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

LoadedPicture DecodeBmp(QIODevice& input, const Request& request) {
    const QByteArray head = input.peek(54);
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.size() < 26)
        Fail(kErrorCorrupt, QStringLiteral("Die BMP-Datei ist beschädigt: Ihr Kopf ist zu kurz."));
    const quint32 headerSize = Le32(b + 14);
    qint64 width = 0, height = 0;
    int bits = 0, compression = 0;
    bool topDown = false;
    if (headerSize == 12) {
        width = Le16(b + 18);
        height = Le16(b + 20);
        bits = Le16(b + 24);
    } else {
        if (head.size() < 34)
            Fail(kErrorCorrupt, QStringLiteral("Die BMP-Datei ist beschädigt: Ihr Kopf ist zu kurz."));
        width = qint32(Le32(b + 18));
        height = qint32(Le32(b + 22));
        bits = Le16(b + 28);
        compression = int(Le32(b + 30));
    }
    topDown = height < 0;
    height = height < 0 ? -height : height;
    Pixels::CheckSize(width, height);
    // Uncompressed rows must all be there before memory is taken for them.
    const quint32 offset = Le32(b + 10);
    const qint64 stride = (width * bits + 31) / 32 * 4;
    if ((compression == 0 || compression == 3) && bits > 0 && qint64(offset) + stride * height > input.size())
        Fail(kErrorCorrupt, QStringLiteral("Die BMP-Datei ist beschädigt: ") + CutShortText());
    const qint64 pixelBytes = width * height * 3;

    LoadedPicture result;
    result.info.width = int(width);
    result.info.height = int(height);
    result.info.bits = bits;
    result.info.format = kFormatBmp;
    result.info.compression =
        compression == 1 || compression == 2 ? QStringLiteral("RLE") : QStringLiteral("Uncompressed");

    if (compression == 0 && bits == 24 && headerSize >= 40) {
        // The common file, and the one this engine writes: its rows are the picture's rows, read
        // one by one straight into the picture, so nothing beside the picture is held.
        CheckMemory(request, pixelBytes, pixelBytes);
        QImage image = Pixels::NewBitmap(int(width), int(height));
        if (!input.seek(offset))
            Fail(kErrorCorrupt, QStringLiteral("Die BMP-Datei ist beschädigt: ") + CutShortText());
        const qint64 padding = stride - width * 3;
        for (qint64 row = 0; row < height; ++row) {
            uchar* line = image.scanLine(int(topDown ? row : height - 1 - row));
            if (input.read(reinterpret_cast<char*>(line), width * 3) != width * 3 ||
                (padding > 0 && input.skip(padding) != padding))
                Fail(kErrorCorrupt, QStringLiteral("Die BMP-Datei ist beschädigt: ") + CutShortText());
        }
        result.image = image;
        return result;
    }

    // The other kinds through Qt's reader, whose picture (one byte a pixel up to 8 bits, four
    // above) is held beside ours while it is converted.
    const qint64 decoderBytes = width * height * (bits <= 8 ? 1 : 4);
    CheckMemory(request, pixelBytes + decoderBytes, pixelBytes + decoderBytes);
    // Qt's own allocation limit (256 MB) would refuse large pictures that our guard admits.
    QImageReader::setAllocationLimit(4 * int(kMaxPixels / (1024 * 1024)) + 64);
    QImageReader reader(&input, "bmp");
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull())
        Fail(kErrorCorrupt, QStringLiteral("Die BMP-Datei ist beschädigt oder wird nicht unterstützt."));

    const QImage image = OnWhite(decoded);
    result.image = image;
    result.info.width = image.width();
    result.info.height = image.height();
    return result;
}

QByteArray EncodeBmp(const QImage& source) {
    const QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    const qint64 stride = (qint64(image.width()) * 3 + 3) / 4 * 4;
    const qint64 size = 54 + stride * image.height();
    if (size > 0x7FFFFFFFLL)
        Fail(kErrorUnsupported, QStringLiteral("Das Bild ist zu groß für eine BMP-Datei."));
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    char* p = data.data();
    std::memset(p, 0, 54);
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, quint32(size));
    Put32(p + 10, 54);
    Put32(p + 14, 40);
    Put32(p + 18, quint32(image.width()));
    Put32(p + 22, quint32(image.height()));
    p[26] = 1;
    p[28] = 24;
    Put32(p + 34, quint32(stride * image.height()));
    Put32(p + 38, 2835); // 72 dots per inch
    Put32(p + 42, 2835);
    // A BGR888 row is a BMP row already, padding included; BMP stores them bottom up.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(p + 54 + stride * (image.height() - 1 - y), image.constScanLine(y), size_t(stride));
    return data;
}

} // namespace Codecs::Detail
