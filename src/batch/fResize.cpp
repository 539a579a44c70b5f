/*
 * Builds the resize dialog and reads its width: OK runs SaveBitBtnClick rather than accept(), so a
 * text that is no width keeps the dialog open, and NewWidth changes only on a valid width.
 */
#include "fResize.h"
#include "Named.h"

#include "BatchRules.h"
#include "Prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TResizeForm::TResizeForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : TBatchDialog("ResizeForm", QStringLiteral("Größe"), prompts, programFolder, 0, parent) {
    AddHeading();
    const QString caption = QStringLiteral("Neue Breite der Bilder");
    Label3 = AddLabel("Label3", caption, QRect(kTextLeft, 56, kTextWidth, 20));
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setAccessibleName(caption);
    Edit1->setGeometry(kTextLeft, 78, 120, 24);
    Label3->setBuddy(Edit1);
    Label4 = AddLabel("Label4", QStringLiteral("(die Höhe ergibt sich aus dem Seitenverhältnis)"),
                      QRect(kTextLeft, 106, kTextWidth, 20));

    SaveBitBtn = AddButton("SaveBitBtn", QStringLiteral("OK"), QStyle::SP_DialogOkButton, 1);
    SaveBitBtn->setDefault(true);
    // Tab runs from the width field to OK and then to Abbrechen.
    setTabOrder(Edit1, SaveBitBtn);
    setTabOrder(SaveBitBtn, AbortBitBtn);
    connect(SaveBitBtn, &QPushButton::clicked, this, &TResizeForm::SaveBitBtnClick);
}

void TResizeForm::SaveBitBtnClick() {
    const std::optional<int> width = BatchRules::ReadWidth(Edit1->text());
    // For example "0", "-5" or "abc" lands here.
    if (!width) {
        // The dialog stays open so the user can correct the width.
        prompts.Message(Prompts::Kind::Error, QStringLiteral("Keine gültige Zahl eingegeben!"),
                        windowTitle());
        return;
    }
    // NewWidth is set before accept(), so the caller reads it once exec() returns Accepted.
    NewWidth = *width;
    accept();
}
