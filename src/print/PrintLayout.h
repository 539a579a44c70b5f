// The arithmetic of the printed pages, in report pixels of 96 per inch: print sizes, the size of
// a print image and its band, the pixels a sharp print needs, the cells of the contact sheet and
// where the page breaks fall. Pure functions that the dialogs and reports call.
#pragma once

#include <QLocale>
#include <QSize>
#include <QString>

#include <optional>

namespace PrintLayout {

constexpr double kReportDpi = 96.0;
// Pictures are prepared for this resolution of their printed size.
constexpr double kSharpDpi = 300.0;

double MmToReport(double mm);
double ReportToMm(double reportPixels);

// The print sizes of the print-size dialog's formats (longer side in report pixels).
constexpr int kSize9x13 = 495;
constexpr int kSize10x15 = 571;
constexpr int kSize13x18 = 686;
constexpr int kSizeDinA4 = 686;
constexpr int kSizeDinA5 = 457;

// The free size for a width in centimetres: cm * 495 / 13, rounded with halves to even.
int FreeSize(double centimetres);
// The free size typed as text in the locale's notation (a comma in German settings); nothing when
// the text is not a positive number or the size would not fit the report's integer pixels.
std::optional<int> FreeSizeFromText(const QString& text, QLocale locale = QLocale());

// The size in report pixels of a picture printed with its longer side at size: landscape and
// square pictures size x round(size / r), portrait pictures round(size * r) x size, where r is
// width / height and rounding takes halves to the even neighbour.
QSize PrintImageSize(QSize picture, int size);
// A photo report's detail band: the print image and 30 pixels above it for the caption.
int DetailBandHeight(QSize printImage);

// The pixels a print image needs to print at 300 dpi in the given report size, never more than
// the picture has: the picture's proportions with its longer side at most its own.
QSize SharpPixelSize(QSize reportSize, QSize picture);

// The contact sheet: four cells per row, each a name label above a picture.
constexpr int kThumbnailsPerRow = 4;
constexpr int kThumbnailSize = 120;
int ThumbnailCellLeft(int cell);
int ThumbnailLabelWidth(int cell);
// Rows of four for so many entries.
int ThumbnailRows(int entries);

// Where the detail bands of a report fall: each band goes below the one before, and to the top of
// a new page when it would reach into the page footer. A band taller than a whole page starts a
// page of its own and is clipped there, so the report always ends.
struct BandPlacement {
    int page = 1;   // from 1
    double top = 0; // report pixels from the paper's top edge
    bool newPage = false;
};

class PageFlow {
public:
    // firstTop: where details start on the first page (below the title band); pageTop: on later
    // pages; bottom: where the page footer starts.
    PageFlow(double firstTop, double pageTop, double bottom);
    BandPlacement Place(double height);
    int Page() const { return page; }

private:
    double pageTop;
    double bottom;
    double next;
    int page = 1;
    int bandsOnPage = 0;
};

} // namespace PrintLayout
