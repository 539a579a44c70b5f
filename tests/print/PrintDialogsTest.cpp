// The print-size dialog, the print selection and its check list.
#include "DialogExits.h"
#include "FakePrompts.h"
#include "HTMLCheckList.h"
#include "PrintFixtures.h"
#include "WorkspaceFiles.h"
#include "fPrintSelect.h"
#include "fPrintSize.h"

#include "Codecs.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// This is the message the size dialog gives for a width it cannot read.
const QString kNotANumber = QStringLiteral(
    "Keine gültige Zahl! Sie haben entweder Buchstaben verwendet oder einen Punkt statt einem Komma!");

// Clicks a radio button on its indicator, where a user clicks it.
void Click(QRadioButton* radio) {
    // A mouse click, unlike setChecked, also emits clicked, so the dialog's click handling runs as
    // it does for a user.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

// Members are built in declaration order. Prompts, series and state therefore exist before the
// wizard that is given them, and the wizard is destroyed first.
class PrintSizeTest : public ::testing::Test {
protected:
    PrintSizeTest() : wizard(series.ProgramFolder(), state, prompts) {}

    FakePrompts prompts;
    PrintSeries series;
    TPrintState state;
    TPrintSizeWizard wizard;
};

// Before any click, the shared state holds 495 on A4, the 9 x 13 choice.
TEST_F(PrintSizeTest, StartsAt9x13OnA4WithItsControlsAsDesigned) {
    EXPECT_EQ(state.PrintSize, 495);
    EXPECT_EQ(state.PrintPaper, QStringLiteral("A4"));
    EXPECT_TRUE(wizard.RadioButton9_13->isChecked());
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Größe"));
    EXPECT_EQ(wizard.size(), QSize(475, 216));
    EXPECT_EQ(wizard.Label1->text(), QStringLiteral("Bildgröße für den Ausdruck"));
    EXPECT_TRUE(wizard.Label1->font().bold());
    EXPECT_EQ(wizard.GroupBox1->title(), QStringLiteral("Bildformat"));
    EXPECT_EQ(wizard.Label2->text(),
              QStringLiteral("Geben Sie die gewünschte Bildbreite in cm ein. Die Bildhöhe "
                             "hierzu ergibt sich automatisch."));
    // The expected list fixes both the captions and their order. Every radio's accessible name
    // must equal its caption.
    const QList<QRadioButton*> radios = wizard.GroupBox1->findChildren<QRadioButton*>();
    QStringList captions;
    for (const QRadioButton* radio : radios) {
        captions.append(radio->text());
        EXPECT_EQ(radio->accessibleName(), radio->text());
    }
    EXPECT_EQ(captions, QStringList({"Format 9 x 13", "Format 10 x 15", "Format 13 x 18", "DIN A4", "DIN A5",
                                     "Andere Größe"}));
    // Each pointer is cast to QWidget so that the braced list has a single element type.
    for (const QWidget* control :
         {static_cast<QWidget*>(wizard.OKBitBtn), static_cast<QWidget*>(wizard.AbortBitBtn),
          static_cast<QWidget*>(wizard.Edit1)})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << qPrintable(control->objectName());
}

// DIN A4 prints at 686, like 13 x 18. Only DIN A5 switches the paper, and every fixed format keeps
// the free-size field hidden.
TEST_F(PrintSizeTest, EachFormatStoresItsSizeAndPaperWhenClicked) {
    wizard.show();
    struct Case {
        QRadioButton* radio;
        int size;
        const char* paper;
    };
    const Case cases[] = {
        {wizard.RadioButton10_15, 571, "A4"}, {wizard.RadioButton13_18, 686, "A4"},
        {wizard.DINA5RadioButton, 457, "A5"}, {wizard.DINA4RadioButton, 686, "A4"},
        {wizard.RadioButton9_13, 495, "A4"},
    };
    for (const Case& c : cases) {
        Click(c.radio);
        EXPECT_TRUE(c.radio->isChecked());
        EXPECT_EQ(state.PrintSize, c.size) << qPrintable(c.radio->text());
        EXPECT_EQ(state.PrintPaper, QLatin1String(c.paper)) << qPrintable(c.radio->text());
        EXPECT_TRUE(wizard.SizePanel->isHidden());
    }
}

// The sizes scale at 38.1 per centimetre: 20 gives 762, 10 gives 381, and 12,5 gives 476.25, kept
// as 476.
TEST_F(PrintSizeTest, AFreeSizeComesFromTheCentimetresTypedAndKeepsThePaper) {
    wizard.show();
    Click(wizard.DINA5RadioButton);
    Click(wizard.RadioButton_Frei);
    // Choosing the free size only shows its field.
    EXPECT_FALSE(wizard.SizePanel->isHidden());
    EXPECT_EQ(state.PrintSize, 457);
    struct Case {
        const char* text;
        int size;
        bool number;
    };
    // The field starts with "13"; the size follows only a change of the text. A text that is no
    // number prints at 9 x 13, and "OK" says why instead of closing.
    EXPECT_EQ(wizard.Edit1->text(), QStringLiteral("13"));
    // "13.5" with a point and the empty text are the two cases that are not numbers here.
    const Case cases[] = {{"20", 762, true},    {"13", 495, true},   {"10", 381, true},
                          {"13.5", 495, false}, {"12,5", 476, true}, {"", 495, false}};
    for (const Case& c : cases) {
        prompts.messages.clear();
        wizard.Edit1->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(state.PrintSize, c.size) << c.text;
        EXPECT_EQ(state.PrintPaper, QStringLiteral("A5")) << c.text;
        EXPECT_TRUE(prompts.messages.isEmpty()) << c.text;
        if (c.number)
            continue;
        // OK is clicked only for the non-numbers. It must give one information message and leave
        // the dialog open with the size unchanged.
        QTest::mouseClick(wizard.OKBitBtn, Qt::LeftButton);
        ASSERT_EQ(prompts.messages.size(), 1) << c.text;
        EXPECT_EQ(prompts.messages[0].text, kNotANumber);
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Information);
        EXPECT_TRUE(wizard.isVisible()) << c.text;
        EXPECT_EQ(state.PrintSize, c.size) << c.text;
    }
    // Typing goes through the same handler, key by key.
    wizard.Edit1->clear();
    prompts.messages.clear();
    QTest::keyClicks(wizard.Edit1, QStringLiteral("15"));
    EXPECT_EQ(state.PrintSize, 571);
    EXPECT_EQ(prompts.Texts(), QStringList());
    // Another format hides the field again and sets its own size.
    Click(wizard.RadioButton10_15);
    EXPECT_TRUE(wizard.SizePanel->isHidden());
    EXPECT_EQ(state.PrintSize, 571);
    EXPECT_EQ(state.PrintPaper, QStringLiteral("A4"));
}

// QLocale::setDefault is process-wide, and the dialog reads the width by the default locale. So
// 13.5 is a number in English but not in German.
TEST_F(PrintSizeTest, ANumberIsToldWrongWhenTheFieldIsLeftOrOkIsPressedNeverWhileTyping) {
    struct Case {
        QLocale locale;
        const char* typed;
        int size;
        bool number;
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {german, "13,5", 514, true},  {english, "13.5", 514, true}, {german, "20", 762, true},
        {german, "13.5", 495, false}, {german, "13a", 495, false},  {english, "", 495, false},
    };
    wizard.show();
    wizard.activateWindow();
    // Focus and Tab need an active window, so the code waits until the wizard is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    Click(wizard.RadioButton_Frei);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " \"" + c.typed + "\"");
        QLocale::setDefault(c.locale);
        wizard.Edit1->setFocus();
        ASSERT_TRUE(wizard.Edit1->hasFocus());
        // Key by key, as a user types: the field emptied first, then the text.
        wizard.Edit1->selectAll();
        // Backspace on the selected text empties the field, so the keys typed next make up the
        // whole text.
        QTest::keyClick(wizard.Edit1, Qt::Key_Backspace);
        QTest::keyClicks(wizard.Edit1, QString::fromLatin1(c.typed));
        EXPECT_EQ(state.PrintSize, c.size);
        EXPECT_EQ(prompts.Texts(), QStringList());

        // Leaving the field by Tab tells, as "OK" does, and "OK" keeps the dialog for a correction.
        QTest::keyClick(wizard.Edit1, Qt::Key_Tab);
        EXPECT_FALSE(wizard.Edit1->hasFocus());
        EXPECT_EQ(prompts.Texts(), c.number ? QStringList() : QStringList{kNotANumber});
        QTest::mouseClick(wizard.OKBitBtn, Qt::LeftButton);
        // OK adds a second message for a non-number. A number instead accepts and hides the
        // dialog.
        EXPECT_EQ(prompts.Texts(), c.number ? QStringList() : QStringList({kNotANumber, kNotANumber}));
        EXPECT_EQ(wizard.isVisible(), !c.number);
        EXPECT_EQ(wizard.result(), c.number ? QDialog::Accepted : QDialog::Rejected);
        // A wrong number keeps the dialog with the focus back in the field.
        EXPECT_EQ(wizard.Edit1->hasFocus(), !c.number);
        prompts.messages.clear();
        // The result is reset and the dialog shown again, so the next case starts open and not
        // accepted.
        wizard.setResult(QDialog::Rejected);
        wizard.show();
        wizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    }
    // The last case left English as the default, so German is set again for the rest of the test.
    QLocale::setDefault(german);

    // Cancelling needs no number, and another format needs none either.
    wizard.Edit1->setText(QStringLiteral("13."));
    QTest::mouseClick(wizard.AbortBitBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    wizard.show();
    Click(wizard.RadioButton10_15);
    QTest::mouseClick(wizard.OKBitBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(state.PrintSize, 571);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(PrintSizeTest, OkAcceptsAndAbbrechenOrEscCancelsButTheClickedSizeStays) {
    wizard.show();
    Click(wizard.RadioButton13_18);
    // Abbrechen and Esc must each reject the dialog. The wizard is shown again before each, and
    // the clicked 686 must remain.
    ExpectButtonAndEscapeClose(
        wizard, wizard.AbortBitBtn, QDialog::Rejected, [&] { wizard.show(); },
        [&] { EXPECT_EQ(state.PrintSize, 686); });
    wizard.show();
    QTest::mouseClick(wizard.OKBitBtn, Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // The dialog keeps its choice for the next showing.
    EXPECT_TRUE(wizard.RadioButton13_18->isChecked());
}

TEST(HTMLCheckList, TicksItemsAndNamesTheTickedOnesInListOrder) {
    THTMLCheckList list;
    list.SetItems({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.CheckedCount(), 0);
    list.SetChecked(3, true);
    list.SetChecked(1, true);
    EXPECT_EQ(list.CheckedCount(), 2);
    EXPECT_EQ(list.CheckedItemText(0), QStringLiteral("b.jpg"));
    EXPECT_EQ(list.CheckedItemText(1), QStringLiteral("d.jpg"));
    EXPECT_EQ(list.CheckedItemText(2), QString());
    EXPECT_EQ(list.CheckedItemText(-1), QString());
    // New items start unticked.
    list.SetItems({"x.jpg", "y.jpg"});
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.CheckedCount(), 0);
}

// The thumbnail is a plain red JPEG, so the first strongly red pixel in a row inside the entry
// marks where the picture starts.
TEST(HTMLCheckList, DrawsTheThumbnailBesideItsCheckBoxAndTicksWhenTheBoxIsClicked) {
    TempDir dir;
    QImage red(40, 30, QImage::Format_BGR888);
    red.fill(QColor(220, 0, 0));
    const QString thumb = dir.File(QStringLiteral("_THUMB_1rot.jpg"));
    Codecs::WritePicture(red, thumb, Codecs::kFormatJpeg422, 24, 2);
    THTMLCheckList list;
    list.resize(300, 200);
    // The entry text carries an IMG tag pointing at the thumbnail file, followed by the name.
    list.SetItems(
        {QStringLiteral("<IMG src=\"file://") + thumb + QStringLiteral("\" align=\"top\">rot.jpg")});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QRect entry = list.visualItemRect(list.item(0));
    EXPECT_EQ(entry.height(), 70);
    const QImage shot = list.viewport()->grab().toImage();
    // The picture starts right of the check box, which stays visible at the entry's left.
    int firstRed = -1;
    for (int x = entry.left(); x < entry.right() && firstRed < 0; ++x) {
        const QColor colour = shot.pixelColor(x, entry.top() + 10);
        // Red above 180 and green below 60 allow for the colour shifts that JPEG compression
        // introduces.
        if (colour.red() > 180 && colour.green() < 60)
            firstRed = x;
    }
    EXPECT_GT(firstRed, entry.left() + 10);

    // The option mirrors an item with a check indicator in the entry's rectangle, so the style
    // returns where it draws the box.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = entry;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    EXPECT_LT(box.right(), firstRed);
    // Two clicks at the centre of the box tick the entry and then untick it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_TRUE(list.Checked(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_FALSE(list.Checked(0));
}

// Owner is declared after prompts and series and destroyed before them. The form it owns, which
// refers to both, therefore goes first.
class PrintSelectTest : public ::testing::Test {
protected:
    PrintSelectTest() {
        owner.setWindowTitle(QStringLiteral("Korvelle"));
        for (const char* name : {"a.jpg", "b_tiff.jpg", "Über Land.jpg", "d.jpg", "e_gif.jpg"})
            series.Add(QString::fromUtf8(name), QSize(60, 40));
        // The entries are fetched through a call, so a later change to series.entries shows up the
        // next time the form is shown.
        select = new TPrintSelectForm(
            series.ProgramFolder(), [this] { return series.entries; }, prompts, &owner);
    }

    QString PrintTxt() const { return WorkspaceFiles::PrintList(series.ProgramFolder()); }

    FakePrompts prompts;
    PrintSeries series;
    QWidget owner;
    TPrintSelectForm* select;
};

// The form takes its caption from owner.
TEST_F(PrintSelectTest, ShowsTheListUntickedEveryTimeWithTheMainWindowsCaption) {
    EXPECT_EQ(select->HTMLCheckList1->ItemHeight(), 70);
    select->show();
    EXPECT_EQ(select->windowTitle(), QStringLiteral("Korvelle"));
    EXPECT_EQ(select->HTMLCheckList1->Count(), 5);
    EXPECT_EQ(select->HTMLCheckList1->ItemText(2), series.entries[2]);
    select->HTMLCheckList1->SetChecked(0, true);
    select->hide();
    // After hiding, the last entry is removed. The list shown again has four entries, and the
    // earlier tick is gone.
    series.entries.removeLast();
    select->show();
    EXPECT_EQ(select->HTMLCheckList1->Count(), 4);
    EXPECT_EQ(select->HTMLCheckList1->CheckedCount(), 0);
    // "Abbrechen" 10 pixels from the bar's right edge, "Bilder drucken" 20 further left.
    select->resize(900, 600);
    const QWidget* bar = select->Panel1;
    // Abbrechen ends 10 pixels before the bar's right edge. Bilder drucken ends 20 pixels further
    // left than Abbrechen's start would put it, which leaves a 10-pixel gap between the two
    // buttons.
    EXPECT_EQ(bar->height(), 41);
    EXPECT_EQ(select->AbortBitBtn->geometry().right() + 1, bar->width() - 10);
    EXPECT_EQ(select->PrintBitBtn->x(),
              bar->width() - select->PrintBitBtn->width() - select->AbortBitBtn->width() - 20);
    EXPECT_EQ(select->PrintBitBtn->accessibleName(), QStringLiteral("Bilder drucken"));
    EXPECT_FALSE(select->HTMLCheckList1->accessibleName().isEmpty());
    EXPECT_TRUE(select->StatusBar1->currentMessage().isEmpty());
}

// With 4, 0 and 2 ticked, the file holds entries 0, 2 and 4, each ended by CR LF, encoded as
// UTF-8.
TEST_F(PrintSelectTest, ThreeOfFiveTickedWriteExactlyThreeLinesInListOrder) {
    select->show();
    for (int index : {4, 0, 2})
        select->HTMLCheckList1->SetChecked(index, true);
    QTest::mouseClick(select->PrintBitBtn, Qt::LeftButton);
    EXPECT_EQ(select->result(), QDialog::Accepted);
    QFile file(PrintTxt());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        file.readAll(),
        (series.entries[0] + "\r\n" + series.entries[2] + "\r\n" + series.entries[4] + "\r\n").toUtf8());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// With nothing ticked, no Print.txt is written, and Abbrechen then closes the dialog without
// accepting.
TEST_F(PrintSelectTest, NothingTickedKeepsTheDialogOpenWithAMessage) {
    select->show();
    QTest::mouseClick(select->PrintBitBtn, Qt::LeftButton);
    EXPECT_TRUE(select->isVisible());
    EXPECT_EQ(prompts.Texts(), QStringList({"Bitte wählen Sie mindestens ein Bild aus!"}));
    EXPECT_FALSE(QFile::exists(PrintTxt()));
    QTest::mouseClick(select->AbortBitBtn, Qt::LeftButton);
    EXPECT_FALSE(select->isVisible());
    EXPECT_NE(select->result(), QDialog::Accepted);
}

// The folder does not exist, so Print.txt cannot be opened for writing.
TEST_F(PrintSelectTest, APrintTxtThatCannotBeWrittenEndsTheCommandWithTheReason) {
    TPrintSelectForm nowhere(
        QStringLiteral("/gibt/es/nicht/"), [this] { return series.entries; }, prompts);
    nowhere.show();
    nowhere.HTMLCheckList1->SetChecked(1, true);
    try {
        // The handler is called directly, so its exception reaches the test instead of passing
        // through Qt's event loop.
        nowhere.PrintBitBtnClick();
        ADD_FAILURE() << "the failed write went unnoticed";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(QStringLiteral(
                            "Die Datei \"/gibt/es/nicht/Print.txt\" kann nicht geschrieben werden.")))
            << error.what();
    }
    // The failed write leaves the dialog not accepted.
    EXPECT_NE(nowhere.result(), QDialog::Accepted);
}

} // namespace
