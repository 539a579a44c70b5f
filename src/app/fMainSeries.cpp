// Opening pictures into the series: the open commands, the series copies in the temp folder, the
// thumbnails and their list entries, selecting an entry and showing its picture.
#include "fMain.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "DropChoice.h"
#include "EngineCall.h"
#include "FailureReport.h"
#include "FolderEntries.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "Named.h"
#include "OperationsPanel.h"
#include "ProgressScope.h"
#include "Prompts.h"
#include "ReducedDecoder.h"
#include "SeriesNames.h"
#include "Thumbnail.h"
#include "SeriesCopies.h"
#include "WorkspaceFiles.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <map>

using namespace SeriesNames;

namespace {

bool Contains(const QString& text, const char* part) {
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

QString SeriesFolderMessage() {
    return QStringLiteral("Dies ist der Ordner für bearbeitete Bilder. Sie können keine berabeiteten Bilder "
                          "nochmals zum Bearbeiten öffnen! Bitte wählen Sie einen anderen Ordner!");
}

QString OneFolderMessage() {
    return QStringLiteral("Dies ist der Ordner für bearbeitete Bilder. Sie können keine berabeiteten Bilder "
                          "nochmals zum bearbeiten öffnen! Bitte wählen Sie einen anderen Ordner!");
}

// The most memory the full decode of the series' first picture may take ahead of its display: a
// 50-megapixel photo.
constexpr qint64 kFirstPictureBytes = 160LL << 20;

// JPEG sources are copied byte for byte; a lone ".JPEG" picture too, under its copy name.
bool IsByteCopy(const QString& entry, bool singlePicture) {
    return Contains(entry, ".JPEG") ? singlePicture : Contains(entry, ".JPG");
}

} // namespace

void TMainForm::MakeOpenEntries() {
    NureinBildffnen1 = Named(Datei1->addAction(QStringLiteral("Bild öffnen")), "NureinBildffnen1");
    Bilderserieffnen1 = Named(Datei1->addAction(QStringLiteral("Bilderserie öffen")), "Bilderserieffnen1");
    connect(NureinBildffnen1, &QAction::triggered, this, &TMainForm::OpenOneSpeedButtonClick);
    connect(Bilderserieffnen1, &QAction::triggered, this, &TMainForm::OpenSpeedButtonClick);
}

void TMainForm::ConnectSeries() {
    // Pictures and folders dropped on the window open as the open commands would open them.
    setAcceptDrops(true);
    Timer2 = Named(new QTimer(this), "Timer2");
    Timer2->setInterval(200);
    // One shot: an error in the display step reaches the error display once and never repeats.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    connect(FileListBox, &THTMListBox::OnClick, this, &TMainForm::FileListBoxClick);
    connect(OpenSpeedButton, &QToolButton::clicked, this, &TMainForm::OpenSpeedButtonClick);
    connect(OpenOneSpeedButton, &QToolButton::clicked, this, &TMainForm::OpenOneSpeedButtonClick);
    SetUpFrame(*ThumbLEADImage, 2);
    ThumbLEADImage->ShadowColor = QColor(234, 234, 234);
}

void TMainForm::SetUpFrame(TLEADImage& image, int shadowDepth) {
    // A silver line, a white raised band inside it and a drop shadow, drawn over the picture
    // itself (transparent background).
    image.ShapeBorderColor = QColor(192, 192, 192);
    image.ShapeBorderStyle = sbrSolid;
    image.ShapeBorderThickness = 1;
    image.ShapeInnerBandStyle = sibRaised;
    image.ShapeInnerBandThickness = 5;
    image.ShapeInnerBandHiliteColor = Qt::white;
    image.ShapeInnerBandShadowColor = Qt::white;
    image.ShapeOuterBandStyle = sobNone;
    image.ShapeOuterBandHiliteColor = Qt::blue;
    image.ShapeOuterBandShadowColor = Qt::blue;
    image.ShapeOuterBandThickness = 5;
    image.ShapeBackgroundStyle = sbsTransparent;
    image.ShadowXDepth = shadowDepth;
    image.ShadowYDepth = shadowDepth;
    image.PatternStyle = epsTransparent;
}

QString TMainForm::ChooseSourceFile(const QString& caption, const QString& folderMessage) {
    OfferSave();
    Prompts::FileRequest request;
    request.caption = caption;
    request.folder = openDialogFolder;
    request.filter = PictureFilter();
    const QStringList chosen = prompts.OpenFiles(this, request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return QString();
    const QString file = chosen.first();
    if (RefusedAsOwnFolder(FolderOf(file), folderMessage))
        return QString();
    openDialogFolder = FolderOf(file);
    return file;
}

bool TMainForm::RefusedAsOwnFolder(const QString& folder, const QString& folderMessage) {
    // The program's own folders hold edited copies; comparing the real folders also catches a
    // way there through a link.
    const QString real = QFileInfo(folder).canonicalFilePath();
    for (const QString& own : {ProgramFolder, TempFolder, ContentFolder}) {
        if (!real.isEmpty() && real == QFileInfo(own).canonicalFilePath()) {
            prompts.Message(Prompts::Kind::Information, folderMessage, windowTitle());
            return true;
        }
    }
    return false;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (ChooseDropped(event->mimeData()->urls()).kind != TDropChoice::Kind::Nothing)
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const TDropChoice choice = ChooseDropped(event->mimeData()->urls());
    if (choice.kind == TDropChoice::Kind::Nothing)
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, so the program the files came from is not held up by the
    // save offer or the opening.
    QTimer::singleShot(0, this, [this, choice] { OpenDropped(choice); });
}

void TMainForm::OpenDropped(const TDropChoice& choice) {
    const bool one = choice.kind == TDropChoice::Kind::OnePicture;
    OfferSave();
    const QString folder = one ? FolderOf(choice.path) : choice.path;
    if (RefusedAsOwnFolder(folder, one ? OneFolderMessage() : SeriesFolderMessage()))
        return;
    openDialogFolder = folder;
    if (one)
        OpenOneFile(choice.path);
    else
        OpenSeriesFolder(folder);
}

void TMainForm::OpenNamed(const QStringList& names) {
    QList<QUrl> urls;
    for (const QString& name : names)
        urls.append(QUrl::fromLocalFile(name));
    const TDropChoice choice = ChooseDropped(urls);
    if (choice.kind == TDropChoice::Kind::Nothing) {
        QStringList shown;
        for (const QString& name : names)
            shown.append(QDir::toNativeSeparators(name));
        prompts.Message(Prompts::Kind::Warning,
                        QStringLiteral("Korvelle kann \"%1\" nicht öffnen: Dort ist kein Bild und kein Ordner, "
                                       "der sich lesen lässt.")
                            .arg(shown.join(QStringLiteral("\", \""))),
                        windowTitle());
        return;
    }
    OpenDropped(choice);
    // Several pictures open as their folder's series, showing the first one named.
    const auto first = std::find_if(names.begin(), names.end(), [](const QString& name) {
        return QFileInfo(name).isFile() && !CopyName(QFileInfo(name).fileName(), true).isEmpty();
    });
    if (choice.kind != TDropChoice::Kind::Folder || first == names.end() || QFileInfo(choice.path).isFile())
        return;
    for (int i = 0; i < FileListBox->Count(); ++i) {
        if (EntryFileName(FileListBox->ItemText(i)) == QFileInfo(*first).fileName()) {
            FileListBox->SetItemIndex(i);
            FileListBoxClick();
            SelectOnly(i);
            return;
        }
    }
}

void TMainForm::OpenSpeedButtonClick() {
    const QString file = ChooseSourceFile(QStringLiteral("Bilderserie öffnen"), SeriesFolderMessage());
    if (file.isEmpty())
        return;
    OpenSeriesFolder(FolderOf(file));
}

void TMainForm::OpenSeriesFolder(const QString& folder) {
    // A folder whose name is not valid UTF-8 cannot be listed under the name the dialog gave; it
    // would open as a folder without pictures. The series on screen stays as it is.
    if (folder.contains(QChar::ReplacementCharacter) && !QFileInfo(folder).isDir()) {
        prompts.Message(
            Prompts::Kind::Warning,
            QStringLiteral("Der Name des Ordners \"%1\" enthält Zeichen, die keine gültige UTF-8-Schrift "
                           "sind; seine Bilder können so nicht gelesen werden. Bitte benennen Sie den "
                           "Ordner um.")
                .arg(QDir::toNativeSeparators(folder)),
            windowTitle());
        return;
    }
    Changed = false;
    SourceFolder = WithBackslash(folder);
    OpenWithProgress([this] { OpenSeries(); });
    if (!ListedAny())
        return;
    EnablePictureCommands(true);
    ShowLeftOut();
}

void TMainForm::OpenOneSpeedButtonClick() {
    const QString file = ChooseSourceFile(QStringLiteral("Bild öffnen"), OneFolderMessage());
    if (file.isEmpty())
        return;
    OpenOneFile(file);
}

void TMainForm::OpenOneFile(const QString& file) {
    SourceFolder = WithBackslash(FolderOf(file));
    FileListBox->Clear();
    OpenWithProgress([&] { OpenOne(FileNamePart(file)); });
    SaveSpeedButton->setText(QStringLiteral("Bild speichern"));
    Bilderspeichern1->setText(QStringLiteral("Bild speichern"));
    Changed = false;
    if (!ListedAny())
        return;
    EnablePictureCommands(true);
    Save_All_SpeedButton->setEnabled(false);
    ShowLeftOut();
}

void TMainForm::OpenWithProgress(const std::function<void()>& opening) {
    const TProgressScope progress(*PicProgressBar);
    try {
        opening();
    } catch (...) {
        // The earlier series copies are gone: leave no command working on them, then let the
        // error reach the error display.
        ShowEmptySeries();
        throw;
    }
}

void TMainForm::StartNewSeries() {
    DropBatchUndo();
    repaint();
    FileListBox->Clear();
    DeleteFiles(TempFolder + QLatin1Char('*'));
    leftOut.clear();
    seriesOrigins.Clear();
}

bool TMainForm::ListedAny() {
    if (FileListBox->Count() != 0)
        return true;
    ShowEmptySeries();
    // Pictures that could not be opened are named; "no pictures" would not be true.
    if (leftOut.isEmpty())
        prompts.Message(Prompts::Kind::Information,
                        QStringLiteral("Im gewählten Ordner wurden keine Bilder gefunden."), windowTitle());
    else
        ShowLeftOut();
    return false;
}

void TMainForm::EnablePictureCommands(bool on) {
    EffectsPanel->setEnabled(on);
    EffectsPanel->EffectsPanelEnter();
    for (QToolButton* button : {SaveSpeedButton, Save_All_SpeedButton, PrintSpeedButton})
        button->setEnabled(on);
    Bilderspeichern1->setEnabled(on);
    Bilderdrucken1->setEnabled(on);
    for (QMenu* menu :
         {Rotation1, Bildmanipulation1, Bildeffekte1, RoteAugenentfernen1, Stapelbearbeitung1, EXIF1})
        menu->setEnabled(on);
}

void TMainForm::ShowEmptySeries() {
    Timer2->stop();
    firstPicture.reset();
    ViewLEADImage->SetBitmap(TBitmap());
    ViewLEADImage->RepaintPicture();
    shownFileStale = false;
    ShownFile.clear();
    SelectedEntry.clear();
    CurrentFile.clear();
    StatusBar1->clearMessage();
    EnablePictureCommands(false);
}

void TMainForm::ShowProgress(const QString& text, int percent) {
    StatusBar1->showMessage(text);
    PicProgressBar->setValue(percent);
    StatusBar1->repaint();
    PicProgressBar->repaint();
}

void TMainForm::OpenSeries() {
    const TBusyCursor busy;
    StartNewSeries();
    // Pictures whose names are not valid UTF-8 cannot be read under any name the program can
    // pass back; the user learns of them instead of missing them silently.
    for (const QString& name : UndecodableEntries(SourceFolder))
        if (!CopyName(name).isEmpty())
            LeaveOut(name, FailureReport::InvalidNameReason());
    const QStringList entries = FolderEntries(SourceFolder);
    FileTotal = int(entries.size());
    FillSeries(entries, false);
}

void TMainForm::OpenOne(const QString& name) {
    const TBusyCursor busy;
    StartNewSeries();
    FileTotal = 0;
    FillSeries(QFileInfo(SourceFolder + name).exists() ? QStringList{name} : QStringList(), true);
}

void TMainForm::FillSeries(const QStringList& entries, bool singlePicture) {
    // The series copies that copying will leave, in the order the temp folder will list them.
    struct Plan {
        QString source;
        bool byteCopy = false;
    };
    std::map<QString, Plan> planned;
    for (const QString& entry : entries) {
        const QString copy = CopyName(entry, singlePicture);
        if (copy.isEmpty() || !QFileInfo(SourceFolder + entry).isFile())
            continue;
        planned[copy] = {SourceFolder + entry, IsByteCopy(entry, singlePicture)};
    }
    QStringList names;
    for (const auto& [copy, plan] : planned)
        names.append(copy);
    SortNaturally(names);
    // Conversions, and pictures a camera stored on their side, are made on the other cores in the
    // order the list will show them, while the byte copies are made.
    std::vector<TSeriesCopies::Job> work;
    for (const QString& copy : names) {
        const Plan& plan = planned[copy];
        if (!plan.byteCopy) {
            work.push_back({plan.source, TempFolder + copy, 0, QSize()});
            continue;
        }
        try {
            const Codecs::PictureInfo header = Codecs::ReadHeader(plan.source);
            if (header.orientation > 1)
                work.push_back(
                    {plan.source, TempFolder + copy, header.orientation, QSize(header.width, header.height)});
        } catch (const Codecs::CodecError&) {
            // The copying step below names the file.
        }
    }
    TSeriesCopies copies(std::move(work));
    // The thumbnails' decodes start at once: a byte copy's from its source, which holds the same
    // bytes, a made copy's once it is made.
    std::vector<TReducedDecoder::Job> jobs;
    const Raster::ShapeSettings frame = ThumbLEADImage->ShapeSettings();
    const auto makeThumbnail = [frame](const Codecs::LoadedPicture& picture) {
        return Thumbnail::Framed(picture.image, QSize(picture.info.width, picture.info.height),
                                 kThumbnailHeight, frame, picture.metadata);
    };
    for (const QString& copy : names) {
        const Plan& plan = planned[copy];
        TReducedDecoder::Job job{copy, plan.source, QSize(1, kThumbnailHeight), makeThumbnail};
        // A camera's JPEG brings a thumbnail of its own, which spares decoding the picture.
        job.cameraThumbnail = plan.byteCopy;
        if (!plan.byteCopy) {
            job.path = TempFolder + copy;
            job.ready = [&copies, target = job.path] { return copies.Made(target); };
        }
        jobs.push_back(std::move(job));
    }
    TReducedDecoder decoder(std::move(jobs));
    firstPicture.reset();
    if (!names.isEmpty() && planned[names.first()].byteCopy) {
        firstPictureName = names.first();
        // Only a picture of a usual size is read ahead; a larger one is read when it is shown,
        // so the opening never holds it beside the others.
        firstPicture = std::make_unique<TReducedDecoder>(std::vector<TReducedDecoder::Job>{
            {firstPictureName, planned[firstPictureName].source, QSize(), nullptr, kFirstPictureBytes}});
    }
    CopyIntoSeries(entries, singlePicture, copies);
    ListSeries(decoder);
}

void TMainForm::CopyIntoSeries(const QStringList& entries, bool singlePicture, TSeriesCopies& copies) {
    FileDone = 0;
    int percent = 0;
    for (const QString& entry : entries) {
        if (!singlePicture) {
            if (FileTotal != 0)
                percent = ProgressPercent(FileDone, FileTotal);
            ShowProgress(
                QStringLiteral("Dateien werden geöffnet: %1%   %2   Bitte warten...").arg(percent).arg(entry),
                percent);
        }
        ++FileDone;
        const QString source = SourceFolder + entry;
        const QString copy = CopyName(entry, singlePicture);
        if (copy.isEmpty())
            continue;
        // Folders named like pictures are not pictures.
        if (!QFileInfo(source).isFile())
            continue;
        // A picture that cannot be read or copied is left out; the others still open.
        if (IsByteCopy(entry, singlePicture)) {
            // A byte copy is not decoded here, but a file whose header cannot be read (empty,
            // garbage, a damaged memory card) is no picture to list.
            // A JPEG the camera stored on its side becomes an upright copy.
            try {
                const Codecs::PictureInfo header = Codecs::ReadHeader(source);
                if (header.orientation > 1) {
                    if (!copies.Made(TempFolder + copy))
                        WorkspaceFiles::CopyUprightIntoWorkspace(source, TempFolder + copy,
                                                                 header.orientation);
                } else
                    WorkspaceFiles::CopyIntoWorkspace(source, TempFolder + copy);
            } catch (const Codecs::CodecError& error) {
                LeaveOut(entry, FailureReport::ReadingReason(error.Code(), QString::fromUtf8(error.what())));
                continue;
            } catch (const std::runtime_error&) {
                LeaveOut(entry, FailureReport::ReadingReason(Codecs::kErrorFileWrite, QString()));
                continue;
            }
        } else if (!copies.Made(TempFolder + copy)) {
            // Left by the workers (too large for their memory, or failing): read here with nothing
            // else held, since the view's last picture may be as large as this one, and the
            // failure is named.
            ViewLEADImage->SetBitmap(TBitmap());
            shownFileStale = true;
            Codecs::LoadedPicture loaded;
            try {
                loaded = Codecs::ReadPicture(source);
            } catch (const Codecs::CodecError& error) {
                LeaveOut(entry, FailureReport::ReadingReason(error.Code(), QString::fromUtf8(error.what())));
                continue;
            } catch (const std::bad_alloc&) {
                LeaveOut(entry, FailureReport::ReadingReason(Codecs::kErrorMemory, QString()));
                continue;
            }
            if (loaded.image.width() > Codecs::kMaxJpegSide || loaded.image.height() > Codecs::kMaxJpegSide) {
                LeaveOut(entry,
                         FailureReport::TooLongForCopyReason(loaded.image.width(), loaded.image.height()));
                continue;
            }
            // The view now holds this source, not the picture last shown.
            ViewLEADImage->LoadFrom(loaded);
            try {
                ViewLEADImage->Save(TempFolder + copy, Codecs::kFormatJpeg422, 24, 2);
            } catch (const ELeadImageError&) {
                LeaveOut(entry, FailureReport::ReadingReason(Codecs::kErrorFileWrite, QString()));
                continue;
            }
        }
        seriesOrigins.Record(TempFolder + copy, source);
    }
}

void TMainForm::LeaveOut(const QString& entry, const QString& reason) {
    leftOut.append(entry + QStringLiteral(": ") + reason);
}

bool TMainForm::ShowLeftOut() {
    if (leftOut.isEmpty())
        return false;
    const QString heading =
        leftOut.size() == 1
            ? QStringLiteral("Diese Datei konnte nicht geöffnet werden und fehlt in der Bilderserie:\n\n")
            : QStringLiteral(
                  "Diese %1 Dateien konnten nicht geöffnet werden und fehlen in der Bilderserie:\n\n")
                  .arg(leftOut.size());
    prompts.Message(Prompts::Kind::Warning, FailureReport::ListText(heading, leftOut, QStringLiteral("\n")),
                    windowTitle());
    return true;
}

void TMainForm::ListSeries(TReducedDecoder& decoder) {
    const TBusyCursor busy;
    QStringList copies;
    for (const QString& name : FolderEntries(TempFolder))
        if (Contains(name, ".JPG") && QFileInfo(TempFolder + name).isFile())
            copies.append(name);
    FileDone = 0;
    for (const QString& copy : copies) {
        // Of the window only the list and the view change from one picture to the next; they are
        // painted with the progress text at once, in one pass.
        FileListBox->viewport()->update();
        ViewLEADImage->update();
        CurrentFile = TempFolder + copy;
        ++FileDone;
        // A copy without a prepared decode (a conversion) is read here, as a lone picture is.
        const std::optional<TPreparedPicture> prepared = decoder.Take(copy);
        AddOrRefreshEntry(false, prepared ? &*prepared : nullptr);
        FileListBox->SetSelected(FileDone - 1, true);
    }
    if (FileListBox->Count() == 0)
        return;
    FileListBox->SetItemIndex(0);
    FileListBoxClick();
    SelectOnly(0);
}

void TMainForm::AddEntry() {
    AddOrRefreshEntry(false, nullptr);
}

void TMainForm::RefreshEntry() {
    AddOrRefreshEntry(true, nullptr);
}

void TMainForm::AddOrRefreshEntry(bool refresh, const TPreparedPicture* prepared, bool stored) {
    const QString copy = FileNamePart(CurrentFile);
    int number = 1;
    while (QFileInfo::exists(WorkspaceFiles::NumberedThumbnailName(ThumbFolder, number, copy)))
        ++number;
    MakeThumbnailFrom(TempFolder + copy, kThumbnailHeight, true, prepared);
    const QString numbered = WorkspaceFiles::NumberedThumbnailName(ThumbFolder, number, copy);
    QFile::remove(numbered);
    QFile::copy(WorkspaceFiles::ThumbnailName(ThumbFolder, copy), numbered);
    const QString entry = EntryText(ThumbFolder, number, copy);
    if (refresh) {
        const int index = FileListBox->ItemIndex();
        FileListBox->DeleteItem(index);
        FileListBox->InsertItem(index, entry);
        // Taking the entry out moved the focus; the renewed entry is the current one again.
        FileListBox->SetItemIndex(index);
        SelectOnly(index);
    } else {
        FileListBox->AddItem(entry);
    }
    ShowPictureFrom(CurrentFile, true, prepared && !prepared->picture.image.isNull() ? &prepared->picture : nullptr,
                    stored);
}

void TMainForm::MakeThumbnail(const QString& file, int height, bool force) {
    MakeThumbnailFrom(file, height, force, nullptr);
}

void TMainForm::MakeThumbnailFrom(const QString& file, int height, bool force,
                                  const TPreparedPicture* prepared) {
    const QString target = WorkspaceFiles::ThumbnailName(ThumbFolder, FileNamePart(file));
    if (!force && QFileInfo::exists(target))
        return;
    const int percent = ProgressPercent(FileDone, FileTotal);
    ShowProgress(
        QStringLiteral("Vorschaubilder (Thumbnails) werden erzeugt! %1 %  Bitte warten...").arg(percent),
        percent);
    const TBusyCursor busy;
    TLEADImage& thumb = *ThumbLEADImage;
    // A thumbnail that cannot be made leaves its entry without a picture; nothing else depends on it.
    try {
        QImage thumbnail = prepared ? prepared->made : QImage();
        if (thumbnail.isNull()) {
            thumb.LoadReduced(file, 1, height);
            thumbnail =
                Thumbnail::Framed(thumb.Bitmap().Pixels, thumb.FileSize(), height, thumb.ShapeSettings(),
                                  thumb.Metadata());
        }
        thumb.SetBitmap(thumbnail);
        // A thumbnail is the list's own picture: no camera data go into it.
        EngineCall(thumb.objectName(), "Save",
                   [&] { Codecs::WritePicture(thumbnail, target, Codecs::kFormatJpeg422, 24, 2); });
    } catch (const std::exception&) {
        // Any failure of the step, the engine's or the framing's (memory, a size the raster
        // refuses), counts alike: the opening goes on.
    }
}

void TMainForm::SelectOnly(int index) {
    const int count = FileListBox->Count();
    for (int i = 0; i < count; ++i)
        FileListBox->SetSelected(i, false);
    if (count == 0)
        return;
    FileListBox->SetSelected(index < 0 || index >= count ? count - 1 : index, true);
}

void TMainForm::FileListBoxClick() {
    const int index = FileListBox->ItemIndex();
    if (index < 0)
        return;
    CommitRedEyeRemovalsBefore(index);
    SelectedEntry = FileListBox->ItemText(index);
    CurrentFile = SourceFolder + EntryFileName(SelectedEntry);
    // Clicks within the 200 ms do not restart the timer: the step then shows the entry chosen last.
    if (!Timer2->isActive())
        Timer2->start();
    UndoCounter = 0;
    // The red-eye panel's undo button keeps its state; a batch run stays undoable as a whole.
    SetUndoControls(BatchRunUndoable(), false);
}

void TMainForm::CommitRedEyeRemovalsBefore(int nextIndex) {
    if (!RedEyeMode || !redEyeUncommitted || !ViewLEADImage->HasBitmap())
        return;
    // The removals belong to the picture still shown, whose entry the commit renews: the list
    // points at that entry for the commit, then at the one the user chose.
    int shown = -1;
    for (int i = 0; i < FileListBox->Count() && shown < 0; ++i)
        if (FileListBox->ItemText(i) == SelectedEntry)
            shown = i;
    if (shown < 0 || shown == nextIndex)
        return;
    FileListBox->SetItemIndex(shown);
    WriteView(WorkingCopy());
    CommitEdit();
    FileListBox->SetItemIndex(nextIndex);
    SelectOnly(nextIndex);
}

void TMainForm::Timer2Timer() {
    Timer2->stop();
    ShowPicture(TempFolder + FileNamePart(SelectedEntry), false);
    // The line describes the picture shown (or says it cannot be shown) even when reading the
    // EXIF data of the user's file fails next.
    ShowPictureInfo();
    ShowExif();
}

void TMainForm::ShowPicture(const QString& name, bool force) {
    ShowPictureFrom(name, force, nullptr, false);
}

void TMainForm::ShowPictureFrom(const QString& name, bool force, const Codecs::LoadedPicture* preview,
                                bool stored) {
    const QString copy = ShownCopyName(name);
    if (!force && copy == ShownFile && !shownFileStale)
        return;
    ShownFile = copy;
    // The reduced decode stands in for a picture taller than the view, which is fitted anyway;
    // a smaller one is shown at its own size, so it is read in full.
    if (preview && !stored && preview->image.height() < preview->info.height &&
        ViewLEADImage->height() >= preview->info.height)
        preview = nullptr;
    if (preview && !stored) {
        // The reduced decode passes by while the list fills: fitted, and painted at the next
        // picture's repaint. The zoom strip waits for the real picture.
        ViewLEADImage->LoadFrom(*preview);
        ViewLEADImage->SetPaintSizeMode(smFit);
        ViewLEADImage->show();
        shownFileStale = true;
        return;
    }
    std::optional<TPreparedPicture> prepared;
    if (firstPicture && firstPictureName == copy)
        prepared = firstPicture->Take(copy);
    firstPicture.reset();
    try {
        // A decode of the user's file is the series copy's picture only when the copy holds the
        // same bytes (not turned upright on opening).
        if (stored && preview)
            ViewLEADImage->LoadFrom(*preview);
        else if (prepared)
            ViewLEADImage->LoadFrom(prepared->picture);
        else
            ViewLEADImage->Load(TempFolder + copy);
        seriesCopyKey = stored || !prepared || prepared->picture.info.orientation == 1
                            ? ViewLEADImage->Bitmap().Pixels.cacheKey()
                            : 0;
        shownFileStale = false;
        ViewLEADImage->SetPaintSizeMode(ViewLEADImage->height() < ViewLEADImage->BitmapHeight() ? smFit
                                                                                                : smNormal);
        // No paint at the fitted zoom: the zoom strip below paints at once at one percent less,
        // and a camera picture would otherwise be scaled down twice.
        ViewLEADImage->show();
    } catch (const ELeadImageError&) {
        // Not shown, and not left showing the picture before either: an edit would otherwise
        // store that other picture under this one's name.
        ViewLEADImage->SetBitmap(TBitmap());
        ViewLEADImage->RepaintPicture();
        shownFileStale = false;
        return;
    }
    {
        const QSignalBlocker quiet(ZoomTrackBar);
        ZoomTrackBar->setValue(ViewLEADImage->PaintZoomFactor() - 1);
    }
    ZoomTrackBarChange();
}
