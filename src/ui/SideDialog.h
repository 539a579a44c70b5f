// TSideDialog: the frame of the program's small tool-window dialogs (the save prompts, the batch
// dialogs): a fixed client area of 475 x 224 with a close box only, centred on the screen at each
// showing, the side picture at the left, the texts beside it and a row of buttons at the bottom
// right.
#pragma once

#include <QDialog>
#include <QStyle>

class QLabel;
class QPushButton;

class TSideDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 475;
    static constexpr int kClientHeight = 224;
    // Where the texts right of the side picture start.
    static constexpr int kTextLeft = 119;

    QLabel* Image1 = nullptr;

protected:
    // programFolder ends with "/"; sidePicture names a file of its recom/ folder.
    TSideDialog(const QString& caption, const QString& programFolder, const char* sidePicture,
                QWidget* parent);

    // A button of the bottom row, its caption its accessible name; slot 0 is the rightmost.
    // glyphRight puts the icon after the text.
    QPushButton* AddButton(const char* name, const QString& caption, QStyle::StandardPixmap icon, int slot,
                           int width, bool glyphRight = false);

    void showEvent(QShowEvent* event) override;
};
