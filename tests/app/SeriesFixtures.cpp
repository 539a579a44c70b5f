/*
 * Builds the pictures and file readings that the main window's tests compare. A gradient image is
 * written in a format picked from the path's extension, and results are read back as raw bytes or
 * as a folder's file names.
 */
#include "SeriesFixtures.h"

#include "Codecs.h"

#include <QDir>
#include <QFile>

#include <algorithm>

QImage GradientPicture(int width, int height) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Blue climbs with x and green with y. max(1, …) keeps a one-pixel side from dividing
            // by zero; at width 64, x 0 gives 0 and x 63 gives 63*255/63 = 255.
            row[3 * x] = uchar(x * 255 / std::max(1, width - 1));
            row[3 * x + 1] = uchar(y * 255 / std::max(1, height - 1));
            row[3 * x + 2] = 90;
        }
    }
    return image;
}

void WriteTestPicture(const QString& path, int width, int height) {
    const QString upper = path.toUpper();
    // The extension is matched anywhere in the upper-cased path, TIF first, so "a.tif" and
    // "A.TIFF" both give TIF. Anything unmatched, such as .png, becomes JPEG.
    const int format = upper.contains(QLatin1String(".TIF"))   ? Codecs::kFormatTifLzw
                       : upper.contains(QLatin1String(".GIF")) ? Codecs::kFormatGif
                       : upper.contains(QLatin1String(".BMP")) ? Codecs::kFormatBmp
                                                               : Codecs::kFormatJpeg422;
    Codecs::WritePicture(GradientPicture(width, height), path, format, format == Codecs::kFormatGif ? 8 : 24,
                         2);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file yields an empty array rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString& folder) {
    // Only bare names come back, sorted, with subfolders left out.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
