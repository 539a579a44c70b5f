// The resize dialog's units: pixels against centimetres or millimetres at a resolution.
#pragma once

#include <optional>

namespace SizeUnits {

// 1 for centimetres, 10 for millimetres.
constexpr int kCentimetres = 1;
constexpr int kMillimetres = 10;

// The resolutions of the dialog's list, by position (72 to 600 dpi); nothing for no position.
std::optional<int> DpiAt(int index);

// pixels / dpi * 2.54 * unitFactor.
double PixelsToLength(int pixels, int dpi, int unitFactor);

// round(length / 2.54 * dpi / unitFactor), halves to the even neighbour, held to the int range.
int LengthToPixels(double length, int dpi, int unitFactor);

// A computed side in whole pixels: rounded, halves to the even neighbour, held to the int range
// (0 for a value that is not a number).
int RoundToPixels(double value);

} // namespace SizeUnits
