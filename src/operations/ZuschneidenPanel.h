// The crop panel: the help texts, the print format and orientation, the aspect-ratio field of the
// master mode, the live size text and the two buttons. It reports the buttons by signals; the
// main window marks and crops.
#pragma once

#include "CropRules.h"

#include <QFrame>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TZuschneidenPanel : public QFrame {
    Q_OBJECT

public:
    explicit TZuschneidenPanel(QWidget* parent = nullptr);

    // The checked format radio button (Free: the invisible RadioButton_Frei).
    CropRules::PrintFormat ChosenFormat() const;
    bool Vertical() const;
    // Checks RadioButton_Frei: the marking tool alone makes the region.
    void ChooseFreeFormat();
    // Checks RadioButton9_13 unless one of the four formats is checked already.
    void ChooseAPrintFormat();
    // Shows or hides the groups "Bildformat" and "Ausrichtung".
    void ShowFormatGroups(bool on);
    // Shows or hides the aspect-ratio field of the master mode.
    void ShowRatioField(bool on);
    // The aspect ratio typed into that field, in the user's locale or plain; nothing when it does
    // not read as a number.
    std::optional<double> TypedRatio() const;
    // The live size text: empty, the request for a ratio, or the marked region's size.
    void ClearSizeText();
    void AskForRatio();
    void ShowRegionSize(int width, int height);

    QLabel* InfoLabel;
    QLabel* BeschreibungLabel;
    QGroupBox* FormatAnpassungGroupBox1;
    QRadioButton* RadioButton9_13;
    QRadioButton* RadioButton10_15;
    QRadioButton* RadioButton13_18;
    QRadioButton* RadioButton20_30;
    QRadioButton* RadioButton_Frei;
    QGroupBox* FormatAnpassungGroupBox2;
    QRadioButton* RadioButtonHor;
    QRadioButton* RadioButton2;
    QLabel* SeitenvhLabel;
    QLineEdit* SeitenvhEdit;
    QLabel* XLabel;
    QPushButton* AusfuehrenBitBtn;
    QPushButton* BitBtn4;

signals:
    // "Zuschneiden", also by the Enter key while the panel is shown.
    void CropRequested();
    // "Abbrechen".
    void CancelRequested();
};
