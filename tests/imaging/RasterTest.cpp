// Raster operations: geometry, region-bound fills and copies, the framed shape, filters, red-eye.
#include "Raster.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Reads pixel (x, y) assuming three bytes per pixel stored blue, green, red, the layout
// Pixels::NewBitmap gives; no bounds are checked, so x and y must lie inside the picture.
QColor PixelAt(const QImage& picture, int x, int y) {
    const uchar* p = picture.constScanLine(y) + x * 3;
    return QColor(p[2], p[1], p[0]);
}

// Writes the bytes in the same blue, green, red order that PixelAt reads, so a colour set here
// reads back unchanged; the colour's alpha is dropped.
void SetPixelAt(QImage& picture, int x, int y, QColor colour) {
    uchar* p = picture.scanLine(y) + x * 3;
    p[0] = uchar(colour.blue());
    p[1] = uchar(colour.green());
    p[2] = uchar(colour.red());
}

// A picture whose every pixel tells its position apart from its neighbours.
QImage Numbered(int width, int height) {
    // Red is x and green is y (both mod 256), so in pictures under 256 pixels each way red and
    // green alone tell every position apart, and blue mixes both. In a 300-wide picture x = 0 and
    // x = 256 share all three channels, since 256 * 7 is also 0 mod 256.
    QImage picture = Pixels::NewBitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelAt(picture, x, y, QColor(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return picture;
}

QImage Uniform(int width, int height, QColor colour) {
    QImage picture = Pixels::NewBitmap(width, height);
    // An empty QRegion stands for the whole picture here; the Combine test below relies on the
    // same meaning.
    Raster::Fill(picture, QRegion(), colour);
    return picture;
}

void ForEachPixel(const QImage& picture, const std::function<void(int, int)>& check) {
    // Rows are the outer loop and columns the inner one. An ASSERT inside check returns only from
    // that lambda call, so a failing pixel is reported and the scan goes on with the next one.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            check(x, y);
}

TEST(RasterGeometry, QuarterAndHalfTurnsMoveEveryPixel) {
    const int w = 64, h = 48;
    const QImage source = Numbered(w, h);
    struct Case {
        int angle;
        QSize size;
        std::function<QPoint(int, int)> target; // where source pixel (x, y) ends up
    };
    // A quarter turn at 9000 is clockwise in picture coordinates: source (0, 0) lands at (47, 0),
    // the top-right corner of the 48 x 64 result. 27000 turns the other way, and both swap width
    // and height.
    const Case cases[] = {
        {9000, QSize(h, w), [&](int x, int y) { return QPoint(h - 1 - y, x); }},
        {18000, QSize(w, h), [&](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); }},
        {27000, QSize(h, w), [&](int x, int y) { return QPoint(y, w - 1 - x); }},
    };
    for (const Case& c : cases) {
        const QImage turned = Raster::Rotate(source, c.angle, true, Qt::white);
        // The size is checked first so that the pixel loop below never reads outside the turned
        // picture.
        ASSERT_EQ(turned.size(), c.size) << c.angle;
        ForEachPixel(source, [&](int x, int y) {
            const QPoint to = c.target(x, y);
            ASSERT_EQ(PixelAt(turned, to.x(), to.y()), PixelAt(source, x, y))
                << c.angle << " at " << x << "," << y;
        });
    }
}

TEST(RasterGeometry, FlipAndReverseMirror) {
    const QImage source = Numbered(20, 10);
    QImage flipped = source.copy();
    // Flip mirrors top to bottom (row y goes to 9 - y in the 10-row picture) and Reverse mirrors
    // left to right (column x goes to 19 - x); each works in place on its own copy.
    Raster::Flip(flipped);
    QImage reversed = source.copy();
    Raster::Reverse(reversed);
    ForEachPixel(source, [&](int x, int y) {
        ASSERT_EQ(PixelAt(flipped, x, 9 - y), PixelAt(source, x, y));
        ASSERT_EQ(PixelAt(reversed, 19 - x, y), PixelAt(source, x, y));
    });
}

TEST(RasterResize, GivesTheAskedSizeForEveryKind) {
    const QImage source = Numbered(300, 200);
    for (auto kind : {Raster::SizeKind::Plain, Raster::SizeKind::Resample, Raster::SizeKind::Bicubic}) {
        // Both a reduction (300 x 200 to 105 x 70) and an enlargement to 900 x 601, whose height
        // is not a whole multiple of the source, must give exactly the asked size for every kind.
        EXPECT_EQ(Raster::Resize(source, 105, 70, kind).size(), QSize(105, 70));
        EXPECT_EQ(Raster::Resize(source, 900, 601, kind).size(), QSize(900, 601));
    }
}

TEST(RasterResize, StrongReductionDoesNotAlias) {
    // A one-pixel checkerboard reduced 40 times must come out as even grey, not as a moire of
    // black and white samples.
    QImage board = Pixels::NewBitmap(1200, 800);
    // (x + y) % 2 alternates along both axes, so every 40 x 40 block that becomes one output pixel
    // holds 800 white and 800 black pixels and averages about 127.5.
    ForEachPixel(board, [&](int x, int y) { SetPixelAt(board, x, y, (x + y) % 2 ? Qt::white : Qt::black); });
    // Plain is left out; only Resample and Bicubic are held to the no-aliasing rule.
    for (auto kind : {Raster::SizeKind::Resample, Raster::SizeKind::Bicubic}) {
        const QImage small = Raster::Resize(board, 30, 20, kind);
        // The board is grey on average, so green alone stands for all three channels; 8 leaves
        // room for rounding and filter weights.
        ForEachPixel(small, [&](int x, int y) { ASSERT_NEAR(PixelAt(small, x, y).green(), 128, 8); });
    }
}

// One action applied within a region, with its name for failure messages and the single colour
// every pixel inside the region must have afterwards.
struct RegionCase {
    const char* name;
    std::function<void(QImage&, const QRegion&)> apply;
    QColor expectedInside;
};

TEST(RasterRegion, FillAndCombineStayInsideAnEllipse) {
    // The ellipse in the 41 x 27 rectangle at (10, 5) lies wholly inside the 60 x 40 test picture
    // and covers roughly pi * 20.5 * 13.5, about 870 pixels.
    const QRegion ellipse(QRect(10, 5, 41, 27), QRegion::Ellipse);
    const QImage other = Uniform(80, 60, QColor(1, 2, 3));
    const RegionCase cases[] = {
        {"Fill", [](QImage& p, const QRegion& r) { Raster::Fill(p, r, QColor(200, 10, 20)); },
         QColor(200, 10, 20)},
        {"Combine",
         [&](QImage& p, const QRegion& r) {
             // The target rectangle is the whole 60 x 40 picture, and the 80 x 60 source read from
             // (5, 5) covers it fully, so the region alone decides which pixels change.
             Raster::Combine(p, r, QRect(0, 0, 60, 40), other, QPoint(5, 5));
         },
         QColor(1, 2, 3)},
    };
    for (const RegionCase& c : cases) {
        const QImage original = Numbered(60, 40);
        QImage picture = original.copy();
        c.apply(picture, ellipse);
        int inside = 0;
        ForEachPixel(picture, [&](int x, int y) {
            if (ellipse.contains(QPoint(x, y))) {
                ++inside;
                ASSERT_EQ(PixelAt(picture, x, y), c.expectedInside) << c.name;
            } else {
                ASSERT_EQ(PixelAt(picture, x, y), PixelAt(original, x, y))
                    << c.name << " outside at " << x << "," << y;
            }
        });
        // Guards against an empty or shrunken region, where the loop would pass without checking
        // any inside pixel.
        EXPECT_GT(inside, 600) << c.name;
    }
}

TEST(RasterRegion, CombineCopiesTheSourceRectangleClippedToBothPictures) {
    const QImage source = Numbered(30, 30);
    QImage target = Uniform(20, 20, Qt::white);
    // Source rectangle (25,25)-(34,34) reaches past the source: only its 5 x 5 part arrives.
    Raster::Combine(target, QRegion(), QRect(2, 3, 10, 10), source, QPoint(25, 25));
    ForEachPixel(target, [&](int x, int y) {
        // Target (2, 3) takes source (25, 25), so target (x, y) takes source (x + 23, y + 22);
        // only source columns and rows 25..29 exist, hence the 5 x 5 block at x 2..6, y 3..7.
        const bool copied = x >= 2 && x < 7 && y >= 3 && y < 8;
        ASSERT_EQ(PixelAt(target, x, y), copied ? PixelAt(source, x + 23, y + 22) : QColor(Qt::white))
            << x << "," << y;
    });
}

TEST(RasterShape, ThumbnailFrameLeavesExactlyTheTwoUncoveredCorners) {
    const int w = 93, h = 70;
    const QColor marker(10, 20, 30), silver(192, 192, 192), shadow(234, 234, 234);
    QImage picture = Uniform(w, h, marker);
    Raster::ShapeSettings shape;
    shape.rect = QRect(0, 0, w, h);
    shape.borderColor = silver;
    shape.borderThickness = 1;
    shape.innerBandStyle = Raster::BandStyle::Raised;
    shape.innerBandThickness = 5;
    shape.innerBandHilite = Qt::white;
    shape.innerBandShadow = Qt::white;
    shape.outerBandStyle = Raster::BandStyle::None;
    shape.outerBandThickness = 5;
    shape.shadowColor = shadow;
    shape.shadowX = 2;
    shape.shadowY = 2;
    Raster::Draw3dShape(picture, shape);

    // The drop shadow offset by (2, 2) leaves a 91 x 68 face at the origin. Over it come 1 silver
    // border pixel and a 5-pixel inner band, white on both sides, so 6 pixels are covered from
    // each face edge; the outer band adds nothing.
    const QRect face(0, 0, w - 2, h - 2);
    const QRect inside = face.adjusted(6, 6, -6, -6);
    // The 2-pixel shadow strip along the right and bottom misses the 2 x 2 corners at top-right
    // and bottom-left, which keep the marker: (92, 0) stays marker while (92, 3) is shadow.
    const QRect topRight(w - 2, 0, 2, 2), bottomLeft(0, h - 2, 2, 2);
    ForEachPixel(picture, [&](int x, int y) {
        const QPoint p(x, y);
        QColor expected;
        // The order of tests matters: the corners lie outside the face and must be caught before
        // the shadow case.
        if (inside.contains(p) || topRight.contains(p) || bottomLeft.contains(p))
            expected = marker;
        else if (!face.contains(p))
            expected = shadow;
        else if (!face.adjusted(1, 1, -1, -1).contains(p))
            expected = silver;
        else
            expected = Qt::white;
        ASSERT_EQ(PixelAt(picture, x, y), expected) << x << "," << y;
    });
}

TEST(RasterFilters, GaussianSpreadsALineWithTheSigmaOfItsRadius) {
    for (int radius : {30, 200}) {
        const int w = 2001;
        QImage picture = Uniform(w, 3, Qt::black);
        // A white band wide enough that its spread survives the 8-bit rounding of every pass.
        const int band = radius / 2 | 1;
        // For radius 30 the band is 15 wide (15 | 1) and fills x 993..1007, centred on 1000; for
        // radius 200 it is 101 wide.
        Raster::Fill(picture, QRegion(w / 2 - band / 2, 0, band, 3), Qt::white);
        Raster::GaussianFilter(picture, radius);
        double sum = 0, moment = 0;
        for (int x = 0; x < w; ++x) {
            const double v = PixelAt(picture, x, 1).green();
            sum += v;
            moment += v * (x - w / 2) * (x - w / 2);
        }
        const double sigma = Raster::GaussianSigma(radius);
        // Convolution adds variances, so the spread's variance is the band's plus sigma squared. A
        // band of n equal pixels has variance (n * n - 1) / 12, which is 18.67 for n = 15, and
        // this is subtracted before the square root.
        const double bandVariance = (double(band) * band - 1.0) / 12.0;
        EXPECT_NEAR(std::sqrt(moment / sum - bandVariance), sigma, 0.08 * sigma) << radius;
        EXPECT_NEAR(sum, band * 255.0, band * 255.0 * 0.02) << radius; // brightness is kept
    }
}

TEST(RasterFilters, ZeroStrengthsLeaveThePictureAlone) {
    const QImage original = Numbered(40, 30);
    QImage picture = original.copy();
    // At strength 0 both filters must leave every byte as it was, and QImage equality compares
    // every pixel.
    Raster::GaussianFilter(picture, 0);
    Raster::Sharpen(picture, 0);
    EXPECT_EQ(picture, original);
}

TEST(RasterFilters, SharpenSteepensAnEdge) {
    QImage picture = Uniform(40, 10, QColor(100, 100, 100));
    Raster::Fill(picture, QRegion(20, 0, 20, 10), QColor(150, 150, 150));
    // Sharpening must overshoot on both sides of the edge at x = 20, while a pixel 15 columns away
    // keeps its value.
    Raster::Sharpen(picture, 500);
    EXPECT_LT(PixelAt(picture, 19, 5).green(), 100);
    EXPECT_GT(PixelAt(picture, 20, 5).green(), 150);
    EXPECT_EQ(PixelAt(picture, 5, 5).green(), 100); // flat parts stay
}

TEST(RasterColour, GreyAndBalance) {
    QImage picture = Uniform(4, 4, QColor(255, 0, 0));
    SetPixelAt(picture, 1, 0, QColor(200, 100, 50));
    QImage grey = picture.copy();
    Raster::GrayScale(grey);
    EXPECT_EQ(PixelAt(grey, 0, 0), QColor(76, 76, 76)); // 0.299 * 255
    // With weights 0.299, 0.587 and 0.114, (200, 100, 50) gives 59.8 + 58.7 + 5.7 = 124.2, and
    // pure red gives 76.2; both land on the whole number below.
    EXPECT_EQ(PixelAt(grey, 1, 0), QColor(124, 124, 124));

    const float sepia[3][3] = {{1.0f, 0, 0}, {0, 0.83f, 0}, {0, 0, 0.34f}};
    // Row i of the matrix gives output channel i (red, green, blue) from the input red, green and
    // blue. This diagonal scales green by 0.83 and blue by 0.34, so 100 becomes 83 and 50 becomes
    // 17.
    Raster::BalanceColors(picture, sepia);
    EXPECT_EQ(PixelAt(picture, 1, 0), QColor(200, 83, 17));
    const float mix[3][3] = {{0, 0, 1.0f}, {0, 1.0f, 0}, {2.0f, 0, 0}}; // swap red and blue, double
    // Applied to (200, 83, 17): red takes blue's 17, green keeps 83, and blue becomes 2 * 200 =
    // 400, which is clamped to 255.
    Raster::BalanceColors(picture, mix);
    EXPECT_EQ(PixelAt(picture, 1, 0), QColor(17, 83, 255)); // 400 saturates
}

TEST(RasterRedeye, ReplacesOnlyRedPixelsInsideTheRegion) {
    const QColor red(200, 50, 40), skin(200, 150, 120), eye(74, 141, 222);
    QImage picture = Uniform(40, 20, red);
    Raster::Fill(picture, QRegion(0, 10, 40, 10), skin);
    const QImage original = picture.copy();
    const QRegion region(QRect(5, 0, 20, 20), QRegion::Ellipse);
    // Threshold 140, lightness 0: the red (200, 50, 40) inside the ellipse becomes exactly the eye
    // colour, while the skin inside the ellipse and all red outside it stay.
    Raster::RemoveRedeye(picture, region, eye, 140, 0);
    ForEachPixel(picture, [&](int x, int y) {
        const bool replaced = region.contains(QPoint(x, y)) && y < 10;
        ASSERT_EQ(PixelAt(picture, x, y), replaced ? eye : PixelAt(original, x, y)) << x << "," << y;
    });

    // With lightness the new pixels follow the original: a brighter red pixel stays brighter.
    QImage lit = Uniform(2, 1, QColor(200, 40, 40));
    SetPixelAt(lit, 1, 0, QColor(250, 120, 110));
    // Lightness 100 with black as the new colour: the darker pixel ends black and the brighter one
    // ends grey 56, so the replacement keeps some of the original's brightness.
    Raster::RemoveRedeye(lit, QRegion(0, 0, 2, 1), QColor(0, 0, 0), 100, 100);
    EXPECT_EQ(PixelAt(lit, 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(PixelAt(lit, 1, 0), QColor(56, 56, 56));
}

TEST(RasterRedeye, TakesPupilsButNotBrownIrisesSpecksOrSkin) {
    // A 30 x 30 red pupil on a brown iris whose blue is low, with a pink rim to its right where it
    // blends into a catch-light; beside it dark red specks as noise puts them on a lip's edge.
    const QColor iris(93, 55, 16), pupil(200, 36, 34), pink(219, 154, 152), lipLine(90, 40, 40);
    QImage picture = Uniform(60, 40, iris);
    Raster::Fill(picture, QRegion(5, 5, 30, 30), pupil);
    Raster::Fill(picture, QRegion(35, 5, 2, 30), pink);
    Raster::Fill(picture, QRegion(45, 0, 15, 40), lipLine);
    for (const QPoint speck : {QPoint(48, 10), QPoint(52, 20), QPoint(55, 30)})
        SetPixelAt(picture, speck.x(), speck.y(), QColor(100, 38, 35));
    const QImage original = picture.copy();
    // The region is the whole picture, so only the colour rules decide: the pupil turns black, the
    // pink rim loses its red cast, and the iris, lip line and specks stay.
    Raster::RemoveRedeye(picture, QRegion(picture.rect()), Qt::black, 140, 100);
    ForEachPixel(picture, [&](int x, int y) {
        const bool inPupil = x >= 5 && x < 35 && y >= 5 && y < 35;
        const bool inRim = x >= 35 && x < 37 && y >= 5 && y < 35;
        if (inPupil) {
            ASSERT_EQ(PixelAt(picture, x, y), QColor(0, 0, 0)) << x << "," << y;
        } else if (inRim) {
            // Grey instead of pink: red no longer stands out.
            const QColor c = PixelAt(picture, x, y);
            ASSERT_LT(c.red() - std::max(c.green(), c.blue()), 10) << x << "," << y;
        } else {
            ASSERT_EQ(PixelAt(picture, x, y), PixelAt(original, x, y)) << x << "," << y;
        }
    });
}

TEST(RasterRedeye, ThresholdDecidesWhatCountsAsRed) {
    const QColor pale(180, 80, 80); // red 2.25 times its green and blue
    // For this colour the decision flips between 130 and 140. std::pair{60, true} fixes the
    // element type for the rest of the braced list.
    for (auto [threshold, replaced] : {std::pair{60, true}, {130, true}, {140, false}, {190, false}}) {
        QImage picture = Uniform(3, 3, pale);
        Raster::RemoveRedeye(picture, QRegion(0, 0, 3, 3), Qt::black, threshold, 0);
        EXPECT_EQ(PixelAt(picture, 1, 1) == QColor(Qt::black), replaced) << threshold;
    }
}

} // namespace
