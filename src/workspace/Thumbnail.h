// The thumbnail of a series picture: a fixed height with the picture's proportions, framed by a
// raised white band with a light drop shadow, the two corners the frame leaves uncovered white.
// A plain function, so worker threads can make thumbnails while the list is filled.
#pragma once

#include "Raster.h"

#include <QImage>
#include <QSize>

namespace Thumbnail {

// A thumbnail is at most this many times as wide as high: a panorama beyond that is squeezed, so a
// picture thousands of times wider than high still gets a thumbnail of a few hundred pixels.
constexpr int kMaxWidthPerHeight = 10;

// The width of a thumbnail of the given height for a picture of the given size (rounded, halves
// to even), at least 1 and at most kMaxWidthPerHeight times the height; 0 for an empty size or
// height.
int WidthFor(QSize picture, int height);

// The framed thumbnail of pixels, which may be a reduced decode of a picture of the size
// original; null when the thumbnail would be empty. frame: the shape settings, whose rectangle
// is set to the thumbnail. metadata: the picture's (Metadata.h); a list thumbnail carries no colour
// profile, so its pixels are converted from the picture's to sRGB.
QImage Framed(const QImage& pixels, QSize original, int height, Raster::ShapeSettings frame,
              const QByteArray& metadata);

} // namespace Thumbnail
