#include "PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PrintLayout {
namespace {

constexpr double kMmPerInch = 25.4;

int Round(double value) {
    return int(std::nearbyint(value));
}

} // namespace

double MmToReport(double mm) {
    return mm / kMmPerInch * kReportDpi;
}

double ReportToMm(double reportPixels) {
    return reportPixels / kReportDpi * kMmPerInch;
}

int FreeSize(double centimetres) {
    return Round(centimetres * kSize9x13 / 13.0);
}

std::optional<int> FreeSizeFromText(const QString& text, QLocale locale) {
    // "13.5" in German settings is no number: the point is no decimal separator there, and not a
    // thousands separator either in a size typed in centimetres.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double centimetres = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(centimetres))
        return std::nullopt;
    const double size = std::nearbyint(centimetres * kSize9x13 / 13.0);
    // A size of nothing or less prints nothing; one beyond the integers of the report no picture.
    if (size < 1 || size > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(size);
}

QSize PrintImageSize(QSize picture, int size) {
    if (picture.isEmpty())
        return QSize();
    // A picture of extreme shape still prints as a line at least one pixel thick.
    const double r = double(picture.width()) / picture.height();
    if (r >= 1)
        return QSize(size, std::max(1, Round(size / r)));
    return QSize(std::max(1, Round(size * r)), size);
}

int DetailBandHeight(QSize printImage) {
    return printImage.height() + 30;
}

QSize SharpPixelSize(QSize reportSize, QSize picture) {
    if (reportSize.isEmpty() || picture.isEmpty())
        return QSize();
    const double scale = std::min(kSharpDpi / kReportDpi * std::max(reportSize.width(), reportSize.height()) /
                                      std::max(picture.width(), picture.height()),
                                  1.0);
    return QSize(std::max(1, Round(picture.width() * scale)), std::max(1, Round(picture.height() * scale)));
}

int ThumbnailCellLeft(int cell) {
    constexpr int lefts[kThumbnailsPerRow] = {8, 184, 360, 536};
    return lefts[cell];
}

int ThumbnailLabelWidth(int cell) {
    // The last cell ends at the band's right edge.
    return cell == kThumbnailsPerRow - 1 ? 161 : 169;
}

int ThumbnailRows(int entries) {
    return entries <= 0 ? 0 : (entries + kThumbnailsPerRow - 1) / kThumbnailsPerRow;
}

PageFlow::PageFlow(double firstTop, double pageTop, double bottom)
    : pageTop(pageTop), bottom(bottom), next(firstTop) {}

BandPlacement PageFlow::Place(double height) {
    BandPlacement placement;
    // An empty page takes any band. Below a title there is less room than on a later page, so a
    // band that does not fit there goes to the next page even when nothing else is on the first.
    const bool emptyPage = bandsOnPage == 0 && next == pageTop;
    if (next + height > bottom && !emptyPage) {
        ++page;
        next = pageTop;
        bandsOnPage = 0;
        placement.newPage = true;
    }
    placement.page = page;
    placement.top = next;
    next += height;
    ++bandsOnPage;
    return placement;
}

} // namespace PrintLayout
