#include "SideDialog.h"
#include "Named.h"

#include "ScreenCentre.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int kButtonHeight = 30;

} // namespace

TSideDialog::TSideDialog(const QString& caption, const QString& programFolder, const char* sidePicture,
                         QWidget* parent)
    : QDialog(parent) {
    // A tool window with a close box only; CustomizeWindowHint makes the window manager drop the
    // decorations we did not ask for.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFixedSize(kClientWidth, kClientHeight);
    Image1 = Named(new QLabel(this), "Image1");
    Image1->setAccessibleName(QStringLiteral("Bild"));
    Image1->setGeometry(8, 8, 95, 158);
    // A missing picture leaves the place empty; the dialog still works.
    Image1->setPixmap(QPixmap(programFolder + QStringLiteral("recom/") + QString::fromLatin1(sidePicture)));
}

QPushButton* TSideDialog::AddButton(const char* name, const QString& caption, QStyle::StandardPixmap icon,
                                    int slot, int width, bool glyphRight) {
    auto* button = new QPushButton(style()->standardIcon(icon), caption, this);
    Named(button, name);
    button->setAccessibleName(caption);
    const int right = kClientWidth - 12 - slot * (width + 8);
    button->setGeometry(right - width, kClientHeight - 12 - kButtonHeight, width, kButtonHeight);
    if (glyphRight)
        button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

void TSideDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}
