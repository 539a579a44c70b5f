// The effect catalogue: the 21 effects of the paint-effects dialog's list, in the list's order, each
// with the strength range the dialog sets when it is chosen and the run on the working bitmap. The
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

struct TEffectEntry {
    const char* Name;     // the list entry and the menu caption (UTF-8)
    const char* MenuItem; // the object name of the effect's menu entry
    int Minimum;          // the strength slider's range and start when the entry is chosen
    int Maximum;
    int Start;
    // The hidden extra slider is first raised to this value when it is lower (0: not moved).
    int RaisesExtraTo;
    // Runs the effect on the working bitmap with the strength and extra sliders' positions.
    void (*Run)(const TEffectTools& tools, QImage& work, int strength, int extra);
};

constexpr int kEffectCount = 21;

const std::array<TEffectEntry, kEffectCount>& EffectCatalogue();

// While the dialog is open every run works on the working copy reduced to this width.
constexpr int kPreviewWidth = 199;

// The reduction's size: kPreviewWidth wide and the height in proportion, rounded half to even, at
// least one row.
QSize PreviewSourceSize(const QSize& picture);
