/*
 * Maps a file name to a save's output settings by testing name markers in a fixed order, where the
 * first match wins. Target names and series-copy names each have their own table, and both tables
 * share the same few Output values.
 */
#include "SaveFormats.h"

#include "Codecs.h"

namespace SaveFormats {
namespace {

// Conversions write 24 bits (GIF 8) with quality factor 4. The copy entry names no format, because
// its bytes are written unchanged.
const Output kTiff{false, Codecs::kFormatTifLzw, 24, 4};
const Output kGif{false, Codecs::kFormatGif, 8, 4};
const Output kBmp{false, Codecs::kFormatBmp, 24, 4};
const Output kPng{false, Codecs::kFormatPng, 24, 4};
const Output kWebp{false, Codecs::kFormatWebp, 24, 4};
const Output kHeic{false, Codecs::kFormatHeic, 24, 4};
const Output kAvif{false, Codecs::kFormatAvif, 24, 4};
const Output kCopy{true, 0, 0, 0};

struct Row {
    const char* marker;
    const Output* output;
};

std::optional<Output> FirstMatch(const QString& name, std::initializer_list<Row> rows) {
    for (const Row& row : rows)
        if (name.contains(QLatin1String(row.marker), Qt::CaseInsensitive))
            return *row.output;
    return std::nullopt;
}

} // namespace

std::optional<Output> ForTarget(const QString& targetName) {
    return FirstMatch(
        targetName,
        {{".TIF", &kTiff}, {".GIF", &kGif}, {".BMP", &kBmp}, {".PNG", &kPng}, {".WEBP", &kWebp}, {".HEIC", &kHeic},
         {".HEIF", &kHeic}, {".AVIF", &kAvif}, {".JPEG", &kCopy}, {".JPG", &kCopy}});
}

// The order matters here: "_TIF" is tested before ".JPG", so "a_tiff.jpg" converts to TIFF rather
// than being byte-copied.
std::optional<Output> ForSeriesCopy(const QString& copyName) {
    return FirstMatch(
        copyName, {{"_TIF", &kTiff},
                   {"_GIF", &kGif},
                   {"_BMP", &kBmp},
                   {"_PNG.JPG", &kPng},
                   {"_WEBP.JPG", &kWebp},
                   {"_HEIC.JPG", &kHeic},
                   {"_HEIF.JPG", &kHeic},
                   {"_AVIF.JPG", &kAvif},
                   {"_JPEG", &kCopy},
                   {".JPG", &kCopy}});
}

} // namespace SaveFormats
