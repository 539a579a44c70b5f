#include "tavDrawImage.h"

#include "EffectCatalogue.h"
#include "Prompts.h"
#include "fTavEffects.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

TtavDrawImage::TtavDrawImage(Prompts& prompts, const QString& programFolder, TEffectDialogState& state,
                             QWidget* parent)
    : QWidget(parent), SineCurveTable(::SineCurveTable()), prompts(prompts) {
    setObjectName(QStringLiteral("Art"));
    resize(256, 256);
    hide();
    EffectDialog = new TPainterEffectsF(*this, state, programFolder, this);
}

TtavDrawImage::~TtavDrawImage() {
    delete EffectDialog;
}

void TtavDrawImage::GrabPicture() {
    if (!Picture.hasAlphaChannel()) {
        WorkBitmap = Picture.convertToFormat(QImage::Format_BGR888);
        // A picture already in 24 bits is shared by the conversion; the effects must not reach it.
        WorkBitmap.detach();
        return;
    }
    // A picture with transparency lands on white, as on a freshly sized bitmap.
    WorkBitmap = NewWhiteBitmap(Picture.width(), Picture.height());
    QPainter painter(&WorkBitmap);
    painter.drawImage(0, 0, Picture);
}

void TtavDrawImage::ShowResult() {
    EffectDialog->ShowPreview(WorkBitmap);
}

void TtavDrawImage::RunEffect(int position) {
    const TEffectEntry& entry = EffectCatalogue().at(static_cast<size_t>(position));
    QScrollBar* extrabar = EffectDialog->extrabar;
    if (extrabar->value() < entry.RaisesExtraTo) {
        // Moved without recomputing: this run already takes the raised value.
        const QSignalBlocker quiet(extrabar);
        extrabar->setValue(entry.RaisesExtraTo);
    }
    GrabPicture();
    // On the reduction the sizes in pixels shrink with the picture, so the preview looks as the
    // result; on the full picture the factor is 1 and the strength is the slider's.
    const double reduction =
        FullWidth > 0 ? static_cast<double>(Picture.width()) / static_cast<double>(FullWidth) : 1.0;
    entry.Run(TEffectTools{PaintFX, SineCurveTable}, WorkBitmap,
              PreviewStrength(entry, EffectDialog->EBar->value(), reduction), extrabar->value());
    ShowResult();
}

void TtavDrawImage::ApplyColorCorrection(int brightness, int color, int contrast) {
    GrabPicture();
    PaintFX.ApplyBrightness(WorkBitmap, brightness);
    PaintFX.ApplySaturation(WorkBitmap, color);
    PaintFX.ApplyContrast(WorkBitmap, contrast);
    ShowResult();
}

int TtavDrawImage::ShowEffectDialog(bool colourFace) {
    // A window becomes modal only as it is shown: the automatic face, open beside the main window,
    // is closed first (its result dropped), or the main window would stay usable meanwhile and "OK"
    // could commit onto a picture chosen there.
    if (EffectDialog->isVisible())
        EffectDialog->Dismiss();
    EffectDialog->ShowFace(colourFace ? TEffectFace::Colour : TEffectFace::Effect);
    EffectDialog->FormShow();
    EffectDialog->FormActivate();
    return prompts.ShowModal(EffectDialog);
}

void TtavDrawImage::StartAutomaticEnhancement() {
    EffectDialog->ShowFace(TEffectFace::Automatic);
    EffectDialog->FormShow();
    EffectDialog->show();
    EffectDialog->raise();
    EffectDialog->activateWindow();
    EffectDialog->FormActivate();
    EffectDialog->PrepareAutomatic();
}

void TtavDrawImage::ApplyStoredColorSettings() {
    EffectDialog->ApplyStoredSettings();
}
