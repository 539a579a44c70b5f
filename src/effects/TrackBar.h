// TTrackBar: the effect dialogs' track bar. It reports its changes as the dialogs' rules read a
// track bar: each move during a drag with the mouse button held, and once more after the button is
// released; a move without a drag (a click beside the handle, a key) as a move with the button held
// followed by its release. A handler that only arms on a held move and computes on a release
// therefore computes once per drag and once per click or key.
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
};
