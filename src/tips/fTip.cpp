/*
 * The tips dialog. Its marker file lives in the workspace folder, or in the program folder when no
 * workspace folder is given. Each showing the program starts itself begins again at tip 1, and
 * "nächster Tipp" reads the next numbered file until the first missing one disables the button.
 */
#include "fTip.h"
#include "Named.h"

#include "TipFiles.h"
#include "WorkspaceFiles.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr QSize kClientSize(468, 281);
constexpr QRect kPanel(16, 8, 441, 225);

} // namespace

TTipForm::TTipForm(Prompts& prompts, const QString& programFolder, const QString& workspaceFolder,
                   QWidget* parent)
    : TTipFrame(prompts, programFolder, WorkspaceFiles::NoTipMarker(workspaceFolder.isEmpty() ? programFolder : workspaceFolder),
                QStringLiteral("Tipps nicht mehr anzeigen"), kClientSize, kPanel, 8, parent),
      programFolder(programFolder) {
    setObjectName(QStringLiteral("TTipForm"));
    NextTipBitBtn = Named(new QPushButton(QStringLiteral("nächster Tipp"), this), "NextTipBitBtn");
    NextTipBitBtn->setAccessibleName(NextTipBitBtn->text());
    NextTipBitBtn->setAutoDefault(false);
    // Eight pixels left of "Schließen" on its row: 357 - 8 - 110 = 239 with this panel.
    NextTipBitBtn->setGeometry(CloseBitBtn->x() - 8 - 110, CloseBitBtn->y(), 110, CloseBitBtn->height());
    connect(NextTipBitBtn, &QPushButton::clicked, this, &TTipForm::NextTipBitBtnClick);
    // The Tab order runs check box, "nächster Tipp", "Schließen".
    setTabOrder(CheckBox1, NextTipBitBtn);
    setTabOrder(NextTipBitBtn, CloseBitBtn);
}

void TTipForm::showEvent(QShowEvent* event) {
    TTipFrame::showEvent(event);
    // Spontaneous showings come from the window system, such as a restore, and keep the tip that
    // is currently shown.
    if (!event->spontaneous())
        FormActivate();
}

void TTipForm::FormActivate() {
    // Zero because ShowNextTip counts up before it reads, so the first file read is 0001.tpp.
    TipNumber = 0;
    NextTipBitBtn->setEnabled(true);
    ShowNextTip();
}

void TTipForm::NextTipBitBtnClick() {
    ShowNextTip();
}

void TTipForm::ShowNextTip() {
    ++TipNumber;
    const std::optional<QStringList> lines =
        TipFiles::ReadTip(TipFiles::TipFileName(programFolder, TipNumber));
    // The text box keeps the last tip it showed; when even tip 1 is missing, it keeps whatever it
    // held before.
    if (!lines) {
        // "Schließen" takes the focus the disabled button had.
        if (NextTipBitBtn->hasFocus())
            CloseBitBtn->setFocus();
        NextTipBitBtn->setEnabled(false);
        return;
    }
    // Line breaks were already reduced to "\n" when the file was read.
    Memo1->setPlainText(lines->join(QLatin1Char('\n')));
}
