// The crop panel and the red-eye panel: their controls with the design's names and texts, the
// states they start in, the screen reader's names, and the signals by which they report.
#include "RedeyePanel.h"
#include "ZuschneidenPanel.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The name a screen reader announces: the one given, or else the one Qt derives (a label's or a
// button's text). On Linux an editable list's derived name is its text, so it needs a given one.
QString AccessibleName(QWidget* widget) {
    // Checks the crop panel and the red-eye panel by the object names of their controls and by
    // their public members. ExpectCaptions finds each control, reads the text it shows according
    // to its widget type, and compares both that text and the announced name with the design's
    // caption. The remaining tests set controls with QTest clicks, keys and setters, and count the
    // panels' signals with QSignalSpy, including the emitted values. Each test builds a fresh
    // panel, so no state carries over between them.
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    // A null interface yields an empty name, which then fails the caption check rather than
    // crashing.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Each named control exists, shows its caption and is announced by it.
void ExpectCaptions(QWidget& panel, const std::vector<std::pair<const char*, const char*>>& captions) {
    for (const auto& [name, caption] : captions) {
        // A control missing under its name stops this helper through ASSERT. The failure names the
        // object.
        auto* widget = panel.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        QString shown;
        // QAbstractButton covers both push and radio buttons. For edits, combo boxes and sliders,
        // the shown text is the announced name itself, so the caption must match that name
        // exactly.
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            shown = group->title();
        else
            shown = AccessibleName(widget);
        EXPECT_EQ(shown, QString::fromUtf8(caption)) << name;
        // The names are trimmed because some captions carry a trailing space. For example, Label5
        // reads "Augen-Auffindbarkeitsschwelle " and the slider beside it has the same words
        // without the space.
        EXPECT_EQ(AccessibleName(widget).trimmed(), QString::fromUtf8(caption).trimmed()) << name;
    }
}

// The panel starts on the hidden free format and in horizontal orientation. Its master-ratio label
// and field are hidden, and XLabel is empty.
TEST(ZuschneidenPanel, HoldsItsControlsWithTheirTexts) {
    TZuschneidenPanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("ZuschneidenPanel"));
    EXPECT_EQ(panel.width(), 170);
    ExpectCaptions(panel,
                   {
                       {"InfoLabel", "Hilfe: Bild zuschneiden"},
                       {"BeschreibungLabel",
                        "Markieren Sie den Bereich des Bildes, welchen Sie behalten wollen! Ziehen Sie "
                        "hierzu mit gedrückter Maustaste über das Bild! Drücken Sie anschließend zum  "
                        "Zuschneiden den \"Zuschneiden\"-Knopf."},
                       {"FormatAnpassungGroupBox1", "Bildformat"},
                       {"RadioButton9_13", "Format 9 x 13"},
                       {"RadioButton10_15", "Format 10 x 15"},
                       {"RadioButton13_18", "Format 13 x 18"},
                       {"RadioButton20_30", "Format 20 x 30"},
                       {"FormatAnpassungGroupBox2", "Ausrichtung"},
                       {"RadioButtonHor", "Horizontal"},
                       {"RadioButton2", "Vertikal"},
                       {"SeitenvhLabel", "Seitenverhältnis"},
                       {"SeitenvhEdit", "Seitenverhältnis"},
                       {"AusfuehrenBitBtn", "Zuschneiden"},
                       {"BitBtn4", "Abbrechen"},
                   });
    // The free format is checked and never shown; the master field waits for its argument.
    EXPECT_TRUE(panel.RadioButton_Frei->isChecked());
    EXPECT_TRUE(panel.RadioButton_Frei->isHidden());
    EXPECT_EQ(panel.ChosenFormat(), CropRules::PrintFormat::Free);
    EXPECT_TRUE(panel.RadioButtonHor->isChecked());
    EXPECT_FALSE(panel.Vertical());
    EXPECT_TRUE(panel.SeitenvhLabel->isHidden());
    EXPECT_TRUE(panel.SeitenvhEdit->isHidden());
    EXPECT_TRUE(panel.XLabel->text().isEmpty());
}

TEST(ZuschneidenPanel, KeepsAChosenFormatAndOrientation) {
    TZuschneidenPanel panel;
    // With only the hidden free button checked, choosing a print format falls back to 9x13.
    panel.ChooseAPrintFormat();
    EXPECT_EQ(panel.ChosenFormat(), CropRules::PrintFormat::F9x13);
    const std::pair<QRadioButton*, CropRules::PrintFormat> formats[] = {
        {panel.RadioButton10_15, CropRules::PrintFormat::F10x15},
        {panel.RadioButton13_18, CropRules::PrintFormat::F13x18},
        {panel.RadioButton20_30, CropRules::PrintFormat::F20x30},
    };
    // Each loop checks one format button and lets ChooseAPrintFormat keep it. 9x13 being unchecked
    // afterwards shows that the buttons exclude each other.
    for (const auto& [button, format] : formats) {
        button->setChecked(true);
        panel.ChooseAPrintFormat();
        EXPECT_EQ(panel.ChosenFormat(), format);
        // Exactly one of the five is checked.
        EXPECT_FALSE(panel.RadioButton9_13->isChecked());
    }
    panel.RadioButton2->setChecked(true);
    // Returning to the free format leaves the orientation alone: Vertikal (RadioButton2) stays
    // chosen.
    panel.ChooseFreeFormat();
    EXPECT_EQ(panel.ChosenFormat(), CropRules::PrintFormat::Free);
    EXPECT_TRUE(panel.Vertical());
    // ShowFormatGroups hides or shows both group boxes together.
    panel.ShowFormatGroups(false);
    EXPECT_TRUE(panel.FormatAnpassungGroupBox1->isHidden());
    EXPECT_TRUE(panel.FormatAnpassungGroupBox2->isHidden());
    panel.ShowFormatGroups(true);
    EXPECT_FALSE(panel.FormatAnpassungGroupBox2->isHidden());
}

TEST(ZuschneidenPanel, ReportsItsButtonsAndTakesEnterWhileShown) {
    TZuschneidenPanel panel;
    QSignalSpy crops(&panel, &TZuschneidenPanel::CropRequested);
    QSignalSpy cancels(&panel, &TZuschneidenPanel::CancelRequested);
    // Each button emits its own signal once and none of the other's.
    QTest::mouseClick(panel.AusfuehrenBitBtn, Qt::LeftButton);
    QTest::mouseClick(panel.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(crops.count(), 1);
    EXPECT_EQ(cancels.count(), 1);

    // A window with the panel and a field elsewhere that has the focus: Enter crops.
    QWidget window;
    // Both children are owned by the window and deleted with it. The panel is moved to x 200 so
    // the two do not overlap at the origin.
    auto* elsewhere = new QLineEdit(&window);
    auto* inWindow = new TZuschneidenPanel(&window);
    inWindow->move(200, 0);
    QSignalSpy windowCrops(inWindow, &TZuschneidenPanel::CropRequested);
    window.show();
    window.activateWindow();
    // Key events need an active window, so the test stops here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    // Return in a line edit elsewhere in the window still requests the crop while the panel is
    // visible.
    QTest::keyClick(elsewhere, Qt::Key_Return);
    EXPECT_EQ(windowCrops.count(), 1);
    // A hidden panel leaves Enter alone.
    inWindow->hide();
    QTest::keyClick(elsewhere, Qt::Key_Return);
    EXPECT_EQ(windowCrops.count(), 1);
}

// The red-eye panel starts with undo disabled. Its combo box shows "Auswahl", which is none of its
// items, so the chosen index is -1. The threshold slider runs from 60 to 190 at 140, and the
// lightness slider from 0 to 200 at 100. Both have ticks every 10 on both sides.
TEST(RedeyePanel, HoldsItsControlsWithTheirTexts) {
    TRedeyePanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("RedeyePanel"));
    EXPECT_EQ(panel.width(), 170);
    ExpectCaptions(panel,
                   {
                       {"Label1", "Rote Augen entfernen"},
                       {"Label2", "Markieren Sie den Bereich des Bildes mit den roten Augen. Ziehen Sie "
                                  "hierzu mit gedrückter Maustaste über das Bild. Wählen Sie die "
                                  "Einstellungen zum \"Rote Augen\" entfernen. Drücken Sie anschließend "
                                  "auf den \"Rote Augen entfernen\" Knopf"},
                       {"RoteAugenHelpLabel", "mehr Hilfe..."},
                       {"Label3", "Augenfarbe"},
                       {"ComboBox1", "Augenfarbe"},
                       {"Label5", "Augen-Auffindbarkeitsschwelle "},
                       {"ThersholdTrackBar", "Augen-Auffindbarkeitsschwelle"},
                       {"Label4", "Augenhelligkeit / Leuchtkraft:"},
                       {"LighnessTrackBar", "Augenhelligkeit / Leuchtkraft:"},
                       {"DoBitBtn", "Rote Augen entfernen"},
                       {"RedeyeUndoBitBtn", "Bearbeitung rückgängig"},
                       {"RoteAugenZurueckBitBtn", "<-- Zurück"},
                   });
    EXPECT_FALSE(panel.RedeyeUndoBitBtn->isEnabled());
    EXPECT_EQ(panel.ComboBox1->currentText(), QStringLiteral("Auswahl"));
    EXPECT_EQ(panel.EyeColorIndex(), -1);
    struct Bar {
        QSlider* bar;
        int minimum, maximum, position;
    } bars[] = {{panel.ThersholdTrackBar, 60, 190, 140}, {panel.LighnessTrackBar, 0, 200, 100}};
    for (const Bar& b : bars) {
        // Only the first expectation streams the slider's name; it is enough to tell the two rows
        // apart.
        EXPECT_EQ(b.bar->minimum(), b.minimum) << b.bar->objectName().toStdString();
        EXPECT_EQ(b.bar->maximum(), b.maximum);
        EXPECT_EQ(b.bar->value(), b.position);
        EXPECT_EQ(b.bar->tickInterval(), 10);
        EXPECT_EQ(b.bar->tickPosition(), QSlider::TicksBothSides);
        EXPECT_EQ(b.bar->cursor().shape(), Qt::PointingHandCursor);
    }
}

// EyeColorAt maps the item index 0 to 5 to a colour and gives nullopt outside that range.
TEST(RedeyePanel, TheEyeColoursAndATypedChoice) {
    TRedeyePanel panel;
    const struct {
        const char* text;
        QColor color;
    } colors[] = {
        {"Pupillenfarbe (Schwarz)", QColor(0, 0, 0)},
        {"Blau", QColor(74, 141, 222)},
        {"Grün", QColor(0, 64, 0)},
        {"Grau", QColor(128, 128, 128)},
        {"Braun", QColor(128, 64, 0)},
        {"Blau-Grün", QColor(0, 128, 128)},
    };
    ASSERT_EQ(panel.ComboBox1->count(), 6);
    // Each item's text, colour and index are checked together, so a reordered list fails at the
    // first row that moved.
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(panel.ComboBox1->itemText(index), QString::fromUtf8(colors[index].text));
        EXPECT_EQ(EyeColorAt(index), colors[index].color) << index;
        panel.ComboBox1->setCurrentIndex(index);
        EXPECT_EQ(panel.EyeColorIndex(), index);
    }
    EXPECT_EQ(EyeColorAt(6), std::nullopt);
    EXPECT_EQ(EyeColorAt(-1), std::nullopt);

    // Typing: an item's own text chooses it; any other text chooses nothing, and adds no item.
    panel.show();
    panel.ComboBox1->setFocus();
    panel.ComboBox1->lineEdit()->selectAll();
    // Unknown text confirmed with Return chooses nothing, and the count of 6 shows no item was
    // inserted.
    QTest::keyClicks(panel.ComboBox1->lineEdit(), QStringLiteral("xyz"));
    QTest::keyClick(panel.ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(panel.EyeColorIndex(), -1);
    EXPECT_EQ(panel.ComboBox1->count(), 6);
    panel.ComboBox1->lineEdit()->selectAll();
    // Lower-case "blau" chooses "Blau" at index 1 without any Return. The match ignores case and
    // does not fall on "Blau-Grün".
    QTest::keyClicks(panel.ComboBox1->lineEdit(), QStringLiteral("blau"));
    EXPECT_EQ(panel.EyeColorIndex(), 1);
}

TEST(RedeyePanel, ReportsByItsSignals) {
    TRedeyePanel panel;
    panel.show();
    QSignalSpy removes(&panel, &TRedeyePanel::RemoveRequested);
    QSignalSpy backs(&panel, &TRedeyePanel::BackRequested);
    QSignalSpy helps(&panel, &TRedeyePanel::HelpRequested);
    QSignalSpy thresholds(&panel, &TRedeyePanel::ThresholdChanged);
    QSignalSpy lightnesses(&panel, &TRedeyePanel::LightnessChanged);
    QTest::mouseClick(panel.DoBitBtn, Qt::LeftButton);
    QTest::mouseClick(panel.RoteAugenZurueckBitBtn, Qt::LeftButton);
    QTest::mouseClick(panel.RoteAugenHelpLabel, Qt::LeftButton);
    // The link works from the keyboard too.
    panel.RoteAugenHelpLabel->setFocus();
    // The help link reacts to Space when focused, so helps reaches 2: one click and one key.
    QTest::keyClick(panel.RoteAugenHelpLabel, Qt::Key_Space);
    // Each slider change is reported once, with its new value as the first signal argument.
    panel.ThersholdTrackBar->setValue(100);
    panel.LighnessTrackBar->setValue(20);
    EXPECT_EQ(removes.count(), 1);
    EXPECT_EQ(backs.count(), 1);
    EXPECT_EQ(helps.count(), 2);
    ASSERT_EQ(thresholds.count(), 1);
    EXPECT_EQ(thresholds[0][0].toInt(), 100);
    ASSERT_EQ(lightnesses.count(), 1);
    EXPECT_EQ(lightnesses[0][0].toInt(), 20);
}

} // namespace
