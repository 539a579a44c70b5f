// The object-name helper: the name always, the accessible name for widgets that are given one.
#include "Named.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

TEST(Named, NamesWidgetsAndActionsAndKeepsAnAccessibleNameOnlyWhereGiven) {
    QLabel label;
    EXPECT_EQ(Named(&label, "InfoLabel", QStringLiteral("Info")), &label);
    EXPECT_EQ(label.objectName(), QStringLiteral("InfoLabel"));
    EXPECT_EQ(label.accessibleName(), QStringLiteral("Info"));

    QLabel plain;
    plain.setAccessibleName(QStringLiteral("vorher"));
    Named(&plain, "Plain");
    EXPECT_EQ(plain.accessibleName(), QStringLiteral("vorher")); // not cleared by an empty caption

    QAction action(QStringLiteral("Öffnen"));
    EXPECT_EQ(Named(&action, "Open1")->objectName(), QStringLiteral("Open1"));
}
