// THTMLCheckList: the thumbnail list's entries with a check box each, for choosing pictures to
// print. It draws its entries with the same delegate as THTMListBox; the selected entry gets a
// one-pixel grey shadow besides the highlight.
#pragma once

#include "HTMListBox.h"

#include <QStringList>

class THTMLCheckList : public THTMListBox {
    Q_OBJECT

public:
    explicit THTMLCheckList(QWidget* parent = nullptr);

    // Replaces every item by the given entry strings, all unticked.
    void SetItems(const QStringList& texts);
    bool Checked(int index) const;
    void SetChecked(int index, bool on);
    // How many items are ticked.
    int CheckedCount() const;
    // The text of the k-th ticked item (k counted from 0 over the ticked items in list order);
    // empty when fewer are ticked.
    QString CheckedItemText(int k) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
