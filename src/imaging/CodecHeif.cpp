// HEIF (HEIC from phones) and AVIF through libheif, which decodes HEVC with libde265 and AV1 with
// dav1d. The primary image is the picture, with its turns and mirrors (irot, imir) applied.
#include "CodecInternal.h"
#include "Metadata.h"
#include "Pixels.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Codecs::Detail {
namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
    void operator()(heif_encoding_options* options) const { heif_encoding_options_free(options); }
};
struct EncoderRelease {
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};

[[noreturn]] void Damaged() {
    Fail(kErrorCorrupt, QStringLiteral("Die HEIF-Datei ist beschädigt oder wird nicht unterstützt."));
}

// The first metadata block of a kind ("Exif", or "mime" for XMP), bounded; empty for none.
QByteArray MetadataBlock(const heif_image_handle* handle, const char* type) {
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, type, &id, 1) < 1)
        return QByteArray();
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size == 0 || size > size_t(Metadata::kMaxBytes))
        return QByteArray();
    QByteArray block(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return QByteArray();
    return block;
}

// The camera data, XMP and profile as the segments every picture carries.
QByteArray MetadataOf(const heif_image_handle* handle) {
    // The EXIF block begins with the offset of its TIFF header; some writers put "Exif\0\0" first.
    QByteArray exif = MetadataBlock(handle, "Exif");
    if (exif.size() >= 4) {
        const auto* b = reinterpret_cast<const uchar*>(exif.constData());
        const quint32 offset = (quint32(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        exif = offset <= quint32(exif.size() - 4) ? exif.mid(4 + offset) : QByteArray();
        if (exif.startsWith(QByteArray("Exif\0\0", 6)))
            exif = exif.mid(6);
    } else {
        exif.clear();
    }
    QByteArray xmp;
    heif_item_id ids[8];
    const int count = heif_image_handle_get_list_of_metadata_block_IDs(handle, "mime", ids, 8);
    for (int i = 0; i < count && xmp.isEmpty(); ++i) {
        const char* contentType = heif_image_handle_get_metadata_content_type(handle, ids[i]);
        if (contentType && std::strcmp(contentType, "application/rdf+xml") == 0) {
            const size_t size = heif_image_handle_get_metadata_size(handle, ids[i]);
            if (size > 0 && size <= size_t(Metadata::kMaxBytes)) {
                xmp.resize(qsizetype(size));
                if (heif_image_handle_get_metadata(handle, ids[i], xmp.data()).code != heif_error_Ok)
                    xmp.clear();
            }
        }
    }
    QByteArray icc;
    const size_t iccSize = heif_image_handle_get_raw_color_profile_size(handle);
    if (iccSize > 0 && iccSize <= size_t(Metadata::kMaxBytes)) {
        icc.resize(qsizetype(iccSize));
        if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
            icc.clear();
    }
    return Metadata::Segments(exif, xmp, icc);
}

} // namespace

LoadedPicture DecodeHeif(const QByteArray& bytes, const Request& request) {
    std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        Fail(kErrorMemory, QStringLiteral("Der HEIF-Decoder kann nicht gestartet werden."));
    // No side beyond what any picture this engine takes can have: a file that claims a huge grid
    // of tiles is refused before its tiles are looked at.
    heif_context_set_maximum_image_size_limit(context.get(), int(std::min<qint64>(kMaxPixels, 1 << 20)));
    // The bytes are not copied, so the caller's buffer must outlive the context; it does, because
    // the context is freed when this function returns.
    if (heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()),
                                                   nullptr)
            .code != heif_error_Ok)
        Damaged();
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok || !primary)
        Damaged();
    // Declared after the context, so it is released before the context on every exit, including
    // the exits through Damaged.
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
    // The size after the turns, as the decode gives it.
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    Pixels::CheckSize(width, height);
    // Chooses the interleaved layout of the decode: RGBA (4 bytes a pixel) with alpha, RGB (3)
    // without.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    // The decoder's planes (up to 16 bits a sample, three of them), its interleaved result and
    // ours: no reduced decode exists, so the whole picture is always decoded.
    const qint64 pixels = qint64(width) * height;
    // Per pixel: 6 bytes of decoder planes, 4 or 3 of interleaved result, 3 of our bitmap. A 4000
    // x 3000 picture without alpha needs 12e6 * 12 = 144e6 bytes. The whole picture is always
    // decoded, so both the full figure and this decode's figure are the same.
    const qint64 bytesNeeded = pixels * (6 + (alpha ? 4 : 3) + 3);
    CheckMemory(request, bytesNeeded, bytesNeeded);

    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    // Deeper files (10 or 12 bits) come back as 8-bit samples, so the 3- or 4-byte pixel layout
    // read below holds; their depth is still reported from the handle.
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
                .code != heif_error_Ok ||
        !decoded)
        Damaged();
    const std::unique_ptr<heif_image, ImageRelease> image(decoded);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The copy below walks width x height pixels of this plane, so a decode of another size is
    // refused rather than read past its end.
    if (!plane || heif_image_get_width(image.get(), heif_channel_interleaved) != width ||
        heif_image_get_height(image.get(), heif_channel_interleaved) != height)
        Damaged();

    LoadedPicture result;
    result.image = Pixels::NewBitmap(width, height);
    if (alpha) {
        // RGBA rows are blended onto white by the shared helper, which also writes the bitmap's
        // byte order.
        RgbaOnWhite(plane, stride, result.image);
    } else {
        for (int y = 0; y < height; ++y) {
            const uint8_t* from = plane + qsizetype(y) * stride;
            uchar* to = result.image.scanLine(y);
            for (int x = 0; x < width; ++x, from += 3, to += 3) {
                // Bytes 0 and 2 are swapped: libheif gives RGB, and the bitmap is filled in the
                // BGR order the JPEG decoder also writes into it.
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            }
        }
    }
    // The brand comes from the ftyp box at the start of the file; at most the first 64 bytes are
    // handed over. Any brand other than avif or avis is reported as HEIC.
    const heif_brand brand = heif_main_brand(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             int(std::min<qsizetype>(bytes.size(), 64)));
    const bool av1 = brand == heif_avif || brand == heif_avis;
    result.info.format = av1 ? kFormatAvif : kFormatHeic;
    result.info.compression = av1 ? QStringLiteral("AVIF") : QStringLiteral("HEIC");
    result.info.width = width;
    result.info.height = height;
    // 30 bits for any luma deeper than 8 bits, though the pixels were reduced to 8.
    result.info.bits = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8 ? 30 : 24;
    result.metadata = MetadataOf(handle.get());
    return result;
}

QByteArray EncodeHeif(const QImage& source, bool av1, int quality, const QByteArray& metadata, int orientation) {
    // Taken as BGR888 so each row is 3 bytes a pixel in known order; the copy loop below swaps it
    // to RGB.
    const QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    const QString kind = av1 ? QStringLiteral("AVIF") : QStringLiteral("HEIC");
    // Fail does not return, so each call to failed() ends the encode, and the unique_ptrs already
    // made release their objects.
    const auto failed = [&] {
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als %1 gespeichert werden.").arg(kind));
    };
    std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    heif_encoder* made = nullptr;
    if (!context ||
        heif_context_get_encoder_for_format(context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC,
                                            &made)
                .code != heif_error_Ok ||
        !made)
        Fail(kErrorUnsupported, QStringLiteral("Auf diesem System kann Korvelle keine %1-Dateien schreiben.").arg(kind));
    const std::unique_ptr<heif_encoder, EncoderRelease> encoder(made);
    // Quality is on libheif's 0 to 100 scale.
    heif_encoder_set_lossy_quality(encoder.get(), quality);
    // With the libraries' own defaults, a 12-megapixel picture takes x265 26 s on this kind of
    // machine; these settings take 11 s, for a file of about the same size.
    if (av1)
        heif_encoder_set_parameter_integer(encoder.get(), "speed", 8);
    else
        heif_encoder_set_parameter_string(encoder.get(), "preset", "fast");

    const int width = image.width(), height = image.height();
    heif_image* created = nullptr;
    if (heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &created).code !=
            heif_error_Ok ||
        !created)
        failed();
    const std::unique_ptr<heif_image, ImageRelease> picture(created);
    // One 8-bit interleaved plane holds all three samples of each pixel.
    if (heif_image_add_plane(picture.get(), heif_channel_interleaved, width, height, 8).code != heif_error_Ok)
        failed();
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(picture.get(), heif_channel_interleaved, &stride);
    if (!plane)
        failed();
    for (int y = 0; y < height; ++y) {
        const uchar* from = image.constScanLine(y);
        // The plane's stride may be wider than width * 3, so each row starts at its own offset.
        uint8_t* to = plane + qsizetype(y) * stride;
        for (int x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    // The picture's stored metadata, split into its ICC, EXIF and XMP blocks; any of them may be
    // empty and is then left out.
    const Metadata::Blocks blocks = Metadata::BlocksOf(metadata, image.size());
    if (!blocks.icc.isEmpty())
        heif_image_set_raw_color_profile(picture.get(), "prof", blocks.icc.constData(), size_t(blocks.icc.size()));
    std::unique_ptr<heif_encoding_options, OptionsFree> options(heif_encoding_options_alloc());
    // EXIF orientation codes run from 1 to 8; a value outside is pulled to the nearest end, so 0
    // becomes 1 and 9 becomes 8.
    options->image_orientation = heif_orientation(std::clamp(orientation, 1, 8));
    heif_image_handle* encoded = nullptr;
    if (heif_context_encode_image(context.get(), picture.get(), encoder.get(), options.get(), &encoded).code !=
            heif_error_Ok ||
        !encoded)
        failed();
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(encoded);
    // EXIF and XMP attach to the handle of the encoded image, so they can only be added after the
    // encode.
    if (!blocks.exif.isEmpty())
        heif_context_add_exif_metadata(context.get(), handle.get(), blocks.exif.constData(), int(blocks.exif.size()));
    if (!blocks.xmp.isEmpty())
        heif_context_add_XMP_metadata(context.get(), handle.get(), blocks.xmp.constData(), int(blocks.xmp.size()));

    QByteArray data;
    heif_writer writer{};
    writer.writer_api_version = 1;
    // A lambda without captures converts to the plain function pointer the C API needs. The target
    // QByteArray reaches it through the last argument of heif_context_write.
    writer.write = [](heif_context*, const void* bytes, size_t size, void* target) {
        static_cast<QByteArray*>(target)->append(static_cast<const char*>(bytes), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    // The whole file is gathered in data; a failed write ends in failed(), so a partly filled
    // buffer is never returned.
    if (heif_context_write(context.get(), &writer, &data).code != heif_error_Ok)
        failed();
    return data;
}

} // namespace Codecs::Detail
