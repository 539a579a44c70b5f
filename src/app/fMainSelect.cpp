// Marking a region on the view: the selection steps of the view's mouse handlers, the window's
// own rectangle held to a print format or a typed ratio, the live size text of the crop panel,
// keeping a crop's floater over its region, and what the crop, resize and red-eye commands share:
// their connections, the one visible right-hand panel and the entry into a marking mode.
#include "fMain.h"

#include "CropRules.h"
#include "LEADImage.h"
#include "OperationsPanel.h"
#include "Prompts.h"
#include "RedeyePanel.h"
#include "ViewGeometry.h"
#include "ZuschneidenPanel.h"
#include "fSize.h"

#include <QAction>

void TMainForm::SelectionMouseDown(int x, int y) {
    selection = QRect(x, y, 0, 0);
    selecting = true;
}

void TMainForm::SelectionMouseMove(int x, int y) {
    if (!selecting)
        return;
    ZuschneidenPanel->ClearSizeText();
    // In the free crop and the red-eye mode the marking tool alone makes the region.
    CropRules::HeightRule rule;
    rule.format = ZuschneidenPanel->ChosenFormat();
    if (rule.format == CropRules::PrintFormat::Free)
        return;
    rule.vertical = ZuschneidenPanel->Vertical();
    rule.master = MasterMode();
    if (rule.master)
        rule.ratio = ZuschneidenPanel->TypedRatio();
    const CropRules::Selection chosen =
        CropRules::SelectRectangle(rule, selection.topLeft(), QPoint(x, y), ViewLEADImage->size());
    selection.setWidth(chosen.width);
    selectValid = chosen.valid;
    if (chosen.ratioMissing) {
        ZuschneidenPanel->AskForRatio();
        return;
    }
    selection.setHeight(chosen.height);
    // The region as the previous movement left it, in picture pixels: the text trails by one.
    ZuschneidenPanel->ShowRegionSize(ViewLEADImage->RgnWidth(), ViewLEADImage->RgnHeight());
    ApplySelection();
}

void TMainForm::SelectionMouseUp() {
    selecting = false;
    // The marking tool has just set its own shape; the format's rectangle replaces it.
    if (ZuschneidenPanel->ChosenFormat() != CropRules::PrintFormat::Free)
        ApplySelection();
}

void TMainForm::ApplySelection() {
    // An empty view has no picture to hold a region.
    if (!ViewLEADImage->HasBitmap())
        return;
    if (selectValid)
        ViewLEADImage->SetRgnRect(selection.x(), selection.y(), selection.width(), selection.height(), 1);
    else
        ViewLEADImage->SetRgnRect(0, 0, 0, 0, 1);
}

void TMainForm::AlignFloater(bool resized) {
    TLEADImage& view = *ViewLEADImage;
    if (!view.HasFloater())
        return;
    view.SetFloaterClipRect(0, 0, view.ClientSize().width(), view.ClientSize().height());
    const QRect onScreen = ViewGeometry::PictureRectToClient(
        QRect(view.RgnLeft(), view.RgnTop(), view.RgnWidth(), view.RgnHeight()), view.DisplayRect(),
        QSize(view.BitmapWidth(), view.BitmapHeight()));
    if (resized) {
        view.SetFloaterRect(onScreen.left(), onScreen.top(), onScreen.width(), onScreen.height());
    } else {
        view.SetFloaterLeft(onScreen.left());
        view.SetFloaterTop(onScreen.top());
    }
}

void TMainForm::ConnectRegionOperations() {
    SizeForm = new TSizeForm(prompts, ContentFolder, this);
    connect(ZuschneidenPanel, &TZuschneidenPanel::CropRequested, this, &TMainForm::AusfuehrenBitBtnClick);
    connect(ZuschneidenPanel, &TZuschneidenPanel::CancelRequested, this, &TMainForm::BitBtn4Click);
    connect(RedeyePanel, &TRedeyePanel::RemoveRequested, this, &TMainForm::DoBitBtnClick);
    connect(RedeyePanel, &TRedeyePanel::BackRequested, this, &TMainForm::RoteAugenZurueckBitBtnClick);
    connect(RedeyePanel, &TRedeyePanel::HelpRequested, this, &TMainForm::RoteAugenHelpLabelClick);
    connect(RedeyePanel, &TRedeyePanel::ThresholdChanged, this, &TMainForm::ThersholdTrackBarChange);
    connect(RedeyePanel, &TRedeyePanel::LightnessChanged, this, &TMainForm::LighnessTrackBarChange);
    connect(ViewLEADImage, &TLEADImage::OnResize, this, [this] { AlignFloater(true); });
    connect(ViewLEADImage, &TLEADImage::OnScroll, this, [this] { AlignFloater(false); });
}

bool TMainForm::HasPictureToEdit() {
    if (ViewLEADImage->HasBitmap())
        return true;
    prompts.Message(Prompts::Kind::Warning, QStringLiteral("Es ist kein Bild zum Bearbeiten geladen."),
                    windowTitle());
    return false;
}

bool TMainForm::HasMarkedRegion() {
    if (ViewLEADImage->HasRgn())
        return true;
    prompts.Message(
        Prompts::Kind::Information,
        QStringLiteral("Sie müssen zuerst einem Bereich markieren! Ziehen Sie hierzu mit gedrückter "
                       "Maustaste über das Bild!"),
        windowTitle());
    return false;
}

void TMainForm::ShowRightPanel(QWidget* panel) {
    for (QWidget* side : {static_cast<QWidget*>(EffectsPanel), static_cast<QWidget*>(ZuschneidenPanel),
                          static_cast<QWidget*>(RedeyePanel)})
        side->setVisible(side == panel);
}

void TMainForm::EnterMarkingMode(QWidget* panel, int markingTool) {
    CancelRegion();
    ZuschneidenPanel->ClearSizeText();
    ShowRightPanel(panel);
    WriteView(WorkingCopy());
    SavedMarkingTool = markingTool;
    ViewLEADImage->SetMarkingTool(TMarkingTool(markingTool));
    ViewLEADImage->SetRgnFrameType(kFrameAnimated);
    ViewLEADImage->setCursor(Qt::CrossCursor);
}
