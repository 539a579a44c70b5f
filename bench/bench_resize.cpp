// Halving a camera-sized picture through the size dialog in a real main window (offscreen): from
// the panel's "Größe verändern" until the committed picture is in the view and its thumbnail
// renewed. The dialog is answered as a user would: half the width with the aspect ratio kept, "OK".
// Between runs an undo (not timed) gives the full-size picture back. The picture is named by
// KORVELLE_BENCH_PHOTO.
#include "BenchMain.h"
#include "BenchPrompts.h"
#include "BenchWindow.h"
#include "fMain.h"
#include "fSize.h"

#include "LEADImage.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString Photo() {
    return qEnvironmentVariable("KORVELLE_BENCH_PHOTO");
}

// The size dialog gets a width typed in and its "OK" pressed.
class ResizePrompts : public BenchPrompts {
public:
    using BenchPrompts::BenchPrompts;
    int width = 0;
    int ShowModal(QDialog* dialog) override {
        auto* size = qobject_cast<TSizeForm*>(dialog);
        if (!size)
            return QDialog::Rejected;
        size->SpinEdit1->setValue(width);
        size->SaveBitBtn->click();
        return size->result();
    }
};

void ResizeKorvelle(benchmark::State& state) {
    if (!QFileInfo::exists(Photo())) {
        state.SkipWithError("KORVELLE_BENCH_PHOTO names no picture");
        return;
    }
    ResizePrompts prompts(Photo());
    TBenchWindow window(prompts);
    window.OpenOne();
    TMainForm& form = window.Form();
    const QSize full(form.ViewLEADImage->BitmapWidth(), form.ViewLEADImage->BitmapHeight());
    const QSize half(full.width() / 2, full.height() / 2);
    prompts.width = half.width();
    for (auto _ : state) {
        form.Image10Click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const QSize shown(form.ViewLEADImage->BitmapWidth(), form.ViewLEADImage->BitmapHeight());
        form.UndoImageClick();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (shown != half) {
            state.SkipWithError("the view does not show the halved picture");
            break;
        }
    }
    state.counters["width"] = full.width();
    state.counters["height"] = full.height();
}
BENCHMARK(ResizeKorvelle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
