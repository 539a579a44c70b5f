/*
 * Builds the shadow dialog: the colour button opens the colour dialog through the prompts, a
 * confirmed colour is stored as opaque RGB in BackgroundColor, and ShowBackgroundColor repaints
 * the swatch and its accessible description; Weiter accepts with whatever colour is then stored.
 */
#include "fSchatten.h"
#include "Named.h"

#include "Prompts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TSchattenForm::TSchattenForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : TBatchDialog("SchattenForm", QStringLiteral("Schatten"), prompts, programFolder, 1, parent) {
    AddHeading();
    Label3 = AddLabel("Label3",
                      QStringLiteral("Bitte wählen Sie die Hintergrundfarbe auf die der Schatten abgedunkelt "
                                     "werden soll!"),
                      QRect(kTextLeft, 48, kTextWidth, 40));
    Label3->setWordWrap(true);
    const QString caption = QStringLiteral("Hintergrund Farbe");
    BKGColorButton = Named(new QPushButton(caption, this), "BKGColorButton");
    BKGColorButton->setAccessibleName(caption);
    BKGColorButton->setGeometry(kTextLeft, 100, 150, 30);
    BKGColorPanel = Named(new QFrame(this), "BKGColorPanel");
    BKGColorPanel->setAccessibleName(QStringLiteral("Hintergrundfarbe"));
    BKGColorPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BKGColorPanel->setAutoFillBackground(true);
    BKGColorPanel->setGeometry(kTextLeft + 160, 100, 48, 30);
    // The swatch shows the starting white before any choice.
    ShowBackgroundColor();

    WeiterBitBtn = AddButton("WeiterBitBtn", QStringLiteral("Weiter"), QStyle::SP_ArrowForward, 0, true);
    WeiterBitBtn->setDefault(true);
    // Tab goes colour button, Abbrechen, Weiter.
    setTabOrder(BKGColorButton, AbortBitBtn);
    setTabOrder(AbortBitBtn, WeiterBitBtn);
    connect(BKGColorButton, &QPushButton::clicked, this, &TSchattenForm::BKGColorButtonClick);
    connect(WeiterBitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TSchattenForm::BKGColorButtonClick() {
    const std::optional<QColor> chosen = prompts.ChooseColor(this, BackgroundColor);
    // A cancelled or invalid choice leaves BackgroundColor and the swatch as they were.
    if (!chosen || !chosen->isValid())
        return;
    // 8 bits per channel; a transparency the dialog may report means nothing on a picture.
    BackgroundColor = QColor(chosen->red(), chosen->green(), chosen->blue());
    ShowBackgroundColor();
}

void TSchattenForm::ShowBackgroundColor() {
    // The panel fills its background, so the Window role of its palette is what shows.
    QPalette swatch = BKGColorPanel->palette();
    swatch.setColor(QPalette::Window, BackgroundColor);
    BKGColorPanel->setPalette(swatch);
    // White reads "Rot 255, Grün 255, Blau 255".
    BKGColorPanel->setAccessibleDescription(QStringLiteral("Rot %1, Grün %2, Blau %3")
                                                .arg(BackgroundColor.red())
                                                .arg(BackgroundColor.green())
                                                .arg(BackgroundColor.blue()));
}
