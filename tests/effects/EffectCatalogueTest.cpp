// The effect catalogue: each entry runs its routine with the sliders the rules name, and the copies
// that the distortions read from keep the working bitmap's own pixels.
#include "EffectCatalogue.h"
#include "EffectsTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>

namespace {

const TEffectEntry& Entry(const char* name) {
    for (const TEffectEntry& entry : EffectCatalogue())
        if (QString::fromUtf8(entry.Name) == QString::fromUtf8(name))
            return entry;
    throw std::invalid_argument(name);
}

QImage RunEntry(const TEffectEntry& entry, const QImage& picture, int strength, int extra) {
    const TtavPaintFX fx;
    const TSineCurveTable table = SineCurveTable();
    QImage work = picture.copy();
    entry.Run(TEffectTools{fx, table}, work, strength, extra);
    return work;
}

// An effect's own routine, called directly; noise draws from the generator it is given.
using TRoutine = void (*)(const TtavPaintFX& fx, TRandomGenerator& random, QImage& work, int strength,
                          int extra);

// Each effect as the design lists it: list entry, menu entry, the strength slider's minimum, maximum
// and start, what the strength measures, and the routine the entry must run.
struct TDesignedEffect {
    const char* name;
    const char* menuItem;
    int minimum;
    int maximum;
    int start;
    TPreviewScale scale;
    TRoutine routine;
};

constexpr TPreviewScale kNone = TPreviewScale::None;
constexpr TPreviewScale kPixels = TPreviewScale::Pixels;
constexpr TPreviewScale kBlurPasses = TPreviewScale::BlurPasses;

void ChannelBandsOf(void (TtavPaintFX::*band)(QImage&, int, int) const, const TtavPaintFX& fx, QImage& work,
                    int strength, int extra) {
    (fx.*band)(work, extra, strength);
}

const TDesignedEffect kDesigned[kEffectCount] = {
    {"Licht-Teilen", "LichtTeilen1", 1, 10, 1, kNone,
     [](const TtavPaintFX&, TRandomGenerator&, QImage& w, int s, int) { SineCurve(w, SineCurveTable(), s); }},
    {"Relief", "Relief1", 0, 100, 0, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int, int) { fx.Relief(w); }},
    {"Schräge", "Schrge1", 0, 100, 0, kNone,
     [](const TtavPaintFX&, TRandomGenerator&, QImage& w, int s, int) { Slant(w, s); }},
    {"Plasma", "Plasma1", 1, 100, 1, kPixels,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         const QImage source = w.copy();
         fx.PlasmaDisplace(source, source, w, s, e);
     }},
    {"Solarisieren", "Solarisieren1", 0, 255, 1, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.Solarize(w, w, s); }},
    {"Poster-Effekt", "PosterEffekt1", 1, 255, 1, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.Posterize(w, w, s); }},
    {"Unschärfe", "Unschrfe1", 0, 20, 0, kBlurPasses,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.Soften(w, s); }},
    {"Rauschen in Farbe", "RauscheninFarbe1", 0, 200, 0, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator& r, QImage& w, int s, int) { fx.ColorNoise(w, s, r); }},
    {"Rauschen in Schwarz-Weiß", "RauscheninSchwarzWei1", 0, 200, 0, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator& r, QImage& w, int s, int) { fx.MonoNoise(w, s, r); }},
    {"Bewegung", "Bewegung1", 3, 15, 5, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.SeamBlend(w, s); }},
    {"Mosaik", "Mosaik1", 2, 30, 15, kPixels,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.Mosaic(w, s); }},
    {"Wirbel", "Wirbel1", 1, 500, 10, kPixels,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) {
         const QImage source = w.copy();
         fx.Swirl(source, w, s);
     }},
    {"Fischauge", "Fischauge1", 1, 100, 1, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) {
         const QImage source = w.copy();
         fx.FishEyeDistort(source, w, float(s) / 100.0f);
     }},
    {"Rot", "Rot1", 0, 255, 128, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         ChannelBandsOf(&TtavPaintFX::ChannelBandRed, fx, w, s, e);
     }},
    {"Grün", "Grn1", 0, 255, 128, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         ChannelBandsOf(&TtavPaintFX::ChannelBandGreen, fx, w, s, e);
     }},
    {"Blau", "Blau1", 0, 255, 128, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         ChannelBandsOf(&TtavPaintFX::ChannelBandBlue, fx, w, s, e);
     }},
    {"XRot", "XRot1", 0, 255, 128, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         ChannelBandsOf(&TtavPaintFX::ChannelBandRedOnly, fx, w, s, e);
     }},
    {"XGrün", "XGrn1", 0, 255, 128, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         ChannelBandsOf(&TtavPaintFX::ChannelBandGreenOnly, fx, w, s, e);
     }},
    {"XBlau", "XBlau1", 0, 255, 128, kNone,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int e) {
         ChannelBandsOf(&TtavPaintFX::ChannelBandBlueOnly, fx, w, s, e);
     }},
    {"Kacheln geteilt", "Kachelngeteilt1", 3, 500, 3, kPixels,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.TileSplit(w, s); }},
    {"Kacheln überlappend", "Kachelnberlappend1", 3, 500, 3, kPixels,
     [](const TtavPaintFX& fx, TRandomGenerator&, QImage& w, int s, int) { fx.TileOverlap(w, s); }},
};

TEST(EffectCatalogue, ListsTheEffectsWithTheDesignsNamesAndStrengthRanges) {
    for (size_t i = 0; i < size_t(kEffectCount); ++i) {
        const TEffectEntry& entry = EffectCatalogue()[i];
        const TDesignedEffect& designed = kDesigned[i];
        EXPECT_STREQ(entry.Name, designed.name) << i;
        EXPECT_STREQ(entry.MenuItem, designed.menuItem) << designed.name;
        EXPECT_EQ(entry.Minimum, designed.minimum) << designed.name;
        EXPECT_EQ(entry.Maximum, designed.maximum) << designed.name;
        EXPECT_EQ(entry.Start, designed.start) << designed.name;
        EXPECT_EQ(entry.Scale, designed.scale) << designed.name;
    }
}

// The preview runs on a reduction of the picture (factor: its width / the full width). Sizes in pixels
// shrink with it, rounded half to even and held at the smallest that still does something; a blur's
// passes shrink with the factor's square, since its spread grows with their square root. Everything
// else is taken as it is, and at factor 1 (the full picture) every strength is the slider's.
TEST(PreviewStrength, ScalesOnlyTheSizesInPixels) {
    const struct {
        const char* name;
        int strength;
        double reduction;
        int preview;
    } cases[] = {
        {"Mosaik", 23, 199.0 / 4000, 2},               // 1.1: the smallest block that still shows
        {"Mosaik", 23, 199.0 / 1280, 4},               // 3.6
        {"Mosaik", 15, 199.0 / 320, 9},                // 9.3
        {"Mosaik", 30, 199.0 / 100, 60},               // an enlarged picture: blocks grow with it
        {"Wirbel", 351, 199.0 / 1280, 55},             // 54.6
        {"Wirbel", 10, 199.0 / 4000, 1},               // 0.497: held at 1
        {"Plasma", 100, 199.0 / 4000, 5},              // 4.98
        {"Kacheln geteilt", 500, 199.0 / 4000, 25},    // 24.9
        {"Kacheln überlappend", 100, 199.0 / 640, 31}, // 31.1
        {"Kacheln geteilt", 3, 199.0 / 4000, 3},       // held at the minimum
        {"Unschärfe", 19, 199.0 / 1280, 0},            // 20 passes x 0.024 = 0.48: held at one pass
        {"Unschärfe", 20, 199.0 / 640, 1},             // 21 x 0.097 = 2.03 passes
        {"Unschärfe", 20, 199.0 / 100, 20},            // 83 passes, held at the slider's 21
        {"Fischauge", 50, 199.0 / 4000, 50},           // the radius is a share of the width
        {"Schräge", 80, 199.0 / 4000, 80},             // a percentage of the row number
        {"Bewegung", 5, 199.0 / 4000, 5},              // a divisor of the picture's size
        {"Rauschen in Farbe", 150, 199.0 / 4000, 150}, // a level
        {"Licht-Teilen", 7, 199.0 / 4000, 7},          // passes of a tone curve
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewStrength(Entry(c.name), c.strength, c.reduction), c.preview)
            << c.name << " " << c.strength << " at " << c.reduction;
    for (const TEffectEntry& entry : EffectCatalogue())
        for (int strength = entry.Minimum; strength <= entry.Maximum; ++strength)
            ASSERT_EQ(PreviewStrength(entry, strength, 1.0), strength) << entry.Name;
}

// Every entry against its own routine, so that two entries running each other's routine (or one
// passing the wrong slider) cannot pass. The strength lies inside the range, away from its ends.
TEST(EffectCatalogue, EachEntryRunsItsOwnRoutineWithTheSliders) {
    // Large enough that Plasma's displacement at half its range stays partly inside.
    const QImage picture = Varied(120, 90);
    const TtavPaintFX fx;
    constexpr int kExtra = 12;
    for (size_t i = 0; i < size_t(kEffectCount); ++i) {
        const TDesignedEffect& designed = kDesigned[i];
        const int strength = (designed.minimum + designed.maximum) / 2;
        TRandomGenerator random = ProcessRandom();
        const QImage viaEntry = RunEntry(EffectCatalogue()[i], picture, strength, kExtra);
        QImage direct = picture.copy();
        designed.routine(fx, random, direct, strength, kExtra);
        EXPECT_NE(direct, picture) << designed.name << ": the case must change the picture";
        EXPECT_EQ(viaEntry, direct) << designed.name;
    }
}

TEST(EffectCatalogue, EveryEntryStartsInsideItsRangeAndNamesItsOwnMenuItem) {
    std::set<QString> names, items;
    for (const TEffectEntry& entry : EffectCatalogue()) {
        EXPECT_LE(entry.Minimum, entry.Start) << entry.Name;
        EXPECT_LE(entry.Start, entry.Maximum) << entry.Name;
        names.insert(QString::fromUtf8(entry.Name));
        items.insert(QString::fromLatin1(entry.MenuItem));
    }
    EXPECT_EQ(names.size(), size_t(kEffectCount));
    EXPECT_EQ(items.size(), size_t(kEffectCount));
    EXPECT_EQ(Entry("Plasma").RaisesExtraTo, 10);
}

TEST(EffectCatalogue, ChannelBandsTakeTheExtraSliderAsLowerAndTheStrengthAsUpperBound) {
    // Every channel runs through 0..255 along the row.
    const QImage ramp = MakePicture(256, 1, [](int x, int) { return Grey(x); });
    const struct {
        const char* name;
        int channel; // 0 blue, 1 green, 2 red
        bool clearsOthers;
    } bands[] = {{"Rot", 2, true},   {"Grün", 1, true},   {"Blau", 0, true},
                 {"XRot", 2, false}, {"XGrün", 1, false}, {"XBlau", 0, false}};
    for (const auto& band : bands)
        for (int extra : {1, 10}) {
            const QImage result = RunEntry(Entry(band.name), ramp, 128, extra);
            for (int x = 0; x < 256; ++x) {
                const uchar* p = result.constScanLine(0) + x * 3;
                EXPECT_EQ(p[band.channel], extra < x && x < 128 ? 255 : 0)
                    << band.name << " " << extra << " " << x;
                for (int k = 0; k < 3; ++k) {
                    if (k != band.channel) {
                        EXPECT_EQ(p[k], band.clearsOthers ? 0 : x) << band.name << " " << x;
                    }
                }
            }
        }
}

TEST(EffectCatalogue, DistortionsReadAnUnchangedCopyOfTheWorkingBitmap) {
    const QImage picture = Varied(199, 149);
    const TtavPaintFX fx;
    QImage swirled(picture.size(), QImage::Format_BGR888);
    fx.Swirl(picture, swirled, 10);
    EXPECT_EQ(RunEntry(Entry("Wirbel"), picture, 10, 1), swirled);
    // Strength 50 on the 199-pixel preview: f = 0.5, so R = 99.5.
    QImage lens(picture.size(), QImage::Format_BGR888);
    fx.FishEyeDistort(picture, lens, 0.5f);
    EXPECT_EQ(RunEntry(Entry("Fischauge"), picture, 50, 1), lens);
    QImage displaced = picture.copy();
    fx.PlasmaDisplace(picture, picture, displaced, 20, 30);
    EXPECT_EQ(RunEntry(Entry("Plasma"), picture, 20, 30), displaced);
}

TEST(EffectCatalogue, ChoosingAnEntryTwiceGivesTheSameResultExceptForNoise) {
    const QImage picture = Varied(40, 30);
    for (const TEffectEntry& entry : EffectCatalogue()) {
        const QImage first = RunEntry(entry, picture, (entry.Minimum + entry.Maximum) / 2, 10);
        const QImage second = RunEntry(entry, picture, (entry.Minimum + entry.Maximum) / 2, 10);
        EXPECT_EQ(first.size(), picture.size()) << entry.Name;
        const bool noise = QString::fromUtf8(entry.Name).startsWith(QStringLiteral("Rauschen"));
        EXPECT_EQ(first == second, !noise) << entry.Name;
    }
    // Relief has no strength.
    EXPECT_EQ(RunEntry(Entry("Relief"), picture, 0, 1), RunEntry(Entry("Relief"), picture, 100, 1));
}

TEST(PreviewSourceSize, IsTheLongerSideOfThePreviewWithTheOtherInProportionRoundedHalfToEven) {
    const struct {
        QSize picture;
        QSize preview;
    } cases[] = {
        {{3000, 2000}, {199, 133}},                          // 132.67
        {{4000, 3000}, {199, 149}},                          // 149.25
        {{3000, 4000}, {149, 199}},                          // upright: the height is the 199
        {{1, 3000}, {1, 199}},                               // a thin picture, at least one column
        {{1, 65500}, {1, 199}},     {{398, 3}, {199, 2}},    // 1.5 rounds up to the even 2
        {{398, 5}, {199, 2}},                                // 2.5 rounds down to the even 2
        {{199, 199}, {199, 199}},   {{100, 50}, {199, 100}}, // 99.5: enlarged, to the even 100
        {{5000, 1}, {199, 1}},                               // at least one row
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewSourceSize(c.picture), c.preview)
            << c.picture.width() << " x " << c.picture.height();
}

} // namespace
