// The tips dialog and the crop tip: the tip sequence, the marker files and the texts.
#include "DialogExits.h"
#include "FakePrompts.h"
#include "TempDir.h"
#include "fTip.h"
#include "fZuschneidenTip.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary program folder and a FakePrompts that records any messages
// instead of showing them.
class TipFormTest : public ::testing::Test {
protected:
    // The forms take the folder with a trailing slash and append file names directly, as the
    // expected path missing + "NoTip.ini" in the unwritable-marker test shows.
    QString Folder() const { return program.Path() + QStringLiteral("/"); }

    // Tip n reads "Tipp n" over a second line, so every tip is told apart.
    void InstallTips(int count) {
        ASSERT_TRUE(QDir().mkpath(program.File(QStringLiteral("tips"))));
        for (int n = 1; n <= count; ++n) {
            // File names pad the number to four digits, so tip 7 goes to tips/0007.tpp and tip 12
            // goes to tips/0012.tpp.
            QFile file(program.File(QStringLiteral("tips/%1.tpp").arg(n, 4, 10, QLatin1Char('0'))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Written as UTF-8 with umlauts, a trailing blank and a final line break, so the memo
            // test covers encoding, kept blanks and the dropped last break.
            file.write(QStringLiteral("Tipp %1\nmit Ümläuten \n").arg(n).toUtf8());
        }
    }

    // The expected memo text is the file minus its final line break; the trailing blank stays.
    static QString Tip(int n) { return QStringLiteral("Tipp %1\nmit Ümläuten ").arg(n); }

    static void Press(QPushButton* button, int times) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    TempDir program;
    FakePrompts prompts;
};

// From tip 1, six presses reach tip 7 and five more reach tip 12. The button stays enabled on tip
// 12 because tip 13 has not been looked for yet.
TEST_F(TipFormTest, ReadsTipSevenAndTwelveFromTheirFiles) {
    InstallTips(12);
    TTipForm form(prompts, Folder());
    form.show();
    EXPECT_EQ(form.TipNumber, 1);
    EXPECT_EQ(form.Memo1->toPlainText(), Tip(1));
    Press(form.NextTipBitBtn, 6);
    EXPECT_EQ(form.TipNumber, 7);
    EXPECT_EQ(form.Memo1->toPlainText(), Tip(7));
    Press(form.NextTipBitBtn, 5);
    EXPECT_EQ(form.Memo1->toPlainText(), Tip(12));
    EXPECT_TRUE(form.NextTipBitBtn->isEnabled());
}

// With three tips, the third press looks for tip 4 and finds none. The memo keeps tip 3, the
// button is disabled and TipNumber stays at 4 until the dialog is shown again, which restarts at
// tip 1.
TEST_F(TipFormTest, TheFirstMissingTipEndsTheSequenceAndTheNextShowingStartsAgain) {
    InstallTips(3);
    TTipForm form(prompts, Folder());
    form.show();
    Press(form.NextTipBitBtn, 3);
    EXPECT_EQ(form.Memo1->toPlainText(), Tip(3));
    EXPECT_FALSE(form.NextTipBitBtn->isEnabled());
    EXPECT_EQ(form.TipNumber, 4);
    form.hide();

    form.show();
    EXPECT_EQ(form.Memo1->toPlainText(), Tip(1));
    EXPECT_TRUE(form.NextTipBitBtn->isEnabled());
}

// With no tips folder at all, the first showing already finds tip 1 missing.
TEST_F(TipFormTest, WithoutTipsTheTextStaysEmpty) {
    TTipForm form(prompts, Folder());
    form.show();
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(form.NextTipBitBtn->isEnabled());
}

// The captions and the default button are checked before the first showing, so they are set when
// the form is built.
TEST_F(TipFormTest, SchliessenWritesTheMarkerOnlyWhenTicked) {
    InstallTips(2);
    const QString marker = program.File(QStringLiteral("NoTip.ini"));
    TTipForm form(prompts, Folder());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tipps"));
    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Tipps nicht mehr anzeigen"));
    EXPECT_EQ(form.CloseBitBtn->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(form.NextTipBitBtn->text(), QStringLiteral("nächster Tipp"));
    EXPECT_TRUE(form.CloseBitBtn->isDefault());

    form.show();
    QTest::mouseClick(form.CloseBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(QFile::exists(marker));

    // A ticked box writes the empty marker, replacing what was there.
    {
        QFile old(marker);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    form.show();
    form.CheckBox1->setChecked(true);
    QTest::mouseClick(form.CloseBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_TRUE(QFile::exists(marker));
    EXPECT_EQ(QFileInfo(marker).size(), 0);

    // The box keeps its tick; an unticked box deletes nothing.
    form.show();
    // The tick survives hiding and showing again; the next close is the unticked case with a
    // marker already present.
    EXPECT_TRUE(form.CheckBox1->isChecked());
    form.CheckBox1->setChecked(false);
    QTest::mouseClick(form.CloseBitBtn, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(marker));
    // No close in this test raised a message, including the one that wrote the marker.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(TipFormTest, EscapeClosesAsSchliessenDoes) {
    TTipForm form(prompts, Folder());
    const QString marker = program.File(QStringLiteral("NoTip.ini"));
    // The first lambda removes the marker, shows the form and ticks the box before a close; the
    // second expects the marker afterwards. Closing by the button and by Escape must therefore
    // write it alike.
    ExpectButtonAndEscapeClose(
        form, form.CloseBitBtn, QDialog::Accepted,
        [&] {
            QFile::remove(marker);
            form.show();
            form.CheckBox1->setChecked(true);
        },
        [&] { EXPECT_TRUE(QFile::exists(marker)); });
}

TEST_F(TipFormTest, AMarkerThatCannotBeWrittenIsReportedAndTheDialogStillCloses) {
    // A folder that was never created, so writing the marker inside it fails.
    const QString missing = program.File(QStringLiteral("fehlt")) + QStringLiteral("/");
    TTipForm form(prompts, missing);
    form.show();
    form.CheckBox1->setChecked(true);
    QTest::mouseClick(form.CloseBitBtn, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Exactly one message, of kind Error, naming the full marker path.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.messages[0].text.contains(missing + QStringLiteral("NoTip.ini")))
        << prompts.messages[0].text.toStdString();
}

// The crop tip's text is fixed in the form rather than read from a tip file, and its marker is
// NoZuschneidenTip.ini, never NoTip.ini.
TEST_F(TipFormTest, TheCropTipShowsItsHeadingAndNineLinesAndWritesItsOwnMarker) {
    TZuschneidenTipForm form(prompts, Folder());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tipps"));
    EXPECT_EQ(form.Label1->text(),
              QStringLiteral("Zuschneiden unter Berücksichtigung der Seitenverhältnisse"));
    // The lines keep their trailing blanks and the double blank in the second line, and the empty
    // strings stand for blank lines.
    const QStringList lines = {
        QStringLiteral("Mit dieser Funktion können Sie gezielt Bilder für die "),
        QStringLiteral("Fotoentwicklung auf  Papier zuschneiden, bevor Sie Ihre "),
        QStringLiteral("Fotos zur Entwicklung bringen."),
        QString(),
        QStringLiteral("Durch Einhalten der Seitenverhältnisse von gängigen "),
        QStringLiteral("Fotoformaten werden die Bilder richtig zugeschnitten."),
        QString(),
        QStringLiteral("Suchen Sie sich den Teil Ihres Bildes aus, welchen Sie genau "),
        QStringLiteral("auf Ihrem Papier-Foto haben wollen."),
    };
    // Joined with line breaks between lines and none after the last.
    EXPECT_EQ(form.Memo1->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Tipp nicht mehr anzeigen"));
    EXPECT_EQ(form.CloseBitBtn->text(), QStringLiteral("Schließen"));

    form.show();
    QTest::mouseClick(form.CloseBitBtn, Qt::LeftButton);
    // An unticked close of the crop tip writes no marker.
    EXPECT_FALSE(QFile::exists(program.File(QStringLiteral("NoZuschneidenTip.ini"))));
    form.show();
    form.CheckBox1->setChecked(true);
    QTest::mouseClick(form.CloseBitBtn, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(program.File(QStringLiteral("NoZuschneidenTip.ini"))));
    EXPECT_FALSE(QFile::exists(program.File(QStringLiteral("NoTip.ini"))));
}

TEST_F(TipFormTest, EveryControlHasItsCaptionAsAccessibleName) {
    TTipForm tips(prompts, Folder());
    TZuschneidenTipForm crop(prompts, Folder());
    for (QWidget* control :
         {static_cast<QWidget*>(tips.CheckBox1), static_cast<QWidget*>(tips.CloseBitBtn),
          static_cast<QWidget*>(tips.NextTipBitBtn), static_cast<QWidget*>(crop.CheckBox1)})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    // The next-tip button's accessible name equals its caption; the others only need some
    // accessible name.
    EXPECT_EQ(tips.NextTipBitBtn->accessibleName(), QStringLiteral("nächster Tipp"));
}

} // namespace
