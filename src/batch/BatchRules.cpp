/*
 * Parses the typed width, scales a picture's size to it, picks the largest oversized result and
 * darkens a colour, all without state, so each function can be called alone.
 */
#include "BatchRules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace BatchRules {

std::optional<int> ReadWidth(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // A text the user's locale refuses is tried again in the C locale; zero and negatives fail at
    // the next check.
    int width = QLocale().toInt(trimmed, &ok);
    if (!ok)
        width = QLocale::c().toInt(trimmed, &ok);
    if (!ok || width < 1)
        return std::nullopt;
    return width;
}

QSize ResizedSize(int width, QSize picture) {
    // Example: 4000×3000 at width 800 gives ratio 1.333… and height 600.
    const double ratio = double(picture.width()) / double(picture.height());
    const double height = std::nearbyint(double(width) / ratio);
    // Far beyond any picture the engine makes; the caller refuses such a size.
    return QSize(width, int(std::clamp(height, 1.0, double(std::numeric_limits<int>::max()))));
}

namespace {

// 9 * value / 10 with an exact half going to the even neighbour.
int NinetyPercent(int value) {
    // Integer arithmetic keeps the half exact: white, 255, gives 2295, so whole 229 with rest 5,
    // and odd 229 rounds up to 230.
    const int tenths = 9 * value;
    const int whole = tenths / 10;
    const int rest = tenths % 10;
    return rest > 5 || (rest == 5 && whole % 2 == 1) ? whole + 1 : whole;
}

} // namespace

std::optional<QSize> LargeResult(int width, const QList<QSize>& pictures) {
    std::optional<QSize> largest;
    // Starting at the threshold lets only results strictly above it count; the 64-bit pixel
    // product cannot overflow as an int product would.
    qint64 largestPixels = kLargeResultPixels;
    for (const QSize picture : pictures) {
        if (picture.width() <= width || picture.height() <= 0)
            continue;
        const QSize result = ResizedSize(width, picture);
        const qint64 pixels = qint64(result.width()) * result.height();
        if (pixels > largestPixels) {
            largestPixels = pixels;
            largest = result;
        }
    }
    return largest;
}

QColor ShadowColorOf(const QColor& background) {
    return QColor(NinetyPercent(background.red()), NinetyPercent(background.green()),
                  NinetyPercent(background.blue()));
}

} // namespace BatchRules
