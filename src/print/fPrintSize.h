// TPrintSizeWizard, the print-size dialog: the photo formats, DIN A4, DIN A5 or a free width in
// centimetres. A choice is written to the print state as soon as it is clicked or typed, also when
// the dialog is then cancelled; the dialog keeps its choice between showings.
#pragma once

#include "PrintState.h"

#include <QDialog>
#include <QString>

class Prompts;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TPrintSizeWizard : public QDialog {
    Q_OBJECT

public:
    // programFolder ends with "/"; the side picture comes from its recom/ folder.
    TPrintSizeWizard(const QString& programFolder, TPrintState& state, Prompts& prompts,
                     QWidget* parent = nullptr);

    void FormCreate();
    void RadioButton9_13Click();
    void RadioButton10_15Click();
    void RadioButton13_18Click();
    void DINA4RadioButtonClick();
    void DINA5RadioButtonClick();
    void RadioButton_FreiClick();
    void Edit1Change();
    // The free size's field left by the keyboard, and "OK": both tell when its text is no number.
    void Edit1Exit();
    void OKBitBtnClick();

    QLabel* Image1;
    QLabel* Label1;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton9_13;
    QRadioButton* RadioButton10_15;
    QRadioButton* RadioButton13_18;
    QRadioButton* DINA4RadioButton;
    QRadioButton* DINA5RadioButton;
    QRadioButton* RadioButton_Frei;
    QWidget* SizePanel;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* OKBitBtn;
    QPushButton* AbortBitBtn;

protected:
    // Each showing is centred on the screen.
    void showEvent(QShowEvent* event) override;
    // Sees the free size's field lose the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A format's radio button: the size and the paper it prints on; hides the free size.
    void ChooseFormat(int size, const QString& paper);
    // Whether the chosen size can print: any format, or a free size whose text is a number;
    // otherwise the user is told so.
    bool CheckFreeSize();

    TPrintState& state;
    Prompts& prompts;
};
