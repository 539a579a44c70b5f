#include "TrackBar.h"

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
        if (!isSliderDown())
            emit Change(false);
    });
    connect(this, &QSlider::sliderReleased, this, [this] { emit Change(false); });
}

void TTrackBar::SetPositionQuietly(int position) {
    const QSignalBlocker quiet(this);
    setValue(position);
}
