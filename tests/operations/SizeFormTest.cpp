// The resize dialog: pixels with the aspect ratio kept or not, centimetres and millimetres at a
// resolution, the settings it keeps between showings, and the sizes it refuses.
#include "FakePrompts.h"
#include "fSize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the resize dialog TSizeForm the way the main window and a user do, then reads ResultWidth
// and ResultHeight. Activate sets the source size, runs FormActivate and shows the form. TypeInto
// selects a field and types over it, and Ok presses the OK button and reports whether the dialog
// was accepted. One form lives through each test, so repeated Activate calls show what the form
// keeps between showings (unit, resolution, aspect check box) and what it takes fresh from the
// source (the sizes). FakePrompts records each message with its text and caption, which the
// refusal test inspects.
class SizeFormTest : public ::testing::Test {
protected:
    SizeFormTest() : form(prompts, QStringLiteral("/nonexistent/")) {}

    // What the main window does before every showing.
    void Activate(int width, int height) {
        // The source size must be set before FormActivate, which fills the fields from it. show
        // comes last so typed keys reach a visible form.
        form.SourceWidth = width;
        form.SourceHeight = height;
        form.FormActivate();
        form.show();
    }
    // The user selects a field's text and types over it.
    static void TypeInto(QWidget* field, const QString& text) {
        field->setFocus();
        // Selecting first makes keyClicks replace the old value instead of appending digits to it.
        if (auto* spin = qobject_cast<QSpinBox*>(field))
            spin->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        QTest::keyClicks(field, text);
    }
    QSize Result() const { return QSize(form.ResultWidth, form.ResultHeight); }
    bool Ok() {
        QTest::mouseClick(form.SaveBitBtn, Qt::LeftButton);
        // An accepted dialog is the only success. A refused size leaves the form open with another
        // result.
        return form.result() == QDialog::Accepted;
    }

    // Must stay declared before form. Members are built in declaration order, and form receives
    // prompts in its constructor.
    FakePrompts prompts;
    TSizeForm form;
};

TEST_F(SizeFormTest, LaysOutItsControls) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Größe"));
    // The form opens with the aspect ratio kept, pixel units, 300 dpi out of 7 resolutions and the
    // centimetre panel hidden. Every size and resolution field needs an accessible name.
    EXPECT_EQ(form.size(), QSize(481, 224));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("Größe verändern"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Breite in Pixel"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Höhe in Pixel"));
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Auflösung"));
    EXPECT_EQ(form.SeitenCheckBox->text(), QStringLiteral("Seitenverhältnis beibehalten"));
    EXPECT_TRUE(form.SeitenCheckBox->isChecked());
    EXPECT_EQ(form.SaveBitBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.AbortBitBtn->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("in Pixel"));
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("300 dpi"));
    EXPECT_EQ(form.ComboBox1->count(), 7);
    EXPECT_TRUE(form.cmPanel->isHidden());
    EXPECT_EQ(form.Image1->geometry(), QRect(8, 8, 95, 158));
    for (QWidget* field : {static_cast<QWidget*>(form.SpinEdit1), static_cast<QWidget*>(form.SpinEdit2),
                           static_cast<QWidget*>(form.BreitEdit), static_cast<QWidget*>(form.HochEdit),
                           static_cast<QWidget*>(form.ComboBox1)})
        EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
}

TEST_F(SizeFormTest, PixelsWithTheAspectRatioKeptOrNot) {
    Activate(1600, 1200);
    EXPECT_EQ(form.SpinEdit1->value(), 1600);
    EXPECT_EQ(form.SpinEdit2->value(), 1200);
    // With the 4:3 source, a width of 800 gives a height of 800 * 1200 / 1600 = 600.
    TypeInto(form.SpinEdit1, QStringLiteral("800"));
    EXPECT_EQ(form.SpinEdit2->value(), 600);
    EXPECT_TRUE(Ok());
    EXPECT_EQ(Result(), QSize(800, 600));

    Activate(1600, 1200);
    // A new showing resets the result to the source size rather than keeping 800 x 600.
    EXPECT_EQ(Result(), QSize(1600, 1200));
    form.SeitenCheckBox->setChecked(false);
    TypeInto(form.SpinEdit1, QStringLiteral("800"));
    // With the aspect check box cleared, the height no longer follows the width.
    EXPECT_EQ(form.SpinEdit2->value(), 1200);
    TypeInto(form.SpinEdit2, QStringLiteral("1200"));
    EXPECT_TRUE(Ok());
    EXPECT_EQ(Result(), QSize(800, 1200));
}

TEST_F(SizeFormTest, TheFieldBeingTypedInIsNotRewrittenByItsPartner) {
    // 1181 x 886: typing "2" makes the height 2, whose width would round to 3. The width stays
    // as typed, so the next digit gives 20, not 30.
    Activate(1181, 886);
    TypeInto(form.SpinEdit1, QStringLiteral("20"));
    EXPECT_EQ(form.SpinEdit1->value(), 20);
    EXPECT_EQ(form.SpinEdit2->value(), 15);
    // A small ratio: 5 wide gives 2 high, which would give 7 wide.
    Activate(1000, 300);
    TypeInto(form.SpinEdit1, QStringLiteral("5"));
    EXPECT_EQ(Result(), QSize(5, 2));
    // Typing into the height field makes it the driver: 3 * 1000 / 300 = 10 wide.
    TypeInto(form.SpinEdit2, QStringLiteral("3"));
    EXPECT_EQ(Result(), QSize(10, 3));
}

TEST_F(SizeFormTest, CentimetresAtAResolution) {
    Activate(1181, 886);
    form.ComboBox2->setCurrentIndex(1);
    EXPECT_FALSE(form.cmPanel->isHidden());
    EXPECT_EQ(form.BreitLabel->text(), QStringLiteral("Breite in cm"));
    EXPECT_EQ(form.HochLabel->text(), QStringLiteral("Höhe in cm"));
    // At 300 dpi, 1181 pixels is 1181 / 300 * 2.54 = 9.999 cm, shown as "10,00". 886 pixels is
    // 7.501 cm, shown as "7,50", with a comma as the decimal sign.
    EXPECT_EQ(form.BreitEdit->text(), QStringLiteral("10,00"));
    EXPECT_EQ(form.HochEdit->text(), QStringLiteral("7,50"));
    TypeInto(form.BreitEdit, QStringLiteral("20"));
    EXPECT_EQ(form.HochEdit->text(), QStringLiteral("15,00"));
    EXPECT_TRUE(Ok());
    // 20 cm at 300 dpi is 20 / 2.54 * 300 = 2362.2 pixels, so 2362. The 15 cm height gives 1771.7,
    // so 1772.
    EXPECT_EQ(Result(), QSize(2362, 1772));

    // The height typed gives the width; a point is read as well as a comma.
    Activate(1181, 886);
    TypeInto(form.HochEdit, QStringLiteral("15.0"));
    // 15 * 1181 / 886 = 19.994, shown as "19,99".
    EXPECT_EQ(form.BreitEdit->text(), QStringLiteral("19,99"));

    // Half the resolution, half the pixels for the same centimetres.
    Activate(1181, 886);
    TypeInto(form.BreitEdit, QStringLiteral("20"));
    form.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(form.Dpi, 150);
    // The typed centimetres stay while the resolution changes. Only the pixels change: 20 cm at
    // 150 dpi is 1181.1, so 1181.
    EXPECT_EQ(form.BreitEdit->text(), QStringLiteral("20")); // not recomputed
    EXPECT_TRUE(Ok());
    EXPECT_EQ(Result(), QSize(1181, 886));
}

TEST_F(SizeFormTest, MillimetresAndBackToPixels) {
    // The resolution is chosen before Activate and survives it.
    form.ComboBox1->setCurrentIndex(0); // 72 dpi
    Activate(720, 360);
    form.ComboBox2->setCurrentIndex(2);
    // Millimetres use a factor of 10. 720 pixels at 72 dpi is 10 inches, which is 254 mm, and 360
    // pixels is 127 mm.
    EXPECT_EQ(form.UnitFactor, 10);
    EXPECT_EQ(form.BreitLabel->text(), QStringLiteral("Breite in mm"));
    EXPECT_EQ(form.HochLabel->text(), QStringLiteral("Höhe in mm"));
    EXPECT_EQ(form.BreitEdit->text(), QStringLiteral("254,00"));
    EXPECT_EQ(form.HochEdit->text(), QStringLiteral("127,00"));
    // The aspect off: both lengths count, and going back to pixels converts them.
    form.SeitenCheckBox->setChecked(false);
    TypeInto(form.BreitEdit, QStringLiteral("127"));
    TypeInto(form.HochEdit, QStringLiteral("25,4"));
    form.ComboBox2->setCurrentIndex(0);
    EXPECT_TRUE(form.cmPanel->isHidden());
    // Back in pixels, 127 mm at 72 dpi is 5 inches, so 360, and 25.4 mm is 1 inch, so 72.
    EXPECT_EQ(form.SpinEdit1->value(), 360);
    EXPECT_EQ(form.SpinEdit2->value(), 72);
    EXPECT_EQ(Result(), QSize(360, 72));
}

TEST_F(SizeFormTest, KeepsUnitResolutionAndCheckBoxBetweenShowings) {
    Activate(1181, 886);
    form.ComboBox1->setCurrentIndex(6);
    form.ComboBox2->setCurrentIndex(2);
    form.SeitenCheckBox->setChecked(false);
    // Cancelling still keeps the unit, the resolution and the check box for the next showing.
    QTest::mouseClick(form.AbortBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);

    Activate(600, 400);
    EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("in mm"));
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("600 dpi"));
    EXPECT_EQ(form.Dpi, 600);
    EXPECT_FALSE(form.SeitenCheckBox->isChecked());
    EXPECT_FALSE(form.cmPanel->isHidden());
    // The sizes come from the new picture.
    EXPECT_EQ(form.SpinEdit1->value(), 600);
    // 600 pixels at 600 dpi is one inch, so 25,40 mm.
    EXPECT_EQ(form.BreitEdit->text(), QStringLiteral("25,40"));
    EXPECT_EQ(Result(), QSize(600, 400));
}

TEST_F(SizeFormTest, RefusesSizesTheEngineCannotMakeAndStaysOpen) {
    // The pixel limit is a product: 20000 * 12501 = 250,020,000 exceeds 250 million, while 20000 *
    // 12500 is exactly 250 million and is accepted below. A side is limited to 65500 on its own.
    struct Case {
        QString width;
        QString height;
        const char* message;
    } cases[] = {
        {QStringLiteral("0"), QStringLiteral("10"),
         "Bitte geben Sie eine Breite und eine Höhe von mindestens 1 Pixel an."},
        {QStringLiteral("10"), QStringLiteral("-5"),
         "Bitte geben Sie eine Breite und eine Höhe von mindestens 1 Pixel an."},
        {QStringLiteral("20000"), QStringLiteral("12501"),
         "Ein Bild von 20000 x 12501 Pixel ist zu groß: Es darf höchstens 250 Megapixel haben."},
        // A working copy that no JPEG can hold.
        {QStringLiteral("65501"), QStringLiteral("100"),
         "Ein Bild von 65501 x 100 Pixel ist zu lang: Keine Seite darf länger als 65500 Pixel sein."},
        {QStringLiteral("100"), QStringLiteral("65501"),
         "Ein Bild von 100 x 65501 Pixel ist zu lang: Keine Seite darf länger als 65500 Pixel sein."},
    };
    for (const Case& c : cases) {
        Activate(1600, 1200);
        // Clearing the check box lets the typed height stand instead of being derived from the
        // width.
        form.SeitenCheckBox->setChecked(false);
        TypeInto(form.SpinEdit1, c.width);
        TypeInto(form.SpinEdit2, c.height);
        // Messages are cleared just before OK, so exactly one message means OK alone produced it,
        // with the dialog's title as its caption.
        prompts.messages.clear();
        EXPECT_FALSE(Ok()) << c.message;
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Größe"));
    }
    // Exactly 250 megapixels is made.
    Activate(1600, 1200);
    form.SeitenCheckBox->setChecked(false);
    TypeInto(form.SpinEdit1, QStringLiteral("20000"));
    TypeInto(form.SpinEdit2, QStringLiteral("12500"));
    prompts.messages.clear();
    EXPECT_TRUE(Ok());
    EXPECT_TRUE(prompts.messages.isEmpty());
    // And exactly 65500 pixels on a side.
    Activate(1600, 1200);
    form.SeitenCheckBox->setChecked(false);
    TypeInto(form.SpinEdit1, QStringLiteral("65500"));
    TypeInto(form.SpinEdit2, QStringLiteral("100"));
    EXPECT_TRUE(Ok());

    // Centimetres that read as no number give no size either.
    Activate(1600, 1200);
    form.ComboBox2->setCurrentIndex(1);
    // Text that is no number in the centimetre field must refuse the dialog too. This case checks
    // no message text.
    TypeInto(form.BreitEdit, QStringLiteral("abc"));
    EXPECT_FALSE(Ok());
    form.ComboBox2->setCurrentIndex(0);
}

} // namespace
