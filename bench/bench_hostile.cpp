// Hostile files in a real main window (offscreen): the memory of opening a folder of crafted bombs
// and thin pictures, of the thumbnail of one thin JPEG, of a batch resize to a width with a zero
// too many, of the effect dialog on a picture 1 pixel wide and 6000 high, and the time the EXIF
// panel takes to show a text of 20 MB. "bench_hostile make FOLDER" writes the
// files (in a process of its own, so their making does not count); the benchmarks read them from
// KORVELLE_BENCH_HOSTILE. Each memory figure is the process's peak resident set (getrusage), so each
// benchmark runs in its own process.
#include "../tests/info/ExifFixture.h"
#include "BenchMain.h"
#include "BenchPrompts.h"
#include "BenchWindow.h"
#include "Codecs.h"
#include "fMain.h"

#include "HTMListBox.h"
#include "MainFormProbe.h"
#include "fResize.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void Put16(QByteArray& d, qsizetype at, int v, bool bigEndian) {
    d[at] = char(bigEndian ? v >> 8 : v & 0xFF);
    d[at + 1] = char(bigEndian ? v & 0xFF : v >> 8);
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A small JPEG whose frame header announces width x height: a decoder takes the memory of that.
QByteArray JpegAnnouncing(int width, int height, int flags) {
    std::vector<uchar> pixels(64 * 64 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uchar(i * 13);
    tjhandle handle = tjInitCompress();
    uchar* out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, pixels.data(), 64, 0, 64, TJPF_RGB, &out, &size, TJSAMP_420, 90, flags);
    QByteArray jpeg(reinterpret_cast<char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    for (const char* sof : {"\xFF\xC0", "\xFF\xC2"}) {
        const qsizetype at = jpeg.indexOf(QByteArray(sof, 2));
        if (at >= 0) {
            Put16(jpeg, at + 5, height, true);
            Put16(jpeg, at + 7, width, true);
        }
    }
    return jpeg;
}

// 36 bytes announcing a GIF frame of width x height.
QByteArray GifBomb(int width, int height) {
    QByteArray gif("GIF89a", 6);
    gif.append(QByteArray(7, '\0'));
    Put16(gif, 6, width, false);
    Put16(gif, 8, height, false);
    gif[10] = char(0x80);
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF,", 7));
    gif.append(QByteArray(8, '\0'));
    Put16(gif, gif.size() - 4, width, false);
    Put16(gif, gif.size() - 2, height, false);
    gif.append(QByteArray("\0\x02\x02\x44\x01\x00;", 7));
    return gif;
}

// A valid TIFF written row by row (one row in memory), deflated: white with a grey band.
void WriteTiff(const QString& path, uint32_t width, uint32_t height, int compression) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height > 64 ? 64u : height);
    std::vector<uchar> row(size_t(width) * 3, 255);
    for (uint32_t y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), uchar(y % 512 < 16 ? 128 : 255));
        TIFFWriteScanline(tif, row.data(), y, 0);
    }
    TIFFClose(tif);
}

QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = uchar(x);
            p[1] = uchar(y);
            p[2] = uchar(x + y);
        }
    }
    return image;
}

int MakeFiles(const QString& root) {
    const QDir folder(root + QStringLiteral("/hostile"));
    QDir().mkpath(folder.path());
    // Bombs inside the 250-megapixel guard, three of each kind of JPEG so the decoding threads
    // meet them at once.
    WriteAll(folder.filePath("bomb.gif"), GifBomb(16000, 15600));
    for (int i = 1; i <= 3; ++i) {
        WriteAll(folder.filePath(QStringLiteral("bomb-progressive-%1.jpg").arg(i)),
                 JpegAnnouncing(15000, 16000, TJFLAG_PROGRESSIVE));
        WriteAll(folder.filePath(QStringLiteral("bomb-progressive-inside-%1.jpg").arg(i)),
                 JpegAnnouncing(11000, 11000, TJFLAG_PROGRESSIVE));
        WriteAll(folder.filePath(QStringLiteral("bomb-baseline-%1.jpg").arg(i)),
                 JpegAnnouncing(16000, 15600, 0));
    }
    WriteTiff(folder.filePath("bomb-deflate.tif"), 16000, 15600, COMPRESSION_ADOBE_DEFLATE);
    // Thin pictures, real ones.
    Codecs::WritePicture(Gradient(65500, 1), folder.filePath("thin-65500x1.jpg"), 23, 24, 2);
    Codecs::WritePicture(Gradient(1, 65500), folder.filePath("thin-1x65500.jpg"), 23, 24, 2);
    Codecs::WritePicture(Gradient(40000, 1), folder.filePath("thin-40000x1.jpg"), 23, 24, 2);
    Codecs::WritePicture(Gradient(65535, 1), folder.filePath("thin-65535x1.gif"), 2, 8, 2);
    WriteTiff(folder.filePath("thin-30000000x1.tif"), 30'000'000, 1, COMPRESSION_LZW);
    // Two good pictures, so the opening lists something.
    Codecs::WritePicture(Gradient(4000, 3000), folder.filePath("gut-1.jpg"), 23, 24, 2);
    Codecs::WritePicture(Gradient(3000, 4000), folder.filePath("gut-2.jpg"), 23, 24, 2);

    const QDir thin(root + QStringLiteral("/thin"));
    QDir().mkpath(thin.path());
    Codecs::WritePicture(Gradient(40000, 1), thin.filePath("thin-40000x1.jpg"), 23, 24, 2);

    // Four camera-sized panoramas: a resize run to width 18000 (a typo for 1800) makes each of
    // them 175 megapixels.
    const QDir large(root + QStringLiteral("/large"));
    QDir().mkpath(large.path());
    for (int i = 1; i <= 4; ++i)
        Codecs::WritePicture(Gradient(18500, 10000), large.filePath(QStringLiteral("gross-%1.jpg").arg(i)),
                             23, 24, 2);

    const QDir thinEffect(root + QStringLiteral("/thin-effect"));
    QDir().mkpath(thinEffect.path());
    Codecs::WritePicture(Gradient(1, 6000), thinEffect.filePath("thin-1x6000.jpg"), 23, 24, 2);

    const QDir exif(root + QStringLiteral("/exif"));
    QDir().mkpath(exif.path());
    QByteArray camera = CameraJpeg({TextTag(271, "Canon")}, {TextTag(37510, QByteArray(20 << 20, 'x'))});
    WriteAll(exif.filePath("riesig.jpg"), camera);
    return 0;
}

QString Folder(const char* name) {
    return qEnvironmentVariable("KORVELLE_BENCH_HOSTILE") + QLatin1Char('/') + QLatin1String(name);
}

// Opens the folder's first file's folder as a series and shows the first entry; the counters say
// what the process held at its peak, before the opening and after it.
void OpenAndMeasure(benchmark::State& state, const char* name) {
    const QString folder = Folder(name);
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        state.SkipWithError("KORVELLE_BENCH_HOSTILE holds no files; run bench_hostile make FOLDER first");
        return;
    }
    BenchPrompts prompts(folder + QLatin1Char('/') + files.first(), BenchPrompts::Messages::Record);
    TBenchWindow window(prompts);
    TMainForm& form = window.Form();
    const double before = PeakMegabytes();
    int listed = 0;
    for (auto _ : state) {
        try {
            form.OpenSpeedButtonClick();
            form.Timer2Timer();
        } catch (const std::exception& error) {
            // What the general error display would show; the opening ended there.
            prompts.messages.append(QString::fromUtf8(error.what()));
        }
        QCoreApplication::processEvents();
        listed = form.FileListBox->Count();
    }
    state.counters["peak_rss_mb"] = PeakMegabytes();
    state.counters["window_rss_mb"] = before;
    state.counters["listed"] = listed;
    state.counters["messages"] = double(prompts.messages.size());
    for (const QString& message : prompts.messages)
        std::fprintf(stderr, "message: %s\n", qPrintable(message.left(600)));
}

void OpenHostileFolder(benchmark::State& state) {
    OpenAndMeasure(state, "hostile");
}
BENCHMARK(OpenHostileFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void OpenThinJpeg(benchmark::State& state) {
    OpenAndMeasure(state, "thin");
}
BENCHMARK(OpenThinJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The resize dialog answers with width 18000, the question before very large pictures with yes.
class LargeResizePrompts : public BenchPrompts {
public:
    using BenchPrompts::BenchPrompts;
    int Message(Kind kind, const QString& text, const QString& caption,
                QMessageBox::StandardButtons buttons) override {
        BenchPrompts::Message(kind, text, caption, buttons);
        return kind == Kind::Question ? QMessageBox::Yes : QMessageBox::Ok;
    }
    int ShowModal(QDialog* dialog) override {
        if (form == nullptr || dialog != form->ResizeForm)
            return 0;
        form->ResizeForm->Edit1->setText(QStringLiteral("18000"));
        form->ResizeForm->SaveBitBtnClick();
        return form->ResizeForm->result();
    }
    TMainForm* form = nullptr;
};

// Opens the four panoramas as a series, then resizes them all to width 18000; the peak of the whole
// process, opening and run, with what the run made.
void BatchLarge(benchmark::State& state) {
    const QString folder = Folder("large");
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        state.SkipWithError(
            "KORVELLE_BENCH_HOSTILE holds no large pictures; run bench_hostile make FOLDER first");
        return;
    }
    LargeResizePrompts prompts(folder + QLatin1Char('/') + files.first(), BenchPrompts::Messages::Record);
    TBenchWindow window(prompts);
    TMainForm& form = window.Form();
    prompts.form = &form;
    form.OpenSpeedButtonClick();
    form.Timer2Timer();
    QCoreApplication::processEvents();
    const double opened = PeakMegabytes();
    for (auto _ : state) {
        form.AlleBilderverkleinern1Click();
        QCoreApplication::processEvents();
    }
    int resized = 0;
    for (const QString& file : files)
        resized += QImageReader(form.TempFolder + file).size() == QSize(18000, 9730) ? 1 : 0;
    state.counters["peak_rss_mb"] = PeakMegabytes();
    state.counters["opened_rss_mb"] = opened;
    state.counters["resized"] = resized;
    state.counters["questions"] = double(prompts.messages.size());
    for (const QString& message : prompts.messages)
        std::fprintf(stderr, "message: %s\n", qPrintable(message.left(600)));
}
BENCHMARK(BatchLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The paint-effects dialog on a picture 1 pixel wide and 6000 high: opened on its first effect as
// its launcher opens it (the time measured), then every effect of its list previewed once; the
// counters say the preview's size, the time of all previews and the process's peak.
void EffectDialogThin(benchmark::State& state) {
    const QString file = Folder("thin-effect") + QStringLiteral("/thin-1x6000.jpg");
    if (!QFile::exists(file)) {
        state.SkipWithError(
            "KORVELLE_BENCH_HOSTILE holds no thin picture; run bench_hostile make FOLDER first");
        return;
    }
    BenchPrompts prompts(file, BenchPrompts::Messages::Record);
    TBenchWindow window(prompts);
    TMainForm& form = window.Form();
    window.OpenOne();
    TMainFormProbe::WriteView(form, TMainFormProbe::WorkingCopy(form));
    TPainterEffectsF* dialog = form.Art->EffectDialog;
    for (auto _ : state) {
        form.EffectState.LastEffectIndex = 0;
        form.LoadPreviewSource();
        dialog->ShowFace(TEffectFace::Effect);
        dialog->FormShow();
        dialog->show();
        dialog->FormActivate();
        QCoreApplication::processEvents();
    }
    QElapsedTimer all;
    all.start();
    for (int row = 0; row < dialog->ListBox1->count(); ++row) {
        dialog->ListBox1->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    state.counters["all_previews_s"] = double(all.nsecsElapsed()) / 1e9;
    state.counters["effects"] = dialog->ListBox1->count();
    state.counters["preview_width"] = form.Art->Picture.width();
    state.counters["preview_height"] = form.Art->Picture.height();
    state.counters["peak_rss_mb"] = PeakMegabytes();
    dialog->hide();
}
BENCHMARK(EffectDialogThin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The display step of an entry whose file holds an EXIF text of 20 MB, with the panel open.
void ShowExifOf20Megabytes(benchmark::State& state) {
    const QString file = Folder("exif") + QStringLiteral("/riesig.jpg");
    if (!QFile::exists(file)) {
        state.SkipWithError("KORVELLE_BENCH_HOSTILE holds no EXIF file; run bench_hostile make FOLDER first");
        return;
    }
    BenchPrompts prompts(file, BenchPrompts::Messages::Record);
    TBenchWindow window(prompts);
    TMainForm& form = window.Form();
    form.OpenSpeedButtonClick();
    form.EXIF1Click();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.FileListBoxClick();
        form.Timer2Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(ShowExifOf20Megabytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "make") {
        QCoreApplication app(argc, argv);
        return MakeFiles(QString::fromLocal8Bit(argv[2]));
    }
    return RunWidgetBenchmarks(argc, argv);
}
