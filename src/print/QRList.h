// The photo reports: one picture per detail band at the chosen print size, TQRListForm on A4 and
// TQRListA5Form on A5 paper, identical otherwise.
#pragma once

#include "PrintReport.h"

class TQRListForm : public TPrintReport {
    Q_OBJECT

public:
    TQRListForm(const TPrintState& state, TPrintSource source, Prompts& prompts, QObject* parent = nullptr);

    void QuickRep1BeforePrint() override;
    void QuickRep1NeedData(bool& more) override;
    // Makes the print image of a series copy and gives the detail band its height.
    void PreparePrintImage(const QString& path, int size);

    TQRBand DetailBand1;
    TQRLabel QRLabel3;
    TQRImage QRImage1;
    int NextIndex = 0;
    // The print size handed over before the preview (report pixels of the longer side).
    int PictureSize = 495;

protected:
    TQRListForm(const TPrintState& state, TPrintSource source, Prompts& prompts, QPageSize::PageSizeId paper,
                int bandWidth, QObject* parent);

private:
    // The print image prepared last.
    PrintImage prepared;
};

class TQRListA5Form : public TQRListForm {
    Q_OBJECT

public:
    TQRListA5Form(const TPrintState& state, TPrintSource source, Prompts& prompts, QObject* parent = nullptr);
};
