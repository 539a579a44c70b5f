// The operations panel's pictures and their menu entries, connected through one table: a picture
// runs its handler, and its menu entry runs the same handler, first bringing the operations panel
// back over an open crop or red-eye panel where the menu does that.
#include "fMain.h"

#include "OperationsPanel.h"

#include <QAction>

void TMainForm::ConnectOperationsPanel() {
    // The entries under "Bildrotation", "Bildmanipulation" and the first four under "Bildeffekte"
    // show the operations panel first; red-eye removal, the batch and undo run as from the panel.
    enum class Routing { PanelFirst, Direct };
    const struct {
        const char* picture;
        void (TMainForm::*click)();
        const char* menuItem;
        Routing routing;
    } pictures[] = {
        {"Image3", &TMainForm::Image3Click, "Bildnachlinksdrehen1", Routing::PanelFirst},
        {"Image4", &TMainForm::Image4Click, "Bildnachrechtsdrehen1", Routing::PanelFirst},
        {"Image5", &TMainForm::Image5Click, "Bildumdrehen1", Routing::PanelFirst},
        {"Image6", &TMainForm::Image6Click, "Bildvertikalspiegeln1", Routing::PanelFirst},
        {"Image7", &TMainForm::Image7Click, "Bildhorizontalspiegeln1", Routing::PanelFirst},
        {"Image9", &TMainForm::Image9Click, "Bildzuschneiden1", Routing::PanelFirst},
        {"Image10", &TMainForm::Image10Click, "Greverndern1", Routing::PanelFirst},
        {"Image11", &TMainForm::Image11Click, "Papierabzgevorbereiten1", Routing::PanelFirst},
        {"Image12", &TMainForm::Image12Click, "AutomatischeBildverbeserung1", Routing::PanelFirst},
        {"Image14", &TMainForm::Image14Click, "HelligkeitKontrastFarbe1", Routing::PanelFirst},
        {"Image15", &TMainForm::Image15Click, "FarbkorrekturRGB1", Routing::PanelFirst},
        {"Image16", &TMainForm::Image16Click, "SchrferWeichzeichner1", Routing::PanelFirst},
        {"Image17", &TMainForm::Image17Click, "WeitereBildeffekte1", Routing::PanelFirst},
        {"Image19", &TMainForm::Image19Click, "RoteAugenentfernen2", Routing::Direct},
        {"Image20", &TMainForm::Image20Click, "Stapelbearbeitungstarten1", Routing::Direct},
        {"UndoImage", &TMainForm::UndoImageClick, "Bearbeitungrckgnig1", Routing::Direct},
    };
    for (const auto& picture : pictures) {
        const auto click = picture.click;
        connect(EffectsPanel->Picture(QString::fromLatin1(picture.picture)), &TOperationPicture::Clicked,
                this, click);
        QAction* item = findChild<QAction*>(QString::fromLatin1(picture.menuItem));
        if (picture.routing == Routing::Direct) {
            connect(item, &QAction::triggered, this, click);
            continue;
        }
        connect(item, &QAction::triggered, this, [this, click] {
            ShowRightPanel(EffectsPanel);
            (this->*click)();
        });
    }
}
