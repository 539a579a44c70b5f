/*
 * Builds the frame the effect dialogs share and routes its events to them. The constructor lays
 * out the window, the two headings, the two framed imaging controls and the two buttons, whose
 * clicks call the pure virtual handlers of the derived dialog. TrackBarChange either arms the
 * preview or calls UpdatePreview. Finish ends the showing, drops both pictures, then calls the
 * Finished hook. Esc and closing go through AbortBitBtnClick, and every showing is centred on the
 * screen.
 */
#include "EffectDialogFrame.h"
#include "Named.h"

#include "LEADImage.h"
#include "ScreenCentre.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// ShowOriginal decodes the original only to this size, so the reduced picture and its frame match.
constexpr int kFrameWidth = 232;
constexpr int kFrameHeight = 174;

// Returns the imaging control, not the frame; the frame and its layout belong to parent. name is
// the control's object name and caption its accessible name.
TLEADImage* PictureFrame(const char* name, const QString& caption, int left, const QColor& back,
                         QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(left, TEffectDialogFrame::kFramesTop, kFrameWidth, kFrameHeight);
    QPalette black = frame->palette();
    black.setColor(QPalette::Window, Qt::black);
    frame->setPalette(black);
    frame->setAutoFillBackground(true);
    auto* filling = new QVBoxLayout(frame);
    // The 2-pixel margins leave the sunken 2-pixel panel line uncovered by the picture.
    filling->setContentsMargins(2, 2, 2, 2);
    auto* picture = new TLEADImage(frame);
    Named(picture, name);
    picture->setAccessibleName(caption);
    picture->SetBackColor(back);
    picture->SetCenterImage(true);
    picture->SetPaintSizeMode(smFit);
    filling->addWidget(picture);
    return picture;
}

} // namespace

TEffectDialogFrame::TEffectDialogFrame(const QSize& client, const QColor& pictureBack, QWidget* parent)
    : QDialog(parent) {
    // No title-bar buttons: a showing ends with "OK" or "Abbrechen" (Esc counts as "Abbrechen").
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Effekte"));
    setFixedSize(client);
    // The house sans serif, small enough for the longest list entry and caption to fit.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);

    // Each heading ends at y 242, which is kFramesTop, so it sits directly over its frame; the x
    // values 16 and 264 match the frames' left edges.
    Heading(QStringLiteral("Original"), QRect(16, 224, 200, 18), this);
    Heading(QStringLiteral("Vorschau"), QRect(264, 224, 200, 18), this);
    LEADImage2 = PictureFrame("LEADImage2", QStringLiteral("Original"), 16, pictureBack, this);
    LEADImage1 = PictureFrame("LEADImage1", QStringLiteral("Vorschau"), 264, pictureBack, this);

    constexpr int kButtonWidth = 110;
    constexpr int kButtonHeight = 28;
    // Example for a 511 x 464 client: top = 464 - 10 - 28 = 426.
    const int top = client.height() - 10 - kButtonHeight;
    AbortBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                        QStringLiteral("Abbrechen"), this),
                        "AbortBitBtn");
    // Abbrechen sits 16 pixels from the right edge and OK 8 pixels left of it; at width 511 that
    // gives x 385 and x 267.
    AbortBitBtn->setGeometry(client.width() - 16 - kButtonWidth, top, kButtonWidth, kButtonHeight);
    SaveBitBtn =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    Named(SaveBitBtn, "SaveBitBtn");
    SaveBitBtn->setGeometry(AbortBitBtn->x() - 8 - kButtonWidth, top, kButtonWidth, kButtonHeight);
    // The default button answers Enter, so Enter counts as OK.
    SaveBitBtn->setDefault(true);
    // The lambdas call the virtual handlers, so each click reaches the derived dialog's override.
    connect(SaveBitBtn, &QPushButton::clicked, this, [this] { SaveBitBtnClick(); });
    connect(AbortBitBtn, &QPushButton::clicked, this, [this] { AbortBitBtnClick(); });
}

QLabel* TEffectDialogFrame::Heading(const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #000080; font: bold 15px 'Liberation Sans';"));
    label->setGeometry(geometry);
    return label;
}

QWidget* TEffectDialogFrame::AddFace(const char* name, const QRect& geometry) {
    auto* face = new QWidget(this);
    Named(face, name);
    face->setGeometry(geometry);
    face->hide();
    return face;
}

void TEffectDialogFrame::ShowOriginal(const QString& file) {
    LEADImage2->LoadReduced(file, kFrameWidth, kFrameHeight);
    // The preview is made of the same pixels and shown in the same colours.
    LEADImage1->SetMetadata(LEADImage2->Metadata());
}

void TEffectDialogFrame::TrackBarChange(bool buttonHeld) {
    if (buttonHeld) {
        PreviewArmed = true;
        return;
    }
    UpdatePreview();
}

// done first ends the modal loop with the result. The pictures are cleared after that, and
// Finished runs last so the dialog drops its own state after the pictures are gone.
void TEffectDialogFrame::Finish(int result) {
    done(result);
    LEADImage1->SetBitmap(TBitmap());
    LEADImage2->SetBitmap(TBitmap());
    Finished();
}

// QDialog::reject is not called; the derived AbortBitBtnClick ends the showing through Finish.
void TEffectDialogFrame::reject() {
    AbortBitBtnClick();
}

void TEffectDialogFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring after the base event places the dialog again at each showing.
    CentreOnScreen(*this);
}
