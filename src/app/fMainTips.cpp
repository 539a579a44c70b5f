// The tips at activation and from the menu, the crop tip, the help pages and the about box.
#include "HelpPages.h"
#include "Named.h"
#include "WorkspaceFiles.h"
#include "fAbout.h"
#include "fMain.h"
#include "fTip.h"
#include "fZuschneidenTip.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTimer>

// Creates the about box and both tip forms, parented to the main form; the tip, crop-tip, update
// and info commands below use these pointers, so this must run before any of them.
void TMainForm::ConnectTips() {
    AboutBox = new TAboutBox(prompts, ContentFolder, this);
    TipForm = new TTipForm(prompts, ContentFolder, ProgramFolder, this);
    ZuschneidenTipForm = new TZuschneidenTipForm(prompts, ContentFolder, ProgramFolder, this);
}

void TMainForm::MakeTipsEntries() {
    const struct {
        QMenu* menu;
        const char* name;
        const char* caption;
        void (TMainForm::*click)();
    } entries[] = {
        {Tipps1, "Tipps1", "Tipps anzeigen", &TMainForm::Tipps1Click},
        {Hilfe1, "Hilfedatei1", "Hilfedatei", &TMainForm::Hilfedatei1Click},
        {Hilfe1, "Update1", "Update", &TMainForm::Update1Click},
        {Hilfe1, "Info1", "Info", &TMainForm::Info1Click},
    };
    // Each row becomes one menu action with its object name, wired to its slot through the
    // member-function pointer.
    for (const auto& entry : entries)
        connect(Named(entry.menu->addAction(QString::fromUtf8(entry.caption)), entry.name),
                &QAction::triggered, this, entry.click);
}

void TMainForm::FormDeactivate() {
    const QWidget* taker = QApplication::activeWindow();
    using Taker = TTipActivation::Taker;
    // With no active window, focus went to another application; a modal active window means a
    // dialog took it; any other is a window of this program.
    tipsActivation.Deactivated(!taker             ? Taker::OtherApplication
                               : taker->isModal() ? Taker::ModalDialog
                                                  : Taker::ProgramWindow);
}

void TMainForm::FormShow() {
    // After the showing, so the window is on screen beneath the tips.
    QTimer::singleShot(0, this, [this] {
        if (tipsActivation.Shown())
            OfferTips();
    });
}

void TMainForm::ShowTipsOnActivation() {
    if (tipsActivation.Activated())
        OfferTips();
}

void TMainForm::OfferTips() {
    // A marker file in the program folder stops the automatic offer only; the Tips menu command
    // still shows the form.
    if (QFile::exists(WorkspaceFiles::NoTipMarker(ProgramFolder)))
        return;
    prompts.ShowModal(TipForm);
}

void TMainForm::Tipps1Click() {
    prompts.ShowModal(TipForm);
}

void TMainForm::ShowZuschneidenTip() {
    // The crop tip has its own marker, so either tip can be turned off without the other.
    if (QFile::exists(WorkspaceFiles::NoZuschneidenTipMarker(ProgramFolder)))
        return;
    prompts.ShowModal(ZuschneidenTipForm);
}

void TMainForm::Hilfedatei1Click() {
    HelpPages::OpenHelpPage(prompts, ContentFolder, QString::fromLatin1(HelpPages::kHelpFile));
}

void TMainForm::Update1Click() {
    // The update runs through the about box's handler without showing the box.
    AboutBox->UpdateButtonClick();
}

void TMainForm::Info1Click() {
    prompts.ShowModal(AboutBox);
}
