// Pictures with a colour profile: shown as an sRGB screen shows them, written as they are.
#include "CameraMetadata.h"
#include "Codecs.h"
#include "LEADImage.h"
#include "Metadata.h"
#include "ScreenColours.h"

#include <QColorSpace>
#include <gtest/gtest.h>

namespace {

const QByteArray& DisplayP3Profile() {
    static const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    return profile;
}

// The colours the tests show: pure P3 red (beyond sRGB, clipped), two that sRGB holds but with
// other numbers, and the neutral ones, which stay.
const QColor kColours[] = {QColor(255, 0, 0), QColor(128, 200, 100), QColor(40, 90, 220),
                           QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0)};

QImage Stripes() {
    QImage picture(int(std::size(kColours)) * 8, 8, QImage::Format_BGR888);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixelColor(x, y, kColours[x / 8]);
    return picture;
}

void ExpectNear(QColor shown, QColor expected) {
    EXPECT_NEAR(shown.red(), expected.red(), 2) << expected.name().toStdString();
    EXPECT_NEAR(shown.green(), expected.green(), 2) << expected.name().toStdString();
    EXPECT_NEAR(shown.blue(), expected.blue(), 2) << expected.name().toStdString();
}

} // namespace

TEST(ScreenColours, AProfileIsPutTogetherFromItsNumberedChunks) {
    const QByteArray profile = DisplayP3Profile();
    ASSERT_GT(profile.size(), 200);
    const QByteArray chunks = IccSegments(profile, 100);
    // The chunks' segments one by one, to put them in other orders.
    QByteArrayList segments;
    for (qsizetype pos = 0; pos < chunks.size();) {
        const qsizetype length = (uchar(chunks[pos + 2]) << 8) | uchar(chunks[pos + 3]);
        segments.append(chunks.mid(pos, 2 + length));
        pos += 2 + length;
    }
    ASSERT_GE(segments.size(), 3);
    QByteArrayList reversed(segments.rbegin(), segments.rend());
    EXPECT_EQ(Metadata::IccProfile(TestXmpSegment() + chunks), profile);
    EXPECT_EQ(Metadata::IccProfile(reversed.join()), profile);
    // A missing, repeated or miscounted chunk leaves no profile rather than a wrong one.
    EXPECT_TRUE(Metadata::IccProfile(segments.mid(1).join()).isEmpty());
    EXPECT_TRUE(Metadata::IccProfile(chunks + segments[0]).isEmpty());
    EXPECT_TRUE(Metadata::IccProfile(chunks + IccSegments(profile.left(50), 100)).isEmpty());
    EXPECT_TRUE(Metadata::IccProfile(TestXmpSegment()).isEmpty());
    // Cut off inside a chunk's segment.
    EXPECT_TRUE(Metadata::IccProfile(IccSegments(profile).chopped(10)).isEmpty());
}

TEST(ScreenColours, OnlyAProfileOtherThanSrgbIsConverted) {
    EXPECT_TRUE(ScreenColours::ToScreen(IccSegments(DisplayP3Profile())).has_value());
    EXPECT_TRUE(ScreenColours::ToScreen(IccSegments(QColorSpace(QColorSpace::AdobeRgb).iccProfile())).has_value());
    EXPECT_FALSE(ScreenColours::ToScreen(IccSegments(QColorSpace(QColorSpace::SRgb).iccProfile())).has_value());
    EXPECT_FALSE(ScreenColours::ToScreen(QByteArray()).has_value());
    // A profile Qt cannot read counts as none: the header of one without its tags, and garbage.
    EXPECT_FALSE(ScreenColours::ToScreen(TestIccSegment()).has_value());
    EXPECT_FALSE(ScreenColours::ToScreen(IccSegments(QByteArray(500, 'x'))).has_value());
}

TEST(ScreenColours, ADisplayP3PictureIsShownAsAColourManagedViewerShowsIt) {
    const QByteArray segments = IccSegments(DisplayP3Profile());
    QImage converted = Stripes();
    ScreenColours::Apply(converted, ScreenColours::ToScreen(segments));
    ASSERT_EQ(converted.format(), QImage::Format_BGR888);

    // The control paints the converted colours, at 100 % and reduced; its picture stays as read.
    Codecs::LoadedPicture loaded;
    loaded.image = Stripes();
    loaded.info = {loaded.image.width(), loaded.image.height(), 24, Codecs::kFormatJpeg422, QString()};
    loaded.metadata = segments;
    TLEADImage view;
    view.resize(loaded.image.size());
    view.LoadFrom(loaded);
    const QImage shown = view.grab().toImage();
    TLEADImage reduced;
    reduced.resize(loaded.image.width() / 2, loaded.image.height() / 2);
    reduced.SetPaintSizeMode(smFit);
    reduced.LoadFrom(loaded);
    const QImage shownReduced = reduced.grab().toImage();
    for (int i = 0; i < int(std::size(kColours)); ++i) {
        SCOPED_TRACE(i);
        const QColor expected = DisplayP3OnScreen(kColours[i]);
        ExpectNear(converted.pixelColor(i * 8 + 4, 4), expected);
        ExpectNear(shown.pixelColor(i * 8 + 4, 4), expected);
        ExpectNear(shownReduced.pixelColor(i * 4 + 2, 2), expected);
        EXPECT_EQ(view.Bitmap().Pixels.pixelColor(i * 8 + 4, 4), kColours[i]);
    }
    // Pure P3 red is beyond sRGB: the screen's own red; the others really change.
    ExpectNear(shown.pixelColor(4, 4), QColor(255, 0, 0));
    EXPECT_GT(std::abs(DisplayP3OnScreen(kColours[1]).red() - kColours[1].red()), 10);

    // A preview made of the pixels shows them as the picture does once it has the picture's data.
    TLEADImage preview;
    preview.resize(loaded.image.size());
    preview.SetBitmap(TBitmap(loaded.image));
    ExpectNear(preview.grab().toImage().pixelColor(8 + 4, 4), kColours[1]);
    preview.SetMetadata(view.Metadata());
    ExpectNear(preview.grab().toImage().pixelColor(8 + 4, 4), DisplayP3OnScreen(kColours[1]));

    // Written, the pixels are the picture's own and the profile is attached unchanged.
    const QByteArray written = view.Encode(Codecs::kFormatJpeg422, 24, 2);
    EXPECT_EQ(Metadata::IccProfile(Metadata::OfJpeg(written)), DisplayP3Profile());
    ExpectNear(Codecs::DecodePicture(written).image.pixelColor(8 + 4, 4), kColours[1]);
}
