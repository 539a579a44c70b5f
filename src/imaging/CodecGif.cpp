// GIF through giflib: the first frame on a white logical screen; writing 8 bits with a palette
// that libimagequant builds from a sample and Floyd-Steinberg dithering over a cached lookup.
#include "CodecInternal.h"
#include "Pixels.h"

#include <QIODevice>

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Codecs::Detail {
namespace {

// giflib hands back the QIODevice given to DGifOpen as UserData; a negative read result is
// reported as zero bytes, which giflib then treats as a short read.
int ReadFunc(GifFileType* gif, GifByteType* buffer, int size) {
    const qint64 n = static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(buffer), size);
    return n < 0 ? 0 : int(n);
}

// UserData is the QByteArray passed to EGifOpen; each block is appended whole, so the full size is
// always reported as written.
int WriteFunc(GifFileType* gif, const GifByteType* buffer, int size) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(buffer), size);
    return size;
}

// The two read errors name a file that was cut short; every other giflib code is shown as its
// number.
[[noreturn]] void GifFail(int code, int gifError) {
    // giflib's own texts are English; the two a user meets get German words.
    Fail(code, gifError == D_GIF_ERR_READ_FAILED || gifError == D_GIF_ERR_EOF_TOO_SOON
                   ? QStringLiteral("Die GIF-Datei ist beschädigt: ") + CutShortText()
                   : QStringLiteral("Die GIF-Datei ist beschädigt (Fehler %1 beim Lesen).").arg(gifError));
}

// At most this many pixels per byte of LZW data: a code of 12 bits stands for at most 4096
// pixels. A frame that the rest of the file cannot fill is refused before its memory is taken.
constexpr qint64 kMaxPixelsPerByte = 4096 * 8 / 12 + 1;

// Closes the decoder when the scope ends, so each return or failure after DGifOpen succeeds
// releases it.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int error = 0;
        if (gif)
            DGifCloseFile(gif, &error);
    }
};

// Owners of the quantiser's objects and the colour map, so that every way out frees them.
template <auto Free> struct FreeWith {
    // unique_ptr calls this only for a non-null pointer, so each free function receives a live
    // object.
    template <typename T> void operator()(T* object) const { Free(object); }
};
using LiqAttr = std::unique_ptr<liq_attr, FreeWith<liq_attr_destroy>>;
using LiqImage = std::unique_ptr<liq_image, FreeWith<liq_image_destroy>>;
using LiqResult = std::unique_ptr<liq_result, FreeWith<liq_result_destroy>>;
using ColorMap = std::unique_ptr<ColorMapObject, FreeWith<GifFreeMapObject>>;

} // namespace

// Walks the records up to the first image, noting any transparency index on the way, and returns
// that frame drawn onto a white logical screen. Later frames are never read.
LoadedPicture DecodeGif(QIODevice& input, const Request& request) {
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadFunc, &error);
    if (!gif)
        GifFail(kErrorCorrupt, error);
    GifCloser closer{gif};
    int screenW = gif->SWidth, screenH = gif->SHeight;
    // -1 means no transparent index; a palette index is 0 to 255, so it never matches -1.
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            GifFail(kErrorCorrupt, gif->Error);
        if (record == TERMINATE_RECORD_TYPE)
            Fail(kErrorCorrupt, QStringLiteral("Die GIF-Datei enthält kein Bild."));
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR)
                GifFail(kErrorCorrupt, gif->Error);
            // A graphics control block of at least 4 bytes with bit 0 of its flags set carries the
            // transparent index in its fourth byte.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1))
                transparent = ext[4];
            // The remaining sub-blocks must be consumed before the next record type can be read.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR)
                    GifFail(kErrorCorrupt, gif->Error);
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            GifFail(kErrorCorrupt, gif->Error);
        const GifImageDesc& desc = gif->Image;
        // Some writers leave the logical screen empty; the frame then gives the size.
        if (screenW <= 0 || screenH <= 0) {
            screenW = desc.Left + desc.Width;
            screenH = desc.Top + desc.Height;
        }
        // Both the screen and the frame are checked, because rows are read at the frame's width
        // while pixels are stored on the screen.
        Pixels::CheckSize(screenW, screenH);
        Pixels::CheckSize(desc.Width, desc.Height);
        // A frame's own colour table takes precedence over the global one.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!map)
            Fail(kErrorCorrupt, QStringLiteral("Die GIF-Datei hat keine Farbtabelle."));
        const qint64 left = std::max<qint64>(0, input.size() - input.pos());
        // Example: with 1000 bytes left, at most 1000 × 2731 = 2,731,000 pixels can be encoded, so
        // a 2000 × 2000 frame is refused before any memory is allocated.
        if (qint64(desc.Width) * desc.Height > left * kMaxPixelsPerByte)
            Fail(kErrorCorrupt, QStringLiteral("Die GIF-Datei ist beschädigt: Ihre %1 Bytes Bilddaten können "
                                               "kein Bild von %2 x %3 Pixeln ergeben.")
                                    .arg(left)
                                    .arg(desc.Width)
                                    .arg(desc.Height));
        const qint64 pixelBytes = qint64(screenW) * screenH * 3;
        CheckMemory(request, pixelBytes, pixelBytes);
        QImage image = Pixels::NewBitmap(screenW, screenH);
        // Every part of the screen that the frame does not cover, or leaves transparent, stays
        // white.
        for (int y = 0; y < screenH; ++y)
            std::memset(image.scanLine(y), 255, size_t(screenW) * 3);
        std::vector<GifPixelType> line(size_t(desc.Width));
        // Interlaced frames store rows in four passes: every 8th from 0, every 8th from 4, ...
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = desc.Interlace ? kStart[pass] : 0, step = desc.Interlace ? kStep[pass] : 1;
            // Example for a height of 10: rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7, 9.
            // This is the order in which they are stored, so each DGifGetLine call returns the
            // next stored row.
            for (int row = start; row < desc.Height; row += step) {
                if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
                    GifFail(kErrorCorrupt, gif->Error);
                const int y = desc.Top + row;
                // A row that falls outside the screen has still been read, which keeps the decoder
                // in step; it is simply not drawn.
                if (y < 0 || y >= screenH)
                    continue;
                unsigned char* dst = image.scanLine(y);
                for (int x = 0; x < desc.Width; ++x) {
                    const int sx = desc.Left + x;
                    const int index = line[size_t(x)];
                    // Pixels beyond the right edge, transparent pixels and indices past the
                    // table's end are skipped and stay white.
                    if (sx >= screenW || index == transparent || index >= map->ColorCount)
                        continue;
                    const GifColorType& c = map->Colors[index];
                    // Bytes are stored blue, green, red per pixel, the same layout that EncodeGif
                    // reads from its BGR888 source.
                    dst[3 * sx] = c.Blue;
                    dst[3 * sx + 1] = c.Green;
                    dst[3 * sx + 2] = c.Red;
                }
            }
        }
        LoadedPicture result;
        result.image = image;
        result.info.width = screenW;
        result.info.height = screenH;
        result.info.bits = map->BitsPerPixel;
        result.info.format = kFormatGif;
        result.info.compression = QStringLiteral("LZW");
        return result;
    }
}

// Quantises a sample into a palette of at most 256 colours, maps every pixel with error diffusion,
// then writes a single uninterlaced frame with a global colour table into a byte array.
QByteArray EncodeGif(const QImage& source) {
    const QImage image =
        source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    const int width = image.width(), height = image.height();
    // The width and height fields of a GIF are 16 bits wide.
    if (width > 65535 || height > 65535)
        Fail(kErrorUnsupported,
             QStringLiteral("Ein GIF-Bild ist höchstens 65535 Pixel breit und hoch; dieses ist "
                            "%1 x %2 Pixel groß.")
                 .arg(width)
                 .arg(height));

    // The palette comes from a sample of about a quarter megapixel: quantising every pixel of a
    // camera picture costs seconds and hardly changes the palette.
    const qint64 pixels = qint64(width) * height;
    // Example: 6000 × 4000 = 24 MP; 24,000,000 / 262144 ≈ 91.6, whose square root is ≈ 9.57,
    // giving a step of 10 and a 600 × 400 sample of 240,000 pixels.
    const int step = std::max(1, int(std::ceil(std::sqrt(double(pixels) / 262144.0))));
    const int sampleW = (width + step - 1) / step, sampleH = (height + step - 1) / step;
    std::vector<unsigned char> sample(size_t(sampleW) * sampleH * 4);
    for (int sy = 0; sy < sampleH; ++sy) {
        // sampleH is rounded up, so the last sampled row, (sampleH − 1) × step, is still at most
        // height − 1; the same holds for columns.
        const unsigned char* src = image.constScanLine(sy * step);
        unsigned char* dst = sample.data() + size_t(sy) * sampleW * 4;
        for (int sx = 0; sx < sampleW; ++sx, dst += 4) {
            const unsigned char* p = src + size_t(sx) * step * 3;
            dst[0] = p[2];
            dst[1] = p[1];
            dst[2] = p[0];
            dst[3] = 255;
        }
    }
    const LiqAttr attr(liq_attr_create());
    if (!attr)
        Fail(kErrorMemory, QStringLiteral("Der Arbeitsspeicher reicht für die Farbtabelle nicht aus."));
    liq_set_max_colors(attr.get(), 256);
    liq_set_speed(attr.get(), 4);
    const LiqImage liqImage(liq_image_create_rgba(attr.get(), sample.data(), sampleW, sampleH, 0));
    liq_result* quantised = nullptr;
    // Only the sample is quantised; the full picture is mapped to the palette by the dithering
    // loop below.
    if (!liqImage || liq_image_quantize(liqImage.get(), attr.get(), &quantised) != LIQ_OK)
        Fail(kErrorFileWrite, QStringLiteral("Die Farbtabelle für das GIF-Bild kann nicht erstellt werden."));
    const LiqResult quant(quantised);
    const liq_palette* palette = liq_get_palette(quant.get());
    if (!palette)
        Fail(kErrorFileWrite, QStringLiteral("Die Farbtabelle für das GIF-Bild kann nicht erstellt werden."));
    // At least one entry is kept so that the lookup tables are never empty.
    const int colours = std::max(1, int(palette->count));
    std::vector<int> pr(static_cast<size_t>(colours)), pg(pr), pb(pr);
    const ColorMap map(GifMakeMapObject(256, nullptr));
    if (!map)
        Fail(kErrorMemory, QStringLiteral("Der Arbeitsspeicher reicht für die Farbtabelle nicht aus."));
    // Table slots past the palette are filled with black. Dithered indices are always below the
    // palette's count, so these slots are never used.
    for (int i = 0; i < 256; ++i) {
        const liq_color c = i < int(palette->count) ? palette->entries[i] : liq_color{0, 0, 0, 255};
        map->Colors[i] = GifColorType{c.r, c.g, c.b};
        if (i < colours) {
            pr[size_t(i)] = c.r;
            pg[size_t(i)] = c.g;
            pb[size_t(i)] = c.b;
        }
    }

    // Nearest palette entry per colour cell of 6 bits a channel, found once and then cached.
    std::vector<int16_t> cache(size_t(1) << 18, -1);
    auto nearest = [&](int r, int g, int b) {
        const int key = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
        int16_t& slot = cache[size_t(key)];
        if (slot < 0) {
            // The search uses the centre of the 4-step cell: red 129, 130 or 131 all fall in the
            // cell 128 to 131 and are matched as 130.
            const int cr = (r & ~3) + 2, cg = (g & ~3) + 2, cb = (b & ~3) + 2;
            int best = 0, bestDistance = INT32_MAX;
            for (int i = 0; i < colours; ++i) {
                const int dr = pr[size_t(i)] - cr, dg = pg[size_t(i)] - cg, db = pb[size_t(i)] - cb;
                // Green weighs most, then blue, then red.
                const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            // Indices up to 255 fit in int16_t, and -1 remains free to mark an empty slot.
            slot = int16_t(best);
        }
        return int(slot);
    };

    // Floyd-Steinberg in serpentine order; errors in 1/16 steps, two rows of them.
    std::vector<int> errorRows(size_t(width + 2) * 3 * 2, 0);
    int* current = errorRows.data();
    int* next = errorRows.data() + size_t(width + 2) * 3;
    std::vector<GifPixelType> indices(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = image.constScanLine(y);
        GifPixelType* out = indices.data() + size_t(y) * width;
        // Even rows run left to right and odd rows run right to left, so the error is not always
        // pushed the same way.
        const bool leftToRight = (y & 1) == 0;
        // The row below is cleared before it collects this row's errors; the current row still
        // holds what the previous row passed down.
        std::fill(next, next + size_t(width + 2) * 3, 0);
        for (int i = 0; i < width; ++i) {
            const int x = leftToRight ? i : width - 1 - i;
            const int dir = leftToRight ? 1 : -1;
            int* e = current + size_t(x + 1) * 3;
            // The error is stored in sixteenths, so (e + 8) / 16 rounds it to whole levels before
            // it is added to the channel.
            const int r = std::clamp(src[3 * x + 2] + (e[0] + 8) / 16, 0, 255);
            const int g = std::clamp(src[3 * x + 1] + (e[1] + 8) / 16, 0, 255);
            const int b = std::clamp(src[3 * x] + (e[2] + 8) / 16, 0, 255);
            const int index = nearest(r, g, b);
            out[x] = GifPixelType(index);
            // The error is measured from the clamped value, so a clamped pixel passes on only what
            // the palette colour actually missed.
            const int er = r - pr[size_t(index)], eg = g - pg[size_t(index)], eb = b - pb[size_t(index)];
            int* ahead = current + size_t(x + 1 + dir) * 3;
            int* below = next + size_t(x + 1) * 3;
            int* belowAhead = next + size_t(x + 1 + dir) * 3;
            int* belowBehind = next + size_t(x + 1 - dir) * 3;
            const int err[3] = {er, eg, eb};
            for (int c = 0; c < 3; ++c) {
                // The weights 7, 3, 5 and 1 add up to 16, matching the division above.
                ahead[c] += err[c] * 7;
                belowBehind[c] += err[c] * 3;
                below[c] += err[c] * 5;
                belowAhead[c] += err[c];
            }
        }
        // The cleared, now-filled row below becomes the current row; the old current row is
        // cleared at the start of the next row.
        std::swap(current, next);
    }

    QByteArray data;
    int error = 0;
    GifFileType* gif = EGifOpen(&data, WriteFunc, &error);
    if (!gif)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als GIF gespeichert werden."));
    // The encoder keeps a copy of the colour map; ours is freed by its owner.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * width, width) != GIF_ERROR;
    // The file is closed on every path, after a failed put as well, so the encoder is always
    // released.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        ok = false;
    if (!ok)
        Fail(kErrorFileWrite, QStringLiteral("Das Bild kann nicht als GIF gespeichert werden."));
    return data;
}

} // namespace Codecs::Detail
