// The banded-report layer on its own: title once, detail bands as high as the feeder says, page
// breaks, a footer with the page number on every page, the events, errors and the preview.
#include "QuickRep.h"
#include "FakePrompts.h"
#include "PdfReader.h"
#include "TempDir.h"

#include <QFile>
#include <QHash>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// A report whose records are labels "Datensatz n" in bands of the given heights.
class RecordReport {
public:
    // OnBeforePrint resets next, so every generation starts again at record one. OnNeedData
    // reports whether another record exists, throws at index failAt, and otherwise sizes the
    // detail band and captions it for that record. this->heights names the member, because the
    // parameter of the same name has been moved from.
    explicit RecordReport(std::vector<int> heights) : heights(std::move(heights)) {
        report.Font = QFont(QStringLiteral("Arial"), 10);
        report.ReportTitle = QStringLiteral("Korvelle");
        report.TitleBand = &title;
        report.DetailBand = &detail;
        report.PageFooterBand = &footer;
        titleLabel.Left = 8;
        titleLabel.Top = 8;
        titleLabel.Caption = QStringLiteral("Die Überschrift");
        title.Elements = {&titleLabel};
        record.Left = 8;
        detail.Elements = {&record};
        pageNumber.Left = 8;
        pageNumber.Top = 4;
        // The footer shows this text followed by the page number, which the tests read as "Seite
        // 1".
        pageNumber.Text = QStringLiteral("Seite ");
        footer.Elements = {&pageNumber};
        report.OnBeforePrint = [this] {
            ++starts;
            next = 0;
        };
        report.OnNeedData = [this](bool& more) {
            ++requests;
            more = next < int(this->heights.size());
            if (!more)
                return;
            if (next == failAt)
                throw std::runtime_error("Datensatz kaputt");
            detail.Height = this->heights[size_t(next)];
            record.Caption = QStringLiteral("Datensatz %1").arg(next + 1);
            ++next;
        };
    }

    // The returned count is what the tests compare with the pages in the PDF.
    int Print(const QString& pdf) {
        QPdfWriter writer(pdf);
        return report.Print(writer);
    }

    std::vector<int> heights;
    TQuickRep report;
    // The band width of 698 matches the A4 printable width.
    TQRBand title{TQRBandType::Title, 40, 698};
    TQRBand detail{TQRBandType::Detail, 100, 698};
    TQRBand footer{TQRBandType::PageFooter, 24, 698};
    TQRLabel titleLabel;
    TQRLabel record;
    TQRSysData pageNumber;
    int starts = 0;
    int requests = 0;
    int next = 0;
    // -1 matches no index, so by default no record fails.
    int failAt = -1;
};

TEST(QuickRep, TitleOnceDetailsAsHighAsFedAndAFooterOnEveryPage) {
    TempDir dir;
    // 88 + 500 fits the first page; 500 more would reach its footer at 1050.5; on the second
    // page 48 + 500 + 500 = 1048 still fits.
    RecordReport records({500, 500, 500});
    const QString pdf = dir.File(QStringLiteral("records.pdf"));
    EXPECT_EQ(records.Print(pdf), 2);
    EXPECT_EQ(PdfReader::PageCount(pdf), 2);
    EXPECT_EQ(records.starts, 1);
    EXPECT_EQ(records.requests, 4); // one more than records: the last says there is none
    const QString first = PdfReader::Text(pdf, 1);
    const QString second = PdfReader::Text(pdf, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("Die Überschrift")));
    EXPECT_TRUE(first.contains(QStringLiteral("Datensatz 1")));
    EXPECT_FALSE(first.contains(QStringLiteral("Datensatz 2")));
    EXPECT_TRUE(first.contains(QStringLiteral("Seite 1")));
    EXPECT_FALSE(second.contains(QStringLiteral("Die Überschrift")));
    EXPECT_TRUE(second.contains(QStringLiteral("Datensatz 2")) &&
                second.contains(QStringLiteral("Datensatz 3")));
    EXPECT_TRUE(second.contains(QStringLiteral("Seite 2")));
    // A4 paper.
    EXPECT_NEAR(PdfReader::PageSizePoints(pdf).width(), 595.3, 0.5);
    EXPECT_NEAR(PdfReader::PageSizePoints(pdf).height(), 841.9, 0.5);

    // Every generation starts again with the start event.
    EXPECT_EQ(records.Print(dir.File(QStringLiteral("again.pdf"))), 2);
    // starts rises once per Print, which shows that OnBeforePrint is called again for every
    // generation.
    EXPECT_EQ(records.starts, 2);
}

// With no records the feeder says "no more" on the first request, and one page with the title and
// footer is still produced.
TEST(QuickRep, AReportWithoutDataStillHasItsPage) {
    TempDir dir;
    RecordReport records({});
    const QString pdf = dir.File(QStringLiteral("empty.pdf"));
    EXPECT_EQ(records.Print(pdf), 1);
    EXPECT_EQ(PdfReader::PageCount(pdf), 1);
    const QString text = PdfReader::Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Die Überschrift")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1")));
}

// 3000 fits no page, so it cannot go below the title; it gets page 2 to itself, and record 2
// starts page 3.
TEST(QuickRep, ABandTallerThanAPageIsPrintedOnAPageOfItsOwnAndTheReportEnds) {
    TempDir dir;
    RecordReport records({3000, 100});
    const QString pdf = dir.File(QStringLiteral("tall.pdf"));
    EXPECT_EQ(records.Print(pdf), 3);
    EXPECT_TRUE(PdfReader::Text(pdf, 2).contains(QStringLiteral("Datensatz 1")));
    EXPECT_TRUE(PdfReader::Text(pdf, 3).contains(QStringLiteral("Datensatz 2")));
}

// Records 1 and 2 are placed on pages 1 and 2, then the third request throws. The exception leaves
// Print unchanged, and the PDF keeps both pages, page 2 with its footer.
TEST(QuickRep, AnErrorWhileFeedingEndsTheGenerationWithTheFinishedPagesKept) {
    TempDir dir;
    RecordReport records({500, 500, 500, 500});
    records.failAt = 2;
    const QString pdf = dir.File(QStringLiteral("broken.pdf"));
    try {
        records.Print(pdf);
        ADD_FAILURE() << "the error was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Datensatz kaputt");
    }
    EXPECT_EQ(PdfReader::PageCount(pdf), 2);
    const QString text = PdfReader::Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Datensatz 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Datensatz 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2")));
}

// When the error comes before any record, Print throws and no PDF file is created. Preview instead
// catches the error, opens no dialog and shows a single error message: a fixed line, a newline,
// then the exception's text.
TEST(QuickRep, AnErrorBeforeTheFirstRecordLeavesNoPageAndOpensNoPreview) {
    const struct {
        const char* what;
        std::function<void(RecordReport&)> breakIt;
    } cases[] = {
        {"in the start event",
         [](RecordReport& records) {
             records.report.OnBeforePrint = [] { throw std::runtime_error("Datensatz kaputt"); };
         }},
        {"at the first record", [](RecordReport& records) { records.failAt = 0; }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RecordReport records({500, 500});
        c.breakIt(records);
        const QString pdf = dir.File(QStringLiteral("nothing.pdf"));
        EXPECT_THROW(records.Print(pdf), std::runtime_error) << c.what;
        // Not even a page with its footer that could be printed.
        EXPECT_FALSE(QFile::exists(pdf)) << c.what;

        FakePrompts prompts;
        records.report.Preview(prompts, nullptr);
        EXPECT_TRUE(prompts.dialogsShown.isEmpty()) << c.what;
        ASSERT_EQ(prompts.messages.size(), 1) << c.what;
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error) << c.what;
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral("Der Ausdruck wurde abgebrochen.\nDatensatz kaputt"))
            << c.what;
    }
}

// With AutoSize off and WordWrap on, the label is clipped to its own height: 17 holds only the
// first wrapped line of Arial 10, while 40 holds two.
TEST(QuickRep, AFixedLabelThatWrapsPrintsOnlyTheLinesItsHeightHolds) {
    TempDir dir;
    RecordReport records({100});
    records.record.AutoSize = false;
    records.record.WordWrap = true;
    records.record.Width = 120;
    records.record.Height = 17;
    // next++ == 0 is true only on the first request, so exactly one record is printed; the second
    // Print works again because OnBeforePrint resets next.
    records.report.OnNeedData = [&](bool& more) {
        more = records.next++ == 0;
        records.record.Caption = QStringLiteral("Erste Zeile und danach eine weitere Zeile");
    };
    const QString pdf = dir.File(QStringLiteral("wrap.pdf"));
    records.Print(pdf);
    const QString text = PdfReader::Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Erste"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("weitere"))) << qPrintable(text);

    // Two lines fit into 40 pixels.
    records.record.Height = 40;
    records.Print(pdf);
    EXPECT_TRUE(PdfReader::Text(pdf).contains(QStringLiteral("weitere")));
}

// Each queued dialog step runs on the shown dialog, and its return value becomes the dialog's
// result. Pressing print generates the pages again into the PDF, two here. The preview's title is
// the report title.
TEST(QuickRep, ThePreviewGeneratesThePagesItPrintsAndShowsAnErrorAfterwards) {
    TempDir dir;
    FakePrompts prompts;
    RecordReport records({500, 500, 500});
    const QString pdf = dir.File(QStringLiteral("preview.pdf"));
    QString title;
    prompts.dialogSteps.enqueue([&](QDialog* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        title = preview->windowTitle();
        // What the preview's print button does once the user chose a PDF file to print into.
        preview->printer()->setOutputFileName(pdf);
        preview->findChild<QPrintPreviewWidget*>()->print();
        return int(QDialog::Accepted);
    });
    records.report.Preview(prompts, nullptr);
    EXPECT_EQ(title, QStringLiteral("Korvelle"));
    EXPECT_EQ(PdfReader::PageCount(pdf), 2);
    EXPECT_TRUE(prompts.messages.isEmpty());

    // Record 2 now throws during the print started from the preview; the error is reported as one
    // message once the dialog has closed.
    records.failAt = 1;
    prompts.dialogSteps.enqueue([&](QDialog* dialog) {
        qobject_cast<QPrintPreviewDialog*>(dialog)->printer()->setOutputFileName(pdf);
        dialog->findChild<QPrintPreviewWidget*>()->print();
        return int(QDialog::Accepted);
    });
    records.report.Preview(prompts, nullptr);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Der Ausdruck wurde abgebrochen.\nDatensatz kaputt"));
}

// A printer as the platform's print engine shows it: it names its trays and keeps its settings.
class TrayPrintEngine : public QPaintEngine, public QPrintEngine {
public:
    // The engine starts at Letter landscape with no margins, so the test can see whether
    // SetUpPrinter replaces the page size.
    explicit TrayPrintEngine(QVariantList trays) : trays(std::move(trays)) {
        settings[PPK_QPageLayout] = QVariant::fromValue(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    }

    // A new page size is also written into the stored layout, so a later read of the layout
    // reports the size just set.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        settings[key] = value;
        if (key == PPK_QPageSize) {
            QPageLayout layout = settings[PPK_QPageLayout].value<QPageLayout>();
            layout.setPageSize(value.value<QPageSize>());
            settings[PPK_QPageLayout] = QVariant::fromValue(layout);
        }
    }
    // The paper sources answer with the given trays; any other key returns what was set, or an
    // invalid QVariant if nothing was.
    QVariant property(PrintEnginePropertyKey key) const override {
        return key == PPK_PaperSources ? QVariant(trays) : settings.value(key);
    }
    // These overrides do nothing and draw nothing; the engine only keeps settings.
    bool newPage() override { return true; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 0; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    QVariantList trays;
    QHash<PrintEnginePropertyKey, QVariant> settings;
};

class TrayPrinter : public QPrinter {
public:
    // One object serves as both the print engine and the paint engine, so the engine must outlive
    // the printer.
    explicit TrayPrinter(TrayPrintEngine& engine) { setEngines(&engine, &engine); }
};

// On a printer that lists trays, SetUpPrinter picks the first one, Cassette here. It also sets A5,
// one copy, no duplex, and the report title as the document name. For PDF output it leaves the
// paper source as it was and still sets A5.
TEST(QuickRep, APrinterWithTraysPrintsFromTheFirstAndPdfOutputKeepsItsOwn) {
    TQuickRep report;
    report.Paper = QPageSize::A5;
    report.ReportTitle = QStringLiteral("Korvelle");
    TrayPrintEngine engine({int(QPrinter::Cassette), int(QPrinter::Lower), int(QPrinter::Manual)});
    {
        // The printer lives inside this block, so it is destroyed before the engine declared
        // outside it.
        TrayPrinter printer(engine);
        report.SetUpPrinter(printer);
        EXPECT_EQ(printer.paperSource(), QPrinter::Cassette);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(printer.docName(), QStringLiteral("Korvelle"));
        EXPECT_EQ(printer.copyCount(), 1);
        EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);
    }

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QPrinter::PaperSource own = pdf.paperSource();
    report.SetUpPrinter(pdf);
    EXPECT_EQ(pdf.paperSource(), own);
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A5);
}

// ProgressChanged carries exactly the values the feeder passes to SetProgress, in order.
// GenerationStarted and GenerationFinished are each emitted once per Print.
TEST(QuickRep, TheProgressIsTheFeedersAndTheGenerationIsAnnounced) {
    TempDir dir;
    RecordReport records({100, 100, 100});
    records.report.OnNeedData = [&](bool& more) {
        more = records.next < 3;
        // Integer division gives 0, 33 and 66 for next 0, 1 and 2; the fourth request has no more
        // records and reports 100.
        records.report.SetProgress(more ? records.next * 100 / 3 : 100);
        ++records.next;
    };
    records.report.OnBeforePrint = [&] { records.next = 0; };
    QSignalSpy progress(&records.report, &TQuickRep::ProgressChanged);
    QSignalSpy started(&records.report, &TQuickRep::GenerationStarted);
    QSignalSpy finished(&records.report, &TQuickRep::GenerationFinished);
    records.Print(dir.File(QStringLiteral("progress.pdf")));
    QList<int> values;
    for (const QList<QVariant>& signal : progress)
        values.append(signal.at(0).toInt());
    EXPECT_EQ(values, QList<int>({0, 33, 66, 100}));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
