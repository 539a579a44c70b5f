// TPrintSelectForm, the print selection: the series' entries with a check box each. "Bilder
// drucken" writes the ticked entries to Print.txt for the photo reports.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class Prompts;
class QPushButton;
class QStatusBar;
class QWidget;
class THTMLCheckList;

class TPrintSelectForm : public QDialog {
    Q_OBJECT

public:
    // listEntries: the texts of the thumbnail list's entries, in list order.
    TPrintSelectForm(const QString& programFolder, std::function<QStringList()> listEntries, Prompts& prompts,
                     QWidget* parent = nullptr);

    void FormCreate();
    // Every showing: the list's entries, all unticked, and the main window's caption.
    void FormActivate();
    void PrintBitBtnClick();
    void AbortBitBtnClick();

    THTMLCheckList* HTMLCheckList1;
    QWidget* Panel1;
    QPushButton* PrintBitBtn;
    QPushButton* AbortBitBtn;
    QStatusBar* StatusBar1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The buttons' places in the bottom bar, right-aligned.
    void PlaceButtons();

    QString programFolder;
    std::function<QStringList()> listEntries;
    Prompts& prompts;
};
