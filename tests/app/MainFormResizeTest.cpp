// Resizing on a real main window through the size dialog: one step of the edit cycle on "OK",
// nothing on "Abbrechen" or a refused size, and the dialog kept between showings.
#include "Codecs.h"
#include "FakePrompts.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "OperationsPanel.h"
#include "MainWindowFixture.h"
#include "SeriesFixtures.h"
#include "ZuschneidenPanel.h"
#include "fMain.h"
#include "fSize.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts with a 1600 x 1200 a.jpg open and the bytes of its series copy saved.
class ResizeTest : public MainWindowTest {
protected:
    ResizeTest() {
        WriteTestPicture(Source(QStringLiteral("a.jpg")), 1600, 1200);
        prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        seriesCopy = FileBytes(SeriesCopy());
    }

    QString SeriesCopy() const { return form.TempFolder + QStringLiteral("a.jpg"); }
    QSize ViewSize() const { return form.ViewLEADImage->Bitmap().Pixels.size(); }
    // The dialog's part: what the user does in it, then its button.
    void Script(std::function<void(TSizeForm&)> work, bool ok) {
        prompts.dialogSteps.enqueue([work, ok](QDialog* dialog) {
            auto* size = qobject_cast<TSizeForm*>(dialog);
            EXPECT_NE(size, nullptr);
            // If the shown dialog is not the size dialog, the step fails the test and answers
            // Rejected, so the form goes down its cancel path.
            if (!size)
                return int(QDialog::Rejected);
            work(*size);
            QTest::mouseClick(ok ? size->SaveBitBtn : size->AbortBitBtn, Qt::LeftButton);
            return size->result();
        });
    }
    void Resize() {
        // The effects panel's Image10 picture starts the size dialog.
        QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image10")), Qt::LeftButton);
    }

    QByteArray seriesCopy;
};

TEST_F(ResizeTest, OkResamplesThePictureAsOneEdit) {
    Script(
        [](TSizeForm& size) {
            // The dialog shows the picture's size.
            EXPECT_EQ(size.SpinEdit1->value(), 1600);
            EXPECT_EQ(size.SpinEdit2->value(), 1200);
            // Only the width is set; the height of 600 checked later follows from keeping the 4:3
            // ratio of 1600 x 1200.
            size.SpinEdit1->setValue(800);
        },
        true);
    Resize();
    EXPECT_EQ(ViewSize(), QSize(800, 600));
    EXPECT_EQ(form.UndoCounter, 1);
    EXPECT_TRUE(form.Changed);
    // One accepted resize updates the view, the series copy and the working copy, with one undo
    // step that goes back to 1600 x 1200.
    EXPECT_EQ(Codecs::ReadPicture(SeriesCopy()).image.size(), QSize(800, 600));
    EXPECT_EQ(Codecs::ReadPicture(TMainFormProbe::WorkingCopy(form)).image.size(), QSize(800, 600));
    EXPECT_TRUE(prompts.messages.isEmpty());
    form.UndoImageClick();
    EXPECT_EQ(ViewSize(), QSize(1600, 1200));
}

TEST_F(ResizeTest, CancelChangesNothingButTheWorkingCopy) {
    Script([](TSizeForm& size) { size.SpinEdit1->setValue(800); }, false);
    Resize();
    EXPECT_EQ(ViewSize(), QSize(1600, 1200));
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(FileBytes(SeriesCopy()), seriesCopy);
    // Written from the view before the dialog, so the dialog could read it.
    EXPECT_EQ(Codecs::ReadPicture(TMainFormProbe::WorkingCopy(form)).image.size(), QSize(1600, 1200));
}

TEST_F(ResizeTest, ARefusedSizeRecordsNoUndoStep) {
    // A width of 0 is refused after OK with a message, and nothing is resampled or recorded.
    Script([](TSizeForm& size) { size.SpinEdit1->setValue(0); }, true);
    Resize();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral(
                                   "Bitte geben Sie eine Breite und eine Höhe von mindestens 1 Pixel an.")});
    EXPECT_EQ(ViewSize(), QSize(1600, 1200));
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(form.Changed);
}

TEST_F(ResizeTest, TheDialogIsOneAndKeepsItsUnitFromTheMenuToo) {
    // Unit index 1 is chosen and the dialog cancelled, so nothing changes but the unit.
    Script([](TSizeForm& size) { size.ComboBox2->setCurrentIndex(1); }, false);
    Resize();
    // The menu first brings the operations panel back over an open crop panel.
    QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image9")), Qt::LeftButton);
    ASSERT_FALSE(form.ZuschneidenPanel->isHidden());
    Script(
        [](TSizeForm& size) {
            EXPECT_EQ(size.ComboBox2->currentText(), QStringLiteral("in cm"));
            // After cancels only, the dialog still reports the picture's 1600-pixel width while
            // the unit reads "in cm".
            EXPECT_EQ(size.ResultWidth, 1600);
        },
        false);
    form.findChild<QAction*>(QStringLiteral("Greverndern1"))->trigger();
    EXPECT_TRUE(form.ZuschneidenPanel->isHidden());
    EXPECT_FALSE(form.EffectsPanel->isHidden());
    ASSERT_EQ(prompts.dialogsShown.size(), 2);
    // Both showings use one dialog object, the form's SizeForm, which is why the unit choice
    // carries over.
    EXPECT_EQ(prompts.dialogsShown[0], prompts.dialogsShown[1]);
    EXPECT_EQ(prompts.dialogsShown[0], form.SizeForm);
}

} // namespace
