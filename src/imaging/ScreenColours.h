// A picture keeps its own colour space: the edit cycle writes its pixels as they are, with their
// profile attached, so nothing is converted twice. The screen shows sRGB, so what is painted, and
// what becomes a list thumbnail (which carries no profile), is converted from the picture's
// profile first. A picture without a profile, or with one Qt cannot use, counts as sRGB.
#pragma once

#include <QByteArray>
#include <QColorTransform>
#include <QImage>

#include <optional>

namespace ScreenColours {

// The conversion from the colour profile among a picture's metadata segments (Metadata.h) to
// sRGB; none where there is nothing to convert.
std::optional<QColorTransform> ToScreen(const QByteArray& metadata);

// The pixels converted (RGB32 in place; other formats through RGB32 and back to their own).
void Apply(QImage& image, const std::optional<QColorTransform>& toScreen);

} // namespace ScreenColours
