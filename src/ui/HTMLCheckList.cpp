#include "HTMLCheckList.h"

#include <QPaintEvent>
#include <QPainter>

THTMLCheckList::THTMLCheckList(QWidget* parent) : THTMListBox(parent) {
    // Ticking is what this list is for; one entry is the current one at a time.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries are drawn within the list's width; a long name is cut, not scrolled to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void THTMLCheckList::SetItems(const QStringList& texts) {
    Clear();
    for (const QString& text : texts) {
        AddItem(text);
        QListWidgetItem* entry = item(count() - 1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
}

bool THTMLCheckList::Checked(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void THTMLCheckList::SetChecked(int index, bool on) {
    if (QListWidgetItem* entry = item(index))
        entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

int THTMLCheckList::CheckedCount() const {
    int ticked = 0;
    for (int i = 0; i < count(); ++i)
        ticked += Checked(i) ? 1 : 0;
    return ticked;
}

QString THTMLCheckList::CheckedItemText(int k) const {
    for (int i = 0; i < count(); ++i) {
        if (Checked(i) && k-- == 0)
            return ItemText(i);
    }
    return QString();
}

void THTMLCheckList::paintEvent(QPaintEvent* event) {
    THTMListBox::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QColor(128, 128, 128));
    for (const QListWidgetItem* entry : selectedItems()) {
        const QRect rect = visualItemRect(entry);
        if (!rect.intersects(event->rect()))
            continue;
        // Inside the entry's own rectangle, so repainting the entry alone removes it again.
        painter.drawLine(rect.left() + 1, rect.bottom(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.top() + 1, rect.right(), rect.bottom());
    }
}
