// Why a picture was left out of an opening, in German: the engine's error numbers read as reasons.
#include "FailureReport.h"

#include "Codecs.h"

#include <gtest/gtest.h>

TEST(FailureReport, EachReadingErrorGivesItsReasonAndAnUnsupportedKindKeepsTheEnginesWords) {
    const struct {
        int code;
        QString engine;
        QString reason;
    } cases[] = {
        {Codecs::kErrorFormat, QStringLiteral("egal"),
         QStringLiteral("Die Datei ist kein Bild in einem unterstützten Format.")},
        {Codecs::kErrorCorrupt, QStringLiteral("egal"), QStringLiteral("Die Bilddaten sind beschädigt.")},
        {Codecs::kErrorMemory, QString(),
         QStringLiteral("Der Arbeitsspeicher reicht für dieses Bild nicht aus.")},
        // A valid picture of a kind the engine does not read is not called damaged.
        {Codecs::kErrorUnsupported, QStringLiteral("Diese Art TIFF-Datei wird nicht unterstützt. "),
         QStringLiteral("Diese Art TIFF-Datei wird nicht unterstützt.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureReport::ReadingReason(c.code, c.engine), c.reason) << c.code;
}
