// Turning and mirroring the current picture: one step of the edit cycle per click, from the
// operations panel's pictures or the "Bildrotation" menu.
#include "fMain.h"

#include "BusyCursor.h"
#include "LEADImage.h"
#include "OperationsPanel.h"
#include "Prompts.h"
#include "ZuschneidenPanel.h"

#include <QAction>

void TMainForm::ConnectRotation() {
    const struct {
        const char* picture;
        const char* menuItem;
        const char* code;
    } rotations[] = {
        {"Image3", "Bildnachlinksdrehen1", "-90"},
        {"Image4", "Bildnachrechtsdrehen1", "90"},
        {"Image5", "Bildumdrehen1", "180"},
        {"Image6", "Bildvertikalspiegeln1", "FlipV"},
        {"Image7", "Bildhorizontalspiegeln1", "FlipH"},
    };
    for (const auto& rotation : rotations) {
        const QString code = QString::fromLatin1(rotation.code);
        connect(EffectsPanel->Picture(QString::fromLatin1(rotation.picture)), &TOperationPicture::Clicked,
                this, [this, code] { RotateFlip(code); });
        // From the menu the operations panel comes back first, also over an open crop or red-eye panel.
        connect(findChild<QAction*>(QString::fromLatin1(rotation.menuItem)), &QAction::triggered, this,
                [this, code] {
                    ShowRightPanel(EffectsPanel);
                    RotateFlip(code);
                });
    }
}

void TMainForm::RotateFlip(const QString& code) {
    // A picture that could not be shown cannot be turned.
    if (!HasPictureToEdit())
        return;
    const TBusyCursor busy;
    ZuschneidenPanel->hide();
    WriteView(WorkingCopy());
    try {
        PushUndo();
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
}
