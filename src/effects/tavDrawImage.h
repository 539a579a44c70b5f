// TtavDrawImage: the canvas component, the main window's effect engine `Art`. It holds a picture,
// the source of every effect run, and a 24-bit working bitmap on which every effect runs and which
// holds the last result; it owns the pixel effects, the sine tone table and the paint-effects
// dialog. It is never shown.
#pragma once

#include "CanvasTone.h"
#include "tavPaintFX.h"

#include <QImage>
#include <QWidget>

class Prompts;
class TPainterEffectsF;
struct TEffectDialogState;

class TtavDrawImage : public QWidget {
    Q_OBJECT

public:
    // programFolder ends with "/"; state: the main window's fields for the dialog.
    TtavDrawImage(Prompts& prompts, const QString& programFolder, TEffectDialogState& state,
                  QWidget* parent = nullptr);
    ~TtavDrawImage() override;

    // The picture every effect starts from: the 199-pixel-wide reduction of the working copy
    // while the dialog is open, the full-size working copy for the final run.
    QImage Picture;
    // The width of the full-size picture that Picture is a reduction of; 0 when Picture is full size.
    int FullWidth = 0;
    QImage WorkBitmap;
    const TtavPaintFX PaintFX;
    const TSineCurveTable SineCurveTable;
    TPainterEffectsF* EffectDialog = nullptr;

    // WorkBitmap becomes a 24-bit copy of the picture.
    void GrabPicture();
    // The dialog's preview shows WorkBitmap at once.
    void ShowResult();
    // The entry point of a list position: the catalogue's effect with the dialog's sliders, from the
    // picture, shown in the preview. On a reduction the strength is scaled to it (PreviewStrength).
    void RunEffect(int position);
    // Brightness, saturation and contrast, each clamped separately, from the picture; brightness and
    // contrast -255..255, color the raw position 0..500 (250 is the label's 0).
    void ApplyColorCorrection(int brightness, int color, int contrast);
    // Shows the dialog modally with its colour or its effect face, closing the automatic face first if
    // it is open; returns its result.
    int ShowEffectDialog(bool colourFace);
    // Shows the dialog's automatic face without making it modal and computes the enhancement.
    void StartAutomaticEnhancement();
    // Applies the colour face's track bar positions to the full-size working copy and commits it,
    // without showing the dialog (the batch colour run, once per picture).
    void ApplyStoredColorSettings();

private:
    Prompts& prompts;
};
