/*
 * Builds the operations panel and the picture widgets it holds. A table of specs drives
 * construction: each row becomes a TOperationPicture placed at a fixed position inside the white
 * SelectVariablesPanel and stored in a map under its object name. Each picture draws itself as a
 * coloured heading band or as an icon with a label, unless a replacement image was set with
 * SetPicture. Clicks, the keyboard and a screen reader's press action all go through Press, so
 * they share one check on kind and enabled state. EffectsPanelEnter, run when the panel gains
 * focus, copies the panel's enabled state to every picture except Image2, Image13, Image18 and
 * UndoImage.
 */
#include "OperationsPanel.h"
#include "Named.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

// Left edge of every picture inside SelectVariablesPanel, which sits inside the 170-pixel panel's
// 3-pixel layout margins.
constexpr int kPictureLeft = 7;
// Width shared by all pictures; Draw derives the label room from it.
constexpr int kPictureWidth = 148;

// One row of the picture table: top is the y position inside SelectVariablesPanel, name becomes
// the object name and map key, and icon is read only for buttons, because the constructor passes
// an empty icon for headings.
struct PictureSpec {
    int top;
    const char* name;
    const char* label;
    TOperationPicture::Kind kind;
    QStyle::StandardPixmap icon;
};

// The panel's pictures, top to bottom.
const PictureSpec kPictures[] = {
    {8, "Image2", "Bildrotation", TOperationPicture::Kind::Heading, QStyle::SP_CustomBase},
    {30, "Image3", "Bild nach links drehen", TOperationPicture::Kind::Button, QStyle::SP_ArrowBack},
    {52, "Image4", "Bild nach rechts drehen", TOperationPicture::Kind::Button, QStyle::SP_ArrowForward},
    {73, "Image5", "Bild umdrehen", TOperationPicture::Kind::Button, QStyle::SP_BrowserReload},
    {94, "Image6", "Bild vertikal spiegeln", TOperationPicture::Kind::Button, QStyle::SP_ArrowDown},
    {115, "Image7", "Bild horizontal spiegeln", TOperationPicture::Kind::Button, QStyle::SP_ArrowRight},
    {140, "Image8", "Bildmanipulation", TOperationPicture::Kind::Heading, QStyle::SP_CustomBase},
    {163, "Image9", "Bild zuschneiden", TOperationPicture::Kind::Button, QStyle::SP_TitleBarNormalButton},
    {185, "Image10", "Größe verändern", TOperationPicture::Kind::Button, QStyle::SP_TitleBarMaxButton},
    {207, "Image11", "Papierabzüge vorbereiten", TOperationPicture::Kind::Button,
     QStyle::SP_FileDialogDetailedView},
    {229, "Image12", "Automatisch verbessern", TOperationPicture::Kind::Button, QStyle::SP_DialogApplyButton},
    {255, "Image13", "Bildeffekte", TOperationPicture::Kind::Heading, QStyle::SP_CustomBase},
    {278, "Image14", "Helligkeit/Kontrast/Farbe", TOperationPicture::Kind::Button, QStyle::SP_DesktopIcon},
    {300, "Image15", "Farbkorrektur RGB", TOperationPicture::Kind::Button, QStyle::SP_DriveDVDIcon},
    {322, "Image16", "Schärfer / Weichzeichner", TOperationPicture::Kind::Button,
     QStyle::SP_FileDialogContentsView},
    {344, "Image17", "weitere Bildeffekte", TOperationPicture::Kind::Button, QStyle::SP_FileDialogListView},
    {370, "Image18", "Zusatzfunktionen", TOperationPicture::Kind::Heading, QStyle::SP_CustomBase},
    {393, "Image19", "Rote Augen entfernen", TOperationPicture::Kind::Button, QStyle::SP_DialogNoButton},
    {415, "Image20", "Stapelbearbeitung", TOperationPicture::Kind::Button, QStyle::SP_DirIcon},
    {445, "UndoImage", "Bearbeitung rückgängig", TOperationPicture::Kind::Button, QStyle::SP_ArrowLeft},
};

// The heading bands: orange, red, blue, green.
QColor BandOf(const char* name) {
    // Looks up the band colour by object name; any other name gives an invalid QColor, which only
    // buttons receive, and Draw never fills a button with its band.
    const QString heading = QString::fromLatin1(name);
    if (heading == QLatin1String("Image2"))
        return QColor(255, 140, 0);
    if (heading == QLatin1String("Image8"))
        return QColor(200, 30, 30);
    if (heading == QLatin1String("Image13"))
        return QColor(30, 80, 190);
    if (heading == QLatin1String("Image18"))
        return QColor(30, 140, 50);
    return QColor();
}

// Decides which pictures take the panel's enabled state in EffectsPanelEnter; a name not listed
// here follows the panel.
bool FollowsThePanel(const QString& name) {
    return name != QLatin1String("Image2") && name != QLatin1String("Image13") &&
           name != QLatin1String("Image18") && name != QLatin1String("UndoImage");
}

// The label's font: the house sans serif at 11 pixels, smaller where a label would not fit.
QFont LabelFont(const QString& label, int room, bool bold) {
    // Tries 11, 10, 9 and then 8 pixels and stops at the first size whose text advance fits
    // `room`; if none fits, the loop ends with 8 pixels set and the label may overflow.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(bold);
    for (int pixels = 11; pixels > 7; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(label) <= room)
            break;
    }
    return font;
}

// What a screen reader learns of a picture: a button (with its press action) or a heading's
// text, named by its label, with its enabled state.
class OperationPictureAccessible : public QAccessibleWidget {
public:
    // The role depends on the picture's kind: buttons are announced as buttons, headings as static
    // text.
    explicit OperationPictureAccessible(TOperationPicture* picture)
        : QAccessibleWidget(picture, picture->PictureKind() == TOperationPicture::Kind::Button
                                         ? QAccessible::Button
                                         : QAccessible::StaticText) {}

    // The press action is offered only by an enabled button and is put first so it is the default
    // action; headings and disabled buttons offer only the base actions.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Picture()->PictureKind() == TOperationPicture::Kind::Button && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    // The press goes through Press, so a screen reader gets the same kind and enabled checks as a
    // click.
    void doAction(const QString& name) override {
        if (name == pressAction())
            Picture()->Press();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The factory below creates this interface only for TOperationPicture objects, so the widget
    // always has this type.
    TOperationPicture* Picture() const { return static_cast<TOperationPicture*>(widget()); }
};

// Qt asks this factory for each object's class name; returning nullptr leaves the object to Qt's
// default interfaces. Only the exact class name matches.
QAccessibleInterface* OperationPictureAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TOperationPicture") && object && object->isWidgetType())
        return new OperationPictureAccessible(static_cast<TOperationPicture*>(object));
    return nullptr;
}

} // namespace

// Headings show the forbidden cursor and can never take keyboard focus; buttons show the hand
// cursor and are reached with Tab.
TOperationPicture::TOperationPicture(Kind kind, const QString& label, const QColor& band, const QIcon& icon,
                                     QWidget* parent)
    : QWidget(parent), kind(kind), label(label), band(band), icon(icon) {
    setCursor(kind == Kind::Button ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    setToolTip(label);
    // A screen reader names each picture by its label; keyboard users reach the buttons with Tab.
    setAccessibleName(label);
    setFocusPolicy(kind == Kind::Button ? Qt::TabFocus : Qt::NoFocus);
}

// The single gate for every kind of activation: headings never emit Clicked, and disabled buttons
// don't either, whatever the source.
void TOperationPicture::Press() {
    if (kind == Kind::Button && isEnabled())
        emit Clicked();
}

// Space, Return and Enter are consumed here; every other key goes to QWidget so the usual handling
// stays.
void TOperationPicture::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Press();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Renders into a fresh image of the widget's current size. Draw fills the whole rectangle for both
// kinds, so the image has no undrawn pixels. A replacement image set with SetPicture is ignored
// here.
QImage TOperationPicture::Look(bool enabled) const {
    QImage look(size(), QImage::Format_RGB32);
    QPainter painter(&look);
    Draw(painter, enabled);
    return look;
}

// The new image takes effect on the next paint, which update schedules.
void TOperationPicture::SetPicture(const QImage& newPicture) {
    picture = newPicture;
    update();
}

// A replacement image is drawn at the origin without scaling; otherwise the look follows the
// current enabled state.
void TOperationPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture.isNull())
        painter.drawImage(0, 0, picture);
    else
        Draw(painter, isEnabled());
    // The focus frame is drawn over either look, inset by one pixel, so a replaced picture still
    // shows focus.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// Lays out a picture from its size. For a 148x21 button, side is 17: the icon fills (2,2)-(18,18),
// the label starts at x 23 with 148-17-8 = 123 pixels of room. A 22-pixel-high heading gets 140
// pixels of room and its text starts at x 6.
void TOperationPicture::Draw(QPainter& painter, bool enabled) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = height() - 4;
    const QFont font =
        LabelFont(label, kind == Kind::Heading ? width() - 8 : width() - side - 8, kind == Kind::Heading);
    if (kind == Kind::Heading) {
        painter.fillRect(rect(), band);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
        return;
    }
    painter.fillRect(rect(), Qt::white);
    // Disabled buttons use the icon's disabled mode so the icon greys with the label.
    icon.paint(&painter, QRect(2, 2, side, side), Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    painter.setFont(font);
    painter.setPen(enabled ? QColor(0, 0, 128) : QColor(160, 160, 160));
    painter.drawText(rect().adjusted(side + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
}

// Only a left-button release still inside the rectangle presses, so dragging off the picture
// before releasing cancels the click.
void TOperationPicture::mouseReleaseEvent(QMouseEvent* event) {
    // Headings never react; a disabled button gets no mouse events at all.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Press();
}

// The drawn look depends on isEnabled, so an enabled change must repaint; the event is then passed
// on to QWidget.
void TOperationPicture::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

// Sets up the sunken 170-pixel frame, fills it with the white SelectVariablesPanel and creates one
// picture per table row.
TOperationsPanel::TOperationsPanel(QWidget* parent) : QFrame(parent) {
    // The comma expression runs installFactory once per process, however many panels are built.
    static const bool accessible = (QAccessible::installFactory(OperationPictureAccessibleFactory), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("EffectsPanel"));
    setFixedWidth(170);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(3);
    // Strong focus lets the panel receive focusInEvent, which re-syncs the buttons through
    // EffectsPanelEnter.
    setFocusPolicy(Qt::StrongFocus);
    selectVariablesPanel = Named(new QWidget(this), "SelectVariablesPanel");
    // Auto-fill with a white Window colour paints the inner panel white behind the pictures.
    selectVariablesPanel->setAutoFillBackground(true);
    QPalette white = selectVariablesPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    selectVariablesPanel->setPalette(white);
    auto* filling = new QVBoxLayout(this);
    filling->setContentsMargins(3, 3, 3, 3);
    filling->addWidget(selectVariablesPanel);
    // Pictures are children of SelectVariablesPanel, so their geometry is relative to it; the map
    // key is read back from objectName after Named, which is the name Picture() looks up.
    for (const PictureSpec& spec : kPictures) {
        const QIcon icon =
            spec.kind == TOperationPicture::Kind::Button ? style()->standardIcon(spec.icon) : QIcon();
        auto* picture = new TOperationPicture(spec.kind, QString::fromUtf8(spec.label), BandOf(spec.name),
                                              icon, selectVariablesPanel);
        Named(picture, spec.name);
        // Headings are 22 pixels high and buttons 21, matching the gaps between the rows' top
        // values.
        picture->setGeometry(kPictureLeft, spec.top, kPictureWidth,
                             spec.kind == TOperationPicture::Kind::Heading ? 22 : 21);
        pictures.insert(picture->objectName(), picture);
    }
}

// isEnabled is the panel's effective state, so a panel disabled through an ancestor disables the
// following buttons too.
void TOperationsPanel::EffectsPanelEnter() {
    for (TOperationPicture* picture : std::as_const(pictures))
        if (FollowsThePanel(picture->objectName()))
            picture->setEnabled(isEnabled());
}

// The base handler runs first, then the buttons take the panel's enabled state on every focus
// gain.
void TOperationsPanel::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    EffectsPanelEnter();
}
