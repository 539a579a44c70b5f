// The resize dialog's units and the numbers as the user types and reads them.
#include "SizeUnits.h"
#include "LocaleNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every expected text uses the German comma, so each conversion is checked as the dialog would
// show it.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Each case converts pixels to a length and compares the two-decimal text, so a small remainder
// still passes: 1181 pixels at 300 dpi are 3.9367 in, or 9.9991 cm, shown as 10,00.
TEST(SizeUnits, LengthsAndPixelsAtAResolution) {
    struct Case {
        int pixels;
        int dpi;
        int unitFactor;
        const char* shown;
    } cases[] = {
        {1181, 300, SizeUnits::kCentimetres, "10,00"}, {886, 300, SizeUnits::kCentimetres, "7,50"},
        {720, 72, SizeUnits::kMillimetres, "254,00"},  {720, 72, SizeUnits::kCentimetres, "25,40"},
        {2362, 300, SizeUnits::kCentimetres, "20,00"}, {0, 300, SizeUnits::kCentimetres, "0,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleNumbers::FixedTwoDecimals(SizeUnits::PixelsToLength(c.pixels, c.dpi, c.unitFactor),
                                                  kGerman),
                  QString::fromLatin1(c.shown))
            << c.pixels << " at " << c.dpi;

    // 20 cm is 20 / 2.54 = 7.874 in, and at 300 dpi that is 2362.2 pixels, which gives the nearest
    // whole pixel.
    EXPECT_EQ(SizeUnits::LengthToPixels(20.0, 300, SizeUnits::kCentimetres), 2362); // 2362.2
    EXPECT_EQ(SizeUnits::LengthToPixels(15.0, 300, SizeUnits::kCentimetres), 1772); // 1771.65
    EXPECT_EQ(SizeUnits::LengthToPixels(20.0, 150, SizeUnits::kCentimetres), 1181); // half of 300 dpi
    EXPECT_EQ(SizeUnits::LengthToPixels(254.0, 72, SizeUnits::kMillimetres), 720);
    EXPECT_EQ(SizeUnits::LengthToPixels(0.0, 600, SizeUnits::kMillimetres), 0);
}

// Halves go to the even neighbour, so 2.5 and -2.5 fall to 2 and -2 while 3.5 rises to 4. Values
// beyond the int range clamp to its limits, and NaN gives 0.
TEST(SizeUnits, PixelsRoundHalvesToEvenAndStayInRange) {
    struct Case {
        double value;
        int pixels;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {1771.65, 1772},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeUnits::RoundToPixels(c.value), c.pixels) << c.value;
}

// Indices 0 to 6 give the resolutions from 72 to 600 in ascending order. Any index outside that
// range gives no value rather than the nearest entry.
TEST(SizeUnits, TheResolutionList) {
    const int expected[] = {72, 96, 150, 200, 300, 400, 600};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(SizeUnits::DpiAt(index), expected[index]);
    EXPECT_EQ(SizeUnits::DpiAt(-1), std::nullopt);
    EXPECT_EQ(SizeUnits::DpiAt(7), std::nullopt);
}

// A point is read as the decimal separator even in German, so 1.500 is 1.5 and not fifteen
// hundred. Blanks around the number are ignored. Empty, blank, lettered, doubly separated or
// overflowing text gives no number.
TEST(LocaleNumbers, ReadsTheLocalesFormatAndAPoint) {
    struct Case {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"0,75", 0.75},          {" 10,5 ", 10.5},        {"20", 20.0},
        {"0.75", 0.75},          {"1.500", 1.5},          {"-2,25", -2.25},
        {"", std::nullopt},      {"  ", std::nullopt},    {"abc", std::nullopt},
        {"1,2,3", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleNumbers::ReadDecimal(QString::fromLatin1(c.text), kGerman), c.number) << c.text;
    // In an English locale the comma is no decimal separator.
    EXPECT_EQ(LocaleNumbers::ReadDecimal(QStringLiteral("0.75"), QLocale(QLocale::English)), 0.75);
}

// Rounding to two places can carry, as 9.999133 becomes 10,00. No group separator is written, and
// -0.001 is shown without a minus sign.
TEST(LocaleNumbers, FixedPointWithTwoDecimals) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {10.0, "10,00"},        {7.501467, "7,50"}, {9.999133, "10,00"},
        {1234.5678, "1234,57"}, {-0.001, "0,00"},   {12345678.9, "12345680,00"}, // seven digits kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleNumbers::FixedTwoDecimals(c.value, kGerman), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(LocaleNumbers::FixedTwoDecimals(7.5, QLocale(QLocale::English)), QStringLiteral("7.50"));
}

} // namespace
