// The two modal prompts of saving share one frame: TSavePrompt puts the "ACHTUNG:" heading and
// the two buttons into the side dialog. TSaveWizzard, the unsaved-changes prompt, lives here too.
#pragma once

#include "SideDialog.h"

#include <QString>

class QLabel;
class QPushButton;

class TSavePrompt : public TSideDialog {
    Q_OBJECT

public:
    // How wide the texts right of the side picture may run.
    static constexpr int kTextWidth = 337;

    QLabel* Label1;
    QPushButton* SaveBitBtn;
    QPushButton* AbortBitBtn;

protected:
    // programFolder ends with "/"; the side picture comes from its recom/ folder.
    TSavePrompt(const QString& programFolder, const QString& abortCaption, QWidget* parent);
};

// Shown before unsaved edits would be lost: "Speichern" accepts, "Nicht speichern" rejects.
class TSaveWizzard : public TSavePrompt {
    Q_OBJECT

public:
    explicit TSaveWizzard(const QString& programFolder, QWidget* parent = nullptr);

    QLabel* Label3;
    QLabel* Label2;
};
