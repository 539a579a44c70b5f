// Cropping the current picture to a marked rectangle: the free crop, the crop to a photo-print
// format with its resolution advice, and the cut itself as one step of the edit cycle.
#include "fMain.h"

#include "BusyCursor.h"
#include "CropRules.h"
#include "LEADImage.h"
#include "OperationsPanel.h"
#include "Prompts.h"
#include "ViewGeometry.h"
#include "ZuschneidenPanel.h"

#include <QScopeGuard>

void TMainForm::Image9Click() {
    if (!HasPictureToEdit())
        return;
    ZuschneidenPanel->ChooseFreeFormat();
    EnterMarkingMode(ZuschneidenPanel, mtRectangle);
    ZuschneidenPanel->ShowFormatGroups(false);
}

void TMainForm::Image11Click() {
    if (!HasPictureToEdit())
        return;
    ShowZuschneidenTip();
    // The format and orientation chosen last time stay; the first time it is 9 x 13.
    ZuschneidenPanel->ChooseAPrintFormat();
    EnterMarkingMode(ZuschneidenPanel, mtRectangle);
    ZuschneidenPanel->ShowFormatGroups(true);
}

void TMainForm::AusfuehrenBitBtnClick() {
    // The advice reads the region's bounds as they stand, so without a region it may come first.
    if (!MasterMode()) {
        const QString advice =
            CropRules::CropAdvice(ZuschneidenPanel->ChosenFormat(), ZuschneidenPanel->Vertical(),
                                  ViewLEADImage->RgnWidth(), ViewLEADImage->RgnHeight());
        if (!advice.isEmpty()) {
            prompts.Message(Prompts::Kind::Information, advice, windowTitle());
            return;
        }
    }
    if (!HasMarkedRegion())
        return;
    const TBusyCursor busy;
    // A crop that fails (memory, the engine, the disk) leaves the view and the series copy as
    // they were, so the next "Zuschneiden" starts clean.
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    CropToRegion();
    ViewLEADImage->RepaintPicture();
    EndFloater();
    WriteView(WorkingCopy());
    ViewLEADImage->RepaintPicture();
    ShowRightPanel(EffectsPanel);
    CommitEdit();
    restore.dismiss();
    ShowPictureInfo();
}

void TMainForm::CropToRegion() {
    TLEADImage& view = *ViewLEADImage;
    const QRect bounds(view.RgnLeft(), view.RgnTop(), view.RgnWidth(), view.RgnHeight());
    view.SetAutoRepaint(false);
    // The region's pixels lifted into the floater, which stays on the screen where they were.
    if (!view.HasFloater()) {
        view.SetFloater(view.Bitmap());
        const QRect onScreen = ViewGeometry::PictureRectToClient(
            bounds, view.DisplayRect(), QSize(view.BitmapWidth(), view.BitmapHeight()));
        view.SetFloaterRect(onScreen.left(), onScreen.top(), onScreen.width(), onScreen.height());
    }
    // A white picture of the region's size whose region is the marked shape moved to its corner:
    // the floater's pixels go in only inside that shape.
    TLEADImage& scratch = *TempLEADImage;
    scratch.SetBitmap(view.Bitmap());
    scratch.Size(bounds.width(), bounds.height(), 0);
    const HRGN marked = view.GetRgnHandle();
    scratch.FreeRgn();
    scratch.Fill(Qt::white);
    scratch.SetRgnHandle(marked.get(), -bounds.left(), -bounds.top(), 1);
    scratch.Combine(0, 0, bounds.width(), bounds.height(), view.Floater(), 0, 0, 800);
    view.SetFloaterVisible(true);
    view.SetBitmap(scratch.Bitmap());
}

void TMainForm::BitBtn4Click() {
    // The region, the marking tool and the format stay; nothing is written.
    ShowRightPanel(EffectsPanel);
    ResetRegionState(kFrameNone);
}
