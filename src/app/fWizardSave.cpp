// The frame of the save prompts and the unsaved-changes prompt TSaveWizzard.
#include "fWizardSave.h"
#include "Named.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// The side dialog gets the title "Bilder speichern?" and save.jpg; this part builds only the
// heading and the two buttons, and each derived prompt places its own labels below the heading,
// which ends at y 38.
TSavePrompt::TSavePrompt(const QString& programFolder, const QString& abortCaption, QWidget* parent)
    : TSideDialog(QStringLiteral("Bilder speichern?"), programFolder, "save.jpg", parent) {
    Label1 = Named(new QLabel(QStringLiteral("ACHTUNG:"), this), "Label1");
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPixelSize(21);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setGeometry(kTextLeft, 8, kTextWidth, 30);

    constexpr int kButtonWidth = 140;
    // Both buttons are 140 wide; Abort takes slot 0 and Save slot 1 of the bottom row.
    AbortBitBtn = AddButton("AbortBitBtn", abortCaption, QStyle::SP_DialogCancelButton, 0, kButtonWidth);
    SaveBitBtn =
        AddButton("SaveBitBtn", QStringLiteral("Speichern"), QStyle::SP_DialogSaveButton, 1, kButtonWidth);
    // As the default button, Save is what Enter presses.
    SaveBitBtn->setDefault(true);
    // Tab order follows the reading order of the buttons.
    setTabOrder(SaveBitBtn, AbortBitBtn);

    // The caller tells the answers apart by exec()'s result: Save gives Accepted, the abort button
    // Rejected.
    connect(SaveBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbortBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSaveWizzard::TSaveWizzard(const QString& programFolder, QWidget* parent)
    : TSavePrompt(programFolder, QStringLiteral("Nicht speichern"), parent) {
    setObjectName(QStringLiteral("TSaveWizzard"));

    Label3 =
        Named(new QLabel(QStringLiteral("Sie haben die bearbeiteten Bilder noch nicht gespeichert!"), this),
              "Label3");
    Label3->setWordWrap(true);
    // Two wrapped lines fit in 40 pixels; Label2 starts below them at 104.
    Label3->setGeometry(kTextLeft, 52, kTextWidth, 40);

    Label2 = Named(new QLabel(QStringLiteral("Was wollen Sie tun?"), this), "Label2");
    Label2->setGeometry(kTextLeft, 104, kTextWidth, 24);
}
