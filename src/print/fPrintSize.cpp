/*
 * Builds the print-size dialog at fixed pixel positions and connects each format's radio button to
 * a handler that writes the size and paper straight into the shared TPrintState through
 * ChooseFormat. The free-width field writes the size on every text change, while the check that
 * its text is a number runs only on Tab out (eventFilter) and on "OK", which accepts only when
 * CheckFreeSize passes. The constructor ends with FormCreate, which ticks 9 x 13 and writes it to
 * the state, so building the dialog replaces whatever size and paper the state held before.
 */
#include "fPrintSize.h"
#include "Named.h"

#include "PrintLayout.h"
#include "Prompts.h"
#include "ScreenCentre.h"

#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

TPrintSizeWizard::TPrintSizeWizard(const QString& programFolder, TPrintState& state, Prompts& prompts,
                                   QWidget* parent)
    : QDialog(parent), state(state), prompts(prompts) {
    setObjectName(QStringLiteral("TPrintSizeWizard"));
    // Only a title and a close button: CustomizeWindowHint drops the other title-bar buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Größe"));
    setAccessibleName(windowTitle());
    // The button positions below are worked out from these two numbers and must change with them.
    setFixedSize(475, 216);

    Image1 = Named(new QLabel(this), "Image1", QStringLiteral("Bild"));
    Image1->setGeometry(8, 8, 95, 148);
    // A missing picture leaves the place empty; the dialog still works.
    Image1->setPixmap(QPixmap(programFolder + QStringLiteral("recom/print.jpg")));

    const QString heading = QStringLiteral("Bildgröße für den Ausdruck");
    Label1 = Named(new QLabel(heading, this), "Label1", heading);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label1->setFont(bold);
    Label1->setGeometry(119, 8, 348, 24);

    GroupBox1 =
        Named(new QGroupBox(QStringLiteral("Bildformat"), this), "GroupBox1", QStringLiteral("Bildformat"));
    GroupBox1->setGeometry(119, 36, 152, 168);
    auto* formats = new QVBoxLayout(GroupBox1);
    formats->setSpacing(2);
    // The buttons are stacked in call order, so the order of the calls below is the order on
    // screen; radio buttons sharing GroupBox1 exclude each other.
    const auto radio = [&](const char* name, const QString& caption) {
        auto* button = Named(new QRadioButton(caption, GroupBox1), name, caption);
        formats->addWidget(button);
        return button;
    };
    RadioButton9_13 = radio("RadioButton9_13", QStringLiteral("Format 9 x 13"));
    RadioButton10_15 = radio("RadioButton10_15", QStringLiteral("Format 10 x 15"));
    RadioButton13_18 = radio("RadioButton13_18", QStringLiteral("Format 13 x 18"));
    DINA4RadioButton = radio("DINA4RadioButton", QStringLiteral("DIN A4"));
    DINA5RadioButton = radio("DINA5RadioButton", QStringLiteral("DIN A5"));
    RadioButton_Frei = radio("RadioButton_Frei", QStringLiteral("Andere Größe"));

    SizePanel = Named(new QWidget(this), "SizePanel", QStringLiteral("Andere Größe"));
    SizePanel->setGeometry(287, 36, 180, 120);
    const QString hint = QStringLiteral(
        "Geben Sie die gewünschte Bildbreite in cm ein. Die Bildhöhe hierzu ergibt sich automatisch.");
    Label2 = Named(new QLabel(hint, SizePanel), "Label2", hint);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(0, 0, 180, 80);
    Edit1 = Named(new QLineEdit(SizePanel), "Edit1", QStringLiteral("Bildbreite in cm"));
    Edit1->setGeometry(0, 86, 80, 24);
    // Set before the textChanged connection exists, so this "13" writes nothing into the state.
    Edit1->setText(QStringLiteral("13"));
    SizePanel->hide();

    AbortBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                        QStringLiteral("Abbrechen"), this),
                        "AbortBitBtn", QStringLiteral("Abbrechen"));
    // Right-aligned with an 8-pixel margin: x = 475 - 8 - 90 = 377, y = 216 - 8 - 28 = 180.
    AbortBitBtn->setGeometry(475 - 8 - 90, 216 - 8 - 28, 90, 28);
    OKBitBtn =
        Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this),
              "OKBitBtn", QStringLiteral("OK"));
    // Eight pixels left of "Abbrechen" on the same row: x = 377 - 8 - 90 = 279.
    OKBitBtn->setGeometry(AbortBitBtn->x() - 8 - 90, AbortBitBtn->y(), 90, 28);
    OKBitBtn->setDefault(true);

    // clicked is emitted for user clicks but not for setChecked, which is why FormCreate calls its
    // handler by hand.
    connect(RadioButton9_13, &QRadioButton::clicked, this, &TPrintSizeWizard::RadioButton9_13Click);
    connect(RadioButton10_15, &QRadioButton::clicked, this, &TPrintSizeWizard::RadioButton10_15Click);
    connect(RadioButton13_18, &QRadioButton::clicked, this, &TPrintSizeWizard::RadioButton13_18Click);
    connect(DINA4RadioButton, &QRadioButton::clicked, this, &TPrintSizeWizard::DINA4RadioButtonClick);
    connect(DINA5RadioButton, &QRadioButton::clicked, this, &TPrintSizeWizard::DINA5RadioButtonClick);
    connect(RadioButton_Frei, &QRadioButton::clicked, this, &TPrintSizeWizard::RadioButton_FreiClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TPrintSizeWizard::Edit1Change);
    // Routes Edit1's events through this dialog's eventFilter, which watches for the field losing
    // the focus.
    Edit1->installEventFilter(this);
    connect(OKBitBtn, &QPushButton::clicked, this, &TPrintSizeWizard::OKBitBtnClick);
    // Esc cancels as well: QDialog's reject.
    connect(AbortBitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, when every widget and connection exists.
    FormCreate();
}

void TPrintSizeWizard::FormCreate() {
    RadioButton9_13->setChecked(true);
    RadioButton9_13Click();
}

// Edit1 keeps its text, but returning to "Andere Größe" does not apply it again until it is
// edited.
void TPrintSizeWizard::ChooseFormat(int size, const QString& paper) {
    state.PrintSize = size;
    state.PrintPaper = paper;
    SizePanel->hide();
}

void TPrintSizeWizard::RadioButton9_13Click() {
    ChooseFormat(PrintLayout::kSize9x13, QStringLiteral("A4"));
}

void TPrintSizeWizard::RadioButton10_15Click() {
    ChooseFormat(PrintLayout::kSize10x15, QStringLiteral("A4"));
}

void TPrintSizeWizard::RadioButton13_18Click() {
    ChooseFormat(PrintLayout::kSize13x18, QStringLiteral("A4"));
}

void TPrintSizeWizard::DINA4RadioButtonClick() {
    ChooseFormat(PrintLayout::kSizeDinA4, QStringLiteral("A4"));
}

void TPrintSizeWizard::DINA5RadioButtonClick() {
    // The only choice that sets A5 paper; the three photo formats and DIN A4 all print on A4.
    ChooseFormat(PrintLayout::kSizeDinA5, QStringLiteral("A5"));
}

void TPrintSizeWizard::RadioButton_FreiClick() {
    // The size changes only when the text does; the paper stays the last format's.
    SizePanel->show();
    Edit1->setFocus();
}

// Text that FreeSizeFromText rejects sets the 9 x 13 size rather than keeping the last one:
// emptying the field to type a new width leaves kSize9x13 in the state, and it stays there if the
// dialog is then cancelled.
void TPrintSizeWizard::Edit1Change() {
    // Every keystroke sets the size, but a text that is no number yet is told only when the field
    // is left or "OK" is pressed: "13." on the way to "13.5" is no mistake.
    state.PrintSize = PrintLayout::FreeSizeFromText(Edit1->text()).value_or(PrintLayout::kSize9x13);
}

void TPrintSizeWizard::Edit1Exit() {
    CheckFreeSize();
}

void TPrintSizeWizard::OKBitBtnClick() {
    if (CheckFreeSize()) {
        accept();
        return;
    }
    // The dialog stays, with the text ready to be put right.
    Edit1->setFocus();
    // With the whole text selected, the next keystroke replaces the faulty text.
    Edit1->selectAll();
}

bool TPrintSizeWizard::CheckFreeSize() {
    // With any format other than the free size checked, the field's text is not looked at,
    // whatever it holds; a free size passes when the parse yields a value.
    if (!RadioButton_Frei->isChecked() || PrintLayout::FreeSizeFromText(Edit1->text()))
        return true;
    prompts.Message(Prompts::Kind::Information,
                    QStringLiteral("Keine gültige Zahl! Sie haben entweder Buchstaben verwendet oder einen "
                                   "Punkt statt einem Komma!"),
                    QStringLiteral("Korvelle"));
    // False keeps the dialog open for OKBitBtnClick.
    return false;
}

bool TPrintSizeWizard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        // Only Tab leaves the field for the rest of the dialog: a click goes to "OK", which checks
        // by itself, or to "Abbrechen" or another format, which need no number.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            Edit1Exit();
    }
    // Events are only observed, never consumed: the base result is passed on, so Edit1 still
    // receives the focus change.
    return QDialog::eventFilter(watched, event);
}

void TPrintSizeWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the base class has handled the showing, so the dialog is centred each time it appears.
    CentreOnScreen(*this);
}
