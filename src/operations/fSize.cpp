/*
 * Builds the resize dialog with fixed geometry and keeps its fields in step. The pixel spin edits
 * mirror ResultWidth and ResultHeight. While a length unit is chosen, a panel of centimetre or
 * millimetre fields covers them; its texts are converted from the spin edits and back whenever the
 * unit changes or "OK" is pressed. While the check box is ticked, each side follows the other
 * through AspectRatio, and guard flags stop the follower from writing back. The caller sets
 * SourceWidth and SourceHeight and calls FormActivate before a showing; "OK" accepts only a size
 * that SizeRefusal lets through.
 */
#include "fSize.h"

#include "Codecs.h"
#include "LocaleNumbers.h"
#include "PanelLayout.h"
#include "Prompts.h"
#include "ScreenCentre.h"
#include "SizeUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

#include <limits>

using LocaleNumbers::FixedTwoDecimals;

namespace {

constexpr int kClientWidth = 481;
constexpr int kClientHeight = 224;
constexpr int kTextLeft = 119;
constexpr int kFieldWidth = 150;
constexpr int kColumn = 170; // the second column of a panel

// A length field's number; a text that reads as no number counts as 0, which the size check of
// "OK" then refuses.
double LengthIn(const QLineEdit* edit) {
    return LocaleNumbers::ReadDecimal(edit->text()).value_or(0.0);
}

QSpinBox* SideSpinEdit(const char* name, QWidget* parent) {
    auto* spin = Named(new QSpinBox(parent), name);
    // No limits of its own: "OK" refuses what the engine cannot make, with a message that says why.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setSingleStep(1);
    return spin;
}

// A caption over its field; the field takes the caption as its accessible name.
QLabel* FieldLabel(const char* name, const QString& caption, QWidget* buddy, int left, int top,
                   QWidget* parent) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->setGeometry(left, top, kFieldWidth, 18);
    label->setBuddy(buddy);
    buddy->setAccessibleName(caption);
    // The caption is 18 pixels high and its field sits directly below it: Label4 at top 46 puts
    // ComboBox1 at 64.
    buddy->setGeometry(left, top + 18, kFieldWidth, 24);
    return label;
}

} // namespace

TSizeForm::TSizeForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : QDialog(parent), prompts(prompts), programFolder(programFolder) {
    setObjectName(QStringLiteral("SizeForm"));
    // A tool window with a close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Größe"));
    setFixedSize(kClientWidth, kClientHeight);

    Image1 = Named(new QLabel(this), "Image1");
    Image1->setGeometry(8, 8, 95, 158);
    Label3 = Named(new QLabel(QStringLiteral("Größe verändern"), this), "Label3");
    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    Label3->setFont(bold);
    Label3->setGeometry(kTextLeft, 8, 340, 24);

    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox2->addItems({QStringLiteral("in Pixel"), QStringLiteral("in cm"), QStringLiteral("in mm")});
    ComboBox2->setGeometry(kTextLeft, 38, kFieldWidth, 24);
    ComboBox2->setAccessibleName(QStringLiteral("Einheit"));

    PixelPanel = Named(new QWidget(this), "PixelPanel");
    PixelPanel->setGeometry(kTextLeft, 68, 340, 90);
    SpinEdit1 = SideSpinEdit("SpinEdit1", PixelPanel);
    SpinEdit2 = SideSpinEdit("SpinEdit2", PixelPanel);
    Label1 = FieldLabel("Label1", QStringLiteral("Breite in Pixel"), SpinEdit1, 0, 0, PixelPanel);
    Label2 = FieldLabel("Label2", QStringLiteral("Höhe in Pixel"), SpinEdit2, kColumn, 0, PixelPanel);

    // Over the pixel fields, hiding them while a length unit is chosen.
    cmPanel = Named(new QWidget(this), "cmPanel");
    cmPanel->setGeometry(PixelPanel->geometry());
    // A filled background keeps the spin edits beneath from showing through the panel.
    cmPanel->setAutoFillBackground(true);
    BreitEdit = Named(new QLineEdit(cmPanel), "BreitEdit");
    HochEdit = Named(new QLineEdit(cmPanel), "HochEdit");
    ComboBox1 = Named(new QComboBox(cmPanel), "ComboBox1");
    ComboBox1->addItems({QStringLiteral("72 dpi"), QStringLiteral("96 dpi"), QStringLiteral("150 dpi"),
                         QStringLiteral("200 dpi"), QStringLiteral("300 dpi"), QStringLiteral("400 dpi"),
                         QStringLiteral("600 dpi")});
    BreitLabel = FieldLabel("BreitLabel", QStringLiteral("Breite in cm"), BreitEdit, 0, 0, cmPanel);
    HochLabel = FieldLabel("HochLabel", QStringLiteral("Höhe in cm"), HochEdit, kColumn, 0, cmPanel);
    Label4 = FieldLabel("Label4", QStringLiteral("Auflösung"), ComboBox1, 0, 46, cmPanel);

    SeitenCheckBox =
        Named(new QCheckBox(QStringLiteral("Seitenverhältnis beibehalten"), this), "SeitenCheckBox");
    SeitenCheckBox->setGeometry(kTextLeft, 160, 340, 20);
    SeitenCheckBox->setChecked(true);

    constexpr int kButtonWidth = 110;
    constexpr int kButtonHeight = 30;
    // 224 − 12 − 30 = 182 from the top. "Abbrechen" ends 12 pixels from the right edge at x 359,
    // and "OK" sits 8 pixels to its left at x 241.
    constexpr int kButtonTop = kClientHeight - 12 - kButtonHeight;
    AbortBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                        QStringLiteral("Abbrechen"), this),
                        "AbortBitBtn");
    AbortBitBtn->setGeometry(kClientWidth - 12 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
    SaveBitBtn =
        Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this),
              "SaveBitBtn");
    SaveBitBtn->setGeometry(AbortBitBtn->x() - 8 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
    // As the default button, "OK" is pressed by the Enter key in the dialog's fields.
    SaveBitBtn->setDefault(true);

    setTabOrder(ComboBox2, SpinEdit1);
    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, BreitEdit);
    setTabOrder(BreitEdit, HochEdit);
    setTabOrder(HochEdit, ComboBox1);
    setTabOrder(ComboBox1, SeitenCheckBox);
    setTabOrder(SeitenCheckBox, SaveBitBtn);
    setTabOrder(SaveBitBtn, AbortBitBtn);

    // FormCreate runs before the handlers are connected, so its index settings call none of them.
    // Dpi keeps its initial 300 until FormActivate reads the combo box.
    FormCreate();

    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TSizeForm::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TSizeForm::SpinEdit2Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TSizeForm::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TSizeForm::ComboBox2Change);
    connect(BreitEdit, &QLineEdit::textChanged, this, &TSizeForm::BreitEditChange);
    connect(HochEdit, &QLineEdit::textChanged, this, &TSizeForm::HochEditChange);
    connect(SaveBitBtn, &QPushButton::clicked, this, &TSizeForm::SaveBitBtnClick);
    // "Abbrechen", the Escape key and the close box all cancel.
    connect(AbortBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSizeForm::FormCreate() {
    // A missing picture leaves the place empty; the dialog still works.
    Image1->setPixmap(QPixmap(programFolder + QStringLiteral("recom/resize.jpg")));
    UnitFactor = SizeUnits::kCentimetres;
    // Index 4 is "300 dpi", the same as Dpi's initial value.
    ComboBox1->setCurrentIndex(4);
    ComboBox2->setCurrentIndex(0);
    cmPanel->hide();
}

void TSizeForm::FormActivate() {
    // A scripted showing starts from a clean result as exec() does.
    setResult(QDialog::Rejected);
    // Read first, since the length texts below are converted at this resolution.
    ComboBox1Change();
    // Computed before the spin edits are set, because setting SpinEdit1 runs SpinEdit1Change,
    // which uses it. A source of 1200 × 900 gives 0.75.
    AspectRatio = double(SourceHeight) / SourceWidth;
    SpinEdit1->setValue(SourceWidth);
    // Set last, so the height is the source's own rather than whatever SpinEdit1's follower
    // derived.
    SpinEdit2->setValue(SourceHeight);
    BreitEdit->setText(FixedTwoDecimals(SizeUnits::PixelsToLength(SourceWidth, Dpi, UnitFactor)));
    HochEdit->setText(FixedTwoDecimals(SizeUnits::PixelsToLength(SourceHeight, Dpi, UnitFactor)));
}

void TSizeForm::SpinEdit1Change() {
    // Stored before the guard, so ResultWidth also mirrors the edit when SpinEdit2Change sets it
    // as the follower.
    ResultWidth = SpinEdit1->value();
    if (!SeitenCheckBox->isChecked() || SpinFollowing)
        return;
    SpinFollowing = true;
    // Width 800 at ratio 0.75 gives 800 × 0.75 = 600, rounded by RoundToPixels. That setValue runs
    // SpinEdit2Change, which stores ResultHeight and then stops at SpinFollowing.
    SpinEdit2->setValue(SizeUnits::RoundToPixels(ResultWidth * AspectRatio));
    SpinFollowing = false;
}

void TSizeForm::SpinEdit2Change() {
    ResultHeight = SpinEdit2->value();
    if (!SeitenCheckBox->isChecked() || SpinFollowing)
        return;
    SpinFollowing = true;
    // The inverse: height 600 at ratio 0.75 gives 600 / 0.75 = 800 for the width.
    SpinEdit1->setValue(SizeUnits::RoundToPixels(ResultHeight / AspectRatio));
    SpinFollowing = false;
}

void TSizeForm::ComboBox1Change() {
    // An index without a resolution, such as −1 of an empty box, leaves Dpi as it was.
    if (const std::optional<int> dpi = SizeUnits::DpiAt(ComboBox1->currentIndex()))
        Dpi = *dpi;
}

void TSizeForm::ComboBox2Change() {
    switch (ComboBox2->currentIndex()) {
    case 0:
        cmPanel->hide();
        // The typed lengths become the spin values, so the pixel fields show the size that was
        // typed.
        cm_mm_ToPixel();
        break;
    case 1:
    case 2: {
        const bool millimetres = ComboBox2->currentIndex() == 2;
        cmPanel->show();
        // Raised so it stays above the pixel panel.
        cmPanel->raise();
        // Set before the conversion, so the texts come out in the new unit. They are computed from
        // the spin edits' pixels, not from the lengths shown before.
        UnitFactor = millimetres ? SizeUnits::kMillimetres : SizeUnits::kCentimetres;
        PixelTo_cm_mm();
        const QString unit = millimetres ? QStringLiteral("mm") : QStringLiteral("cm");
        BreitLabel->setText(QStringLiteral("Breite in ") + unit);
        HochLabel->setText(QStringLiteral("Höhe in ") + unit);
        // The accessible names follow the captions, as FieldLabel first set them.
        BreitEdit->setAccessibleName(BreitLabel->text());
        HochEdit->setAccessibleName(HochLabel->text());
        break;
    }
    default:
        break;
    }
}

void TSizeForm::PixelTo_cm_mm() {
    // Writing BreitEdit runs BreitEditChange, which may derive HochEdit from the ratio; the next
    // line then overwrites it with the height's own conversion.
    BreitEdit->setText(FixedTwoDecimals(SizeUnits::PixelsToLength(SpinEdit1->value(), Dpi, UnitFactor)));
    HochEdit->setText(FixedTwoDecimals(SizeUnits::PixelsToLength(SpinEdit2->value(), Dpi, UnitFactor)));
}

void TSizeForm::cm_mm_ToPixel() {
    SpinEdit1->setValue(SizeUnits::LengthToPixels(LengthIn(BreitEdit), Dpi, UnitFactor));
    // Called directly because setValue emits no signal when the value is unchanged. This way
    // ResultWidth, and with the check box ticked the height too, still follow the width.
    SpinEdit1Change();
    // With the ratio kept, the height has just been derived from the width, and the height text is
    // not read.
    if (SeitenCheckBox->isChecked())
        return;
    SpinEdit2->setValue(SizeUnits::LengthToPixels(LengthIn(HochEdit), Dpi, UnitFactor));
    SpinEdit2Change();
}

void TSizeForm::BreitEditChange() {
    const std::optional<double> width = LocaleNumbers::ReadDecimal(BreitEdit->text());
    // A text that reads as no number, such as one still being typed, changes nothing.
    if (!width || !SeitenCheckBox->isChecked() || HeightEditing)
        return;
    WidthEditing = true;
    // Both fields are in the same unit, so the ratio applies directly: 10.00 cm wide at 0.75 gives
    // 7.50. Setting HochEdit runs HochEditChange, which sees WidthEditing and does not write back.
    HochEdit->setText(FixedTwoDecimals(*width * AspectRatio));
    WidthEditing = false;
}

void TSizeForm::HochEditChange() {
    const std::optional<double> height = LocaleNumbers::ReadDecimal(HochEdit->text());
    if (!height || !SeitenCheckBox->isChecked() || WidthEditing)
        return;
    HeightEditing = true;
    BreitEdit->setText(FixedTwoDecimals(*height / AspectRatio));
    HeightEditing = false;
}

void TSizeForm::SaveBitBtnClick() {
    // While lengths are shown, they are converted first, so the typed size is what gets checked
    // and returned.
    if (!cmPanel->isHidden())
        cm_mm_ToPixel();
    const QString refusal = SizeRefusal();
    if (!refusal.isEmpty()) {
        // The dialog stays open so the user can correct the size.
        prompts.Message(Prompts::Kind::Information, refusal, windowTitle());
        return;
    }
    accept();
}

QString TSizeForm::SizeRefusal() const {
    if (ResultWidth < 1 || ResultHeight < 1)
        return QStringLiteral("Bitte geben Sie eine Breite und eine Höhe von mindestens 1 Pixel an.");
    // The product is taken in 64 bits, since 50000 × 50000 = 2,500,000,000 would overflow an int.
    // The megapixel limit in the message is rounded down by integer division.
    if (qint64(ResultWidth) * ResultHeight > Codecs::kMaxPixels)
        return QStringLiteral("Ein Bild von %1 x %2 Pixel ist zu groß: Es darf höchstens %3 Megapixel haben.")
            .arg(ResultWidth)
            .arg(ResultHeight)
            .arg(Codecs::kMaxPixels / 1'000'000);
    // Every step of an edit is stored as a JPEG, which holds no side longer than this.
    if (ResultWidth > Codecs::kMaxJpegSide || ResultHeight > Codecs::kMaxJpegSide)
        return QStringLiteral(
                   "Ein Bild von %1 x %2 Pixel ist zu lang: Keine Seite darf länger als %3 Pixel sein.")
            .arg(ResultWidth)
            .arg(ResultHeight)
            .arg(Codecs::kMaxJpegSide);
    return QString();
}

void TSizeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base class shows the dialog first; each showing is then centred.
    CentreOnScreen(*this);
}
