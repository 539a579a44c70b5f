// Responsiveness of the effect dialogs in a real main window (offscreen), on the picture named by
// KORVELLE_BENCH_PHOTO:
//   PreviewSoften20       one movement of the paint-effects dialog's strength slider with "Unschärfe"
//                         chosen, ending at 20 (21 passes, the slowest entry): the effect on the
//                         199-pixel preview source and the preview painted;
//   ColourDialogRelease   the release of a dragged track bar on the colour-correction dialog: the
//                         balance of the full-resolution working copy and the preview painted;
//   DecodeWorkingCopy     one plain TurboJPEG decode of the same working copy, for comparison.
#include "BenchMain.h"
#include "BenchPrompts.h"
#include "BenchTurboJpeg.h"
#include "BenchWindow.h"
#include "MainFormProbe.h"
#include "fMain.h"

#include "LEADImage.h"
#include "TrackBar.h"
#include "fLeadEffects.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace {

QString Photo() {
    return qEnvironmentVariable("KORVELLE_BENCH_PHOTO");
}

// A shown main window with the photo opened and written as the working copy.
struct OpenedPhoto {
    OpenedPhoto() : prompts(Photo()), window(prompts), form(window.Form()) {
        window.OpenOne();
        TMainFormProbe::WriteView(form, TMainFormProbe::WorkingCopy(form));
    }
    BenchPrompts prompts;
    TBenchWindow window;
    TMainForm& form;
};

bool HavePhoto(benchmark::State& state) {
    if (QFileInfo::exists(Photo()))
        return true;
    state.SkipWithError("KORVELLE_BENCH_PHOTO names no picture");
    return false;
}

void PreviewSoften20(benchmark::State& state) {
    if (!HavePhoto(state))
        return;
    OpenedPhoto opened;
    TMainForm& form = opened.form;
    form.LoadPreviewSource();
    // The effect face as its launcher opens it, shown without a modal loop.
    TPainterEffectsF* dialog = form.Art->EffectDialog;
    form.EffectState.LastEffectIndex = 6;
    dialog->ShowFace(TEffectFace::Effect);
    dialog->FormShow();
    dialog->show();
    dialog->FormActivate();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        {
            const QSignalBlocker quiet(dialog->EBar);
            dialog->EBar->setValue(19);
        }
        dialog->EBar->setValue(20);
    }
    if (form.Art->WorkBitmap.width() != 199 || dialog->EBar->value() != 20)
        state.SkipWithError("the preview was not computed");
}
BENCHMARK(PreviewSoften20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void ColourDialogRelease(benchmark::State& state) {
    if (!HavePhoto(state))
        return;
    OpenedPhoto opened;
    TLeadEffectsForm* dialog = opened.form.LeadEffectsForm;
    dialog->Mode = QStringLiteral("RGB");
    dialog->FormActivate();
    dialog->show();
    QCoreApplication::processEvents();
    int position = 80;
    for (auto _ : state) {
        dialog->RedTrackBar->setSliderDown(true);
        dialog->RedTrackBar->setValue(position);
        dialog->RedTrackBar->setSliderDown(false);
        position = position == 80 ? 60 : 80;
    }
    if (dialog->RedLabel->text() != QStringLiteral("Rot: %1%").arg(position == 80 ? 60 : 80))
        state.SkipWithError("the preview was not recomputed on release");
    state.counters["megapixels"] =
        dialog->LEADImage1->BitmapWidth() * double(dialog->LEADImage1->BitmapHeight()) / 1e6;
}
BENCHMARK(ColourDialogRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void DecodeWorkingCopy(benchmark::State& state) {
    if (!HavePhoto(state))
        return;
    std::unique_ptr<OpenedPhoto> opened = std::make_unique<OpenedPhoto>();
    QFile file(TMainFormProbe::WorkingCopy(opened->form));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no working copy");
        return;
    }
    const QByteArray data = file.readAll();
    opened.reset();
    tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        int width = 0, height = 0;
        std::vector<unsigned char> pixels = DecodeWithTurboJpeg(decoder, data, width, height);
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(decoder);
}
BENCHMARK(DecodeWorkingCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
