// TMainForm: the main window. Its header is the map of the window: the workspace state grouped by
// area, each field with what writes it; public are the design's handlers, fields and controls that
// tests and tools drive, our own helpers are private. The member functions live beside this
// header, one file per area (fMainSeries, fMainEdit, fMainSave, fMainRotate, ...), and each area
// makes, names and connects its own menu entries there.
#pragma once

#include "EffectDialogState.h"
#include "PrintState.h"
#include "Prompts.h"
#include "SeriesOrigins.h"
#include "TipActivation.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class ELeadImageError;
class QAction;
class QLabel;
class QLineEdit;
class QLockFile;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class TAboutBox;
class THTMListBox;
class TLEADImage;
class TLeadEffectsForm;
class TOperationPicture;
class TOperationsPanel;
class TPrintSelectForm;
class TPrintSizeWizard;
class TQRListA5Form;
class TQRListForm;
class TQRThumbnailForm;
class TRedeyePanel;
class TReducedDecoder;
class TSeriesCopies;
class TResizeForm;
class TSaveWizzard;
class TSaveWizzard2;
class TSchattenForm;
class TSizeForm;
class TStapelForm;
class TTipForm;
class TZuschneidenPanel;
class TZuschneidenTipForm;
class TtavDrawImage;
struct TDropChoice;
struct TPreparedPicture;
enum class TBatchRun;
namespace Codecs {
struct LoadedPicture;
}

// The print state (PrintAll, PrintSize, PrintPaper) is inherited, so its fields are the window's;
// the print dialogs write PrintSize and PrintPaper, the print commands PrintAll.
class TMainForm : public QMainWindow, public TPrintState {
    Q_OBJECT

public:
    // programFolder: the workspace; contentFolder: what the program ships (ProgramFolders.h), empty
    // for the same folder. arguments: after the program's name. FormCreate prepares the workspace.
    TMainForm(const QString& programFolder, const QStringList& arguments, Prompts& prompts,
              QWidget* parent = nullptr, const QString& contentFolder = QString());
    ~TMainForm() override;

    static constexpr int kThumbnailHeight = 70; // of thumbnails and list entries

    // ---- The workspace and the series (fMain, fMainSeries, fMainList) ----
    QString ProgramFolder; // the constructor: the workspace
    QString ContentFolder; // the constructor: tips, help, pictures, examples, version
    QString TempFolder, ThumbFolder; // FormCreate
    QString RunMode;       // the constructor, from the first argument ("master")
    QString SourceFolder;  // the open commands
    QString CurrentFile;   // SelectOnly; CommitEdit and the batch runs (the series copy)
    QString SelectedEntry; // SelectOnly
    QString ShownFile;     // ShowPicture
    int FileTotal = 0;     // the opening, the series save, the resize run
    int FileDone = 0;      // the same
    bool Changed = false;  // CommitEdit and the batch runs set it; opening and saving clear it

    void FormCreate();
    // Another running Korvelle holds this workspace: the window touched nothing; the program ends.
    bool AnotherProgramRunning() const { return anotherProgramRunning; }
    void FormClose();
    // Deletes every file (hidden and read-only too) matching a full path whose name may hold * and ?.
    static void DeleteFiles(const QString& pattern);
    void FormActivate(), FormShow();
    void OfferSave(); // a series with unsaved edits, before opening and when closing
    void OpenSpeedButtonClick();
    void OpenOneSpeedButtonClick();
    void OpenSeries();
    void OpenOne(const QString& name);
    // Pictures or a folder named at the start or by a second start (paths or file:// URLs).
    void OpenNamed(const QStringList& names);
    // One operation (AddOrRefreshEntry) with a flag; the opening and the commit pass their pixels.
    void AddEntry();
    void RefreshEntry();
    void MakeThumbnail(const QString& file, int height, bool force);
    void SelectOnly(int index);
    void FileListBoxClick();
    void Timer2Timer();
    void ShowPicture(const QString& name, bool force);

    // ---- The edit cycle and undo (fMainEdit.cpp describes the steps of an edit) ----
    int UndoCounter = 0;            // PushUndo, UndoImageClick; a new selection resets it
    bool RedEyeMode = false;        // Image19Click sets it, leaving the red-eye panel clears it
    int SavedFrameType = 0;         // the region state every step leaves (ResetRegionState)
    int SavedMarkingTool = 0;       // the marking modes, the undo in red-eye mode, leaving the panel
    QImage EnabledPic, DisabledPic; // ConnectEditing: the two looks of UndoImage

    void CancelRegion();
    void PushUndo();
    void CommitEdit(const TPreparedPicture* stored = nullptr); // stored: the copy's picture, when the step has it
    void UndoImageClick();
    void UpdateUndoPicture();
    TOperationPicture* UndoImage() const; // on the operations panel
    // Pastes back and drops any floater and the region; the saved frame type and tool come back.
    void EndFloater();

    // ---- Turning, marking, cropping, resizing, red eyes (fMainRotate ... fMainRedEye) ----
    QColor EyeColor = Qt::black; // DoBitBtnClick, from the list
    int RedEyeThreshold = 140;   // ThersholdTrackBarChange
    int RedEyeLightness = 100;   // LighnessTrackBarChange

    // "-90", "90", "180", "FlipV" or "FlipH"; the panel's five pictures.
    void RotateFlip(const QString& code);
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();
    void ApplySelection();           // the marked rectangle as the view's region, or none when invalid
    void AlignFloater(bool resized); // a crop's floater stays over its region
    void Image9Click();
    void Image11Click();
    void AusfuehrenBitBtnClick();
    void CropToRegion(); // to the region's bounding box, white outside the region
    void BitBtn4Click();
    void Image10Click();
    void Image19Click();
    void DoBitBtnClick();
    void RoteAugenZurueckBitBtnClick();
    void RoteAugenHelpLabelClick();
    void ThersholdTrackBarChange(int position);
    void LighnessTrackBarChange(int position);

    // ---- Saving (fMainSave) ----
    bool AskBeforeReplace = true;     // SaveSeries, and "Alle Bilder" in the replace question
    Prompts::FileRequest SaveDialog2; // SaveCurrent and SaveSeries: the one save dialog's settings

    void SaveSpeedButtonClick();
    void Save_All_SpeedButtonClick();
    void SaveCurrent();
    void SaveSeries();

    // ---- The information display (fMainInfo) ----
    void ShowPictureInfo();
    void ShowExif();
    void EXIF1Click();

    // ---- Tips, help and the about box (fMainTips) ----
    void Tipps1Click();
    void Hilfedatei1Click();
    void Update1Click();
    void Info1Click();

    // ---- The view: zoom strip, scroll steps, panning (fMainView) ----
    bool Panning = false; // the view's mouse handlers, with the pan's last point and step
    int PanLastX = 0, PanLastY = 0;
    int PanDeltaX = 0, PanDeltaY = 0;
    QRect PanRect, PanClipRect; // the last pan step's display and clip rectangles

    void ZoomTrackBarChange();
    void Button1Click();
    void EinpassenBitBtnClick();
    void ViewLEADImageChange();
    void ViewLEADImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ViewLEADImageMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ViewLEADImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // ---- Printing (fMainPrint) ----
    void AlleBilderausdemLumbradrucken1Click();
    void AusgewhlteBilderausdemLumbradrucken1Click();
    void bersichtThumbnailsdrucken1Click();
    void PrintPictures();

    // ---- Effects: Art, the two effect dialogs and their bridges (fMainEffects) ----
    TEffectDialogState EffectState; // the paint-effects dialog and the effect menu entries

    void LoadFullSource();     // the working copy at full size becomes Art's picture
    void LoadPreviewSource();  // the working copy stretched to 199 pixels wide becomes Art's picture
    void CommitEffectResult(); // Art's working bitmap becomes the next edit step
    void Image12Click();       // the automatic enhancement
    void Image14Click();       // the paint-effects dialog's colour face
    void Image15Click();       // the colour correction "RGB"
    void Image16Click();       // sharpen and soften
    void Image17Click();       // the paint-effects dialog's effect list

    // ---- Batch processing over every entry, in list order (fMainBatch) ----
    void Image20Click();
    void AlleBilderverkleinern1Click();
    void AllenBilderneinenSchattenhinzufgen1Click();
    void BatchColorSettings();
    void BatchColorCorrection();
    // The frame with its drop shadow over the chosen background, drawn on LEADImage1.
    void AddDropShadow(const QString& target, const QString& source);

    // ---- Dialogs, each created once after the start-up by its area ----
    TSizeForm* SizeForm = nullptr;
    TSaveWizzard* SaveWizzard = nullptr;
    TSaveWizzard2* SaveWizzard2 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TTipForm* TipForm = nullptr;
    TZuschneidenTipForm* ZuschneidenTipForm = nullptr;
    TPrintSizeWizard* PrintSizeWizard = nullptr;
    TPrintSelectForm* PrintSelectForm = nullptr;
    TQRListForm* QRListForm = nullptr;
    TQRListA5Form* QRListA5Form = nullptr;
    TQRThumbnailForm* QRThumbnailForm = nullptr;
    TtavDrawImage* Art = nullptr;
    TLeadEffectsForm* LeadEffectsForm = nullptr;
    TStapelForm* StapelForm = nullptr;
    TResizeForm* ResizeForm = nullptr;
    TSchattenForm* SchattenForm = nullptr;

    // ---- Controls (BuildLayout) ----
    QWidget* Panel3 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* ControllBar1 = nullptr;
    QToolButton* OpenOneSpeedButton = nullptr;
    QToolButton* OpenSpeedButton = nullptr;
    QToolButton* SaveSpeedButton = nullptr;
    QToolButton* Save_All_SpeedButton = nullptr;
    QToolButton* PrintSpeedButton = nullptr;
    QWidget* WorkPanel = nullptr;
    QWidget* FileListPanel = nullptr;
    THTMListBox* FileListBox = nullptr;
    QWidget* Panel2 = nullptr;
    QProgressBar* PicProgressBar = nullptr;
    QWidget* Panel1 = nullptr;
    TLEADImage* ViewLEADImage = nullptr;
    QWidget* ZoomPanel = nullptr;
    QLabel* ZoomLabel = nullptr;
    QSlider* ZoomTrackBar = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* EinpassenBitBtn = nullptr;
    TZuschneidenPanel* ZuschneidenPanel = nullptr;
    QLabel* SeitenvhLabel = nullptr;
    QLineEdit* SeitenvhEdit = nullptr;
    TRedeyePanel* RedeyePanel = nullptr;
    QPushButton* RedeyeUndoBitBtn = nullptr;
    TOperationsPanel* EffectsPanel = nullptr;
    QPlainTextEdit* EXIFMemo = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TLEADImage* ThumbLEADImage = nullptr; // the hidden auxiliary controls
    TLEADImage* TempLEADImage = nullptr;
    TLEADImage* LEADImage1 = nullptr;
    QTimer* Timer2 = nullptr; // the one-shot display step after a list selection

    // ---- Menus (BuildMenu) and the entries the start-up switches (made by their areas) ----
    QMenu* Datei1 = nullptr;
    QAction* NureinBildffnen1 = nullptr;
    QAction* Bilderserieffnen1 = nullptr;
    QAction* Bilderspeichern1 = nullptr;
    QAction* Bearbeitungrckgnig1 = nullptr;
    QAction* Bilderdrucken1 = nullptr;
    QAction* Programmbeenden1 = nullptr;
    QMenu* Rotation1 = nullptr;
    QMenu* Bildmanipulation1 = nullptr;
    QMenu* Bildeffekte1 = nullptr;
    QMenu* RoteAugenentfernen1 = nullptr;
    QMenu* Stapelbearbeitung1 = nullptr;
    QMenu* EXIF1 = nullptr;
    QAction* EXIFDateneinesDigitalkamerabildesanzeigen1 = nullptr;
    QMenu* Tipps1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // the print choices that "Drucken" and "Bilder drucken" open

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Tests, tools and benchmarks read the window's own state through one probe.
    friend struct TMainFormProbe;

    // ---- Building the window: layout, menu bar, and each area's connections ----
    void BuildLayout();
    void BuildListSplitter();
    // The menu bar in its order; each area's Make*Entries adds its entries, in the menus' order.
    void BuildMenu();
    void MakeOpenEntries();       // fMainSeries
    void MakeSaveEntry();         // fMainSave
    void MakeOperationsEntries(); // fMainPanel: every command with a picture on the panel
    void MakePrintEntries();      // fMainPrint
    void MakeEffectEntries();     // fMainEffects: the 21 effects
    void MakeInfoEntry();         // fMainInfo
    void MakeTipsEntries();       // fMainTips
    void ConnectView();
    void ConnectSeries();
    void ConnectEditing();
    void ConnectSaving();
    void ConnectRegionOperations();
    void ConnectPrinting();
    void ConnectTips();
    void ConnectEffects();
    void ConnectBatch();
    // The frame of thumbnails and batch shadows, with a drop shadow of the given depth.
    static void SetUpFrame(TLEADImage& image, int shadowDepth);

    // ---- Start-up and the workspace lock (fMain) ----
    bool MasterMode() const; // started with "master": the crop takes a typed ratio, gives no advice
    bool LockWorkspace();    // false when another program holds it (a dead one's lock is taken over)
    bool MakeWorkspaceFolder(const QString& folder); // false after saying it cannot be made
    std::unique_ptr<QLockFile> workspaceLock;        // FormCreate: held while the window lives
    bool anotherProgramRunning = false;              // FormCreate: another program holds the lock
    bool workspaceFailed = false;                    // FormCreate: the workspace folders cannot be made
    QString openDialogFolder;                        // FormCreate, the open commands: where the dialog starts

    // ---- Opening (fMainSeries, fMainList) ----
    void OpenSeriesFolder(const QString& folder);
    void OpenOneFile(const QString& file);
    // The opening under the progress bar; an error leaves an empty series and goes on.
    void OpenWithProgress(const std::function<void()>& opening);
    void StartNewSeries(); // the temp folder, list, left-out files and origins emptied
    // The open dialog and the folder check; empty when cancelled or a program folder was chosen.
    QString ChooseSourceFile(const QString& caption, const QString& folderMessage);
    // True (after the folder message) for the program's own folder or its temp folder.
    bool RefusedAsOwnFolder(const QString& folder, const QString& folderMessage);
    void FillSeries(const QStringList& entries, bool singlePicture); // copies, then lists them
    void CopyIntoSeries(const QStringList& entries, bool singlePicture, TSeriesCopies& copies);
    void ListSeries(TReducedDecoder& decoder);
    // prepared: a worker's, or none; stored: its picture is the series copy's own, not a preview.
    void AddOrRefreshEntry(bool refresh, const TPreparedPicture* prepared, bool stored = false);
    void MakeThumbnailFrom(const QString& file, int height, bool force, const TPreparedPicture* prepared);
    void ShowPictureFrom(const QString& name, bool force, const Codecs::LoadedPicture* preview, bool stored);
    void LeaveOut(const QString& entry, const QString& reason);
    bool ShowLeftOut(); // names the files left out in one message; false when there were none
    // After an opening: true when the list holds pictures; otherwise blank, and the user told why.
    bool ListedAny();
    void ShowEmptySeries();
    void EnablePictureCommands(bool on); // every command that needs a picture, but the undo
    void ShowProgress(const QString& text, int percent);
    // What a drop opens, as "Bild öffnen" or "Bilderserie öffen" would, after the same save offer.
    void OpenDropped(const TDropChoice& choice);
    // Ctrl + wheel zooms through the zoom bar, around the pointer.
    void ViewLEADImageMouseWheel(Qt::KeyboardModifiers shift, int delta, int x, int y);
    QStringList leftOut; // LeaveOut: the last opening's unreadable files, "name: reason"
    // What the series copies were made from: recorded at opening, marked edited by every commit.
    TSeriesOrigins seriesOrigins;
    bool shownFileStale = false; // the opening, the resize run: the view holds a reduced decode
    std::unique_ptr<TReducedDecoder> firstPicture; // FillSeries: its full decode ahead, dropped by others
    QString firstPictureName;
    QSplitter* fileListSplitter = nullptr; // BuildListSplitter: the list's width is the user's

    // ---- The edit cycle (fMainEdit) ----
    QString WorkingCopy() const;         // the current picture's latest state
    void WriteView(const QString& file); // as every step of the cycle writes (JPEG, factor 4)
    // Gives the view its picture, region and undo steps back, for a step that fails on its way.
    std::function<void()> StepRollback();
    void EditStep(const std::function<void()>& change);            // steps 2 to 5, all or nothing
    void RenewWrittenEntry(const QImage& pixels, bool showPixels); // the entry (and view) shows them
    void ResetRegionState(int frameType);     // every step's end: no floater, the frame type, a cross-hair
    bool TurnLosslessly(const QString& code); // in the series copy's compressed data, when it can
    // The undo controls (and the red-eye panel's when redEyeButtonToo) take one enabled state.
    void SetUndoControls(bool enabled, bool redEyeButtonToo);
    void BackToOperationsPanel(); // as the next two: the red-eye removals are committed first
    void CommitRedEyeRemovalsBefore(int nextIndex);
    bool redEyeUncommitted = false; // DoBitBtnClick sets it, CommitEdit clears it
    QByteArray writtenBytes;        // WriteView: the last picture written, encoded, and the key of
    qint64 writtenKey = 0;          // the pixels it came from
    qint64 seriesCopyKey = 0;       // ShowPictureFrom: the key of pixels read from the series copy

    // ---- Marking and the right-hand panels (fMainSelect) ----
    bool HasPictureToEdit(); // a picture to edit (next: a marked region); says so when not
    bool HasMarkedRegion();
    // One of EffectsPanel, ZuschneidenPanel and RedeyePanel shown, the other two hidden.
    void ShowRightPanel(QWidget* panel);
    // Every marking mode's entry: frame off, size text empty, panel shown, working copy written.
    void EnterMarkingMode(QWidget* panel, int markingTool);
    void SelectionMouseDown(int x, int y);
    void SelectionMouseMove(int x, int y);
    void SelectionMouseUp();
    QRect selection; // the selection steps: the marked rectangle in client pixels, held to a format
    bool selectValid = false, selecting = false;

    // ---- The view (fMainView): a pan step moves and returns the display and clip rectangles ----
    std::pair<QRect, QRect> PanStep(int dx, int dy);
    void ShowViewRects(const QRect& display, const QRect& clip);

    // ---- Tips (fMainTips) ----
    void FormDeactivate();
    void ShowTipsOnActivation();
    void OfferTips();
    void ShowZuschneidenTip();     // before the print-format crop, unless the user declined it
    TTipActivation tipsActivation; // FormShow, FormActivate, FormDeactivate: the next offer

    // ---- Printing (fMainPrint) ----
    bool DefaultPrinterCheck();  // false, after saying why, when there is no printer
    void PrintEntries(bool all); // photo prints of every entry or of a selection

    // ---- Effects (fMainEffects) ----
    bool PrepareEffectLaunch(); // the launchers: false when no picture, after saying so
    bool OpenPaintEffects(bool colourFace);
    bool OpenLeadEffects(const QString& mode);
    // The paint-effects dialog's "OK": Art's result (sharpened in the same step after the face).
    void CommitPaintEffect(bool automaticFace);
    void CommitLeadEffect();       // the colour dialog's "OK": its preview becomes the view's picture
    qint64 automaticSourceKey = 0; // Image12Click: the pixels the enhancement was computed from

    // ---- Batch processing (fMainBatch) ----
    void RunBatch(TBatchRun run);
    struct TBatchState;
    std::shared_ptr<TBatchState> batch;    // ConnectBatch: a run's stop button and request, its undo
    bool LargeResultsConfirmed(int width); // asks before a resize run makes pictures above 100 MP
    bool KeepSeriesForUndo(); // before a run; false when the user rather not runs without an undo
    bool BatchRunUndoable() const;
    void UndoBatchRun();
    void DropBatchUndo();
    void EndBatchUndo(bool runLanded); // the run's undo complete, or the run before it's back
    struct TBatchPass;                 // one pass of a run over every entry, in list order
    void RunOverSeries(const TBatchPass& pass);
    [[noreturn]] void EndRunAt(const QString& name, const ELeadImageError& error); // all taken back
    // The colour runs: the step on every entry but the one the dialog's "OK" has just edited.
    void ApplyToTheOthers(const std::function<void()>& step);
    void SelectEntry(int index);
    void VisitEntry(int index);
    QString EntryCopy(int index) const; // the entry's series copy, a file name in the temp folder

    Prompts& prompts;
};
