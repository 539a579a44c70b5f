#include "CropRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CropRules {
namespace {

struct FormatRow {
    PrintFormat format;
    int shortSide; // centimetres
    int longSide;
    int minimum; // pixels of the long side for a good print
};

// The photo-print formats, in the order the advice tests them.
constexpr FormatRow kFormats[] = {
    {PrintFormat::F9x13, 9, 13, 640},
    {PrintFormat::F10x15, 10, 15, 768},
    {PrintFormat::F13x18, 13, 18, 1280},
    {PrintFormat::F20x30, 20, 30, 1520},
};

const FormatRow* RowOf(PrintFormat format) {
    for (const FormatRow& row : kFormats)
        if (row.format == format)
            return &row;
    return nullptr;
}

// A height far outside any view; a rectangle this high is never valid, and it keeps the
// arithmetic of the edge test away from overflow.
constexpr double kFarOutside = 1e9;

} // namespace

std::optional<int> RectangleHeight(const HeightRule& rule, int width) {
    if (rule.master) {
        if (!rule.ratio || !std::isfinite(*rule.ratio) || *rule.ratio <= 0)
            return std::nullopt;
        const double height = rule.vertical ? width / *rule.ratio : *rule.ratio * width;
        return int(std::nearbyint(std::clamp(height, -kFarOutside, kFarOutside)));
    }
    const FormatRow* row = RowOf(rule.format);
    if (!row)
        return std::nullopt;
    const long long w = width;
    return int(rule.vertical ? w * row->longSide / row->shortSide : w * row->shortSide / row->longSide);
}

Selection SelectRectangle(const HeightRule& rule, QPoint anchor, QPoint pointer, QSize view) {
    Selection selection;
    selection.width = pointer.x() - anchor.x();
    const std::optional<int> height = RectangleHeight(rule, selection.width);
    if (!height) {
        selection.ratioMissing = rule.master;
        return selection;
    }
    selection.height = *height;
    // The rectangle reaches from the anchor toward the pointer in both directions.
    if ((pointer.x() < anchor.x() && pointer.y() > anchor.y()) ||
        (pointer.x() > anchor.x() && pointer.y() < anchor.y()))
        selection.height = -selection.height;
    const long long farX = (long long)anchor.x() + selection.width;
    const long long farY = (long long)anchor.y() + selection.height;
    selection.valid = pointer.x() != 0 && pointer.y() != 0 && pointer.x() < view.width() &&
                      pointer.y() < view.height() && farX >= 0 && farY >= 0 && farX <= view.width() &&
                      farY <= view.height();
    return selection;
}

int MinimumSide(PrintFormat format) {
    const FormatRow* row = RowOf(format);
    return row ? row->minimum : 0;
}

QString CropAdvice(PrintFormat format, bool vertical, int regionWidth, int regionHeight) {
    const FormatRow* row = RowOf(format);
    if (!row || (vertical ? regionHeight : regionWidth) >= row->minimum)
        return QString();
    return QStringLiteral(
               "Um gute %1x%2 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine %3 von %4 "
               "Pixel haben! ")
        .arg(row->shortSide)
        .arg(row->longSide)
        .arg(vertical ? QStringLiteral("Mindesthöhe") : QStringLiteral("Mindestbreite"))
        .arg(row->minimum);
}

} // namespace CropRules
