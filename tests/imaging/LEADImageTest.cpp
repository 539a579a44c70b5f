// The imaging control: errors, display and zoom, regions, the marking tool, the frame timer and
// the floater, driven as the program drives them.
#include "LEADImage.h"
#include "AddressSpaceLimit.h"
#include "Codecs.h"
#include "Pixels.h"
#include "TempDir.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds a picture whose bytes record each pixel's place: per 3-byte pixel, byte 0 climbs from 0
// at the left column to 255 at the right, byte 1 does the same down the rows, and byte 2 is (x +
// y) mod 256. The large-picture test reads bytes 0 and 1 back as blue and green, so it can tell
// which picture pixel a screen pixel shows.
QImage Gradient(int width, int height) {
    QImage picture = Pixels::NewBitmap(width, height);
    for (int y = 0; y < height; ++y) {
        uchar* p = picture.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // For example, width 1000 and x = 500 give 500 * 255 / 999 = 127. The max with 1 keeps
            // a one-pixel-wide picture from dividing by zero.
            p[0] = uchar(x * 255 / std::max(1, width - 1));
            p[1] = uchar(y * 255 / std::max(1, height - 1));
            p[2] = uchar((x + y) % 256);
        }
    }
    return picture;
}

// A control of a given client size holding a picture, at 100 % in the top left corner.
struct Control {
    Control(QSize client, QSize picture) {
        // The object name opens the control's error texts, as the error test checks with another
        // name.
        view.setObjectName(QStringLiteral("ViewLEADImage"));
        view.resize(client);
        view.SetBitmap(Gradient(picture.width(), picture.height()));
    }
    TLEADImage view;
};

// Delivers a mouse event at a widget-local point, with the matching global point, through
// sendEvent, so every handler has run before this returns. The button argument is the one that
// changes; held is the set down after the event. A press therefore names the button in both, and a
// release holds none.
void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Press, a move to the midpoint, a move to the end, then release, all with the button held in
// between. From (100, 50) to (300, 150) the moves land at (200, 100) and (300, 150).
void Drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    Send(widget, QEvent::MouseButtonPress, from, button, button);
    Send(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    Send(widget, QEvent::MouseMove, to, Qt::NoButton, button);
    Send(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

QRect Bounds(const TLEADImage& view) {
    // Gives the region's bounding box in picture pixels; after the region is removed, the tests
    // expect a width of 0 and an empty rectangle.
    return QRect(view.RgnLeft(), view.RgnTop(), view.RgnWidth(), view.RgnHeight());
}

// Returns the message of an ELeadImageError thrown by the call, or "no error" if it returns
// normally. Exceptions of other types pass through to the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ELeadImageError& error) {
        return error.what();
    }
    return "no error";
}

TEST(LEADImageErrors, NameTheControlAndTheOperation) {
    TLEADImage view;
    view.setObjectName(QStringLiteral("ThumbLEADImage"));
    // On a control without a picture, the text is the object name, a space, a newline, then the
    // operation and its reason.
    EXPECT_EQ(ErrorOf([&] { view.Save(QStringLiteral("/tmp/x.jpg"), 23, 24, 2); }),
              "ThumbLEADImage \nSave: Image not allocated.");
    EXPECT_EQ(ErrorOf([&] { view.Size(10, 10, 4); }), "ThumbLEADImage \nSize: Image not allocated.");
    EXPECT_EQ(ErrorOf([&] { view.Rotate(9000, 1, Qt::white); }),
              "ThumbLEADImage \nRotate: Image not allocated.");
    // This message carries no control name, unlike the others here.
    EXPECT_EQ(ErrorOf([&] { view.SetPaintZoomFactor(-1); }), "PaintZoomFactor: Invalid value passed.");
    EXPECT_EQ(ErrorOf([&] { view.SetHScrollStep(0); }),
              "ThumbLEADImage \nHScrollStep: Scroll step out of range.");
    EXPECT_EQ(ErrorOf([&] { view.SetVScrollStep(-3); }),
              "ThumbLEADImage \nVScrollStep: Scroll step out of range.");
    // The refused steps of 0 and -3 leave the step at 10, its value on a fresh control.
    EXPECT_EQ(view.HScrollStep(), 10);
}

TEST(LEADImageFiles, LoadFailuresRaiseTheControlsError) {
    TempDir dir;
    QFile junk(dir.File(QStringLiteral("kaputt.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The first four bytes are a JPEG start-of-image and APP0 marker, so the file looks like a
    // JPEG but its body cannot be decoded.
    junk.write("\xFF\xD8\xFF\xE0 this is no picture");
    junk.close();
    TLEADImage view;
    view.setObjectName(QStringLiteral("ViewLEADImage"));
    // A missing file and an undecodable one must both give a text that starts with the control
    // name and an error code and names Load.
    for (const QString& name : {dir.File(QStringLiteral("fehlt.jpg")), junk.fileName()}) {
        const std::string text = ErrorOf([&] { view.Load(name); });
        // An rfind from position 0 that returns 0 means the text starts with this prefix.
        EXPECT_EQ(text.rfind("ViewLEADImage \nError code: ", 0), 0u) << text;
        EXPECT_NE(text.find("\nLoad: "), std::string::npos) << text;
    }
}

TEST(LEADImageFiles, SaveAndLoadKeepSizeAndFireOnChange) {
    TempDir dir;
    Control control({200, 200}, {64, 48});
    // The space and the umlaut in the name make saving and loading go through a non-ASCII path.
    const QString file = dir.File(QStringLiteral("Bild mit Ümlaut.jpg"));
    control.view.Save(file, 23, 24, 2);
    TLEADImage other;
    QSignalSpy changes(&other, &TLEADImage::OnChange);
    other.Load(file);
    // One load fires OnChange exactly once.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(QSize(other.BitmapWidth(), other.BitmapHeight()), QSize(64, 48));
    EXPECT_EQ(other.BitmapBits(), 24);
    EXPECT_EQ(other.FileFormat(), int(Codecs::kFormatJpeg422));
}

TEST(LEADImageGeometry, QuarterTurnsSwapTheSizeAndEveryChangeFiresOnChange) {
    Control control({100, 100}, {640, 480});
    QSignalSpy changes(&control.view, &TLEADImage::OnChange);
    // 9000 swaps 640 x 480 to 480 x 640; 18000 then keeps the swapped size.
    control.view.Rotate(9000, 1, Qt::white);
    EXPECT_EQ(QSize(control.view.BitmapWidth(), control.view.BitmapHeight()), QSize(480, 640));
    control.view.Rotate(18000, 1, Qt::white);
    EXPECT_EQ(QSize(control.view.BitmapWidth(), control.view.BitmapHeight()), QSize(480, 640));
    control.view.Flip();
    control.view.Reverse();
    control.view.Size(105, 70, 4);
    control.view.GrayScale(8);
    EXPECT_EQ(control.view.BitmapBits(), 8);
    // Two rotations, a flip, a reverse, a resize and a grey conversion each fire OnChange once,
    // giving six.
    EXPECT_EQ(changes.count(), 6);
}

TEST(LEADImageDisplay, FitGivesTheFittedZoomAndNormalResets) {
    struct Case {
        QSize picture;
        int percent;
    };
    // Fit picks the largest zoom that fits both sides. 2000 x 1500 in 500 x 375 gives
    // min(500/2000, 375/1500) = 25 %. 200 x 100 gives min(2.5, 3.75) = 250 %. Both display 500
    // wide.
    for (const Case& c : {Case{{2000, 1500}, 25}, Case{{200, 100}, 250}}) {
        Control control({500, 375}, c.picture);
        control.view.SetPaintSizeMode(smFit);
        EXPECT_EQ(control.view.PaintZoomFactor(), c.percent);
        EXPECT_EQ(control.view.DisplayWidth(), c.picture.width() * c.percent / 100);
    }
    Control control({300, 200}, {1000, 800});
    control.view.SetPaintZoomFactor(50);
    // Setting a zoom factor switches the mode to smZoom.
    EXPECT_EQ(control.view.PaintSizeMode(), smZoom);
    control.view.ScrollTo(QPoint(100, 40));
    // Scrolling by (100, 40) shifts the displayed picture's origin to the negative of the scroll
    // position.
    EXPECT_EQ(control.view.DisplayRect().topLeft(), QPoint(-100, -40));
    control.view.SetPaintSizeMode(smNormal);
    // Going back to smNormal resets the zoom to 100 % and the scroll to the origin.
    EXPECT_EQ(control.view.PaintZoomFactor(), 100);
    EXPECT_EQ(control.view.DisplayRect(), QRect(0, 0, 1000, 800));
}

TEST(LEADImageDisplay, ALargePictureIsPaintedWithoutACopyOfItsOwnSize) {
    // 72 megapixels: in the painter's format 288 MB at full size, 72 MB at half size.
    const QSize size(9000, 8000);
    Control control({300, 200}, size);
    struct Case {
        int zoom;
        QPoint scroll;
    } const cases[] = {{100, {4000, 3000}}, {50, {1000, 900}}, {200, {9000, 7000}}};
    for (const Case& c : cases) {
        control.view.SetPaintZoomFactor(c.zoom);
        control.view.ScrollTo(c.scroll);
        const QRect display = control.view.DisplayRect();
        QImage shot;
        {
            // A copy of the picture's size in the painter's format would not fit.
            const AddressSpaceLimit tight(150 << 20);
            shot = control.view.grab().toImage();
        }
        for (const QPoint at : {QPoint(10, 10), QPoint(150, 100), QPoint(260, 165)}) {
            // Maps a client point back to a picture pixel through the display rectangle, in 64
            // bits so that offset times picture size cannot overflow. At 100 % scrolled to (4000,
            // 3000), point (10, 10) is pixel (4010, 3010). Its expected blue is 4010 * 255 / 8999
            // = 113 and its green 3010 * 255 / 7999 = 95, each within 2.
            const int x = int(qint64(at.x() - display.left()) * size.width() / display.width());
            const int y = int(qint64(at.y() - display.top()) * size.height() / display.height());
            const QColor pixel = shot.pixelColor(at);
            EXPECT_NEAR(pixel.blue(), x * 255 / (size.width() - 1), 2) << c.zoom << " at " << at.x();
            EXPECT_NEAR(pixel.green(), y * 255 / (size.height() - 1), 2) << c.zoom << " at " << at.y();
        }
    }
}

TEST(LEADImageRegion, RectanglesAreMappedNormalisedAndClipped) {
    Control control({300, 200}, {1000, 800});
    TLEADImage& view = control.view;
    // A zero-sized rectangle leaves no region.
    view.SetRgnRect(0, 0, 0, 0, 1);
    EXPECT_FALSE(view.HasRgn());
    // Negative sizes are normalised: the corner (400, 350) minus (300, 250) gives (100, 100, 300,
    // 250).
    view.SetRgnRect(400, 350, -300, -250, 1);
    EXPECT_EQ(Bounds(view), QRect(100, 100, 300, 250));
    // Clipped to the 1000 x 800 picture, 300 x 300 from (900, 700) keeps only 100 x 100.
    view.SetRgnRect(900, 700, 300, 300, 1);
    EXPECT_EQ(Bounds(view), QRect(900, 700, 100, 100));

    view.SetPaintZoomFactor(50);
    view.SetRgnRect(10, 10, 100, 50, 1);
    // The rectangle is taken in client coordinates. At 50 % each client pixel covers two picture
    // pixels, so (10, 10, 100, 50) becomes (20, 20, 200, 100).
    EXPECT_EQ(Bounds(view), QRect(20, 20, 200, 100));
    QSignalSpy scrolls(&view, &TLEADImage::OnScroll);
    view.ScrollTo(QPoint(100, 40));
    EXPECT_GE(scrolls.count(), 1);
    view.SetRgnRect(10, 10, 100, 50, 1);
    // After scrolling by (100, 40), the same client rectangle starts at ((10 + 100) * 2, (10 + 40)
    // * 2) = (220, 100).
    EXPECT_EQ(Bounds(view), QRect(220, 100, 200, 100));
    view.SetRgnRect(0, 0, 0, 0, 1);
    EXPECT_FALSE(view.HasRgn());
    EXPECT_EQ(view.RgnWidth(), 0);
}

TEST(LEADImageRegion, HandlesMoveTheRegionAndBitmapsCarryIt) {
    Control control({300, 300}, {200, 200});
    TLEADImage& view = control.view;
    view.SetRgnRect(10, 20, 30, 40, 1);
    // The handle keeps the region's shape after FreeRgn clears it from the control.
    const HRGN handle = view.GetRgnHandle();
    view.FreeRgn();
    EXPECT_FALSE(view.HasRgn());
    // The offsets move the region by (5, -10), so (10, 20) becomes (15, 10).
    view.SetRgnHandle(handle.get(), 5, -10, 1);
    EXPECT_EQ(Bounds(view), QRect(15, 10, 30, 40));

    TLEADImage other;
    // The bitmap carries its region, so the second control shows the same bounds.
    other.SetBitmap(view.Bitmap());
    EXPECT_EQ(Bounds(other), QRect(15, 10, 30, 40));
    other.Fill(Qt::red); // the copy's pixels are its own
    EXPECT_NE(other.Bitmap().Pixels, view.Bitmap().Pixels);

    // A region belongs to its picture: a loaded picture comes without one.
    TempDir dir;
    Codecs::WritePicture(Gradient(200, 200), dir.File("b.jpg"), Codecs::kFormatJpeg422, 24, 2);
    // Loading a picture leaves the control without a region.
    view.Load(dir.File("b.jpg"));
    EXPECT_FALSE(view.HasRgn());
    EXPECT_EQ(Bounds(view), QRect());
}

TEST(LEADImageMarking, AnEllipseDragMarksAnEllipseAndEventsComeInOrder) {
    Control control({400, 300}, {400, 300});
    TLEADImage& view = control.view;
    view.SetRgnRect(0, 0, 50, 50, 1);
    view.SetMarkingTool(mtEllipse);
    bool regionAtPress = false;
    bool regionAtRelease = false;
    // The press handler sees the earlier 50 x 50 region still in place, and the release handler
    // sees the new one.
    QObject::connect(&view, &TLEADImage::OnMouseDown, [&] { regionAtPress = view.HasRgn(); });
    QObject::connect(&view, &TLEADImage::OnMouseUp, [&] { regionAtRelease = view.HasRgn(); });
    Drag(view, {100, 50}, {300, 150});
    EXPECT_TRUE(regionAtPress) << "the program's press handler runs before the control removes the region";
    EXPECT_TRUE(regionAtRelease) << "the control sets the region before the program's release handler";
    // The picture fills the client area at 100 %, so client and picture coordinates coincide, and
    // the ellipse's box is the dragged box.
    EXPECT_EQ(Bounds(view), QRect(100, 50, 200, 100));
    const QRegion& region = view.Region();
    EXPECT_TRUE(region.contains(QPoint(200, 100)));
    // Points two pixels inside the box's corners lie outside the ellipse, while the centre (200,
    // 100) lies inside.
    EXPECT_FALSE(region.contains(QPoint(102, 52))); // the box's corner lies outside an ellipse
    EXPECT_FALSE(region.contains(QPoint(297, 147)));

    // Right-button drags and presses beside the picture mark nothing.
    view.FreeRgn();
    Drag(view, {100, 50}, {300, 150}, Qt::RightButton);
    EXPECT_FALSE(view.HasRgn());
}

TEST(LEADImageMarking, DragsAreClampedToTheDisplayedPicture) {
    Control control({400, 300}, {200, 100});
    TLEADImage& view = control.view; // picture at the top left, 100 %
    view.SetMarkingTool(mtRectangle);
    // The 200 x 100 picture ends at (200, 100), so the drag's end is clamped there, leaving 50 x
    // 50 from the press point.
    Drag(view, {150, 50}, {390, 290});
    EXPECT_EQ(Bounds(view), QRect(150, 50, 50, 50));
    Drag(view, {250, 50}, {390, 290}); // press beside the picture: ignored, the region stays
    EXPECT_EQ(Bounds(view), QRect(150, 50, 50, 50));
}

TEST(LEADImageFrame, TheTimerRunsOnlyForTheAnimatedFrame) {
    Control control({100, 100}, {100, 100});
    EXPECT_FALSE(control.view.FrameTimerActive());
    // The frame timer runs only while the frame type is kFrameAnimated.
    control.view.SetRgnFrameType(kFrameAnimated);
    EXPECT_TRUE(control.view.FrameTimerActive());
    EXPECT_EQ(control.view.RgnFrameType(), kFrameAnimated);
    control.view.SetRgnFrameType(kFrameNone);
    EXPECT_FALSE(control.view.FrameTimerActive());
}

TEST(LEADImageFloater, HoldsTheRegionsPixelsAndShape) {
    Control control({300, 300}, {200, 150});
    TLEADImage& view = control.view;
    // With no region there is nothing to lift.
    EXPECT_TRUE(view.Floater().IsNull());
    QRegion ellipse(QRect(20, 30, 60, 40), QRegion::Ellipse);
    view.SetRgnHandle(&ellipse, 0, 0, 1);
    const TBitmap lifted = view.Floater();
    // Lifting gives the pixels of the region's bounding box, with the ellipse's shape moved so
    // that the box starts at (0, 0).
    EXPECT_EQ(lifted.Pixels, view.Bitmap().Pixels.copy(
                                 QRect(view.RgnLeft(), view.RgnTop(), view.RgnWidth(), view.RgnHeight())));
    EXPECT_EQ(lifted.Rgn, view.Region().translated(-view.RgnLeft(), -view.RgnTop()));

    view.SetFloater(view.Bitmap());
    // An explicitly set floater turns AutoFloater off. Taken from the bitmap, the floater equals
    // what was lifted before.
    EXPECT_FALSE(view.AutoFloater());
    EXPECT_TRUE(view.HasFloater());
    EXPECT_EQ(view.Floater().Pixels, lifted.Pixels);
    EXPECT_EQ(view.Floater().Rgn, lifted.Rgn);
    view.SetFloater(TBitmap());
    EXPECT_FALSE(view.HasFloater());
    view.SetAutoFloater(true);
    // Clearing the explicit floater and turning AutoFloater back on lifts the region's pixels
    // again.
    EXPECT_EQ(view.Floater().Pixels, lifted.Pixels);
}

} // namespace
