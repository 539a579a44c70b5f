#include "TrackBar.h"

#include <QMouseEvent>
#include <QSignalBlocker>

TTrackBar::TTrackBar(const char* name, const QString& caption, int minimum, int maximum, int tickInterval,
                     const QRect& geometry, QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
    setObjectName(QString::fromLatin1(name));
    setAccessibleName(caption);
    setGeometry(geometry);
    setRange(minimum, maximum);
    setTickInterval(tickInterval);
    setTickPosition(QSlider::TicksBothSides);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QSlider::valueChanged, this, [this] {
        emit Change(true);
        if (isSliderDown() || buttonHeld) {
            movedWhileHeld = true;
            return;
        }
        emit Change(false);
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        movedWhileHeld = false;
        emit Change(false);
    });
}

void TTrackBar::SetPositionQuietly(int position) {
    const QSignalBlocker quiet(this);
    setValue(position);
}

void TTrackBar::mousePressEvent(QMouseEvent* event) {
    // Set before the slider handles the press: a press on the groove moves the bar at once.
    buttonHeld = true;
    QSlider::mousePressEvent(event);
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    // The slider ends the groove's auto-repeat here, and reports the end of a handle drag itself.
    QSlider::mouseReleaseEvent(event);
    if (event->buttons() != Qt::NoButton)
        return;
    buttonHeld = false;
    if (movedWhileHeld) {
        movedWhileHeld = false;
        emit Change(false);
    }
}

void TTrackBar::hideEvent(QHideEvent* event) {
    // A hidden bar sees no release; a button left marked as held would keep later keys from computing.
    buttonHeld = false;
    movedWhileHeld = false;
    QSlider::hideEvent(event);
}
