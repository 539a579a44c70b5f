// The effect windows on their own: the canvas component with the paint-effects dialog, and the
// colour-correction and sharpen dialog, on a temporary program folder whose working copy the tests
// write. The main window's part (launchers, bridges, commits) is tested with the main window.
#include "Codecs.h"
#include "DialogExits.h"
#include "EffectCatalogue.h"
#include "EffectsTestSupport.h"
#include "FakePrompts.h"
#include "LEADImage.h"
#include "TempDir.h"
#include "TrackBar.h"
#include "WorkspaceFiles.h"
#include "fLeadEffects.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

// Colours that differ in every channel, so that a channel factor or a grey step shows.
QImage Colourful(int width, int height) {
    return MakePicture(width, height, [](int x, int y) {
        return TBgrPixel{uchar(40 + (x * 3) % 200), uchar(30 + (y * 5) % 200),
                         uchar(60 + ((x + y) * 2) % 190)};
    });
}

QImage Decoded(const QString& file) {
    return Codecs::ReadPicture(file).image;
}

// Opens a face of the paint-effects dialog as the canvas component's launcher does, without the
// modal loop.
void OpenFace(TPainterEffectsF& dialog, TEffectFace face) {
    dialog.ShowFace(face);
    dialog.FormShow();
    dialog.FormActivate();
}

// Fixture for both windows: a temporary program folder and a JPEG working copy of a 120 x 90
// colourful picture, written fresh in the constructor so each test starts from the same file;
// FakePrompts collects the dialogs and prompts the windows raise.
class EffectWindowTest : public ::testing::Test {
protected:
    // program is declared before folder, so it is constructed first and its path exists when
    // folder is built from it; the trailing slash is part of the folder string the windows
    // receive.
    EffectWindowTest() : folder(program.Path() + QStringLiteral("/")) {
        Codecs::WritePicture(Colourful(120, 90), WorkingCopy(), Codecs::kFormatJpeg422, 24, 4);
    }
    QString WorkingCopy() const { return WorkspaceFiles::WorkingCopy(folder); }

    TempDir program;
    QString folder;
    FakePrompts prompts;
};

// state is declared before art, so it is already constructed when art is given a reference to it;
// the 40 x 30 picture sets the preview size that the noise draw counts below rely on.
class PaintEffectsTest : public EffectWindowTest {
protected:
    PaintEffectsTest() : art(prompts, folder, state) { art.Picture = Colourful(40, 30); }

    // The paint-effects dialog is owned by art and reached through its pointer, so every test
    // works on the dialog art itself drives.
    TPainterEffectsF& Dialog() { return *art.EffectDialog; }
    QImage Preview() { return Dialog().LEADImage1->Bitmap().Pixels; }
    void Open(TEffectFace face) { OpenFace(Dialog(), face); }

    TEffectDialogState state;
    TtavDrawImage art;
};

// The colour bar runs 0..500 with 250 as neutral, so its label subtracts 250; the brightness and
// contrast labels show the raw position.
TEST_F(PaintEffectsTest, ColourLabelsShowThePositionsAndTheColourLessItsNeutral250) {
    Open(TEffectFace::Colour);
    TPainterEffectsF& dialog = Dialog();
    EXPECT_EQ(dialog.HelligkeitLabel->text(), QStringLiteral("Helligkeit: 0"));
    EXPECT_EQ(dialog.FarbeLabel->text(), QStringLiteral("Farbe: 0"));
    EXPECT_EQ(dialog.KontrastLabel->text(), QStringLiteral("Kontrast: 0"));
    // Each case sets one bar to an end of its range and checks only that bar's label.
    const struct {
        TTrackBar* bar;
        int position;
        QLabel* label;
        const char* text;
    } cases[] = {
        {dialog.FarbeTrackBar, 0, dialog.FarbeLabel, "Farbe: -250"},
        {dialog.FarbeTrackBar, 500, dialog.FarbeLabel, "Farbe: 250"},
        {dialog.HelligkeitTrackBar, -255, dialog.HelligkeitLabel, "Helligkeit: -255"},
        {dialog.KontrastTrackBar, 255, dialog.KontrastLabel, "Kontrast: 255"},
    };
    for (const auto& c : cases) {
        c.bar->setValue(c.position);
        EXPECT_EQ(c.label->text(), QString::fromLatin1(c.text));
    }
    // The preview shows the last setting: brightness -255, colour 500, contrast 255.
    QImage expected = art.Picture.copy();
    // Applied in this order, each step working on the previous result; saturation takes the raw
    // position 500, not the 250 the label shows.
    const TtavPaintFX fx;
    fx.ApplyBrightness(expected, -255);
    fx.ApplySaturation(expected, 500);
    fx.ApplyContrast(expected, 255);
    EXPECT_EQ(Preview(), expected);
}

// Row 7 is colour noise and row 10 Mosaik, in catalogue order.
TEST_F(PaintEffectsTest, ChoosingAnEntrySetsItsRangeAndComputesItOnce) {
    Open(TEffectFace::Effect);
    TPainterEffectsF& dialog = Dialog();
    // Colour noise draws three numbers a pixel: one run advances the generator by exactly that much.
    TRandomGenerator expected = ProcessRandom();
    // One colour-noise run over the 40 x 30 preview draws 3 x 1200 = 3600 numbers; if the
    // selection computed twice, the shared generator would be 7200 draws ahead and the seeds would
    // differ.
    for (int i = 0; i < 3 * 40 * 30; ++i)
        expected.Draw(0);
    dialog.ListBox1->setCurrentRow(7);
    EXPECT_EQ(ProcessRandom().Seed(), expected.Seed());
    EXPECT_EQ(state.LastEffectIndex, 7);
    EXPECT_EQ(dialog.EBar->minimum(), 0);
    EXPECT_EQ(dialog.EBar->maximum(), 200);

    // Mosaik's range 2..30 with start 15 replaces the noise range of 0..200 on the same bar.
    dialog.ListBox1->setCurrentRow(10);
    EXPECT_EQ(dialog.EBar->minimum(), 2);
    EXPECT_EQ(dialog.EBar->maximum(), 30);
    EXPECT_EQ(dialog.EBar->value(), 15);
    QImage mosaic = art.Picture.copy();
    TtavPaintFX().Mosaic(mosaic, 15);
    EXPECT_EQ(Preview(), mosaic);
    // Each movement recomputes from the picture: effects never accumulate.
    dialog.EBar->setValue(4);
    dialog.EBar->setValue(15);
    EXPECT_EQ(Preview(), mosaic);
    EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());
}

TEST_F(PaintEffectsTest, AClickOnTheSelectedEntryResetsItsStrengthAsAClickOnAnyEntryDoes) {
    Open(TEffectFace::Effect);
    TPainterEffectsF& dialog = Dialog();
    QListWidget* list = dialog.ListBox1;
    // The item is scrolled into view first, since a click at the centre of an item lying outside
    // the viewport would miss it.
    auto click = [&](int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    click(10); // "Mosaik"
    ASSERT_EQ(list->currentRow(), 10);
    QImage mosaic = art.Picture.copy();
    TtavPaintFX().Mosaic(mosaic, 15);
    // Moving away from the start value makes the preview differ, so the reset by the second click
    // can be seen.
    dialog.EBar->setValue(4);
    ASSERT_NE(Preview(), mosaic);
    click(10);
    EXPECT_EQ(dialog.EBar->value(), 15);
    EXPECT_EQ(Preview(), mosaic);
    // Each click computes once, on another entry as on the selected one: colour noise draws three
    // numbers a pixel per run.
    for (int again = 0; again < 2; ++again) {
        TRandomGenerator expected = ProcessRandom();
        for (int i = 0; i < 3 * 40 * 30; ++i)
            expected.Draw(0);
        click(7);
        EXPECT_EQ(ProcessRandom().Seed(), expected.Seed()) << again;
    }
}

// The blocks across a mosaic of a varied picture: the runs of one colour along its top row.
int BlocksAcross(const QImage& mosaic) {
    // Counts one block plus one per change of colour between neighbours in row 0; for colours A A
    // B B C this gives 3.
    int blocks = 1;
    for (int x = 1; x < mosaic.width(); ++x)
        if (!(PixelAt(mosaic, x, 0) == PixelAt(mosaic, x - 1, 0)))
            ++blocks;
    return blocks;
}

// While the dialog is open the effects run on the 199-pixel reduction; the preview must show what
// "OK" makes of the full picture, so block sizes shrink with the reduction. On the 4000-pixel picture
// the scaled block (1.1 pixels) is held at 2, the smallest that still makes a mosaic.
TEST_F(PaintEffectsTest, TheMosaikPreviewShowsAboutAsManyBlocksAcrossAsTheResult) {
    // Worked numbers for strength 23: the 199-pixel preview scales the block to 1.1, held at 2,
    // for 4000 (about 100 blocks across) and to 3.6, rounded to 4, for 1280 (about 50); the
    // results have 174 and 56 blocks.
    for (int fullWidth : {4000, 1280}) {
        SCOPED_TRACE(fullWidth);
        const QImage full = Varied(fullWidth, 30);
        const QSize reduced = PreviewSourceSize(full.size());
        art.Picture = Varied(reduced.width(), reduced.height());
        art.FullWidth = fullWidth;
        // The connection is kept and dropped after OK, otherwise the next round's request would
        // also run this lambda and put the previous full picture back.
        const QMetaObject::Connection fullSource =
            QObject::connect(&Dialog(), &TPainterEffectsF::FullSourceRequested, [&] {
                // FullWidth 0 tells art that the picture is now the full one, so the effect runs
                // with the slider's strength unscaled.
                art.Picture = full;
                art.FullWidth = 0;
            });
        // A stored index of 10 makes the dialog open with Mosaik selected.
        state.LastEffectIndex = 10;
        Open(TEffectFace::Effect);
        Dialog().EBar->setValue(23);
        const int previewBlocks = BlocksAcross(Preview());
        Dialog().SaveBitBtn->click();
        QObject::disconnect(fullSource);
        QImage expected = full.copy();
        TtavPaintFX().Mosaic(expected, 23);
        ASSERT_EQ(art.WorkBitmap, expected);
        const int resultBlocks = BlocksAcross(art.WorkBitmap);
        // Ceiling division: a last, partial block still counts, e.g. 1280 gives 1302 / 23 = 56.
        EXPECT_EQ(resultBlocks, (fullWidth + 22) / 23);
        // Within a factor of two either way, so the preview looks like the result without matching
        // it block for block.
        EXPECT_GT(previewBlocks * 2, resultBlocks) << previewBlocks << " against " << resultBlocks;
        EXPECT_LT(previewBlocks, resultBlocks * 2) << previewBlocks << " against " << resultBlocks;
    }
}

// Red equals the column number along both rows, so the band's first and last 255 columns show the
// bounds directly.
TEST_F(PaintEffectsTest, RedBandsStartAboveTheExtraSliderWhichTheFirstPlasmaRaisesToTen) {
    art.Picture = MakePicture(256, 2, [](int x, int) { return TBgrPixel{0, 0, uchar(x)}; });
    Open(TEffectFace::Effect);
    TPainterEffectsF& dialog = Dialog();
    // Collects the columns of row 0 set to full red.
    auto redBand = [&] {
        QList<int> band;
        const QImage preview = Preview();
        for (int x = 0; x < 256; ++x)
            if (PixelAt(preview, x, 0).Red == 255)
                band.append(x);
        return band;
    };
    dialog.ListBox1->setCurrentRow(13); // "Rot" at 128
    EXPECT_EQ(dialog.EBar->value(), 128);
    ASSERT_FALSE(redBand().isEmpty());
    // With the extra slider at 1 the band starts at 2: only columns strictly above the lower bound
    // and strictly below 128 are filled.
    EXPECT_EQ(redBand().constFirst(), 2);
    EXPECT_EQ(redBand().constLast(), 127);
    // Choosing Plasma raises the extra slider to 10; coming back to Rot keeps it, so the band now
    // starts at 11.
    dialog.ListBox1->setCurrentRow(3); // "Plasma"
    EXPECT_EQ(dialog.extrabar->value(), 10);
    dialog.ListBox1->setCurrentRow(13);
    ASSERT_FALSE(redBand().isEmpty());
    EXPECT_EQ(redBand().constFirst(), 11);
    EXPECT_EQ(redBand().constLast(), 127);
}

// OK asks for the full source through FullSourceRequested, runs Mosaik 7 on the 300 x 200 picture
// into WorkBitmap and emits one commit whose argument is false.
TEST_F(PaintEffectsTest, OkRunsTheChosenEffectOnTheFullPictureAndAsksForTheCommit) {
    const QImage full = Colourful(300, 200);
    QObject::connect(&Dialog(), &TPainterEffectsF::FullSourceRequested, [&] { art.Picture = full; });
    QSignalSpy commits(&Dialog(), &TPainterEffectsF::CommitRequested);
    state.LastEffectIndex = 10;
    Open(TEffectFace::Effect);
    Dialog().EBar->setValue(7);
    Dialog().SaveBitBtn->click();
    QImage expected = full.copy();
    TtavPaintFX().Mosaic(expected, 7);
    EXPECT_EQ(art.WorkBitmap, expected);
    ASSERT_EQ(commits.count(), 1);
    EXPECT_FALSE(commits.at(0).at(0).toBool());
    EXPECT_FALSE(state.EffectDialogCancelled);
}

TEST_F(PaintEffectsTest, AbbrechenAndEscapeSetTheCancelledFlagWithoutACommit) {
    QSignalSpy commits(&Dialog(), &TPainterEffectsF::CommitRequested);
    // The opening step clears the flag each time, so the check must see it set again by that
    // close, whether by the button or by Escape.
    ExpectButtonAndEscapeClose(
        Dialog(), Dialog().AbortBitBtn, QDialog::Rejected,
        [&] {
            state.EffectDialogCancelled = false;
            Open(TEffectFace::Colour);
        },
        [&] { EXPECT_TRUE(state.EffectDialogCancelled); });
    EXPECT_EQ(commits.count(), 0);
}

// The automatic face opens without a modal loop and without prompts, shows only its own panel,
// sets colour 350 (label 350 - 250 = 100), applies it straight to the full picture and commits
// with argument true.
TEST_F(PaintEffectsTest, TheAutomaticFaceShowsWithoutBlockingAndRaisesTheColourOfTheFullPicture) {
    const QImage full = Colourful(300, 200);
    QObject::connect(&Dialog(), &TPainterEffectsF::FullSourceRequested, [&] { art.Picture = full; });
    QSignalSpy commits(&Dialog(), &TPainterEffectsF::CommitRequested);
    art.StartAutomaticEnhancement();
    TPainterEffectsF& dialog = Dialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
    EXPECT_TRUE(dialog.AutomaticPanel->isVisible());
    EXPECT_FALSE(dialog.EffectPanel->isVisible());
    EXPECT_FALSE(dialog.HelligkeitPanel->isVisible());
    EXPECT_EQ(dialog.FarbeLabel->text(), QStringLiteral("Farbe: 100"));
    EXPECT_TRUE(dialog.SaveBitBtn->isEnabled());
    QImage expected = full.copy();
    TtavPaintFX().ApplySaturation(expected, 350);
    EXPECT_EQ(art.WorkBitmap, expected);
    EXPECT_EQ(Preview(), expected);
    dialog.SaveBitBtn->click();
    ASSERT_EQ(commits.count(), 1);
    EXPECT_TRUE(commits.at(0).at(0).toBool());
    EXPECT_FALSE(dialog.isVisible());
}

// Cancelling still keeps the contrast position; the batch then applies colour at its neutral 250
// and contrast -60 to the full picture, in that order, and commits once.
TEST_F(PaintEffectsTest, TheBatchReappliesTheColourPositionsToTheFullPictureAndCommits) {
    const QImage full = Colourful(300, 200);
    QObject::connect(&Dialog(), &TPainterEffectsF::FullSourceRequested, [&] { art.Picture = full; });
    QSignalSpy commits(&Dialog(), &TPainterEffectsF::CommitRequested);
    Open(TEffectFace::Colour);
    Dialog().KontrastTrackBar->setValue(-60);
    Dialog().AbortBitBtn->click();
    art.ApplyStoredColorSettings();
    QImage expected = full.copy();
    const TtavPaintFX fx;
    fx.ApplySaturation(expected, 250);
    fx.ApplyContrast(expected, -60);
    EXPECT_EQ(art.WorkBitmap, expected);
    ASSERT_EQ(commits.count(), 1);
    EXPECT_FALSE(Dialog().isVisible());
}

// Mode selects the face before FormActivate sets it up; "RGB" and "SHARPEN" are used here, and the
// black-and-white button switches it to "SW".
class LeadEffectsTest : public EffectWindowTest {
protected:
    LeadEffectsTest() : dialog(prompts, folder) {}

    void Activate(const char* mode) {
        dialog.Mode = QString::fromLatin1(mode);
        dialog.FormActivate();
    }
    QImage Preview() const { return dialog.LEADImage1->Bitmap().Pixels; }

    TLeadEffectsForm dialog;
};

// The second round follows a cancel with green at 40, proving every opening resets all three bars
// to 100 and shows the working copy as decoded from disk.
TEST_F(LeadEffectsTest, TheColourFaceAlwaysOpensAtFullStrengthShowingTheWorkingCopy) {
    for (int round = 0; round < 2; ++round) {
        Activate("RGB");
        EXPECT_FALSE(dialog.RGBPanel->isHidden());
        EXPECT_TRUE(dialog.SharpenPanel->isHidden());
        EXPECT_EQ(dialog.RedLabel->text(), QStringLiteral("Rot: 100%"));
        EXPECT_EQ(dialog.GreenLabel->text(), QStringLiteral("Grün: 100%"));
        EXPECT_EQ(dialog.BlueLabel->text(), QStringLiteral("Blau: 100%"));
        for (TTrackBar* bar : {dialog.RedTrackBar, dialog.GreenTrackBar, dialog.BlueTrackBar})
            EXPECT_EQ(bar->value(), 100);
        EXPECT_EQ(Preview(), Decoded(WorkingCopy()));
        EXPECT_EQ(dialog.LEADImage2->Bitmap().Pixels, Decoded(WorkingCopy()));
        dialog.GreenTrackBar->setValue(40);
        EXPECT_EQ(dialog.GreenValue, 40);
        dialog.AbortBitBtn->click();
        EXPECT_TRUE(dialog.Cancelled);
    }
}

// Labels show position / 10 rounded half to even: 15 gives 2, 25 gives 2, 5 and -5 give 0;
// positions -1 and -2 leave the preview unchanged.
TEST_F(LeadEffectsTest, SharpenLabelsShowTheTenthOfThePositionRoundedHalfToEven) {
    Activate("SHARPEN");
    EXPECT_FALSE(dialog.SharpenPanel->isHidden());
    EXPECT_EQ(dialog.SharpenLabel->text(), QStringLiteral("Wert: 0%"));
    const QImage original = Preview();
    const struct {
        int position;
        const char* label;
        bool changes;
    } cases[] = {
        {-1000, "Wert: -100%", true},
        {1000, "Wert: 100%", true},
        {5, "Wert: 0%", true},
        {15, "Wert: 2%", true},
        {25, "Wert: 2%", true},
        {-5, "Wert: 0%", true},
        // Radius Round(1 / 5) = Round(2 / 5) = 0: softening by nothing leaves the picture as it is.
        {-1, "Wert: 0%", false},
        {-2, "Wert: 0%", false},
    };
    for (const auto& c : cases) {
        dialog.SharpenTrackBar->setValue(c.position);
        EXPECT_EQ(dialog.SharpenLabel->text(), QString::fromLatin1(c.label)) << c.position;
        EXPECT_EQ(dialog.SharpenValue, c.position);
        EXPECT_EQ(Preview() != original, c.changes) << c.position;
    }
    // Button1 returns the bar to 0 and the preview to the unsharpened picture.
    dialog.Button1->click();
    EXPECT_EQ(dialog.SharpenTrackBar->value(), 0);
    EXPECT_EQ(dialog.SharpenLabel->text(), QStringLiteral("Wert: 0%"));
    EXPECT_EQ(Preview(), original);
}

// The grey level of a pixel as the engine computes it.
int GreyOf(const TBgrPixel& p) {
    // Integer luma with weights summing to 1000 and 500 added to round: (R, G, B) = (100, 50, 10)
    // gives (29900 + 29350 + 1140 + 500) / 1000 = 60.
    return (p.Red * 299 + p.Green * 587 + p.Blue * 114 + 500) / 1000;
}

// Sepia sets the factors 100, 83 and 34 and writes the toned picture to the working copy;
// tolerances cover the JPEG round trip, a little wider for the working copy.
TEST_F(LeadEffectsTest, SepiaScalesTheGreyLevelsAndStartsFromTheTonedCopyWhenPressedAgain) {
    Activate("RGB");
    const QImage colour = Decoded(WorkingCopy());
    dialog.SepiaButton->click();
    EXPECT_EQ(dialog.RedValue, 100);
    EXPECT_EQ(dialog.GreenValue, 83);
    EXPECT_EQ(dialog.BlueValue, 34);
    EXPECT_EQ(dialog.RedTrackBar->value(), 100);
    const QImage toned = Decoded(WorkingCopy());
    for (auto [x, y] : {std::pair{5, 5}, std::pair{60, 45}, std::pair{110, 80}}) {
        const int grey = GreyOf(PixelAt(colour, x, y));
        const TBgrPixel sepia = PixelAt(Preview(), x, y);
        EXPECT_NEAR(sepia.Red, grey, 3) << x << "," << y;
        EXPECT_NEAR(sepia.Green, grey * 0.83, 3) << x << "," << y;
        EXPECT_NEAR(sepia.Blue, grey * 0.34, 3) << x << "," << y;
        // The working copy holds the toned picture.
        EXPECT_NEAR(PixelAt(toned, x, y).Green, grey * 0.83, 4) << x << "," << y;
    }
    // A second press must tone the already toned working copy, so the grey levels are taken from
    // toned, not from colour.
    dialog.SepiaButton->click();
    for (auto [x, y] : {std::pair{5, 5}, std::pair{60, 45}, std::pair{110, 80}}) {
        const int grey = GreyOf(PixelAt(toned, x, y));
        const TBgrPixel twice = PixelAt(Preview(), x, y);
        EXPECT_NEAR(twice.Red, grey, 3) << x << "," << y;
        EXPECT_NEAR(twice.Green, grey * 0.83, 3) << x << "," << y;
        EXPECT_NEAR(twice.Blue, grey * 0.34, 3) << x << "," << y;
    }
}

// The black-and-white button switches the mode to "SW"; afterwards colour bars recompute a grey
// preview, so a blue change leaves the grey pixel and the blue label as they were.
TEST_F(LeadEffectsTest, BlackAndWhiteTurnsTheColourTrackBarsIntoGreyPreviews) {
    Activate("RGB");
    dialog.Button->click();
    EXPECT_EQ(dialog.Mode, QStringLiteral("SW"));
    const TBgrPixel grey = PixelAt(Preview(), 60, 45);
    EXPECT_EQ(grey.Red, grey.Green);
    EXPECT_EQ(grey.Green, grey.Blue);
    EXPECT_EQ(grey.Red, GreyOf(PixelAt(Decoded(WorkingCopy()), 60, 45)));
    // A colour track bar now recomputes the grey preview; the colour labels stay.
    dialog.BlueTrackBar->setValue(20);
    EXPECT_EQ(dialog.BlueLabel->text(), QStringLiteral("Blau: 100%"));
    EXPECT_EQ(PixelAt(Preview(), 60, 45), grey);
}

// Factors 100, 50 and 10 scale red, green and blue by 1, 0.5 and 0.1 in the working copy; the
// tolerance of 6 covers JPEG re-encoding. The window closes afterwards.
TEST_F(LeadEffectsTest, ApplyColorBalanceScalesTheWorkingCopyByTheStoredFactors) {
    const QImage before = Decoded(WorkingCopy());
    dialog.RedValue = 100;
    dialog.GreenValue = 50;
    dialog.BlueValue = 10;
    dialog.ApplyColorBalance();
    const QImage after = Decoded(WorkingCopy());
    for (auto [x, y] : {std::pair{5, 5}, std::pair{60, 45}}) {
        EXPECT_NEAR(PixelAt(after, x, y).Red, PixelAt(before, x, y).Red, 6) << x << "," << y;
        EXPECT_NEAR(PixelAt(after, x, y).Green, PixelAt(before, x, y).Green * 0.5, 6) << x << "," << y;
        EXPECT_NEAR(PixelAt(after, x, y).Blue, PixelAt(before, x, y).Blue * 0.1, 6) << x << "," << y;
    }
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(LeadEffectsTest, OkAsksForTheCommitOfThePreviewAndActivationClearsCancelled) {
    QSignalSpy commits(&dialog, &TLeadEffectsForm::CommitRequested);
    Activate("SHARPEN");
    dialog.AbortBitBtn->click();
    EXPECT_TRUE(dialog.Cancelled);
    int shown = 0;
    // This queued step runs when Execute shows the dialog: by then activation must have cleared
    // the flag set by the earlier cancel, and the step presses OK.
    prompts.dialogSteps.enqueue([&](QDialog* shownDialog) {
        ++shown;
        EXPECT_EQ(shownDialog, &dialog);
        EXPECT_FALSE(dialog.Cancelled);
        dialog.SaveBitBtn->click();
        return int(QDialog::Accepted);
    });
    dialog.Mode = QStringLiteral("RGB");
    EXPECT_EQ(dialog.Execute(), int(QDialog::Accepted));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(commits.count(), 1);
    EXPECT_FALSE(dialog.Cancelled);
}

// Both effect windows over the one working copy, for what they share through their frame.
struct BothEffectWindowsTest : EffectWindowTest {
    BothEffectWindowsTest() : art(prompts, folder, state), colours(prompts, folder) {
        art.Picture = Colourful(40, 30);
    }

    TEffectDialogState state;
    TtavDrawImage art;
    TLeadEffectsForm colours;
};

// A colour track bar of one effect window, opened at its neutral position.
struct DraggedBar {
    TEffectDialogFrame* dialog;
    TTrackBar* bar;
    QLabel* label;

    QImage Preview() const { return dialog->LEADImage1->Bitmap().Pixels; }
};

// A drag scenario shared by both parameterised suites: how to open the bar, the positions passed
// through, the labels expected while held and after release, and checks on the preview.
struct DragCase {
    const char* name;
    std::function<DraggedBar(BothEffectWindowsTest&)> open;
    // The positions the drag passes; it is released at the last.
    QList<int> positions;
    // The label while the bar is held, and after the release.
    const char* heldLabel;
    const char* releasedLabel;
    // The preview after the release, against the one before the drag.
    std::function<void(BothEffectWindowsTest&, const QImage& before, const QImage& after)> expectReleased;
    // What the window does with the bar next.
    std::function<void(BothEffectWindowsTest&, const DraggedBar&, const QImage& before)> afterwards;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const DragCase& drag, std::ostream* out) {
    *out << drag.name;
}

const DragCase kDrags[] = {
    {"Helligkeit",
     [](BothEffectWindowsTest& test) {
         // The reset makes the drag start from the neutral positions whatever an earlier case
         // left.
         TPainterEffectsF& dialog = *test.art.EffectDialog;
         OpenFace(dialog, TEffectFace::Colour);
         dialog.ZuruecksetzenButton->click();
         return DraggedBar{&dialog, dialog.HelligkeitTrackBar, dialog.HelligkeitLabel};
     },
     {100, 120},
     "Helligkeit: 0",
     "Helligkeit: 120",
     [](BothEffectWindowsTest& test, const QImage&, const QImage& after) {
         // The released preview applies brightness 120, then colour at its neutral 250.
         QImage expected = test.art.Picture.copy();
         const TtavPaintFX fx;
         fx.ApplyBrightness(expected, 120);
         fx.ApplySaturation(expected, 250);
         EXPECT_EQ(after, expected);
     },
     [](BothEffectWindowsTest&, const DraggedBar& dragged, const QImage& neutral) {
         // "Zurücksetzen" brings the neutral positions back.
         static_cast<TPainterEffectsF*>(dragged.dialog)->ZuruecksetzenButton->click();
         // After the reset the preview equals the one taken before the drag, so the reset
         // recomputes rather than leaving the dragged preview.
         EXPECT_EQ(dragged.bar->value(), 0);
         EXPECT_EQ(dragged.label->text(), QStringLiteral("Helligkeit: 0"));
         EXPECT_EQ(dragged.Preview(), neutral);
     }},
    {"Rot",
     [](BothEffectWindowsTest& test) {
         test.colours.Mode = QStringLiteral("RGB");
         test.colours.FormActivate();
         return DraggedBar{&test.colours, test.colours.RedTrackBar, test.colours.RedLabel};
     },
     {70, 50},
     "Rot: 100%",
     "Rot: 50%",
     [](BothEffectWindowsTest& test, const QImage& original, const QImage& preview) {
         // Once the release has computed the preview, nothing remains armed.
         EXPECT_FALSE(test.colours.PreviewArmed);
         // Red halved, green and blue kept: the channels are scaled, never mixed.
         for (auto [x, y] : {std::pair{0, 0}, std::pair{60, 45}, std::pair{119, 89}}) {
             const TBgrPixel before = PixelAt(original, x, y), after = PixelAt(preview, x, y);
             EXPECT_NEAR(after.Red, before.Red * 0.5, 1) << x << "," << y;
             EXPECT_EQ(after.Green, before.Green);
             EXPECT_EQ(after.Blue, before.Blue);
         }
     },
     [](BothEffectWindowsTest&, const DraggedBar& dragged, const QImage& original) {
         // A key moves the bar without a drag and computes at once, from the working copy again.
         dragged.bar->setFocus();
         // Right moves 50 to 51; red comes out as 0.51 of the original, not of the 50% preview, so
         // each computation starts from the working copy.
         QTest::keyClick(dragged.bar, Qt::Key_Right);
         EXPECT_EQ(dragged.label->text(), QStringLiteral("Rot: 51%"));
         EXPECT_NEAR(PixelAt(dragged.Preview(), 60, 45).Red, PixelAt(original, 60, 45).Red * 0.51, 1);
     }},
};

class ColourBarDragTest : public BothEffectWindowsTest, public ::testing::WithParamInterface<DragCase> {};

// While the bar is held, neither its label nor the preview follows it; the release shows the last
// position and computes the preview once.
TEST_P(ColourBarDragTest, ADragComputesThePreviewOnceOnRelease) {
    // Holding the slider down while values change must leave the preview and label untouched; only
    // the release updates both.
    const DragCase& drag = GetParam();
    SCOPED_TRACE(drag.name);
    const DraggedBar dragged = drag.open(*this);
    const QImage before = dragged.Preview();
    dragged.bar->setSliderDown(true);
    for (int position : drag.positions)
        dragged.bar->setValue(position);
    EXPECT_EQ(dragged.Preview(), before);
    EXPECT_EQ(dragged.label->text(), QString::fromUtf8(drag.heldLabel));
    dragged.bar->setSliderDown(false);
    EXPECT_EQ(dragged.label->text(), QString::fromUtf8(drag.releasedLabel));
    drag.expectReleased(*this, before, dragged.Preview());
    drag.afterwards(*this, dragged, before);
}

// Each instance takes its case's name as suffix, so names must stay valid test identifiers.
INSTANTIATE_TEST_SUITE_P(BothEffectWindows, ColourBarDragTest, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

class ColourBarHoldTest : public BothEffectWindowsTest, public ::testing::WithParamInterface<DragCase> {};

// The button held on the groove beside the handle pages the bar along by auto-repeat. Like a drag it
// only arms the preview: the release computes it once, as often as one key press does.
TEST_P(ColourBarHoldTest, HoldingTheButtonOnTheGrooveComputesOnceOnRelease) {
    // A single key press first measures how many OnChange signals one computation emits, so the
    // release can be checked against exactly one computation.
    const DraggedBar held = GetParam().open(*this);
    SCOPED_TRACE(GetParam().name);
    QSignalSpy computed(held.dialog->LEADImage1, &TLEADImage::OnChange);
    held.bar->setFocus();
    QTest::keyClick(held.bar, Qt::Key_Left);
    const int perComputation = int(computed.count());
    ASSERT_GT(perComputation, 0);
    computed.clear();

    const QImage before = held.Preview();
    // The end of the groove farther from the handle.
    const bool handleRight = held.bar->value() > (held.bar->minimum() + held.bar->maximum()) / 2;
    const QPoint groove(handleRight ? 4 : held.bar->width() - 4, held.bar->height() / 2);
    QSignalSpy steps(held.bar, &QSlider::valueChanged);
    QTest::mousePress(held.bar, Qt::LeftButton, {}, groove);
    // One page step on the press, the rest by auto-repeat while the button stays down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.count() >= 4; }, 5000));
    EXPECT_EQ(computed.count(), 0);
    EXPECT_EQ(held.Preview(), before);
    QTest::mouseRelease(held.bar, Qt::LeftButton, {}, groove);
    // The release must emit exactly as many change signals as one key press did, i.e. compute
    // once.
    EXPECT_EQ(computed.count(), perComputation);
    EXPECT_NE(held.Preview(), before);
    EXPECT_TRUE(held.label->text().contains(QString::number(held.bar->value())))
        << held.label->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothEffectWindows, ColourBarHoldTest, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
