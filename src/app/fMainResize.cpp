// Resizing the current picture through the size dialog, as one step of the edit cycle.
#include "fMain.h"

#include "BusyCursor.h"
#include "LEADImage.h"
#include "OperationsPanel.h"
#include "Prompts.h"
#include "fSize.h"

void TMainForm::Image10Click() {
    if (!HasPictureToEdit())
        return;
    CancelRegion();
    WriteView(WorkingCopy());
    ShowRightPanel(EffectsPanel);
    SizeForm->SourceWidth = ViewLEADImage->BitmapWidth();
    SizeForm->SourceHeight = ViewLEADImage->BitmapHeight();
    SizeForm->FormActivate();
    // The dialog refuses sizes the engine cannot make, so an accepted size is one it can.
    if (prompts.ShowModal(SizeForm) != QDialog::Accepted)
        return;
    const TBusyCursor busy;
    EditStep([this] { ViewLEADImage->Size(SizeForm->ResultWidth, SizeForm->ResultHeight, 2); });
}
