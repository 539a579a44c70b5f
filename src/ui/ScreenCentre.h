// Dialogs that open centred on the screen rather than over the window that opened them.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Moves a window that is being shown to the middle of its screen (the primary one when it has
// none yet).
inline void CentreOnScreen(QWidget& window) {
    const QScreen* shownOn = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(shownOn->availableGeometry().center());
    window.move(frame.topLeft());
}
