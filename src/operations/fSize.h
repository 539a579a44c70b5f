// TSizeForm, the resize dialog: the new size of the current picture in pixels, or as a print size
// in centimetres or millimetres at a resolution, the aspect ratio optionally kept. Created once;
// the unit, the resolution and the check box keep their state between showings.
#pragma once

#include <QDialog>

class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TSizeForm : public QDialog {
    Q_OBJECT

public:
    // programFolder ends with "/"; the side picture comes from its recom/ folder. The prompts
    // show the dialog's refusals.
    TSizeForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    // Set by the caller, who then runs FormActivate before every showing (the showing itself may
    // be scripted).
    int SourceWidth = 0;
    int SourceHeight = 0;
    double AspectRatio = 1;
    // The new size in pixels, read after "OK"; they mirror the two spin edits.
    int ResultWidth = 0;
    int ResultHeight = 0;
    int Dpi = 300;
    int UnitFactor = 1;
    // Stop the two length fields from updating each other in a loop.
    bool WidthEditing = false;
    bool HeightEditing = false;

    void FormCreate();
    void FormActivate();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void BreitEditChange();
    void HochEditChange();
    void SaveBitBtnClick();
    void PixelTo_cm_mm();
    void cm_mm_ToPixel();

    QLabel* Image1;
    QLabel* Label3;
    QComboBox* ComboBox2;
    QWidget* PixelPanel;
    QLabel* Label1;
    QSpinBox* SpinEdit1;
    QLabel* Label2;
    QSpinBox* SpinEdit2;
    QWidget* cmPanel;
    QLabel* BreitLabel;
    QLineEdit* BreitEdit;
    QLabel* HochLabel;
    QLineEdit* HochEdit;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QCheckBox* SeitenCheckBox;
    QPushButton* SaveBitBtn;
    QPushButton* AbortBitBtn;

protected:
    // Each showing is centred on the screen.
    void showEvent(QShowEvent* event) override;

private:
    // The German refusal of a size the engine cannot make, or an empty text.
    QString SizeRefusal() const;

    Prompts& prompts;
    QString programFolder;
    // The spin edit whose own change is being passed on: the other one may follow it, but must
    // not write back while the user is still typing in it.
    bool SpinFollowing = false;
};
