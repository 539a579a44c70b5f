// The batch runs' arithmetic: the typed width, the height at a new width, the shadow's colour.
#include "BatchRules.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(BatchRules, ReadsAWholeWidthOfAtLeastOne) {
    const struct {
        const char* text;
        std::optional<int> width;
    } cases[] = {
        {"800", 800},   {" 800 ", 800},     {"1", 1},      {"+640", 640}, {"1.600", 1600},
        {"1600", 1600}, {"", std::nullopt}, {"abc", {}},   {"0", {}},     {"-5", {}},
        {"80,5", {}},   {"12.5", {}},       {"800px", {}}, {"8 00", {}},  {"99999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchRules::ReadWidth(QString::fromLatin1(c.text)), c.width) << c.text;
}

TEST(BatchRules, TheHeightFollowsTheAspectRatioRoundedHalfToEven) {
    const struct {
        int width;
        QSize picture;
        QSize result;
    } cases[] = {
        {800, {1600, 1200}, {800, 600}},
        {800, {1200, 1600}, {800, 1067}}, // 1066.67
        {800, {800, 600}, {800, 600}},    // the same width keeps its height
        {105, {200, 100}, {105, 52}},     // 52.5 goes to the even neighbour
        {107, {200, 100}, {107, 54}},     // 53.5 likewise, upwards
        {3000, {640, 480}, {3000, 2250}}, // enlarged
        {10, {4000, 1}, {10, 1}},         // far wider than tall keeps one row
        {1, {1, 1}, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchRules::ResizedSize(c.width, c.picture), c.result)
            << c.width << " " << c.picture.width();
}

TEST(BatchRules, AResultAboveAHundredMegapixelsIsNamedTheLargestFirst) {
    const QSize none(-1, -1);
    const struct {
        int width;
        QList<QSize> pictures;
        QSize largest; // none: no question
    } cases[] = {
        {1800, {{4000, 3000}, {6000, 4000}}, none},
        {18000, {{4000, 3000}, {6000, 4000}}, none},             // narrower pictures stay as they are
        {18000, {{18500, 10000}, {20000, 5000}}, {18000, 9730}}, // 175 MP; the other 81 MP
        {10000, {{10001, 10001}}, none},                         // exactly 100 MP is no question
        {10000, {{10002, 10004}}, {10000, 10002}},
        {12000, {{20000, 9000}, {18000, 12000}}, none}, // 65 MP and 96 MP
        {12000, {{20000, 9000}, {18000, 13000}}, {12000, 8667}},
    };
    for (const auto& c : cases) {
        const std::optional<QSize> largest = BatchRules::LargeResult(c.width, c.pictures);
        EXPECT_EQ(largest.value_or(none), c.largest) << c.width << " " << c.pictures.size();
    }
}

TEST(BatchRules, TheShadowIsNinetyPercentOfTheBackgroundRoundedHalfToEven) {
    const struct {
        QColor background;
        QColor shadow;
    } cases[] = {
        {QColor(255, 255, 255), QColor(230, 230, 230)}, // 229.5 to the even 230
        {QColor(0, 0, 0), QColor(0, 0, 0)},
        {QColor(5, 15, 25), QColor(4, 14, 22)},      // 4.5, 13.5 and 22.5 to the even neighbour
        {QColor(128, 10, 200), QColor(115, 9, 180)}, // 115.2
        {QColor(7, 1, 254), QColor(6, 1, 229)},      // 6.3, 0.9, 228.6
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchRules::ShadowColorOf(c.background), c.shadow) << c.background.name().toStdString();
}

} // namespace
