/*
 * Builds the red-eye panel as one column: heading, instructions and help link, the eye colour
 * list, two sliders, then the remove, undo and back buttons. The controls are public members, and
 * the panel forwards clicks and slider moves as its own signals. The eye colour is kept as a list
 * position: EyeColorIndex reads it from the combo box and EyeColorAt turns it into a colour. The
 * undo button starts disabled.
 */
#include "RedeyePanel.h"

#include "PanelLayout.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Text and colour of one list entry; the combo box items are added from this table in order, so a
// combo index is also an index here.
struct EyeColorEntry {
    const char* text;
    QColor color;
};

// The order of this table is the order of the combo box.
const EyeColorEntry kEyeColors[] = {
    {"Pupillenfarbe (Schwarz)", QColor(0, 0, 0)},
    {"Blau", QColor(74, 141, 222)},
    {"Grün", QColor(0, 64, 0)},
    {"Grau", QColor(128, 128, 128)},
    {"Braun", QColor(128, 64, 0)},
    {"Blau-Grün", QColor(0, 128, 128)},
};

// Builds a horizontal slider with ticks every 10 positions on both sides; the accessible name is
// the caption trimmed, which drops the trailing blank of the threshold caption.
QSlider* TrackBar(const char* name, int minimum, int maximum, int position, const QString& caption,
                  QWidget* parent) {
    auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    bar->setTickInterval(10);
    bar->setTickPosition(QSlider::TicksBothSides);
    bar->setCursor(Qt::PointingHandCursor);
    bar->setAccessibleName(caption.trimmed());
    return bar;
}

} // namespace

// Bounds-checked lookup, so the -1 that EyeColorIndex returns for an unknown text gives nothing.
std::optional<QColor> EyeColorAt(int index) {
    if (index < 0 || index >= int(std::size(kEyeColors)))
        return std::nullopt;
    return kEyeColors[index].color;
}

// Strong focus lets both Tab and a click give the label focus, which keyPressEvent needs to act on
// Enter or Space.
TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// Only a left-button release inside the label counts, so dragging off it cancels.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

// Activation keys are consumed; the rest go to QLabel.
void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit Clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

TRedeyePanel::TRedeyePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RedeyePanel"));
    PanelLayout::SetUpSidePanel(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    Label1 = Named(new QLabel(QStringLiteral("Rote Augen entfernen"), this), "Label1");
    PanelLayout::MakeHeading(Label1);
    Label2 =
        Named(new QLabel(QStringLiteral("Markieren Sie den Bereich des Bildes mit den roten Augen. Ziehen "
                                        "Sie hierzu mit gedrückter Maustaste über das Bild. Wählen Sie die "
                                        "Einstellungen zum \"Rote Augen\" entfernen. Drücken Sie "
                                        "anschließend auf den \"Rote Augen entfernen\" Knopf"),
                         this),
              "Label2");
    Label2->setWordWrap(true);
    RoteAugenHelpLabel = Named(new TLinkLabel(QStringLiteral("mehr Hilfe..."), this), "RoteAugenHelpLabel");
    // Signal to signal: the panel re-emits the link's click as HelpRequested.
    connect(RoteAugenHelpLabel, &TLinkLabel::Clicked, this, &TRedeyePanel::HelpRequested);
    column->addWidget(Label1);
    column->addWidget(Label2);
    column->addWidget(RoteAugenHelpLabel);
    column->addSpacing(8);

    Label3 = Named(new QLabel(QStringLiteral("Augenfarbe"), this), "Label3");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // Editable so a colour name can be typed; EyeColorIndex matches the typed text against the
    // items.
    ComboBox1->setEditable(true);
    // A typed text is a choice to check, never a new item.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const EyeColorEntry& entry : kEyeColors)
        ComboBox1->addItem(QString::fromUtf8(entry.text));
    // The design's text until the start-up selects the first colour.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("Auswahl"));
    ComboBox1->setAccessibleName(Label3->text());
    // A chosen colour is read from its start, not scrolled to its end.
    connect(ComboBox1, &QComboBox::currentIndexChanged, ComboBox1->lineEdit(),
            [this] { ComboBox1->lineEdit()->home(false); });
    Label3->setBuddy(ComboBox1);
    column->addWidget(Label3);
    column->addWidget(ComboBox1);

    Label5 = Named(new QLabel(QStringLiteral("Augen-Auffindbarkeitsschwelle "), this), "Label5");
    Label5->setWordWrap(true);
    // Threshold positions run from 60 to 190 starting at 140; lightness from 0 to 200 starting at
    // 100. Each move is forwarded with the new position.
    ThersholdTrackBar = TrackBar("ThersholdTrackBar", 60, 190, 140, Label5->text(), this);
    Label5->setBuddy(ThersholdTrackBar);
    Label4 = Named(new QLabel(QStringLiteral("Augenhelligkeit / Leuchtkraft:"), this), "Label4");
    Label4->setWordWrap(true);
    LighnessTrackBar = TrackBar("LighnessTrackBar", 0, 200, 100, Label4->text(), this);
    Label4->setBuddy(LighnessTrackBar);
    connect(ThersholdTrackBar, &QSlider::valueChanged, this, &TRedeyePanel::ThresholdChanged);
    connect(LighnessTrackBar, &QSlider::valueChanged, this, &TRedeyePanel::LightnessChanged);
    for (QWidget* widget : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(ThersholdTrackBar),
                            static_cast<QWidget*>(Label4), static_cast<QWidget*>(LighnessTrackBar)})
        column->addWidget(widget);
    column->addSpacing(8);

    DoBitBtn = Named(new QPushButton(QStringLiteral("Rote Augen entfernen"), this), "DoBitBtn");
    RedeyeUndoBitBtn =
        Named(new QPushButton(QStringLiteral("Bearbeitung rückgängig"), this), "RedeyeUndoBitBtn");
    // Starts disabled; nothing in this panel enables it.
    RedeyeUndoBitBtn->setEnabled(false);
    RoteAugenZurueckBitBtn =
        Named(new QPushButton(QStringLiteral("<-- Zurück"), this), "RoteAugenZurueckBitBtn");
    connect(DoBitBtn, &QPushButton::clicked, this, &TRedeyePanel::RemoveRequested);
    connect(RoteAugenZurueckBitBtn, &QPushButton::clicked, this, &TRedeyePanel::BackRequested);
    column->addWidget(DoBitBtn);
    column->addWidget(RedeyeUndoBitBtn);
    column->addWidget(RoteAugenZurueckBitBtn);
    column->addStretch();
}

// Matches the combo box text with MatchFixedString, which compares the whole text without regard
// to case: typed "blau" gives 1, while the initial "Auswahl" gives -1.
int TRedeyePanel::EyeColorIndex() const {
    // Typing into the list leaves no item chosen unless the text is an item's.
    return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchFixedString);
}
