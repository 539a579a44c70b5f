#include "HTMListBox.h"

#include "Codecs.h"
#include "SeriesNames.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QString kImageStart = QStringLiteral("<IMG src=\"file://");
const QString kImageEnd = QStringLiteral("\" align=\"top\">");

// Draws an entry: the thumbnail at the top left, the caption beside it.
class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(THTMListBox* list) : QStyledItemDelegate(list), list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        const THTMEntry entry = ParseHTMEntry(index.data(Qt::DisplayRole).toString());
        // A check list's entry keeps its check box at the left, the picture starts after it.
        int imageLeft = option.rect.left();
        if (background.features & QStyleOptionViewItem::HasCheckIndicator)
            imageLeft =
                option.widget->style()
                    ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &background, option.widget)
                    .right() +
                4;
        int textLeft = imageLeft + 2;
        if (!entry.ImagePath.isEmpty()) {
            const QImage image = list->EntryImage(entry.ImagePath);
            if (!image.isNull()) {
                painter->drawImage(QPoint(imageLeft, option.rect.top()), image);
                textLeft = imageLeft + image.width() + 4;
            }
        }
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            // The whole row reads as highlighted: a band of the highlight colour runs around the
            // thumbnail too, over the white margin of its frame.
            const int band = 3;
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), band, Qt::SolidLine,
                                 Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(band / 2.0, band / 2.0, -band / 2.0, -band / 2.0));
            painter->restore();
        }
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const QRect textRect(textLeft, option.rect.top() + 2, option.rect.right() - textLeft - 2,
                             option.rect.height() - 4);
        painter->save();
        painter->setClipRect(textRect);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          FittedCaption(entry.Caption, QFontMetrics(option.font), textRect.size()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), list->ItemHeight());
    }

private:
    THTMListBox* list;
};

} // namespace

QString FittedCaption(const QString& caption, const QFontMetrics& metrics, QSize room) {
    const QRect wrapped = metrics.boundingRect(QRect(QPoint(0, 0), room),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    if (wrapped.width() <= room.width() && wrapped.height() <= room.height())
        return caption;
    return metrics.elidedText(caption, Qt::ElideMiddle, room.width());
}

THTMEntry ParseHTMEntry(const QString& text) {
    // The series' entries are split where their names allow, also when a name holds the tag's end.
    if (const std::optional<SeriesNames::EntryParts> parts = SeriesNames::SplitEntryText(text);
        parts && text.startsWith(kImageStart))
        return {parts->thumbnail, parts->displayName};
    if (!text.startsWith(kImageStart, Qt::CaseInsensitive))
        return {QString(), text};
    const qsizetype end = text.indexOf(kImageEnd, kImageStart.size(), Qt::CaseInsensitive);
    if (end < 0)
        return {QString(), text};
    return {text.mid(kImageStart.size(), end - kImageStart.size()), text.mid(end + kImageEnd.size())};
}

THTMListBox::THTMListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new EntryDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
}

void THTMListBox::SetItemHeight(int height) {
    itemHeight = height;
    doItemsLayout();
}

QString THTMListBox::ItemText(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void THTMListBox::AddItem(const QString& text) {
    InsertItem(count(), text);
}

void THTMListBox::InsertItem(int index, const QString& text) {
    auto* entry = new QListWidgetItem(text);
    // A long name does not fit beside its thumbnail in the narrow list; the hint shows it whole.
    entry->setToolTip(ParseHTMEntry(text).Caption);
    // A screen reader announces the name, not the entry's HTML.
    entry->setData(Qt::AccessibleTextRole, ParseHTMEntry(text).Caption);
    insertItem(index, entry);
}

void THTMListBox::DeleteItem(int index) {
    // Every new or renewed entry points to a thumbnail file of its own, so only the picture of
    // the entry taken out is forgotten; the others stay read.
    if (const QListWidgetItem* entry = item(index))
        images.erase(ParseHTMEntry(entry->text()).ImagePath);
    delete takeItem(index);
}

void THTMListBox::Clear() {
    images.clear();
    clear();
}

void THTMListBox::SetItemIndex(int index) {
    setCurrentRow(index, QItemSelectionModel::NoUpdate);
}

bool THTMListBox::Selected(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry && entry->isSelected();
}

void THTMListBox::SetSelected(int index, bool on) {
    if (QListWidgetItem* entry = item(index))
        entry->setSelected(on);
}

QImage THTMListBox::EntryImage(const QString& path) const {
    auto found = images.find(path);
    if (found != images.end())
        return found->second;
    QImage image;
    try {
        // Kept in the screen's own format, so every repaint is a plain copy.
        image = Codecs::ReadPicture(path).image.convertToFormat(QImage::Format_RGB32);
    } catch (const Codecs::CodecError&) {
        // A thumbnail that cannot be read leaves the entry without a picture, nothing more.
    }
    images[path] = image;
    return image;
}

void THTMListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit OnClick();
}

void THTMListBox::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit OnClick();
}
