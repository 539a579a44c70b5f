// The three reports fed from a series: print images of the chosen size in their bands, the pages
// they fill, the copies they print from, and the print images they leave behind (none).
#include "Codecs.h"
#include "FakePrompts.h"
#include "HTMLCheckList.h"
#include "LeadImageError.h"
#include "PdfReader.h"
#include "PrintFixtures.h"
#include "QRList.h"
#include "QRThumbnail.h"
#include "WorkspaceFiles.h"
#include "fPrintSelect.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString PrintToPdf(TPrintReport& report, const QString& pdf) {
    QPdfWriter writer(pdf);
    report.QuickRep1->Print(writer);
    return pdf;
}

// Reads a file whole; a file that cannot be opened yields an empty array, so two missing files
// compare equal.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each edge within one report pixel of where it should be.
void ExpectPlaced(const QRect& area, const QRect& expected, const char* what) {
    EXPECT_NEAR(area.left(), expected.left(), 1) << what;
    EXPECT_NEAR(area.top(), expected.top(), 1) << what;
    EXPECT_NEAR(area.right(), expected.right(), 1) << what;
    EXPECT_NEAR(area.bottom(), expected.bottom(), 1) << what;
}

// Each test gets fresh prompts and a series that prints every entry; a test that needs a selection
// from Print.txt switches PrintAll off itself.
class ReportTest : public ::testing::Test {
protected:
    ReportTest() { series.state.PrintAll = true; }

    FakePrompts prompts;
    PrintSeries series;
};

// Each case pairs a picture with a print size and checks the band height, the embedded pixels, the
// printed size and the placement. The band is the printed height plus 30: 330 + 30 = 360, 495 + 30
// = 525, 686 + 30 = 716, 428 + 30 = 458.
TEST_F(ReportTest, APhotoPrintIsAsLargeAsItsPrintSizeInABandThirtyPixelsHigher) {
    struct Case {
        const char* what;
        QSize picture;
        int size;
        QSize printed;
        QSize pixels;
        int band;
    };
    // The long side takes the chosen size and the short side follows the picture's ratio, e.g.
    // 4000 x 3000 at 571 gives 571 x 428 (571 * 3 / 4 = 428.25). 1784 x 1338 is 571 x 428 scaled
    // by 300 / 96 and rounded, while 495 x 330 scaled the same way would need 1547 x 1031, more
    // than the 1500 x 1000 picture has, so it keeps its own pixels.
    const Case cases[] = {
        {"9 x 13 landscape", {1500, 1000}, 495, {495, 330}, {1500, 1000}, 360},
        {"9 x 13 upright", {1000, 1500}, 495, {330, 495}, {1000, 1500}, 525},
        {"13 x 18 square", {900, 900}, 686, {686, 686}, {900, 900}, 716},
        {"10 x 15 of a camera picture, sharp at 300 dpi", {4000, 3000}, 571, {571, 428}, {1784, 1338}, 458},
    };
    for (const Case& c : cases) {
        // Each case has a series of its own, so each PDF holds exactly one picture on one page.
        PrintSeries one;
        one.state.PrintAll = true;
        one.Add(QStringLiteral("bild.jpg"), c.picture);
        TQRListForm report(one.state, one.Source(), prompts);
        report.PictureSize = c.size;
        const QString pdf = PrintToPdf(report, one.Pdf(QStringLiteral("a4.pdf")));
        EXPECT_EQ(report.DetailBand1.Height, c.band) << c.what;

        const QList<PdfReader::Picture> pictures = PdfReader::Pictures(pdf);
        ASSERT_EQ(pictures.size(), 1) << c.what;
        EXPECT_EQ(QSize(pictures[0].width, pictures[0].height), c.pixels) << c.what;
        EXPECT_NEAR(pictures[0].PrintedWidth(), c.printed.width(), 1.5) << c.what;
        EXPECT_NEAR(pictures[0].PrintedHeight(), c.printed.height(), 1.5) << c.what;
        // Margin 48, picture 8 into the band; below the title band (40) and 18 into the band.
        const QList<QRect> areas = PdfReader::ColouredAreas(PdfReader::RenderPage(pdf, 1));
        ASSERT_EQ(areas.size(), 1) << c.what;
        ExpectPlaced(areas[0], QRect(QPoint(56, 106), c.printed), c.what);
        // FinishPrint removes this run's print images before the next case builds its report.
        report.FinishPrint();
    }
}

// Two bands of 360 fit below the title on page one, so the third picture starts page two.
TEST_F(ReportTest, TwoLandscapePrintsFitTheFirstPageAndAThirdGoesToTheSecond) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        series.Add(QString::fromLatin1(name), QSize(1500, 1000));
    TQRListForm report(series.state, series.Source(), prompts);
    report.PictureSize = 495;
    const QString pdf = PrintToPdf(report, series.Pdf(QStringLiteral("three.pdf")));
    EXPECT_EQ(PdfReader::PageCount(pdf), 2);
    QList<int> pages;
    for (const PdfReader::Picture& picture : PdfReader::Pictures(pdf))
        pages.append(picture.page);
    EXPECT_EQ(pages, QList<int>({1, 1, 2}));
    const QList<QRect> first = PdfReader::ColouredAreas(PdfReader::RenderPage(pdf, 1));
    ASSERT_EQ(first.size(), 2);
    // The second band starts one band height lower: 106 + 360.
    ExpectPlaced(first[1], QRect(56, 106 + 360, 495, 330), "second band");
    // A later page has no title: its band starts at the margin.
    const QList<QRect> second = PdfReader::ColouredAreas(PdfReader::RenderPage(pdf, 2));
    ASSERT_EQ(second.size(), 1);
    // 66 is the 48 margin plus the 18 the picture sits into its band, with no 40-high title above
    // it.
    ExpectPlaced(second[0], QRect(56, 66, 495, 330), "third band");

    // The title carries today's date in the default locale's short format, so the expected text is
    // built the same way at run time.
    const QString title = QStringLiteral("Korvelle Ausdruck: ") +
                          QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(PdfReader::Text(pdf, 1).contains(title));
    EXPECT_TRUE(PdfReader::Text(pdf, 1).contains(QStringLiteral("Seite 1")));
    // Only page one has the title, while each page has its own page number.
    EXPECT_FALSE(PdfReader::Text(pdf, 2).contains(QStringLiteral("Ausdruck")));
    EXPECT_TRUE(PdfReader::Text(pdf, 2).contains(QStringLiteral("Seite 2")));
}

// The fixture turns a _tiff or _gif name into a .tif or .gif entry, while the copy in the temp
// folder keeps the JPEG name it was given.
TEST_F(ReportTest, TifAndGifEntriesPrintFromTheirSeriesCopiesOnA4AndA5) {
    series.Add(QStringLiteral("urlaub_tiff.jpg"), QSize(1200, 800));
    series.Add(QStringLiteral("wiese_gif.jpg"), QSize(600, 900));
    EXPECT_TRUE(series.entries[0].endsWith(QStringLiteral("urlaub.tif")));
    EXPECT_TRUE(series.entries[1].endsWith(QStringLiteral("wiese.gif")));
    struct Case {
        const char* what;
        std::unique_ptr<TQRListForm> report;
        QSizeF paper;
    };
    // A4 and A5 in PDF points; TQRListA5Form is held through a TQRListForm pointer, so it derives
    // from it and is driven the same way.
    Case cases[] = {
        {"A4", std::make_unique<TQRListForm>(series.state, series.Source(), prompts), QSizeF(595.3, 841.9)},
        {"A5", std::make_unique<TQRListA5Form>(series.state, series.Source(), prompts), QSizeF(419.5, 595.3)},
    };
    for (Case& c : cases) {
        c.report->PictureSize = 457;
        const QString pdf =
            PrintToPdf(*c.report, series.Pdf(QString::fromLatin1(c.what) + QStringLiteral(".pdf")));
        // Each entry prints from its series copy in the temp folder, not from the .tif or .gif the
        // entry names.
        EXPECT_EQ(c.report->EntryPicturePath(0), series.TempFolder() + QStringLiteral("urlaub_tiff.jpg"));
        EXPECT_EQ(c.report->EntryPicturePath(1), series.TempFolder() + QStringLiteral("wiese_gif.jpg"));
        EXPECT_NEAR(PdfReader::PageSizePoints(pdf).width(), c.paper.width(), 0.5) << c.what;
        EXPECT_NEAR(PdfReader::PageSizePoints(pdf).height(), c.paper.height(), 0.5) << c.what;
        const QList<PdfReader::Picture> pictures = PdfReader::Pictures(pdf);
        ASSERT_EQ(pictures.size(), 2) << c.what;
        EXPECT_EQ(QSize(pictures[0].width, pictures[0].height), QSize(1200, 800)) << c.what;
        EXPECT_EQ(QSize(pictures[1].width, pictures[1].height), QSize(600, 900)) << c.what;
        // The upright 600 x 900 picture puts the print size 457 on its long side, its height, on
        // both papers.
        EXPECT_NEAR(pictures[1].PrintedHeight(), 457, 1.5) << c.what;
        c.report->FinishPrint();
    }
}

// A print makes one _PRINT_ image per entry beside the copies; FinishPrint must remove them and
// empty PrintList, and a second run on the same report must behave alike.
TEST_F(ReportTest, PrintingTwiceLeavesNoPrintImages) {
    series.Add(QStringLiteral("a.jpg"), QSize(1500, 1000));
    series.Add(QStringLiteral("b_tiff.jpg"), QSize(1000, 1500));
    // The copies alone, listed before any print, are what must remain after each FinishPrint.
    const QStringList copies = series.TempFiles();
    TQRListForm report(series.state, series.Source(), prompts);
    for (int run = 0; run < 2; ++run) {
        PrintToPdf(report, series.Pdf(QStringLiteral("run.pdf")));
        // The print images exist while the preview is open.
        EXPECT_EQ(series.TempFiles(),
                  QStringList({"_PRINT_a.jpg", "_PRINT_b_tiff.jpg", "a.jpg", "b_tiff.jpg"}));
        report.FinishPrint();
        EXPECT_EQ(series.TempFiles(), copies);
        EXPECT_TRUE(report.PrintList.isEmpty());
    }
    // The contact sheet, after its FinishPrint, must also leave the temp folder as it found it.
    TQRThumbnailForm overview(series.state, series.Source(), prompts);
    PrintToPdf(overview, series.Pdf(QStringLiteral("overview.pdf")));
    overview.FinishPrint();
    EXPECT_EQ(series.TempFiles(), copies);
}

// A series copy may itself be named _PRINT_a.jpg, the name a print image of a.jpg would get;
// printing must neither overwrite it nor delete it in FinishPrint.
TEST_F(ReportTest, APrintImageNeitherReplacesNorDeletesASeriesCopyWhoseNameStartsLikeOne) {
    series.Add(QStringLiteral("a.jpg"), QSize(300, 200), QColor(20, 60, 230));
    series.Add(QStringLiteral("_PRINT_a.jpg"), QSize(300, 200), QColor(230, 30, 20));
    // Its bytes are kept to prove it untouched both while the print is open and after FinishPrint.
    const QByteArray copy = Bytes(series.TempFolder() + QStringLiteral("_PRINT_a.jpg"));
    TQRListForm report(series.state, series.Source(), prompts);
    const QString pdf = PrintToPdf(report, series.Pdf(QStringLiteral("names.pdf")));
    EXPECT_EQ(Bytes(series.TempFolder() + QStringLiteral("_PRINT_a.jpg")), copy);
    report.FinishPrint();
    EXPECT_EQ(series.TempFiles(), QStringList({"_PRINT_a.jpg", "a.jpg"}));
    EXPECT_EQ(Bytes(series.TempFolder() + QStringLiteral("_PRINT_a.jpg")), copy);
    // Both pictures printed, each in its own colour.
    const QImage page = PdfReader::RenderPage(pdf, 1);
    const QList<QRect> areas = PdfReader::ColouredAreas(page);
    ASSERT_EQ(areas.size(), 2);
    // The first area shows a.jpg's blue and the second the red copy, so each entry printed from
    // its own file.
    EXPECT_GT(qBlue(page.pixel(areas[0].center())), 200);
    EXPECT_GT(qRed(page.pixel(areas[1].center())), 200);
}

// With PrintAll off, the report prints only the entries listed in Print.txt in the program folder,
// in that file's order.
TEST_F(ReportTest, ASelectionPrintsTheEntriesOfPrintTxt) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        series.Add(QString::fromLatin1(name), QSize(600, 400));
    series.state.PrintAll = false;
    TQRListForm report(series.state, series.Source(), prompts);
    const QString pdf = series.Pdf(QStringLiteral("selection.pdf"));
    // Without Print.txt there is nothing to print, and the reason is told.
    try {
        PrintToPdf(report, pdf);
        ADD_FAILURE() << "a missing Print.txt went unnoticed";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("Print.txt"))) << error.what();
    }
    EXPECT_FALSE(QFile::exists(pdf));

    QFile list(WorkspaceFiles::PrintList(series.ProgramFolder()));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Entries are listed c then a, each ended by CRLF, so the expected PrintList follows the
    // file's order rather than the series'.
    list.write(
        (series.entries[2] + QStringLiteral("\r\n") + series.entries[0] + QStringLiteral("\r\n")).toUtf8());
    list.close();
    PrintToPdf(report, pdf);
    EXPECT_EQ(report.PrintList, QStringList({series.entries[2], series.entries[0]}));
    EXPECT_EQ(PdfReader::Pictures(pdf).size(), 2);
    report.FinishPrint();
}

TEST_F(ReportTest, AFileNameWithALineBreakStaysOneLineOfPrintTxtAndPrints) {
    // Names a Linux file may have: a line break, a Windows line end, a backslash.
    const QStringList names = {QStringLiteral("zwei\nZeilen.jpg"), QStringLiteral("Wagen\r\nRücklauf.jpg"),
                               QStringLiteral("Schräg\\strich.jpg"), QStringLiteral("gewöhnlich.jpg")};
    for (const QString& name : names) {
        series.Add(name, QSize(300, 200));
        ASSERT_TRUE(QFile::exists(series.TempFolder() + name));
    }
    // The selection dialog writes Print.txt from its checked entries when the print button is
    // clicked.
    TPrintSelectForm select(
        series.ProgramFolder(), [this] { return series.entries; }, prompts);
    select.show();
    // Every entry is checked, so each of the four names must go into Print.txt.
    for (int index = 0; index < int(names.size()); ++index)
        select.HTMLCheckList1->SetChecked(index, true);
    QTest::mouseClick(select.PrintBitBtn, Qt::LeftButton);
    ASSERT_EQ(select.result(), QDialog::Accepted);

    // Every line break of the file ends one entry, so the file reads line by line.
    QFile list(WorkspaceFiles::PrintList(series.ProgramFolder()));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray bytes = list.readAll();
    // Exactly one '\n' and one CRLF per name: if the breaks inside the names were written raw, the
    // two names holding one would raise the count of '\n' from 4 to 6.
    EXPECT_EQ(bytes.count('\n'), names.size()) << bytes.toStdString();
    EXPECT_EQ(bytes.count("\r\n"), names.size()) << bytes.toStdString();

    series.state.PrintAll = false;
    TQRListForm report(series.state, series.Source(), prompts);
    const QString pdf = PrintToPdf(report, series.Pdf(QStringLiteral("zeilen.pdf")));
    // Read back, every name comes out whole, with its inner breaks and backslash, in series order,
    // and no prompt was raised.
    EXPECT_EQ(report.PrintList, series.entries);
    EXPECT_EQ(PdfReader::Pictures(pdf).size(), names.size());
    EXPECT_TRUE(prompts.messages.isEmpty());
    report.FinishPrint();
}

// Each case builds a report that cannot produce its first record and checks that ShowPreview shows
// no dialog, raises a single Error that starts with the abort line and names the reason, and
// leaves the temp folder unchanged.
TEST_F(ReportTest, AReportThatFailsBeforeItsFirstRecordShowsTheErrorAndNoPreview) {
    series.Add(QStringLiteral("a.jpg"), QSize(600, 400));
    series.Add(QStringLiteral("b.jpg"), QSize(600, 400));
    // Truncating each copy to 300 bytes makes it fail to read as a picture.
    const auto breakEveryCopy = [this] {
        for (const char* name : {"a.jpg", "b.jpg"}) {
            QFile broken(series.TempFolder() + QString::fromLatin1(name));
            ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
            broken.resize(300);
        }
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TPrintReport>()> make;
        std::function<void()> breakIt;
        const char* reason;
    };
    // Case order matters: the overview case sets no PrintAll and so runs with the true left by the
    // case before it, and breakEveryCopy runs a second time on copies already cut.
    const Case cases[] = {
        {"a selection without Print.txt",
         [this] {
             series.state.PrintAll = false;
             return std::make_unique<TQRListForm>(series.state, series.Source(), prompts);
         },
         [] {}, "Print.txt"},
        {"the photo prints of unreadable copies",
         [this] {
             series.state.PrintAll = true;
             return std::make_unique<TQRListForm>(series.state, series.Source(), prompts);
         },
         breakEveryCopy, "Keines der Bilder kann gelesen werden:\n\na.jpg: "},
        {"the overview of unreadable copies",
         [this] { return std::make_unique<TQRThumbnailForm>(series.state, series.Source(), prompts); },
         breakEveryCopy, "Keines der Bilder kann gelesen werden:\n\na.jpg: "},
    };
    // Listed before any copy is cut; truncating keeps the names, so the listing stays comparable.
    const QStringList before = series.TempFiles();
    for (const Case& c : cases) {
        // Prompt records are cleared so each case counts only its own messages and dialogs.
        prompts.messages.clear();
        prompts.dialogsShown.clear();
        c.breakIt();
        const std::unique_ptr<TPrintReport> report = c.make();
        report->ShowPreview(nullptr);
        EXPECT_TRUE(prompts.dialogsShown.isEmpty()) << c.what;
        ASSERT_EQ(prompts.messages.size(), 1) << c.what;
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error) << c.what;
        EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Der Ausdruck wurde abgebrochen.\n")))
            << qPrintable(prompts.messages[0].text);
        // The unreadable copies are named in the message, with a.jpg first followed by ': '.
        EXPECT_TRUE(prompts.messages[0].text.contains(QLatin1String(c.reason)))
            << qPrintable(prompts.messages[0].text);
        report->FinishPrint();
        EXPECT_EQ(series.TempFiles(), before) << c.what;
    }
}

// When only some copies fail, both reports print the rest, record each failure in LeftOut as the
// name followed by ': ', and still clean up their print images.
TEST_F(ReportTest, AnUnreadableSeriesCopyIsLeftOutAndNamedAndTheOthersPrint) {
    series.Add(QStringLiteral("a.jpg"), QSize(600, 400));
    series.Add(QStringLiteral("b.jpg"), QSize(600, 400));
    series.Add(QStringLiteral("c.jpg"), QSize(600, 400));
    // Cut to 300 bytes so b.jpg cannot be read, while a.jpg and c.jpg stay whole.
    QFile broken(series.TempFolder() + QStringLiteral("b.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
    broken.resize(300);
    broken.close();
    const QStringList copies = series.TempFiles();
    TQRListForm photos(series.state, series.Source(), prompts);
    TQRThumbnailForm overview(series.state, series.Source(), prompts);
    // Both forms are driven through the TPrintReport base, where LeftOut and FinishPrint are
    // members.
    for (TPrintReport* report :
         {static_cast<TPrintReport*>(&photos), static_cast<TPrintReport*>(&overview)}) {
        const QString pdf =
            series.Pdf(QStringLiteral("%1.pdf").arg(report == &photos ? "fotos" : "uebersicht"));
        PrintToPdf(*report, pdf);
        EXPECT_EQ(PdfReader::Pictures(pdf).size(), 2);
        ASSERT_EQ(report->LeftOut.size(), 1);
        EXPECT_TRUE(report->LeftOut[0].startsWith(QStringLiteral("b.jpg: ")))
            << qPrintable(report->LeftOut[0]);
        report->FinishPrint();
        EXPECT_EQ(series.TempFiles(), copies);
    }
    // The overview names only what it printed.
    const QString text = PdfReader::Text(series.Pdf(QStringLiteral("uebersicht.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("c.jpg")) && !text.contains(QStringLiteral("b.jpg")))
        << qPrintable(text);
}

// QuickRep1 emits ProgressChanged once at the start and after each record: with three records that
// is 0, then 100/3 and 200/3 cut to whole numbers, then 100.
TEST_F(ReportTest, TheFeedReportsItsProgress) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        series.Add(QString::fromLatin1(name), QSize(60, 40));
    TQRListForm report(series.state, series.Source(), prompts);
    QList<int> values;
    QObject::connect(report.QuickRep1, &TQuickRep::ProgressChanged,
                     [&](int percent) { values.append(percent); });
    PrintToPdf(report, series.Pdf(QStringLiteral("progress.pdf")));
    EXPECT_EQ(values, QList<int>({0, 33, 66, 100}));
    report.FinishPrint();
}

// Five pictures on a sheet four cells wide: four fill the first row and one the second.
TEST_F(ReportTest, TheContactSheetHasFourCellsPerRowWithTheNamesAbove) {
    series.Add(QStringLiteral("a.jpg"), QSize(1500, 1000));
    series.Add(QStringLiteral("b.jpg"), QSize(1000, 1500));
    series.Add(QStringLiteral("c_tiff.jpg"), QSize(1500, 1000));
    series.Add(QStringLiteral("d_gif.jpg"), QSize(1500, 1000));
    series.Add(QStringLiteral("ein_sehr_langer_Name_der_nicht_in_eine_Zeile_passt_umbricht.jpg"),
               QSize(1500, 1000));
    TQRThumbnailForm report(series.state, series.Source(), prompts);
    const QString pdf = PrintToPdf(report, series.Pdf(QStringLiteral("overview.pdf")));
    EXPECT_EQ(PdfReader::PageCount(pdf), 1);
    const QList<PdfReader::Picture> pictures = PdfReader::Pictures(pdf);
    ASSERT_EQ(pictures.size(), 5);
    EXPECT_EQ(QSize(pictures[0].width, pictures[0].height), QSize(375, 250)); // 120 x 80 at 300 dpi
    EXPECT_EQ(QSize(pictures[1].width, pictures[1].height), QSize(250, 375));
    // Each picture fits a 120 box by its long side: 120 x 80 when landscape, 80 x 120 when
    // upright.
    EXPECT_NEAR(pictures[0].PrintedWidth(), 120, 1);
    EXPECT_NEAR(pictures[1].PrintedHeight(), 120, 1);

    // Rows 153 pixels apart below the title; cells at 8, 184, 360 and 536 in the band; pictures
    // 28 below the row's top. The second row holds one picture, its other three cells are empty.
    const QList<QRect> areas = PdfReader::ColouredAreas(PdfReader::RenderPage(pdf, 1));
    ASSERT_EQ(areas.size(), 5);
    // Left edges are 48 + 8, 48 + 184, 48 + 360 and 48 + 536, that is 56, 232, 408 and 584, 176
    // apart; 116 is the 48 margin, the 40 title and 28 into the row.
    ExpectPlaced(areas[0], QRect(56, 116, 120, 80), "cell 1");
    ExpectPlaced(areas[1], QRect(232, 116, 80, 120), "cell 2");
    ExpectPlaced(areas[2], QRect(408, 116, 120, 80), "cell 3");
    ExpectPlaced(areas[3], QRect(584, 116, 120, 80), "cell 4");
    // The fifth picture sits one row step of 153 lower, in the first cell.
    ExpectPlaced(areas[4], QRect(56, 116 + 153, 120, 80), "second row");
    EXPECT_TRUE(report.QRLabel4.Caption.isEmpty() && !report.QRImage2.HasPicture());

    const QString text = PdfReader::Text(pdf);
    // Names appear as the series entries give them, so c.tif and d.gif rather than the copies'
    // names, and the long name only by its start.
    for (const char* name : {"a.jpg", "b.jpg", "c.tif", "d.gif", "ein_sehr_langer"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    // A name that does not fit its label's one line is cut, not printed over the picture.
    EXPECT_FALSE(text.contains(QStringLiteral("umbricht"))) << qPrintable(text);
    report.FinishPrint();
}

// 25 pictures: six rows of four, 24 in all, fill page one, and the 25th starts page two.
TEST_F(ReportTest, SixRowsOfTheContactSheetFitAPage) {
    for (int i = 1; i <= 25; ++i)
        series.Add(QStringLiteral("bild%1.jpg").arg(i), QSize(150, 100));
    TQRThumbnailForm report(series.state, series.Source(), prompts);
    const QString pdf = PrintToPdf(report, series.Pdf(QStringLiteral("sheet.pdf")));
    EXPECT_EQ(PdfReader::PageCount(pdf), 2);
    int onFirst = 0;
    for (const PdfReader::Picture& picture : PdfReader::Pictures(pdf))
        onFirst += picture.page == 1 ? 1 : 0;
    EXPECT_EQ(onFirst, 24);
    report.FinishPrint();
}

} // namespace
