// The page arithmetic: print sizes, picture and band sizes, sharp pixels, the contact sheet's cells
// and the page breaks, with the figures of the printed pages in millimetres.
#include "PrintLayout.h"
#include "QuickRep.h"

#include <gtest/gtest.h>

namespace {

using namespace PrintLayout;

// The printed size puts size on the longer side, which is the width when the picture is square.
// The shorter side is scaled and rounded half to even, so 247.5 and 248.5 both give 248, and it
// never drops below 1. The band is always the printed height plus 30.
TEST(PrintLayout, PrintImageSizesAndTheirBands) {
    struct Case {
        QSize picture;
        int size;
        QSize printed;
        int band;
    };
    const Case cases[] = {
        {{1500, 1000}, 495, {495, 330}, 360}, // 9 x 13 landscape
        {{1000, 1500}, 495, {330, 495}, 525}, // upright
        {{800, 800}, 686, {686, 686}, 716},   // square counts as landscape
        {{2000, 1000}, 495, {495, 248}, 278}, // 247.5 rounds to the even 248
        {{2000, 1000}, 497, {497, 248}, 278}, // 248.5 too
        {{1000, 2000}, 495, {248, 495}, 525}, // and across in portrait
        {{1500, 1000}, 120, {120, 80}, 110},  // contact sheet
        {{1000, 1500}, 120, {80, 120}, 150},
        {{4000, 3000}, 571, {571, 428}, 458}, // 10 x 15 of a camera picture: 428.25
        {{65500, 1}, 495, {495, 1}, 31},      // extreme shapes print a line, never nothing
        {{1, 65500}, 120, {1, 120}, 150},
        {{3000, 4000}, 457, {343, 457}, 487}, // DIN A5 upright: 342.75
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintImageSize(c.picture, c.size), c.printed)
            << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(DetailBandHeight(c.printed), c.band);
    }
    // A null picture size gives an empty print size.
    EXPECT_TRUE(PrintImageSize(QSize(), 495).isEmpty());
}

// Report units are 96 per inch, so the pixels are printed units / 96 * 300, rounded; 120 x 80
// gives 375 x 250. The result is capped at the picture's own pixels: 495 would need 1547, so a
// 1500 wide picture stays 1500 x 1000.
TEST(PrintLayout, SharpPicturesHave300DpiOfTheirPrintedSizeButNeverMorePixelsThanThePicture) {
    struct Case {
        QSize printed;
        QSize picture;
        QSize pixels;
    };
    const Case cases[] = {
        {{571, 428}, {4000, 3000}, {1784, 1338}}, // 571 / 96 * 300 = 1784.4
        {{428, 571}, {3000, 4000}, {1338, 1784}}, {{120, 80}, {1500, 1000}, {375, 250}},
        {{495, 330}, {1500, 1000}, {1500, 1000}}, // 1547 would be more than the picture has
        {{495, 371}, {640, 480}, {640, 480}},     {{686, 686}, {3000, 3000}, {2144, 2144}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharpPixelSize(c.printed, c.picture), c.pixels)
            << c.picture.width() << "x" << c.picture.height();
}

// The text is read with the locale's decimal comma; a trailing comma and surrounding spaces are
// accepted. A period in German, group separators, zero, negatives, inf, nan, overflowing values
// and values too small to give a size all yield no size.
TEST(PrintLayout, FreeSizeFromCentimetresInGermanNotation) {
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        const char* text;
        std::optional<int> size;
    };
    const Case cases[] = {
        {"13", 495},  {"20", 762}, {"10", 381},   {"13,5", 514}, {"12,", 457}, {" 9 ", 343},
        {"13.5", {}}, {"", {}},    {"abc", {}},   {"1.300", {}}, {"0", {}},    {"-5", {}},
        {"inf", {}},  {"nan", {}}, {"1e300", {}}, {"0,001", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeSizeFromText(QString::fromLatin1(c.text), german), c.size) << c.text;
    EXPECT_EQ(FreeSize(20), 762);
    // In US English the period is the decimal separator, so "13.5" gives the same 514 as "13,5" in
    // German.
    EXPECT_EQ(FreeSizeFromText(QStringLiteral("13.5"), QLocale(QLocale::English, QLocale::UnitedStates)),
              514);
}

TEST(PrintLayout, ThePrintSizesInMillimetres) {
    struct Case {
        int size;
        double mm;
    };
    const Case cases[] = {{kSize9x13, 130.97},  {kSize10x15, 151.08}, {kSize13x18, 181.50},
                          {kSizeDinA4, 181.50}, {kSizeDinA5, 120.91}, {40, 10.58},
                          {24, 6.35},           {153, 40.48}};
    for (const Case& c : cases)
        EXPECT_NEAR(ReportToMm(c.size), c.mm, 0.005) << c.size;
    // 12.7 mm is half an inch, which is 48 units.
    EXPECT_DOUBLE_EQ(MmToReport(12.7), 48.0);
}

// Cells start 176 units apart from 8. The last one is narrower, 161 instead of 169, so that 536 +
// 161 stays within the 698 wide area. Rows are the count divided by four, rounded up, and 0
// thumbnails give 0 rows.
TEST(PrintLayout, TheContactSheetsCellsAndRows) {
    const int lefts[] = {8, 184, 360, 536};
    const int widths[] = {169, 169, 169, 161};
    for (int cell = 0; cell < kThumbnailsPerRow; ++cell) {
        EXPECT_EQ(ThumbnailCellLeft(cell), lefts[cell]);
        EXPECT_EQ(ThumbnailLabelWidth(cell), widths[cell]);
    }
    const int rows[][2] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {24, 6}, {25, 7}};
    for (const auto& r : rows)
        EXPECT_EQ(ThumbnailRows(r[0]), r[1]) << r[0];
}

// The A4 page as the photo reports lay it out: title band 40, page footer 24.
struct A4Page {
    // The printable area comes from a report set to A4; its top is 48, as the placements below
    // show.
    A4Page() {
        report.Paper = QPageSize::A4;
        area = report.PrintableRect();
    }
    // The first page starts below the 40 high title band, later pages start at the area's top, and
    // bands must end at or above the footer's top. With a top of 48 and a bottom of 1074.5, that
    // gives 88, 48 and 1050.5.
    PageFlow Flow() const { return PageFlow(area.top() + 40, area.top(), area.bottom() - 24); }
    TQuickRep report;
    QRectF area;
};

// The printable height is the paper less 25.4 mm. The first page leaves 254.67 mm for details;
// later pages, with no title, leave 265.25 mm.
TEST(PrintLayout, TheRoomForDetailBandsOnA4AndA5) {
    A4Page a4;
    EXPECT_NEAR(ReportToMm(a4.area.height()), 271.6, 0.01);
    EXPECT_NEAR(ReportToMm(a4.area.height() - 40 - 24), 254.67, 0.01);
    EXPECT_NEAR(ReportToMm(a4.area.height() - 24), 265.25, 0.01);
    EXPECT_NEAR(a4.area.width(), 698, 0.5);
    TQuickRep a5;
    a5.Paper = QPageSize::A5;
    EXPECT_NEAR(ReportToMm(a5.PrintableRect().height()), 210 - 25.4, 0.01);
    EXPECT_NEAR(a5.PrintableRect().width(), 463, 0.5);
}

// The first page holds 962.5 units (1050.5 − 88) and later pages 1002.5 (1050.5 − 48). A band may
// end exactly on the limit. Six contact sheet rows make 918, which fits both, but a seventh makes
// 1071, which fits neither. A band of 1000 misses the first page but fits a later one, and 48 +
// 1000 + 2 = 1050 still lets the 2 join it. A band taller than any page is placed alone on a fresh
// page.
TEST(PrintLayout, PageBreaksFallWhereTheNextBandWouldReachTheFooter) {
    struct Case {
        const char* what;
        std::vector<double> bands;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"two 9 x 13 landscape prints fit the first page, a third does not", {360, 360, 360}, {1, 1, 2}},
        {"six rows of the contact sheet fit every page",
         {153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153},
         {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3}},
        {"upright 13 x 18 prints one to a page", {716, 716, 716}, {1, 2, 3}},
        {"a band exactly as high as the first page's room", {962.5}, {1}},
        {"a band taller than a page gets a page of its own, and the report ends",
         {2000, 100, 2000},
         {2, 3, 4}},
        {"a band too tall for below the title but not for a later page", {1000, 2}, {2, 2}},
    };
    for (const Case& c : cases) {
        A4Page a4;
        PageFlow flow = a4.Flow();
        std::vector<int> pages;
        for (double band : c.bands) {
            const BandPlacement placed = flow.Place(band);
            pages.push_back(placed.page);
            // However the flow breaks, no band is ever placed above the printable area.
            EXPECT_GE(placed.top, a4.area.top()) << c.what;
        }
        EXPECT_EQ(pages, c.pages) << c.what;
    }
    // Without a title the first page is empty too: a band taller than it is printed there.
    A4Page untitled;
    // Here the first page starts at the area's top like every other page, so a too-tall band stays
    // on page 1 and the next band moves to page 2.
    PageFlow bare(untitled.area.top(), untitled.area.top(), untitled.area.bottom() - 24);
    EXPECT_EQ(bare.Place(2000).page, 1);
    EXPECT_EQ(bare.Place(10).page, 2);

    A4Page a4;
    PageFlow flow = a4.Flow();
    // Successive bands stack: 88, then 88 + 360 = 448. The third would end at 1168, past 1050.5,
    // so it opens a page at 48.
    EXPECT_DOUBLE_EQ(flow.Place(360).top, 88);
    EXPECT_DOUBLE_EQ(flow.Place(360).top, 448);
    const BandPlacement third = flow.Place(360);
    EXPECT_TRUE(third.newPage);
    EXPECT_DOUBLE_EQ(third.top, 48);
}

} // namespace
