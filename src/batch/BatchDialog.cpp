/*
 * Builds the parts the batch dialogs share: the constructor adds "Abbrechen" wired to reject(),
 * and the derived dialog's constructor then calls AddHeading, AddLabel and AddButton to lay out
 * its own controls, every button 110 pixels wide.
 */
#include "BatchDialog.h"
#include "Named.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kButtonWidth = 110;

} // namespace

// prompts is kept as a reference, so the Prompts object must outlive the dialog.
TBatchDialog::TBatchDialog(const char* name, const QString& caption, Prompts& prompts,
                           const QString& programFolder, int abortSlot, QWidget* parent)
    : TSideDialog(caption, programFolder, "batch.jpg", parent), prompts(prompts) {
    setObjectName(QString::fromLatin1(name));
    AbortBitBtn =
        AddButton("AbortBitBtn", QStringLiteral("Abbrechen"), QStyle::SP_DialogCancelButton, abortSlot);
    connect(AbortBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBatchDialog::AddHeading() {
    QLabel* heading = AddLabel("Label1", QStringLiteral("Stapelbearbeitung"), QRect(kTextLeft, 8, 170, 24));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    heading->setFont(bold);
    // adjustSize shrinks the heading to its bold text, so Label2 can start 8 pixels right of where
    // that text really ends, at the same height.
    heading->adjustSize();
    AddLabel("Label2", QStringLiteral("(Bearbeitung aller Bilder)"),
             QRect(heading->geometry().right() + 8, 8, 200, heading->height()));
}

QPushButton* TBatchDialog::AddButton(const char* name, const QString& caption, QStyle::StandardPixmap icon,
                                     int slot, bool glyphRight) {
    return TSideDialog::AddButton(name, caption, icon, slot, kButtonWidth, glyphRight);
}

QLabel* TBatchDialog::AddLabel(const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, this);
    Named(label, name);
    label->setAccessibleName(text);
    label->setGeometry(geometry);
    return label;
}
