// The edit cycle every change of the current picture follows: the working copy, undo copies,
// committing to the series copy, and the undo that walks the cycle back.
//
// An operation that changes the current picture supplies these steps, in this order:
//   1. CancelRegion(), then WriteView(WorkingCopy()): the view and the working copy agree, so a
//      dialog may read the working copy now (a cancelled dialog stops here);
//   2. PushUndo(): the unchanged view becomes the next undo copy;
//   3. its change of the view's picture;
//   4. WriteView(WorkingCopy());
//   5. CommitEdit(): the working copy becomes the series copy, the entry and view are renewed.
// EditStep() runs steps 2 to 5 for a change. A step is all or nothing: StepRollback() guards
// steps 2 to 5, and CommitEdit() replaces the series copy in one rename before it changes any
// state, so an error on the way (a full disk above all) leaves the view, the series copy, the
// undo steps and the changed flag as they were. The cycle catches nothing: the error reaches the
// operation, which reports it (the turns show their own message for the turn itself) or lets it
// reach the general error display with its German reason.
#include "fMain.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "EngineCall.h"
#include "LEADImage.h"
#include "OperationsPanel.h"
#include "RedeyePanel.h"
#include "ReducedDecoder.h"
#include "SeriesNames.h"
#include "Thumbnail.h"
#include "WorkspaceFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

#include <exception>

using namespace SeriesNames;

void TMainForm::ConnectEditing() {
    EnabledPic = UndoImage()->Look(true);
    DisabledPic = UndoImage()->Look(false);
    // UndoImage and its menu entry connect with the panel's other pictures.
    connect(RedeyeUndoBitBtn, &QPushButton::clicked, this, &TMainForm::UndoImageClick);
}

TOperationPicture* TMainForm::UndoImage() const {
    return EffectsPanel->UndoImage();
}

QString TMainForm::WorkingCopy() const {
    return WorkspaceFiles::WorkingCopy(ProgramFolder);
}

void TMainForm::WriteView(const QString& file) {
    // The same picture goes to the working copy and to the undo copy: encode it once.
    const qint64 key = ViewLEADImage->Bitmap().Pixels.cacheKey();
    if (writtenBytes.isEmpty() || key != writtenKey) {
        writtenBytes = ViewLEADImage->Encode(Codecs::kFormatJpeg422, 24, 4);
        writtenKey = key;
    }
    ViewLEADImage->SaveEncoded(file, writtenBytes);
}

void TMainForm::ResetRegionState(int frameType) {
    ViewLEADImage->SetAutoFloater(false);
    ViewLEADImage->SetRgnFrameType(frameType);
    SavedFrameType = ViewLEADImage->RgnFrameType();
    ViewLEADImage->setCursor(Qt::CrossCursor);
}

void TMainForm::SetUndoControls(bool enabled, bool redEyeButtonToo) {
    UndoImage()->setEnabled(enabled);
    Bearbeitungrckgnig1->setEnabled(enabled);
    if (redEyeButtonToo)
        RedeyeUndoBitBtn->setEnabled(enabled);
    UpdateUndoPicture();
}

void TMainForm::CancelRegion() {
    ResetRegionState(kFrameNone);
}

void TMainForm::PushUndo() {
    const QString undoCopy = WorkspaceFiles::UndoCopy(ProgramFolder, UndoCounter + 1);
    // While the view shows the series copy as stored, the undo copy is the series copy's own
    // bytes: the undo then gives back exactly what was there, not a new encoding of it.
    const QString seriesCopy = TempFolder + FileNamePart(SeriesCopyOf(FileNamePart(CurrentFile)));
    if (!redEyeUncommitted && ViewLEADImage->HasBitmap() &&
        ViewLEADImage->Bitmap().Pixels.cacheKey() == seriesCopyKey && QFileInfo::exists(seriesCopy))
        EngineCall(ViewLEADImage->objectName(), "Save", [&] { Codecs::CopyFile(seriesCopy, undoCopy); });
    else
        WriteView(undoCopy);
    ++UndoCounter;
    SetUndoControls(true, true);
}

void TMainForm::UpdateUndoPicture() {
    UndoImage()->SetPicture(UndoImage()->isEnabled() ? EnabledPic : DisabledPic);
}

void TMainForm::EditStep(const std::function<void()>& change) {
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    change();
    WriteView(WorkingCopy());
    CommitEdit();
    restore.dismiss();
}

void TMainForm::CommitEdit(const TPreparedPicture* stored) {
    // CurrentFile is the user's file or already the series copy; either way this is the copy.
    const QString seriesCopy = TempFolder + FileNamePart(SeriesCopyOf(FileNamePart(CurrentFile)));
    // The one write of the commit comes first: when it fails, nothing below has changed.
    EngineCall(ViewLEADImage->objectName(), "Save", [&] { Codecs::CopyFile(WorkingCopy(), seriesCopy); });
    CurrentFile = seriesCopy;
    Changed = true;
    redEyeUncommitted = false;
    // A new edit after a batch run: the run is no longer the step an undo takes back.
    if (BatchRunUndoable())
        DropBatchUndo();
    // Saving converts this picture from now on, instead of writing the user's file unchanged.
    seriesOrigins.MarkEdited(CurrentFile);
    // The view itself is read back from the series copy, so it shows the picture as stored,
    // unless the step has that picture already.
    if (stored)
        AddOrRefreshEntry(true, stored, true);
    else
        RenewWrittenEntry(ViewLEADImage->Bitmap().Pixels, false);
    ResetRegionState(kFrameNone);
    // The thumbnail's progress text is over: the line describes the picture again.
    ShowPictureInfo();
}

std::function<void()> TMainForm::StepRollback() {
    return [this, before = ViewLEADImage->Bitmap(), undoCounter = UndoCounter,
            undoEnabled = UndoImage()->isEnabled()] {
        ViewLEADImage->SetFloater(TBitmap());
        ViewLEADImage->SetBitmap(before);
        ViewLEADImage->SetAutoRepaint(true);
        // The undo copies the step wrote belong to no step.
        for (int n = UndoCounter; n > undoCounter; --n)
            QFile::remove(WorkspaceFiles::UndoCopy(ProgramFolder, n));
        UndoCounter = undoCounter;
        SetUndoControls(undoEnabled, true);
    };
}

void TMainForm::RenewWrittenEntry(const QImage& pixels, bool showPixels) {
    TPreparedPicture written;
    if (showPixels) {
        written.picture.image = pixels;
        written.picture.info = {pixels.width(), pixels.height(), 24, Codecs::kFormatJpeg422, QString()};
        written.picture.metadata = ViewLEADImage->Metadata();
    }
    try {
        written.made = Thumbnail::Framed(pixels, QSize(), kThumbnailHeight, ThumbLEADImage->ShapeSettings(),
                                         ViewLEADImage->Metadata());
    } catch (const std::exception&) {
        // A thumbnail failure never stops the step; the entry's own step reads the copy instead.
    }
    AddOrRefreshEntry(true, &written);
}

void TMainForm::UndoImageClick() {
    // Right after a batch run, the undo takes the whole run back.
    if (BatchRunUndoable()) {
        UndoBatchRun();
        return;
    }
    // Below one there is nothing to restore, and the counter stays as it is: raising it would
    // later restore an undo copy of a picture selected before.
    if (UndoCounter < 1)
        return;
    const TBusyCursor busy;
    const HRGN marked = ViewLEADImage->GetRgnHandle();
    {
        // A copy that cannot be written (a full disk) leaves the step to undo as it was, and says why.
        auto restore = qScopeGuard(StepRollback());
        const QString undoCopy = WorkspaceFiles::UndoCopy(ProgramFolder, UndoCounter);
        EngineCall(ViewLEADImage->objectName(), "Save", [&] { Codecs::CopyFile(undoCopy, WorkingCopy()); });
        bool readBack = true;
        try {
            ViewLEADImage->Load(WorkingCopy());
        } catch (const ELeadImageError&) {
            // The restored picture cannot be read back; the step is undone all the same.
            readBack = false;
        }
        if (readBack)
            CommitEdit();
        restore.dismiss();
    }
    --UndoCounter;
    SetUndoControls(UndoCounter >= 1 && UndoImage()->isEnabled(), true);
    ResetRegionState(kFrameAnimated);
    EndFloater();
    if (RedEyeMode) {
        // The eyes stay marked and the view keeps its panned position.
        SavedMarkingTool = mtEllipse;
        ViewLEADImage->SetMarkingTool(mtEllipse);
        ResetRegionState(kFrameAnimated);
        ViewLEADImage->SetRgnHandle(marked.get(), 0, 0, 1);
        PanStep(PanDeltaX, PanDeltaY);
        if (PanRect.left() != 0 || PanRect.top() != 0)
            ShowViewRects(PanRect, PanClipRect);
    }
}

void TMainForm::EndFloater() {
    if (ViewLEADImage->HasFloater()) {
        ViewLEADImage->SetAutoRepaint(false);
        ViewLEADImage->Combine(ViewLEADImage->RgnLeft(), ViewLEADImage->RgnTop(), ViewLEADImage->RgnWidth(),
                               ViewLEADImage->RgnHeight(), ViewLEADImage->Floater(), 0, 0, 800);
        ViewLEADImage->SetFloater(TBitmap());
        ViewLEADImage->FreeRgn();
        ViewLEADImage->SetAutoRepaint(true);
    }
    ViewLEADImage->SetRgnFrameType(SavedFrameType);
    ViewLEADImage->SetMarkingTool(TMarkingTool(SavedMarkingTool));
}

void TMainForm::BackToOperationsPanel() {
    // As the red-eye panel's way back: its removals become the committed state first. They are
    // what the view shows: the working copy still holds the picture the panel was opened on when
    // another list entry was selected meanwhile, and must not be committed as that entry's.
    const bool redEyeWasOpen = !RedeyePanel->isHidden();
    ShowRightPanel(EffectsPanel);
    if (redEyeWasOpen && RedEyeMode && ViewLEADImage->HasBitmap()) {
        WriteView(WorkingCopy());
        CommitEdit();
    }
    SavedMarkingTool = mtNone;
    ViewLEADImage->SetMarkingTool(mtNone);
    ResetRegionState(kFrameNone);
    RedEyeMode = false;
}
