/*
 * Converts between pixels and centimetres or millimetres at a list resolution.
 */
#include "SizeUnits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace SizeUnits {

int RoundToPixels(double value) {
    if (std::isnan(value))
        return 0;
    // Clamping first keeps the conversion to int defined for huge or infinite values.
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return int(std::nearbyint(std::clamp(value, kLow, kHigh)));
}

std::optional<int> DpiAt(int index) {
    constexpr int kDpi[] = {72, 96, 150, 200, 300, 400, 600};
    if (index < 0 || index >= int(std::size(kDpi)))
        return std::nullopt;
    return kDpi[index];
}

double PixelsToLength(int pixels, int dpi, int unitFactor) {
    // 300 pixels at 300 dpi give 2.54 centimetres, or 25.4 with unitFactor 10.
    return double(pixels) / dpi * 2.54 * unitFactor;
}

int LengthToPixels(double length, int dpi, int unitFactor) {
    return RoundToPixels(length / 2.54 * dpi / unitFactor);
}

} // namespace SizeUnits
