// What the three reports share: the report element QuickRep1 with its title band and page footer,
// the feeding of the entries to print, the hidden imaging control that prepares the print images,
// and the clean-up after the preview. TQRListForm, TQRListA5Form and TQRThumbnailForm add their
// detail bands.
#pragma once

#include "PrintState.h"
#include "QuickRep.h"

#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Prompts;
class QWidget;
class TLEADImage;

// What the reports read from the program: its folder (Print.txt, the temp folder) and the texts of
// the thumbnail list's entries, in list order.
struct TPrintSource {
    QString ProgramFolder;
    std::function<QStringList()> ListEntries;
};

class TPrintReport : public QObject {
    Q_OBJECT

public:
    ~TPrintReport() override;

    // Shows the preview of the report and returns when it is closed.
    void ShowPreview(QWidget* parent);
    // The report engine's events: the start of every generation, and before every detail band.
    virtual void QuickRep1BeforePrint() = 0;
    virtual void QuickRep1NeedData(bool& more) = 0;
    // The series copy of an entry of PrintList.
    QString EntryPicturePath(int index) const;
    // Releases PrintList and deletes the print images this report wrote.
    void FinishPrint();

    TQuickRep* QuickRep1;
    TQRBand TitleBand1;
    TQRLabel QRLabel1;
    TQRBand PageFooterBand1;
    TQRSysData QRSysData2;
    // The entries to print and the series copy being fed.
    QStringList PrintList;
    QString PicturePath;
    // Prepares the print images; never shown.
    std::unique_ptr<TLEADImage> LEADImage1;
    // The print images written since the last FinishPrint.
    QSet<QString> PrintImages;
    // The last generation's pictures that could not be read, "name: reason"; they are not printed.
    QStringList LeftOut;

protected:
    // paper: QPageSize::A4 or A5; bandWidth: the width of the bands in report pixels.
    TPrintReport(const TPrintState& state, TPrintSource source, Prompts& prompts, QPageSize::PageSizeId paper,
                 int bandWidth, QObject* parent);

    // The start of every generation: the title with today's date and PrintList, from the list or
    // from Print.txt.
    void StartGeneration();
    // Makes the print image of a series copy for a printed size (the longer side in report
    // pixels) and returns its file and its size in report pixels.
    struct PrintImage {
        QString File;
        QSize ReportSize;
    };
    PrintImage WritePrintImage(const QString& path, int size);
    // Prepares the entry of PrintList at index through prepare(its series copy). A series copy
    // that cannot be read is taken out of PrintList and named in LeftOut instead, and false is
    // returned; when no entry is left to print, the generation ends with the reasons.
    bool PreparedOrLeftOut(int index, const std::function<void(const QString& path)>& prepare);

    const TPrintState& state;
    TPrintSource source;
    Prompts& prompts;

private:
    // The series copies' names at the start of the generation; print images never replace them.
    QSet<QString> seriesCopies;
};
