/*
 * Lays out a contact sheet on A4 and feeds it to the report engine row by row. Each detail band is
 * a row of cells, each cell a wrapped name label above a picture, filled from PrintList. RowStart
 * is the PrintList index of the current row's first cell; QuickRep1BeforePrint resets it, and each
 * QuickRep1NeedData fills one row and advances it. PreparePrintImage stores the print image that
 * the cell being filled loads next.
 */
#include "QRThumbnail.h"

#include "PrintFiles.h"
#include "SeriesNames.h"

#include <QFile>

TQRThumbnailForm::TQRThumbnailForm(const TPrintState& state, TPrintSource source, Prompts& prompts,
                                   QObject* parent)
    : TPrintReport(state, std::move(source), prompts, QPageSize::A4, 698, parent),
      DetailBand1(TQRBandType::Detail, 153, 698), Labels{&QRLabel3, &QRLabel4, &QRLabel5, &QRLabel6},
      Images{&QRImage1, &QRImage2, &QRImage3, &QRImage4} {
    QuickRep1->DetailBand = &DetailBand1;
    QFont names(QStringLiteral("Arial"));
    names.setPointSize(8);
    // Every cell puts its 17-pixel name at top 8 and its picture at the same left from top 28,
    // just below the name.
    for (int cell = 0; cell < PrintLayout::kThumbnailsPerRow; ++cell) {
        TQRLabel& label = *Labels[cell];
        label.Left = PrintLayout::ThumbnailCellLeft(cell);
        label.Top = 8;
        label.Height = 17;
        label.Width = PrintLayout::ThumbnailLabelWidth(cell);
        label.AutoSize = false;
        label.WordWrap = true;
        label.Font = names;
        TQRImage& image = *Images[cell];
        image.Left = label.Left;
        image.Top = 28;
        DetailBand1.Elements.push_back(&label);
        DetailBand1.Elements.push_back(&image);
    }
}

void TQRThumbnailForm::QuickRep1BeforePrint() {
    RowStart = 0;
    StartGeneration();
}

void TQRThumbnailForm::QuickRep1NeedData(bool& more) {
    for (int cell = 0; cell < PrintLayout::kThumbnailsPerRow; ++cell) {
        const int i = RowStart + cell;
        TQRLabel& label = *Labels[cell];
        TQRImage& image = *Images[cell];
        // A picture that cannot be read is left out; the next one takes its cell.
        while (i < PrintList.size() && !PreparedOrLeftOut(i, [this](const QString& path) {
                   PreparePrintImage(path, PrintLayout::kThumbnailSize);
               })) {
        }
        // PreparedOrLeftOut removes an unreadable entry, so index i then names the next one and
        // the loop above tries again. more is not set false here: the engine starts it false, so a
        // call that fills no cell ends the report. With 6 entries, cells 6 and 7 of the second row
        // stay blank and the call at RowStart 8 ends it.
        if (i > PrintList.size() - 1) {
            label.Caption.clear();
            image.Clear();
            continue;
        }
        more = true;
        label.Caption = SeriesNames::EntryFileName(PrintFiles::TrimmedEntry(PrintList.at(i)));
        // A missing print image leaves its cell without a picture.
        image.Clear();
        if (QFile::exists(prepared.File)) {
            image.LoadFromFile(prepared.File);
            image.PrintedSize = prepared.ReportSize;
        }
        // With 6 entries the second row reports 4 * 100 / 6 = 66 percent.
        QuickRep1->SetProgress(RowStart * 100 / int(PrintList.size()));
    }
    RowStart += PrintLayout::kThumbnailsPerRow;
}

void TQRThumbnailForm::PreparePrintImage(const QString& path, int size) {
    prepared = WritePrintImage(path, size);
}
