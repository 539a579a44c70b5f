// The output format of saving, by the target's name and by the series copy's name.
#include "SaveFormats.h"
#include "Codecs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using SaveFormats::Output;

// The expected outputs list, in order, the byteCopy flag, the format, the bits and the quality
// factor. GIF alone uses 8 bits. kCopy means the bytes are written unchanged, and its zeros are
// what a copy compares equal to.
const Output kTiff{false, Codecs::kFormatTifLzw, 24, 4};
const Output kGif{false, Codecs::kFormatGif, 8, 4};
const Output kBmp{false, Codecs::kFormatBmp, 24, 4};
const Output kPng{false, Codecs::kFormatPng, 24, 4};
const Output kWebp{false, Codecs::kFormatWebp, 24, 4};
const Output kHeic{false, Codecs::kFormatHeic, 24, 4};
const Output kAvif{false, Codecs::kFormatAvif, 24, 4};
const Output kCopy{true, 0, 0, 0};

// When expected is nullopt, the rule must reject the name.
struct Case {
    const char* name;
    std::optional<Output> expected;
};

// This renders an optional Output as text for the failure message, e.g. "format <n>, 24 bits,
// factor 4", or "copy", or "nothing".
std::string Describe(const std::optional<Output>& output) {
    if (!output)
        return "nothing";
    return output->byteCopy
               ? "copy"
               : "format " + std::to_string(output->format) + ", " + std::to_string(output->bits) +
                     " bits, factor " + std::to_string(output->qualityFactor);
}

// Both rules share one signature, so one helper checks either. Names are read as UTF-8 and each
// result is compared as an optional, so a nullopt result matches only nullopt.
void Check(std::optional<Output> (*rule)(const QString&), std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::optional<Output> got = rule(QString::fromUtf8(c.name));
        EXPECT_EQ(got, c.expected) << c.name << ": got " << Describe(got) << ", expected "
                                   << Describe(c.expected);
    }
}

// The extensions match without regard to case and anywhere in the name. When two match, a fixed
// order decides: tif before gif before bmp before jpeg, and png before jpg. So "foto.jpg.gif"
// gives GIF, while "foto.gif.bmp" gives GIF as well. A name with no known extension, or an empty
// name, gives nothing.
TEST(SaveFormats, TheTargetsNameChoosesTheOutput) {
    Check(SaveFormats::ForTarget, {
                                      {"foto.tif", kTiff},
                                      {"foto.tiff", kTiff},
                                      {"FOTO.TIF", kTiff},
                                      {"foto.gif", kGif},
                                      {"foto.GIF", kGif},
                                      {"foto.bmp", kBmp},
                                      {"foto.jpeg", kCopy},
                                      {"foto.JPG", kCopy},
                                      {"foto.jpg", kCopy},
                                      // Anywhere in the name, and the earlier row wins.
                                      {"foto.tif.jpg", kTiff},
                                      {"foto.jpg.gif", kGif},
                                      {"foto.gif.bmp", kGif},
                                      {"foto.bmp.jpeg", kBmp},
                                      {"foto.jpg.bak", kCopy},
                                      {"foto.png", kPng},
                                      {"foto.webp", kWebp},
                                      {"foto.HEIC", kHeic},
                                      {"foto.heif", kHeic},
                                      {"foto.avif", kAvif},
                                      {"foto.png.jpg", kPng},
                                      {"foto.psd", std::nullopt},
                                      {"foto", std::nullopt},
                                      {"foto_tiff", std::nullopt}, // only the series copy's marker
                                      {"", std::nullopt},
                                  });
}

// Plain ".jpg" names mean a byte copy, and an "_tiff", "_gif", "_bmp" or "_jpeg" marker chooses
// the output without regard to case. As in ForTarget, tiff beats gif, gif beats bmp, and bmp beats
// jpeg. "rand_tiff" shows that the marker alone is enough, even with no ".jpg". A name ending in
// ".txt", or "." or "..", gives nothing.
TEST(SaveFormats, TheSeriesCopysNameChoosesTheOutput) {
    Check(SaveFormats::ForSeriesCopy, {
                                          {"a.jpg", kCopy},
                                          {"A.JPG", kCopy},
                                          {"b_tiff.jpg", kTiff},
                                          {"B_TIFF.JPG", kTiff},
                                          {"c_gif.jpg", kGif},
                                          {"d_bmp.jpg", kBmp},
                                          {"e_jpeg.jpg", kCopy},
                                          // The earlier row wins, wherever the marker stands.
                                          {"x_gif_tiff.jpg", kTiff},
                                          {"x_bmp_gif.jpg", kGif},
                                          {"x_jpeg_bmp.jpg", kBmp},
                                          {"rand_tiff", kTiff},
                                          {"f_png.jpg", kPng},
                                          {"g_webp.jpg", kWebp},
                                          {"h_heic.jpg", kHeic},
                                          {"i_heif.jpg", kHeic},
                                          {"j_avif.JPG", kAvif},
                                          // The newer formats by their whole suffix only.
                                          {"urlaub_png_export.jpg", kCopy},
                                          // A name ending in ".tif" is no series copy.
                                          {"foto.tif", std::nullopt},
                                          {".", std::nullopt},
                                          {"..", std::nullopt},
                                          {"notiz.txt", std::nullopt},
                                      });
}

} // namespace
