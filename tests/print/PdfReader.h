// Reading a PDF file back with the poppler tools: its pages, the pictures placed on them, its
// text, and a page rendered to pixels.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace PdfReader {

int PageCount(const QString& pdf);
// The paper of the first page in points.
QSizeF PageSizePoints(const QString& pdf);

struct Picture {
    int page = 0;
    int width = 0; // pixels
    int height = 0;
    double xPpi = 0;
    double yPpi = 0;
    // The printed size in report pixels (96 per inch), from the pixels and their resolution.
    double PrintedWidth() const { return width / xPpi * 96.0; }
    double PrintedHeight() const { return height / yPpi * 96.0; }
};
QList<Picture> Pictures(const QString& pdf);

// The text of one page (from 1), or of all pages when page is 0.
QString Text(const QString& pdf, int page = 0);

// A page rendered at 96 dpi, so one pixel is one report pixel.
QImage RenderPage(const QString& pdf, int page);

// The bounding boxes of the separate coloured areas of a rendered page (pictures; the text is
// black and the paper white), top to bottom and left to right.
QList<QRect> ColouredAreas(const QImage& page);

} // namespace PdfReader
