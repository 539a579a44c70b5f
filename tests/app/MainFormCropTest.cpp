// Marking a region on the view and cropping on a real main window: the format rectangle a drag
// makes, the live size text, the master ratio, the resolution advice, the free crop as one step
// of the edit cycle, and "Abbrechen".
#include "Codecs.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "RedeyePanel.h"
#include "SeriesFixtures.h"
#include "ViewGeometry.h"
#include "ZuschneidenPanel.h"
#include "fMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every 100 x 100 block has its own colour, so a cut's origin can be told from its first pixel.
QImage Blocks(int width, int height) {
    // Block (x/100, y/100) gets red 12 per column and green 16 per row. Pixel (1050, 750), for
    // example, lies in column 10 and row 7, giving red 120 and green 112. Across 2000 x 1500 no
    // channel exceeds 255, so the % never wraps.
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x / 100) * 12 % 256, (y / 100) * 16 % 256, 128));
    return image;
}

// The tolerance absorbs JPEG loss but still separates neighbouring blocks, whose red differs by 12
// and green by 16.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

void Send(QWidget* widget, QEvent::Type type, QPoint at) {
    // A move carries no button, press and move hold the left one, and a release holds none, as in
    // a real drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A main window showing a 2000 x 1500 picture at 100 %: the view's client pixels are picture
// pixels, so a drag's rectangle is the region it makes.
struct CropWindow : StartedMainWindow {
    // Writes a 2000 x 1500 block picture and queues its path as the open dialog's answer. It then
    // drives the opening through the form's own handlers. The view must start at the top left and
    // measure at least 600 x 560, so that the tests' drags stay inside its client area.
    explicit CropWindow(const QStringList& arguments = {})
        : StartedMainWindow({.arguments = arguments, .size = QSize(1200, 900)}) {
        Codecs::WritePicture(Blocks(2000, 1500), source.File(QStringLiteral("a.jpg")), Codecs::kFormatJpeg422,
                             24, 2);
        prompts.openAnswers.enqueue({source.File(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        form.Button1Click();
        EXPECT_EQ(View().DisplayRect().topLeft(), QPoint(0, 0));
        EXPECT_GE(View().width(), 600);
        EXPECT_GE(View().height(), 560);
        // Messages are cleared so each test counts only the boxes raised by its own steps.
        prompts.messages.clear();
    }

    TLEADImage& View() const { return *form.ViewLEADImage; }
    TZuschneidenPanel& Panel() const { return *form.ZuschneidenPanel; }
    QString XLabel() const { return form.ZuschneidenPanel->XLabel->text(); }
    void Click(const char* picture) {
        QTest::mouseClick(form.EffectsPanel->Picture(QString::fromLatin1(picture)), Qt::LeftButton);
    }
    // Sets a region directly without a drag. The temporary QRegion lives until the end of the full
    // expression, so it outlasts the call.
    void Mark(const QRect& region) { View().SetRgnHandle(std::make_unique<QRegion>(region).get(), 0, 0, 1); }
    // The end point is sent twice. The panel's size text trails by one movement, so the second
    // move brings it up to the end before the release.
    void Drag(QPoint from, QPoint to) {
        Send(&View(), QEvent::MouseMove, from);
        Send(&View(), QEvent::MouseButtonPress, from);
        Send(&View(), QEvent::MouseMove, to);
        Send(&View(), QEvent::MouseMove, to);
        Send(&View(), QEvent::MouseButtonRelease, to);
    }
    // Returns a null rectangle when there is no region, matching the {} entries of the cases
    // below.
    QRect Region() const { return View().HasRgn() ? View().Region().boundingRect() : QRect(); }
};

const QString kNoRegion = QStringLiteral(
    "Sie müssen zuerst einem Bereich markieren! Ziehen Sie hierzu mit gedrückter Maustaste über das Bild!");

// In the print-format crop, the height follows the width and the format, not the drag's y. For
// example, 10x15 with a 300 wide drag gives 200 high, 9x13 vertical with 90 wide gives 130, and
// 13x18 with 10 wide gives 7.2, cut to 7. A drag to the left starts the region at its end point,
// while one ending above the start or at x 0 marks nothing.
TEST(MainFormCrop, ADragMarksTheFormatsRectangle) {
    CropWindow window;
    window.Click("Image11");
    struct Case {
        const char* what;
        const char* format;
        bool vertical;
        QPoint from;
        QPoint to;
        QRect region; // null: no region
    } cases[] = {
        {"10x15 down and right", "RadioButton10_15", false, {100, 100}, {400, 350}, {100, 100, 300, 200}},
        {"10x15 up: above the top", "RadioButton10_15", false, {100, 100}, {400, 50}, {}},
        {"9x13 vertical, right", "RadioButton9_13", true, {100, 100}, {190, 300}, {100, 100, 90, 130}},
        {"9x13 vertical, left", "RadioButton9_13", true, {100, 100}, {10, 300}, {10, 100, 90, 130}},
        {"13x18 truncated", "RadioButton13_18", false, {100, 100}, {110, 120}, {100, 100, 10, 7}},
        {"ending on the left edge", "RadioButton10_15", false, {100, 100}, {0, 150}, {}},
    };
    for (const Case& c : cases) {
        // The format is looked up by object name; RadioButton2 is the vertical choice and
        // RadioButtonHor the horizontal one.
        window.form.findChild<QRadioButton*>(QString::fromLatin1(c.format))->setChecked(true);
        (c.vertical ? window.Panel().RadioButton2 : window.Panel().RadioButtonHor)->setChecked(true);
        window.Drag(c.from, c.to);
        EXPECT_EQ(window.Region(), c.region) << c.what;
        // A drag marks; it does not move the picture.
        EXPECT_EQ(window.View().DisplayRect().topLeft(), QPoint(0, 0)) << c.what;
    }
    // None of the six drags, including the ones that mark nothing, raises a box.
    EXPECT_TRUE(window.prompts.messages.isEmpty());
}

TEST(MainFormCrop, TheSizeTextTrailsByOneMovementInPicturePixels) {
    CropWindow window;
    window.Click("Image11");
    window.Panel().RadioButton10_15->setChecked(true);
    TLEADImage& view = window.View();
    // There is no leading move: the press itself is the start.
    Send(&view, QEvent::MouseButtonPress, {100, 100});
    Send(&view, QEvent::MouseMove, {400, 350});
    // The press removed any region: the first movement shows the empty one.
    EXPECT_EQ(window.XLabel(), QStringLiteral("Zuschnitt: 0x0 Pixel"));
    // A one-pixel move brings the text up to the drag so far: 300 wide gives 200 high for 10x15.
    Send(&view, QEvent::MouseMove, {400, 351});
    EXPECT_EQ(window.XLabel(), QStringLiteral("Zuschnitt: 300x200 Pixel"));
    Send(&view, QEvent::MouseButtonRelease, {400, 351});
    EXPECT_EQ(window.Region(), QRect(100, 100, 300, 200));

    // The free crop leaves the text empty during and after the drag.
    window.Click("Image9");
    // In the free crop the drag alone decides both sides, giving 200 x 300.
    window.Drag({100, 100}, {300, 400});
    EXPECT_TRUE(window.XLabel().isEmpty());
    EXPECT_EQ(window.Region(), QRect(100, 100, 200, 300));
}

TEST(MainFormCrop, TheMasterModeTakesTheTypedRatio) {
    // The "master" argument shows the ratio field, SeitenvhEdit, for the typed ratio.
    CropWindow window({QStringLiteral("master")});
    window.Click("Image11");
    EXPECT_TRUE(window.form.SeitenvhEdit->isVisible());
    // The ratio is written with a decimal comma. Horizontal: 301 wide times 0.75 is 225.75,
    // rounded to 226. Vertical: 300 wide divided by 0.75 gives 400 high.
    window.form.SeitenvhEdit->setText(QStringLiteral("0,75"));
    window.Drag({100, 100}, {401, 200});
    EXPECT_EQ(window.Region(), QRect(100, 100, 301, 226));
    window.Panel().RadioButton2->setChecked(true);
    window.Drag({100, 100}, {400, 550});
    EXPECT_EQ(window.Region(), QRect(100, 100, 300, 400));

    // Without a number the drag goes on undisturbed: no box, no rectangle, a word in the panel.
    window.form.SeitenvhEdit->clear();
    window.Drag({100, 100}, {400, 350});
    EXPECT_TRUE(window.prompts.messages.isEmpty());
    EXPECT_EQ(window.XLabel(), QStringLiteral("Bitte Seitenverhältnis eingeben"));
    EXPECT_FALSE(window.View().HasRgn());

    // No resolution advice in master mode: a small region is cut.
    window.Mark(QRect(10, 10, 100, 75));
    // A 100-pixel width would fail any format's advice, yet it is cut without a box.
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    EXPECT_TRUE(window.prompts.messages.isEmpty());
    EXPECT_EQ(window.View().BitmapWidth(), 100);
}

TEST(MainFormCrop, AFreeCropIsOneStepOfTheEditCycle) {
    CropWindow window;
    TMainForm& form = window.form;
    // These are the colours at the marked region's first pixel and last pixel: 100 + 800 - 1 = 899
    // and 200 + 600 - 1 = 799.
    const QColor origin = window.View().Bitmap().Pixels.pixelColor(100, 200);
    const QColor corner = window.View().Bitmap().Pixels.pixelColor(899, 799);
    window.Click("Image9");
    // Image9 shows the crop panel alone, with no format groups, an animated frame and the
    // rectangle tool.
    EXPECT_FALSE(form.ZuschneidenPanel->isHidden());
    EXPECT_TRUE(form.EffectsPanel->isHidden());
    EXPECT_TRUE(form.RedeyePanel->isHidden());
    EXPECT_TRUE(window.Panel().FormatAnpassungGroupBox1->isHidden());
    EXPECT_TRUE(window.Panel().FormatAnpassungGroupBox2->isHidden());
    EXPECT_EQ(window.View().MarkingTool(), mtRectangle);
    EXPECT_EQ(window.View().RgnFrameType(), kFrameAnimated);
    EXPECT_EQ(window.View().cursor().shape(), Qt::CrossCursor);

    // Without a region the crop says so and changes nothing.
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    // Exactly one box appears, the one asking for a region.
    EXPECT_EQ(window.prompts.Texts(), QStringList{kNoRegion});
    EXPECT_EQ(form.UndoCounter, 0);

    window.Mark(QRect(100, 200, 800, 600));
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    const QImage cut = window.View().Bitmap().Pixels;
    EXPECT_EQ(cut.size(), QSize(800, 600));
    EXPECT_TRUE(Near(cut.pixelColor(0, 0), origin));
    EXPECT_TRUE(Near(cut.pixelColor(799, 599), corner));
    EXPECT_EQ(form.UndoCounter, 1);
    EXPECT_TRUE(form.Changed);
    // The crop reaches the series copy in the temp folder, not only the view.
    EXPECT_EQ(Codecs::ReadPicture(form.TempFolder + QStringLiteral("a.jpg")).image.size(), QSize(800, 600));
    EXPECT_TRUE(form.StatusBar1->currentMessage().contains(QStringLiteral("800x600")));
    // Back to the operations panel; no region, no frame, the crop's marking tool.
    EXPECT_TRUE(form.ZuschneidenPanel->isHidden());
    EXPECT_FALSE(form.EffectsPanel->isHidden());
    EXPECT_FALSE(window.View().HasRgn());
    EXPECT_FALSE(window.View().HasFloater());
    EXPECT_EQ(window.View().RgnFrameType(), kFrameNone);
    EXPECT_EQ(window.View().MarkingTool(), mtRectangle);

    // One undo takes the picture back to its full size.
    form.UndoImageClick();
    EXPECT_EQ(window.View().Bitmap().Pixels.size(), QSize(2000, 1500));
}

TEST(MainFormCrop, TheAdviceStopsTooSmallPrints) {
    CropWindow window;
    TMainForm& form = window.form;
    window.Click("Image11");
    // The first time, 9 x 13 horizontal; the groups are shown.
    EXPECT_TRUE(window.Panel().RadioButton9_13->isChecked());
    EXPECT_FALSE(window.Panel().FormatAnpassungGroupBox1->isHidden());

    // Without a region the advice reads the empty bounds and comes first.
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    // The advice is checked first: an empty region fails the 640-pixel width and raises the advice
    // box instead of the no-region one.
    EXPECT_EQ(window.prompts.Texts(),
              QStringList{QStringLiteral("Um gute 9x13 Fotoabzüge zu erhalten sollte das zugeschnittene Bild "
                                         "eine Mindestbreite von 640 Pixel haben! ")});

    // A width of 639 adds a second box and cuts nothing; 640 passes with no new box.
    window.Mark(QRect(0, 0, 639, 460));
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    EXPECT_EQ(window.prompts.messages.size(), 2);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_EQ(window.View().BitmapWidth(), 2000);
    window.Mark(QRect(0, 0, 640, 460));
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    EXPECT_EQ(window.prompts.messages.size(), 2);
    EXPECT_EQ(window.View().BitmapWidth(), 640);

    // 20 x 30 vertical measures the height: wide but low is refused.
    form.UndoImageClick();
    window.Click("Image11");
    window.Panel().RadioButton20_30->setChecked(true);
    window.Panel().RadioButton2->setChecked(true);
    // In 20 x 30 vertical the advice checks the height against 1520, so 1600 wide but only 1000
    // high is refused.
    window.Mark(QRect(0, 0, 1600, 1000));
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    EXPECT_EQ(window.prompts.messages.last().text,
              QStringLiteral("Um gute 20x30 Fotoabzüge zu erhalten sollte das zugeschnittene Bild eine "
                             "Mindesthöhe von 1520 Pixel haben! "));
    EXPECT_EQ(window.prompts.messages.last().kind, Prompts::Kind::Information);
    EXPECT_EQ(window.View().BitmapWidth(), 2000);

    // The format is kept for the next time, through "Abbrechen" and the free crop.
    QTest::mouseClick(window.Panel().BitBtn4, Qt::LeftButton);
    window.form.findChild<QAction*>(QStringLiteral("Papierabzgevorbereiten1"))->trigger();
    EXPECT_TRUE(window.Panel().RadioButton20_30->isChecked());
    EXPECT_TRUE(window.Panel().RadioButton2->isChecked());
}

TEST(MainFormCrop, CancelLeavesEverythingAsItWas) {
    CropWindow window;
    TMainForm& form = window.form;
    window.Click("Image11");
    // The working copy's bytes are kept so that the check can show the cancel did not rewrite the
    // file.
    const QByteArray workingCopy = FileBytes(TMainFormProbe::WorkingCopy(form));
    ASSERT_FALSE(workingCopy.isEmpty());
    window.Mark(QRect(0, 0, 800, 600));
    QTest::mouseClick(window.Panel().BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(form.ZuschneidenPanel->isHidden());
    EXPECT_FALSE(form.EffectsPanel->isHidden());
    EXPECT_EQ(window.View().BitmapWidth(), 2000);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(FileBytes(TMainFormProbe::WorkingCopy(form)), workingCopy);
    // The region and the tool stay; only the frame is off.
    EXPECT_EQ(window.Region(), QRect(0, 0, 800, 600));
    EXPECT_EQ(window.View().RgnFrameType(), kFrameNone);
    EXPECT_EQ(window.View().MarkingTool(), mtRectangle);
    EXPECT_TRUE(window.prompts.messages.isEmpty());
}

TEST(MainFormCrop, ACancelledCropsRegionComesBackAndCrops) {
    // The free crop and the print-format crop, each cancelled and opened again.
    for (const char* picture : {"Image9", "Image11"}) {
        SCOPED_TRACE(picture);
        CropWindow window;
        // A step is queued before each click, so any dialog that opening the panel raises is
        // rejected.
        window.prompts.dialogSteps.enqueue([](QDialog*) { return int(QDialog::Rejected); });
        window.Click(picture);
        // Wide enough for the print-format crop's advice (at least 640 pixels for 9 x 13).
        window.Drag(QPoint(10, 10), QPoint(700, 560));
        const QRect marked = window.Region();
        ASSERT_FALSE(marked.isEmpty());
        QTest::mouseClick(window.Panel().BitBtn4, Qt::LeftButton);
        window.prompts.dialogSteps.enqueue([](QDialog*) { return int(QDialog::Rejected); });
        window.Click(picture);
        // After the cancel and reopening, the region is back with its animated frame. The crop
        // then cuts exactly that size without a box.
        EXPECT_EQ(window.Region(), marked);
        EXPECT_EQ(window.View().RgnFrameType(), kFrameAnimated);
        QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
        EXPECT_TRUE(window.prompts.messages.isEmpty())
            << window.prompts.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(window.View().Bitmap().Pixels.size(), marked.size());
    }
}

TEST(MainFormCrop, AFailedCropLeavesTheViewAsItWasAndTheNextCropCutsItsOwnRegion) {
    CropWindow window;
    TMainForm& form = window.form;
    window.Click("Image9");
    window.Mark(QRect(0, 0, 300, 200));
    // The working copy cannot be written: a folder stands where the file goes.
    const QString workingCopy = TMainFormProbe::WorkingCopy(form);
    // A folder in place of the working copy makes writing it fail.
    ASSERT_TRUE(QFile::remove(workingCopy));
    ASSERT_TRUE(QDir().mkpath(workingCopy));
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    // After the failure the view is whole again, the floater is gone, repainting is on and the
    // region is kept. No undo step was taken.
    EXPECT_EQ(window.View().Bitmap().Pixels.size(), QSize(2000, 1500));
    EXPECT_FALSE(window.View().HasFloater());
    EXPECT_TRUE(window.View().AutoRepaint());
    EXPECT_EQ(window.Region(), QRect(0, 0, 300, 200));
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(form.Changed);

    // With the folder removed, a new region at (1000, 700) is cut. Its pixel (50, 50) must match
    // block picture pixel (1050, 750), so the cut follows the new region and not the failed one.
    ASSERT_TRUE(QDir(workingCopy).removeRecursively());
    window.Mark(QRect(1000, 700, 400, 300));
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    const QImage cut = window.View().Bitmap().Pixels;
    ASSERT_EQ(cut.size(), QSize(400, 300));
    EXPECT_TRUE(Near(cut.pixelColor(50, 50), Blocks(2000, 1500).pixelColor(1050, 750)));
    EXPECT_EQ(form.UndoCounter, 1);
}

// A client point maps to picture pixels as (client + scroll) / zoom. At 50 %: (50, 40) doubles to
// (100, 80), and 300 x 200 doubles to 600 x 400. At 100 % scrolled by (500, 300): (550, 340). At
// 200 % scrolled by (400, 200): (450/2, 240/2) = (225, 120), with the size halved to 150 x 100.
TEST(MainFormCrop, ADragOnAZoomedOrScrolledViewMarksAndCutsThePicturesPixelsUnderIt) {
    const struct {
        const char* what;
        int zoom;
        QPoint scroll;  // display pixels
        QRect expected; // picture pixels under the drag from (50, 40) to (350, 240)
    } cases[] = {
        {"at 50 %", 50, {0, 0}, {100, 80, 600, 400}},
        {"at 100 %, scrolled", 100, {500, 300}, {550, 340, 300, 200}},
        {"at 200 %, scrolled", 200, {400, 200}, {225, 120, 150, 100}},
    };
    const QImage blocks = Blocks(2000, 1500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CropWindow window;
        window.form.ZoomTrackBar->setValue(c.zoom);
        window.View().ScrollTo(c.scroll);
        // The ASSERT checks that the zoom really reached the view before the drag.
        ASSERT_EQ(window.View().PaintZoomFactor(), c.zoom);
        window.Click("Image9");
        window.Drag(QPoint(50, 40), QPoint(350, 240));
        EXPECT_EQ(window.Region(), c.expected);
        QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
        const QImage cut = window.View().Bitmap().Pixels;
        ASSERT_EQ(cut.size(), c.expected.size());
        // Points 20 pixels in from opposite corners must match the block picture at the same
        // offset from the region's origin.
        for (const QPoint at : {QPoint(20, 20), QPoint(cut.width() - 20, cut.height() - 20)})
            EXPECT_TRUE(Near(cut.pixelColor(at), blocks.pixelColor(c.expected.topLeft() + at)))
                << at.x() << "," << at.y();
    }
}

TEST(MainFormCrop, AnEllipticRegionIsCutToItsBoxWithWhiteOutsideTheEllipse) {
    CropWindow window;
    window.Click("Image9");
    const QRect box(400, 300, 600, 400);
    const QRegion ellipse(box, QRegion::Ellipse);
    // An elliptic region is set straight on the view, since Mark only makes rectangles.
    window.View().SetRgnHandle(&ellipse, 0, 0, 1);
    QTest::mouseClick(window.Panel().AusfuehrenBitBtn, Qt::LeftButton);
    const QImage cut = window.View().Bitmap().Pixels;
    ASSERT_EQ(cut.size(), box.size());
    // Five pixels in from each corner of the 600 x 400 box lies outside the ellipse. At (5, 5):
    // (295/300)^2 + (195/200)^2 is about 1.92, which is above 1, so the pixel is white.
    for (const QPoint corner : {QPoint(5, 5), QPoint(594, 5), QPoint(5, 394), QPoint(594, 394)})
        EXPECT_TRUE(Near(cut.pixelColor(corner), Qt::white)) << corner.x() << "," << corner.y();
    const QImage blocks = Blocks(2000, 1500);
    // The centre, the left middle and the top middle all lie inside the ellipse; (150, 200), for
    // example, gives (150/300)^2 = 0.25.
    for (const QPoint inside : {QPoint(300, 200), QPoint(150, 200), QPoint(300, 60)})
        EXPECT_TRUE(Near(cut.pixelColor(inside), blocks.pixelColor(box.topLeft() + inside)))
            << inside.x() << "," << inside.y();
    EXPECT_EQ(window.form.UndoCounter, 1);
}

TEST(MainFormCrop, EnterCropsWhileThePanelIsShown) {
    CropWindow window;
    window.form.activateWindow();
    // The key goes to the form, so the form must be the active window; the test stops if it never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
    window.Click("Image9");
    window.Mark(QRect(0, 0, 300, 200));
    QTest::keyClick(&window.form, Qt::Key_Return);
    EXPECT_EQ(window.View().Bitmap().Pixels.size(), QSize(300, 200));
}

TEST(MainFormCrop, TheMenuEntriesOpenTheCropPanelOverTheRedEyePanel) {
    CropWindow window;
    TMainForm& form = window.form;
    // Image19 opens the red-eye panel; the menu action replaces it with the crop panel, with the
    // free format checked.
    window.Click("Image19");
    ASSERT_FALSE(form.RedeyePanel->isHidden());
    form.findChild<QAction*>(QStringLiteral("Bildzuschneiden1"))->trigger();
    EXPECT_TRUE(form.RedeyePanel->isHidden());
    EXPECT_FALSE(form.ZuschneidenPanel->isHidden());
    EXPECT_TRUE(form.EffectsPanel->isHidden());
    EXPECT_TRUE(window.Panel().RadioButton_Frei->isChecked());
    EXPECT_EQ(window.View().MarkingTool(), mtRectangle);
}

TEST(MainFormCrop, AFloaterFollowsTheViewWhenItScrolls) {
    CropWindow window;
    TLEADImage& view = window.View();
    window.Mark(QRect(300, 200, 400, 300));
    view.SetFloater(view.Bitmap());
    window.form.AlignFloater(true);
    // At 100 % without scrolling, the floater lies on the region in client pixels, clipped to the
    // whole client area.
    EXPECT_EQ(view.FloaterRect(), QRect(300, 200, 400, 300));
    EXPECT_EQ(view.FloaterClipRect(), QRect(QPoint(0, 0), view.ClientSize()));
    view.ScrollTo(QPoint(50, 40));
    // Scrolling by (50, 40) moves the floater back by the same amount.
    EXPECT_EQ(view.FloaterRect(), QRect(250, 160, 400, 300));
    // Zoomed to a half by a resize of the view's rectangles, the floater takes the new size.
    window.form.ZoomTrackBar->setValue(50);
    window.form.AlignFloater(true);
    // At 50 % the floater's rectangle is the region mapped through the view's display rectangle,
    // so it is half the size.
    EXPECT_EQ(view.FloaterRect(), ViewGeometry::PictureRectToClient(QRect(300, 200, 400, 300),
                                                                    view.DisplayRect(), QSize(2000, 1500)));
}

} // namespace
