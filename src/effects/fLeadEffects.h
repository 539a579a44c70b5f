// TLeadEffectsForm: the modal dialog "Effekte" for the RGB colour correction (with black and white
// and sepia) and for sharpening and softening. It shows the working copy ("Original") and the
// full-resolution result ("Vorschau"); "OK" asks the main window to make the preview the next edit
// step. The caller chooses the face by Mode before each showing. The batch colour run reuses the
// stored colour factors through ApplyColorBalance.
#pragma once

#include "Codecs.h"
#include "EffectDialogFrame.h"

#include <QString>

class Prompts;
class QLabel;
class QPushButton;
class TTrackBar;

class TLeadEffectsForm : public TEffectDialogFrame {
    Q_OBJECT

public:
    // programFolder ends with "/".
    TLeadEffectsForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    // "RGB", "SHARPEN", or "SW" after "Schwarz-Weiß".
    QString Mode;
    // The colour factors in percent, last taken from the track bars or set by "Sepia".
    int RedValue = 100;
    int GreenValue = 100;
    int BlueValue = 100;
    // The sharpen position last applied, -1000..1000.
    int SharpenValue = 0;
    // Set by "Abbrechen", cleared on every activation.
    bool Cancelled = false;

    QWidget* RGBPanel = nullptr;
    QLabel* RedLabel = nullptr;
    QLabel* GreenLabel = nullptr;
    QLabel* BlueLabel = nullptr;
    TTrackBar* RedTrackBar = nullptr;
    TTrackBar* GreenTrackBar = nullptr;
    TTrackBar* BlueTrackBar = nullptr;
    QPushButton* Button = nullptr; // "Schwarz-Weiß"
    QPushButton* SepiaButton = nullptr;
    QWidget* SharpenPanel = nullptr;
    TTrackBar* SharpenTrackBar = nullptr;
    QLabel* SharpenLabel = nullptr;
    QPushButton* Button1 = nullptr; // "Zurücksetzen"

    // Activates the dialog for Mode and shows it modally; returns its result.
    int Execute();
    void FormActivate();
    void UpdatePreview() override;
    void ButtonClick();
    void SepiaButtonClick();
    void Button1Click();
    void SaveBitBtnClick() override;
    void AbortBitBtnClick() override;
    // Balances the working copy with the stored factors and writes it back; the view, the series and
    // the undo history are left alone.
    void ApplyColorBalance();

signals:
    // The main window makes the preview's picture the next edit step.
    void CommitRequested();

protected:
    void Finished() override;

private:
    // The preview shows the working copy again, from the decode kept since it was last read.
    void ReloadWorkingCopy();
    void ReadWorkingCopy();
    void SetColorLabels();
    void SetSharpenLabel(int position);

    Prompts& prompts;
    QString workingCopy;
    // The working copy as last decoded; stale once the dialog has written the working copy.
    Codecs::LoadedPicture working;
    bool workingCurrent = false;
};
