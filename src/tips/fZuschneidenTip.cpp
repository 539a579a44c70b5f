/*
 * Builds the crop tip dialog on top of TTipFrame. The constructor hands the frame the marker path,
 * the tick box's caption, the client size, the panel rectangle and the text top. Once the frame
 * has made Panel1 and Memo1, it sets a bold heading above the memo and fills the memo with
 * TipLines, joined into lines.
 */
#include "fZuschneidenTip.h"
#include "Named.h"

#include "WorkspaceFiles.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// These go to the frame unchanged; the panel fits the client area (13 + 444 = 457 of 468 wide, 8 +
// 185 = 193 of 232 high).
constexpr QSize kClientSize(468, 232);
constexpr QRect kPanel(13, 8, 444, 185);
// The heading stands right of the picture, the text below it.
constexpr int kHeadingTop = 8;
constexpr int kTextTop = 30;

} // namespace

// The marker lies in workspaceFolder, or in programFolder when workspaceFolder is empty.
TZuschneidenTipForm::TZuschneidenTipForm(Prompts& prompts, const QString& programFolder,
                                         const QString& workspaceFolder, QWidget* parent)
    : TTipFrame(prompts, programFolder, WorkspaceFiles::NoZuschneidenTipMarker(workspaceFolder.isEmpty() ? programFolder : workspaceFolder),
                QStringLiteral("Tipp nicht mehr anzeigen"), kClientSize, kPanel, kTextTop, parent) {
    setObjectName(QStringLiteral("TZuschneidenTipForm"));
    Label1 =
        Named(new QLabel(QStringLiteral("Zuschneiden unter Berücksichtigung der Seitenverhältnisse"), Panel1),
              "Label1");
    // The lines are broken as the tip was written; a font that fits them keeps them so.
    QFont text(QStringLiteral("Liberation Sans"));
    text.setPixelSize(11);
    QFont bold = text;
    bold.setBold(true);
    bold.setPixelSize(12);
    Label1->setFont(bold);
    Label1->setWordWrap(true);
    // The heading lines up 4 pixels inside the memo's left edge and is 30 − 8 = 22 pixels high, so
    // it ends where the text begins.
    Label1->setGeometry(Memo1->x() + 4, kHeadingTop, Memo1->width() - 4, kTextTop - kHeadingTop);
    Memo1->setFont(text);
    // Without wrapping, a line too long for the memo scrolls sideways instead of breaking a second
    // time.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Each empty QString in TipLines becomes a blank line between the paragraphs.
    Memo1->setPlainText(TipLines().join(QLatin1Char('\n')));
}

// Static, so the text can be had without building the dialog.
QStringList TZuschneidenTipForm::TipLines() {
    return {
        QStringLiteral("Mit dieser Funktion können Sie gezielt Bilder für die "),
        QStringLiteral("Fotoentwicklung auf  Papier zuschneiden, bevor Sie Ihre "),
        QStringLiteral("Fotos zur Entwicklung bringen."),
        QString(),
        QStringLiteral("Durch Einhalten der Seitenverhältnisse von gängigen "),
        QStringLiteral("Fotoformaten werden die Bilder richtig zugeschnitten."),
        QString(),
        QStringLiteral("Suchen Sie sich den Teil Ihres Bildes aus, welchen Sie genau "),
        QStringLiteral("auf Ihrem Papier-Foto haben wollen."),
    };
}
