// TResizeForm, the batch resize dialog "Größe": the new width of every picture; each height
// follows from the picture's own aspect ratio. The typed text stays between showings.
#pragma once

#include "BatchDialog.h"

class QLineEdit;

class TResizeForm : public TBatchDialog {
    Q_OBJECT

public:
    // programFolder ends with "/"; the prompts refuse a text that is no width.
    TResizeForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* SaveBitBtn = nullptr;

    // "OK": takes Edit1's width, or says that the text is none and keeps the dialog open.
    void SaveBitBtnClick();
    // The width in pixels taken by "OK".
    int NewWidth = 0;
};
