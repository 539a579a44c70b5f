// The two ways a user leaves a dialog without its main button: its closing button ("Abbrechen", or
// "Schließen" where that is the only one) and Escape. Each must close the dialog the same way.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// open() brings the dialog up again and resets what check() reads; then the button is clicked, or
// Escape pressed where the dialog has its focus, as a user's key goes. After each way the dialog
// must be hidden with the given result, and check() tests what that way left behind. Every failure
// names the dialog and the way.
inline void ExpectButtonAndEscapeClose(QDialog& dialog, QAbstractButton* button, int result,
                                       const std::function<void()>& open,
                                       const std::function<void()>& check = {}) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(dialog.objectName().toStdString() + ": " +
                     (escape ? std::string("Escape") : "\"" + button->text().toStdString() + "\""));
        open();
        if (escape) {
            QWidget* focus = dialog.focusWidget();
            QTest::keyClick(focus ? focus : &dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), result);
        if (check)
            check();
    }
}
