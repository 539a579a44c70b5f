// Turning and mirroring the current picture: one step of the edit cycle per click, from the
// operations panel's pictures or the "Bildrotation" menu.
#include "fMain.h"

#include "BusyCursor.h"
#include "LEADImage.h"
#include "Prompts.h"
#include "ZuschneidenPanel.h"

#include <QScopeGuard>

void TMainForm::RotateFlip(const QString& code) {
    // A picture that could not be shown cannot be turned.
    if (!HasPictureToEdit())
        return;
    const TBusyCursor busy;
    ZuschneidenPanel->hide();
    WriteView(WorkingCopy());
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    try {
        // Angles clockwise in hundredths of a degree; the picture grows to hold the turned one.
        if (code == QLatin1String("90"))
            ViewLEADImage->Rotate(9000, 1, Qt::white);
        else if (code == QLatin1String("-90"))
            ViewLEADImage->Rotate(27000, 1, Qt::white);
        else if (code == QLatin1String("180"))
            ViewLEADImage->Rotate(18000, 1, Qt::white);
        else if (code == QLatin1String("FlipH"))
            ViewLEADImage->Flip();
        else if (code == QLatin1String("FlipV"))
            ViewLEADImage->Reverse();
    } catch (const ELeadImageError&) {
        prompts.Message(Prompts::Kind::Error,
                        QStringLiteral("An error occured in your application LeadImage2"),
                        QStringLiteral("Error"));
        return;
    }
    WriteView(WorkingCopy());
    CommitEdit();
    restore.dismiss();
}

void TMainForm::Image3Click() {
    RotateFlip(QStringLiteral("-90"));
}

void TMainForm::Image4Click() {
    RotateFlip(QStringLiteral("90"));
}

void TMainForm::Image5Click() {
    RotateFlip(QStringLiteral("180"));
}

void TMainForm::Image6Click() {
    RotateFlip(QStringLiteral("FlipV"));
}

void TMainForm::Image7Click() {
    RotateFlip(QStringLiteral("FlipH"));
}
