// The operations panel's pictures and their menu entries, made and connected through one table in
// the menus' order: a picture runs its handler, and its menu entry runs the same handler, first
// bringing the operations panel back over an open crop or red-eye panel where the menu does that.
#include "fMain.h"

#include "Named.h"
#include "OperationsPanel.h"

#include <QAction>
#include <QMenu>

void TMainForm::MakeOperationsEntries() {
    // The entries under "Bildrotation", "Bildmanipulation", the first four under "Bildeffekte" and
    // the batch show the operations panel first; red-eye removal and undo run as from the panel.
    enum class Routing { PanelFirst, Direct };
    const struct {
        const char* picture;
        void (TMainForm::*click)();
        QMenu* menu;
        const char* entry;
        const char* caption;
        Routing routing;
    } pictures[] = {
        {"UndoImage", &TMainForm::UndoImageClick, Datei1, "Bearbeitungrckgnig1", "Bearbeitung rückgänig",
         Routing::Direct},
        {"Image3", &TMainForm::Image3Click, Rotation1, "Bildnachlinksdrehen1", "Bild nach links drehen",
         Routing::PanelFirst},
        {"Image4", &TMainForm::Image4Click, Rotation1, "Bildnachrechtsdrehen1", "Bild nach rechts drehen",
         Routing::PanelFirst},
        {"Image5", &TMainForm::Image5Click, Rotation1, "Bildumdrehen1", "Bild umdrehen", Routing::PanelFirst},
        {"Image6", &TMainForm::Image6Click, Rotation1, "Bildvertikalspiegeln1", "Bild vertikal spiegeln",
         Routing::PanelFirst},
        {"Image7", &TMainForm::Image7Click, Rotation1, "Bildhorizontalspiegeln1", "Bild horizontal spiegeln",
         Routing::PanelFirst},
        {"Image9", &TMainForm::Image9Click, Bildmanipulation1, "Bildzuschneiden1", "Bild zuschneiden",
         Routing::PanelFirst},
        {"Image10", &TMainForm::Image10Click, Bildmanipulation1, "Greverndern1", "Größe verändern",
         Routing::PanelFirst},
        {"Image11", &TMainForm::Image11Click, Bildmanipulation1, "Papierabzgevorbereiten1",
         "Papierabzüge vorbereiten", Routing::PanelFirst},
        {"Image12", &TMainForm::Image12Click, Bildmanipulation1, "AutomatischeBildverbeserung1",
         "Automatische Bildverbesserung", Routing::PanelFirst},
        {"Image14", &TMainForm::Image14Click, Bildeffekte1, "HelligkeitKontrastFarbe1",
         "Helligkeit/Kontrast/Farbe", Routing::PanelFirst},
        {"Image15", &TMainForm::Image15Click, Bildeffekte1, "FarbkorrekturRGB1", "Farbkorrektur RGB",
         Routing::PanelFirst},
        {"Image16", &TMainForm::Image16Click, Bildeffekte1, "SchrferWeichzeichner1",
         "Schärfer / Weichzeichner", Routing::PanelFirst},
        {"Image17", &TMainForm::Image17Click, Bildeffekte1, "WeitereBildeffekte1", "Weitere Bildeffekte",
         Routing::PanelFirst},
        {"Image19", &TMainForm::Image19Click, RoteAugenentfernen1, "RoteAugenentfernen2",
         "Rote Augen entfernen", Routing::Direct},
        // The batch runs over the whole series: the crop or red-eye panel of one picture makes no
        // sense beside them, and the window must not be left without its operations panel.
        {"Image20", &TMainForm::Image20Click, Stapelbearbeitung1, "Stapelbearbeitungstarten1",
         "Stapelbearbeitung starten", Routing::PanelFirst},
    };
    for (const auto& picture : pictures) {
        const auto click = picture.click;
        connect(EffectsPanel->Picture(QString::fromLatin1(picture.picture)), &TOperationPicture::Clicked,
                this, click);
        QAction* item = Named(picture.menu->addAction(QString::fromUtf8(picture.caption)), picture.entry);
        if (picture.routing == Routing::Direct) {
            connect(item, &QAction::triggered, this, click);
        } else {
            connect(item, &QAction::triggered, this, [this, click] {
                ShowRightPanel(EffectsPanel);
                (this->*click)();
            });
        }
        if (click == &TMainForm::UndoImageClick) {
            Bearbeitungrckgnig1 = item;
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        }
    }
}
