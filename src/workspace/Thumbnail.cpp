#include "Thumbnail.h"

#include "ScreenColours.h"

#include <algorithm>
#include <cmath>

namespace Thumbnail {

int WidthFor(QSize picture, int height) {
    if (picture.isEmpty() || height <= 0)
        return 0;
    // Clamped before it becomes an int: a picture 30 million times wider than high would overflow.
    const double exact = double(height) * picture.width() / picture.height();
    return int(std::nearbyint(std::clamp(exact, 1.0, double(kMaxWidthPerHeight) * height)));
}

QImage Framed(const QImage& pixels, QSize original, int height, Raster::ShapeSettings frame,
              const QByteArray& metadata) {
    const int width = WidthFor(original.isEmpty() ? pixels.size() : original, height);
    if (width <= 0 || height <= 0 || pixels.isNull())
        return QImage();
    QImage thumbnail = Raster::Resize(pixels, width, height, Raster::SizeKind::Bicubic);
    ScreenColours::Apply(thumbnail, ScreenColours::ToScreen(metadata));
    frame.rect = QRect(0, 0, width, height);
    Raster::Draw3dShape(thumbnail, frame);
    Raster::Fill(thumbnail, QRegion(0, height - 2, 2, 2), Qt::white);
    Raster::Fill(thumbnail, QRegion(width - 2, 0, 2, 2), Qt::white);
    return thumbnail;
}

} // namespace Thumbnail
