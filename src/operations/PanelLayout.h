// What the crop and red-eye panels share: the side panel's frame and width, the bold navy heading,
// and naming a control after the design.
#pragma once

#include "Named.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QString>

namespace PanelLayout {

// The right-hand panels are as wide as the operations panel.
constexpr int kSidePanelWidth = 170;

// 170 pixels wide with a lowered bevel.
inline void SetUpSidePanel(QFrame* panel) {
    panel->setFixedWidth(kSidePanelWidth);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
}

// A panel's heading: bold navy.
inline void MakeHeading(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette navy = label->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(navy);
    label->setWordWrap(true);
}

} // namespace PanelLayout
