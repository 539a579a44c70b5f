// The pure rules of marking and cropping: the rectangle a drag marks when a print format is
// chosen (its height from the format or a typed ratio, its direction, whether it may be set) and
// the resolution advice before a print-format crop.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace CropRules {

// The crop panel's format radio buttons; Free is the invisible one of the free crop.
enum class PrintFormat { Free, F9x13, F10x15, F13x18, F20x30 };

// How the height follows the width: the chosen format and orientation, or in master mode the
// typed ratio (nothing when the field holds no usable number).
struct HeightRule {
    PrintFormat format = PrintFormat::Free;
    bool vertical = false;
    bool master = false;
    std::optional<double> ratio;
};

// The main window's rectangle after one movement, in view client pixels from the anchor.
struct Selection {
    int width = 0;
    int height = 0; // negative when the rectangle extends above the anchor
    bool valid = false;
    bool ratioMissing = false; // master mode without a usable ratio: nothing may be set
};

// The height of a rectangle of the given width (negative widths give negative heights). Print
// formats: the short side over the long one ("Horizontal") or the reverse, in integers, the
// product first and then the quotient truncated toward zero. Master mode: round(ratio * width)
// or round(width / ratio), halves to the even neighbour. Nothing for the free format or a
// master ratio that is missing, zero or negative.
std::optional<int> RectangleHeight(const HeightRule& rule, int width);

// One movement of the pointer to `pointer` while a format is chosen: the width reaches the
// pointer, the height follows the rule and points toward the pointer, and the rectangle is valid
// when the pointer lies strictly inside the view (not on its left or top edge) and the
// rectangle's far corner does not leave the view.
Selection SelectRectangle(const HeightRule& rule, QPoint anchor, QPoint pointer, QSize view);

// The measured side's minimum for a good print of the format (0 for the free crop). The measured
// side is the print's long side: the region's width for "Horizontal", its height for "Vertikal".
int MinimumSide(PrintFormat format);

// The advice shown instead of cropping a region too small for the format, or an empty text.
QString CropAdvice(PrintFormat format, bool vertical, int regionWidth, int regionHeight);

} // namespace CropRules
