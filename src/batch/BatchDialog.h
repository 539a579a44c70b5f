// What the three batch dialogs share beside the side dialog's frame: the batch side picture, the
// heading "Stapelbearbeitung" with "(Bearbeitung aller Bilder)", the prompts, and "Abbrechen",
// which cancels as the Escape key and the close box do.
#pragma once

#include "SideDialog.h"

class Prompts;

class TBatchDialog : public TSideDialog {
    Q_OBJECT

public:
    // How wide the texts right of the side picture may run.
    static constexpr int kTextWidth = kClientWidth - kTextLeft - 8;

    // Before every showing: a scripted showing starts from a cancelled result as exec() does.
    void FormActivate() { setResult(QDialog::Rejected); }

    QPushButton* AbortBitBtn = nullptr;

protected:
    // name: the object name; programFolder ends with "/"; abortSlot: the place of "Abbrechen" in
    // the bottom row, 0 the rightmost.
    TBatchDialog(const char* name, const QString& caption, Prompts& prompts, const QString& programFolder,
                 int abortSlot, QWidget* parent);

    // The bold "Stapelbearbeitung" with "(Bearbeitung aller Bilder)" beside it.
    void AddHeading();
    // A button of the bottom row as wide as "Abbrechen".
    QPushButton* AddButton(const char* name, const QString& caption, QStyle::StandardPixmap icon, int slot,
                           bool glyphRight = false);
    // A label in the text column, its text its accessible name.
    QLabel* AddLabel(const char* name, const QString& text, const QRect& geometry);

    Prompts& prompts;
};
