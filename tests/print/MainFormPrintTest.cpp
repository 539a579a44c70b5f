// Printing from the main window: the pop-up's three commands, the printer check, the print-size
// dialog and the selection as a user works them, the preview printing into a PDF file, and what
// the temp folder holds afterwards.
#include "HTMLCheckList.h"
#include "MainWindowFixture.h"
#include "PdfReader.h"
#include "QRList.h"
#include "QRThumbnail.h"
#include "SeriesFixtures.h"
#include "WorkspaceFiles.h"
#include "fPrintSelect.h"
#include "fPrintSize.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Both picture commands give this reply when no pictures are open yet.
const QString kOpenFirst = QStringLiteral("Bitte öffnen Sie zuerst Bilder!");

void Click(QRadioButton* radio) {
    // A real mouse click at the indicator, unlike setChecked, also emits clicked, so the dialog's
    // click handling runs as it does for a user.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

// Each modal dialog the command opens takes the next step from a FIFO queue. The Script calls must
// therefore be made in the order the command opens its dialogs: size, then selection, then
// preview.
class PrintWindowTest : public MainWindowTest {
protected:
    // Opens a folder of pictures of the given names, each of the given size.
    void OpenSeries(const QStringList& names, QSize size = QSize(1500, 1000)) {
        for (const QString& name : names)
            WriteTestPicture(Source(name), size.width(), size.height());
        // Only the first picture is given as the answer to the open prompt, yet the tests expect
        // the folder's other pictures in the list as well.
        prompts.openAnswers.enqueue({Source(names.first())});
        form.OpenSpeedButtonClick();
        // The timer's handler is run at once rather than waited for.
        form.Timer2Timer();
        // The messages and status texts from the opening are dropped, so each test sees only those
        // of its print command.
        prompts.messages.clear();
        statusTexts.clear();
    }

    QAction* Entry(const char* name) const {
        // The action is looked up by object name, and findChild gives null when no action carries
        // that name.
        return form.PopupMenu1->findChild<QAction*>(QString::fromLatin1(name));
    }

    // The print-size dialog as the user works it: clicks, then OK or Abbrechen.
    void ScriptSize(std::function<void(TPrintSizeWizard&)> work, int result = QDialog::Accepted) {
        // The step runs later, when the command shows its dialog, so work and result are captured
        // by value.
        prompts.dialogSteps.enqueue([this, work, result](QDialog* dialog) {
            auto* wizard = qobject_cast<TPrintSizeWizard*>(dialog);
            // Any other dialog at this point means the command opened its dialogs in a different
            // order.
            EXPECT_EQ(wizard, form.PrintSizeWizard);
            // Returning Rejected makes the command stop, as it does when the size is cancelled.
            if (!wizard)
                return int(QDialog::Rejected);
            wizard->show();
            work(*wizard);
            wizard->hide();
            // The scripted result is returned instead of the dialog's own, so a Rejected run still
            // keeps the clicks made before it.
            return result;
        });
    }

    // The print selection: shown, the given entries ticked, then "Bilder drucken" or "Abbrechen".
    void ScriptSelection(const QList<int>& ticked, bool print = true) {
        prompts.dialogSteps.enqueue([this, ticked, print](QDialog* dialog) {
            auto* select = qobject_cast<TPrintSelectForm*>(dialog);
            EXPECT_EQ(select, form.PrintSelectForm);
            if (!select)
                return int(QDialog::Rejected);
            select->show();
            for (int index : ticked)
                select->HTMLCheckList1->SetChecked(index, true);
            // The real button is clicked, so the form's own handler decides. It writes Print.txt
            // and accepts, or it refuses when nothing is ticked, or it aborts.
            QTest::mouseClick(print ? select->PrintBitBtn : select->AbortBitBtn, Qt::LeftButton);
            select->hide();
            // The result the button left on the dialog is passed back to the command.
            return select->result();
        });
    }

    // The preview: the user prints into a PDF file, as the print dialog offers without a printer.
    QString ScriptPreview(const QString& name) {
        const QString pdf = output.File(name);
        prompts.dialogSteps.enqueue([this, pdf](QDialog* dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
            EXPECT_NE(preview, nullptr);
            if (!preview)
                return int(QDialog::Rejected);
            previewTitles.append(preview->windowTitle());
            // The print images exist while the preview is open.
            preview->printer()->setOutputFileName(pdf);
            preview->findChild<QPrintPreviewWidget*>()->print();
            // This is taken while the preview is still open. The tests compare it with the list
            // found after the command returns, which must be empty.
            printImagesDuringPreview = PrintImages();
            return int(QDialog::Accepted);
        });
        return pdf;
    }

    // Print images are recognised by _PRINT_ in their file names inside the temp folder.
    QStringList PrintImages() const { return FilesIn(form.TempFolder).filter(QStringLiteral("_PRINT_")); }

    TempDir output;
    // Holds the caption of each preview shown, in order.
    QStringList previewTitles;
    // Holds the print images seen during the latest preview, and each new preview overwrites it.
    QStringList printImagesDuringPreview;
};

// Without pictures, both commands only ask for pictures and open no dialog. With one picture open,
// the button opens the pop-up.
TEST_F(PrintWindowTest, TheCommandsNeedPicturesAndSomethingToPrintOn) {
    EXPECT_FALSE(form.PrintSpeedButton->isEnabled());
    form.AlleBilderausdemLumbradrucken1Click();
    form.AusgewhlteBilderausdemLumbradrucken1Click();
    EXPECT_EQ(prompts.Texts(), QStringList({kOpenFirst, kOpenFirst}));
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());

    OpenSeries({QStringLiteral("a.jpg")});
    EXPECT_TRUE(form.PrintSpeedButton->isEnabled());
    // "Drucken" opens the pop-up with the three commands.
    form.PrintSpeedButton->click();
    EXPECT_TRUE(form.PopupMenu1->isVisible());
    QStringList captions;
    for (const QAction* action : form.PopupMenu1->actions())
        captions.append(action->text());
    EXPECT_EQ(captions,
              QStringList({"Alle Bilder aus dem Lumbra drucken", "Ausgewählte Bilder aus dem Lumbra drucken",
                           "Übersicht (Thumbnails) drucken"}));
    form.PopupMenu1->hide();

    // Neither a printer nor PDF output: the two messages, and nothing else happens.
    prompts.printerName.clear();
    // With the printer name emptied, each of the three commands gives the same two texts, and the
    // first of them is an information message.
    for (const char* entry : {"AlleBilderausdemLumbradrucken1", "AusgewhlteBilderausdemLumbradrucken1",
                              "bersichtThumbnailsdrucken1"}) {
        prompts.messages.clear();
        Entry(entry)->trigger();
        EXPECT_EQ(prompts.Texts(), QStringList({"Zur Zeit ist kein Standard-Drucker gewählt",
                                                "Der Ausdruck kann nicht gestartet werden."}))
            << entry;
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Information);
    }
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
}

// 571 report pixels are 571 / 96 = 5.95 in, about 15.1 cm wide. A page height of 841.9 points is
// A4, since 297 / 25.4 × 72 = 841.9.
TEST_F(PrintWindowTest, AllPicturesAt10x15OnA4ThroughThePreview) {
    OpenSeries({QStringLiteral("a.jpg"), QStringLiteral("b.tif"), QStringLiteral("c.gif")});
    ScriptSize([](TPrintSizeWizard& wizard) { Click(wizard.RadioButton10_15); });
    const QString pdf = ScriptPreview(QStringLiteral("alle.pdf"));
    Entry("AlleBilderausdemLumbradrucken1")->trigger();

    // The all command sets PrintAll, and the selection command clears it.
    EXPECT_TRUE(form.PrintAll);
    EXPECT_EQ(form.PrintSize, 571);
    EXPECT_EQ(form.PrintPaper, QStringLiteral("A4"));
    EXPECT_EQ(prompts.dialogsShown.size(), 2); // the size, the preview
    EXPECT_EQ(previewTitles, QStringList({"Korvelle"}));
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.Texts().join('\n'));
    EXPECT_NEAR(PdfReader::PageSizePoints(pdf).height(), 841.9, 0.5);
    const QList<PdfReader::Picture> pictures = PdfReader::Pictures(pdf);
    ASSERT_EQ(pictures.size(), 3);
    for (const PdfReader::Picture& picture : pictures)
        EXPECT_NEAR(picture.PrintedWidth(), 571, 1.5);
    // Two 10 x 15 prints fit the first page (88 + 411 + 411), the third goes to the second.
    EXPECT_EQ(PdfReader::PageCount(pdf), 2);
    // TIFF and GIF pictures get a JPEG print image whose name keeps their old extension, so b.tif
    // becomes _PRINT_b_tiff.jpg.
    EXPECT_EQ(printImagesDuringPreview,
              QStringList({"_PRINT_a.jpg", "_PRINT_b_tiff.jpg", "_PRINT_c_gif.jpg"}));
    EXPECT_TRUE(PrintImages().isEmpty());
    // The feed showed its progress and put the bar away again.
    EXPECT_TRUE(statusTexts.contains(QStringLiteral("Ausdruck wird vorbereitet: 33 %  Bitte warten...")));
    EXPECT_FALSE(form.PicProgressBar->isVisible());
}

// The entries are ticked in the order 4, 1, 2, but the lines still come out as 1, 2, 4.
TEST_F(PrintWindowTest, ThreeOfFiveTickedArePrintedAndWrittenToPrintTxtInListOrder) {
    OpenSeries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                QStringLiteral("d.jpg"), QStringLiteral("e.jpg")});
    ScriptSize([](TPrintSizeWizard&) {});
    ScriptSelection({4, 1, 2});
    const QString pdf = ScriptPreview(QStringLiteral("auswahl.pdf"));
    Entry("AusgewhlteBilderausdemLumbradrucken1")->trigger();

    EXPECT_FALSE(form.PrintAll);
    QFile list(WorkspaceFiles::PrintList(form.ProgramFolder));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Splitting at each CR LF leaves an empty piece after the last line ending, so three lines
    // give four pieces.
    const QStringList lines = QString::fromUtf8(list.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4); // three lines, each ended by CR LF
    EXPECT_EQ(lines[0], form.FileListBox->ItemText(1));
    EXPECT_EQ(lines[1], form.FileListBox->ItemText(2));
    EXPECT_EQ(lines[2], form.FileListBox->ItemText(4));
    // 9 x 13: two on the first page, the third on the second.
    QList<int> pages;
    for (const PdfReader::Picture& picture : PdfReader::Pictures(pdf))
        pages.append(picture.page);
    EXPECT_EQ(pages, QList<int>({1, 1, 2}));
    EXPECT_TRUE(PrintImages().isEmpty());

    // Closing the program removes Print.txt.
    form.close();
    EXPECT_FALSE(QFile::exists(WorkspaceFiles::PrintList(form.ProgramFolder)));
}

// The names hold two line feeds of their own. Exactly three in Print.txt therefore shows that
// neither was written as a raw break.
TEST_F(PrintWindowTest, PicturesWhoseNamesHoldLineBreaksArePrintedFromTheSelection) {
    const QStringList names = {QStringLiteral("a.jpg"), QStringLiteral("zwei\nZeilen.jpg"),
                               QStringLiteral("Wagen\r\nRücklauf.jpg")};
    OpenSeries(names, QSize(600, 400));
    // All three names, line breaks included, made it into the list.
    ASSERT_EQ(form.FileListBox->Count(), 3);
    ScriptSize([](TPrintSizeWizard&) {});
    ScriptSelection({0, 1, 2});
    const QString pdf = ScriptPreview(QStringLiteral("zeilen.pdf"));
    Entry("AusgewhlteBilderausdemLumbradrucken1")->trigger();

    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.Texts().join('\n'));
    // One line per ticked picture, however the file is read.
    QFile list(WorkspaceFiles::PrintList(form.ProgramFolder));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll().count('\n'), 3);
    EXPECT_EQ(PdfReader::Pictures(pdf).size(), 3);
    EXPECT_TRUE(PrintImages().isEmpty());
}

// Choosing the free size after DIN A5 keeps the A5 paper, and 10 cm gives 381. A page width of
// 419.5 points is the 148 mm width of A5.
TEST_F(PrintWindowTest, DinA5ThenAFreeSizePrintsTheFreeSizeOnA5) {
    OpenSeries({QStringLiteral("a.jpg")});
    ScriptSize([](TPrintSizeWizard& wizard) {
        Click(wizard.DINA5RadioButton);
        Click(wizard.RadioButton_Frei);
        wizard.Edit1->setText(QStringLiteral("10"));
    });
    const QString pdf = ScriptPreview(QStringLiteral("a5.pdf"));
    Entry("AlleBilderausdemLumbradrucken1")->trigger();
    EXPECT_EQ(form.PrintSize, 381);
    EXPECT_EQ(form.PrintPaper, QStringLiteral("A5"));
    EXPECT_NEAR(PdfReader::PageSizePoints(pdf).width(), 419.5, 0.5);
    const QList<PdfReader::Picture> pictures = PdfReader::Pictures(pdf);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_NEAR(pictures[0].PrintedWidth(), 381, 1.5);
}

// The size is cancelled after 13 x 18 was clicked. Only that dialog was shown, yet the clicked 686
// stays in place.
TEST_F(PrintWindowTest, CancellingTheSizeOrTheSelectionPrintsNothingButKeepsTheClickedSize) {
    OpenSeries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    ScriptSize([](TPrintSizeWizard& wizard) { Click(wizard.RadioButton13_18); }, QDialog::Rejected);
    Entry("AlleBilderausdemLumbradrucken1")->trigger();
    EXPECT_EQ(prompts.dialogsShown.size(), 1);
    EXPECT_EQ(form.PrintSize, 686);

    ScriptSize([](TPrintSizeWizard&) {});
    ScriptSelection({0}, false);
    Entry("AusgewhlteBilderausdemLumbradrucken1")->trigger();
    // The size and the selection add two dialogs to the earlier one. A preview would have made
    // four.
    EXPECT_EQ(prompts.dialogsShown.size(), 3);
    EXPECT_FALSE(QFile::exists(WorkspaceFiles::PrintList(form.ProgramFolder)));
    EXPECT_TRUE(PrintImages().isEmpty());
}

// PrintAll is cleared first to show that the overview sets it again. The two runs show that a
// second overview prints all five entries once more.
TEST_F(PrintWindowTest, TheOverviewPrintsEveryEntryUnderItsNameEveryTime) {
    OpenSeries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.tif"),
                QStringLiteral("d.jpg"), QStringLiteral("e.gif")});
    form.PrintAll = false;
    for (int run = 0; run < 2; ++run) {
        const QString pdf = ScriptPreview(QStringLiteral("uebersicht.pdf"));
        Entry("bersichtThumbnailsdrucken1")->trigger();
        EXPECT_TRUE(form.PrintAll);
        // For the overview, only the preview opens, once per run.
        EXPECT_EQ(prompts.dialogsShown.size(), run + 1); // no size, no selection
        EXPECT_EQ(PdfReader::PageCount(pdf), 1);
        const QList<PdfReader::Picture> pictures = PdfReader::Pictures(pdf);
        ASSERT_EQ(pictures.size(), 5);
        // Each thumbnail prints 120 report pixels wide, which is 1.25 in.
        EXPECT_NEAR(pictures[0].PrintedWidth(), 120, 1);
        const QString text = PdfReader::Text(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("c.tif")) && text.contains(QStringLiteral("e.gif")))
            << qPrintable(text);
        // Every entry had a print image while the preview was open, the TIFF and GIF ones
        // included.
        EXPECT_EQ(printImagesDuringPreview.size(), 5);
        EXPECT_TRUE(PrintImages().isEmpty());
    }
}

// Series copies that became unreadable after the opening (a damaged disk).
void Break(const QString& copy) {
    // Cutting the copy down to its first 200 bytes leaves a file that exists but whose picture can
    // no longer be read.
    QFile broken(copy);
    ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
    broken.resize(200);
}

// The size dialog is scripted only for the all command, because the overview opens no size dialog.
// A leftover step would be taken by the next dialog shown.
TEST_F(PrintWindowTest, PicturesThatCannotBeReadAreLeftOutNamedAndTheRestPrinted) {
    OpenSeries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    Break(form.TempFolder + QStringLiteral("a.jpg"));
    Break(form.TempFolder + QStringLiteral("c.jpg"));
    for (const char* command : {"AlleBilderausdemLumbradrucken1", "bersichtThumbnailsdrucken1"}) {
        SCOPED_TRACE(command);
        prompts.messages.clear();
        if (QLatin1String(command) == QLatin1String("AlleBilderausdemLumbradrucken1"))
            ScriptSize([](TPrintSizeWizard&) {});
        const QString pdf = ScriptPreview(QString::fromLatin1(command) + QStringLiteral(".pdf"));
        Entry(command)->trigger();
        // A single warning names the unreadable pictures: a.jpg first after a blank line, then
        // c.jpg on its own line, and b.jpg not at all. Only b.jpg is printed.
        ASSERT_EQ(prompts.messages.size(), 1) << qPrintable(prompts.Texts().join('\n'));
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
        const QString text = prompts.messages[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral(
            "Diese Bilder konnten nicht gelesen werden und werden nicht gedruckt:\n\na.jpg: ")))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("\nc.jpg: "))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("b.jpg"))) << qPrintable(text);
        EXPECT_EQ(PdfReader::Pictures(pdf).size(), 1);
        EXPECT_TRUE(PrintImages().isEmpty());
    }
}

// When nothing is readable, the command ends after the size dialog with one error. It leaves no
// print images and hides the progress bar.
TEST_F(PrintWindowTest, WhenNoPictureCanBeReadTheErrorSaysSoAndNoPreviewOpens) {
    OpenSeries({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    Break(form.TempFolder + QStringLiteral("a.jpg"));
    Break(form.TempFolder + QStringLiteral("b.jpg"));
    ScriptSize([](TPrintSizeWizard&) {});
    Entry("AlleBilderausdemLumbradrucken1")->trigger();
    EXPECT_EQ(prompts.dialogsShown, QList<QDialog*>{form.PrintSizeWizard});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("Der Ausdruck wurde abgebrochen.\nKeines der Bilder kann gelesen werden:\n\na.jpg: ")))
        << qPrintable(prompts.messages[0].text);
    EXPECT_TRUE(PrintImages().isEmpty());
    EXPECT_FALSE(form.PicProgressBar->isVisible());
}

// A 65500 x 1 picture is written into the source before the opening, so the folder holds it beside
// b.jpg. Neither command may warn about it.
TEST_F(PrintWindowTest, APictureOfExtremeShapePrintsInBothCommands) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 65500, 1);
    OpenSeries({QStringLiteral("b.jpg")});
    ASSERT_EQ(form.FileListBox->Count(), 2);
    ScriptSize([](TPrintSizeWizard&) {});
    const QString photos = ScriptPreview(QStringLiteral("alle.pdf"));
    Entry("AlleBilderausdemLumbradrucken1")->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.Texts().join('\n'));
    EXPECT_EQ(PdfReader::Pictures(photos).size(), 2);

    const QString overview = ScriptPreview(QStringLiteral("uebersicht.pdf"));
    Entry("bersichtThumbnailsdrucken1")->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.Texts().join('\n'));
    EXPECT_EQ(PdfReader::Pictures(overview).size(), 2);
}

} // namespace
