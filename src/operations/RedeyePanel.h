// The red-eye panel: the help texts and link, the eye colour, the detection threshold and the
// lightness, and the buttons to remove, undo and go back. It reports by signals; the main window
// removes the red eyes in the view's marked region. The undo button is one of the window's three
// undo controls, which the window enables and connects together.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>

#include <optional>

class QComboBox;
class QPushButton;
class QSlider;

// The eye colours of the list, by position: "Pupillenfarbe (Schwarz)", "Blau", "Grün", "Grau",
// "Braun", "Blau-Grün". Nothing for a position outside the list.
std::optional<QColor> EyeColorAt(int index);

// A label that acts as a link: blue, underlined, the hand cursor, and clickable by mouse or, when
// it has the focus, by Enter or Space.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    TLinkLabel(const QString& text, QWidget* parent);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TRedeyePanel : public QFrame {
    Q_OBJECT

public:
    explicit TRedeyePanel(QWidget* parent = nullptr);

    // The list position of the eye colour: the selected item, or the item whose text was typed;
    // -1 when the text names no item.
    int EyeColorIndex() const;

    QLabel* Label1;
    QLabel* Label2;
    TLinkLabel* RoteAugenHelpLabel;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QLabel* Label5;
    QSlider* ThersholdTrackBar;
    QLabel* Label4;
    QSlider* LighnessTrackBar;
    QPushButton* DoBitBtn;
    QPushButton* RedeyeUndoBitBtn;
    QPushButton* RoteAugenZurueckBitBtn;

signals:
    void RemoveRequested();
    void BackRequested();
    void HelpRequested();
    void ThresholdChanged(int position);
    void LightnessChanged(int position);
};
