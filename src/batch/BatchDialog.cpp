#include "BatchDialog.h"

#include "ScreenCentre.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 30;

template <typename Widget> Widget* Named(Widget* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace

TBatchDialog::TBatchDialog(const char* name, const QString& caption, const QString& programFolder,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromLatin1(name));
    // A tool window with a close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFixedSize(kClientWidth, kClientHeight);
    Image1 = Named(new QLabel(this), "Image1", QStringLiteral("Bild"));
    Image1->setGeometry(8, 8, 95, 158);
    // A missing picture leaves the place empty; the dialog still works.
    Image1->setPixmap(QPixmap(programFolder + QStringLiteral("recom/batch.jpg")));
}

void TBatchDialog::AddHeading() {
    QLabel* heading = AddLabel("Label1", QStringLiteral("Stapelbearbeitung"), QRect(kTextLeft, 8, 170, 24));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    heading->setFont(bold);
    heading->adjustSize();
    AddLabel("Label2", QStringLiteral("(Bearbeitung aller Bilder)"),
             QRect(heading->geometry().right() + 8, 8, 200, heading->height()));
}

QPushButton* TBatchDialog::AddButton(const char* name, const QString& caption, QStyle::StandardPixmap icon,
                                     int slot, bool glyphRight) {
    auto* button = Named(new QPushButton(style()->standardIcon(icon), caption, this), name, caption);
    const int right = kClientWidth - 12 - slot * (kButtonWidth + 8);
    button->setGeometry(right - kButtonWidth, kClientHeight - 12 - kButtonHeight, kButtonWidth,
                        kButtonHeight);
    if (glyphRight)
        button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

QLabel* TBatchDialog::AddLabel(const char* name, const QString& text, const QRect& geometry) {
    auto* label = Named(new QLabel(text, this), name, text);
    label->setGeometry(geometry);
    return label;
}

void TBatchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}
