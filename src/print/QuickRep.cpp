/*
 * Implements the banded report layer: labels, pictures and bands paint themselves through a shared
 * TQRPaintContext, and TQuickRep drives each generation. A generation calls OnBeforePrint, then
 * feeds records through OnNeedData and paints each detail band after its record is fed, placing
 * bands with PrintLayout::PageFlow between the title band and the page footer. Print runs one
 * generation onto a device and rethrows its error. Preview first checks that the first record can
 * be fed, then lets the preview dialog generate pages as often as it asks and shows errors and the
 * notice after the pages are built.
 */
#include "QuickRep.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "PrintLayout.h"
#include "Prompts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QVariant>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// With 96 report pixels per inch on a 1200-dpi device, FontScale is 0.08, so a 10-point font is
// set at 0.8 points and the painter's 12.5-fold scale prints it at 10 points.
QFont PrintedFont(const TQRPaintContext& context, const std::optional<QFont>& own) {
    QFont font = own.value_or(context.ReportFont);
    font.setPointSizeF(font.pointSizeF() * context.FontScale);
    return font;
}

// What the user reads when an error ended a generation.
QString AbortedText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QStringLiteral("Der Ausdruck wurde abgebrochen.\n") + QString::fromUtf8(error.what());
    }
}

} // namespace

void TQRLabel::Paint(TQRPaintContext& context, QPointF origin) const {
    QPainter& painter = context.Painter;
    const QFont font = PrintedFont(context, Font);
    const QString text = PrintedText(context.Page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QPointF topLeft = origin + QPointF(Left, Top);
    if (AutoSize) {
        // drawText with a point takes the baseline, so adding the ascent puts the text's top at
        // Top.
        painter.drawText(topLeft + QPointF(0, QFontMetricsF(font, painter.device()).ascent()), text);
        return;
    }
    const QRectF rect(topLeft, QSizeF(Width, Height));
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (!WordWrap) {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        // The lines that fit the label's height; a name without blanks breaks anywhere.
        QTextLayout layout(text, font, painter.device());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        int fitting = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(Width);
            // The first line is kept even when it is taller than the label, so a name is never
            // left out entirely; each later line is kept only if it ends within Height.
            if (fitting > 0 && y + line.height() > Height)
                break;
            line.setPosition(QPointF(0, y));
            y += line.height();
            ++fitting;
        }
        layout.endLayout();
        for (int i = 0; i < fitting; ++i)
            layout.lineAt(i).draw(&painter, rect.topLeft());
    }
    // Restoring lifts this label's clip, so the band's later elements are not cut by it.
    painter.restore();
}

void TQRImage::Paint(TQRPaintContext& context, QPointF origin) const {
    if (picture.isNull() || PrintedSize.isEmpty())
        return;
    context.Painter.drawImage(QRectF(origin + QPointF(Left, Top), QSizeF(PrintedSize)), picture);
}

void TQRImage::LoadFromFile(const QString& file) {
    // If reading throws, the previous picture and printed size stay as they were. The
    // runtime_error is caught by Generate's std::exception handler, which ends the generation with
    // this text.
    try {
        // Opaque 32-bit pixels go into a PDF file as they are, without a mask.
        picture = Codecs::ReadPicture(file).image.convertToFormat(QImage::Format_RGB32);
    } catch (const Codecs::CodecError& error) {
        throw std::runtime_error(QStringLiteral("Das Druckbild \"%1\" kann nicht gelesen werden.\n%2")
                                     .arg(file, QString::fromUtf8(error.what()))
                                     .toStdString());
    }
    // Loading resets the printed size to the pixel size, so a caller that wants another size sets
    // PrintedSize after this call.
    PrintedSize = picture.size();
}

void TQRImage::Clear() {
    picture = QImage();
    PrintedSize = QSize();
}

void TQRBand::Paint(TQRPaintContext& context, QPointF origin) const {
    QPainter& painter = context.Painter;
    painter.save();
    // A picture larger than its band is cut at the band's edges.
    painter.setClipRect(QRectF(origin, QSizeF(Width, Height)));
    for (const TQRElement* element : Elements)
        element->Paint(context, origin);
    painter.restore();
}

TQuickRep::TQuickRep(QObject* parent) : QObject(parent) {}

QRectF TQuickRep::PrintableRect() const {
    using PrintLayout::MmToReport;
    const QSizeF paper = QPageSize(Paper).size(QPageSize::Millimeter);
    // On A4, 210 mm less two margins of 12.7 mm leaves 184.6 mm, about 698 report pixels, the band
    // width the reports use.
    return QRectF(MmToReport(LeftMargin), MmToReport(TopMargin),
                  MmToReport(paper.width() - LeftMargin - RightMargin),
                  MmToReport(paper.height() - TopMargin - BottomMargin));
}

void TQuickRep::SetProgress(int percent) {
    progress = percent;
    emit ProgressChanged(percent);
}

void TQuickRep::SetUpPrinter(QPrinter& printer) const {
    printer.setPageSize(QPageSize(Paper));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The report places everything from the paper's edge, its margins included.
    printer.setFullPage(true);
    printer.setDocName(ReportTitle);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    // A printer that names its trays prints from the first; Qt's PDF output names none and keeps
    // its own setting.
    const QVariantList trays = printer.printEngine()->property(QPrintEngine::PPK_PaperSources).toList();
    if (!trays.isEmpty())
        printer.setPaperSource(QPrinter::PaperSource(trays.constFirst().toInt()));
}

int TQuickRep::Print(QPagedPaintDevice& device) {
    // A QPrinter gets the full set-up. Any other device gets the paper with zero margins, which
    // places the report from the paper's edge just as setFullPage does.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        SetUpPrinter(*printer);
    else
        device.setPageLayout(
            QPageLayout(QPageSize(Paper), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    std::exception_ptr failure;
    const int pages = Generate(device, failure);
    if (failure)
        std::rethrow_exception(failure);
    return pages;
}

void TQuickRep::Preview(Prompts& prompts, QWidget* parent) {
    // A report that fails before its first record has no page to show or print: the error is told
    // and no preview opens.
    std::exception_ptr failure;
    // This dry run calls OnBeforePrint and the first OnNeedData. Every later generation calls
    // OnBeforePrint again, so the shown reports reset their index there and start from the first
    // entry.
    if (!ReachesFirstRecord(failure)) {
        prompts.Message(Prompts::Kind::Error, AbortedText(failure), QStringLiteral("Korvelle"));
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("QRPreview"));
    dialog.setWindowTitle(ReportTitle);
    dialog.setAccessibleName(ReportTitle);
    // The whole screen, also on a desktop without a window manager to maximise it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(Qt::WindowMaximized);

    // An error is shown once the preview has its pages, not while it is building them.
    QString pending;
    QString notice;
    // paintRequested fires each time the preview builds its pages, also when the user prints from
    // it. Once a non-empty notice has been fetched, noticeTaken stops it from being fetched and
    // shown again.
    bool noticeTaken = false;
    const auto showPending = [&] {
        if (!pending.isEmpty())
            prompts.Message(Prompts::Kind::Error, std::exchange(pending, QString()),
                            QStringLiteral("Korvelle"));
        if (!notice.isEmpty())
            prompts.Message(Prompts::Kind::Warning, std::exchange(notice, QString()),
                            QStringLiteral("Korvelle"));
    };
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        std::exception_ptr failure;
        Generate(*target, failure);
        if (!noticeTaken && Notice) {
            notice = Notice();
            noticeTaken = !notice.isEmpty();
        }
        if (failure)
            pending = AbortedText(failure);
        // A zero timer runs showPending only once control is back in the dialog's event loop,
        // after the pages are shown.
        if (!pending.isEmpty() || !notice.isEmpty())
            QTimer::singleShot(0, &dialog, showPending);
    });
    prompts.ShowModal(&dialog);
    // Shows what a timer had not shown before the dialog closed; std::exchange empties each text,
    // so no message appears twice.
    showPending();
}

void TQuickRep::PaintBand(TQRPaintContext& context, const TQRBand* band, double top) const {
    if (band)
        band->Paint(context, QPointF(PrintableRect().left(), top));
}

bool TQuickRep::FeedRecord() {
    bool more = false;
    // Without a detail band or a feeder there is no record. So more is true only when DetailBand
    // is set, which Generate's loop depends on when it reads DetailBand->Height.
    if (DetailBand && OnNeedData)
        OnNeedData(more);
    return more;
}

bool TQuickRep::FeedFirstRecord() {
    if (OnBeforePrint)
        OnBeforePrint();
    return FeedRecord();
}

bool TQuickRep::ReachesFirstRecord(std::exception_ptr& failure) {
    const TBusyCursor busy;
    emit GenerationStarted();
    try {
        // Only whether the first record throws matters here, not whether there is one.
        FeedFirstRecord();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    emit GenerationFinished();
    return !failure;
}

int TQuickRep::Generate(QPagedPaintDevice& device, std::exception_ptr& failure) {
    const TBusyCursor busy;
    emit GenerationStarted();
    // The device is begun only once the first record is fed: a generation that fails before it
    // leaves no page at all, not even a footer that could be printed.
    bool more = false;
    try {
        more = FeedFirstRecord();
    } catch (const std::exception&) {
        failure = std::current_exception();
        emit GenerationFinished();
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        failure = std::make_exception_ptr(
            std::runtime_error(QStringLiteral("Der Ausdruck kann nicht gestartet werden.").toStdString()));
        emit GenerationFinished();
        return 0;
    }
    // The painter counts report pixels.
    painter.scale(device.logicalDpiX() / PrintLayout::kReportDpi,
                  device.logicalDpiY() / PrintLayout::kReportDpi);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At 96 report pixels per inch on a 600-dpi device, the painter scales by 6.25 and FontScale
    // is 0.16.
    TQRPaintContext context{painter, PrintLayout::kReportDpi / device.logicalDpiY(), 1, Font};

    const QRectF area = PrintableRect();
    // Detail bands may fill the page only down to the footer's top; without a footer they may
    // reach the printable bottom.
    const double footerTop = area.bottom() - (PageFooterBand ? PageFooterBand->Height : 0);
    try {
        double top = area.top();
        if (TitleBand) {
            PaintBand(context, TitleBand, top);
            top += TitleBand->Height;
        }
        // The first page's bands start below the title band, later pages' bands at the printable
        // top.
        PrintLayout::PageFlow flow(top, area.top(), footerTop);
        while (more) {
            const PrintLayout::BandPlacement placement = flow.Place(DetailBand->Height);
            // The ending page gets its footer before the new page is begun; context.Page then
            // gives TQRSysData the new page number.
            if (placement.newPage) {
                PaintBand(context, PageFooterBand, footerTop);
                device.newPage();
                context.Page = placement.page;
            }
            PaintBand(context, DetailBand, placement.top);
            // The next record is fed only after this band is painted, because the feeder
            // overwrites the same band's labels and pictures. It may also change the band's
            // height, which the next Place then uses.
            more = FeedRecord();
        }
    } catch (const std::exception&) {
        // The pages painted so far are kept, and the error reaches the caller through failure.
        failure = std::current_exception();
    }
    // Also the last page has its footer.
    PaintBand(context, PageFooterBand, footerTop);
    painter.end();
    emit GenerationFinished();
    // Counts the pages begun, 1 for a report that fits on one page.
    return context.Page;
}
