/*
 * Base dialog of the tip windows; its constructor is protected, so only subclasses build it,
 * passing the window size, the panel's rectangle and the text box's top. The picture, the text
 * box, the check box and "Schließen" are all placed relative to panelRect. Every way of closing
 * runs CloseBitBtnClick, which writes the marker file when the box is ticked and always ends with
 * the Accepted result.
 */
#include "TipFrame.h"
#include "Named.h"

#include "Prompts.h"
#include "ScreenCentre.h"
#include "WorkspaceFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The tip picture at the panel's top left, and the gap around the text box.
constexpr QSize kPictureSize(65, 57);
constexpr int kGap = 8;

} // namespace

TTipFrame::TTipFrame(Prompts& prompts, const QString& programFolder, const QString& marker,
                     const QString& checkCaption, QSize clientSize, QRect panelRect, int memoTop,
                     QWidget* parent)
    : QDialog(parent), prompts(prompts), marker(marker) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Tipps"));
    setFixedSize(clientSize);

    Panel1 = Named(new QFrame(this), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Auto-fill with white Window and Base paints the panel and the text box (which draws with
    // Base) white.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    Panel1->setPalette(white);
    Panel1->setGeometry(panelRect);

    Image1 = Named(new QLabel(Panel1), "Image1");
    Image1->setGeometry(QRect(QPoint(kGap, kGap), kPictureSize));
    // A missing picture leaves the place empty; the tips still read.
    Image1->setPixmap(QPixmap(programFolder + QStringLiteral("recom/tips.jpg")));
    Image1->setAccessibleName(QStringLiteral("Tipps"));

    Memo1 = Named(new QPlainTextEdit(Panel1), "Memo1");
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Tipp"));
    // 8 + 65 + 8 = 81; with a panel of 441 x 225 and memoTop 8, the text box is 441 - 81 - 8 = 352
    // wide and 225 - 8 - 8 = 209 high.
    const int memoLeft = kGap + kPictureSize.width() + kGap;
    Memo1->setGeometry(memoLeft, memoTop, panelRect.width() - memoLeft - kGap,
                       panelRect.height() - memoTop - kGap);

    // QRect::bottom() is top + height - 1, so +1 gives the first row below the panel; for a panel
    // at y 8 that is 225 high, below = 8 + 225 + 8 = 241.
    const int below = panelRect.bottom() + 1 + kGap;
    CheckBox1 = Named(new QCheckBox(checkCaption, this), "CheckBox1");
    CheckBox1->setAccessibleName(checkCaption);
    // Four pixels lower than the 30-pixel button, which puts the 22-pixel check box on the same
    // centre line (4 + 11 = 15).
    CheckBox1->setGeometry(panelRect.left(), below + 4, 200, 22);

    CloseBitBtn = Named(new QPushButton(QStringLiteral("Schließen"), this), "CloseBitBtn");
    CloseBitBtn->setAccessibleName(CloseBitBtn->text());
    // The button's right edge meets the panel's: for a panel at x 16 and 441 wide, x = 16 + 441 -
    // 100 = 357.
    CloseBitBtn->setGeometry(panelRect.right() + 1 - 100, below, 100, 30);
    CloseBitBtn->setDefault(true);
    connect(CloseBitBtn, &QPushButton::clicked, this, &TTipFrame::CloseBitBtnClick);
}

void TTipFrame::CloseBitBtnClick() {
    if (CheckBox1->isChecked()) {
        const QString failure = WorkspaceFiles::WriteMarker(marker);
        // WriteMarker gives an error text, which is empty on success.
        if (!failure.isEmpty())
            prompts.Message(Prompts::Kind::Error,
                            QStringLiteral("Ihre Wahl kann nicht gespeichert werden: Die Datei \"%1\" lässt "
                                           "sich nicht schreiben (%2). Der Tipp erscheint deshalb wieder.")
                                .arg(QDir::toNativeSeparators(marker), failure),
                            QStringLiteral("Korvelle"));
    }
    done(QDialog::Accepted);
}

void TTipFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void TTipFrame::reject() {
    // Never reaches QDialog::reject, so the dialog's result is Accepted however it is closed.
    CloseBitBtnClick();
}
