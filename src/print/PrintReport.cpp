/*
 * Builds a photo report on the report engine: a title band with the date, a footer with the page
 * number, and the list of entries to print. StartGeneration fills PrintList from the listed
 * entries or from Print.txt. PreparedOrLeftOut runs a preparation step for one entry, such as
 * WritePrintImage, which writes a reduced print image beside the series copy and records it in
 * PrintImages. Pictures that cannot be read are dropped from PrintList and named in LeftOut, which
 * the report's notice shows. FinishPrint removes the recorded print images.
 */
#include "PrintReport.h"
#include "Named.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "FailureReport.h"
#include "LEADImage.h"
#include "LeadImageError.h"
#include "PrintFiles.h"
#include "PrintLayout.h"
#include "SeriesNames.h"
#include "WorkspaceFiles.h"

#include <QDate>
#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <stdexcept>

namespace {

QFont Arial(int points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

TPrintReport::TPrintReport(const TPrintState& state, TPrintSource source, Prompts& prompts,
                           QPageSize::PageSizeId paper, int bandWidth, QObject* parent)
    : QObject(parent), QuickRep1(new TQuickRep(this)), TitleBand1(TQRBandType::Title, 40, bandWidth),
      PageFooterBand1(TQRBandType::PageFooter, 24, bandWidth), LEADImage1(std::make_unique<TLEADImage>()),
      state(state), source(std::move(source)), prompts(prompts) {
    Named(QuickRep1, "QuickRep1");
    QuickRep1->Paper = paper;
    QuickRep1->Font = Arial(10);
    QuickRep1->ReportTitle = QStringLiteral("Korvelle");
    QuickRep1->TitleBand = &TitleBand1;
    QuickRep1->PageFooterBand = &PageFooterBand1;

    QRLabel1.Left = 8;
    QRLabel1.Top = 8;
    QRLabel1.Font = Arial(12, true);
    TitleBand1.Elements.push_back(&QRLabel1);

    QRSysData2.Left = 8;
    QRSysData2.Top = 4;
    QRSysData2.Text = QStringLiteral("Seite ");
    PageFooterBand1.Elements.push_back(&QRSysData2);

    Named(LEADImage1.get(), "LEADImage1");
    QuickRep1->OnBeforePrint = [this] { QuickRep1BeforePrint(); };
    QuickRep1->OnNeedData = [this](bool& more) { QuickRep1NeedData(more); };
    // The notice is empty when nothing was left out.
    QuickRep1->Notice = [this] {
        return LeftOut.isEmpty()
                   ? QString()
                   : FailureReport::ListText(QStringLiteral("Diese Bilder konnten nicht gelesen "
                                                            "werden und werden nicht gedruckt:\n\n"),
                                             LeftOut, QStringLiteral("\n"));
    };
}

TPrintReport::~TPrintReport() = default;

void TPrintReport::ShowPreview(QWidget* parent) {
    QuickRep1->Preview(prompts, parent);
}

void TPrintReport::StartGeneration() {
    QRLabel1.Caption = QStringLiteral("Korvelle Ausdruck: ") +
                       QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Cleared on each generation, so a second run starts afresh.
    LeftOut.clear();
    // A source without ListEntries counts as an empty list.
    const QStringList listed = source.ListEntries ? source.ListEntries() : QStringList();
    seriesCopies.clear();
    for (const QString& entry : listed)
        seriesCopies.insert(PrintFiles::EntryCopyName(entry));
    if (state.PrintAll) {
        PrintList = listed;
        return;
    }
    const QString file = WorkspaceFiles::PrintList(source.ProgramFolder);
    QFile list(file);
    // A Print.txt that cannot be opened ends the generation with the file's name and the reason.
    if (!list.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.\n%2")
                                     .arg(file, list.errorString())
                                     .toStdString());
    PrintList = PrintFiles::PrintListEntries(list.readAll());
}

bool TPrintReport::PreparedOrLeftOut(int index, const std::function<void(const QString& path)>& prepare) {
    // Stored before the step, so it names the picture being prepared.
    PicturePath = EntryPicturePath(index);
    try {
        prepare(PicturePath);
        return true;
    } catch (const ELeadImageError& error) {
        // Writing the print image is the report's own step: its failure (a full disk) ends it.
        if (error.Code() == Codecs::kErrorFileWrite)
            throw;
        LeftOut.append(QStringLiteral("%1: %2").arg(
            SeriesNames::EntryFileName(PrintFiles::TrimmedEntry(PrintList.at(index))),
            FailureReport::ReadingReason(error.Code(), error.Reason())));
    }
    // The failed entry leaves PrintList, so after a false return the same index holds the entry
    // that followed it.
    PrintList.removeAt(index);
    // The whole report fails only when no entry is left, and its message lists every reason.
    if (PrintList.isEmpty())
        throw std::runtime_error(
            FailureReport::ListText(QStringLiteral("Keines der Bilder kann gelesen werden:\n\n"), LeftOut,
                                    QStringLiteral("\n"))
                .toStdString());
    return false;
}

QString TPrintReport::EntryPicturePath(int index) const {
    return WorkspaceFiles::TempFolder(source.ProgramFolder) +
           PrintFiles::EntryCopyName(PrintList.value(index));
}

TPrintReport::PrintImage TPrintReport::WritePrintImage(const QString& path, int size) {
    // The printed size follows the picture's own proportions; the header tells them before the
    // picture is decoded, so a large picture is decoded only as far as the print image needs.
    QSize picture = QImageReader(path).size();
    // A 4000 × 3000 picture at size 571 prints 571 × 428. The sharp scale is min(300 / 96 × 571 /
    // 4000, 1) ≈ 0.446, which gives 1784 × 1338 pixels. An unreadable header gives an invalid
    // size, and the picture is loaded whole.
    QSize pixels = PrintLayout::SharpPixelSize(PrintLayout::PrintImageSize(picture, size), picture);
    if (pixels.isValid())
        LEADImage1->LoadReduced(path, pixels.width(), pixels.height());
    else
        LEADImage1->Load(path);
    if (LEADImage1->FileSize() != picture) {
        // The header was unreadable, or read otherwise than the engine reads the picture: the
        // engine's size counts, and a reduced decode made for another size is not used.
        const bool reduced = pixels.isValid();
        picture = LEADImage1->FileSize();
        if (reduced)
            LEADImage1->Load(path);
    }
    const QSize reportSize = PrintLayout::PrintImageSize(picture, size);
    pixels = PrintLayout::SharpPixelSize(reportSize, picture);
    // Resized only when the loaded bitmap differs from the pixels the print needs.
    if (QSize(LEADImage1->BitmapWidth(), LEADImage1->BitmapHeight()) != pixels)
        LEADImage1->Size(pixels.width(), pixels.height(), 4);
    // Written in the copy's folder under a name that never equals a series copy.
    const QString file = SeriesNames::WithBackslash(SeriesNames::FolderOf(path)) +
                         PrintFiles::PrintImageName(SeriesNames::FileNamePart(path), seriesCopies);
    // Remembered before it is written, so a file begun and then failed is removed too.
    PrintImages.insert(file);
    LEADImage1->Save(file, 23, 24, 2);
    return {file, reportSize};
}

void TPrintReport::FinishPrint() {
    PrintList.clear();
    // The busy cursor stays until the print images are deleted.
    const TBusyCursor busy;
    for (const QString& file : std::as_const(PrintImages))
        QFile::remove(file);
    // Emptied so a later FinishPrint removes nothing twice.
    PrintImages.clear();
}
