#include "QRList.h"

#include "PrintLayout.h"

namespace {

// The bands' widths: the printable width of A4 and of A5 paper.
constexpr int kBandWidthA4 = 698;
constexpr int kBandWidthA5 = 463;

} // namespace

TQRListForm::TQRListForm(const TPrintState& state, TPrintSource source, Prompts& prompts, QObject* parent)
    : TQRListForm(state, std::move(source), prompts, QPageSize::A4, kBandWidthA4, parent) {}

TQRListForm::TQRListForm(const TPrintState& state, TPrintSource source, Prompts& prompts,
                         QPageSize::PageSizeId paper, int bandWidth, QObject* parent)
    : TPrintReport(state, std::move(source), prompts, paper, bandWidth, parent),
      DetailBand1(TQRBandType::Detail, 306, bandWidth) {
    QuickRep1->DetailBand = &DetailBand1;
    QRLabel3.Left = 8;
    QRLabel3.Top = 0;
    QRLabel3.AutoSize = false;
    QRLabel3.Width = 200;
    QRLabel3.Height = 17;
    QRImage1.Left = 8;
    QRImage1.Top = 18;
    DetailBand1.Elements = {&QRLabel3, &QRImage1};
}

void TQRListForm::QuickRep1BeforePrint() {
    NextIndex = 0;
    StartGeneration();
}

void TQRListForm::QuickRep1NeedData(bool& more) {
    // A picture that cannot be read is left out; the next one takes its band.
    while (NextIndex < PrintList.size() && !PreparedOrLeftOut(NextIndex, [this](const QString& path) {
               PreparePrintImage(path, PictureSize);
           })) {
    }
    const int count = int(PrintList.size());
    more = NextIndex < count;
    if (more) {
        QRLabel3.Caption.clear();
        QRImage1.LoadFromFile(prepared.File);
        // The picture prints into the size of the print image, however many pixels it has.
        QRImage1.PrintedSize = prepared.ReportSize;
        QuickRep1->SetProgress(NextIndex * 100 / count);
    } else {
        QuickRep1->SetProgress(100);
    }
    ++NextIndex;
}

void TQRListForm::PreparePrintImage(const QString& path, int size) {
    prepared = WritePrintImage(path, size);
    DetailBand1.Height = PrintLayout::DetailBandHeight(prepared.ReportSize);
    QRLabel3.Top = 0;
    QRImage1.Top = 18;
}

TQRListA5Form::TQRListA5Form(const TPrintState& state, TPrintSource source, Prompts& prompts, QObject* parent)
    : TQRListForm(state, std::move(source), prompts, QPageSize::A5, kBandWidthA5, parent) {}
