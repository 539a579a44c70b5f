// WebP through libwebp: lossy and lossless, with transparency laid onto white; of an animation the
// first frame. Its EXIF, XMP and ICCP chunks become the picture's metadata.
#include "CodecInternal.h"
#include "Metadata.h"
#include "Pixels.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#include <new>

namespace Codecs::Detail {
namespace {

[[noreturn]] void Damaged() {
    Fail(kErrorCorrupt, QStringLiteral("Die WebP-Datei ist beschädigt oder wird nicht unterstützt."));
}

struct DemuxDelete {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct AnimDelete {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
struct MuxDelete {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

// Returns the first chunk of that kind (libwebp counts chunks from 1) as a copy, or an empty array
// when the file has none or it is larger than Metadata::kMaxBytes; the iterator is released only
// when one was obtained.
QByteArray Chunk(WebPDemuxer* demux, const char* fourcc) {
    WebPChunkIterator iterator;
    QByteArray data;
    if (WebPDemuxGetChunk(demux, fourcc, 1, &iterator)) {
        if (iterator.chunk.size <= size_t(Metadata::kMaxBytes))
            data = QByteArray(reinterpret_cast<const char*>(iterator.chunk.bytes), qsizetype(iterator.chunk.size));
        WebPDemuxReleaseChunkIterator(&iterator);
    }
    return data;
}

} // namespace

// The bitstream features pick one of three decode paths, the demuxer gives the size and the
// metadata chunks, and the memory is checked before any pixels are allocated.
LoadedPicture DecodeWebp(const QByteArray& bytes, const Request& request) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = size_t(bytes.size());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
        Damaged();
    // Both the demuxer and the animation decoder read straight from bytes, which outlive them
    // here.
    const WebPData whole{data, size};
    const std::unique_ptr<WebPDemuxer, DemuxDelete> demux(WebPDemux(&whole));
    if (!demux)
        Damaged();
    // An animation's canvas, else the picture's own size.
    const int width = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    const int height = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    Pixels::CheckSize(width, height);
    const qint64 pixels = qint64(width) * height;
    const bool throughRgba = features.has_alpha || features.has_animation;
    // The 24-bit picture plus, when an RGBA buffer is needed beside it, four bytes a pixel; a 1000
    // × 1000 picture with alpha needs 3,000,000 + 4,000,000 = 7,000,000 bytes.
    const qint64 needed = pixels * 3 + (throughRgba ? pixels * 4 : 0);
    CheckMemory(request, needed, needed);

    LoadedPicture result;
    result.image = Pixels::NewBitmap(width, height);
    if (features.has_animation) {
        WebPAnimDecoderOptions options;
        if (!WebPAnimDecoderOptionsInit(&options))
            Damaged();
        // RGBA so that RgbaOnWhite can lay the frame onto white; no threads are started for a
        // single frame.
        options.color_mode = MODE_RGBA;
        options.use_threads = 0;
        const std::unique_ptr<WebPAnimDecoder, AnimDelete> decoder(WebPAnimDecoderNew(&whole, &options));
        uint8_t* frame = nullptr;
        int timestamp = 0;
        // One call to GetNext yields the first frame, already drawn onto the full canvas; the
        // frame's memory belongs to the decoder and stays valid while it lives.
        if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || !frame)
            Damaged();
        RgbaOnWhite(frame, width * 4, result.image);
    } else if (features.has_alpha) {
        // Allocated without throwing, so that a failed allocation is reported as the engine's own
        // memory error.
        std::unique_ptr<uint8_t[]> rgba(new (std::nothrow) uint8_t[size_t(pixels) * 4]);
        if (!rgba)
            Fail(kErrorMemory, QStringLiteral("Für das Bild ist nicht genug Arbeitsspeicher frei."));
        if (!WebPDecodeRGBAInto(data, size, rgba.get(), size_t(pixels) * 4, width * 4))
            Damaged();
        RgbaOnWhite(rgba.get(), width * 4, result.image);
    } else {
        // Straight into the picture: nothing is held beside it.
        if (!WebPDecodeBGRInto(data, size, result.image.bits(), size_t(result.image.sizeInBytes()),
                               int(result.image.bytesPerLine())))
            Damaged();
    }
    // A leading six-byte "Exif\0\0" header is dropped before the data go to Metadata::Segments.
    QByteArray exif = Chunk(demux.get(), "EXIF");
    if (exif.startsWith(QByteArray("Exif\0\0", 6)))
        exif = exif.mid(6);
    result.metadata = Metadata::Segments(exif, Chunk(demux.get(), "XMP "), Chunk(demux.get(), "ICCP"));
    result.info.width = width;
    result.info.height = height;
    // 32 bits only for files that report alpha; an animation without it counts as 24.
    result.info.bits = features.has_alpha ? 32 : 24;
    result.info.format = kFormatWebp;
    // libwebp reports 2 for a lossless bitstream, 1 for lossy and 0 for mixed ones such as
    // animations, which are named plain WebP.
    result.info.compression = features.format == 2 ? QStringLiteral("WebP verlustfrei") : QStringLiteral("WebP");
    return result;
}

// Encodes lossy BGR at the given quality, then adds the metadata chunks through the muxer only
// when there are any.
QByteArray EncodeWebp(const QImage& source, int quality, const QByteArray& metadata) {
    const QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    if (image.width() > WEBP_MAX_DIMENSION || image.height() > WEBP_MAX_DIMENSION)
        Fail(kErrorUnsupported, QStringLiteral("Das Bild ist zu groß für eine WebP-Datei (höchstens %1 Pixel "
                                               "breit und hoch).")
                                    .arg(WEBP_MAX_DIMENSION));
    uint8_t* out = nullptr;
    const size_t size = WebPEncodeBGR(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()),
                                      float(quality), &out);
    // The encoder's buffer is released through WebPFree when the function returns, on every path.
    const std::unique_ptr<uint8_t, void (*)(void*)> encoded(out, WebPFree);
    if (size == 0 || !out)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als WebP gespeichert werden."));
    const Metadata::Blocks blocks = Metadata::BlocksOf(metadata, image.size());
    // Without metadata the encoded bytes are copied out as they stand, before encoded frees them.
    if (blocks.exif.isEmpty() && blocks.xmp.isEmpty() && blocks.icc.isEmpty())
        return QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    // The metadata go into chunks of their own beside the picture.
    const std::unique_ptr<WebPMux, MuxDelete> mux(WebPMuxNew());
    const WebPData picture{out, size};
    // With copy_data 0 the mux refers to out, which encoded keeps alive until assembly is done.
    if (!mux || WebPMuxSetImage(mux.get(), &picture, 0) != WEBP_MUX_OK)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als WebP gespeichert werden."));
    // Empty blocks get no chunk; the data of those that do are copied into the mux, and its result
    // is not checked.
    const auto put = [&](const char* fourcc, const QByteArray& block) {
        const WebPData chunk{reinterpret_cast<const uint8_t*>(block.constData()), size_t(block.size())};
        if (!block.isEmpty())
            WebPMuxSetChunk(mux.get(), fourcc, &chunk, 1);
    };
    put("ICCP", blocks.icc);
    put("EXIF", blocks.exif);
    put("XMP ", blocks.xmp);
    // The assembled file is libwebp's memory: it is copied into a QByteArray and then cleared.
    WebPData assembled{nullptr, 0};
    if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als WebP gespeichert werden."));
    QByteArray data(reinterpret_cast<const char*>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    return data;
}

} // namespace Codecs::Detail
