// TPainterEffectsF: the window "Effekte" for the pixel effects and the brightness/contrast/colour
// correction. Exactly one of three faces shows: the effect list with its strength slider, the
// colour track bars, or the message of the automatic enhancement. Below them the working copy
// ("Original") and the result ("Vorschau"). While the window is open every run works on the
// canvas component's 199-pixel-wide picture, with the strengths that are sizes in pixels scaled to
// it; "OK" asks the main window for the full-size picture, runs once more and asks it to commit the
// result.
#pragma once

#include "EffectDialogFrame.h"
#include "EffectDialogState.h"

#include <QImage>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class TTrackBar;
class TtavDrawImage;

enum class TEffectFace { Effect, Colour, Automatic };

class TPainterEffectsF : public TEffectDialogFrame {
    Q_OBJECT

public:
    // canvas: the component whose picture the dialog works on; state: the main window's fields for
    // the dialog; programFolder ends with "/".
    TPainterEffectsF(TtavDrawImage& canvas, TEffectDialogState& state, const QString& programFolder,
                     QWidget* parent);

    TtavDrawImage& EffectCanvas;
    // The effect face
    QWidget* EffectPanel = nullptr;
    QListWidget* ListBox1 = nullptr;
    // The strength slider; its range and start are the chosen entry's.
    QScrollBar* EBar = nullptr;
    // Hidden sliders of the drawing canvas; extrabar (1..300) is the colour bands' lower bound.
    QScrollBar* cxbar = nullptr;
    QScrollBar* cybar = nullptr;
    QScrollBar* extrabar = nullptr;
    // The colour face
    QWidget* HelligkeitPanel = nullptr;
    QLabel* HelligkeitLabel = nullptr;
    TTrackBar* HelligkeitTrackBar = nullptr;
    QLabel* KontrastLabel = nullptr;
    TTrackBar* KontrastTrackBar = nullptr;
    QLabel* FarbeLabel = nullptr;
    TTrackBar* FarbeTrackBar = nullptr;
    QPushButton* ZuruecksetzenButton = nullptr;
    // The automatic face
    QWidget* AutomaticPanel = nullptr;

    // The colour positions last taken: brightness and contrast -255..255, colour raw 0..500.
    int BrightnessValue = 0;
    int ColorValue = 250;
    int ContrastValue = 0;

    // Shows exactly this face.
    void ShowFace(TEffectFace face);
    TEffectFace Face() const { return face; }

    // Every showing: the working copy on the left, the colour track bars reset, "OK" off.
    void FormShow();
    // After every showing: the remembered effect chosen in the list.
    void FormActivate();

    void ListBox1Click();
    // Sets EBar's minimum, maximum and position, then runs EBarChange once.
    void SetStrengthRange(int maximum, int minimum, int position);
    void EBarChange();
    // The colour preview, run by the colour track bars' changes.
    void UpdateColorPreview();
    void UpdatePreview() override { UpdateColorPreview(); }
    void ZuruecksetzenButtonClick();
    void SaveBitBtnClick() override;
    void AbortBitBtnClick() override;
    // Ends a showing without a result and without counting as "Abbrechen", which the batch colour run
    // reads as the user's answer.
    void Dismiss();
    // The automatic enhancement: the full-size working copy with the colour raised to 350.
    void PrepareAutomatic();
    // The batch's re-application of the colour track bar positions to the full-size working copy.
    void ApplyStoredSettings();

    // Shows a result in the "Vorschau" frame at once.
    void ShowPreview(const QImage& result);

signals:
    // The main window puts the full-size working copy into the canvas component's picture.
    void FullSourceRequested();
    // The main window commits the canvas component's working bitmap as the next edit step; after the
    // automatic face it also sharpens the result within that step.
    void CommitRequested(bool automaticFace);

protected:
    // Notes the list's selection before a click on it changes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The three colour positions into the fields and the labels.
    void TakeColorValues();
    void SetColorPositions(int brightness, int color, int contrast);

    TEffectDialogState& state;
    QString programFolder;
    TEffectFace face = TEffectFace::Effect;
    // The list's selected row when the mouse button last went down on it.
    int rowBeforePress = -1;
};
