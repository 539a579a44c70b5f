// The contact sheet: every entry of the series on A4, four cells per detail band, each cell the
// entry's name above its picture with a longer side of 120 report pixels.
#pragma once

#include "PrintLayout.h"
#include "PrintReport.h"

#include <array>

class TQRThumbnailForm : public TPrintReport {
    Q_OBJECT

public:
    TQRThumbnailForm(const TPrintState& state, TPrintSource source, Prompts& prompts,
                     QObject* parent = nullptr);

    void QuickRep1BeforePrint() override;
    void QuickRep1NeedData(bool& more) override;
    // Makes the print image of a series copy; the cells keep their places.
    void PreparePrintImage(const QString& path, int size);

    TQRBand DetailBand1;
    TQRLabel QRLabel3, QRLabel4, QRLabel5, QRLabel6;
    TQRImage QRImage1, QRImage2, QRImage3, QRImage4;
    // The cells' name labels and pictures, left to right.
    std::array<TQRLabel*, PrintLayout::kThumbnailsPerRow> Labels;
    std::array<TQRImage*, PrintLayout::kThumbnailsPerRow> Images;
    int RowStart = 0;

private:
    PrintImage prepared;
};
