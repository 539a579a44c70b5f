/*
 * Shows a maximised dialog in which the user ticks which of the thumbnail list's entries to print.
 * Each show that the program triggers, rather than the window system, reloads the entries from
 * listEntries. The print button writes the ticked, trimmed entries to the print list file of
 * programFolder and then accepts the dialog; the abort button rejects it. The buttons sit in
 * Panel1 without a layout, so PlaceButtons positions them on activation and on every resize.
 */
#include "fPrintSelect.h"
#include "Named.h"

#include "HTMLCheckList.h"
#include "PrintFiles.h"
#include "Prompts.h"
#include "WorkspaceFiles.h"

#include "Codecs.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

TPrintSelectForm::TPrintSelectForm(const QString& programFolder, std::function<QStringList()> listEntries,
                                   Prompts& prompts, QWidget* parent)
    : QDialog(parent), programFolder(programFolder), listEntries(std::move(listEntries)), prompts(prompts) {
    setObjectName(QStringLiteral("TPrintSelectForm"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Maximised, with the screen's size first for a desktop without a window manager.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    // The list takes all spare height, with the 41-pixel button panel and the status bar below it
    // and no margins between them.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* listFrame = new QWidget(this);
    auto* border = new QVBoxLayout(listFrame);
    border->setContentsMargins(5, 5, 5, 5);
    HTMLCheckList1 = Named(new THTMLCheckList(listFrame), "HTMLCheckList1");
    HTMLCheckList1->setAccessibleName(QStringLiteral("Bilder zum Drucken"));
    border->addWidget(HTMLCheckList1);
    column->addWidget(listFrame, 1);

    Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setFixedHeight(41);
    PrintBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                        QStringLiteral("Bilder drucken"), Panel1),
                        "PrintBitBtn");
    PrintBitBtn->setAccessibleName(PrintBitBtn->text());
    PrintBitBtn->setDefault(true);
    AbortBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                        QStringLiteral("Abbrechen"), Panel1),
                        "AbortBitBtn");
    AbortBitBtn->setAccessibleName(AbortBitBtn->text());
    // Each button is at least 120 pixels wide and 28 high. Panel1 has no layout, so PlaceButtons
    // moves them.
    for (QPushButton* button : {PrintBitBtn, AbortBitBtn})
        button->resize(std::max(button->sizeHint().width(), 120), 28);
    column->addWidget(Panel1);

    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    column->addWidget(StatusBar1);

    connect(PrintBitBtn, &QPushButton::clicked, this, &TPrintSelectForm::PrintBitBtnClick);
    connect(AbortBitBtn, &QPushButton::clicked, this, &TPrintSelectForm::AbortBitBtnClick);
    FormCreate();
}

void TPrintSelectForm::FormCreate() {
    HTMLCheckList1->SetItemHeight(70);
}

void TPrintSelectForm::FormActivate() {
    // The list is refilled on each activation, so ticks from an earlier showing are dropped;
    // without a source the list is empty.
    HTMLCheckList1->SetItems(listEntries ? listEntries() : QStringList());
    PlaceButtons();
    if (parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
    setAccessibleName(windowTitle());
}

void TPrintSelectForm::PlaceButtons() {
    // The buttons are centred vertically and placed from the right edge. A 41-pixel panel 800 wide
    // with two 120-pixel buttons gives top 6, Abort at 670 and Print at 540, 10 pixels left of
    // Abort.
    const int top = (Panel1->height() - AbortBitBtn->height()) / 2;
    AbortBitBtn->move(Panel1->width() - AbortBitBtn->width() - 10, top);
    PrintBitBtn->move(Panel1->width() - PrintBitBtn->width() - AbortBitBtn->width() - 20, top);
}

void TPrintSelectForm::PrintBitBtnClick() {
    const int ticked = HTMLCheckList1->CheckedCount();
    // With nothing ticked, no file is written and the dialog stays open.
    if (ticked == 0) {
        prompts.Message(Prompts::Kind::Information,
                        QStringLiteral("Bitte wählen Sie mindestens ein Bild aus!"), windowTitle());
        return;
    }
    QStringList lines;
    // Each item's checked text is trimmed; items whose text is then empty are not written.
    for (int k = 0; k < HTMLCheckList1->Count(); ++k) {
        const QString line = PrintFiles::TrimmedEntry(HTMLCheckList1->CheckedItemText(k));
        if (!line.isEmpty())
            lines.append(line);
    }
    const QString file = WorkspaceFiles::PrintList(programFolder);
    try {
        Codecs::WriteFile(file, PrintFiles::PrintListBytes(lines));
    } catch (const Codecs::CodecError& error) {
        // The command ends here and nothing is printed; the dialog stays for another try.
        throw std::runtime_error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\n%2")
                                     .arg(file, QString::fromUtf8(error.what()))
                                     .toStdString());
    }
    // The dialog is accepted only after the file has been written.
    done(QDialog::Accepted);
}

void TPrintSelectForm::AbortBitBtnClick() {
    // The Abort result: anything but OK stops the print.
    done(QDialog::Rejected);
}

void TPrintSelectForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is the same showing: its ticks stay.
    if (!event->spontaneous())
        FormActivate();
}

void TPrintSelectForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The panel follows the dialog's width, so the buttons are placed again.
    PlaceButtons();
}
