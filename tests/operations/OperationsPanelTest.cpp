// The operations panel: its pictures, their cursors, clicks and the enabled state they follow.
#include "OperationsPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the operations panel's pictures through real mouse, key and accessibility events, and
// reads their reaction from the Clicked signal. The first test checks each sampled picture's
// position, size, label, kind and cursor. The second checks that clicks reach only enabled buttons
// once EffectsPanelEnter has run after setEnabled, and that the undo picture keeps its own state.
// The third checks screen-reader roles, names and actions, the Tab order, and the keyboard
// presses. Clicks counts the Clicked signals from one left click at (60, 10), inside every 148 x
// 21-to-23 picture, so 0 means the picture ignored the click.
int Clicks(TOperationPicture* picture) {
    QSignalSpy clicks(picture, &TOperationPicture::Clicked);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    return int(clicks.count());
}

// Headings and buttons share the left edge 7 and the width 148. The height may lie anywhere from
// 21 to 23. A heading shows the forbidden cursor and a button the pointing hand.
TEST(OperationsPanel, HoldsEveryPictureAtItsPlace) {
    TOperationsPanel panel;
    struct Case {
        const char* name;
        int top;
        const char* label;
        bool heading;
    };
    const Case cases[] = {
        {"Image2", 8, "Bildrotation", true},
        {"Image3", 30, "Bild nach links drehen", false},
        {"Image7", 115, "Bild horizontal spiegeln", false},
        {"Image8", 140, "Bildmanipulation", true},
        {"Image10", 185, "Größe verändern", false},
        {"Image12", 229, "Automatisch verbessern", false},
        {"Image13", 255, "Bildeffekte", true},
        {"Image16", 322, "Schärfer / Weichzeichner", false},
        {"Image18", 370, "Zusatzfunktionen", true},
        {"Image20", 415, "Stapelbearbeitung", false},
        {"UndoImage", 445, "Bearbeitung rückgängig", false},
    };
    for (const Case& c : cases) {
        TOperationPicture* picture = panel.Picture(QString::fromLatin1(c.name));
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->geometry().topLeft(), QPoint(7, c.top)) << c.name;
        EXPECT_EQ(picture->width(), 148) << c.name;
        EXPECT_GE(picture->height(), 21) << c.name;
        EXPECT_LE(picture->height(), 23) << c.name;
        EXPECT_EQ(picture->Label(), QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(picture->PictureKind() == TOperationPicture::Kind::Heading, c.heading) << c.name;
        EXPECT_EQ(picture->cursor().shape(), c.heading ? Qt::ForbiddenCursor : Qt::PointingHandCursor)
            << c.name;
    }
    // Beyond the sampled rows, each name from Image2 to Image20 (19 names) must resolve to a
    // picture.
    for (int n = 2; n <= 20; ++n)
        EXPECT_NE(panel.Picture(QStringLiteral("Image%1").arg(n)), nullptr) << n;
    // SelectVariablesPanel() must return the very child registered under that object name.
    EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("SelectVariablesPanel")),
              panel.SelectVariablesPanel());
    EXPECT_EQ(panel.width(), 170);
}

TEST(OperationsPanel, ButtonsFollowThePanelAndHeadingsNeverReact) {
    TOperationsPanel panel;
    panel.show();
    // setEnabled is followed by EffectsPanelEnter in each step, the call after which the pictures
    // are expected to show the panel's state.
    panel.setEnabled(false);
    panel.EffectsPanelEnter();
    TOperationPicture* rotate = panel.Picture(QStringLiteral("Image3"));
    // The disabled rendering is kept so the test can later require that enabling changes how the
    // picture looks, not only whether it reacts.
    const QImage disabledLook = rotate->grab().toImage();
    EXPECT_EQ(Clicks(rotate), 0);

    panel.setEnabled(true);
    panel.EffectsPanelEnter();
    EXPECT_EQ(Clicks(rotate), 1);
    EXPECT_NE(rotate->grab().toImage(), disabledLook);
    // Headings stay deaf to clicks even while the panel is enabled.
    for (const char* heading : {"Image2", "Image8", "Image13", "Image18"})
        EXPECT_EQ(Clicks(panel.Picture(QString::fromLatin1(heading))), 0) << heading;

    // The undo picture follows the undo history, not the panel.
    TOperationPicture* undo = panel.Picture(QStringLiteral("UndoImage"));
    // Disabling the undo picture and then re-entering the enabled panel must leave it disabled.
    undo->setEnabled(false);
    panel.EffectsPanelEnter();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(Clicks(undo), 0);
}

// Every picture must expose an action interface. Only an enabled button may offer the press
// action, in both the disabled and the enabled pass.
TEST(OperationsPanel, ScreenReadersAndKeyboardUsersReachEveryButton) {
    TOperationsPanel panel;
    panel.show();
    const QList<TOperationPicture*> pictures =
        panel.SelectVariablesPanel()->findChildren<TOperationPicture*>();
    // The list is taken once and reused in both passes, so its count of 20 fixes which pictures
    // are checked.
    ASSERT_EQ(pictures.size(), 20);
    for (const bool enabled : {false, true}) {
        panel.setEnabled(enabled);
        panel.EffectsPanelEnter();
        for (TOperationPicture* picture : pictures) {
            const std::string name = picture->objectName().toStdString();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
            ASSERT_NE(accessible, nullptr) << name;
            EXPECT_EQ(accessible->text(QAccessible::Name), picture->Label()) << name;
            const bool button = picture->PictureKind() == TOperationPicture::Kind::Button;
            EXPECT_EQ(accessible->role(), button ? QAccessible::Button : QAccessible::StaticText) << name;
            EXPECT_EQ(bool(accessible->state().disabled), !picture->isEnabled()) << name;
            ASSERT_NE(accessible->actionInterface(), nullptr) << name;
            EXPECT_EQ(accessible->actionInterface()->actionNames().contains(
                          QAccessibleActionInterface::pressAction()),
                      button && picture->isEnabled())
                << name;
        }
    }

    // With the keyboard: Tab goes from button to button, top to bottom, past the headings.
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.setFocus();
    QStringList order;
    // Sixteen Tab presses visit the 15 buttons Image3 to Image20 and UndoImage, skipping the
    // headings Image2, Image8, Image13 and Image18. Each step dereferences the focus widget, so
    // focus must never be lost.
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, (QStringList{"Image3", "Image4", "Image5", "Image6", "Image7", "Image9", "Image10",
                                  "Image11", "Image12", "Image14", "Image15", "Image16", "Image17", "Image19",
                                  "Image20", "UndoImage"}));

    // Space or Return on the focused button, or a screen reader's press, runs it.
    TOperationPicture* rotate = panel.Picture(QStringLiteral("Image3"));
    // Space, Return and the accessible press each count once, so the total of 3 shows that no path
    // fires twice or not at all.
    QSignalSpy clicks(rotate, &TOperationPicture::Clicked);
    rotate->setFocus();
    QTest::keyClick(rotate, Qt::Key_Space);
    QTest::keyClick(rotate, Qt::Key_Return);
    QAccessible::queryAccessibleInterface(rotate)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 3);
    TOperationPicture* heading = panel.Picture(QStringLiteral("Image2"));
    QSignalSpy headingClicks(heading, &TOperationPicture::Clicked);
    // Press on a heading emits nothing, matching its missing press action.
    heading->Press();
    EXPECT_EQ(headingClicks.count(), 0);
}

} // namespace
