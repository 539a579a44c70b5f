// The effect catalogue: the 21 effects of the paint-effects dialog's list, in the list's order, each
// with the strength range the dialog sets when it is chosen, what the strength measures (which the
// preview on the reduced picture scales) and the run on the working bitmap. The
// dialog's list, the effect menu and the canvas component all read this one table.
#pragma once

#include "CanvasTone.h"
#include "tavPaintFX.h"

#include <QImage>
#include <QSize>

#include <array>

// What a run needs beside the picture.
struct TEffectTools {
    const TtavPaintFX& PaintFX;
    const TSineCurveTable& SineCurveTable;
};

// What an effect's strength measures, which decides how a run on the dialog's reduced picture takes
// it so that the preview looks as the full picture's result will.
enum class TPreviewScale {
    None,       // not a size (a count of tone passes, a level, a threshold, a share of the picture)
    Pixels,     // a length in pixels: scaled with the picture's width
    BlurPasses, // one pass more than the strength; the blur spreads with the square root of the passes
};

struct TEffectEntry {
    const char* Name;     // the list entry and the menu caption (UTF-8)
    const char* MenuItem; // the object name of the effect's menu entry
    int Minimum;          // the strength slider's range and start when the entry is chosen
    int Maximum;
    int Start;
    // The hidden extra slider is first raised to this value when it is lower (0: not moved).
    int RaisesExtraTo;
    TPreviewScale Scale; // what the strength measures (the extra slider is never a size)
    // Runs the effect on the working bitmap with the strength and extra sliders' positions.
    void (*Run)(const TEffectTools& tools, QImage& work, int strength, int extra);
};

constexpr int kEffectCount = 21;

const std::array<TEffectEntry, kEffectCount>& EffectCatalogue();

// While the dialog is open every run works on the working copy reduced to this width.
constexpr int kPreviewWidth = 199;

// The strength a run on a picture reduced by the factor reduction (its width / the full width) takes
// for the entry: sizes in pixels scaled and rounded half to even, never below the entry's minimum; a
// blur's passes scaled by the square of the factor, at most the slider's maximum (each pass costs a
// full run). At factor 1 the strength itself.
int PreviewStrength(const TEffectEntry& entry, int strength, double reduction);

// The reduction's size: kPreviewWidth on the longer side (the width of a square picture) and the
// other side in proportion, rounded half to even, at least one pixel.
QSize PreviewSourceSize(const QSize& picture);
