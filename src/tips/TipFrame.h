// The frame both tip dialogs share: a tool window without title-bar buttons that stays on top, a
// white lowered panel with the tip picture and the borderless text box, a "not again" check box
// and "Schließen", which writes the dialog's marker file when the box is ticked.
#pragma once

#include <QDialog>
#include <QString>

class Prompts;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TTipFrame : public QDialog {
    Q_OBJECT

public:
    QFrame* Panel1;
    QLabel* Image1;
    QPlainTextEdit* Memo1;
    QCheckBox* CheckBox1;
    QPushButton* CloseBitBtn;

    // "Schließen": writes the empty marker file when the box is ticked (replacing one present; an
    // unticked box deletes nothing), then closes with the OK result, also when the file could not
    // be written (the user is told so).
    void CloseBitBtnClick();

    // Every way out (Escape, a close box the window manager adds) closes as "Schließen" does, so a
    // ticked box is never lost.
    void reject() override;

protected:
    // programFolder ends with "/"; marker is the file that "not again" writes. The panel spans
    // panelRect; the text box starts right of the picture and fills the rest of it.
    TTipFrame(Prompts& prompts, const QString& programFolder, const QString& marker,
              const QString& checkCaption, QSize clientSize, QRect panelRect, int memoTop, QWidget* parent);

    // Each showing is centred on the screen.
    void showEvent(QShowEvent* event) override;

private:
    Prompts& prompts;
    QString marker;
};
