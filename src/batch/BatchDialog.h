// What the three batch dialogs share: a fixed tool window of 475 x 224 centred on the screen, the
// side picture at the left, the heading "Stapelbearbeitung" with "(Bearbeitung aller Bilder)",
// and the buttons at the bottom right.
#pragma once

#include <QDialog>
#include <QStyle>

class QLabel;
class QPushButton;

class TBatchDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 475;
    static constexpr int kClientHeight = 224;
    // Where the text beside the side picture begins, and how wide it may be.
    static constexpr int kTextLeft = 119;
    static constexpr int kTextWidth = kClientWidth - kTextLeft - 8;

    // Before every showing: a scripted showing starts from a cancelled result as exec() does.
    void FormActivate() { setResult(QDialog::Rejected); }

    QLabel* Image1 = nullptr;

protected:
    // name: the object name; programFolder ends with "/", its recom/ folder holds the side picture.
    TBatchDialog(const char* name, const QString& caption, const QString& programFolder, QWidget* parent);

    // The bold "Stapelbearbeitung" with "(Bearbeitung aller Bilder)" beside it.
    void AddHeading();
    // A button of the bottom row; slot 0 is the rightmost. glyphRight puts the icon after the text.
    QPushButton* AddButton(const char* name, const QString& caption, QStyle::StandardPixmap icon, int slot,
                           bool glyphRight = false);
    // A label in the text column, its text its accessible name.
    QLabel* AddLabel(const char* name, const QString& text, const QRect& geometry);

    void showEvent(QShowEvent* event) override;
};
