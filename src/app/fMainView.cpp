// The main window's view: zoom, fit, scroll steps and panning the picture with the mouse.
#include "fMain.h"

#include "LEADImage.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <tuple>

void TMainForm::ConnectView() {
    connect(ZoomTrackBar, &QSlider::valueChanged, this, &TMainForm::ZoomTrackBarChange);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(EinpassenBitBtn, &QPushButton::clicked, this, &TMainForm::EinpassenBitBtnClick);
    connect(ViewLEADImage, &TLEADImage::OnChange, this, &TMainForm::ViewLEADImageChange);
    connect(ViewLEADImage, &TLEADImage::OnMouseDown, this, &TMainForm::ViewLEADImageMouseDown);
    connect(ViewLEADImage, &TLEADImage::OnMouseMove, this, &TMainForm::ViewLEADImageMouseMove);
    connect(ViewLEADImage, &TLEADImage::OnMouseUp, this, &TMainForm::ViewLEADImageMouseUp);
}

void TMainForm::ZoomTrackBarChange() {
    ViewLEADImage->SetPaintSizeMode(smZoom);
    ViewLEADImage->SetAutoRepaint(false);
    const int zoom = ZoomTrackBar->value();
    ViewLEADImage->SetAutoSetRects(true);
    ViewLEADImage->SetPaintSizeMode(smZoom);
    ViewLEADImage->SetPaintZoomFactor(zoom);
    ViewLEADImage->SetAutoRepaint(true);
    ZoomLabel->setText(QStringLiteral("Zoom: %1%").arg(zoom));
}

void TMainForm::Button1Click() {
    {
        // The change handler runs once, below, also when the bar already stands at 100.
        const QSignalBlocker quiet(ZoomTrackBar);
        ZoomTrackBar->setValue(100);
    }
    ZoomTrackBarChange();
}

void TMainForm::EinpassenBitBtnClick() {
    ViewLEADImage->SetPaintSizeMode(smFit);
    ViewLEADImage->RepaintPicture();
    const int fitted = ViewLEADImage->PaintZoomFactor();
    {
        const QSignalBlocker quiet(ZoomTrackBar);
        ZoomTrackBar->setValue(std::clamp(fitted - 1, ZoomTrackBar->minimum(), ZoomTrackBar->maximum()));
    }
    ZoomTrackBarChange();
}

void TMainForm::ViewLEADImageChange() {
    // An arrow click of a scroll bar moves about a fifth of the picture.
    const int horizontal = ViewLEADImage->BitmapWidth() / 5 + 1;
    const int vertical = ViewLEADImage->BitmapHeight() / 5 + 1;
    if (ViewLEADImage->HScrollStep() == horizontal && ViewLEADImage->VScrollStep() == vertical)
        return;
    ViewLEADImage->SetHScrollStep(horizontal);
    ViewLEADImage->SetVScrollStep(vertical);
}

void TMainForm::ViewLEADImageMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    Panning = true;
    SelectionMouseDown(x, y);
}

void TMainForm::ViewLEADImageMouseMove(Qt::KeyboardModifiers, int x, int y) {
    // While a region frame is shown a drag marks a region instead of moving the picture.
    if (ViewLEADImage->RgnFrameType() != kFrameNone) {
        SelectionMouseMove(x, y);
        return;
    }
    PanDeltaX = x - PanLastX;
    PanDeltaY = y - PanLastY;
    // The rectangles of the last step are kept, so the red-eye undo can give the position back.
    if (Panning)
        std::tie(PanRect, PanClipRect) = PanStep(PanDeltaX, PanDeltaY);
    PanLastX = x;
    PanLastY = y;
    SelectionMouseMove(x, y);
}

std::pair<QRect, QRect> TMainForm::PanStep(int dx, int dy) {
    const QRect display = ViewLEADImage->DisplayRect().translated(dx, dy);
    const QRect clip = ViewLEADImage->DisplayClipRect().translated(dx, dy);
    ShowViewRects(display, clip);
    return {display, clip};
}

void TMainForm::ShowViewRects(const QRect& display, const QRect& clip) {
    ViewLEADImage->SetDisplayRect(display.left(), display.top(), display.width(), display.height());
    ViewLEADImage->SetDisplayClipRect(clip.left(), clip.top(), clip.width(), clip.height());
    ViewLEADImage->RepaintPicture();
}

void TMainForm::ViewLEADImageMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    SelectionMouseUp();
    Panning = false;
}
