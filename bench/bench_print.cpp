// The A4 photo report of a series at "Format 10 x 15" written to a PDF file: from the start of the
// generation until the file is complete, with the print images written and read back, then
// removed again. The series copies are the JPEG files of the folder KORVELLE_BENCH_PHOTOS, copied
// into the temp folder of a temporary program folder. The size of the PDF file is a counter.
#include "BenchMain.h"
#include "BenchPrompts.h"
#include "QRList.h"
#include "SeriesNames.h"
#include "WorkspaceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void PrintA4(benchmark::State& state) {
    const QString photos = qEnvironmentVariable("KORVELLE_BENCH_PHOTOS");
    const QStringList files = QDir(photos).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        state.SkipWithError("KORVELLE_BENCH_PHOTOS names no folder of JPEG files");
        return;
    }
    QTemporaryDir program;
    const QString programFolder = SeriesNames::WithBackslash(program.path());
    const QString temp = WorkspaceFiles::TempFolder(programFolder);
    const QString thumbs = WorkspaceFiles::ThumbFolder(programFolder);
    QDir().mkpath(temp);
    QStringList entries;
    for (const QString& file : files) {
        QFile::copy(QDir(photos).filePath(file), temp + file);
        entries.append(SeriesNames::EntryText(thumbs, 1, file));
    }
    BenchPrompts prompts(QString{});
    TPrintState print;
    print.PrintAll = true;
    TQRListForm report(print, {programFolder, [&] { return entries; }}, prompts);
    report.PictureSize = 571;
    // The PDF goes where the script looks for it, or into the program folder.
    const QString out =
        qEnvironmentVariable("KORVELLE_BENCH_PDF", programFolder + QStringLiteral("print.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(out);
        writer.setCreator(QStringLiteral("Korvelle"));
        pages = report.QuickRep1->Print(writer);
        report.FinishPrint();
    }
    if (QDir(temp).entryList({QStringLiteral("_PRINT_*")}, QDir::Files).size() != 0)
        state.SkipWithError("print images were left behind");
    state.counters["pictures"] = double(files.size());
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = double(QFileInfo(out).size());
}
BENCHMARK(PrintA4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
