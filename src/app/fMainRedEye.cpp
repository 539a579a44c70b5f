// Red-eye removal in an ellipse the user marks around the eyes: each removal is one undoable step
// written to the working copy; leaving the panel commits them.
#include "fMain.h"

#include "BusyCursor.h"
#include "HelpPages.h"
#include "LEADImage.h"
#include "Prompts.h"
#include "RedeyePanel.h"
#include "ZuschneidenPanel.h"

#include <QScopeGuard>

void TMainForm::Image19Click() {
    if (!HasPictureToEdit())
        return;
    RedEyeMode = true;
    // No format rectangle: the ellipse the user drags is the region.
    ZuschneidenPanel->ChooseFreeFormat();
    EnterMarkingMode(RedeyePanel, mtEllipse);
}

void TMainForm::DoBitBtnClick() {
    if (!HasMarkedRegion())
        return;
    const std::optional<QColor> color = EyeColorAt(RedeyePanel->EyeColorIndex());
    if (!color) {
        prompts.Message(Prompts::Kind::Information,
                        QStringLiteral("Bitte wählen Sie zuerst eine Augenfarbe aus!"), windowTitle());
        return;
    }
    EyeColor = *color;
    const TBusyCursor busy;
    // A removal that fails leaves the picture, the eyes' region and the undo steps as they were.
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    ViewLEADImage->RemoveRedeye(EyeColor, RedEyeThreshold, RedEyeLightness);
    // The region and its frame stay, so the user may try again with other settings.
    ViewLEADImage->RepaintPicture();
    WriteView(WorkingCopy());
    restore.dismiss();
    redEyeUncommitted = true;
    ViewLEADImage->RepaintPicture();
}

void TMainForm::RoteAugenZurueckBitBtnClick() {
    BackToOperationsPanel();
}

void TMainForm::RoteAugenHelpLabelClick() {
    HelpPages::OpenHelpPage(prompts, ContentFolder, QString::fromLatin1(HelpPages::kRedEyeHelp));
}

void TMainForm::ThersholdTrackBarChange(int position) {
    RedEyeThreshold = position;
}

void TMainForm::LighnessTrackBarChange(int position) {
    RedEyeLightness = position;
}
