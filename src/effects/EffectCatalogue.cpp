// The 21 catalogue entries. Swirl, fish-eye and plasma read from copies of the working bitmap and
// write into it; every other effect works on the working bitmap in place.
#include "EffectCatalogue.h"

#include <algorithm>
#include <cmath>

namespace {

// What each strength measures (the preview scales the sizes, TPreviewScale). Not sizes: the tone
// curve's passes, Relief (no strength), Schräge's percentage of the row number, the levels and
// thresholds of the tone effects, the noises and the colour bands, Bewegung's divisor of the
// picture's size and Fischauge's radius as a share of the width.
constexpr TPreviewScale kNone = TPreviewScale::None;
// Plasma: the displacement's length (its extra slider, the turbulence, divides an angle). Mosaik:
// the block size. Wirbel: the distance over which the turn lessens by one radian. Kacheln: the tile.
constexpr TPreviewScale kPixels = TPreviewScale::Pixels;
// Unschärfe: each pass averages the neighbours 3 pixels away.
constexpr TPreviewScale kBlurPasses = TPreviewScale::BlurPasses;

// The colour bands take the extra slider as their lower and the strength as their upper bound.
template <void (TtavPaintFX::*Band)(QImage&, int, int) const>
void ChannelBandRun(const TEffectTools& tools, QImage& work, int strength, int extra) {
    (tools.PaintFX.*Band)(work, extra, strength);
}

const std::array<TEffectEntry, kEffectCount> kCatalogue{{
    {"Licht-Teilen", "LichtTeilen1", 1, 10, 1, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) { SineCurve(w, t.SineCurveTable, s); }},
    {"Relief", "Relief1", 0, 100, 0, 0, kNone,
     [](const TEffectTools& t, QImage& w, int, int) { t.PaintFX.Relief(w); }},
    {"Schräge", "Schrge1", 0, 100, 0, 0, kNone,
     [](const TEffectTools&, QImage& w, int s, int) { Slant(w, s); }},
    {"Plasma", "Plasma1", 1, 100, 1, 10, kPixels,
     [](const TEffectTools& t, QImage& w, int s, int e) {
         // Displaced-out pixels keep their own colour: the destination is the working bitmap itself.
         // Each pixel's blue is read before that pixel is written, so the working bitmap serves as the
         // lookup source; only the displacement source must be an unchanged copy.
         const QImage displacement = w.copy();
         t.PaintFX.PlasmaDisplace(displacement, w, w, s, e);
     }},
    {"Solarisieren", "Solarisieren1", 0, 255, 1, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.Solarize(w, w, s); }},
    {"Poster-Effekt", "PosterEffekt1", 1, 255, 1, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.Posterize(w, w, s); }},
    {"Unschärfe", "Unschrfe1", 0, 20, 0, 0, kBlurPasses,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.Soften(w, s); }},
    {"Rauschen in Farbe", "RauscheninFarbe1", 0, 200, 0, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) {
         t.PaintFX.ColorNoise(w, static_cast<std::uint32_t>(s));
     }},
    {"Rauschen in Schwarz-Weiß", "RauscheninSchwarzWei1", 0, 200, 0, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) {
         t.PaintFX.MonoNoise(w, static_cast<std::uint32_t>(s));
     }},
    {"Bewegung", "Bewegung1", 3, 15, 5, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.SeamBlend(w, s); }},
    {"Mosaik", "Mosaik1", 2, 30, 15, 0, kPixels,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.Mosaic(w, s); }},
    {"Wirbel", "Wirbel1", 1, 500, 10, 0, kPixels,
     [](const TEffectTools& t, QImage& w, int s, int) {
         const QImage source = w.copy();
         t.PaintFX.Swirl(source, w, s);
     }},
    {"Fischauge", "Fischauge1", 1, 100, 1, 0, kNone,
     [](const TEffectTools& t, QImage& w, int s, int) {
         const QImage source = w.copy();
         t.PaintFX.FishEyeDistort(source, w, static_cast<float>(s) / 100.0f);
     }},
    {"Rot", "Rot1", 0, 255, 128, 0, kNone, &ChannelBandRun<&TtavPaintFX::ChannelBandRed>},
    {"Grün", "Grn1", 0, 255, 128, 0, kNone, &ChannelBandRun<&TtavPaintFX::ChannelBandGreen>},
    {"Blau", "Blau1", 0, 255, 128, 0, kNone, &ChannelBandRun<&TtavPaintFX::ChannelBandBlue>},
    {"XRot", "XRot1", 0, 255, 128, 0, kNone, &ChannelBandRun<&TtavPaintFX::ChannelBandRedOnly>},
    {"XGrün", "XGrn1", 0, 255, 128, 0, kNone, &ChannelBandRun<&TtavPaintFX::ChannelBandGreenOnly>},
    {"XBlau", "XBlau1", 0, 255, 128, 0, kNone, &ChannelBandRun<&TtavPaintFX::ChannelBandBlueOnly>},
    {"Kacheln geteilt", "Kachelngeteilt1", 3, 500, 3, 0, kPixels,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.TileSplit(w, s); }},
    {"Kacheln überlappend", "Kachelnberlappend1", 3, 500, 3, 0, kPixels,
     [](const TEffectTools& t, QImage& w, int s, int) { t.PaintFX.TileOverlap(w, s); }},
}};

} // namespace

const std::array<TEffectEntry, kEffectCount>& EffectCatalogue() {
    return kCatalogue;
}

int PreviewStrength(const TEffectEntry& entry, int strength, double reduction) {
    if (entry.Scale == TPreviewScale::None || reduction == 1.0)
        return strength;
    if (entry.Scale == TPreviewScale::Pixels)
        return std::max(entry.Minimum, static_cast<int>(std::nearbyint(strength * reduction)));
    const double passes =
        std::min(std::nearbyint((strength + 1.0) * reduction * reduction), entry.Maximum + 1.0);
    return std::max(entry.Minimum, static_cast<int>(passes) - 1);
}

QSize PreviewSourceSize(const QSize& picture) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize(kPreviewWidth, 1);
    // The longer side is the preview's 199 pixels: a picture taller than wide is not stretched to
    // 199 wide, which for a thin one would make a preview of millions of rows.
    const auto shorter = [](int side, int longer) {
        const double scaled = std::nearbyint(static_cast<double>(side) * kPreviewWidth / longer);
        return static_cast<int>(std::max(1.0, scaled));
    };
    if (picture.height() > picture.width())
        return QSize(shorter(picture.width(), picture.height()), kPreviewWidth);
    return QSize(kPreviewWidth, shorter(picture.height(), picture.width()));
}
