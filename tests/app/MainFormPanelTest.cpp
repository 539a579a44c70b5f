// The operations panel's pictures and their menu entries on a real main window: each picture runs
// its action, its menu entry the same one, and the menu first brings the operations panel back
// over an open crop panel except for red-eye removal, the batch and undo.
#include "FakePrompts.h"
#include "LEADImage.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "Raster.h"
#include "RedeyePanel.h"
#include "SeriesFixtures.h"
#include "ZuschneidenPanel.h"
#include "fLeadEffects.h"
#include "fMain.h"
#include "fSize.h"
#include "fStapel.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Close enough after the commit's JPEG writer.
bool Similar(const QImage& a, const QImage& b) {
    // Pictures of different sizes never count as similar, so a turn by 90 degrees that should have
    // swapped 64x48 into 48x64 fails here before any pixel is compared.
    if (a.size() != b.size())
        return false;
    // Sum of absolute red, green and blue differences over every pixel; a 64-bit total cannot
    // overflow for these sizes.
    qint64 difference = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            difference +=
                std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    // The bound allows an average of just under 4 per channel: for 64x48 it is 64*48*3*4 = 36864.
    return difference < qint64(a.width()) * a.height() * 3 * 4;
}

enum class Panel { Operations, Crop, RedEye };

// The action ran: before is the view's picture before it.
using Ran = std::function<bool(TMainForm&, FakePrompts&, const QImage& before)>;

// One row per picture of the operations panel; the test suite runs each row twice, once by
// clicking the picture and once by its menu entry.
struct PanelRow {
    // Object name looked up through EffectsPanel->Picture.
    const char* picture;
    // Object name of the QAction found with findChild.
    const char* menuItem;
    // What the right-hand side shows after the menu entry was chosen over an open crop panel.
    Panel panelAfterMenu;
    // Checked after each run; it must report true for both the click and the menu entry.
    Ran ran;
    // Brings the window into a state where the action does something.
    std::function<void(TMainForm&)> prepare = [](TMainForm&) {};
};

// Lets gtest print a row by its picture name instead of dumping the struct's bytes.
void PrintTo(const PanelRow& row, std::ostream* out) {
    *out << row.picture;
}

// The expected picture is derived from the view before the action and compared with Similar,
// because the committed picture went through the JPEG writer.
Ran Turned(std::function<QImage(const QImage&)> turn) {
    return [turn](TMainForm& form, FakePrompts&, const QImage& before) {
        return Similar(form.ViewLEADImage->Bitmap().Pixels, turn(before));
    };
}

// Turns the before picture with Raster::Rotate, the same hundredths value and a white fill.
Ran Rotated(int hundredths) {
    return Turned(
        [hundredths](const QImage& before) { return Raster::Rotate(before, hundredths, true, Qt::white); });
}

// Only the last shown dialog counts: dialogs from the earlier click stay in dialogsShown, so the
// menu run must have shown its own dialog last.
bool Showed(FakePrompts& prompts, QDialog* dialog) {
    return !prompts.dialogsShown.isEmpty() && prompts.dialogsShown.constLast() == dialog;
}

Ran PaintFace(TEffectFace face) {
    return [face](TMainForm& form, FakePrompts& prompts, const QImage&) {
        return Showed(prompts, form.Art->EffectDialog) && form.Art->EffectDialog->Face() == face;
    };
}

Ran ColourMode(const char* mode) {
    return [mode](TMainForm& form, FakePrompts& prompts, const QImage&) {
        return Showed(prompts, form.LeadEffectsForm) && form.LeadEffectsForm->Mode == QLatin1String(mode);
    };
}

// formats tells whether the group for format adjustment must be visible inside the crop panel;
// only the paper-print row expects it.
Ran CropPanel(bool formats) {
    return [formats](TMainForm& form, FakePrompts&, const QImage&) {
        return !form.ZuschneidenPanel->isHidden() &&
               form.ZuschneidenPanel->FormatAnpassungGroupBox1->isVisibleTo(form.ZuschneidenPanel) ==
                   formats &&
               form.ViewLEADImage->MarkingTool() == mtRectangle;
    };
}

const PanelRow kRows[] = {
    {"Image3", "Bildnachlinksdrehen1", Panel::Operations, Rotated(27000)},
    {"Image4", "Bildnachrechtsdrehen1", Panel::Operations, Rotated(9000)},
    {"Image5", "Bildumdrehen1", Panel::Operations, Rotated(18000)},
    {"Image6", "Bildvertikalspiegeln1", Panel::Operations, Turned([](const QImage& before) {
         // The before picture is a const reference, so the mirror works on a copy.
         QImage mirrored = before.copy();
         Raster::Reverse(mirrored);
         return mirrored;
     })},
    {"Image7", "Bildhorizontalspiegeln1", Panel::Operations, Turned([](const QImage& before) {
         QImage mirrored = before.copy();
         Raster::Flip(mirrored);
         return mirrored;
     })},
    {"Image9", "Bildzuschneiden1", Panel::Crop, CropPanel(false)},
    {"Image10", "Greverndern1", Panel::Operations,
     [](TMainForm& form, FakePrompts& prompts, const QImage&) { return Showed(prompts, form.SizeForm); }},
    {"Image11", "Papierabzgevorbereiten1", Panel::Crop, CropPanel(true)},
    {"Image12", "AutomatischeBildverbeserung1", Panel::Operations,
     [](TMainForm& form, FakePrompts&, const QImage&) {
         TPainterEffectsF* dialog = form.Art->EffectDialog;
         // The automatic face is shown beside the window rather than through dialogsShown, so
         // visibility is checked instead.
         const bool shown = dialog->isVisible() && dialog->Face() == TEffectFace::Automatic;
         // Closed again so that the menu run finds the face hidden and must open it afresh.
         dialog->AbortBitBtn->click();
         return shown;
     }},
    {"Image14", "HelligkeitKontrastFarbe1", Panel::Operations, PaintFace(TEffectFace::Colour)},
    {"Image15", "FarbkorrekturRGB1", Panel::Operations, ColourMode("RGB")},
    {"Image16", "SchrferWeichzeichner1", Panel::Operations, ColourMode("SHARPEN")},
    {"Image17", "WeitereBildeffekte1", Panel::Operations, PaintFace(TEffectFace::Effect)},
    {"Image19", "RoteAugenentfernen2", Panel::RedEye,
     [](TMainForm& form, FakePrompts&, const QImage&) {
         return form.RedEyeMode && !form.RedeyePanel->isHidden() &&
                form.ViewLEADImage->MarkingTool() == mtEllipse;
     }},
    {"Image20", "Stapelbearbeitungstarten1",
     Panel::Operations, // a batch run never leaves the window without its panel
     [](TMainForm& form, FakePrompts& prompts, const QImage&) { return Showed(prompts, form.StapelForm); }},
    {"UndoImage", "Bearbeitungrckgnig1", Panel::Crop,
     [](TMainForm& form, FakePrompts&, const QImage& before) {
         // prepare turned the 64x48 picture to 48x64, so before.height() is 64; one undo must
         // reach counter 0 with the view 64 wide again.
         return form.UndoCounter == 0 && form.ViewLEADImage->BitmapWidth() == before.height();
     },
     [](TMainForm& form) { form.RotateFlip(QStringLiteral("90")); }},
};

// Each instance builds a new main window with one opened picture.
class PanelTest : public MainWindowTest, public ::testing::WithParamInterface<PanelRow> {
protected:
    PanelTest() {
        WriteTestPicture(Source(QStringLiteral("a.jpg")), 64, 48);
        prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
        // The answer for the open dialog is queued before the click that asks for it.
        form.OpenSpeedButtonClick();
        // The timer handler is called directly rather than waiting for the timer.
        form.Timer2Timer();
    }
    QImage View() const { return form.ViewLEADImage->Bitmap().Pixels; }
    // Returns the first of the three side panels that is not hidden, or null if none is shown.
    QWidget* Shown() const {
        for (QWidget* side :
             {static_cast<QWidget*>(form.EffectsPanel), static_cast<QWidget*>(form.ZuschneidenPanel),
              static_cast<QWidget*>(form.RedeyePanel)})
            if (!side->isHidden())
                return side;
        return nullptr;
    }
    QWidget* PanelOf(Panel panel) const {
        return panel == Panel::Operations ? static_cast<QWidget*>(form.EffectsPanel)
               : panel == Panel::Crop     ? static_cast<QWidget*>(form.ZuschneidenPanel)
                                          : static_cast<QWidget*>(form.RedeyePanel);
    }
};

TEST_P(PanelTest, APictureAndItsMenuEntryRunTheSameAction) {
    const PanelRow& row = GetParam();
    TOperationPicture* picture = form.EffectsPanel->Picture(QString::fromLatin1(row.picture));
    ASSERT_NE(picture, nullptr);
    QAction* item = form.findChild<QAction*>(QString::fromLatin1(row.menuItem));
    ASSERT_NE(item, nullptr);

    // prepare runs before each of the two runs: the undo row needs a fresh step each time, since
    // the first run uses one up.
    row.prepare(form);
    ASSERT_TRUE(picture->isEnabled());
    QImage before = View();
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(row.ran(form, prompts, before)) << "picture";

    // The menu entry, chosen while the crop panel is open.
    row.prepare(form);
    // Opens the crop panel so the menu run shows whether it brings the operations panel back.
    form.Image9Click();
    ASSERT_EQ(Shown(), form.ZuschneidenPanel);
    before = View();
    item->trigger();
    EXPECT_TRUE(row.ran(form, prompts, before)) << "menu";
    // Red-eye removal, the batch and undo leave a different panel than the operations panel, as
    // each row's panelAfterMenu states.
    EXPECT_EQ(Shown(), PanelOf(row.panelAfterMenu));
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PanelTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<PanelRow>& info) {
                             // The picture names are unique and purely alphanumeric, as gtest
                             // requires of test names.
                             return std::string(info.param.picture);
                         });

TEST_F(MainWindowTest, TheHeadingsReactToNothingAndTheEffectMenuNamesTheCatalogue) {
    // These four pictures are headings and have no row in kRows: a click must show neither a
    // dialog nor a message.
    for (const char* heading : {"Image2", "Image8", "Image13", "Image18"}) {
        QTest::mouseClick(form.EffectsPanel->Picture(QString::fromLatin1(heading)), Qt::LeftButton);
        EXPECT_TRUE(prompts.dialogsShown.isEmpty()) << heading;
        EXPECT_TRUE(prompts.messages.isEmpty()) << heading;
    }
    QStringList captions;
    // Separators are skipped, so the indexes below count only real entries.
    for (const QAction* action : form.Bildeffekte1->actions())
        if (!action->isSeparator())
            captions.append(action->text());
    // Four launchers followed by the effect catalogue make 25 entries.
    EXPECT_EQ(captions.size(), 25);
    EXPECT_EQ(
        captions.mid(0, 4),
        (QStringList{QStringLiteral("Helligkeit/Kontrast/Farbe"), QStringLiteral("Farbkorrektur RGB"),
                     QStringLiteral("Schärfer / Weichzeichner"), QStringLiteral("Weitere Bildeffekte")}));
    // The first catalogue entry follows directly after the four launchers at index 4.
    EXPECT_EQ(captions.at(4), QStringLiteral("Licht-Teilen"));
    EXPECT_EQ(captions.at(6), QStringLiteral("Schräge"));
    EXPECT_EQ(captions.constLast(), QStringLiteral("Kacheln überlappend"));
    // This entry is looked up by object name only, so its caption is not checked.
    EXPECT_NE(form.findChild<QAction*>(QStringLiteral("RauscheninSchwarzWei1")), nullptr);
}

} // namespace
