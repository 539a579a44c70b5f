/*
 * Turns a picture's embedded ICC profile into a conversion to sRGB and applies it to decoded
 * pixels. ToScreen gives none for no profile, an invalid one, sRGB itself or an identity
 * transform, and Apply then returns at once, as it does for a null image.
 */
#include "ScreenColours.h"

#include "Metadata.h"

#include <QColorSpace>

namespace ScreenColours {

std::optional<QColorTransform> ToScreen(const QByteArray& metadata) {
    const QByteArray profile = Metadata::IccProfile(metadata);
    if (profile.isEmpty())
        return std::nullopt;
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    const QColorSpace screen(QColorSpace::SRgb);
    if (!space.isValid() || space == screen)
        return std::nullopt;
    QColorTransform transform = space.transformationToColorSpace(screen);
    if (transform.isIdentity())
        return std::nullopt;
    return transform;
}

void Apply(QImage& image, const std::optional<QColorTransform>& toScreen) {
    if (!toScreen || image.isNull())
        return;
    if (image.format() == QImage::Format_RGB32) {
        image.applyColorTransform(*toScreen);
        return;
    }
    // Other formats go through an RGB32 copy and are converted back to their own.
    const QImage::Format own = image.format();
    QImage converted = image.convertToFormat(QImage::Format_RGB32);
    converted.applyColorTransform(*toScreen);
    image = converted.convertToFormat(own);
}

} // namespace ScreenColours
