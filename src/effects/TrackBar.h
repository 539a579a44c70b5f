// TTrackBar: the effect dialogs' track bar. It reports its changes as the dialogs' rules read a
// track bar: each move while a mouse button is held on it (a drag of the handle, or the auto-repeat
// of a press on the groove) as a move with the button held, and once more after the button is
// released; a move without the button held (a key) as a move with the button held followed by its
// release. A handler that only arms on a held move and computes on a release therefore computes once
// per drag, per press on the groove and per key.
#pragma once

#include <QSlider>

class TTrackBar : public QSlider {
    Q_OBJECT

public:
    // Ticks every tickInterval on both sides, the hand cursor; caption: the accessible name.
    TTrackBar(const char* name, const QString& caption, int minimum, int maximum, int tickInterval,
              const QRect& geometry, QWidget* parent);

    // Sets the position without reporting a change.
    void SetPositionQuietly(int position);

signals:
    void Change(bool buttonHeld);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A mouse button is down on the bar; the slider counts only a drag of the handle as held.
    bool buttonHeld = false;
    // The bar moved while the button was held and the release has not been reported yet.
    bool movedWhileHeld = false;
};
