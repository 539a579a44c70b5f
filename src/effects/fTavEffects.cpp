/*
 * Builds the effect dialog's three faces (effect list with strength slider, colour track bars,
 * automatic-enhancement message) in one frame, and passes the user's choices to the canvas
 * component, which computes each preview and hands it back through ShowPreview. Each showing calls
 * FormShow, then FormActivate. A list change reaches EBarChange through ListBox1Click and runs the
 * chosen catalogue entry. Colour changes reach ApplyColorCorrection through UpdateColorPreview,
 * which only acts while PreviewArmed is set. On OK the dialog emits FullSourceRequested, repeats
 * the run on the full-size picture, and then emits CommitRequested.
 */
#include "fTavEffects.h"
#include "Named.h"

#include "BusyCursor.h"
#include "EffectCatalogue.h"
#include "LEADImage.h"
#include "TrackBar.h"
#include "WorkspaceFiles.h"
#include "tavDrawImage.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The colour track bar's raw position (range 0..500) that the label shows as 0 and that each reset
// restores; a position of 300 shows "Farbe: 50".
constexpr int kColourNeutral = 250;

QLabel* Caption(const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

QScrollBar* ScrollBar(const char* name, const QString& caption, const QRect& geometry, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    Named(bar, name);
    bar->setAccessibleName(caption);
    bar->setGeometry(geometry);
    return bar;
}

// The colour track bars are 481 pixels wide.
QRect ColourBarAt(int top) {
    // The three colour bars sit at tops 44, 96 and 148, 52 pixels apart, each 16 pixels below its
    // label at 28, 80 and 132.
    return QRect(12, top, 481, 30);
}

} // namespace

TPainterEffectsF::TPainterEffectsF(TtavDrawImage& canvas, TEffectDialogState& state,
                                   const QString& programFolder, QWidget* parent)
    : TEffectDialogFrame(QSize(512, 463), Qt::black, parent), EffectCanvas(canvas), state(state),
      programFolder(programFolder) {
    setObjectName(QStringLiteral("PainterEffectsF"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // All three faces cover the same area; ShowFace leaves only one of them visible.
    EffectPanel = AddFace("EffectPanel", QRect(0, 0, 505, 225));
    Heading(QStringLiteral("Effekte"), QRect(16, 6, 160, 20), EffectPanel);
    ListBox1 = Named(new QListWidget(EffectPanel), "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Effekte"));
    ListBox1->setGeometry(16, 32, 161, 177);
    // The longest entry fits beside the scroll bar at a slightly smaller size; none needs scrolling sideways.
    QFont listFont = font();
    listFont.setPixelSize(11);
    ListBox1->setFont(listFont);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // List rows follow catalogue order, so a row number is the catalogue index that ListBox1Click,
    // FormActivate and RunEffect look up.
    for (const TEffectEntry& entry : EffectCatalogue())
        ListBox1->addItem(QString::fromUtf8(entry.Name));
    Caption(QStringLiteral("Effektstärke weniger/mehr"), QRect(200, 30, 289, 16), EffectPanel);
    EBar =
        ScrollBar("EBar", QStringLiteral("Effektstärke weniger/mehr"), QRect(200, 48, 289, 16), EffectPanel);
    // This range holds only until an entry is chosen; ListBox1Click replaces it with the entry's
    // own range.
    EBar->setRange(1, 16);
    EBar->setValue(1);
    Caption(QStringLiteral("Bewegen Sie den Regler um den Effekt anzuzeigen!"), QRect(200, 74, 289, 16),
            EffectPanel);
    // Sliders of the drawing canvas, never shown; extrabar is the lower bound of the colour bands.
    const struct {
        const char* name;
        const char* caption;
        QScrollBar** bar;
    } hidden[] = {{"cxbar", "X", &cxbar}, {"cybar", "Y", &cybar}, {"extrabar", "Extra", &extrabar}};
    // The hidden pairs stack in steps of 40: labels at 100, 140 and 180, each bar 16 pixels below
    // its label.
    int top = 100;
    for (const auto& spare : hidden) {
        const QString caption = QString::fromLatin1(spare.caption);
        Caption(caption, QRect(200, top, 289, 16), EffectPanel)->hide();
        *spare.bar = ScrollBar(spare.name, caption, QRect(200, top + 16, 289, 16), EffectPanel);
        (*spare.bar)->hide();
        top += 40;
    }
    // RunEffect raises extrabar to an entry's RaisesExtraTo without signals, but never lowers it.
    extrabar->setRange(1, 300);
    extrabar->setValue(1);

    HelligkeitPanel = AddFace("HelligkeitPanel", QRect(0, 0, 505, 217));
    Heading(QStringLiteral("Helligkeit - Kontrast - Farbe"), QRect(16, 4, 400, 20), HelligkeitPanel);
    HelligkeitLabel = Caption(QString(), QRect(14, 28, 200, 16), HelligkeitPanel);
    Named(HelligkeitLabel, "HelligkeitLabel");
    HelligkeitTrackBar = new TTrackBar("HelligkeitTrackBar", QStringLiteral("Helligkeit"), -255, 255, 51,
                                       ColourBarAt(44), HelligkeitPanel);
    KontrastLabel = Caption(QString(), QRect(14, 80, 200, 16), HelligkeitPanel);
    Named(KontrastLabel, "KontrastLabel");
    KontrastTrackBar = new TTrackBar("KontrastTrackBar", QStringLiteral("Kontrast"), -255, 255, 25,
                                     ColourBarAt(96), HelligkeitPanel);
    FarbeLabel = Caption(QString(), QRect(14, 132, 200, 16), HelligkeitPanel);
    Named(FarbeLabel, "FarbeLabel");
    FarbeTrackBar = new TTrackBar("FarbeTrackBar", QStringLiteral("Farbe"), 0, 500, 25, ColourBarAt(148),
                                  HelligkeitPanel);
    // The colour bar's range starts at 0, so it is moved to the neutral position before its first
    // value is read.
    FarbeTrackBar->SetPositionQuietly(kColourNeutral);
    ZuruecksetzenButton =
        Named(new QPushButton(QStringLiteral("Zurücksetzen"), HelligkeitPanel), "ZuruecksetzenButton");
    ZuruecksetzenButton->setGeometry(398, 184, 95, 26);
    TakeColorValues();

    AutomaticPanel = AddFace("AutomaticPanel", QRect(7, 0, 505, 225));
    Heading(QStringLiteral("Automatische Bildvervesserung"), QRect(16, 6, 480, 20), AutomaticPanel);
    QLabel* message = Caption(
        QStringLiteral("Automatische Bildverbesserung wurde ausgeführt! Bitte drücken Sie die OK-Taste "
                       "wenn Sie mit dem Ergebnis einverstanden sind!"),
        QRect(16, 40, 470, 60), AutomaticPanel);
    message->setWordWrap(true);

    // Covers every row change, including those made with the keyboard.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // A click on the entry already selected changes no row, yet resets its strength as a click on any
    // entry does; a click on another entry has been handled as its row changed.
    ListBox1->viewport()->installEventFilter(this);
    // By the time clicked arrives the selection has already changed, so only the row noted by
    // eventFilter at the press tells whether this click chose a new row.
    connect(ListBox1, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == rowBeforePress)
            ListBox1Click();
    });
    // A change on any of the four bars reruns the current list entry.
    for (QScrollBar* bar : {EBar, cxbar, cybar, extrabar})
        connect(bar, &QScrollBar::valueChanged, this, [this] { EBarChange(); });
    for (TTrackBar* bar : {HelligkeitTrackBar, KontrastTrackBar, FarbeTrackBar})
        connect(bar, &TTrackBar::Change, this, &TPainterEffectsF::TrackBarChange);
    connect(ZuruecksetzenButton, &QPushButton::clicked, this, &TPainterEffectsF::ZuruecksetzenButtonClick);
}

// Records the row before the press, then passes the event on to the frame as usual.
bool TPainterEffectsF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress)
        rowBeforePress = ListBox1->currentRow();
    return TEffectDialogFrame::eventFilter(watched, event);
}

void TPainterEffectsF::ShowFace(TEffectFace shown) {
    // SaveBitBtnClick, FormShow and FormActivate all branch on this stored face.
    face = shown;
    EffectPanel->setVisible(face == TEffectFace::Effect);
    HelligkeitPanel->setVisible(face == TEffectFace::Colour);
    AutomaticPanel->setVisible(face == TEffectFace::Automatic);
}

void TPainterEffectsF::FormShow() {
    ShowOriginal(WorkspaceFiles::WorkingCopy(programFolder));
    SetColorPositions(0, kColourNeutral, 0);
    TakeColorValues();
    // Disabling OK comes after the preview run, because a preview run enables it.
    PreviewArmed = true;
    // The automatic face computes its one result on the full-size picture at once; a preview of the
    // canvas component's picture left from an earlier run would be replaced unseen.
    if (face != TEffectFace::Automatic)
        TrackBarChange(false);
    SaveBitBtn->setEnabled(false);
}

void TPainterEffectsF::FormActivate() {
    // Keeps a stored index outside the list inside it: with 20 rows, 25 becomes 19 and -3 becomes
    // 0.
    const int position = std::clamp(state.LastEffectIndex, 0, ListBox1->count() - 1);
    {
        // Blocked so that ListBox1Click does not run here and then again below; the explicit call
        // also covers the case where the row does not change.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(position);
    }
    if (face == TEffectFace::Automatic) {
        // The list's choice and range as on every face, without computing the effect unseen.
        const TEffectEntry& entry = EffectCatalogue().at(static_cast<size_t>(position));
        const QSignalBlocker quiet(EBar);
        EBar->setRange(entry.Minimum, entry.Maximum);
        EBar->setValue(entry.Start);
        state.LastEffectIndex = position;
        return;
    }
    ListBox1Click();
}

void TPainterEffectsF::ListBox1Click() {
    const int position = ListBox1->currentRow();
    if (position < 0)
        return;
    const TEffectEntry& entry = EffectCatalogue().at(static_cast<size_t>(position));
    // Maximum comes first, matching SetStrengthRange's order of parameters.
    SetStrengthRange(entry.Maximum, entry.Minimum, entry.Start);
    state.LastEffectIndex = position;
}

// Each setter could emit valueChanged while the range is only half set; blocking them and running
// EBarChange once afterwards gives exactly one run with the final range and position.
void TPainterEffectsF::SetStrengthRange(int maximum, int minimum, int position) {
    {
        const QSignalBlocker quiet(EBar);
        EBar->setMinimum(minimum);
        EBar->setMaximum(maximum);
        EBar->setValue(position);
    }
    EBarChange();
}

// RunEffect reads EBar and extrabar itself; only the row is passed to it.
void TPainterEffectsF::EBarChange() {
    const int position = ListBox1->currentRow();
    if (position < 0)
        return;
    SaveBitBtn->setEnabled(true);
    EffectCanvas.RunEffect(position);
}

void TPainterEffectsF::UpdateColorPreview() {
    // SaveBitBtnClick clears the flag for the final colour run; each showing, reset, automatic run
    // and stored-settings run sets it again.
    if (!PreviewArmed)
        return;
    TakeColorValues();
    EffectCanvas.ApplyColorCorrection(BrightnessValue, ColorValue, ContrastValue);
    SaveBitBtn->setEnabled(true);
}

void TPainterEffectsF::ZuruecksetzenButtonClick() {
    // The positions change quietly, so the labels and the preview are refreshed explicitly
    // afterwards.
    SetColorPositions(0, kColourNeutral, 0);
    TakeColorValues();
    PreviewArmed = true;
    TrackBarChange(false);
}

void TPainterEffectsF::SaveBitBtnClick() {
    const TBusyCursor busy;
    if (face == TEffectFace::Colour) {
        emit FullSourceRequested();
        TakeColorValues();
        PreviewArmed = false;
        EffectCanvas.ApplyColorCorrection(BrightnessValue, ColorValue, ContrastValue);
    } else if (face == TEffectFace::Effect) {
        // The strength is read before FullSourceRequested and written back quietly, so the
        // full-size run uses exactly the value shown when OK was pressed.
        const int strength = EBar->value();
        emit FullSourceRequested();
        {
            const QSignalBlocker quiet(EBar);
            EBar->setValue(strength);
        }
        EBarChange();
    }
    // The automatic face's working bitmap holds its full-size result already.
    emit CommitRequested(face == TEffectFace::Automatic);
    Finish(QDialog::Accepted);
}

void TPainterEffectsF::AbortBitBtnClick() {
    // The batch colour run reads this flag as the user's answer; Dismiss leaves it untouched.
    state.EffectDialogCancelled = true;
    Finish(QDialog::Rejected);
}

void TPainterEffectsF::Dismiss() {
    Finish(QDialog::Rejected);
}

void TPainterEffectsF::PrepareAutomatic() {
    // The full-size picture comes first, so the enhancement is computed at full size; colour 350
    // shows as "Farbe: 100".
    emit FullSourceRequested();
    SetColorPositions(0, 350, 0);
    TakeColorValues();
    PreviewArmed = true;
    TrackBarChange(false);
    SaveBitBtn->setEnabled(true);
}

void TPainterEffectsF::ApplyStoredSettings() {
    // Uses the track bar positions as they stand, with no reset, and commits immediately as a
    // non-automatic step.
    emit FullSourceRequested();
    TakeColorValues();
    PreviewArmed = true;
    TrackBarChange(false);
    emit CommitRequested(false);
}

void TPainterEffectsF::ShowPreview(const QImage& result) {
    // Replaces the "Vorschau" bitmap and repaints at once, without waiting for the next event-loop
    // paint.
    LEADImage1->SetBitmap(TBitmap(result));
    LEADImage1->RepaintPicture();
}

void TPainterEffectsF::TakeColorValues() {
    BrightnessValue = HelligkeitTrackBar->value();
    ColorValue = FarbeTrackBar->value();
    ContrastValue = KontrastTrackBar->value();
    HelligkeitLabel->setText(QStringLiteral("Helligkeit: %1").arg(BrightnessValue));
    // The colour label shows the offset from neutral: a raw position of 350 shows as "Farbe: 100".
    FarbeLabel->setText(QStringLiteral("Farbe: %1").arg(ColorValue - kColourNeutral));
    KontrastLabel->setText(QStringLiteral("Kontrast: %1").arg(ContrastValue));
}

// Moves the bars without signals, so no preview runs for each bar; callers follow with
// TakeColorValues and, where needed, a preview.
void TPainterEffectsF::SetColorPositions(int brightness, int color, int contrast) {
    HelligkeitTrackBar->SetPositionQuietly(brightness);
    FarbeTrackBar->SetPositionQuietly(color);
    KontrastTrackBar->SetPositionQuietly(contrast);
}
