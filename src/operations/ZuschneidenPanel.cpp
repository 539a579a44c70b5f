/*
 * Builds the crop panel and reads its choices. The constructor stacks the help texts, the format
 * and orientation groups, the hidden ratio field, a status line and the crop and cancel buttons.
 * ChosenFormat, Vertical and TypedRatio turn the controls into the inputs of the crop rules;
 * ChooseFreeFormat, ChooseAPrintFormat and the Show functions switch the panel between the free
 * crop, print formats and master mode. The status line shows either the region size or the request
 * for a ratio.
 */
#include "ZuschneidenPanel.h"

#include "LocaleNumbers.h"
#include "PanelLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

using CropRules::PrintFormat;

TZuschneidenPanel::TZuschneidenPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ZuschneidenPanel"));
    PanelLayout::SetUpSidePanel(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    InfoLabel = Named(new QLabel(QStringLiteral("Hilfe: Bild zuschneiden"), this), "InfoLabel");
    PanelLayout::MakeHeading(InfoLabel);
    BeschreibungLabel =
        Named(new QLabel(QStringLiteral(
                             "Markieren Sie den Bereich des Bildes, welchen Sie behalten wollen! Ziehen Sie "
                             "hierzu mit gedrückter Maustaste über das Bild! Drücken Sie anschließend zum  "
                             "Zuschneiden den \"Zuschneiden\"-Knopf."),
                         this),
              "BeschreibungLabel");
    BeschreibungLabel->setWordWrap(true);
    column->addWidget(InfoLabel);
    column->addWidget(BeschreibungLabel);

    FormatAnpassungGroupBox1 =
        Named(new QGroupBox(QStringLiteral("Bildformat"), this), "FormatAnpassungGroupBox1");
    auto* formats = new QVBoxLayout(FormatAnpassungGroupBox1);
    // Creates a named radio button in a group and appends it to that group's layout.
    const auto radio = [](QGroupBox* group, QVBoxLayout* layout, const char* name, const QString& caption) {
        auto* button = Named(new QRadioButton(caption, group), name);
        layout->addWidget(button);
        return button;
    };
    RadioButton9_13 =
        radio(FormatAnpassungGroupBox1, formats, "RadioButton9_13", QStringLiteral("Format 9 x 13"));
    RadioButton10_15 =
        radio(FormatAnpassungGroupBox1, formats, "RadioButton10_15", QStringLiteral("Format 10 x 15"));
    RadioButton13_18 =
        radio(FormatAnpassungGroupBox1, formats, "RadioButton13_18", QStringLiteral("Format 13 x 18"));
    RadioButton20_30 =
        radio(FormatAnpassungGroupBox1, formats, "RadioButton20_30", QStringLiteral("Format 20 x 30"));
    // The free format is never chosen by the user; the free crop checks it.
    RadioButton_Frei = radio(FormatAnpassungGroupBox1, formats, "RadioButton_Frei", QStringLiteral("Frei"));
    RadioButton_Frei->hide();
    // Radio buttons sharing a parent exclude each other, so checking the hidden Frei button leaves
    // no visible format checked and ChosenFormat returns Free.
    RadioButton_Frei->setChecked(true);
    column->addWidget(FormatAnpassungGroupBox1);

    FormatAnpassungGroupBox2 =
        Named(new QGroupBox(QStringLiteral("Ausrichtung"), this), "FormatAnpassungGroupBox2");
    auto* orientations = new QVBoxLayout(FormatAnpassungGroupBox2);
    RadioButtonHor =
        radio(FormatAnpassungGroupBox2, orientations, "RadioButtonHor", QStringLiteral("Horizontal"));
    RadioButton2 = radio(FormatAnpassungGroupBox2, orientations, "RadioButton2", QStringLiteral("Vertikal"));
    // Horizontal is the starting orientation, so Vertical is false until Vertikal is checked.
    RadioButtonHor->setChecked(true);
    column->addWidget(FormatAnpassungGroupBox2);

    // Only the master mode shows the aspect-ratio field.
    SeitenvhLabel = Named(new QLabel(QStringLiteral("Seitenverhältnis"), this), "SeitenvhLabel");
    SeitenvhEdit = Named(new QLineEdit(this), "SeitenvhEdit");
    SeitenvhEdit->setAccessibleName(SeitenvhLabel->text());
    SeitenvhLabel->setBuddy(SeitenvhEdit);
    // Both stay hidden until ShowRatioField(true).
    SeitenvhLabel->hide();
    SeitenvhEdit->hide();
    column->addWidget(SeitenvhLabel);
    column->addWidget(SeitenvhEdit);

    XLabel = Named(new QLabel(this), "XLabel");
    XLabel->setWordWrap(true);
    column->addWidget(XLabel);
    column->addStretch();

    AusfuehrenBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                             QStringLiteral("Zuschneiden"), this),
                             "AusfuehrenBitBtn");
    // The Enter handling is done by the window shortcuts below.
    AusfuehrenBitBtn->setDefault(true);
    BitBtn4 = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                    QStringLiteral("Abbrechen"), this),
                    "BitBtn4");
    column->addWidget(AusfuehrenBitBtn);
    column->addWidget(BitBtn4);
    connect(AusfuehrenBitBtn, &QPushButton::clicked, this, &TZuschneidenPanel::CropRequested);
    connect(BitBtn4, &QPushButton::clicked, this, &TZuschneidenPanel::CancelRequested);

    // "Zuschneiden" is the panel's default button: Enter presses it wherever the focus is in the
    // window, as long as the panel is shown (a hidden panel's shortcuts do not fire).
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        // A window-wide context lets the shortcut fire while another control in the window has the
        // focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, AusfuehrenBitBtn, &QPushButton::click);
    }
}

// The first checked print format wins; with Frei checked, or nothing checked, the result is Free.
PrintFormat TZuschneidenPanel::ChosenFormat() const {
    if (RadioButton9_13->isChecked())
        return PrintFormat::F9x13;
    if (RadioButton10_15->isChecked())
        return PrintFormat::F10x15;
    if (RadioButton13_18->isChecked())
        return PrintFormat::F13x18;
    if (RadioButton20_30->isChecked())
        return PrintFormat::F20x30;
    return PrintFormat::Free;
}

// True whenever Horizontal is not checked, which is when Vertikal is.
bool TZuschneidenPanel::Vertical() const {
    return !RadioButtonHor->isChecked();
}

void TZuschneidenPanel::ChooseFreeFormat() {
    RadioButton_Frei->setChecked(true);
}

// An already chosen print format is kept; only the free format is replaced, by 9 x 13.
void TZuschneidenPanel::ChooseAPrintFormat() {
    if (ChosenFormat() == PrintFormat::Free)
        RadioButton9_13->setChecked(true);
}

void TZuschneidenPanel::ShowFormatGroups(bool on) {
    FormatAnpassungGroupBox1->setVisible(on);
    FormatAnpassungGroupBox2->setVisible(on);
}

void TZuschneidenPanel::ShowRatioField(bool on) {
    SeitenvhLabel->setVisible(on);
    SeitenvhEdit->setVisible(on);
}

// Read in the default locale, with a point also accepted: under German "0,75" and "0.75" both give
// 0.75. An empty or unreadable field gives nothing; zero or negative values are returned as read.
std::optional<double> TZuschneidenPanel::TypedRatio() const {
    return LocaleNumbers::ReadDecimal(SeitenvhEdit->text());
}

void TZuschneidenPanel::ClearSizeText() {
    XLabel->clear();
}

void TZuschneidenPanel::AskForRatio() {
    // Said once in the panel rather than in a box on every movement, which would end the drag.
    XLabel->setText(QStringLiteral("Bitte Seitenverhältnis eingeben"));
}

// ShowRegionSize(640, 480) shows "Zuschnitt: 640x480 Pixel".
void TZuschneidenPanel::ShowRegionSize(int width, int height) {
    XLabel->setText(QStringLiteral("Zuschnitt: %1x%2 Pixel").arg(width).arg(height));
}
