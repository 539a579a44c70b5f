// TEffectDialogFrame: what the two effect dialogs share. A fixed window with the caption "Effekte"
// and no title-bar buttons, centred on the screen at each showing; below the dialog's faces the
// captions "Original" and "Vorschau", each over a lowered black frame whose imaging control shows
// its picture fitted and centred; and the buttons "OK" and "Abbrechen".
#pragma once

#include <QColor>
#include <QDialog>
#include <QSize>

class QLabel;
class QPushButton;
class TLEADImage;

class TEffectDialogFrame : public QDialog {
    Q_OBJECT

public:
    TLEADImage* LEADImage1 = nullptr; // "Vorschau": the picture with the current setting
    TLEADImage* LEADImage2 = nullptr; // "Original": the working copy as it is
    QPushButton* SaveBitBtn = nullptr;
    QPushButton* AbortBitBtn = nullptr;
    // The preview may be recomputed (each dialog's rules say when it is set and cleared).
    bool PreviewArmed = false;

    // "OK" and "Abbrechen".
    virtual void SaveBitBtnClick() = 0;
    virtual void AbortBitBtnClick() = 0;
    // The change handler of the track bars: a move with the mouse button held only arms the
    // preview, so that a drag recomputes once, after its release.
    void TrackBarChange(bool buttonHeld);
    // Recomputes the preview if it is armed.
    virtual void UpdatePreview() = 0;

    // Where the faces end and the two frames begin.
    static constexpr int kFramesTop = 242;

protected:
    // client: the window's client size; pictureBack: the colour around a fitted picture.
    TEffectDialogFrame(const QSize& client, const QColor& pictureBack, QWidget* parent);

    // A bold navy heading or caption at the given place.
    static QLabel* Heading(const QString& text, const QRect& geometry, QWidget* parent);
    // A face: a panel at the given place, hidden until its showing.
    QWidget* AddFace(const char* name, const QRect& geometry);
    // The "Original" frame shows the file, decoded only as finely as the frame needs.
    void ShowOriginal(const QString& file);
    // Ends the showing with the result. Both pictures are dropped: each showing loads them anew,
    // and a full-size result would otherwise stay in memory until then.
    void Finish(int result);
    // What a dialog drops besides the pictures when a showing ends.
    virtual void Finished() {}

    // Esc counts as "Abbrechen".
    void reject() override;
    void showEvent(QShowEvent* event) override;
};
