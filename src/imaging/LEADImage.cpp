// The TLEADImage control: files and raster operations through the engine, region bookkeeping,
// the display with zoom and scroll bars, region marking with the mouse, and the floater.
#include "LEADImage.h"

#include "Codecs.h"
#include "EngineCall.h"
#include "ScreenColours.h"
#include "ViewGeometry.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Engine error number of the control itself (the codec layer has its own).
constexpr int kErrorInvalidParameter = -1;
// Corner ellipse of the rounded-rectangle marking tool, picture pixels.
constexpr int kRoundCorner = 50;

// The 4 bit wins over the 2 bit: flags 6 gives Bicubic, flags 2 gives Resample, and 0 or 1 gives
// Plain.
Raster::SizeKind SizeKindOf(int flags) {
    if (flags & 4)
        return Raster::SizeKind::Bicubic;
    if (flags & 2)
        return Raster::SizeKind::Resample;
    return Raster::SizeKind::Plain;
}

// Any style other than raised or lowered maps to no band, and the outer overload below does the
// same.
Raster::BandStyle BandStyleOf(TShapeInnerBandStyle style) {
    return style == sibRaised    ? Raster::BandStyle::Raised
           : style == sibLowered ? Raster::BandStyle::Lowered
                                 : Raster::BandStyle::None;
}

Raster::BandStyle BandStyleOf(TShapeOuterBandStyle style) {
    return style == sobRaised    ? Raster::BandStyle::Raised
           : style == sobLowered ? Raster::BandStyle::Lowered
                                 : Raster::BandStyle::None;
}

// Returns the image unchanged when it already has the BGR888 layout, otherwise a converted copy.
// The raster calls that take the picture or a source therefore see three bytes per pixel.
QImage As24Bit(const QImage& image) {
    return image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
}

} // namespace

// Both bars start hidden with a step of 10, and every move of either one goes through
// ScrollBarMoved. The frame timer ticks once a second, but it runs only while the frame type is
// animated. Until a picture is laid out, the client area is the whole widget.
TLEADImage::TLEADImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    horizontalBar = new QScrollBar(Qt::Horizontal, this);
    verticalBar = new QScrollBar(Qt::Vertical, this);
    horizontalBar->hide();
    verticalBar->hide();
    horizontalBar->setSingleStep(10);
    verticalBar->setSingleStep(10);
    connect(horizontalBar, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    connect(verticalBar, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    frameTimer.setInterval(1000);
    connect(&frameTimer, &QTimer::timeout, this, &TLEADImage::AdvanceFrame);
    clientSize = size();
    displayClipRect = rect();
}

TLEADImage::~TLEADImage() = default;

// Never returns, because FailEngineCall throws. Callers depend on this to stop right after
// rejecting an argument.
void TLEADImage::Fail(const char* operation, int code, const QString& message) const {
    FailEngineCall(objectName(), operation, code, message);
}

// Unlike Fail, this error carries no code; the message names only the control and the operation.
void TLEADImage::NotAllocated(const char* operation) const {
    throw ELeadImageError(
        QStringLiteral("%1 \n%2: Image not allocated.").arg(objectName(), QLatin1String(operation)));
}

void TLEADImage::RequirePicture(const char* operation) const {
    if (!HasBitmap())
        NotAllocated(operation);
}

// The control's object name becomes the control named in every translated failure.
template <typename Call> void TLEADImage::EngineCall(const char* operation, Call&& call) const {
    ::EngineCall(objectName(), operation, call);
}

TBitmap TLEADImage::Bitmap() const {
    return TBitmap(picture, region);
}

// A null bitmap clears both picture and region. Otherwise the pixels are converted to 24 bit, and
// the old outline is dropped because it described the old region. PictureChanged then clips the
// new region to the new picture's size.
void TLEADImage::SetBitmap(const TBitmap& bitmap) {
    if (bitmap.IsNull()) {
        picture = QImage();
        region = QRegion();
    } else {
        picture = As24Bit(bitmap.Pixels);
        // Detach now, so that later edits of either side never reach the other.
        picture.detach();
        region = bitmap.Rgn;
        regionOutline = QPainterPath();
    }
    PictureChanged();
}

// File properties come from the codec's info, not from the decoded image. SetMetadata empties the
// display caches before PictureChanged lays out and repaints.
void TLEADImage::LoadFrom(const Codecs::LoadedPicture& loaded) {
    // A region belongs to the picture it was marked on; a loaded picture comes without one.
    region = QRegion();
    regionOutline = QPainterPath();
    picture = loaded.image;
    fileSize = QSize(loaded.info.width, loaded.info.height);
    bitmapBits = loaded.info.bits;
    fileFormat = loaded.info.format;
    fileCompression = loaded.info.compression;
    SetMetadata(loaded.metadata);
    PictureChanged();
}

// The screen colour conversion is derived from the metadata segments.
void TLEADImage::SetMetadata(const QByteArray& segments) {
    metadata = segments;
    screenColours = ScreenColours::ToScreen(metadata);
    // The painted pixels were converted for the profile before.
    displayCache = QImage();
    enlargedCache = QImage();
    partCache = QImage();
    update();
}

// bits, page and pages are ignored. If the read throws, EngineCall rethrows before LoadFrom runs,
// so a failed load leaves the control with no picture and no region.
void TLEADImage::Load(const QString& file, int /*bits*/, int /*page*/, int /*pages*/) {
    DropPictureBeforeLoad();
    Codecs::LoadedPicture loaded;
    EngineCall("Load", [&] { loaded = Codecs::ReadPicture(file); });
    LoadFrom(loaded);
}

// Like Load, but minWidth and minHeight go to the codec as a size.
void TLEADImage::LoadReduced(const QString& file, int minWidth, int minHeight) {
    DropPictureBeforeLoad();
    Codecs::LoadedPicture loaded;
    EngineCall("Load", [&] { loaded = Codecs::ReadPicture(file, QSize(minWidth, minHeight)); });
    LoadFrom(loaded);
}

void TLEADImage::DropPictureBeforeLoad() {
    // The old picture is not kept through a load, which may fail anyway: two large pictures held
    // at once would double the memory a load takes. Not painted meanwhile; the load repaints.
    picture = QImage();
    region = QRegion();
    regionOutline = QPainterPath();
}

// flags is ignored, and the metadata that came with the loaded picture is written along with it.
void TLEADImage::Save(const QString& file, int format, int bits, int quality, int /*flags*/) {
    RequirePicture("Save");
    EngineCall("Save", [&] { Codecs::WritePicture(picture, file, format, bits, quality, metadata); });
}

// Failures are reported under the operation name Save. Encode followed by SaveEncoded thus splits
// a save into building the bytes and writing them, with the same error text.
QByteArray TLEADImage::Encode(int format, int bits, int quality) const {
    RequirePicture("Save");
    QByteArray data;
    EngineCall("Save", [&] { data = Codecs::EncodePicture(picture, format, bits, quality, metadata); });
    return data;
}

// Needs no picture, since it only writes bytes that are already encoded.
void TLEADImage::SaveEncoded(const QString& file, const QByteArray& data) const {
    EngineCall("Save", [&] { Codecs::WriteFile(file, data); });
}

// Zero or negative sizes are rejected before the engine is called. The region is not scaled with
// the picture; PictureChanged only clips it to the new size.
void TLEADImage::Size(int width, int height, int flags) {
    RequirePicture("Size");
    if (width <= 0 || height <= 0)
        Fail("Size", kErrorInvalidParameter, QStringLiteral("Ungültige Bildgröße."));
    EngineCall("Size", [&] { picture = Raster::Resize(picture, width, height, SizeKindOf(flags)); });
    PictureChanged();
}

// Only bit 1 of flags is passed on, as a bool.
void TLEADImage::Rotate(int angle, int flags, QColor fill) {
    RequirePicture("Rotate");
    EngineCall("Rotate", [&] { picture = Raster::Rotate(picture, angle, (flags & 1) != 0, fill); });
    PictureChanged();
}

void TLEADImage::Flip() {
    RequirePicture("Flip");
    EngineCall("Flip", [&] { Raster::Flip(picture); });
    PictureChanged();
}

void TLEADImage::Reverse() {
    RequirePicture("Reverse");
    EngineCall("Reverse", [&] { Raster::Reverse(picture); });
    PictureChanged();
}

void TLEADImage::Fill(QColor colour) {
    RequirePicture("Fill");
    EngineCall("Fill", [&] { Raster::Fill(picture, region, colour); });
    PictureChanged();
}

// flags is ignored. The destination rectangle and the current region go to the engine along with a
// 24-bit copy of the source, read from sourceX, sourceY.
void TLEADImage::Combine(int x, int y, int width, int height, const TBitmap& source, int sourceX, int sourceY,
                         int /*flags*/) {
    RequirePicture("Combine");
    if (source.IsNull())
        Fail("Combine", kErrorInvalidParameter, QStringLiteral("Ungültiges Quellbild."));
    EngineCall("Combine", [&] {
        Raster::Combine(picture, region, QRect(x, y, width, height), As24Bit(source.Pixels),
                        QPoint(sourceX, sourceY));
    });
    PictureChanged();
}

// A border style of none sets the thickness to 0 but keeps the colour. Every other value is copied
// straight from the published properties.
Raster::ShapeSettings TLEADImage::ShapeSettings() const {
    Raster::ShapeSettings settings;
    settings.rect = QRect(ShapeLeft, ShapeTop, ShapeWidth, ShapeHeight);
    settings.borderColor = ShapeBorderColor;
    settings.borderThickness = ShapeBorderStyle == sbrNone ? 0 : ShapeBorderThickness;
    settings.innerBandStyle = BandStyleOf(ShapeInnerBandStyle);
    settings.innerBandThickness = ShapeInnerBandThickness;
    settings.innerBandHilite = ShapeInnerBandHiliteColor;
    settings.innerBandShadow = ShapeInnerBandShadowColor;
    settings.outerBandStyle = BandStyleOf(ShapeOuterBandStyle);
    settings.outerBandThickness = ShapeOuterBandThickness;
    settings.outerBandHilite = ShapeOuterBandHiliteColor;
    settings.outerBandShadow = ShapeOuterBandShadowColor;
    settings.shadowColor = ShadowColor;
    settings.shadowX = ShadowXDepth;
    settings.shadowY = ShadowYDepth;
    return settings;
}

// Only rectangles are accepted, and the background argument is ignored. Unlike the other
// operations, the fill and the 3D drawing run without EngineCall.
void TLEADImage::DrawShape(int shape, const TBitmap& /*background*/) {
    RequirePicture("DrawShape");
    if (shape != kShapeRectangle)
        Fail("DrawShape", kErrorInvalidParameter, QStringLiteral("Diese Form wird nicht unterstützt."));
    // Without persistence a shape would live on the screen only; the program always draws into
    // the picture, and a transparent background means the picture itself is the background.
    if (!DrawPersistence)
        return;
    const Raster::ShapeSettings settings = ShapeSettings();
    if (ShapeBackgroundStyle == sbsOpaque) {
        // The face leaves out the shadow. A 100 x 80 shape at 10,10 with shadow depths 5,5 fills
        // 95 x 75 from 10,10, and the fill is clipped to the picture.
        const QRect face(ShapeLeft, ShapeTop, ShapeWidth - ShadowXDepth, ShapeHeight - ShadowYDepth);
        Raster::Fill(picture, QRegion(face) & picture.rect(), PatternBackColor);
    }
    Raster::Draw3dShape(picture, settings);
    PictureChanged();
}

void TLEADImage::Sharpen(int amount) {
    RequirePicture("Sharpen");
    EngineCall("Sharpen", [&] { Raster::Sharpen(picture, amount); });
    PictureChanged();
}

void TLEADImage::GaussianFilter(int radius) {
    RequirePicture("GaussianFilter");
    EngineCall("GaussianFilter", [&] { Raster::GaussianFilter(picture, radius); });
    PictureChanged();
}

// Only 8 bits is accepted. bitmapBits is set only after the engine call, so it stays as it was if
// that call throws.
void TLEADImage::GrayScale(int bits) {
    RequirePicture("GrayScale");
    if (bits != 8)
        Fail("GrayScale", kErrorInvalidParameter, QStringLiteral("Ungültige Farbtiefe."));
    EngineCall("GrayScale", [&] { Raster::GrayScale(picture); });
    bitmapBits = 8;
    PictureChanged();
}

void TLEADImage::BalanceColors(const TBalance& red, const TBalance& green, const TBalance& blue) {
    RequirePicture("BalanceColors");
    // Each TBalance becomes one row of the matrix: red's Red, Green and Blue form the first row,
    // green's the second, blue's the third.
    const float matrix[3][3] = {{float(red.Red), float(red.Green), float(red.Blue)},
                                {float(green.Red), float(green.Green), float(green.Blue)},
                                {float(blue.Red), float(blue.Green), float(blue.Blue)}};
    EngineCall("BalanceColors", [&] { Raster::BalanceColors(picture, matrix); });
    bitmapBits = 24;
    PictureChanged();
}

void TLEADImage::RemoveRedeye(QColor colour, int threshold, int lightness) {
    RequirePicture("RemoveRedeye");
    EngineCall("RemoveRedeye", [&] { Raster::RemoveRedeye(picture, region, colour, threshold, lightness); });
    PictureChanged();
}

// ---- Region ----

void TLEADImage::SetRgnRect(int left, int top, int width, int height, int /*mode*/) {
    // The arguments are client coordinates, converted to picture pixels through displayRect. mode
    // is ignored, and the result replaces any region that was set.
    RequirePicture("SetRgnRect");
    const QRect rect = ViewGeometry::ClientRectToPicture(
        QPoint(left, top), QPoint(left + width, top + height), displayRect, picture.size());
    QPainterPath outline;
    outline.addRect(QRectF(rect));
    SetRegion(rect.isEmpty() ? QRegion() : QRegion(rect), outline);
}

HRGN TLEADImage::GetRgnHandle() const {
    // A fresh copy owned by the caller; later changes of the control's region do not reach it.
    return std::make_unique<QRegion>(region);
}

void TLEADImage::SetRgnHandle(const QRegion* handle, int xOffset, int yOffset, int /*mode*/) {
    RequirePicture("SetRgnHandle");
    // A null handle clears the region. Otherwise the region is moved by the offsets and then
    // clipped to the picture in SetRegion. mode is ignored.
    SetRegion(handle ? handle->translated(xOffset, yOffset) : QRegion());
}

void TLEADImage::FreeRgn() {
    SetRegion(QRegion());
}

void TLEADImage::SetRegion(const QRegion& newRegion, const QPainterPath& outline) {
    // Clipped to the picture. With a 100 x 100 picture, a region of (50,50,100,100) becomes
    // (50,50,50,50). Since that differs from the input, the outline is dropped, and
    // PaintRegionFrame then traces the region itself.
    region = newRegion.intersected(QRect(QPoint(0, 0), picture.size()));
    // A known outline holds only while clipping left the shape whole.
    regionOutline = region == newRegion ? outline : QPainterPath();
    rgnBounds = region.boundingRect();
    // An empty result resets region, bounds and outline together, so HasRgn and Floater see no
    // region.
    if (rgnBounds.isEmpty()) {
        region = QRegion();
        rgnBounds = QRect();
        regionOutline = QPainterPath();
    }
    RepaintIfAuto();
}

void TLEADImage::SetRgnFrameType(int type) {
    frameType = type;
    // Only kFrameAnimated runs the timer. Any other type stops it, and PaintRegionFrame then draws
    // nothing.
    if (type == kFrameAnimated)
        frameTimer.start();
    else
        frameTimer.stop();
    RepaintIfAuto();
}

void TLEADImage::AdvanceFrame() {
    // The offset cycles through 0 to 7, one full period of the 4-on, 4-off dash pattern.
    frameDashOffset = (frameDashOffset + 1) % 8;
    if (HasRgn())
        update();
}

void TLEADImage::SetMarkingTool(TMarkingTool tool) {
    markingTool = tool;
    // Changing tools abandons a drag in progress without setting a region. The rubber band is gone
    // on the next paint, because PaintRubberBand checks marking.
    marking = false;
}

// ---- Floater ----

TBitmap TLEADImage::Floater() const {
    // A stored floater is returned only with autoFloater off.
    if (!autoFloater)
        return floater;
    if (!HasBitmap() || !HasRgn())
        return TBitmap();
    // The region's bounding box is cut from the picture, and the region is moved to start at 0,0.
    // Bounds of (20,30,40,50) give a 40 x 50 image and a region shifted by -20,-30.
    return TBitmap(picture.copy(rgnBounds), region.translated(-rgnBounds.topLeft()));
}

void TLEADImage::SetFloater(const TBitmap& bitmap) {
    // Setting a floater by hand turns autoFloater off.
    autoFloater = false;
    floater = TBitmap();
    if (!bitmap.IsNull()) {
        const QRect whole = bitmap.Pixels.rect();
        // An empty Rgn stands for the whole bitmap. Otherwise the bitmap is cropped to the
        // region's bounds within it. A region lying wholly outside leaves no floater.
        const QRect bounds = bitmap.Rgn.isEmpty() ? whole : bitmap.Rgn.boundingRect() & whole;
        if (!bounds.isEmpty()) {
            const QRegion shape = bitmap.Rgn.isEmpty() ? QRegion(whole) : bitmap.Rgn.intersected(whole);
            floater = TBitmap(As24Bit(bitmap.Pixels).copy(bounds), shape.translated(-bounds.topLeft()));
        }
    }
    RepaintIfAuto();
}

void TLEADImage::SetAutoFloater(bool on) {
    // Turning it on drops the stored floater, since Floater then derives one from the region.
    // Turning it off keeps whatever is stored.
    autoFloater = on;
    if (on)
        floater = TBitmap();
    RepaintIfAuto();
}

void TLEADImage::SetFloaterVisible(bool on) {
    floaterVisible = on;
    RepaintIfAuto();
}

void TLEADImage::SetFloaterRect(int left, int top, int width, int height) {
    // Client coordinates: PaintFloater stretches the floater's pixels to fill this rectangle.
    floaterRect = QRect(left, top, width, height);
    RepaintIfAuto();
}

void TLEADImage::SetFloaterClipRect(int left, int top, int width, int height) {
    floaterClipRect = QRect(left, top, width, height);
    RepaintIfAuto();
}

void TLEADImage::SetFloaterLeft(int x) {
    floaterRect.moveLeft(x);
    RepaintIfAuto();
}

void TLEADImage::SetFloaterTop(int y) {
    floaterRect.moveTop(y);
    RepaintIfAuto();
}

// ---- Display ----

void TLEADImage::PictureChanged() {
    // The editing operations end here. The region is clipped again to a possibly new picture size,
    // the layout is recomputed, and OnChange is emitted after the repaint is requested.
    SetRegion(region, regionOutline);
    UpdateRects();
    RepaintIfAuto();
    emit OnChange();
}

void TLEADImage::SetPaintSizeMode(TPaintSizeMode mode) {
    paintSizeMode = mode;
    // Normal resets the zoom to 100% and scrolls to the origin. Other modes keep scale, which
    // UpdateRects recomputes in fit mode.
    if (mode == smNormal) {
        scale = 1.0;
        ScrollTo(QPoint(0, 0));
    }
    UpdateRects();
    RepaintIfAuto();
}

int TLEADImage::PaintZoomFactor() const {
    // Rounded to the nearest percent, so a scale of 0.4567 reads as 46.
    return int(std::nearbyint(scale * 100.0));
}

void TLEADImage::SetPaintZoomFactor(int percent) {
    // Negative values throw before anything changes. Any other value switches to zoom mode, so 150
    // gives a scale of 1.5.
    if (percent < 0)
        throw ELeadImageError(QStringLiteral("PaintZoomFactor: Invalid value passed."));
    paintSizeMode = smZoom;
    scale = percent / 100.0;
    UpdateRects();
    RepaintIfAuto();
}

void TLEADImage::SetAutoRepaint(bool on) {
    autoRepaint = on;
    // Turning it on paints at once, catching up on the changes made while painting was off.
    if (on)
        RepaintPicture();
}

void TLEADImage::SetAutoSetRects(bool on) {
    autoSetRects = on;
    if (on)
        UpdateRects();
}

void TLEADImage::RepaintPicture() {
    // Paints synchronously, unlike the queued update in RepaintIfAuto.
    repaint();
}

void TLEADImage::RepaintIfAuto() {
    if (autoRepaint)
        update();
}

void TLEADImage::SetDisplayRect(int left, int top, int width, int height) {
    displayRect = QRect(left, top, width, height);
    // The scroll bars follow a picture moved by hand, so scrolling goes on from where it is.
    if (HasBitmap() && (!horizontalBar->isHidden() || !verticalBar->isHidden())) {
        layingOut = true;
        horizontalBar->setValue(-left);
        verticalBar->setValue(-top);
        layingOut = false;
    }
    RepaintIfAuto();
}

void TLEADImage::SetDisplayClipRect(int left, int top, int width, int height) {
    displayClipRect = QRect(left, top, width, height);
    RepaintIfAuto();
}

int TLEADImage::HScrollStep() const {
    return horizontalBar->singleStep();
}
int TLEADImage::VScrollStep() const {
    return verticalBar->singleStep();
}
void TLEADImage::SetHScrollStep(int step) {
    SetScrollStep(horizontalBar, step, "HScrollStep");
}
void TLEADImage::SetVScrollStep(int step) {
    SetScrollStep(verticalBar, step, "VScrollStep");
}

void TLEADImage::SetScrollStep(QScrollBar* bar, int step, const char* property) {
    // A step below 1 throws and leaves the bar unchanged. A valid step also sends the view back to
    // the origin before the layout is redone.
    if (step < 1)
        throw ELeadImageError(
            QStringLiteral("%1 \n%2: Scroll step out of range.").arg(objectName(), QLatin1String(property)));
    bar->setSingleStep(step);
    ScrollTo(QPoint(0, 0));
    UpdateRects();
}

QPoint TLEADImage::ScrollPosition() const {
    return QPoint(horizontalBar->value(), verticalBar->value());
}

void TLEADImage::ScrollTo(QPoint position) {
    // The bars clamp the values to their ranges. Each change goes through ScrollBarMoved, which
    // lays out and emits OnScroll.
    horizontalBar->setValue(position.x());
    verticalBar->setValue(position.y());
}

void TLEADImage::ScrollBarMoved() {
    // Ignored while the control sets the bars itself. Otherwise a move lays out again and reports
    // OnScroll.
    if (layingOut)
        return;
    UpdateRects();
    RepaintIfAuto();
    emit OnScroll();
}

void TLEADImage::SetBackColor(QColor colour) {
    backColor = colour;
    RepaintIfAuto();
}

void TLEADImage::SetCenterImage(bool on) {
    centerImage = on;
    UpdateRects();
    RepaintIfAuto();
}

void TLEADImage::UpdateRects() {
    // While autoSetRects is off, the rectangles set by hand are left alone.
    if (!autoSetRects)
        return;
    // Without a picture, the bars are hidden and the whole widget is client area with no display
    // rectangle.
    if (!HasBitmap()) {
        horizontalBar->hide();
        verticalBar->hide();
        clientSize = size();
        displayRect = QRect();
        displayClipRect = rect();
        return;
    }
    const bool fit = paintSizeMode == smFit;
    // Fit recomputes scale from the widget size, and normal forces 1. Zoom keeps the scale set by
    // SetPaintZoomFactor. Fit always asks the layout to centre.
    if (fit)
        scale = ViewGeometry::FitScale(picture.size(), size());
    else if (paintSizeMode == smNormal)
        scale = 1.0;
    // The bar thickness from the style, which LayOut uses to size the client area and which places
    // the bars.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const ViewGeometry::Layout layout =
        ViewGeometry::LayOut(picture.size(), size(), scale, centerImage || fit, ScrollPosition(), bar);
    // Setting the bars' ranges may move them; that is part of this layout, not a user's scroll.
    layingOut = true;
    horizontalBar->setRange(0, layout.horizontalMaximum);
    horizontalBar->setPageStep(std::max(1, layout.client.width()));
    horizontalBar->setValue(layout.scroll.x());
    // The horizontal bar runs along the bottom edge, only as wide as the client area, so it stops
    // short of the vertical bar.
    horizontalBar->setGeometry(0, height() - bar, layout.client.width(), bar);
    horizontalBar->setVisible(layout.horizontalBar);
    verticalBar->setRange(0, layout.verticalMaximum);
    verticalBar->setPageStep(std::max(1, layout.client.height()));
    verticalBar->setValue(layout.scroll.y());
    verticalBar->setGeometry(width() - bar, 0, bar, layout.client.height());
    verticalBar->setVisible(layout.verticalBar);
    layingOut = false;
    clientSize = layout.client;
    displayRect = layout.display;
    // The clip rectangle is reset to the client area on every layout, so a clip rectangle set by
    // hand lasts only until the next layout.
    displayClipRect = QRect(QPoint(0, 0), layout.client);
}

QPointF TLEADImage::ClientToPicture(QPointF client) const {
    return ViewGeometry::ClientToPicture(client, displayRect, picture.size());
}

QPointF TLEADImage::PictureToClient(QPointF point) const {
    return ViewGeometry::PictureToClient(point, displayRect, picture.size());
}

QRect TLEADImage::DisplayedPictureRect() const {
    // The part of the displayed picture inside the client area. It is empty when the picture lies
    // wholly outside it.
    return displayRect & QRect(QPoint(0, 0), clientSize);
}

QPoint TLEADImage::ClampToPicture(QPoint client) const {
    // With a shown area of (10,10,100,50), x is clamped to 10..110 and y to 10..60.
    const QRect shown = DisplayedPictureRect();
    // The far edge is exclusive: a drag to the last pixel still takes it in.
    return QPoint(std::clamp(client.x(), shown.left(), shown.right() + 1),
                  std::clamp(client.y(), shown.top(), shown.bottom() + 1));
}

// ---- Mouse ----

void TLEADImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The program's handler sees a press before the control starts marking.
    emit OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    // Marking starts only with a tool chosen, a picture loaded, a button other than the right one,
    // and a press on the shown picture. The old region is freed first, so a click without a drag
    // ends with no region.
    if (markingTool == mtNone || event->button() == Qt::RightButton || !HasBitmap() ||
        !DisplayedPictureRect().contains(at))
        return;
    FreeRgn();
    marking = true;
    markStart = markEnd = at;
    markTrail = QPolygon({at});
    update();
}

void TLEADImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (marking) {
        // Only the marking end is clamped; OnMouseMove still reports the raw position. The
        // freehand trail keeps client coordinates, which are converted at release.
        markEnd = ClampToPicture(at);
        if (markingTool == mtFreehand)
            markTrail << markEnd;
        update();
    }
    emit OnMouseMove(event->modifiers(), at.x(), at.y());
}

void TLEADImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A right-button release does not end a drag. The program's handler hears the release after
    // the region has been set.
    if (marking && event->button() != Qt::RightButton)
        FinishMarking(ClampToPicture(at));
    emit OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TLEADImage::wheelEvent(QWheelEvent* event) {
    const QPoint at = event->position().toPoint();
    emit OnMouseWheel(event->modifiers(), event->angleDelta().y(), at.x(), at.y());
    // With Ctrl the program zooms; otherwise the wheel scrolls, an eighth of the view a notch:
    // up and down, sideways with Shift, a sideways wheel, or when only the width overflows.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    QPoint delta = event->angleDelta();
    // Shift, or a picture that overflows only in width, folds both wheel axes into horizontal
    // scrolling.
    if ((event->modifiers() & Qt::ShiftModifier) || (verticalBar->isHidden() && !horizontalBar->isHidden()))
        delta = QPoint(delta.x() + delta.y(), 0);
    // Each 120-unit notch moves one step. In an 800 x 600 client area the step is 100 x 75, and a
    // wheel turned up or left moves toward the origin.
    const QPoint step(std::max(1, clientSize.width() / 8), std::max(1, clientSize.height() / 8));
    ScrollTo(ScrollPosition() - QPoint(delta.x() * step.x() / 120, delta.y() * step.y() / 120));
    event->accept();
}

void TLEADImage::FinishMarking(QPoint end) {
    marking = false;
    markEnd = end;
    // The drag's box in picture pixels. An empty box means an empty region, which clears any
    // outline in SetRegion.
    const QRect box = ViewGeometry::ClientRectToPicture(markStart, markEnd, displayRect, picture.size());
    QPainterPath outline;
    QRegion shape;
    if (!box.isEmpty()) {
        switch (markingTool) {
        case mtRectangle:
            outline.addRect(QRectF(box));
            shape = QRegion(box);
            break;
        case mtRoundRect: {
            // The corner radii are 25 picture pixels. QRegion has no rounded shape, so the fill
            // polygon of the outline gives the region.
            outline.addRoundedRect(QRectF(box), kRoundCorner / 2.0, kRoundCorner / 2.0);
            shape = QRegion(outline.toFillPolygon().toPolygon());
            break;
        }
        case mtEllipse:
            outline.addEllipse(QRectF(box));
            shape = QRegion(box, QRegion::Ellipse);
            break;
        case mtFreehand: {
            QPolygonF polygon;
            // The freehand shape follows the trail, not the box, but it still needs a non-empty
            // box to be made at all.
            for (const QPoint& point : markTrail)
                polygon << ClientToPicture(point);
            outline.addPolygon(polygon);
            outline.closeSubpath();
            shape = QRegion(polygon.toPolygon());
            break;
        }
        case mtNone:
            break;
        }
    }
    markTrail.clear();
    SetRegion(shape, outline);
    update();
}

// ---- Painting ----

void TLEADImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The background only where the picture does not cover it.
    // The picture is painted wherever it lies in the client area, also outside a clip rectangle
    // that a pan moved along with it: panning is there to bring the hidden parts into view.
    painter.setClipRegion(QRegion(event->rect()).subtracted(HasBitmap() ? DisplayedPictureRect() : QRect()));
    painter.fillRect(event->rect(), backColor);
    painter.setClipping(false);
    if (!HasBitmap())
        return;
    // Later layers paint over earlier ones: picture, floater, region frame, then rubber band.
    PaintPicture(painter, event->rect());
    PaintFloater(painter);
    PaintRegionFrame(painter);
    PaintRubberBand(painter);
}

void TLEADImage::PaintPicture(QPainter& painter, const QRect& area) {
    const QRect visible = DisplayedPictureRect() & area;
    if (visible.isEmpty() || displayRect.isEmpty())
        return;
    // The painter's own pixel format, kept beside the picture: reduced to the display size when
    // the view is reduced (averaged once, not on every paint), at full size otherwise.
    const bool reduced = displayRect.width() < picture.width() || displayRect.height() < picture.height();
    const QSize cacheSize = reduced ? displayRect.size() : picture.size();
    // Cache size at 4 bytes a pixel. A full-size cache for 20000 x 15000 would take 1,200,000,000
    // bytes. Above the limit, only the visible part is prepared.
    if (qint64(cacheSize.width()) * cacheSize.height() * 4 > kMaxDisplayCacheBytes) {
        displayCache = QImage();
        PaintVisiblePart(painter, visible);
        return;
    }
    partCache = QImage();
    // The picture's cacheKey changes with each edit, and the size changes with the zoom while
    // reduced, so either one forces a rebuild.
    if (displayCache.isNull() || displayCacheKey != picture.cacheKey() || displayCache.size() != cacheSize) {
        const QImage source = reduced ? Raster::Resize(picture, cacheSize.width(), cacheSize.height(),
                                                       Raster::SizeKind::Resample)
                                      : picture;
        displayCache = source.convertToFormat(QImage::Format_RGB32);
        ScreenColours::Apply(displayCache, screenColours);
        displayCacheKey = picture.cacheKey();
    }
    if (reduced) {
        painter.drawImage(visible, displayCache, visible.translated(-displayRect.topLeft()));
        return;
    }
    // 1:1 or enlarged: only the source pixels under the visible part are drawn.
    if (displayRect.size() == picture.size()) {
        painter.drawImage(visible.topLeft(), displayCache, visible.translated(-displayRect.topLeft()));
        return;
    }
    // Enlarged: the visible part is blown up once by pixel replication and kept, so repaints
    // (the frame's tick, exposes) are plain copies; a pan or zoom builds it anew.
    if (enlargedCache.isNull() || enlargedVisible != visible || enlargedDisplay != displayRect ||
        enlargedKey != displayCacheKey) {
        enlargedCache = QImage(visible.size(), QImage::Format_RGB32);
        std::vector<int> columns(size_t(visible.width()));
        // Each target column maps back to a source column. With a picture 100 wide shown 300 wide,
        // offset 5 reads column 5 * 100 / 300 = 1. The clamp keeps rounding from reaching past the
        // last column.
        for (int x = 0; x < visible.width(); ++x)
            columns[size_t(x)] = std::clamp(
                int(qint64(visible.left() + x - displayRect.left()) * picture.width() / displayRect.width()),
                0, picture.width() - 1);
        int previousRow = -1;
        for (int y = 0; y < visible.height(); ++y) {
            const int row = std::clamp(
                int(qint64(visible.top() + y - displayRect.top()) * picture.height() / displayRect.height()),
                0, picture.height() - 1);
            auto* to = reinterpret_cast<quint32*>(enlargedCache.scanLine(y));
            // Rows that map to the same source row are copied whole from the row above instead of
            // rebuilt pixel by pixel.
            if (row == previousRow) {
                std::memcpy(to, enlargedCache.constScanLine(y - 1), size_t(visible.width()) * 4);
                continue;
            }
            const auto* from = reinterpret_cast<const quint32*>(displayCache.constScanLine(row));
            for (int x = 0; x < visible.width(); ++x)
                to[x] = from[columns[size_t(x)]];
            previousRow = row;
        }
        enlargedVisible = visible;
        enlargedDisplay = displayRect;
        enlargedKey = displayCacheKey;
    }
    painter.drawImage(visible.topLeft(), enlargedCache);
}

void TLEADImage::PaintVisiblePart(QPainter& painter, const QRect& visible) {
    // A large picture in the painter's format would take a third more than the picture itself
    // (a gigabyte for the largest): the part on screen is cut out, scaled to its place and kept
    // until the view moves.
    if (partCache.isNull() || partKey != picture.cacheKey() || partVisible != visible ||
        partDisplay != displayRect) {
        // Maps a display offset back to a picture edge. The far edge rounds up, so a partly
        // covered source pixel is still included.
        const auto sourceEdge = [](int offset, int pictureSide, int displaySide, bool roundUp) {
            const qint64 scaled = qint64(offset) * pictureSide;
            return int(std::clamp<qint64>(
                roundUp ? (scaled + displaySide - 1) / displaySide : scaled / displaySide, 0, pictureSide));
        };
        const QPoint from = visible.topLeft() - displayRect.topLeft();
        const QPoint to = visible.bottomRight() + QPoint(1, 1) - displayRect.topLeft();
        // A picture 2000 wide shown 500 wide, with visible offsets 10 to 110, takes source columns
        // 40 to 440.
        const int left = sourceEdge(from.x(), picture.width(), displayRect.width(), false);
        const int top = sourceEdge(from.y(), picture.height(), displayRect.height(), false);
        // At least one source pixel on each axis, even when a visible part is thinner than one
        // picture pixel.
        const int right = std::max(left + 1, sourceEdge(to.x(), picture.width(), displayRect.width(), true));
        const int bottom =
            std::max(top + 1, sourceEdge(to.y(), picture.height(), displayRect.height(), true));
        QImage part = picture.copy(QRect(left, top, right - left, bottom - top));
        if (part.size() != visible.size()) {
            // Resample when either side shrinks, and plain replication when both sides grow.
            const bool reduces = part.width() > visible.width() || part.height() > visible.height();
            part = Raster::Resize(part, visible.width(), visible.height(),
                                  reduces ? Raster::SizeKind::Resample : Raster::SizeKind::Plain);
        }
        partCache = part.convertToFormat(QImage::Format_RGB32);
        ScreenColours::Apply(partCache, screenColours);
        partKey = picture.cacheKey();
        partVisible = visible;
        partDisplay = displayRect;
    }
    painter.drawImage(visible.topLeft(), partCache);
}

void TLEADImage::PaintFloater(QPainter& painter) {
    if (!floaterVisible || floater.IsNull() || floaterRect.isEmpty())
        return;
    painter.save();
    // The clip rectangle, when set, limits the floater before its shape is applied. The shape is
    // then intersected with it, or replaces the clip when none is set.
    if (!floaterClipRect.isEmpty())
        painter.setClipRect(floaterClipRect);
    // The floater's shape, scaled from its pixels onto its rectangle.
    const QTransform toScreen = QTransform::fromTranslate(floaterRect.left(), floaterRect.top())
                                    .scale(double(floaterRect.width()) / floater.Pixels.width(),
                                           double(floaterRect.height()) / floater.Pixels.height());
    QPainterPath shape;
    shape.addRegion(floater.Rgn);
    painter.setClipPath(toScreen.map(shape), floaterClipRect.isEmpty() ? Qt::ReplaceClip : Qt::IntersectClip);
    // Converted for the screen on every paint; the floater has no cache of its own.
    QImage shown = floater.Pixels.convertToFormat(QImage::Format_RGB32);
    ScreenColours::Apply(shown, screenColours);
    painter.drawImage(floaterRect, shown);
    painter.restore();
}

void TLEADImage::PaintRegionFrame(QPainter& painter) {
    if (frameType != kFrameAnimated || !HasRgn())
        return;
    // An outline traced from the region is kept until the region changes, so repeated ticks reuse
    // it.
    if (regionOutline.isEmpty()) {
        QPainterPath path;
        path.addRegion(region);
        regionOutline = path.simplified();
    }
    // Picture-to-client mapping. A picture 400 wide shown 200 wide halves every x, and
    // displayRect's corner is added.
    const QTransform toScreen = QTransform::fromTranslate(displayRect.left(), displayRect.top())
                                    .scale(double(displayRect.width()) / picture.width(),
                                           double(displayRect.height()) / picture.height());
    const QPainterPath outline = toScreen.map(regionOutline);
    painter.save();
    // The frame stays inside the client area and never draws over the scroll bars.
    painter.setClipRect(QRect(QPoint(0, 0), clientSize));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPath(outline);
    // Marching dashes: black over white, shifted on every tick of the frame timer.
    QPen dashes(Qt::black, 1, Qt::CustomDashLine);
    dashes.setDashPattern({4, 4});
    dashes.setDashOffset(frameDashOffset);
    painter.setPen(dashes);
    painter.drawPath(outline);
    painter.restore();
}

void TLEADImage::PaintRubberBand(QPainter& painter) {
    if (!marking)
        return;
    painter.save();
    // An inverting one-pixel pen: white in difference mode turns every pixel it covers around.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // The band is drawn in client coordinates, straight from the drag points.
    const QRect box = QRect(markStart, markEnd).normalized();
    switch (markingTool) {
    case mtRectangle:
        painter.drawRect(box);
        break;
    case mtRoundRect: {
        // The 25-pixel picture radius is scaled to the display, so a picture 400 wide shown 200
        // wide gives 12.5. The max guards against dividing by a zero width.
        const double corner = kRoundCorner / 2.0 * displayRect.width() / std::max(1, picture.width());
        painter.drawRoundedRect(box, corner, corner);
        break;
    }
    case mtEllipse:
        painter.drawEllipse(box);
        break;
    case mtFreehand:
        painter.drawPolyline(markTrail);
        break;
    case mtNone:
        break;
    }
    painter.restore();
}

void TLEADImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout is redone for the new size before OnResize is emitted, so handlers see the
    // updated rectangles.
    UpdateRects();
    emit OnResize();
}
