// Printing: the print pop-up's three commands. Photo prints go through the print-size dialog (and
// for a selection the print selection) to the A4 or A5 report; the overview prints every entry.
// Each report is shown in its preview, from which the user prints, and cleans up afterwards.
#include "HTMListBox.h"
#include "Named.h"
#include "ProgressScope.h"
#include "QRList.h"
#include "QRThumbnail.h"
#include "fMain.h"
#include "fPrintSelect.h"
#include "fPrintSize.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

#include <memory>

// Builds the print dialogs and reports once. Every report and the selection form share one source
// whose callback reads the list box's texts each time it is called, so they see the list as it
// stands at print time; an empty list gives an empty QStringList.
void TMainForm::ConnectPrinting() {
    const TPrintSource source{ProgramFolder, [this] {
                                  QStringList entries;
                                  for (int i = 0; i < FileListBox->Count(); ++i)
                                      entries.append(FileListBox->ItemText(i));
                                  return entries;
                              }};
    // Each dialog and report has this form as its parent, so Qt deletes it with the form.
    PrintSizeWizard = new TPrintSizeWizard(ContentFolder, *this, prompts, this);
    PrintSelectForm = new TPrintSelectForm(ProgramFolder, source.ListEntries, prompts, this);
    QRListForm = new TQRListForm(*this, source, prompts, this);
    QRListA5Form = new TQRListA5Form(*this, source, prompts, this);
    QRThumbnailForm = new TQRThumbnailForm(*this, source, prompts, this);

    // While a report feeds its pages, the status line and the progress bar say how far it is.
    for (TPrintReport* report :
         std::initializer_list<TPrintReport*>{QRListForm, QRListA5Form, QRThumbnailForm}) {
        const auto progress = [this](int percent) {
            ShowProgress(QStringLiteral("Ausdruck wird vorbereitet: %1 %  Bitte warten...").arg(percent),
                         percent);
        };
        // The bar's scope lives from the generation's start to its end, shared by both connections.
        const auto scope = std::make_shared<std::unique_ptr<TProgressScope>>();
        connect(report->QuickRep1, &TQuickRep::GenerationStarted, this, [this, progress, scope] {
            *scope = std::make_unique<TProgressScope>(*PicProgressBar);
            progress(0);
        });
        // Progress reports go straight to the status line and the bar: 40 shows "40 %" and moves
        // the bar to 40.
        connect(report->QuickRep1, &TQuickRep::ProgressChanged, this, progress);
        connect(report->QuickRep1, &TQuickRep::GenerationFinished, this, [this, scope] {
            // Resetting an empty pointer does nothing, so a finish without a start is harmless.
            scope->reset();
            StatusBar1->clearMessage();
        });
    }
}

// The speed button and the file menu entry open the same pop-up at the mouse pointer. The table
// then adds the three commands to it in order, each one named and connected to its slot.
void TMainForm::MakePrintEntries() {
    Bilderdrucken1 = Named(Datei1->addAction(QStringLiteral("Bilder drucken")), "Bilderdrucken1");
    const auto openPrintMenu = [this] { PopupMenu1->popup(QCursor::pos()); };
    connect(PrintSpeedButton, &QToolButton::clicked, this, openPrintMenu);
    connect(Bilderdrucken1, &QAction::triggered, this, openPrintMenu);
    const struct {
        const char* name;
        const char* caption;
        void (TMainForm::*click)();
    } entries[] = {
        {"AlleBilderausdemLumbradrucken1", "Alle Bilder aus dem Lumbra drucken",
         &TMainForm::AlleBilderausdemLumbradrucken1Click},
        {"AusgewhlteBilderausdemLumbradrucken1", "Ausgewählte Bilder aus dem Lumbra drucken",
         &TMainForm::AusgewhlteBilderausdemLumbradrucken1Click},
        {"bersichtThumbnailsdrucken1", "Übersicht (Thumbnails) drucken",
         &TMainForm::bersichtThumbnailsdrucken1Click},
    };
    for (const auto& entry : entries)
        connect(Named(PopupMenu1->addAction(QString::fromUtf8(entry.caption)), entry.name),
                &QAction::triggered, this, entry.click);
}

// Returns true as soon as a default printer name is known. Otherwise it shows two information
// messages in turn and returns false, so callers stop before any dialog opens.
bool TMainForm::DefaultPrinterCheck() {
    if (!prompts.DefaultPrinterName().isEmpty())
        return true;
    prompts.Message(Prompts::Kind::Information, QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt"),
                    windowTitle());
    prompts.Message(Prompts::Kind::Information, QStringLiteral("Der Ausdruck kann nicht gestartet werden."),
                    windowTitle());
    return false;
}

void TMainForm::AlleBilderausdemLumbradrucken1Click() {
    PrintEntries(true);
}

void TMainForm::AusgewhlteBilderausdemLumbradrucken1Click() {
    PrintEntries(false);
}

void TMainForm::PrintEntries(bool all) {
    // An empty list stops here, before the printer check and before PrintAll is changed.
    if (FileListBox->Count() == 0) {
        prompts.Message(Prompts::Kind::Information, QStringLiteral("Bitte öffnen Sie zuerst Bilder!"),
                        windowTitle());
        return;
    }
    PrintAll = all;
    PrintPictures();
}

void TMainForm::PrintPictures() {
    if (!DefaultPrinterCheck())
        return;
    // Cancelling the size dialog ends the print. When all pictures are printed, the selection
    // dialog is skipped.
    if (prompts.ShowModal(PrintSizeWizard) != QDialog::Accepted)
        return;
    if (!PrintAll && prompts.ShowModal(PrintSelectForm) != QDialog::Accepted)
        return;
    // Only the exact text "A5" picks the A5 report; any other value, empty included, picks
    // QRListForm.
    TQRListForm* report = PrintPaper == QLatin1String("A5") ? QRListA5Form : QRListForm;
    report->PictureSize = PrintSize;
    report->ShowPreview(this);
    // Runs after the preview returns.
    report->FinishPrint();
}

void TMainForm::bersichtThumbnailsdrucken1Click() {
    if (!DefaultPrinterCheck())
        return;
    // The overview always covers every entry of the list.
    PrintAll = true;
    // The overview skips the size and selection dialogs and goes straight to its preview.
    QRThumbnailForm->ShowPreview(this);
    QRThumbnailForm->FinishPrint();
}
