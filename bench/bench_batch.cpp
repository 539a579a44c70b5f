// The batch resize run in a real main window (offscreen): a series of photos opened (not timed),
// then "Bei allen Bildern die Größe verändern" to width 800 until every series copy is written,
// its entry renewed and the last picture shown. The folder is named by KORVELLE_BENCH_PHOTOS.
#include "BenchMain.h"
#include "BenchPrompts.h"
#include "BenchWindow.h"
#include "Codecs.h"
#include "fMain.h"
#include "fResize.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The open dialog answers with the folder's first photo; the resize dialog with width 800.
class BatchPrompts : public BenchPrompts {
public:
    using BenchPrompts::BenchPrompts;
    int ShowModal(QDialog* dialog) override {
        if (form == nullptr || dialog != form->ResizeForm)
            return 0;
        form->ResizeForm->Edit1->setText(QStringLiteral("800"));
        form->ResizeForm->SaveBitBtnClick();
        return form->ResizeForm->result();
    }
    TMainForm* form = nullptr;
};

void ResizeSeries(benchmark::State& state) {
    const QString photos = qEnvironmentVariable("KORVELLE_BENCH_PHOTOS");
    const QStringList files = QDir(photos).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        state.SkipWithError("KORVELLE_BENCH_PHOTOS names no folder of JPEG files");
        return;
    }
    BatchPrompts prompts(photos + QLatin1Char('/') + files.first());
    TBenchWindow window(prompts);
    TMainForm& form = window.Form();
    prompts.form = &form;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh series of the full-size photos; nothing to offer to save.
        form.Changed = false;
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.AlleBilderverkleinern1Click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        for (const QString& file : {files.first(), files.last()})
            if (Codecs::ReadPicture(form.TempFolder + file).image.width() != 800)
                state.SkipWithError("a series copy is not 800 pixels wide");
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(files.size());
}
BENCHMARK(ResizeSeries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
