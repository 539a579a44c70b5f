// The main window's view: zoom, fit, scroll steps and panning the picture with the mouse.
#include "fMain.h"

#include "LEADImage.h"

#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// A click on a track bar's groove puts the bar where it was clicked; a page step would move
// the zoom bar by 10 of its 998 steps, which the eye hardly sees.
class JumpToClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One notch of the wheel with Ctrl zooms by this factor.
constexpr double kWheelZoomFactor = 1.25;

} // namespace

void TMainForm::ConnectView() {
    connect(ZoomTrackBar, &QSlider::valueChanged, this, &TMainForm::ZoomTrackBarChange);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(EinpassenBitBtn, &QPushButton::clicked, this, &TMainForm::EinpassenBitBtnClick);
    connect(ViewLEADImage, &TLEADImage::OnChange, this, &TMainForm::ViewLEADImageChange);
    connect(ViewLEADImage, &TLEADImage::OnMouseDown, this, &TMainForm::ViewLEADImageMouseDown);
    connect(ViewLEADImage, &TLEADImage::OnMouseMove, this, &TMainForm::ViewLEADImageMouseMove);
    connect(ViewLEADImage, &TLEADImage::OnMouseUp, this, &TMainForm::ViewLEADImageMouseUp);
    connect(ViewLEADImage, &TLEADImage::OnMouseWheel, this, &TMainForm::ViewLEADImageMouseWheel);
    auto* jumping = new JumpToClickStyle;
    jumping->setParent(ZoomTrackBar);
    ZoomTrackBar->setStyle(jumping);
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

void TMainForm::ViewLEADImageMouseWheel(Qt::KeyboardModifiers shift, int delta, int x, int y) {
    // Without Ctrl the view scrolls by itself.
    if (!(shift & Qt::ControlModifier) || delta == 0 || !ViewLEADImage->HasBitmap())
        return;
    const QPoint at(x, y);
    const QPointF spot = ViewLEADImage->ClientToPicture(at);
    const int zoom = ZoomTrackBar->value();
    int next = int(std::lround(zoom * std::pow(kWheelZoomFactor, delta / 120.0)));
    if (next == zoom)
        next += delta > 0 ? 1 : -1;
    // Through the zoom bar, which clamps the value and runs ZoomTrackBarChange.
    ZoomTrackBar->setValue(next);
    // The picture point under the pointer stays under it.
    const QPointF moved = ViewLEADImage->PictureToClient(spot);
    ViewLEADImage->ScrollTo(ViewLEADImage->ScrollPosition() + (moved - QPointF(at)).toPoint());
}
