// The edit cycle on a real main window: turning and mirroring, undo copies, committing to the
// series copy with a renewed thumbnail, and undo back to the picture as first stored.
#include "Codecs.h"
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "RedeyePanel.h"
#include "SaveFormats.h"
#include "SeriesFixtures.h"
#include "SeriesNames.h"
#include "TempDir.h"
#include "TrackBar.h"
#include "ZuschneidenPanel.h"
#include "fLeadEffects.h"
#include "fMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A turn made in the compressed data shows the view's own pixels turned, not a decode of the turned
// file: the two differ only where the decoder rounds the colour's half-resolution samples the other
// way round, by at most 2 of 255. Every other step shows the decode itself.
::testing::AssertionResult HoldsWhatTheViewShows(const QImage& stored, const QImage& shown) {
    if (stored.size() != shown.size() || stored.format() != shown.format())
        return ::testing::AssertionFailure() << "the sizes or formats differ";
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width() * 3; ++x)
            if (std::abs(stored.constScanLine(y)[x] - shown.constScanLine(y)[x]) > 2)
                return ::testing::AssertionFailure() << "byte " << x << " of row " << y << " differs";
    return ::testing::AssertionSuccess();
}

// Left quarter red, the rest blue, the top quarter brighter: every turn and mirror tells.
QImage Marked(int width, int height) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int light = y < height / 4 ? 120 : 0;
            image.setPixelColor(x, y, x < width / 4 ? QColor(230, light, light) : QColor(light, light, 230));
        }
    return image;
}

bool Reddish(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() > 150 && c.blue() < 100;
}

bool Bright(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return std::min({c.red(), c.green(), c.blue()}) > 60;
}

class EditTest : public MainWindowTest {
protected:
    EditTest() {
        for (const char* name : {"a.jpg", "b.jpg"})
            Codecs::WritePicture(Marked(640, 480), source.File(QString::fromLatin1(name)),
                                 Codecs::kFormatJpeg422, 24, 2);
        Codecs::WritePicture(Marked(640, 480), source.File(QStringLiteral("c.tif")), Codecs::kFormatTifLzw,
                             24, 2);
        prompts.openAnswers.enqueue({source.File(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
    }

    QImage View() const { return form.ViewLEADImage->Bitmap().Pixels; }
    QImage SeriesCopy(const char* name) const {
        return Codecs::ReadPicture(form.TempFolder + QString::fromLatin1(name)).image;
    }
    TOperationPicture* UndoImage() const { return form.EffectsPanel->Picture(QStringLiteral("UndoImage")); }
    void Select(int index) {
        form.FileListBox->SetItemIndex(index);
        form.FileListBoxClick();
        form.Timer2Timer();
    }
};

TEST_F(EditTest, EachOperationTurnsOrMirrorsAndRecordsOneUndoStep) {
    struct Case {
        const char* code;
        QSize size;
        QPoint red;    // a pixel of the red quarter afterwards
        QPoint bright; // a pixel of the bright band afterwards
    } cases[] = {
        {"90", {480, 640}, {240, 40}, {470, 320}},    // red at the top, bright at the right
        {"-90", {480, 640}, {240, 600}, {10, 320}},   // red at the bottom, bright at the left
        {"180", {640, 480}, {620, 240}, {320, 470}},  // red at the right, bright at the bottom
        {"FlipV", {640, 480}, {630, 240}, {320, 10}}, // left and right exchanged
        {"FlipH", {640, 480}, {10, 240}, {320, 470}}, // top and bottom exchanged
    };
    int steps = 0;
    for (const Case& c : cases) {
        const QImage before = View();
        ASSERT_EQ(before.size(), QSize(640, 480)) << c.code;
        const int counter = form.UndoCounter;
        form.RotateFlip(QString::fromLatin1(c.code));
        ++steps;
        EXPECT_EQ(form.UndoCounter, counter + 1) << c.code;
        EXPECT_EQ(View().size(), c.size) << c.code;
        EXPECT_TRUE(Reddish(View(), c.red.x(), c.red.y())) << c.code;
        EXPECT_TRUE(Bright(View(), c.bright.x(), c.bright.y())) << c.code;
        // The series copy holds what the view shows, and the entry points to a new thumbnail.
        EXPECT_TRUE(HoldsWhatTheViewShows(SeriesCopy("a.jpg"), View())) << c.code;
        EXPECT_TRUE(form.Changed);
        // Undo restores the picture as it was written before the change.
        const QImage undoCopy =
            Codecs::ReadPicture(form.ProgramFolder + QStringLiteral("UNDO_%1.jpg").arg(form.UndoCounter))
                .image;
        form.UndoImageClick();
        EXPECT_EQ(View(), undoCopy) << c.code;
        EXPECT_TRUE(Reddish(View(), 10, 240)) << c.code;
        EXPECT_TRUE(Bright(View(), 320, 10)) << c.code;
    }
    EXPECT_EQ(steps, 5);
}

TEST_F(EditTest, TheStatusLineDescribesThePictureAfterATurnAndKeepsItWhileMenusAreUsed) {
    form.RotateFlip(QStringLiteral("90"));
    const QString info = form.StatusBar1->currentMessage();
    // Turned in its compressed data, the picture's colour samples turned with it (4:2:2 to 4:4:0).
    EXPECT_TRUE(
        info.startsWith(QStringLiteral("   Jpeg File Interchange Format     480x640     24Bit Farben")))
        << info.toStdString();

    // The pointer passes over the menu bar and a menu is opened: their empty status tips reach
    // the window, which keeps its line.
    QStatusTipEvent passing{QString()};
    QApplication::sendEvent(form.menuBar(), &passing);
    form.menuBar()->setActiveAction(form.Datei1->menuAction());
    form.Datei1->setActiveAction(form.Bilderspeichern1);
    form.Datei1->hide();
    EXPECT_EQ(form.StatusBar1->currentMessage(), info);

    form.UndoImageClick();
    EXPECT_TRUE(form.StatusBar1->currentMessage().contains(QStringLiteral("640x480")));
}

TEST_F(EditTest, ThreeTurnsAndThreeUndosGiveBackTheFirstPicture) {
    const QImage start = View();
    EXPECT_FALSE(UndoImage()->isEnabled());
    EXPECT_EQ(UndoImage()->Picture(), form.DisabledPic);
    for (int i = 0; i < 3; ++i)
        form.RotateFlip(QStringLiteral("90"));
    EXPECT_EQ(form.UndoCounter, 3);
    EXPECT_TRUE(UndoImage()->isEnabled());
    EXPECT_EQ(UndoImage()->Picture(), form.EnabledPic);
    EXPECT_TRUE(form.Bearbeitungrckgnig1->isEnabled());
    EXPECT_EQ(View().size(), QSize(480, 640));
    // The thumbnail was renewed three times, and is a portrait one now.
    const QString entry = form.FileListBox->ItemText(0);
    EXPECT_EQ(entry, SeriesNames::EntryText(form.ThumbFolder, 4, QStringLiteral("a.jpg")));
    EXPECT_EQ(Codecs::ReadPicture(form.ThumbFolder + QStringLiteral("_THUMB_4a.jpg")).image.size(),
              QSize(52, 70));

    form.Changed = false;
    form.Bearbeitungrckgnig1->trigger();
    EXPECT_TRUE(form.Changed); // an undo commits
    form.UndoImageClick();
    QTest::mouseClick(form.RedeyeUndoBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(UndoImage()->isEnabled());
    EXPECT_EQ(UndoImage()->Picture(), form.DisabledPic);
    EXPECT_FALSE(form.Bearbeitungrckgnig1->isEnabled());
    EXPECT_FALSE(form.RedeyeUndoBitBtn->isEnabled());
    // The first picture as written before the first turn, which is close to what was shown.
    EXPECT_EQ(View(), Codecs::ReadPicture(form.ProgramFolder + QStringLiteral("UNDO_1.jpg")).image);
    EXPECT_EQ(View().size(), start.size());
    EXPECT_TRUE(Reddish(View(), 10, 240));
    // After an undo the region frame shows again and a drag marks instead of panning.
    EXPECT_EQ(form.ViewLEADImage->RgnFrameType(), kFrameAnimated);

    // Nothing left to undo: the counter stays at 0.
    form.UndoImageClick();
    EXPECT_EQ(form.UndoCounter, 0);
}

TEST_F(EditTest, AnUndoneStepGivesBackTheSeriesCopyByteForByte) {
    const QString copy = form.TempFolder + QStringLiteral("a.jpg");
    const QByteArray opened = FileBytes(copy);
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"turn", [&] { form.RotateFlip(QStringLiteral("90")); }},
        {"mirror", [&] { form.RotateFlip(QStringLiteral("FlipH")); }},
        {"colour dialog",
         [&] {
             prompts.dialogSteps.enqueue([this](QDialog* dialog) {
                 form.LeadEffectsForm->BlueTrackBar->setValue(30);
                 QTest::mouseClick(form.LeadEffectsForm->SaveBitBtn, Qt::LeftButton);
                 return dialog->result();
             });
             QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image15")), Qt::LeftButton);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step twice, so the second undo copy is made of a picture the cycle wrote itself.
        step.step();
        const QByteArray between = FileBytes(copy);
        ASSERT_NE(between, opened);
        step.step();
        ASSERT_EQ(form.UndoCounter, 2);
        form.UndoImageClick();
        EXPECT_EQ(FileBytes(copy), between);
        form.UndoImageClick();
        EXPECT_EQ(FileBytes(copy), opened);
        EXPECT_EQ(View(), Codecs::ReadPicture(copy).image);
    }
    // Undone to the picture as opened, it is saved as the user's own file again; an edit changes that.
    const auto untouched = [&] {
        return TMainFormProbe::SeriesOrigins(form).UntouchedSource(
            copy, *SaveFormats::ForSeriesCopy(QStringLiteral("a.jpg")));
    };
    EXPECT_EQ(untouched(), Source(QStringLiteral("a.jpg")));
    form.RotateFlip(QStringLiteral("180"));
    EXPECT_TRUE(untouched().isEmpty());
}

TEST_F(EditTest, QuarterTurnsAndMirrorsOfAStoredJpegLoseNothing) {
    const QString copy = form.TempFolder + QStringLiteral("a.jpg");
    const QImage opened = Codecs::ReadPicture(copy).image;
    const struct {
        const char* code;
        int times;
    } rounds[] = {{"90", 4}, {"-90", 4}, {"180", 2}, {"FlipH", 2}, {"FlipV", 2}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.code);
        for (int i = 0; i < round.times; ++i)
            form.RotateFlip(QString::fromLatin1(round.code));
        // Back where it started, every pixel as it was: no step decoded and encoded it again.
        EXPECT_EQ(Codecs::ReadPicture(copy).image, opened);
        EXPECT_EQ(View(), opened);
    }
    // A size that allows no perfect transform (641 x 481) is turned as pixels, and still right.
    Codecs::WritePicture(Marked(641, 481), source.File(QStringLiteral("schief.jpg")), Codecs::kFormatJpeg422,
                         24, 2);
    prompts.openAnswers.enqueue({source.File(QStringLiteral("schief.jpg"))});
    form.OpenOneSpeedButtonClick();
    form.Timer2Timer();
    form.RotateFlip(QStringLiteral("90"));
    EXPECT_EQ(View().size(), QSize(481, 641));
    EXPECT_TRUE(Reddish(View(), 240, 10));
}

TEST_F(EditTest, SelectingAnotherPictureStartsItsOwnUndoSteps) {
    form.RotateFlip(QStringLiteral("90"));
    form.RotateFlip(QStringLiteral("90"));
    const QImage aEdited = SeriesCopy("a.jpg");
    Select(1);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(UndoImage()->isEnabled());
    EXPECT_EQ(UndoImage()->Picture(), form.DisabledPic);
    EXPECT_FALSE(form.Bearbeitungrckgnig1->isEnabled());
    // The red-eye panel's button keeps its state; pressed, it restores nothing.
    EXPECT_TRUE(form.RedeyeUndoBitBtn->isEnabled());
    form.RedeyeUndoBitBtn->click();
    EXPECT_EQ(form.CurrentFile, form.SourceFolder + QStringLiteral("b.jpg"));
    EXPECT_EQ(SeriesCopy("a.jpg"), aEdited);
    form.RotateFlip(QStringLiteral("-90"));
    EXPECT_EQ(form.UndoCounter, 1);
    // Undo copy 1 now holds b before its turn, and undo restores b, not a.
    EXPECT_EQ(Codecs::ReadPicture(form.ProgramFolder + QStringLiteral("UNDO_1.jpg")).image.size(),
              QSize(640, 480));
    form.UndoImageClick();
    EXPECT_EQ(form.CurrentFile, form.TempFolder + QStringLiteral("b.jpg"));
    EXPECT_EQ(SeriesCopy("b.jpg").size(), QSize(640, 480));
    EXPECT_EQ(SeriesCopy("a.jpg"), aEdited);
}

TEST_F(EditTest, AnUndoInRedEyeModeKeepsTheMarkedEyesAndThePannedPosition) {
    TLEADImage& view = *form.ViewLEADImage;
    form.RotateFlip(QStringLiteral("180"));
    // Zoomed in, then dragged 30 to the left and 20 up, as the user pans to the eyes.
    form.ZoomTrackBar->setValue(300);
    form.ViewLEADImageMouseMove(Qt::NoModifier, 400, 300);
    form.ViewLEADImageMouseDown(Qt::LeftButton, Qt::NoModifier, 400, 300);
    form.ViewLEADImageMouseMove(Qt::NoModifier, 370, 280);
    form.ViewLEADImageMouseUp(Qt::LeftButton, Qt::NoModifier, 370, 280);
    const QRect panned = view.DisplayRect();
    const QRect pannedClip = view.DisplayClipRect();
    ASSERT_EQ(panned, form.PanRect);
    // The red-eye panel is open and an eye is marked with the ellipse.
    form.RedEyeMode = true;
    form.SavedMarkingTool = mtEllipse;
    view.SetMarkingTool(mtEllipse);
    view.SetRgnFrameType(kFrameAnimated);
    const QRegion eye(QRect(200, 150, 60, 40), QRegion::Ellipse);
    view.SetRgnHandle(&eye, 0, 0, 1);

    form.UndoImageClick();

    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_EQ(view.Region(), eye);
    EXPECT_EQ(view.MarkingTool(), mtEllipse);
    EXPECT_EQ(form.SavedMarkingTool, int(mtEllipse));
    EXPECT_EQ(view.RgnFrameType(), kFrameAnimated);
    EXPECT_EQ(view.DisplayRect(), panned);
    EXPECT_EQ(view.DisplayClipRect(), pannedClip);
}

TEST_F(EditTest, EndFloaterPastesTheFloaterBackAndDropsTheRegion) {
    TLEADImage& view = *form.ViewLEADImage;
    const QImage before = View();
    view.SetRgnHandle(std::make_unique<QRegion>(QRect(100, 100, 50, 40)).get(), 0, 0, 1);
    view.SetFloater(view.Bitmap());
    ASSERT_TRUE(view.HasFloater());
    // The picture under the floater changes; ending the floater puts the floater's pixels back.
    view.Fill(Qt::green);
    ASSERT_NE(View(), before);
    form.SavedFrameType = kFrameNone;
    form.SavedMarkingTool = mtRectangle;
    view.SetMarkingTool(mtEllipse);

    form.EndFloater();

    EXPECT_EQ(View(), before);
    EXPECT_FALSE(view.HasFloater());
    EXPECT_FALSE(view.HasRgn());
    EXPECT_EQ(view.RgnFrameType(), kFrameNone);
    EXPECT_EQ(view.MarkingTool(), mtRectangle);
}

TEST_F(EditTest, TheRotationMenuReturnsToTheOperationsPanelFirst) {
    for (QWidget* panel : std::initializer_list<QWidget*>{form.ZuschneidenPanel, form.RedeyePanel}) {
        form.EffectsPanel->hide();
        panel->show();
        const QSize before = View().size();
        form.findChild<QAction*>(QStringLiteral("Bildnachlinksdrehen1"))->trigger();
        EXPECT_TRUE(form.ZuschneidenPanel->isHidden());
        EXPECT_TRUE(form.RedeyePanel->isHidden());
        EXPECT_FALSE(form.EffectsPanel->isHidden());
        EXPECT_EQ(View().size(), before.transposed());
    }
    // The panel's picture does the same.
    QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image5")), Qt::LeftButton);
    EXPECT_EQ(form.UndoCounter, 3);
}

TEST_F(EditTest, AFailingStepShowsTheReasonAndCommitsNothing) {
    // The undo copy cannot be written where a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(form.ProgramFolder + QStringLiteral("UNDO_1.jpg")));
    const QByteArray stored = [&] {
        QFile file(form.TempFolder + QStringLiteral("a.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image4")), Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("An dieser Stelle liegt ein Ordner.")))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(UndoImage()->isEnabled());
    QFile file(form.TempFolder + QStringLiteral("a.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
    EXPECT_EQ(View().size(), QSize(640, 480));
}

TEST_F(EditTest, AnEditOfAConvertedPictureIsCommittedToItsSeriesCopy) {
    Select(2);
    EXPECT_EQ(form.CurrentFile, form.SourceFolder + QStringLiteral("c.tif"));
    form.RotateFlip(QStringLiteral("180"));
    EXPECT_EQ(form.CurrentFile, form.TempFolder + QStringLiteral("c_tiff.jpg"));
    EXPECT_TRUE(HoldsWhatTheViewShows(SeriesCopy("c_tiff.jpg"), View()));
    EXPECT_TRUE(Reddish(View(), 630, 240));
    EXPECT_EQ(form.FileListBox->ItemText(2),
              SeriesNames::EntryText(form.ThumbFolder, 2, QStringLiteral("c_tiff.jpg")));
    EXPECT_EQ(form.FileListBox->ItemIndex(), 2);
}

TEST_F(EditTest, APictureThatCannotBeShownIsNotEditedWithTheOneBefore) {
    QFile broken(form.TempFolder + QStringLiteral("b.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("\xff\xd8\xff");
    broken.close();
    Select(1);
    EXPECT_FALSE(form.ViewLEADImage->HasBitmap());
    EXPECT_TRUE(form.StatusBar1->currentMessage().startsWith(
        QStringLiteral("Dieses Bild kann nicht angezeigt werden")));
    form.RotateFlip(QStringLiteral("90"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Es ist kein Bild zum Bearbeiten geladen."));
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(QFileInfo(form.TempFolder + QStringLiteral("b.jpg")).size(), 3);
}

} // namespace
