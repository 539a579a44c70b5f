// The effects of the main window: the canvas component Art with the paint-effects dialog, the
// colour-correction and sharpen dialog, the launchers from the operations panel and the menu, and
// the bridges that carry the working copy into Art and Art's result back as an edit step.
#include "fMain.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "EffectCatalogue.h"
#include "EngineCall.h"
#include "LEADImage.h"
#include "Named.h"
#include "OperationsPanel.h"
#include "Raster.h"
#include "RedeyePanel.h"
#include "ZuschneidenPanel.h"
#include "fLeadEffects.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

void TMainForm::ConnectEffects() {
    Art = new TtavDrawImage(prompts, ProgramFolder, EffectState, this);
    LeadEffectsForm = new TLeadEffectsForm(prompts, ProgramFolder, this);
    connect(Art->EffectDialog, &TPainterEffectsF::FullSourceRequested, this, &TMainForm::LoadFullSource);
    connect(Art->EffectDialog, &TPainterEffectsF::CommitRequested, this, &TMainForm::CommitPaintEffect);
    connect(LeadEffectsForm, &TLeadEffectsForm::CommitRequested, this, &TMainForm::CommitLeadEffect);
}

void TMainForm::MakeEffectEntries() {
    Bildeffekte1->addSeparator();
    // The effects of the paint-effects dialog's list, in its order, as the catalogue names them.
    // Each opens the effect list on its effect. All of them bring the operations panel back, not
    // only the first four: otherwise an effect chosen over the crop panel would leave the window
    // without any of its three panels.
    for (int position = 0; position < kEffectCount; ++position) {
        const TEffectEntry& entry = EffectCatalogue().at(static_cast<size_t>(position));
        connect(Named(Bildeffekte1->addAction(QString::fromUtf8(entry.Name)), entry.MenuItem),
                &QAction::triggered, this, [this, position] {
                    EffectState.LastEffectIndex = position;
                    ShowRightPanel(EffectsPanel);
                    Image17Click();
                });
    }
}

void TMainForm::LoadFullSource() {
    Art->Picture =
        EngineResult(Art->objectName(), "Load", [&] { return Codecs::ReadPicture(WorkingCopy()).image; });
    Art->FullWidth = 0;
}

void TMainForm::LoadPreviewSource() {
    int fullWidth = 0;
    Art->Picture = EngineResult(Art->objectName(), "Load", [&] {
        const QImage full = Codecs::ReadPicture(WorkingCopy()).image;
        fullWidth = full.width();
        const QSize size = PreviewSourceSize(full.size());
        return Raster::Resize(full, size.width(), size.height(), Raster::SizeKind::Plain);
    });
    // The preview scales the effects' sizes in pixels from this width to the reduction's.
    Art->FullWidth = fullWidth;
}

void TMainForm::CommitEffectResult() {
    const TBusyCursor busy;
    // Quality factor 4 is the JPEG encoder's quality 90.
    const QByteArray encoded = EngineResult(Art->objectName(), "Save", [&] {
        return Codecs::EncodePicture(Art->WorkBitmap, Codecs::kFormatJpeg422, 24, 4,
                                     ViewLEADImage->Metadata());
    });
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    ViewLEADImage->SaveEncoded(WorkingCopy(), encoded);
    ViewLEADImage->Load(WorkingCopy());
    CommitEdit();
    restore.dismiss();
}

void TMainForm::CommitPaintEffect(bool automaticFace) {
    // The automatic face stays open beside the window: by the time "OK" is pressed another picture
    // may be shown, or this one changed, and the result must not replace it.
    if (automaticFace && ViewLEADImage->Bitmap().Pixels.cacheKey() != automaticSourceKey) {
        prompts.Message(Prompts::Kind::Information,
                        QStringLiteral("Das Bild wurde verändert, seit die automatische Bildverbesserung "
                                       "berechnet wurde. Bitte starten Sie sie noch einmal."),
                        windowTitle());
        return;
    }
    CommitEffectResult();
    if (!automaticFace)
        return;
    // The sharpening belongs to the same edit step: no second undo copy.
    const TBusyCursor busy;
    auto restore = qScopeGuard(StepRollback());
    ViewLEADImage->RepaintPicture();
    ViewLEADImage->Sharpen(850);
    WriteView(WorkingCopy());
    CommitEdit();
    restore.dismiss();
}

void TMainForm::CommitLeadEffect() {
    const TBusyCursor busy;
    EditStep([this] { ViewLEADImage->SetBitmap(LeadEffectsForm->LEADImage1->Bitmap()); });
}

bool TMainForm::PrepareEffectLaunch() {
    // A picture that could not be shown cannot be edited.
    if (!HasPictureToEdit())
        return false;
    CancelRegion();
    // Also for the launchers that do not come from the operations panel (the batch colour runs): the
    // window must not be left without any of its three panels, whatever the dialog's answer.
    ShowRightPanel(EffectsPanel);
    WriteView(WorkingCopy());
    return true;
}

void TMainForm::Image12Click() {
    const TBusyCursor busy;
    if (!PrepareEffectLaunch())
        return;
    automaticSourceKey = ViewLEADImage->Bitmap().Pixels.cacheKey();
    Art->StartAutomaticEnhancement();
}

bool TMainForm::OpenPaintEffects(bool colourFace) {
    {
        const TBusyCursor busy;
        if (!PrepareEffectLaunch())
            return false;
        LoadPreviewSource();
    }
    Art->ShowEffectDialog(colourFace);
    return true;
}

void TMainForm::Image14Click() {
    OpenPaintEffects(true);
}

void TMainForm::Image17Click() {
    OpenPaintEffects(false);
}

bool TMainForm::OpenLeadEffects(const QString& mode) {
    if (!PrepareEffectLaunch())
        return false;
    LeadEffectsForm->Mode = mode;
    LeadEffectsForm->Execute();
    return true;
}

void TMainForm::Image15Click() {
    OpenLeadEffects(QStringLiteral("RGB"));
}

void TMainForm::Image16Click() {
    OpenLeadEffects(QStringLiteral("SHARPEN"));
}
