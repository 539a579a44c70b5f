// Batch processing: the chooser and its two setting dialogs, and the four runs that visit every
// entry of the list in order and change its series copy: resize to one width, a drop shadow over a
// chosen background, the brightness/contrast/colour settings and the RGB colour correction.
#include "fMain.h"

#include "BatchRules.h"
#include "BusyCursor.h"
#include "Codecs.h"
#include "FailureReport.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "Named.h"
#include "ProgressScope.h"
#include "Raster.h"
#include "ReducedDecoder.h"
#include "SeriesNames.h"
#include "Thumbnail.h"
#include "WorkspaceFiles.h"
#include "fLeadEffects.h"
#include "fResize.h"
#include "fSchatten.h"
#include "fStapel.h"
#include "tavDrawImage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>
#include <utility>

#include <unistd.h>

using namespace SeriesNames;

namespace {

// A picture a run cannot read is left out and the run goes on; a write that fails (a full disk
// above all) ends the run, since the next picture would fail the same way.
// Where the last run's undo waits while the next run goes on.
QString EarlierUndoFolder(const QString& programFolder) {
    QString folder = WorkspaceFiles::BatchUndoFolder(programFolder);
    folder.chop(1);
    return folder + QStringLiteral("-vorher/");
}

bool EndsTheRun(const ELeadImageError& error) {
    return error.Code() == Codecs::kErrorFileWrite;
}

// A run's undo keeps the old series copy under a second name: every write of a run replaces a
// series copy by a rename, so the old file stays whole without taking room on the disk. Where
// the disk has no second names for a file, it is copied.
bool KeptAside(const QString& copy, const QString& kept) {
    if (::link(QFile::encodeName(copy).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    try {
        WorkspaceFiles::CopyIntoWorkspace(copy, kept);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// The kept file back in its place: renamed where it can be, so the copy is its old self with its
// old time; otherwise copied and given that time.
void PutBack(const QString& kept, const QString& copy, const QDateTime& time) {
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(kept).toStdString(), QFile::encodeName(copy).toStdString(),
                            failed);
    if (!failed)
        return;
    WorkspaceFiles::CopyIntoWorkspace(kept, copy);
    QFile restored(copy);
    if (restored.open(QIODevice::ReadWrite))
        restored.setFileTime(time, QFileDevice::FileModificationTime);
}

// Escape stops a batch run as its "Abbrechen" button does, wherever the keyboard focus is while
// the window is disabled around the run.
class TEscapeStops : public QObject {
public:
    explicit TEscapeStops(bool& stop) : stop(stop) { QCoreApplication::instance()->installEventFilter(this); }
    ~TEscapeStops() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            stop = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool& stop;
};

// A size the engine would refuse to hold is refused before any memory is taken for it.
void RequireMakeable(QSize size) {
    if (qint64(size.width()) * size.height() <= Codecs::kMaxPixels)
        return;
    throw ELeadImageError(
        QStringLiteral(
            "Mit der neuen Breite würde das Bild %1 x %2 Pixel groß; es darf höchstens %3 Megapixel haben.")
            .arg(size.width())
            .arg(size.height())
            .arg(Codecs::kMaxPixels / 1000000));
}

// The resize run's picture: the height from the file's own size, the pixels from a decode that
// may be reduced (never below the new width), resampled as the engine's Size with flag 2.
QImage BatchResized(const Codecs::LoadedPicture& decoded, int width) {
    const QSize size = BatchRules::ResizedSize(width, QSize(decoded.info.width, decoded.info.height));
    RequireMakeable(size);
    return Raster::Resize(decoded.image, size.width(), size.height(), Raster::SizeKind::Resample);
}

} // namespace

// The series as it was before a run, so that one undo takes the whole run back: the series copies
// kept in a folder with their times, the origins and the changed flag; complete once the run ended.
struct TBatchUndo {
    bool kept = false;
    bool complete = false;
    std::map<QString, QDateTime> copies;
    TSeriesOrigins origins;
    bool changed = false;
};

// What the runs keep beside the window: the button that stops a run and the user's request, the
// last run's undo, and while a run is prepared or goes on the undo of the run before it, which
// comes back when the new run changes nothing after all.
struct TMainForm::TBatchState {
    QPushButton* stopButton = nullptr;
    bool stopRequested = false;
    TBatchUndo undo;
    TBatchUndo earlier;
};

void TMainForm::ConnectBatch() {
    StapelForm = new TStapelForm(prompts, ContentFolder, this);
    ResizeForm = new TResizeForm(prompts, ContentFolder, this);
    SchattenForm = new TSchattenForm(prompts, ContentFolder, this);
    connect(StapelForm, &TStapelForm::RunRequested, this, &TMainForm::RunBatch);
    // The shadow run's frame: as the thumbnails' but with a shadow four pixels deep.
    SetUpFrame(*LEADImage1, 4);
    batch = std::make_shared<TBatchState>();
    // Beside the run's progress text while a run goes on.
    batch->stopButton =
        Named(new QPushButton(QStringLiteral("Abbrechen"), StatusBar1), "StapelAbbrechenBitBtn", "Abbrechen");
    batch->stopButton->hide();
    StatusBar1->addPermanentWidget(batch->stopButton);
    connect(batch->stopButton, &QPushButton::clicked, this, [this] { batch->stopRequested = true; });
    // A run's undo left by a program that ended without closing goes.
    QDir(WorkspaceFiles::BatchUndoFolder(ProgramFolder)).removeRecursively();
    QDir(EarlierUndoFolder(ProgramFolder)).removeRecursively();
}

bool TMainForm::KeepSeriesForUndo() {
    // The last run's undo waits aside until this run has changed the series.
    QDir(EarlierUndoFolder(ProgramFolder)).removeRecursively();
    batch->earlier = {};
    if (BatchRunUndoable() &&
        QDir().rename(WorkspaceFiles::BatchUndoFolder(ProgramFolder), EarlierUndoFolder(ProgramFolder)))
        batch->earlier = std::exchange(batch->undo, {});
    DropBatchUndo();
    const QString folder = WorkspaceFiles::BatchUndoFolder(ProgramFolder);
    std::map<QString, QDateTime> copies;
    bool kept = QDir().mkpath(folder);
    for (int i = 0; kept && i < FileListBox->Count(); ++i) {
        const QFileInfo copy(TempFolder + EntryCopy(i));
        copies[copy.fileName()] = copy.lastModified();
        kept = KeptAside(copy.filePath(), folder + copy.fileName());
    }
    if (!kept) {
        QDir(folder).removeRecursively();
        const bool anyway =
            prompts.Message(
                Prompts::Kind::Question,
                QStringLiteral("Auf dem Datenträger ist nicht genug Platz, um die Bilder für das "
                               "Rückgängigmachen aufzubewahren: Die Stapelbearbeitung kann danach "
                               "nicht rückgängig gemacht werden.\n\nTrotzdem fortfahren?"),
                windowTitle(), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        if (!anyway)
            EndBatchUndo(false);
        return anyway;
    }
    batch->undo = {true, false, std::move(copies), seriesOrigins, Changed};
    return true;
}

bool TMainForm::BatchRunUndoable() const {
    return batch && batch->undo.kept && batch->undo.complete;
}

void TMainForm::DropBatchUndo() {
    if (!batch || !batch->undo.kept)
        return;
    QDir(WorkspaceFiles::BatchUndoFolder(ProgramFolder)).removeRecursively();
    batch->undo = {};
}

void TMainForm::EndBatchUndo(bool runLanded) {
    if (runLanded) {
        QDir(EarlierUndoFolder(ProgramFolder)).removeRecursively();
        batch->earlier = {};
        if (batch->undo.kept) {
            batch->undo.complete = true;
            UndoCounter = 0;
            SetUndoControls(true, true);
        }
        return;
    }
    // The run changed nothing: the run before it is again the one an undo takes back.
    DropBatchUndo();
    if (batch->earlier.kept &&
        QDir().rename(EarlierUndoFolder(ProgramFolder), WorkspaceFiles::BatchUndoFolder(ProgramFolder))) {
        batch->undo = std::exchange(batch->earlier, {});
        UndoCounter = 0;
        SetUndoControls(true, true);
    }
}

void TMainForm::UndoBatchRun() {
    const TBusyCursor busy;
    const QString folder = WorkspaceFiles::BatchUndoFolder(ProgramFolder);
    const int selected = FileListBox->ItemIndex();
    for (int i = 0; i < FileListBox->Count(); ++i) {
        const QString copy = EntryCopy(i);
        const auto kept = batch->undo.copies.find(copy);
        if (kept == batch->undo.copies.end())
            continue;
        // With the copy's own time, so a picture the run was the only change of is again saved as
        // the user's own bytes.
        PutBack(folder + copy, TempFolder + copy, kept->second);
        FileListBox->SetItemIndex(i);
        CurrentFile = TempFolder + copy;
        AddOrRefreshEntry(true, nullptr);
    }
    seriesOrigins = batch->undo.origins;
    Changed = batch->undo.changed;
    DropBatchUndo();
    if (selected >= 0) {
        SelectEntry(selected);
        ShowPicture(TempFolder + EntryCopy(selected), true);
    }
    UndoCounter = 0;
    SetUndoControls(false, true);
    ShowPictureInfo();
}

void TMainForm::Image20Click() {
    StapelForm->FormActivate();
    prompts.ShowModal(StapelForm);
}

void TMainForm::RunBatch(TBatchRun run) {
    struct Row {
        TBatchRun run;
        void (TMainForm::*start)();
    };
    static constexpr Row runs[] = {
        {TBatchRun::Resize, &TMainForm::AlleBilderverkleinern1Click},
        {TBatchRun::Shadow, &TMainForm::AllenBilderneinenSchattenhinzufgen1Click},
        {TBatchRun::ColorSettings, &TMainForm::BatchColorSettings},
        {TBatchRun::ColorCorrection, &TMainForm::BatchColorCorrection},
    };
    static_assert(RowsFollowTheRuns(runs), "one start per batch run, in the runs' order");
    (this->*runs[int(run)].start)();
}

QString TMainForm::EntryCopy(int index) const {
    return ShownCopyName(FileListBox->ItemText(index));
}

void TMainForm::SelectEntry(int index) {
    FileListBox->SetItemIndex(index);
    SelectOnly(index);
    FileListBoxClick();
}

void TMainForm::VisitEntry(int index) {
    SelectEntry(index);
    ShowPicture(TempFolder + FileNamePart(SelectedEntry), false);
}

// One pass of a run over every entry: each entry selected (and shown when showEach), then
// picture(index, series copy) changes it. When it returns the pixels it wrote, the series is
// changed and the entry renewed from them; when it returns nothing the picture was skipped or
// committed through the edit cycle. The run stops at the first picture that fails, naming it.
struct TMainForm::TBatchPass {
    bool showEach = false;
    std::function<std::optional<QImage>(int index, const QString& copy)> picture;
};

void TMainForm::RunOverSeries(const TBatchPass& pass) {
    const TBusyCursor busy;
    const TProgressScope progress(*PicProgressBar);
    const int count = FileListBox->Count();
    // Only the stop button takes input while the run goes on; however the run ends, the window
    // is the user's again and the run (as far as it went) is one step to undo.
    batch->stopRequested = false;
    TEscapeStops escape(batch->stopRequested);
    menuBar()->setEnabled(false);
    centralWidget()->setEnabled(false);
    batch->stopButton->show();
    const auto end = qScopeGuard([this] {
        batch->stopButton->hide();
        menuBar()->setEnabled(true);
        centralWidget()->setEnabled(true);
        EndBatchUndo(true);
    });
    int done = 0;
    QStringList unreadable; // "name: reason"
    for (int i = 0; i < count; ++i) {
        // Between two pictures: the stop button's click or Escape. The display step of a
        // selection waits for the run's end, as it did before events were let through.
        const bool displayPending = Timer2->isActive();
        Timer2->stop();
        QCoreApplication::processEvents();
        if (displayPending)
            Timer2->start();
        if (batch->stopRequested)
            break;
        if (pass.showEach)
            VisitEntry(i);
        else
            SelectEntry(i);
        const QString copy = EntryCopy(i);
        const QString name = DisplayName(copy);
        std::optional<QImage> written;
        try {
            written = pass.picture(i, copy);
        } catch (const ELeadImageError& error) {
            if (EndsTheRun(error))
                EndRunAt(name, error);
            unreadable.append(QStringLiteral("%1: %2").arg(
                name, FailureReport::ReadingReason(error.Code(), error.Reason())));
        }
        if (written) {
            // Changed at once: a run that ends at a later picture has changed this one all the same.
            Changed = true;
            CurrentFile = TempFolder + copy;
            // Saving converts this picture from now on, as after any edit.
            seriesOrigins.MarkEdited(CurrentFile);
            FileDone = i + 1;
            FileTotal = count;
            RenewWrittenEntry(*written, true);
        }
        const int percent = ProgressPercent(i + 1, count);
        ShowProgress(QStringLiteral("Stapelbearbeitung: %1  %2 %  Bitte warten...")
                         .arg(name, QString::number(percent)),
                     percent);
        done = i + 1;
    }
    if (!unreadable.isEmpty())
        prompts.Message(
            Prompts::Kind::Warning,
            FailureReport::ListText(QStringLiteral("Diese Bilder konnten nicht gelesen werden und "
                                                   "sind unverändert geblieben:\n\n"),
                                    unreadable, QStringLiteral("\n")),
            windowTitle());
    if (batch->stopRequested)
        prompts.Message(
            Prompts::Kind::Information,
            QStringLiteral("Die Stapelbearbeitung wurde abgebrochen: %1 von %2 Bildern sind bearbeitet.")
                .arg(done)
                .arg(count),
            windowTitle());
}

void TMainForm::EndRunAt(const QString& name, const ELeadImageError& error) {
    QString text = QStringLiteral("Die Stapelbearbeitung wurde beim Bild \"%1\" abgebrochen.\n\n%2")
                       .arg(name, error.Reason().trimmed());
    // All or nothing: the series goes back to where the run began, as its undo would take it.
    if (batch->undo.kept) {
        UndoBatchRun();
        EndBatchUndo(false);
        text += QStringLiteral("\n\nAlle Bilder sind wieder so, wie sie vor der Stapelbearbeitung waren.");
    }
    throw ELeadImageError(text, error.Code());
}

void TMainForm::AlleBilderverkleinern1Click() {
    ResizeForm->FormActivate();
    if (prompts.ShowModal(ResizeForm) != QDialog::Accepted)
        return;
    const int width = ResizeForm->NewWidth;
    if (!LargeResultsConfirmed(width) || !KeepSeriesForUndo())
        return;
    // A picture no wider than the new width stays as it is: enlarging it adds no detail.
    int narrower = 0;
    const int count = FileListBox->Count();
    // The pictures are decoded and resized ahead on the other cores; they are visited and written
    // in list order by the run, with the same results as one picture after the other.
    QStringList copies;
    std::vector<TReducedDecoder::Job> jobs;
    for (int i = 0; i < count; ++i) {
        copies.append(EntryCopy(i));
        TReducedDecoder::Job job;
        job.name = copies.constLast();
        job.path = TempFolder + job.name;
        job.minSize = QSize(width, 1);
        job.finish = [width](const Codecs::LoadedPicture& decoded) {
            return decoded.info.width <= width ? QImage() : BatchResized(decoded, width);
        };
        // A large result is made by the run itself, one at a time, not beside the others.
        job.finishBytes = [width](const Codecs::LoadedPicture& decoded) {
            const QSize size = BatchRules::ResizedSize(width, QSize(decoded.info.width, decoded.info.height));
            return decoded.info.width <= width ? 0 : qint64(size.width()) * size.height() * 3;
        };
        jobs.push_back(std::move(job));
    }
    TReducedDecoder ahead(std::move(jobs));
    RunOverSeries({false, [&](int, const QString& copy) -> std::optional<QImage> {
                       const std::optional<TPreparedPicture> prepared = ahead.Take(copy);
                       if (prepared && prepared->picture.info.width <= width) {
                           ++narrower;
                           return std::nullopt;
                       }
                       if (prepared && !prepared->made.isNull()) {
                           const QImage& resized = prepared->made;
                           ViewLEADImage->LoadFrom(
                               {resized,
                                {resized.width(), resized.height(), 24, Codecs::kFormatJpeg422, {}},
                                prepared->picture.metadata});
                       } else {
                           // Not made ahead: made here the same way, meeting the picture's error if
                           // it has one (the load lets go of the last result first).
                           shownFileStale = true;
                           ViewLEADImage->LoadReduced(TempFolder + copy, width, 1);
                           if (ViewLEADImage->FileSize().width() <= width) {
                               ++narrower;
                               return std::nullopt;
                           }
                           const QSize size = BatchRules::ResizedSize(width, ViewLEADImage->FileSize());
                           RequireMakeable(size);
                           ViewLEADImage->Size(size.width(), size.height(), 2);
                       }
                       ViewLEADImage->Save(TempFolder + copy, Codecs::kFormatJpeg422, 24, 2);
                       return ViewLEADImage->Bitmap().Pixels;
                   }});
    // The last picture at its new size, as stored.
    if (count > 0)
        ShowPicture(TempFolder + copies.constLast(), true);
    if (narrower > 0)
        prompts.Message(
            Prompts::Kind::Information,
            QStringLiteral("%1 von %2 Bildern waren nicht breiter als %3 Pixel und sind unverändert "
                           "geblieben.")
                .arg(narrower)
                .arg(count)
                .arg(width),
            windowTitle());
}

bool TMainForm::LargeResultsConfirmed(int width) {
    // The series copies' headers tell their sizes without a decode.
    QList<QSize> sizes;
    for (int i = 0; i < FileListBox->Count(); ++i)
        sizes.append(QImageReader(TempFolder + EntryCopy(i)).size());
    const std::optional<QSize> largest = BatchRules::LargeResult(width, sizes);
    return !largest ||
           prompts.Message(
               Prompts::Kind::Question,
               QStringLiteral("Die Bilder werden dabei sehr groß (bis zu %1 x %2 Pixel, %3 Megapixel). "
                              "Fortfahren?")
                   .arg(largest->width())
                   .arg(largest->height())
                   .arg(qint64(largest->width()) * largest->height() / 1000000),
               windowTitle(), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TMainForm::AllenBilderneinenSchattenhinzufgen1Click() {
    SchattenForm->FormActivate();
    if (prompts.ShowModal(SchattenForm) == QDialog::Accepted && KeepSeriesForUndo()) {
        RunOverSeries({true, [this](int, const QString& copy) -> std::optional<QImage> {
                           AddDropShadow(TempFolder + copy, TempFolder + copy);
                           return LEADImage1->Bitmap().Pixels;
                       }});
    }
    ShowPicture(TempFolder + FileNamePart(CurrentFile), true);
}

void TMainForm::AddDropShadow(const QString& target, const QString& source) {
    const TBusyCursor busy;
    TLEADImage& image = *LEADImage1;
    image.RepaintPicture();
    image.Load(source);
    image.DrawPersistence = true;
    image.ShapeHeight = image.BitmapHeight();
    image.ShapeWidth = image.BitmapWidth();
    const QColor background = SchattenForm->BackgroundColor;
    image.ShadowColor = BatchRules::ShadowColorOf(background);
    image.DrawShape(kShapeRectangle, image.Bitmap());
    image.SetAutoRepaint(true);
    // The two corners neither the frame nor its offset shadow covers: the shadow then lies on the
    // background colour. The hidden control shows the picture unscaled from its corner, so client
    // pixels are picture pixels.
    const int width = image.BitmapWidth();
    const int height = image.BitmapHeight();
    image.SetRgnRect(0, height - 4, 4, 4, 1);
    image.Fill(background);
    image.SetRgnRect(width - 4, 0, 4, 4, 1);
    image.Fill(background);
    image.Save(target, Codecs::kFormatJpeg422, 24, 22);
}

void TMainForm::ApplyToTheOthers(const std::function<void()>& step) {
    // The dialog's "OK" has edited the current picture already; it is visited, not edited twice.
    // The step commits through the edit cycle, which renews the entry itself.
    const int edited = FileListBox->ItemIndex();
    RunOverSeries({true, [&](int index, const QString&) -> std::optional<QImage> {
                       if (index == edited)
                           return std::nullopt;
                       if (!ViewLEADImage->HasBitmap())
                           throw ELeadImageError(
                               QStringLiteral("Das Bild kann nicht gelesen werden: Die "
                                              "Datei ist beschädigt oder kein unterstütztes "
                                              "Bild."));
                       step();
                       return std::nullopt;
                   }});
}

void TMainForm::BatchColorSettings() {
    EffectState.EffectDialogCancelled = false;
    // Kept before the dialog, whose "OK" edits the current picture as the run's first step.
    if (!KeepSeriesForUndo())
        return;
    if (!OpenPaintEffects(true) || EffectState.EffectDialogCancelled) {
        EndBatchUndo(false);
        return;
    }
    ApplyToTheOthers([this] {
        WriteView(WorkingCopy());
        // The dialog's colour positions on the full-size working copy, committed with an undo copy.
        Art->ApplyStoredColorSettings();
    });
}

void TMainForm::BatchColorCorrection() {
    if (!KeepSeriesForUndo())
        return;
    if (!OpenLeadEffects(QStringLiteral("RGB")) || LeadEffectsForm->Cancelled) {
        EndBatchUndo(false);
        return;
    }
    ApplyToTheOthers([this] {
        // The working copy at factor 22, balanced with the dialog's stored factors and written back
        // at factor 4, then committed as one edit with an undo copy.
        ViewLEADImage->Save(WorkingCopy(), Codecs::kFormatJpeg422, 24, 22);
        LeadEffectsForm->Mode = QStringLiteral("RGB");
        LeadEffectsForm->ApplyColorBalance();
        auto restore = qScopeGuard(StepRollback());
        PushUndo();
        ViewLEADImage->Load(WorkingCopy());
        CommitEdit();
        restore.dismiss();
    });
}
