// The main window's view: zoom strip, fit, scroll steps and panning.
#include "LEADImage.h"
#include "MainWindowFixture.h"
#include "Pixels.h"
#include "fMain.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A hidden main window whose view has the given client size and shows a grey picture.
struct Window : StartedMainWindow {
    // Created hidden, with the view resized to the client size given here (800 x 600 unless a test
    // asks otherwise); the grey fill is the colour the pixel checks compare with.
    explicit Window(QSize picture, QSize client = QSize(800, 600)) : StartedMainWindow({.shown = false}) {
        form.ViewLEADImage->resize(client);
        QImage pixels = Pixels::NewBitmap(picture.width(), picture.height());
        pixels.fill(Qt::gray);
        form.ViewLEADImage->SetBitmap(pixels);
    }
};

// Delivers one mouse event at once through sendEvent, so the next line already sees its effect;
// moves carry no button of their own, presses and releases the left one, and held is the button
// state after the event, so a release passes NoButton.
void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(MainFormView, FitSetsTheBarOneBelowTheFittedZoom) {
    Window window({4000, 3000});
    QTest::mouseClick(window.form.EinpassenBitBtn, Qt::LeftButton);
    // 4000 x 3000 fitted into 800 x 600 gives 800 / 4000 = 600 / 3000 = 20 %, so the bar one below
    // stands at 19, and the label and the painted zoom follow the bar.
    EXPECT_EQ(window.form.ZoomTrackBar->value(), 19);
    EXPECT_EQ(window.form.ZoomLabel->text(), QStringLiteral("Zoom: 19%"));
    EXPECT_EQ(window.form.ViewLEADImage->PaintZoomFactor(), 19);
    QTest::mouseClick(window.form.Button1, Qt::LeftButton);
    EXPECT_EQ(window.form.ZoomLabel->text(), QStringLiteral("Zoom: 100%"));
    EXPECT_EQ(window.form.ViewLEADImage->PaintZoomFactor(), 100);

    Window small({100, 80});
    QTest::mouseClick(small.form.EinpassenBitBtn, Qt::LeftButton);
    EXPECT_GT(small.form.ZoomTrackBar->value(), 100); // fitting enlarges small pictures

    Window tiny({4000, 3000}, {60, 45}); // fitted 1.5 %: the bar stays at its minimum
    QTest::mouseClick(tiny.form.EinpassenBitBtn, Qt::LeftButton);
    EXPECT_EQ(tiny.form.ZoomTrackBar->value(), 2);
}

// At 1000 x 750 a fifth is 200 and 150; the expected steps are one more in each direction.
TEST(MainFormView, ScrollStepsAreAFifthOfThePicture) {
    Window window({1000, 750});
    EXPECT_EQ(window.form.ViewLEADImage->HScrollStep(), 201);
    EXPECT_EQ(window.form.ViewLEADImage->VScrollStep(), 151);
}

// A left drag from (10, 10) to (30, 25) moves the picture by the pointer's (20, 15), and the
// release ends the panning; with an animated frame set, the same kind of drag leaves the picture
// where it was.
TEST(MainFormView, ADragPansOnlyWhileNoFrameIsShown) {
    Window window({2000, 1500});
    TLEADImage* view = window.form.ViewLEADImage;
    const QPoint before = view->DisplayRect().topLeft();
    Send(view, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    Send(view, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    Send(view, QEvent::MouseMove, {30, 25}, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, {30, 25}, Qt::NoButton);
    EXPECT_EQ(view->DisplayRect().topLeft(), before + QPoint(20, 15));
    EXPECT_FALSE(window.form.Panning);

    view->SetRgnFrameType(kFrameAnimated);
    const QPoint marked = view->DisplayRect().topLeft();
    Send(view, QEvent::MouseButtonPress, {30, 25}, Qt::LeftButton);
    Send(view, QEvent::MouseMove, {80, 60}, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, {80, 60}, Qt::NoButton);
    EXPECT_EQ(view->DisplayRect().topLeft(), marked);
}

// Sends a wheel event with no pixel delta; delta is the angle delta, where 120 is one notch and a
// positive y turns the wheel away from the user.
void Wheel(QWidget* widget, QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

TEST(MainFormView, APanAt100PercentRevealsThePartOfThePictureThatWasHidden) {
    Window window({400, 300});
    ASSERT_TRUE(window.Show()); // at 1000 x 700
    TLEADImage* view = window.form.ViewLEADImage;
    // Grey with a red band at the right end, beyond what the view shows at 100 %.
    const int shownWidth = view->width();
    QImage picture = Pixels::NewBitmap(shownWidth + 200, 200);
    picture.fill(Qt::gray);
    for (int y = 0; y < 200; ++y)
        for (int x = shownWidth; x < picture.width(); ++x)
            picture.setPixelColor(x, y, Qt::red);
    view->SetBitmap(picture);
    window.form.Button1Click();
    // Row 100 lies in the middle of the 200-pixel-high picture; edge is the last client column,
    // which before the pan must still show grey.
    const int row = view->DisplayTop() + 100;
    const int edge = view->ClientSize().width() - 1;
    const QRgb grey = QColor(Qt::gray).rgb(), red = QColor(Qt::red).rgb();
    ASSERT_EQ(view->grab().toImage().pixel(edge, row), grey);

    // Dragging 150 pixels to the left moves the picture left by 150: client column shownWidth -
    // 151 then shows picture column shownWidth - 1, the last grey one, and column shownWidth - 149
    // shows shownWidth + 1, inside the band, as does the edge column.
    Send(view, QEvent::MouseMove, {500, 100}, Qt::NoButton);
    Send(view, QEvent::MouseButtonPress, {500, 100}, Qt::LeftButton);
    Send(view, QEvent::MouseMove, {350, 100}, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, {350, 100}, Qt::NoButton);

    ASSERT_EQ(view->DisplayLeft(), -150);
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixel(shownWidth - 151, row), grey); // the last grey column
    EXPECT_EQ(shown.pixel(shownWidth - 149, row), red);  // hidden before
    EXPECT_EQ(shown.pixel(edge, row), red);
    // The scroll bar followed the picture, so the wheel goes on from there.
    EXPECT_EQ(view->ScrollPosition().x(), 150);
}

TEST(MainFormView, TheWheelScrollsAndWithCtrlZoomsAroundThePointer) {
    Window window({2000, 1500});
    TLEADImage* view = window.form.ViewLEADImage;
    // At 100 % the 2000 x 1500 picture is larger than the 800 x 600 view, so there is room to
    // scroll both ways.
    window.form.Button1Click();
    Wheel(view, {400, 300}, {0, -120}, Qt::NoModifier);
    EXPECT_GT(view->ScrollPosition().y(), 0);
    EXPECT_EQ(view->DisplayTop(), -view->ScrollPosition().y());
    // Shift turns the same vertical notch into a horizontal scroll and leaves the zoom alone.
    Wheel(view, {400, 300}, {0, -120}, Qt::ShiftModifier);
    EXPECT_GT(view->ScrollPosition().x(), 0);
    EXPECT_EQ(view->PaintZoomFactor(), 100);

    // One Ctrl notch forward raises the zoom from 100 to 125, and the picture point under (300,
    // 200) must stay under the pointer within 1.5 pixels, which allows for rounding; one notch
    // back returns to 100.
    const QPointF spot = view->ClientToPicture(QPointF(300, 200));
    Wheel(view, {300, 200}, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(window.form.ZoomTrackBar->value(), 125);
    EXPECT_EQ(window.form.ZoomLabel->text(), QStringLiteral("Zoom: 125%"));
    EXPECT_EQ(view->PaintZoomFactor(), 125);
    const QPointF kept = view->PictureToClient(spot);
    EXPECT_NEAR(kept.x(), 300, 1.5);
    EXPECT_NEAR(kept.y(), 200, 1.5);
    Wheel(view, {300, 200}, {0, -120}, Qt::ControlModifier);
    EXPECT_EQ(window.form.ZoomTrackBar->value(), 100);
}

// The bar is widened to 500 pixels and clicked at 375, three quarters along its groove; the value
// must land between 650 and 850, and the label and painted zoom must match whatever value it took.
TEST(MainFormView, AClickOnTheZoomBarsGroovePutsTheBarThere) {
    Window window({400, 300});
    QSlider* bar = window.form.ZoomTrackBar;
    bar->resize(500, 24);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(375, 12));
    EXPECT_GT(bar->value(), 650);
    EXPECT_LT(bar->value(), 850);
    EXPECT_EQ(window.form.ZoomLabel->text(), QStringLiteral("Zoom: %1%").arg(bar->value()));
    EXPECT_EQ(window.form.ViewLEADImage->PaintZoomFactor(), bar->value());
}

} // namespace
