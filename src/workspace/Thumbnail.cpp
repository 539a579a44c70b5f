#include "Thumbnail.h"

#include "Exif.h"
#include "Metadata.h"
#include "Orientation.h"
#include "ScreenColours.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

namespace {

// The camera's data and its thumbnail lie in the segments before the picture's frame header; a
// file whose headers are longer than this (a large colour profile) is decoded as any other.
constexpr qint64 kHeadBytes = 256 << 10;
// A thumbnail lies within one segment of at most 64 KB; the most its decode may take is that of a
// picture whose pixels would be four times the headers read.
constexpr qint64 kThumbnailDecodeBytes = 4 * kHeadBytes * 3;

// Whether a thumbnail's stored size can stand for the picture's stored size in a decode that must
// cover minSize.
bool FitsPicture(QSize thumbnail, QSize picture, QSize minSize, int orientation) {
    if (thumbnail.isEmpty() || picture.isEmpty())
        return false;
    const QSize upright = Orientation::SwapsSides(orientation) ? thumbnail.transposed() : thumbnail;
    if (upright.width() < minSize.width() || upright.height() < minSize.height())
        return false;
    // Within a pixel of the picture's proportions, either side computed from the other.
    const qint64 crossHeight = qint64(thumbnail.height()) * picture.width();
    const qint64 crossWidth = qint64(thumbnail.width()) * picture.height();
    return std::llabs(crossHeight - crossWidth) <= std::max(picture.width(), picture.height());
}

} // namespace

std::optional<Codecs::LoadedPicture> CameraThumbnail(const QString& path, QSize minSize) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kHeadBytes);
    try {
        const Codecs::PictureInfo info = Codecs::DescribeJpeg(head);
        const QByteArray embedded = TExif::EmbeddedThumbnail(head);
        if (embedded.isEmpty())
            return std::nullopt;
        // Decoded as stored: the camera's orientation of the picture turns it.
        const Codecs::PictureInfo stored = Codecs::DescribeJpeg(embedded);
        if (stored.orientation != 1)
            return std::nullopt;
        const QSize picture = Orientation::SwapsSides(info.orientation) ? QSize(info.height, info.width)
                                                                        : QSize(info.width, info.height);
        if (!FitsPicture(QSize(stored.width, stored.height), picture, minSize, info.orientation))
            return std::nullopt;
        Codecs::LoadedPicture thumbnail = Codecs::DecodePicture(embedded, QSize(), kThumbnailDecodeBytes);
        thumbnail.image = Orientation::Upright(thumbnail.image, info.orientation);
        thumbnail.info = info;
        thumbnail.metadata = Metadata::OfJpeg(head);
        return thumbnail;
    } catch (const std::exception&) {
        // A damaged header or thumbnail: the picture itself is decoded.
        return std::nullopt;
    }
}

} // namespace Thumbnail
