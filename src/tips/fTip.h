// TTipForm, the tips dialog: shows the installed tips one after the other, from the first at
// every showing, until the first missing tip file.
#pragma once

#include "TipFrame.h"

class TTipForm : public TTipFrame {
    Q_OBJECT

public:
    // programFolder ends with "/"; the tips come from its tips/ folder, the picture from recom/.
    // The marker that the tips are not wanted goes into workspaceFolder (empty: programFolder).
    TTipForm(Prompts& prompts, const QString& programFolder, const QString& workspaceFolder = QString(),
             QWidget* parent = nullptr);

    QPushButton* NextTipBitBtn;
    // The number of the tip last requested.
    int TipNumber = 0;

    // Every showing starts again at the first tip with "nächster Tipp" enabled.
    void FormActivate();
    // "nächster Tipp".
    void NextTipBitBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The next tip replaces the text; without its file the text stays and the button goes off.
    void ShowNextTip();

    QString programFolder;
};
