// The tips at activation and from the menu, the crop tip, the help pages and the about box.
#include "HelpPages.h"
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

void TMainForm::ConnectTips() {
    AboutBox = new TAboutBox(prompts, ProgramFolder, this);
    TipForm = new TTipForm(prompts, ProgramFolder, this);
    ZuschneidenTipForm = new TZuschneidenTipForm(prompts, ProgramFolder, this);

    const auto item = [](QMenu* menu, const char* name) {
        return menu->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    connect(item(Tipps1, "Tipps1"), &QAction::triggered, this, &TMainForm::Tipps1Click);
    connect(item(Hilfe1, "Hilfedatei1"), &QAction::triggered, this, &TMainForm::Hilfedatei1Click);
    connect(item(Hilfe1, "Update1"), &QAction::triggered, this, &TMainForm::Update1Click);
    connect(item(Hilfe1, "Info1"), &QAction::triggered, this, &TMainForm::Info1Click);
}

void TMainForm::FormDeactivate() {
    const QWidget* taker = QApplication::activeWindow();
    using Taker = TTipActivation::Taker;
    TipsActivation.Deactivated(!taker             ? Taker::OtherApplication
                               : taker->isModal() ? Taker::ModalDialog
                                                  : Taker::ProgramWindow);
}

void TMainForm::FormShow() {
    // After the showing, so the window is on screen beneath the tips.
    QTimer::singleShot(0, this, [this] {
        if (TipsActivation.Shown())
            OfferTips();
    });
}

void TMainForm::ShowTipsOnActivation() {
    if (TipsActivation.Activated())
        OfferTips();
}

void TMainForm::OfferTips() {
    if (QFile::exists(WorkspaceFiles::NoTipMarker(ProgramFolder)))
        return;
    prompts.ShowModal(TipForm);
}

void TMainForm::Tipps1Click() {
    prompts.ShowModal(TipForm);
}

void TMainForm::ShowZuschneidenTip() {
    if (QFile::exists(WorkspaceFiles::NoZuschneidenTipMarker(ProgramFolder)))
        return;
    prompts.ShowModal(ZuschneidenTipForm);
}

void TMainForm::Hilfedatei1Click() {
    HelpPages::OpenHelpPage(prompts, ProgramFolder, QString::fromLatin1(HelpPages::kHelpFile));
}

void TMainForm::Update1Click() {
    AboutBox->UpdateButtonClick();
}

void TMainForm::Info1Click() {
    prompts.ShowModal(AboutBox);
}
