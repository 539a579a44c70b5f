// The pure rules of marking and cropping: the rectangle's height for each format and orientation,
// the master ratio, the direction toward the pointer, when a rectangle may be set, and the advice.
#include "CropRules.h"

#include <gtest/gtest.h>

namespace {

using CropRules::HeightRule;
using CropRules::PrintFormat;

// Checks the pure crop rules through table-driven gtest cases. RectangleHeight turns a width into
// a height for a print format and orientation, or for a master ratio. SelectRectangle builds a
// rectangle from an anchor toward the pointer and decides whether it fits the view. CropAdvice and
// MinimumSide compare a region's long side with each format's minimum. Format and Master build the
// HeightRule that each row feeds in, and the values streamed after each expectation identify the
// failing row.
HeightRule Format(PrintFormat format, bool vertical) {
    HeightRule rule;
    rule.format = format;
    rule.vertical = vertical;
    return rule;
}

// The rule starts from a 10x15 format, so a row only passes if the master flag takes precedence
// over the format: 10x15 horizontal at width 301 gives 301 * 10 / 15 = 200.67, so 200, while ratio
// 0.75 gives 226.
HeightRule Master(std::optional<double> ratio, bool vertical) {
    HeightRule rule = Format(PrintFormat::F10x15, vertical);
    rule.master = true;
    rule.ratio = ratio;
    return rule;
}

// A format height is the width scaled by the format's sides in integer arithmetic. 9x13 horizontal
// at 130 gives 130 * 9 / 13 = 90, and 20x30 vertical at 301 gives 301 * 30 / 20 = 451.5, so 451. A
// negative width, meaning the pointer is left of the anchor, mirrors the positive one. A master
// rule with ratio 0.75 and vertical orientation divides instead: 300 / 0.75 = 400. A free format,
// or a ratio that is absent, zero or negative, yields no height at all.
TEST(CropRules, HeightFollowsTheFormatInIntegersTruncatedTowardZero) {
    struct Case {
        HeightRule rule;
        int width;
        std::optional<int> height;
    } cases[] = {
        {Format(PrintFormat::F9x13, false), 130, 90},
        {Format(PrintFormat::F9x13, true), 90, 130},
        {Format(PrintFormat::F9x13, true), -90, -130},
        {Format(PrintFormat::F10x15, false), 300, 200},
        {Format(PrintFormat::F10x15, true), 200, 300},
        {Format(PrintFormat::F13x18, false), 10, 7},   // 130 / 18 = 7.2
        {Format(PrintFormat::F13x18, false), -10, -7}, // toward zero, not down
        {Format(PrintFormat::F13x18, true), 10, 13},   // 180 / 13 = 13.8
        {Format(PrintFormat::F20x30, false), 301, 200},
        {Format(PrintFormat::F20x30, true), 301, 451},
        {Format(PrintFormat::Free, false), 300, std::nullopt},
        // Master: round(r * w) or round(w / r), halves to the even neighbour.
        {Master(0.75, false), 301, 226}, // 225.75
        {Master(0.75, false), 302, 226}, // 226.5
        {Master(0.75, false), 306, 230}, // 229.5
        {Master(0.75, false), -301, -226},
        {Master(0.75, true), 300, 400},
        {Master(2.0, true), 5, 2}, // 2.5
        {Master(std::nullopt, false), 300, std::nullopt},
        {Master(0.0, true), 300, std::nullopt},
        {Master(-1.5, false), 300, std::nullopt},
    };
    // Each row is checked on its own, so one wrong height does not hide the others. The format is
    // streamed as its integer value.
    for (const Case& c : cases)
        EXPECT_EQ(CropRules::RectangleHeight(c.rule, c.width), c.height)
            << int(c.rule.format) << " vertical " << c.rule.vertical << " master " << c.rule.master
            << " width " << c.width;
}

// The anchor is at (100, 100) in an 800 x 600 view. The width is pointer x minus anchor x. The
// height's sign follows whether the pointer lies above or below the anchor, not the sign of the
// width. For 9x13 vertical with the pointer left and down, the width is -90 but the height is
// +130, whereas RectangleHeight(-90) alone gives -130. A pointer on the left or right border (x 0
// or 800) is refused even when the height fits, while x 799 is accepted. A pointer straight below
// the anchor gives a valid 0 x 0 rectangle.
TEST(CropRules, TheRectangleReachesTowardThePointerAndStaysInsideTheView) {
    const QSize view(800, 600);
    const QPoint anchor(100, 100);
    struct Case {
        const char* what;
        HeightRule rule;
        QPoint pointer;
        int width;
        int height;
        bool valid;
    } cases[] = {
        {"10x15 down and right", Format(PrintFormat::F10x15, false), {400, 350}, 300, 200, true},
        {"10x15 up: above the top", Format(PrintFormat::F10x15, false), {400, 50}, 300, -200, false},
        {"9x13 vertical, right and down", Format(PrintFormat::F9x13, true), {190, 300}, 90, 130, true},
        {"9x13 vertical, left and down", Format(PrintFormat::F9x13, true), {10, 300}, -90, 130, true},
        {"9x13 vertical, left and up", Format(PrintFormat::F9x13, true), {10, 50}, -90, -130, false},
        {"9x13 vertical, right and up", Format(PrintFormat::F9x13, true), {190, 99}, 90, -130, false},
        {"13x18 truncated", Format(PrintFormat::F13x18, false), {110, 120}, 10, 7, true},
        {"pointer straight below the anchor", Format(PrintFormat::F10x15, false), {100, 300}, 0, 0, true},
        {"pointer on the left edge", Format(PrintFormat::F10x15, false), {0, 150}, -100, 66, false},
        {"pointer on the top edge", Format(PrintFormat::F10x15, true), {200, 0}, 100, -150, false},
        {"pointer on the right edge", Format(PrintFormat::F10x15, false), {800, 400}, 700, 466, false},
        {"pointer one inside the right edge", Format(PrintFormat::F10x15, false), {799, 400}, 699, 466, true},
        {"far corner below the view", Format(PrintFormat::F20x30, true), {450, 300}, 350, 525, false},
        {"master 0.75 horizontal", Master(0.75, false), {401, 200}, 301, 226, true},
        {"master 0.75 vertical", Master(0.75, true), {400, 550}, 300, 400, true},
    };
    // Every rule in this table is either a format or a master rule with ratio 0.75, so
    // ratioMissing must stay false throughout.
    for (const Case& c : cases) {
        const CropRules::Selection selection = CropRules::SelectRectangle(c.rule, anchor, c.pointer, view);
        EXPECT_EQ(selection.width, c.width) << c.what;
        EXPECT_EQ(selection.height, c.height) << c.what;
        EXPECT_EQ(selection.valid, c.valid) << c.what;
        EXPECT_FALSE(selection.ratioMissing) << c.what;
    }
    // A rectangle whose far edge lies exactly on the view's bottom edge still fits; one more does not.
    const HeightRule rule = Format(PrintFormat::F10x15, false);
    // The rectangle starts at y 400 and is 200 high, so it ends at 600, exactly the view's height.
    // Starting at 401 ends it at 601, which is refused.
    const CropRules::Selection filling = CropRules::SelectRectangle(rule, {100, 400}, {400, 500}, view);
    EXPECT_EQ(filling.height, 200);
    EXPECT_TRUE(filling.valid);
    EXPECT_FALSE(CropRules::SelectRectangle(rule, {100, 401}, {400, 500}, view).valid);
}

// Even without a usable ratio, the width is still reported from the pointer (400 - 100 = 300).
// ratioMissing is set and the rectangle is refused. This separates an absent ratio from a
// rectangle that merely does not fit, where ratioMissing stays false.
TEST(CropRules, AMasterRatioThatIsMissingSetsNothing) {
    for (const std::optional<double> ratio : {std::optional<double>(), std::optional<double>(0.0)}) {
        const CropRules::Selection selection = CropRules::SelectRectangle(
            Master(ratio, false), QPoint(100, 100), QPoint(400, 350), QSize(800, 600));
        EXPECT_TRUE(selection.ratioMissing);
        EXPECT_FALSE(selection.valid);
        EXPECT_EQ(selection.width, 300);
    }
}

// The print's long side is the width for a horizontal print and the height for a vertical one, and
// only that side is compared. One pixel below the minimum (639 for 9x13) yields the advice, and
// the minimum itself (640) yields an empty string. The expected text ends with a space after
// "haben!", so a change in spacing fails the comparison.
TEST(CropRules, TheAdviceMeasuresThePrintsLongSide) {
    struct Case {
        PrintFormat format;
        bool vertical;
        QSize region;
        const char* advice;
    } cases[] = {
        {PrintFormat::F9x13,
         false,
         {639, 5000},
         "Um gute 9x13 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindestbreite von 640 "
         "Pixel "
         "haben! "},
        {PrintFormat::F9x13, false, {640, 1}, ""},
        {PrintFormat::F9x13,
         true,
         {5000, 639},
         "Um gute 9x13 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindesthöhe von 640 Pixel "
         "haben! "},
        {PrintFormat::F10x15,
         false,
         {767, 500},
         "Um gute 10x15 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindestbreite von 768 "
         "Pixel "
         "haben! "},
        {PrintFormat::F10x15,
         true,
         {500, 767},
         "Um gute 10x15 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindesthöhe von 768 Pixel "
         "haben! "},
        {PrintFormat::F10x15, true, {1, 768}, ""},
        {PrintFormat::F13x18,
         false,
         {1279, 900},
         "Um gute 13x18 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindestbreite von 1280 "
         "Pixel "
         "haben! "},
        {PrintFormat::F13x18,
         true,
         {900, 1279},
         "Um gute 13x18 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindesthöhe von 1280 "
         "Pixel "
         "haben! "},
        {PrintFormat::F20x30,
         false,
         {1519, 1000},
         "Um gute 20x30 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindestbreite von 1520 "
         "Pixel "
         "haben! "},
        // Wide but low, and vertical: only the height counts.
        {PrintFormat::F20x30,
         true,
         {1600, 1000},
         "Um gute 20x30 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine Mindesthöhe von 1520 "
         "Pixel "
         "haben! "},
        {PrintFormat::F20x30, false, {1600, 1000}, ""},
        // The free crop and a region that does not exist yet (0 x 0) in the free crop.
        {PrintFormat::Free, false, {1, 1}, ""},
        {PrintFormat::Free, true, {0, 0}, ""},
    };
    // The literals are UTF-8, so they pass through fromUtf8 to compare equal with the returned
    // QString, umlauts included.
    for (const Case& c : cases)
        EXPECT_EQ(CropRules::CropAdvice(c.format, c.vertical, c.region.width(), c.region.height()),
                  QString::fromUtf8(c.advice))
            << int(c.format) << " " << c.vertical << " " << c.region.width() << "x" << c.region.height();
    // A minimum of 0 for the free format matches the empty advice above, even for a 0 x 0 region.
    EXPECT_EQ(CropRules::MinimumSide(PrintFormat::Free), 0);
    EXPECT_EQ(CropRules::MinimumSide(PrintFormat::F13x18), 1280);
}

} // namespace
