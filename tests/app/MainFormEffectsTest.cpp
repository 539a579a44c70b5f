// The effects on a real main window: the launchers from the operations panel and the menu, the
// preview source, the paint-effects dialog's three faces and the colour dialog committed as one
// edit step each, cancelling, and undo after the automatic enhancement.
#include "CanvasTone.h"
#include "Codecs.h"
#include "EffectCatalogue.h"
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "Raster.h"
#include "RedeyePanel.h"
#include "SeriesFixtures.h"
#include "TrackBar.h"
#include "WorkspaceFiles.h"
#include "ZuschneidenPanel.h"
#include "fLeadEffects.h"
#include "fMain.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace {

QImage Decoded(const QString& file) {
    return Codecs::ReadPicture(file).image;
}

// What a commit of the effects writes: JPEG at quality 90 (factor 4).
QByteArray AsCommitted(const QImage& picture) {
    return Codecs::EncodePicture(picture, Codecs::kFormatJpeg422, 24, 4);
}

class EffectsWindowTest : public MainWindowTest {
protected:
    EffectsWindowTest() {
        WriteTestPicture(Source(QStringLiteral("a.jpg")), 320, 240);
        WriteTestPicture(Source(QStringLiteral("b.jpg")), 200, 150);
        prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
    }

    TPainterEffectsF* PaintDialog() const { return form.Art->EffectDialog; }
    TLeadEffectsForm* ColourDialog() const { return form.LeadEffectsForm; }
    QImage Preview(TEffectDialogFrame* dialog) const { return dialog->LEADImage1->Bitmap().Pixels; }
    QImage View() const { return form.ViewLEADImage->Bitmap().Pixels; }
    QString SeriesCopy() const { return form.TempFolder + QStringLiteral("a.jpg"); }
    QString UndoCopy(int n) const { return WorkspaceFiles::UndoCopy(form.ProgramFolder, n); }
    void Click(const char* picture) {
        QTest::mouseClick(form.EffectsPanel->Picture(QString::fromLatin1(picture)), Qt::LeftButton);
    }
    void Choose(const char* menuItem) { form.findChild<QAction*>(QString::fromLatin1(menuItem))->trigger(); }
    // The next modal dialog is worked by step; the picture in the working copy at that moment is kept.
    void WhenShown(std::function<void()> step) {
        prompts.dialogSteps.enqueue([this, step](QDialog*) {
            workingCopyShown = Decoded(TMainFormProbe::WorkingCopy(form));
            step();
            return 0;
        });
    }

    QImage workingCopyShown;
};

TEST_F(EffectsWindowTest, TheColourFaceOpensNeutralAndPreviewsTheRememberedEffect) {
    for (int remembered : {0, 11}) {
        form.EffectState.LastEffectIndex = remembered;
        WhenShown([&] {
            TPainterEffectsF* dialog = PaintDialog();
            EXPECT_FALSE(dialog->HelligkeitPanel->isHidden());
            EXPECT_TRUE(dialog->EffectPanel->isHidden());
            EXPECT_TRUE(dialog->AutomaticPanel->isHidden());
            EXPECT_EQ(dialog->HelligkeitLabel->text(), QStringLiteral("Helligkeit: 0"));
            EXPECT_EQ(dialog->FarbeLabel->text(), QStringLiteral("Farbe: 0"));
            EXPECT_EQ(dialog->KontrastLabel->text(), QStringLiteral("Kontrast: 0"));
            EXPECT_TRUE(dialog->SaveBitBtn->isEnabled());
            // "Licht-Teilen" with one pass, or "Wirbel" at 10, on the 199-pixel source. The swirl's
            // strength is a distance: 10 on the 320-pixel picture is 6 on its reduction (6.2).
            const QImage source = form.Art->Picture;
            EXPECT_EQ(source.size(), QSize(199, 149));
            QImage expected = source.convertToFormat(QImage::Format_BGR888);
            if (remembered == 0) {
                SineCurve(expected, SineCurveTable(), 1);
            } else {
                const QImage unchanged = expected.copy();
                TtavPaintFX().Swirl(unchanged, expected, 6);
            }
            EXPECT_EQ(Preview(dialog), expected) << remembered;
            dialog->AbortBitBtn->click();
        });
        Click("Image14");
        ASSERT_EQ(prompts.dialogsShown.size(), remembered == 0 ? 1 : 2);
        EXPECT_EQ(prompts.dialogsShown.constLast(), PaintDialog());
    }
}

TEST_F(EffectsWindowTest, OkOnTheUntouchedColourFaceCommitsTheNeutralCorrectionAsOneStep) {
    const QByteArray opened = FileBytes(SeriesCopy());
    WhenShown([&] { PaintDialog()->SaveBitBtn->click(); });
    Choose("HelligkeitKontrastFarbe1");
    ASSERT_FALSE(workingCopyShown.isNull());
    // Brightness 0, colour 250 (slightly less saturated, 250/255), contrast 0, on the full picture.
    QImage expected = workingCopyShown.copy();
    const TtavPaintFX fx;
    fx.ApplyBrightness(expected, 0);
    fx.ApplySaturation(expected, 250);
    fx.ApplyContrast(expected, 0);
    EXPECT_NE(expected, workingCopyShown);
    EXPECT_EQ(FileBytes(TMainFormProbe::WorkingCopy(form)), AsCommitted(expected));
    EXPECT_EQ(FileBytes(SeriesCopy()), AsCommitted(expected));
    EXPECT_EQ(View(), Decoded(SeriesCopy()));
    EXPECT_EQ(form.UndoCounter, 1);
    // The view showed the series copy as stored: the undo copy is its very bytes.
    EXPECT_EQ(FileBytes(UndoCopy(1)), opened);
    EXPECT_TRUE(form.Changed);
    EXPECT_FALSE(form.EffectState.EffectDialogCancelled);
}

TEST_F(EffectsWindowTest, MosaikSetsItsRangeAndOkAppliesBlockSize15ToTheFullPicture) {
    WhenShown([&] {
        TPainterEffectsF* dialog = PaintDialog();
        EXPECT_FALSE(dialog->EffectPanel->isHidden());
        EXPECT_EQ(dialog->ListBox1->currentItem()->text(), QStringLiteral("Mosaik"));
        EXPECT_EQ(dialog->EBar->minimum(), 2);
        EXPECT_EQ(dialog->EBar->maximum(), 30);
        EXPECT_EQ(dialog->EBar->value(), 15);
        // The preview shows the blocks as the full picture will have them: 15 pixels of the 320-pixel
        // picture are 9 of its 199-pixel reduction (9.3).
        QImage preview = form.Art->Picture.convertToFormat(QImage::Format_BGR888);
        TtavPaintFX().Mosaic(preview, 9);
        EXPECT_EQ(Preview(dialog), preview);
        dialog->SaveBitBtn->click();
    });
    Choose("Mosaik1");
    EXPECT_EQ(form.EffectState.LastEffectIndex, 10);
    QImage expected = workingCopyShown.copy();
    TtavPaintFX().Mosaic(expected, 15);
    EXPECT_EQ(FileBytes(SeriesCopy()), AsCommitted(expected));
    EXPECT_EQ(form.UndoCounter, 1);
}

TEST_F(EffectsWindowTest, TheMenuEntryWirbelOpensTheEffectListOnTheSwirlWithItsPreview) {
    WhenShown([&] {
        TPainterEffectsF* dialog = PaintDialog();
        EXPECT_FALSE(dialog->EffectPanel->isHidden());
        EXPECT_TRUE(dialog->HelligkeitPanel->isHidden());
        EXPECT_EQ(dialog->ListBox1->currentRow(), 11);
        EXPECT_EQ(dialog->ListBox1->currentItem()->text(), QStringLiteral("Wirbel"));
        EXPECT_EQ(dialog->EBar->value(), 10);
        const QImage source = form.Art->Picture.convertToFormat(QImage::Format_BGR888);
        QImage swirled(source.size(), QImage::Format_BGR888);
        TtavPaintFX().Swirl(source, swirled, 6); // 10 on the 320-pixel picture
        EXPECT_EQ(Preview(dialog), swirled);
        dialog->AbortBitBtn->click();
    });
    Choose("Wirbel1");
    EXPECT_EQ(prompts.dialogsShown.size(), 1);
}

TEST_F(EffectsWindowTest, AbbrechenLeavesViewSeriesAndUndoAsTheyWere) {
    const QImage view = View();
    const QByteArray series = FileBytes(SeriesCopy());
    for (const char* picture : {"Image17", "Image14"}) {
        form.EffectState.EffectDialogCancelled = false;
        WhenShown([&] {
            PaintDialog()->EBar->setValue(PaintDialog()->EBar->maximum());
            PaintDialog()->AbortBitBtn->click();
        });
        Click(picture);
        EXPECT_TRUE(form.EffectState.EffectDialogCancelled) << picture;
        EXPECT_EQ(View(), view) << picture;
        EXPECT_EQ(FileBytes(SeriesCopy()), series) << picture;
        EXPECT_EQ(form.UndoCounter, 0) << picture;
        EXPECT_FALSE(form.Changed) << picture;
        EXPECT_FALSE(form.EffectsPanel->UndoImage()->isEnabled()) << picture;
    }
}

TEST_F(EffectsWindowTest, ThePreviewSourceIs199PixelsOnItsLongerSideByAPlainStretch) {
    const struct {
        QSize picture;
        QSize preview;
    } cases[] = {{{3000, 2000}, {199, 133}},
                 {{4000, 3000}, {199, 149}},
                 {{3000, 4000}, {149, 199}},
                 {{1, 6000}, {1, 199}}}; // a thin picture: a preview of 199 rows, not of 1.2 million
    for (const auto& c : cases) {
        WriteTestPicture(TMainFormProbe::WorkingCopy(form), c.picture.width(), c.picture.height());
        form.LoadPreviewSource();
        const QImage preview = form.Art->Picture;
        ASSERT_EQ(preview.size(), c.preview);
        // Every pixel is one pixel of the working copy, not an average of several.
        const QImage full = Decoded(TMainFormProbe::WorkingCopy(form));
        const int w = c.preview.width();
        const int h = c.preview.height();
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{std::min(57, w - 1), std::min(31, h - 1)}, std::pair{w - 1, h - 1}})
            EXPECT_EQ(preview.pixel(x, y), full.pixel(x * full.width() / w, y * full.height() / h))
                << x << "," << y;
    }
}

TEST_F(EffectsWindowTest, OneUndoAfterTheAutomaticEnhancementReturnsToThePictureBeforeIt) {
    const QByteArray before = FileBytes(SeriesCopy());
    Click("Image12");
    TPainterEffectsF* dialog = PaintDialog();
    // Shown beside the window, not through a modal loop.
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->AutomaticPanel->isHidden());
    EXPECT_EQ(dialog->FarbeLabel->text(), QStringLiteral("Farbe: 100"));
    const QImage written = Decoded(TMainFormProbe::WorkingCopy(form));
    dialog->SaveBitBtn->click();
    EXPECT_FALSE(dialog->isVisible());
    // Colour 350 on the full picture, stored at quality 90, then sharpened by 850: one step.
    QImage enhanced = written.copy();
    TtavPaintFX().ApplySaturation(enhanced, 350);
    QImage sharpened = Codecs::DecodePicture(AsCommitted(enhanced)).image;
    Raster::Sharpen(sharpened, 850);
    EXPECT_EQ(FileBytes(SeriesCopy()), AsCommitted(sharpened));
    EXPECT_EQ(form.UndoCounter, 1);
    form.UndoImageClick();
    EXPECT_EQ(form.UndoCounter, 0);
    // Back to the series copy byte for byte, as the view showed it.
    EXPECT_EQ(FileBytes(SeriesCopy()), before);
    EXPECT_EQ(View(), Decoded(SeriesCopy()));
}

TEST_F(EffectsWindowTest, TheAutomaticResultIsNotCommittedToAPictureThatChangedMeanwhile) {
    // Turned while the face was open: the turned picture stays.
    Click("Image12");
    form.RotateFlip(QStringLiteral("90"));
    const QByteArray turned = FileBytes(SeriesCopy());
    PaintDialog()->SaveBitBtn->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(
        prompts.Texts().constLast(),
        QStringLiteral("Das Bild wurde verändert, seit die automatische Bildverbesserung berechnet wurde. "
                       "Bitte starten Sie sie noch einmal."));
    EXPECT_FALSE(PaintDialog()->isVisible());
    EXPECT_EQ(FileBytes(SeriesCopy()), turned);
    EXPECT_EQ(form.UndoCounter, 1);
    // Another picture selected: it keeps its own pixels.
    Click("Image12");
    form.FileListBox->SetItemIndex(1);
    form.FileListBoxClick();
    form.Timer2Timer();
    const QString other = form.TempFolder + QStringLiteral("b.jpg");
    const QByteArray otherBefore = FileBytes(other);
    PaintDialog()->SaveBitBtn->click();
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(FileBytes(other), otherBefore);
    EXPECT_EQ(form.UndoCounter, 0);
    // Started afresh on that picture, the enhancement is committed.
    Click("Image12");
    PaintDialog()->SaveBitBtn->click();
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_NE(FileBytes(other), otherBefore);
    EXPECT_EQ(form.UndoCounter, 1);
}

TEST_F(EffectsWindowTest, EveryEffectEntryOpensItsEffectAndBringsTheOperationsPanelBack) {
    int shown = 0;
    for (int position = 0; position < kEffectCount; ++position) {
        const TEffectEntry& entry = EffectCatalogue().at(size_t(position));
        auto* item = form.findChild<QAction*>(QString::fromLatin1(entry.MenuItem));
        ASSERT_NE(item, nullptr) << entry.MenuItem;
        EXPECT_EQ(item->text(), QString::fromUtf8(entry.Name));
        form.Image9Click(); // the free crop's panel
        ASSERT_TRUE(form.EffectsPanel->isHidden());
        WhenShown([&] {
            EXPECT_EQ(PaintDialog()->ListBox1->currentRow(), position);
            EXPECT_EQ(PaintDialog()->EBar->value(), entry.Start) << entry.MenuItem;
            PaintDialog()->AbortBitBtn->click();
        });
        item->trigger();
        EXPECT_EQ(prompts.dialogsShown.size(), ++shown) << entry.MenuItem;
        EXPECT_EQ(form.EffectState.LastEffectIndex, position);
        EXPECT_FALSE(form.EffectsPanel->isHidden()) << entry.MenuItem;
        EXPECT_TRUE(form.ZuschneidenPanel->isHidden()) << entry.MenuItem;
    }
    // "Automatische Bildverbesserung" over the crop panel: the operations panel and the automatic face.
    form.Image9Click();
    Choose("AutomatischeBildverbeserung1");
    EXPECT_FALSE(form.EffectsPanel->isHidden());
    EXPECT_TRUE(form.ZuschneidenPanel->isHidden());
    EXPECT_TRUE(PaintDialog()->isVisible());
    EXPECT_FALSE(PaintDialog()->AutomaticPanel->isHidden());
    PaintDialog()->AbortBitBtn->click();
}

// The automatic face stays open beside the window. exec() makes a window modal only as it shows it:
// shown again while still visible, the dialog would leave the main window usable, and a picture
// chosen there meanwhile would receive the result computed from this one.
TEST_F(EffectsWindowTest, AnEffectOpenedOverTheAutomaticFaceCommitsOntoThePictureItWasComputedFrom) {
    const struct {
        const char* name;
        std::function<void()> launch;
        std::function<void(QImage&)> effect;
    } launches[] = {
        {"Weitere Bildeffekte", [&] { Choose("WeitereBildeffekte1"); },
         [](QImage& picture) { SineCurve(picture, SineCurveTable(), 1); }},
        {"Helligkeit/Kontrast/Farbe", [&] { Click("Image14"); },
         [](QImage& picture) {
             const TtavPaintFX fx;
             fx.ApplyBrightness(picture, 0);
             fx.ApplySaturation(picture, 250);
             fx.ApplyContrast(picture, 0);
         }},
    };
    const QString other = form.TempFolder + QStringLiteral("b.jpg");
    const QByteArray otherBefore = FileBytes(other);
    for (const auto& launch : launches) {
        form.FileListBox->SetItemIndex(0);
        form.FileListBoxClick();
        form.Timer2Timer();
        Click("Image12");
        ASSERT_TRUE(PaintDialog()->isVisible()) << launch.name;
        WhenShown([&] {
            // Only a window that was still visible when shown leaves the main window usable.
            if (PaintDialog()->isVisible()) {
                form.FileListBox->SetItemIndex(1);
                form.FileListBoxClick();
                form.Timer2Timer();
            }
            PaintDialog()->SaveBitBtn->click();
        });
        launch.launch();
        ASSERT_FALSE(workingCopyShown.isNull()) << launch.name;
        QImage expected = workingCopyShown.copy();
        launch.effect(expected);
        EXPECT_EQ(FileBytes(SeriesCopy()), AsCommitted(expected)) << launch.name;
        EXPECT_EQ(FileBytes(other), otherBefore) << launch.name;
        // Ending the automatic face is no "Abbrechen": the batch colour run would stop on it.
        EXPECT_FALSE(form.EffectState.EffectDialogCancelled) << launch.name;
        EXPECT_FALSE(PaintDialog()->isVisible()) << launch.name;
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Started from the batch chooser over the crop panel, the colour runs show the operations panel,
// also when their dialog is then cancelled.
TEST_F(EffectsWindowTest, TheColourBatchRunsBringTheOperationsPanelBack) {
    const struct {
        const char* name;
        void (TMainForm::*run)();
    } runs[] = {{"Helligkeit/Kontrast/Farbe", &TMainForm::BatchColorSettings},
                {"Farbkorrektur", &TMainForm::BatchColorCorrection}};
    int shown = 0;
    for (const auto& run : runs) {
        form.Image9Click();
        ASSERT_TRUE(form.EffectsPanel->isHidden()) << run.name;
        prompts.dialogSteps.enqueue([](QDialog* dialog) {
            static_cast<TEffectDialogFrame*>(dialog)->AbortBitBtn->click();
            return int(QDialog::Rejected);
        });
        (form.*run.run)();
        EXPECT_EQ(prompts.dialogsShown.size(), ++shown) << run.name;
        EXPECT_FALSE(form.EffectsPanel->isHidden()) << run.name;
        EXPECT_TRUE(form.ZuschneidenPanel->isHidden()) << run.name;
        EXPECT_TRUE(form.RedeyePanel->isHidden()) << run.name;
        EXPECT_EQ(form.UndoCounter, 0) << run.name;
    }
}

TEST_F(EffectsWindowTest, OkOnTheColourDialogMakesItsPreviewTheNextStep) {
    QImage preview;
    WhenShown([&] {
        TLeadEffectsForm* dialog = ColourDialog();
        EXPECT_EQ(dialog->Mode, QStringLiteral("RGB"));
        EXPECT_FALSE(dialog->RGBPanel->isHidden());
        dialog->BlueTrackBar->setValue(30);
        preview = Preview(dialog);
        dialog->SaveBitBtn->click();
    });
    Click("Image15");
    EXPECT_EQ(FileBytes(SeriesCopy()), AsCommitted(preview));
    EXPECT_EQ(form.UndoCounter, 1);
    EXPECT_NEAR(qBlue(View().pixel(300, 100)), qBlue(workingCopyShown.pixel(300, 100)) * 0.3, 3);
}

TEST_F(EffectsWindowTest, OkOnTheSharpenFaceWithoutAChangeStillRecordsOneStep) {
    WhenShown([&] {
        EXPECT_EQ(ColourDialog()->Mode, QStringLiteral("SHARPEN"));
        EXPECT_FALSE(ColourDialog()->SharpenPanel->isHidden());
        ColourDialog()->SaveBitBtn->click();
    });
    Choose("SchrferWeichzeichner1");
    EXPECT_EQ(form.UndoCounter, 1);
    EXPECT_TRUE(form.Changed);
    EXPECT_TRUE(form.EffectsPanel->UndoImage()->isEnabled());
    EXPECT_EQ(View(), Decoded(SeriesCopy()));
    EXPECT_EQ(FileBytes(SeriesCopy()), AsCommitted(workingCopyShown));
}

TEST_F(EffectsWindowTest, WithoutAPictureInTheViewTheLaunchersSaySoAndOpenNothing) {
    form.ViewLEADImage->SetBitmap(TBitmap());
    for (const char* picture : {"Image12", "Image14", "Image15", "Image16", "Image17"}) {
        Click(picture);
        ASSERT_FALSE(prompts.messages.isEmpty()) << picture;
        EXPECT_EQ(prompts.Texts().constLast(), QStringLiteral("Es ist kein Bild zum Bearbeiten geladen."))
            << picture;
    }
    EXPECT_EQ(prompts.messages.size(), 5);
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
    EXPECT_FALSE(PaintDialog()->isVisible());
}

} // namespace
