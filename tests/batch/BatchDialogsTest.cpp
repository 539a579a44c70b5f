// The batch chooser and the two setting dialogs on their own: their texts, the choice and the
// typed width they keep, the refusals, the colour dialog through the prompts, and cancelling.
#include "DialogExits.h"
#include "FakePrompts.h"
#include "TempDir.h"
#include "fResize.h"
#include "fSchatten.h"
#include "fStapel.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Clicks a radio button on its indicator, where a user clicks it.
void Click(QRadioButton* radio) {
    // QTest sends a real press and release, so the button's own click handling and its exclusive
    // checking run, unlike a call to setChecked.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

// findChildren searches recursively, so nested labels count too, and a test can look for a text
// without knowing which label holds it.
QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// A program folder with the side picture of the batch dialogs.
class BatchDialogTest : public ::testing::Test {
protected:
    // Each test gets a fresh program folder holding recom/batch.jpg, a 95 by 158 solid picture, so
    // the dialogs' Image1 has a picture to load.
    BatchDialogTest() {
        QDir().mkpath(program.File(QStringLiteral("recom")));
        QImage side(95, 158, QImage::Format_RGB32);
        side.fill(Qt::darkCyan);
        EXPECT_TRUE(side.save(program.File(QStringLiteral("recom/batch.jpg")), "JPEG"));
    }
    // TempDir's Path has no trailing slash, and the dialogs are handed the folder with one.
    QString ProgramFolder() const { return program.Path() + QLatin1Char('/'); }

    TempDir program;
    // Records each message and hands out queued colour answers in place of real dialogs, so
    // nothing blocks and a test can count what was shown.
    FakePrompts prompts;
};

TEST_F(BatchDialogTest, TheChooserOffersFourRunsNoneChosen) {
    TStapelForm chooser(prompts, ProgramFolder());
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Stapelverarbeitung"));
    EXPECT_EQ(chooser.size(), QSize(475, 224));
    EXPECT_TRUE(chooser.windowFlags() & Qt::Tool);
    EXPECT_FALSE(chooser.Image1->pixmap().isNull());
    EXPECT_EQ(
        chooser.Label3->text(),
        QStringLiteral("Bitte wählen Sie eine Funktion aus, welche auf alle Bilder angewendet werden soll."));
    EXPECT_TRUE(chooser.Label3->font().bold());
    // Listed in the on-screen order, which is not the numeric order of the button names; the loop
    // checks that each lies lower than the one before.
    const struct {
        QRadioButton* button;
        const char* caption;
    } radios[] = {
        {chooser.RadioButton3, "Bei allen Bildern Helligkeit/Kontrast/Farbe ändern"},
        {chooser.RadioButton4, "Bei allen Bildern Farbkorrektur anwenden"},
        {chooser.RadioButton1, "Bei allen Bildern die Größe verändern"},
        {chooser.RadioButton2, "Allen Bildern einen Schatten hinzufügen"},
    };
    // Below any real y, so the first button passes the greater-than check.
    int top = -1;
    for (const auto& radio : radios) {
        EXPECT_EQ(radio.button->text(), QString::fromUtf8(radio.caption));
        EXPECT_EQ(radio.button->accessibleName(), radio.button->text());
        EXPECT_FALSE(radio.button->isChecked());
        EXPECT_GT(radio.button->y(), top) << radio.caption; // top to bottom in this order
        top = radio.button->y();
    }
    EXPECT_EQ(chooser.WeiterBitBtn->text(), QStringLiteral("Weiter"));
    EXPECT_EQ(chooser.WeiterBitBtn->layoutDirection(), Qt::RightToLeft); // the glyph on the right
    EXPECT_EQ(chooser.AbortBitBtn->text(), QStringLiteral("Abbrechen"));
    // A fresh chooser reports no run, matching the unchecked buttons.
    EXPECT_FALSE(chooser.ChosenRun());
}

TEST_F(BatchDialogTest, WeiterWithoutAChoiceAsksForOneAndStaysOpen) {
    TStapelForm chooser(prompts, ProgramFolder());
    int requests = 0;
    // Counts emissions so the test can prove that a refused Weiter starts nothing.
    QObject::connect(&chooser, &TStapelForm::RunRequested, [&] { ++requests; });
    chooser.show();
    chooser.FormActivate();
    QTest::mouseClick(chooser.WeiterBitBtn, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Information);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Bitte zuerst eine Auswahl treffen!"));
    EXPECT_EQ(prompts.messages[0].buttons, QMessageBox::Ok);
    // The refusal neither emits RunRequested nor hides the chooser.
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(chooser.isVisible());
}

TEST_F(BatchDialogTest, WeiterRunsTheChosenRunThenClosesAndTheChoiceStays) {
    TStapelForm chooser(prompts, ProgramFolder());
    std::vector<TBatchRun> requested;
    // Set inside the slot to show that the chooser is still visible while the run executes and
    // hides only after it returns.
    bool openDuringTheRun = false;
    QObject::connect(&chooser, &TStapelForm::RunRequested, [&](TBatchRun run) {
        requested.push_back(run);
        openDuringTheRun = chooser.isVisible();
    });
    // Maps each button to its run; RadioButton1 to 4 here differ from the on-screen order checked
    // in the first test.
    const struct {
        QRadioButton* button;
        TBatchRun run;
    } choices[] = {
        {chooser.RadioButton1, TBatchRun::Resize},
        {chooser.RadioButton2, TBatchRun::Shadow},
        {chooser.RadioButton3, TBatchRun::ColorSettings},
        {chooser.RadioButton4, TBatchRun::ColorCorrection},
    };
    // One chooser serves all four rounds, so each round also checks that the previous choice is
    // replaced.
    for (const auto& choice : choices) {
        requested.clear();
        chooser.show();
        chooser.FormActivate();
        Click(choice.button);
        QTest::mouseClick(chooser.WeiterBitBtn, Qt::LeftButton);
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0], choice.run);
        EXPECT_TRUE(openDuringTheRun);
        EXPECT_FALSE(chooser.isVisible());
        // Closing after a run counts as acceptance.
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        // The next showing finds the same choice, and only it.
        EXPECT_EQ(chooser.ChosenRun(), choice.run);
        // Only the latest clicked button is checked, since clicking one radio clears the earlier
        // round's choice.
        for (const auto& other : choices)
            EXPECT_EQ(other.button->isChecked(), other.button == choice.button);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(BatchDialogTest, TheChooserClosesAlsoWhenTheRunEndsByAnError) {
    TStapelForm chooser(prompts, ProgramFolder());
    // The slot throws out of the signal, standing in for a run that fails partway.
    QObject::connect(&chooser, &TStapelForm::RunRequested, [] { throw std::runtime_error("Lesefehler"); });
    chooser.show();
    Click(chooser.RadioButton2);
    // Called directly rather than through a mouse event, so the exception reaches EXPECT_THROW
    // instead of passing through Qt's event delivery.
    EXPECT_THROW(chooser.WeiterBitBtnClick(), std::runtime_error);
    // The chooser has hidden even so, so its closing does not depend on the run returning
    // normally.
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(BatchDialogTest, AbbrechenAndEscapeCancelEveryDialog) {
    TStapelForm chooser(prompts, ProgramFolder());
    TResizeForm resize(prompts, ProgramFolder());
    TSchattenForm shadow(prompts, ProgramFolder());
    int requests = 0;
    QObject::connect(&chooser, &TStapelForm::RunRequested, [&] { ++requests; });
    // Gives the dialogs state that a cancel must not turn into a result: a chosen run and a typed
    // width.
    Click(chooser.RadioButton1);
    resize.Edit1->setText(QStringLiteral("640"));
    const struct {
        TBatchDialog* dialog;
        QPushButton* abort;
    } dialogs[] = {
        {&chooser, chooser.AbortBitBtn}, {&resize, resize.AbortBitBtn}, {&shadow, shadow.AbortBitBtn}};
    for (const auto& d : dialogs)
        ExpectButtonAndEscapeClose(*d.dialog, d.abort, QDialog::Rejected, [&] {
            d.dialog->show();
            d.dialog->FormActivate();
        });
    // After cancelling, no run was requested, the width stays 0 although 640 was typed, and the
    // colour keeps its white default.
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(resize.NewWidth, 0);
    EXPECT_EQ(shadow.BackgroundColor, QColor(Qt::white));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(BatchDialogTest, TheResizeDialogTakesAWholeWidthAndKeepsTheText) {
    TResizeForm resize(prompts, ProgramFolder());
    EXPECT_EQ(resize.windowTitle(), QStringLiteral("Größe"));
    EXPECT_EQ(resize.size(), QSize(475, 224));
    EXPECT_FALSE(resize.Image1->pixmap().isNull());
    const QStringList texts = LabelTexts(resize);
    for (const char* text : {"Stapelbearbeitung", "(Bearbeitung aller Bilder)", "Neue Breite der Bilder",
                             "(die Höhe ergibt sich aus dem Seitenverhältnis)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Empty on the first showing, while NewWidth starts at 0.
    EXPECT_TRUE(resize.Edit1->text().isEmpty());
    EXPECT_EQ(resize.Edit1->accessibleName(), QStringLiteral("Neue Breite der Bilder"));
    EXPECT_EQ(resize.SaveBitBtn->text(), QStringLiteral("OK"));

    resize.show();
    resize.FormActivate();
    resize.Edit1->setFocus();
    // Typed key by key into the focused field, as a user would type it.
    QTest::keyClicks(resize.Edit1, QStringLiteral("800"));
    QTest::mouseClick(resize.SaveBitBtn, Qt::LeftButton);
    // OK accepts once the text reads as a width, here 800.
    EXPECT_EQ(resize.result(), QDialog::Accepted);
    EXPECT_EQ(resize.NewWidth, 800);
    // The next showing starts from the text typed last.
    resize.show();
    resize.FormActivate();
    // The field still holds the text from the last OK.
    EXPECT_EQ(resize.Edit1->text(), QStringLiteral("800"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(BatchDialogTest, TheResizeDialogRefusesWhatIsNoWidthAndStaysOpen) {
    TResizeForm resize(prompts, ProgramFolder());
    // Set beforehand so the test can see that a refused entry leaves the earlier width untouched.
    resize.NewWidth = 640;
    // Empty, letters, zero, negative, a decimal comma and a trailing unit; none of them is a whole
    // width of at least one.
    for (const char* text : {"", "abc", "0", "-20", "12,5", "800 Pixel"}) {
        prompts.messages.clear();
        resize.show();
        resize.FormActivate();
        resize.Edit1->setText(QString::fromLatin1(text));
        QTest::mouseClick(resize.SaveBitBtn, Qt::LeftButton);
        ASSERT_EQ(prompts.messages.size(), 1) << text;
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Keine gültige Zahl eingegeben!"));
        EXPECT_EQ(prompts.messages[0].buttons, QMessageBox::Ok);
        EXPECT_TRUE(resize.isVisible()) << text;
        // result stays Rejected, since the dialog was never accepted.
        EXPECT_EQ(resize.result(), QDialog::Rejected);
        EXPECT_EQ(resize.NewWidth, 640) << text;
        // Hidden again so that the next round's show and FormActivate start as on a fresh showing.
        resize.hide();
    }
}

TEST_F(BatchDialogTest, TheShadowDialogKeepsAChosenBackgroundColour) {
    TSchattenForm shadow(prompts, ProgramFolder());
    EXPECT_EQ(shadow.windowTitle(), QStringLiteral("Schatten"));
    EXPECT_EQ(shadow.size(), QSize(475, 224));
    EXPECT_TRUE(LabelTexts(shadow).contains(QStringLiteral(
        "Bitte wählen Sie die Hintergrundfarbe auf die der Schatten abgedunkelt werden soll!")));
    EXPECT_EQ(shadow.BKGColorButton->text(), QStringLiteral("Hintergrund Farbe"));
    EXPECT_EQ(shadow.WeiterBitBtn->text(), QStringLiteral("Weiter"));
    // White is the default for both the stored colour and the panel's Window role.
    EXPECT_EQ(shadow.BackgroundColor, QColor(255, 255, 255));
    EXPECT_EQ(shadow.BKGColorPanel->palette().color(QPalette::Window), QColor(255, 255, 255));

    // Confirmed, the colour is taken (without transparency); cancelled, it stays.
    prompts.colourAnswers.enqueue(QColor(10, 120, 200, 128));
    // The second queued answer is a cancelled colour dialog; one answer is taken per button click,
    // in order.
    prompts.colourAnswers.enqueue(std::nullopt);
    // Both rounds expect the same colour. The first takes it from the answer, with alpha 128
    // raised to 255, and the second cancels and keeps it.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(shadow.BKGColorButton, Qt::LeftButton);
        EXPECT_EQ(shadow.BackgroundColor, QColor(10, 120, 200)) << click;
        EXPECT_EQ(shadow.BackgroundColor.alpha(), 255);
        EXPECT_EQ(shadow.BKGColorPanel->palette().color(QPalette::Window), QColor(10, 120, 200));
        EXPECT_EQ(shadow.BKGColorPanel->accessibleDescription(),
                  QStringLiteral("Rot 10, Grün 120, Blau 200"));
    }
    // Both answers were consumed, so each click asked exactly once.
    EXPECT_TRUE(prompts.colourAnswers.isEmpty());

    shadow.show();
    shadow.FormActivate();
    QTest::mouseClick(shadow.WeiterBitBtn, Qt::LeftButton);
    EXPECT_EQ(shadow.result(), QDialog::Accepted);
    // Weiter accepts and leaves the chosen colour in place for the run.
    EXPECT_EQ(shadow.BackgroundColor, QColor(10, 120, 200));
}

} // namespace
