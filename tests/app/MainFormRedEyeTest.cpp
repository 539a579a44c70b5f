// Red-eye removal on a real main window: the panel and its mode, the messages, the colour and
// settings passed, removals as undoable steps committed when the panel is left, and the help link.
#include "Codecs.h"
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "HelpPages.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "RedeyePanel.h"
#include "SeriesFixtures.h"
#include "ZuschneidenPanel.h"
#include "fMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Skin and lips are the colours that must survive a removal at the default threshold 140. The lips
// have red 170 against green 85, and only the threshold-60 tests see them turned.
const QColor kSkin(225, 175, 145);
const QColor kLips(170, 85, 85);
// Both pupil centres lie inside kEyes, which spans x 90 to 309 and y 110 to 229, so one ellipse
// drag covers both eyes.
const QPoint kPupils[] = {{140, 150}, {260, 150}};
// Lies about 5.7 pixels from the first pupil's centre, inside its radius of 12, so the white
// square sits on the red.
const QPoint kHighlight(136, 146);
const QPoint kLipsAt(200, 207);
// Checked against the ellipse with centre (200, 170) and half-axes 110 and 60: (100-200)/110
// squared is 0.83 and (150-170)/60 squared is 0.11. The sum, 0.94, is under 1, so this skin pixel
// is inside the marked region, close to its left edge.
const QPoint kSkinAt(100, 150);
// QRect's bottomRight is (309, 229), so MarkEyes releases at (310, 230) to make the drawn region's
// bounding rect equal this box.
const QRect kEyes(90, 110, 220, 120); // the ellipse's box, picture pixels

// A face: skin, two red pupils with a white catch-light, and lips, all inside the eyes' ellipse.
QImage Face() {
    // Painted in RGB32 and returned as 24-bit BGR888, the image that Codecs::WritePicture receives
    // in the fixture.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(kSkin);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (const QPoint& pupil : kPupils) {
        // Strongly red pupils (200, 40, 38), far above the default threshold, unlike the skin.
        painter.setBrush(QColor(200, 40, 38));
        painter.drawEllipse(pupil, 12, 12);
    }
    // A 5 x 5 white square from (134, 144) to (138, 148), centred on kHighlight.
    painter.fillRect(QRect(kHighlight - QPoint(2, 2), QSize(5, 5)), Qt::white);
    painter.fillRect(QRect(170, 200, 60, 15), kLips);
    painter.end();
    return image.convertToFormat(QImage::Format_BGR888);
}

// True only when blue beats red by more than 80: the chosen eye colour (74, 141, 222) passes with
// 222 > 154, and the red pupils (200, 40, 38) fail.
bool Blueish(const QColor& c) {
    return c.blue() > c.red() + 80;
}

// Each test starts with a.jpg (the face) shown, b.jpg (a plain 400 x 300 picture) second in the
// series, and the bytes of a.jpg's series copy kept for later comparison.
class RedEyeTest : public MainWindowTest {
protected:
    RedEyeTest() {
        Codecs::WritePicture(Face(), Source(QStringLiteral("a.jpg")), Codecs::kFormatJpeg422, 24, 2);
        WriteTestPicture(Source(QStringLiteral("b.jpg")), 400, 300);
        // The answer is queued before the click because OpenSpeedButtonClick takes its file choice
        // from prompts.openAnswers instead of a real dialog.
        prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        form.Button1Click();
        // Kept so tests can prove a removal leaves the series copy alone until the panel is left
        // or another picture is chosen.
        seriesCopy = FileBytes(SeriesCopy("a.jpg"));
    }

    TLEADImage& View() const { return *form.ViewLEADImage; }
    TRedeyePanel& Panel() const { return *form.RedeyePanel; }
    QImage Pixels() const { return View().Bitmap().Pixels; }
    QString SeriesCopy(const char* name) const { return form.TempFolder + QString::fromLatin1(name); }
    // Clicking the effects panel's Image19 picture is the panel route into red-eye mode that most
    // tests take; the first test uses the menu instead.
    void Open() { QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image19")), Qt::LeftButton); }
    void Remove() { QTest::mouseClick(Panel().DoBitBtn, Qt::LeftButton); }
    // Takes picture pixels and maps them through the view's PictureToClient, so the drag lands on
    // the same picture pixels whatever the zoom or scroll.
    void Send(QEvent::Type type, QPoint picture) {
        SendClient(type, View().PictureToClient(picture).toPoint());
    }
    void SendClient(QEvent::Type type, QPoint at) {
        // Matches Qt's convention: a move reports no changing button, while press and release
        // report the left one.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // The left button counts as held during press and move, and no button is held after the
        // release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), View().mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&View(), &event);
    }
    // The user drags the ellipse around both eyes.
    void MarkEyes() {
        Send(QEvent::MouseButtonPress, kEyes.topLeft());
        Send(QEvent::MouseMove, kEyes.center());
        Send(QEvent::MouseMove, kEyes.bottomRight() + QPoint(1, 1));
        Send(QEvent::MouseButtonRelease, kEyes.bottomRight() + QPoint(1, 1));
    }
    // Index 0 is the black pupil colour chosen at start-up, and index 1 sets EyeColor to (74, 141,
    // 222).
    void ChooseColor(int index) { Panel().ComboBox1->setCurrentIndex(index); }

    QByteArray seriesCopy;
};

TEST_F(RedEyeTest, ThePanelMarksAnEllipse) {
    // A region left from earlier stays and is shown.
    const QRegion earlier(QRect(10, 10, 50, 40));
    View().SetRgnHandle(&earlier, 0, 0, 1);
    // The crop panel is opened first so the test can show that the red-eye menu command hides it.
    form.findChild<QAction*>(QStringLiteral("Bildzuschneiden1"))->trigger();
    ASSERT_FALSE(form.ZuschneidenPanel->isHidden());
    // From the menu the red-eye panel replaces the crop panel directly.
    form.findChild<QAction*>(QStringLiteral("RoteAugenentfernen2"))->trigger();
    EXPECT_FALSE(form.RedeyePanel->isHidden());
    EXPECT_TRUE(form.ZuschneidenPanel->isHidden());
    EXPECT_TRUE(form.EffectsPanel->isHidden());
    EXPECT_TRUE(form.RedEyeMode);
    // Entering red-eye mode leaves the crop panel's free-aspect choice checked.
    EXPECT_TRUE(form.ZuschneidenPanel->RadioButton_Frei->isChecked());
    EXPECT_EQ(View().MarkingTool(), mtEllipse);
    EXPECT_EQ(form.SavedMarkingTool, int(mtEllipse));
    EXPECT_EQ(View().RgnFrameType(), kFrameAnimated);
    EXPECT_EQ(View().Region(), earlier);
    // The start-up chose the first colour, and the bars stand at their first positions.
    EXPECT_EQ(Panel().ComboBox1->currentText(), QStringLiteral("Pupillenfarbe (Schwarz)"));
    EXPECT_EQ(form.RedEyeThreshold, 140);
    EXPECT_EQ(form.RedEyeLightness, 100);

    MarkEyes();
    const QRegion& marked = View().Region();
    EXPECT_EQ(marked.boundingRect(), kEyes);
    // (93, 113) is in the box but outside the ellipse: (93-200)/110 squared is 0.95 and
    // (113-170)/60 squared is 0.90, and the sum, 1.85, is over 1.
    EXPECT_FALSE(marked.contains(kEyes.topLeft() + QPoint(3, 3))); // an ellipse, not its box
    EXPECT_TRUE(marked.contains(kPupils[0]));
}

TEST_F(RedEyeTest, TheMessagesStopTheRemoval) {
    Open();
    // No region has been drawn yet after the fixture, so this removal must stop at the first
    // message.
    Remove();
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("Sie müssen zuerst einem Bereich markieren! Ziehen Sie "
                                         "hierzu mit gedrückter Maustaste über das Bild!")});
    MarkEyes();
    // Text typed into the editable combo that matches no list entry counts as no colour chosen.
    Panel().ComboBox1->setEditText(QStringLiteral("xyz"));
    Remove();
    EXPECT_EQ(prompts.messages.last().text, QStringLiteral("Bitte wählen Sie zuerst eine Augenfarbe aus!"));
    EXPECT_EQ(prompts.messages.last().kind, Prompts::Kind::Information);
    EXPECT_EQ(form.UndoCounter, 0);
    // The pupil is still as red as painted (about 200), so neither stopped removal touched the
    // pixels.
    EXPECT_TRUE(View().Bitmap().Pixels.pixelColor(kPupils[0]).red() > 150);
}

TEST_F(RedEyeTest, ARemovalPaintsThePupilsAndLeavesSkinLipsAndHighlights) {
    Open();
    MarkEyes();
    const QImage before = Pixels();
    ChooseColor(1);
    Remove();
    // The chosen colour is stored on the form before the engine paints.
    EXPECT_EQ(form.EyeColor, QColor(74, 141, 222));
    const QImage after = Pixels();
    for (const QPoint& pupil : kPupils)
        EXPECT_TRUE(Blueish(after.pixelColor(pupil))) << pupil.x();
    // The catch-light must stay bright instead of being repainted with the eye colour; white has
    // lightness 255.
    EXPECT_GT(after.pixelColor(kHighlight).lightness(), 200);
    // Skin and lips are compared for exact equality at the default threshold, so the engine must
    // leave every non-red pixel in the region untouched.
    EXPECT_EQ(after.pixelColor(kSkinAt), before.pixelColor(kSkinAt));
    EXPECT_EQ(after.pixelColor(kLipsAt), before.pixelColor(kLipsAt));
    // One undo step, the working copy written, nothing committed yet; the eyes stay marked.
    EXPECT_EQ(form.UndoCounter, 1);
    EXPECT_TRUE(form.RedeyeUndoBitBtn->isEnabled());
    // The undo step and the changed picture live in the working copy; the series copy on disk only
    // changes when the removal is committed.
    EXPECT_TRUE(Blueish(Codecs::ReadPicture(TMainFormProbe::WorkingCopy(form)).image.pixelColor(kPupils[0])));
    EXPECT_EQ(FileBytes(SeriesCopy("a.jpg")), seriesCopy);
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(View().Region().boundingRect(), kEyes);
    EXPECT_EQ(View().RgnFrameType(), kFrameAnimated);
}

TEST_F(RedEyeTest, TheThresholdReachesTheEngine) {
    Open();
    MarkEyes();
    const QImage before = Pixels();
    // At the lowest threshold the lips count as red too.
    Panel().ThersholdTrackBar->setValue(60);
    Panel().LighnessTrackBar->setValue(0);
    EXPECT_EQ(form.RedEyeThreshold, 60);
    EXPECT_EQ(form.RedEyeLightness, 0);
    Remove();
    EXPECT_NE(Pixels().pixelColor(kLipsAt), before.pixelColor(kLipsAt));
    // Lightness 0 paints the flat eye colour.
    EXPECT_EQ(Pixels().pixelColor(kPupils[1]), QColor(Qt::black));
}

TEST_F(RedEyeTest, TwoRemovalsAndOneUndoKeepTheFirstAndTheMarkedEyes) {
    Open();
    MarkEyes();
    const QRegion eyes = View().Region();
    const QColor lips = Pixels().pixelColor(kLipsAt);
    ChooseColor(1);
    Remove();
    // The second try with the lowest threshold takes the lips too.
    Panel().ThersholdTrackBar->setValue(60);
    // The second removal runs on the picture after the first one, in the same region, and adds a
    // second undo step.
    Remove();
    EXPECT_EQ(form.UndoCounter, 2);
    EXPECT_TRUE(Blueish(Pixels().pixelColor(kLipsAt)));
    QTest::mouseClick(form.RedeyeUndoBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.UndoCounter, 1);
    EXPECT_TRUE(Blueish(Pixels().pixelColor(kPupils[0])));
    // The red is compared with a tolerance of 8 instead of exactly. It is enough to show the lips
    // came back from the second removal's blue, while the pupils keep the first removal's colour.
    EXPECT_LT(std::abs(Pixels().pixelColor(kLipsAt).red() - lips.red()), 8);
    // Undo leaves the panel working: the same region, its animated frame and the ellipse tool,
    // ready for another removal.
    EXPECT_EQ(View().Region(), eyes);
    EXPECT_EQ(View().RgnFrameType(), kFrameAnimated);
    EXPECT_EQ(View().MarkingTool(), mtEllipse);
    EXPECT_FALSE(form.RedeyePanel->isHidden());
}

TEST_F(RedEyeTest, BackCommitsAndTheNextDragPans) {
    Open();
    MarkEyes();
    ChooseColor(1);
    Remove();
    // Leaving the panel commits the working copy to the series copy, marks the series changed, and
    // turns the marking tool and frame off.
    QTest::mouseClick(Panel().RoteAugenZurueckBitBtn, Qt::LeftButton);
    EXPECT_TRUE(form.RedeyePanel->isHidden());
    EXPECT_FALSE(form.EffectsPanel->isHidden());
    EXPECT_TRUE(form.Changed);
    EXPECT_FALSE(form.RedEyeMode);
    EXPECT_TRUE(Blueish(Codecs::ReadPicture(SeriesCopy("a.jpg")).image.pixelColor(kPupils[0])));
    EXPECT_EQ(View().MarkingTool(), mtNone);
    EXPECT_EQ(form.SavedMarkingTool, int(mtNone));
    EXPECT_EQ(View().RgnFrameType(), kFrameNone);
    EXPECT_EQ(form.SavedFrameType, kFrameNone);

    const QPoint shown = View().DisplayRect().topLeft();
    const QPoint start = View().DisplayRect().center();
    // The pointer is moved to the start first, as a real drag would do, before the press.
    SendClient(QEvent::MouseMove, start);
    SendClient(QEvent::MouseButtonPress, start);
    SendClient(QEvent::MouseMove, start + QPoint(20, 10));
    SendClient(QEvent::MouseButtonRelease, start + QPoint(20, 10));
    // With no marking tool left, the same drag now scrolls the shown picture by exactly the drag's
    // (20, 10).
    EXPECT_EQ(View().DisplayRect().topLeft(), shown + QPoint(20, 10));
}

TEST_F(RedEyeTest, BackWithoutARemovalStillCommits) {
    Open();
    QTest::mouseClick(Panel().RoteAugenZurueckBitBtn, Qt::LeftButton);
    // Leaving the panel marks the series changed even when no removal was made.
    EXPECT_TRUE(form.Changed);
    EXPECT_EQ(form.UndoCounter, 0);
}

TEST_F(RedEyeTest, BackAfterSelectingAnotherPictureKeepsThatPicture) {
    Open();
    MarkEyes();
    Remove();
    // The list selection leaves the panel open; the working copy still holds the first picture.
    form.FileListBox->SetItemIndex(1);
    form.FileListBoxClick();
    form.Timer2Timer();
    const QImage second = Pixels();
    // b.jpg has the face's 400 x 300 size, so the pupil coordinates also address pixels in it.
    ASSERT_EQ(second.size(), QSize(400, 300));
    QTest::mouseClick(Panel().RoteAugenZurueckBitBtn, Qt::LeftButton);
    const QImage committed = Codecs::ReadPicture(SeriesCopy("b.jpg")).image;
    // The commit after the switch writes the picture now shown, b.jpg, not the earlier removal on
    // a.jpg.
    EXPECT_FALSE(Blueish(committed.pixelColor(kPupils[0])));
    EXPECT_LT(std::abs(committed.pixelColor(kPupils[0]).red() - second.pixelColor(kPupils[0]).red()), 6);
    EXPECT_NE(committed.pixelColor(kPupils[0]), Face().pixelColor(kPupils[0]));
}

TEST_F(RedEyeTest, TheHelpLinkOpensThePageOrSaysWhy) {
    Open();
    // A page that is not installed is named, and no browser is started for it.
    const QString page = form.ProgramFolder + QStringLiteral("help/roteaugen.html");
    QTest::mouseClick(Panel().RoteAugenHelpLabel, Qt::LeftButton);
    EXPECT_TRUE(prompts.documentsOpened.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(page)) << prompts.messages[0].text.toStdString();
    prompts.messages.clear();

    // Creating an empty file is enough: the page only needs to exist for the link to try opening
    // it.
    ASSERT_TRUE(QDir().mkpath(form.ProgramFolder + QStringLiteral("help")));
    QFile installed(page);
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    QTest::mouseClick(Panel().RoteAugenHelpLabel, Qt::LeftButton);
    ASSERT_EQ(prompts.documentsOpened.size(), 1);
    EXPECT_EQ(prompts.documentsOpened[0],
              QUrl::fromLocalFile(form.ProgramFolder + QStringLiteral("help/roteaugen.html")));
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The fake prompts now report that the document could not be opened, which must lead to the
    // browser message plus HelpPages::BrowserNote for the same page.
    prompts.openDocumentSucceeds = false;
    QTest::mouseClick(Panel().RoteAugenHelpLabel, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Unable to start internet browser! Make sure you have it "
                             "properly set-up on your system!") +
                  HelpPages::BrowserNote(form.ProgramFolder + QStringLiteral("help/roteaugen.html")));
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Plain);
}

TEST_F(RedEyeTest, SelectingAnotherPictureCommitsTheRemovalsToThePictureTheyWereMadeOn) {
    Open();
    MarkEyes();
    ChooseColor(1);
    Remove();
    // Before the switch, the removal exists only in the working copy.
    ASSERT_EQ(FileBytes(SeriesCopy("a.jpg")), seriesCopy); // not yet committed
    const QByteArray other = FileBytes(SeriesCopy("b.jpg"));
    form.FileListBox->SetItemIndex(1);
    form.FileListBoxClick();
    form.Timer2Timer();
    EXPECT_TRUE(Blueish(Codecs::ReadPicture(SeriesCopy("a.jpg")).image.pixelColor(kPupils[0])));
    EXPECT_EQ(FileBytes(SeriesCopy("b.jpg")), other);
    EXPECT_TRUE(form.Changed);
    EXPECT_EQ(form.FileListBox->ItemIndex(), 1);
    EXPECT_TRUE(form.FileListBox->ItemText(0).endsWith(QStringLiteral("a.jpg")));
    EXPECT_TRUE(form.FileListBox->ItemText(1).endsWith(QStringLiteral("b.jpg")));
    EXPECT_EQ(form.ShownFile, QStringLiteral("b.jpg"));
}

TEST_F(RedEyeTest, ARemovalThatCannotBeWrittenLeavesPictureRegionAndUndoAsTheyWere) {
    Open();
    MarkEyes();
    ChooseColor(1);
    const QImage before = Pixels();
    const QRegion eyes = View().Region();
    // The working copy cannot be written: a folder stands where the file goes.
    const QString workingCopy = TMainFormProbe::WorkingCopy(form);
    // The file is deleted and a folder of the same name created, so every later write to this path
    // fails.
    ASSERT_TRUE(QFile::remove(workingCopy));
    ASSERT_TRUE(QDir().mkpath(workingCopy));
    Remove();
    // A failed write must leave the view's pixels, the marked region and the undo count exactly as
    // they were.
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(View().Region(), eyes);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(form.EffectsPanel->UndoImage()->isEnabled());
    ASSERT_FALSE(prompts.messages.isEmpty()); // the failure reached the error display
    EXPECT_EQ(prompts.messages.constLast().kind, Prompts::Kind::Error);
    // Written again, the same removal works.
    ASSERT_TRUE(QDir(workingCopy).removeRecursively());
    Remove();
    EXPECT_TRUE(Blueish(Pixels().pixelColor(kPupils[0])));
    EXPECT_EQ(form.UndoCounter, 1);
}

TEST_F(RedEyeTest, AnotherOperationsMenuCommandHidesThePanelButAnUndoReArmsTheEllipse) {
    Open();
    MarkEyes();
    ChooseColor(1);
    Remove();
    // Rotating through the menu closes the red-eye panel but keeps RedEyeMode set.
    form.findChild<QAction*>(QStringLiteral("Bildnachrechtsdrehen1"))->trigger();
    EXPECT_TRUE(form.RedeyePanel->isHidden());
    EXPECT_FALSE(form.EffectsPanel->isHidden());
    EXPECT_TRUE(form.RedEyeMode);
    // A quarter turn swaps width and height: 400 x 300 becomes 300 x 400.
    ASSERT_EQ(Pixels().size(), QSize(Face().height(), Face().width()));
    // Undoing the rotation while RedEyeMode is still set restores the ellipse tool and the
    // animated frame as well as the picture.
    form.findChild<QAction*>(QStringLiteral("Bearbeitungrckgnig1"))->trigger();
    EXPECT_EQ(Pixels().size(), Face().size());
    EXPECT_EQ(View().MarkingTool(), mtEllipse);
    EXPECT_EQ(form.SavedMarkingTool, int(mtEllipse));
    EXPECT_EQ(View().RgnFrameType(), kFrameAnimated);
}

} // namespace
