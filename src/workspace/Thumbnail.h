// The thumbnail of a series picture: a fixed height with the picture's proportions, framed by a
// raised white band with a light drop shadow, the two corners the frame leaves uncovered white.
// A plain function, so worker threads can make thumbnails while the list is filled.
#pragma once

#include "Codecs.h"
#include "Raster.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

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

// The camera's own thumbnail of a JPEG file (its EXIF IFD1), upright, standing in for a reduced
// decode that must cover minSize: only a valid JPEG at least that large once turned, with the
// picture's aspect ratio within a pixel (a 4:3 thumbnail padded with black bars for a 16:9 photo is
// not the photo). info and metadata are the file's, as a reduced decode gives them. Empty when
// there is no such thumbnail or the file's headers cannot be read: the caller decodes the picture.
std::optional<Codecs::LoadedPicture> CameraThumbnail(const QString& path, QSize minSize);

} // namespace Thumbnail
