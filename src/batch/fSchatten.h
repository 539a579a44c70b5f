// TSchattenForm, the batch shadow dialog "Schatten": the background colour onto which the
// shadow darkens, chosen in the system colour dialog. White at first; a colour once chosen stays
// chosen for later runs.
#pragma once

#include "BatchDialog.h"

#include <QColor>

class QFrame;

class TSchattenForm : public TBatchDialog {
    Q_OBJECT

public:
    // programFolder ends with "/"; the prompts show the system colour dialog.
    TSchattenForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    QColor BackgroundColor = Qt::white;

    // "Hintergrund Farbe": the system colour dialog; a confirmed colour becomes the background.
    void BKGColorButtonClick();

    QLabel* Label3 = nullptr;
    QPushButton* BKGColorButton = nullptr;
    QFrame* BKGColorPanel = nullptr;
    QPushButton* WeiterBitBtn = nullptr;

private:
    // The swatch shows BackgroundColor and tells a screen reader its channels.
    void ShowBackgroundColor();
};
