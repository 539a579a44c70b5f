/*
 * Builds two faces on the shared frame: RGB colour correction (with Schwarz-Weiß and Sepia
 * buttons) and sharpening or softening, only one of which Mode lets show. FormActivate decodes the
 * working copy file once into `working`, puts it in the "Original" frame and resets the face's
 * bars quietly. Each preview run first restores the preview from that decode (or rereads the file
 * once it is stale) and then applies one operation, so settings never pile up. Sepia and
 * ApplyColorBalance rewrite the working copy file and mark the decode stale. OK emits
 * CommitRequested before the pictures are dropped.
 */
#include "fLeadEffects.h"

#include "BusyCursor.h"
#include "LEADImage.h"
#include "Named.h"
#include "Prompts.h"
#include "TrackBar.h"
#include "WorkspaceFiles.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// The desktop's application-workspace grey around a fitted picture.
const QColor kWorkspaceGrey(171, 171, 171);

// FormActivate and UpdatePreview compare Mode against these strings; with any other Mode no face
// is shown and a preview run only repaints.
const QString kModeRgb = QStringLiteral("RGB");
const QString kModeSharpen = QStringLiteral("SHARPEN");
const QString kModeBlackWhite = QStringLiteral("SW");

// Names and places the widget and keeps its own type, so the caller can store it in a typed
// member.
template <typename Widget> Widget* Placed(Widget* widget, const char* name, const QRect& geometry) {
    Named(widget, name)->setGeometry(geometry);
    return widget;
}

QPushButton* PushButton(const char* name, const QString& caption, const QRect& geometry, QWidget* parent) {
    return Placed(new QPushButton(caption, parent), name, geometry);
}

// The track bars are 489 pixels wide.
QRect BarAt(int top) {
    // 4 + 489 = 493, which fits inside the 497-pixel face.
    return QRect(4, top, 489, 30);
}

// nearbyint rounds halves to even under the default rounding mode: 0.5 becomes 0 and 1.5 becomes
// 2.
int Percent(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TLeadEffectsForm::TLeadEffectsForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : TEffectDialogFrame(QSize(511, 464), kWorkspaceGrey, parent), prompts(prompts),
      workingCopy(WorkspaceFiles::WorkingCopy(programFolder)) {
    setObjectName(QStringLiteral("LeadEffectsForm"));

    // Both faces share one rectangle, which ends above kFramesTop; FormActivate shows at most one
    // of them.
    RGBPanel = AddFace("RGBPanel", QRect(8, 0, 497, 225));
    Heading(QStringLiteral("Farbkorrektur"), QRect(8, 4, 300, 20), RGBPanel);
    RedLabel = Placed(new QLabel(QStringLiteral("Rot"), RGBPanel), "RedLabel", QRect(8, 28, 200, 16));
    // The colour bars give a factor in percent from 10 to 100, with ticks every 5.
    RedTrackBar = new TTrackBar("RedTrackBar", QStringLiteral("Rot"), 10, 100, 5, BarAt(44), RGBPanel);
    GreenLabel = Placed(new QLabel(QStringLiteral("Grün"), RGBPanel), "GreenLabel", QRect(8, 80, 200, 16));
    GreenTrackBar = new TTrackBar("GreenTrackBar", QStringLiteral("Grün"), 10, 100, 5, BarAt(96), RGBPanel);
    BlueLabel = Placed(new QLabel(QStringLiteral("Blau"), RGBPanel), "BlueLabel", QRect(8, 132, 200, 16));
    BlueTrackBar = new TTrackBar("BlueTrackBar", QStringLiteral("Blau"), 10, 100, 5, BarAt(148), RGBPanel);
    // Setting them quietly emits no Change, so no preview is computed while the dialog is being
    // built.
    for (TTrackBar* bar : {RedTrackBar, GreenTrackBar, BlueTrackBar})
        bar->SetPositionQuietly(100);
    Button = PushButton("Button", QStringLiteral("Schwarz-Weiß"), QRect(290, 190, 100, 26), RGBPanel);
    SepiaButton = PushButton("SepiaButton", QStringLiteral("Sepia"), QRect(397, 190, 96, 26), RGBPanel);

    SharpenPanel = AddFace("SharpenPanel", QRect(8, 0, 497, 225));
    Heading(QStringLiteral("Schärfe / Weichzeichnen"), QRect(8, 4, 300, 20), SharpenPanel);
    auto* softer = new QLabel(QStringLiteral("Weichzeichnen"), SharpenPanel);
    softer->setGeometry(8, 44, 200, 16);
    auto* sharper = new QLabel(QStringLiteral("Schärfer"), SharpenPanel);
    sharper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sharper->setGeometry(289, 44, 200, 16);
    // A negative position softens and a positive one sharpens; the label shows a tenth of the
    // position as a percent.
    SharpenTrackBar = new TTrackBar("SharpenTrackBar", QStringLiteral("Weichzeichnen / Schärfer"), -1000,
                                    1000, 50, BarAt(62), SharpenPanel);
    SharpenLabel = Placed(new QLabel(SharpenPanel), "SharpenLabel", QRect(8, 100, 200, 16));
    // Both label setters need their labels to exist, so they run only after those labels are
    // created.
    SetSharpenLabel(0);
    Button1 = PushButton("Button1", QStringLiteral("Zurücksetzen"), QRect(397, 190, 96, 26), SharpenPanel);
    SetColorLabels();

    // A move with the button held only arms the preview; the release then calls UpdatePreview
    // once.
    for (TTrackBar* bar : {RedTrackBar, GreenTrackBar, BlueTrackBar, SharpenTrackBar})
        connect(bar, &TTrackBar::Change, this, &TLeadEffectsForm::TrackBarChange);
    connect(Button, &QPushButton::clicked, this, &TLeadEffectsForm::ButtonClick);
    connect(SepiaButton, &QPushButton::clicked, this, &TLeadEffectsForm::SepiaButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TLeadEffectsForm::Button1Click);
}

// The face and the decode are ready before the dialog becomes visible.
int TLeadEffectsForm::Execute() {
    FormActivate();
    return prompts.ShowModal(this);
}

void TLeadEffectsForm::FormActivate() {
    const TBusyCursor busy;
    Cancelled = false;
    // The working copy file is read once, into LEADImage1 and `working`, and the original is shown
    // from that decode.
    ReadWorkingCopy();
    LEADImage2->LoadFrom(working);
    RGBPanel->hide();
    SharpenPanel->hide();
    if (Mode == kModeRgb) {
        RGBPanel->show();
        // Quiet positioning emits no Change, so the stored values and the labels are reset by
        // hand.
        RedTrackBar->SetPositionQuietly(100);
        BlueTrackBar->SetPositionQuietly(100);
        GreenTrackBar->SetPositionQuietly(100);
        RedValue = BlueValue = GreenValue = 100;
        SetColorLabels();
    }
    if (Mode == kModeSharpen) {
        SharpenPanel->show();
        SharpenTrackBar->SetPositionQuietly(0);
        SharpenValue = 0;
        SetSharpenLabel(0);
    }
}

// Does nothing unless armed and disarms at the end. Each branch first restores the unchanged
// working copy into the preview.
void TLeadEffectsForm::UpdatePreview() {
    if (!PreviewArmed)
        return;
    const TBusyCursor busy;
    if (Mode == kModeRgb) {
        RedValue = RedTrackBar->value();
        GreenValue = GreenTrackBar->value();
        BlueValue = BlueTrackBar->value();
        SetColorLabels();
        ReloadWorkingCopy();
        // Each triple carries only its own channel's factor, the percent divided by 100; for
        // example, 83 becomes 0.83.
        LEADImage1->BalanceColors({RedValue / 100.0, 0, 0}, {0, GreenValue / 100.0, 0},
                                  {0, 0, BlueValue / 100.0});
    } else if (Mode == kModeSharpen) {
        const int position = SharpenTrackBar->value();
        SharpenValue = position;
        SetSharpenLabel(position);
        ReloadWorkingCopy();
        // A position of 0 calls Sharpen(0). For softening, -1000 gives a Gaussian value of 200 and
        // -12 gives 2.4, rounded to 2.
        if (position >= 0)
            LEADImage1->Sharpen(position);
        else
            LEADImage1->GaussianFilter(Percent(-position / 5.0));
    } else if (Mode == kModeBlackWhite) {
        ReloadWorkingCopy();
        LEADImage1->GrayScale(8);
    }
    LEADImage1->RepaintPicture();
    PreviewArmed = false;
}

// Mode stays "SW" afterwards, so later moves of the colour bars recompute the grey picture until
// the caller sets Mode again.
void TLeadEffectsForm::ButtonClick() {
    Mode = kModeBlackWhite;
    PreviewArmed = true;
    UpdatePreview();
    PreviewArmed = false;
}

// Writes the grey working copy to the file as a 24-bit JPEG, then balances it with 100/83/34
// percent and writes it again. The bars are not moved; only the stored factors change.
void TLeadEffectsForm::SepiaButtonClick() {
    const TBusyCursor busy;
    ReloadWorkingCopy();
    LEADImage1->GrayScale(8);
    LEADImage1->RepaintPicture();
    LEADImage1->Save(workingCopy, Codecs::kFormatJpeg422, 24, 4);
    workingCurrent = false;
    RedValue = 100;
    GreenValue = 83;
    BlueValue = 34;
    ApplyColorBalance();
}

// Arming first and reporting a release makes TrackBarChange recompute at once, at position 0.
void TLeadEffectsForm::Button1Click() {
    SharpenTrackBar->SetPositionQuietly(0);
    SharpenValue = 0;
    SetSharpenLabel(0);
    PreviewArmed = true;
    TrackBarChange(false);
}

// The signal comes before Finish because Finish clears the preview's bitmap, which the commit
// takes.
void TLeadEffectsForm::SaveBitBtnClick() {
    emit CommitRequested();
    Finish(QDialog::Accepted);
}

void TLeadEffectsForm::AbortBitBtnClick() {
    Cancelled = true;
    Finish(QDialog::Rejected);
}

void TLeadEffectsForm::Finished() {
    // The working copy is read anew at the next activation; its decode need not stay in memory.
    working = Codecs::LoadedPicture();
    workingCurrent = false;
}

// Loads from the file rather than the kept decode, because Sepia may have just written the file.
void TLeadEffectsForm::ApplyColorBalance() {
    LEADImage1->Load(workingCopy);
    LEADImage1->BalanceColors({RedValue / 100.0, 0, 0}, {0, GreenValue / 100.0, 0},
                              {0, 0, BlueValue / 100.0});
    LEADImage1->Save(workingCopy, Codecs::kFormatJpeg422, 24, 4);
    workingCurrent = false;
    LEADImage1->RepaintPicture();
}

void TLeadEffectsForm::ReadWorkingCopy() {
    LEADImage1->Load(workingCopy);
    // Keeps the pixels, the file's size, bit depth, format, compression and metadata, so that
    // LoadFrom can restore the preview without reading the file.
    working.image = LEADImage1->Bitmap().Pixels;
    working.info = {LEADImage1->FileSize().width(), LEADImage1->FileSize().height(), LEADImage1->BitmapBits(),
                    LEADImage1->FileFormat(), LEADImage1->FileCompression()};
    working.metadata = LEADImage1->Metadata();
    workingCurrent = true;
}

// Once a write has made the decode stale, the file is read again and the decode becomes current.
void TLeadEffectsForm::ReloadWorkingCopy() {
    if (workingCurrent)
        LEADImage1->LoadFrom(working);
    else
        ReadWorkingCopy();
}

void TLeadEffectsForm::SetColorLabels() {
    RedLabel->setText(QStringLiteral("Rot: %1%").arg(RedValue));
    GreenLabel->setText(QStringLiteral("Grün: %1%").arg(GreenValue));
    BlueLabel->setText(QStringLiteral("Blau: %1%").arg(BlueValue));
}

void TLeadEffectsForm::SetSharpenLabel(int position) {
    // For example, position 250 shows 25% and -1000 shows -100%.
    SharpenLabel->setText(QStringLiteral("Wert: %1%").arg(Percent(position / 10.0)));
}
