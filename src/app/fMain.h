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
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
struct TMainFormProbe;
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
    // programFolder: the folder of the executable; arguments: the command-line arguments after the
    // program's name. The workspace is prepared at once (FormCreate).
    TMainForm(const QString& programFolder, const QStringList& arguments, Prompts& prompts,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Thumbnails and list entries are this high.
    static constexpr int kThumbnailHeight = 70;

    // ---- The workspace and the series (fMain, fMainSeries, fMainList) ----
    QString ProgramFolder; // the constructor
    QString TempFolder;    // FormCreate
    QString ThumbFolder;   // FormCreate
    QString RunMode;       // the constructor, from the first argument ("master")
    QString SourceFolder;  // the open commands
    QString CurrentFile;   // SelectOnly; CommitEdit and the batch runs (the series copy)
    QString SelectedEntry; // SelectOnly
    QString ShownFile;     // ShowPicture
    int FileTotal = 0;     // the opening, the series save, the resize run
    int FileDone = 0;      // the same
    bool Changed = false;  // CommitEdit and the batch runs set it; opening and saving clear it

    void FormCreate();
    // FormCreate found another running Korvelle on this workspace: the window touched nothing and
    // the program ends.
    bool AnotherProgramRunning() const { return anotherProgramRunning; }
    void FormClose();
    // Deletes every file matching the pattern (a full path whose name may hold * and ?), normal,
    // read-only and hidden alike; folders and failures are skipped.
    static void DeleteFiles(const QString& pattern);
    // Activation: the tips are offered.
    void FormActivate();
    void FormShow();
    // Offers to save the series when it has unsaved edits (before opening and when closing).
    void OfferSave();
    void OpenSpeedButtonClick();
    void OpenOneSpeedButtonClick();
    void OpenSeries();
    void OpenOne(const QString& name);
    // AddEntry and RefreshEntry are one operation (AddOrRefreshEntry) with a flag; MakeThumbnail
    // reads the file. The opening and the commit pass the pixels they have at hand instead.
    void AddEntry();
    void RefreshEntry();
    void MakeThumbnail(const QString& file, int height, bool force);
    void SelectOnly(int index);
    void FileListBoxClick();
    void Timer2Timer();
    void ShowPicture(const QString& name, bool force);

    // ---- The edit cycle and undo (fMainEdit) ----
    //
    // An operation that changes the current picture supplies these steps, in this order:
    //   1. CancelRegion(), then WriteView(WorkingCopy()): the view and the working copy agree, so a
    //      dialog may read the working copy now (a cancelled dialog stops here);
    //   2. PushUndo(): the unchanged view becomes the next undo copy;
    //   3. its change of the view's picture;
    //   4. WriteView(WorkingCopy());
    //   5. CommitEdit(): the working copy becomes the series copy, the entry and view are renewed.
    // The cycle catches nothing: an engine error in steps 1 to 5 reaches the operation, which
    // reports it (the turns show their own message) or lets it reach the general error display;
    // a failure before step 5 leaves the series copy unchanged. Only the undo catches the errors
    // of reading its restored picture back.
    int UndoCounter = 0;      // PushUndo, UndoImageClick; a new selection resets it
    bool RedEyeMode = false;  // Image19Click sets it, leaving the red-eye panel clears it
    int SavedFrameType = 0;   // the region state every step leaves (ResetRegionState)
    int SavedMarkingTool = 0; // the marking modes, the undo in red-eye mode, leaving the panel
    QImage EnabledPic;        // ConnectEditing: the two looks of UndoImage
    QImage DisabledPic;

    void CancelRegion();
    void PushUndo();
    void CommitEdit();
    void UndoImageClick();
    void UpdateUndoPicture();
    // The undo picture on the operations panel.
    TOperationPicture* UndoImage() const;
    // Pastes back and drops any floater, removes the region and gives the view back the saved
    // frame type and marking tool.
    void EndFloater();

    // ---- Turning, marking, cropping, resizing, red eyes (fMainRotate, fMainSelect, fMainCrop,
    // fMainResize, fMainRedEye) ----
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
    // Sets the marked rectangle as the view's region when it is valid, removes the region otherwise.
    void ApplySelection();
    // Keeps a crop's floater over its region after the view was resized or scrolled.
    void AlignFloater(bool resized);
    void Image9Click();
    void Image11Click();
    void AusfuehrenBitBtnClick();
    // Cuts the view's picture down to its region's bounding box (white outside the region).
    void CropToRegion();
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
    bool Panning = false; // the view's mouse handlers
    int PanLastX = 0;
    int PanLastY = 0;
    int PanDeltaX = 0;
    int PanDeltaY = 0;
    QRect PanRect; // the last pan step's display and clip rectangles
    QRect PanClipRect;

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

    // ---- Effects: the canvas component Art, the two effect dialogs and their bridges
    // (fMainEffects) ----
    TEffectDialogState EffectState; // the paint-effects dialog and the effect menu entries

    // The working copy, decoded at full size, becomes Art's picture.
    void LoadFullSource();
    // The working copy, stretched plainly to 199 pixels wide, becomes Art's picture.
    void LoadPreviewSource();
    // Art's working bitmap becomes the next edit step: JPEG quality 90 over the working copy, with
    // an undo copy of the picture before it, loaded into the view and committed.
    void CommitEffectResult();
    void Image12Click(); // the automatic enhancement
    void Image14Click(); // the paint-effects dialog's colour face
    void Image15Click(); // the colour correction "RGB"
    void Image16Click(); // sharpen and soften
    void Image17Click(); // the paint-effects dialog's effect list

    // ---- Batch processing over every entry, in list order (fMainBatch) ----
    void Image20Click();
    void AlleBilderverkleinern1Click();
    void AllenBilderneinenSchattenhinzufgen1Click();
    void BatchColorSettings();
    void BatchColorCorrection();
    // Draws the frame with its drop shadow over the chosen background onto the picture file
    // source, on the hidden LEADImage1, and saves the result as target.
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
    // Hidden auxiliary controls
    TLEADImage* ThumbLEADImage = nullptr;
    TLEADImage* TempLEADImage = nullptr;
    TLEADImage* LEADImage1 = nullptr;
    // The one-shot display step after a list selection.
    QTimer* Timer2 = nullptr;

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
    // The print choices that "Drucken" and "Bilder drucken" open.
    QMenu* PopupMenu1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Drops of pictures and folders (OpenDropped).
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
    void SetUpThumbnailFrame();
    // The frame of thumbnails and batch shadows: silver line, raised white band, drop shadow of
    // the given depth (its colour is set by the user of the control).
    static void SetUpFrame(TLEADImage& image, int shadowDepth);

    // ---- Start-up and the workspace lock (fMain) ----
    // Started with the argument "master": the crop takes a typed ratio and gives no advice.
    bool MasterMode() const;
    // Takes the lock (a crashed run's stale lock is taken over); false when another holds it.
    bool LockWorkspace();
    // One program per workspace: held while the window lives (FormCreate).
    std::unique_ptr<QLockFile> workspaceLock;
    // FormCreate: another running Korvelle holds the lock; this window touches nothing and ends.
    bool anotherProgramRunning = false;
    // FormCreate: the workspace folders could not be made.
    bool workspaceFailed = false;
    // The open dialog's first folder (empty: the dialog's own); FormCreate, the open dialog.
    QString openDialogFolder;

    // ---- Opening (fMainSeries, fMainList) ----
    void OpenSeriesFolder(const QString& folder);
    void OpenOneFile(const QString& file);
    // The opening under the progress bar; an error leaves an empty series and goes on.
    void OpenWithProgress(const std::function<void()>& opening);
    // The temp folder, the list, the left-out files and the origins emptied for a new series.
    void StartNewSeries();
    // The open dialog and the folder check shared by both open commands; empty when the user
    // cancelled or chose a file in the program's own folders.
    QString ChooseSourceFile(const QString& caption, const QString& folderMessage);
    // Shows the folder message and returns true when folder is the program's own folder or its
    // temp folder, which hold edited copies.
    bool RefusedAsOwnFolder(const QString& folder, const QString& folderMessage);
    void FillSeries(const QStringList& entries, bool singlePicture);
    void CopyIntoSeries(const QStringList& entries, bool singlePicture);
    void ListSeries(TReducedDecoder& decoder);
    // prepared: the decode and thumbnail a worker made already, or nothing.
    void AddOrRefreshEntry(bool refresh, const TPreparedPicture* prepared);
    void MakeThumbnailFrom(const QString& file, int height, bool force, const TPreparedPicture* prepared);
    void ShowPictureFrom(const QString& name, bool force, const Codecs::LoadedPicture* preview);
    void LeaveOut(const QString& entry, const QString& reason);
    // Names the files left out in one message; false when there were none.
    bool ShowLeftOut();
    // After an opening: true when the list holds pictures; otherwise the view is blank, the
    // commands are off and the user was told why.
    bool ListedAny();
    void ShowEmptySeries();
    void ShowNoPicturesFound();
    // Enables or disables every command that needs an open picture (the undo keeps its own state).
    void EnablePictureCommands(bool on);
    void ShowProgress(const QString& text, int percent);
    // What a drop on the window opens: one picture alone opens by itself; a folder, or several
    // pictures (their folder, by the first), open as a series. Other files are passed over.
    struct TDropChoice {
        enum class Kind { Nothing, OnePicture, Folder };
        Kind kind = Kind::Nothing;
        QString path;
    };
    static TDropChoice ChooseDropped(const QList<QUrl>& urls);
    void OpenDropped(const TDropChoice& choice);
    // Ctrl + wheel on the view zooms through the zoom bar, around the pointer.
    void ViewLEADImageMouseWheel(Qt::KeyboardModifiers shift, int delta, int x, int y);
    // The last opening's files that could not be read, each "name: reason" (LeaveOut).
    QStringList leftOut;
    // What the series copies were made from: recorded at opening, marked edited by every commit.
    TSeriesOrigins seriesOrigins;
    // The view does not hold the full picture ShownFile names (a reduced decode, or a source being
    // converted), so the next display loads the file; the opening and the resize run set it.
    bool shownFileStale = false;
    // The full decode of the series' first picture, started by FillSeries and dropped by any other
    // display.
    std::unique_ptr<TReducedDecoder> firstPicture;
    QString firstPictureName;
    // BuildListSplitter: lets the user widen the thumbnail list.
    QSplitter* fileListSplitter = nullptr;

    // ---- The edit cycle (fMainEdit) ----
    // The working copy: the current picture's latest state.
    QString WorkingCopy() const;
    // Writes the view's picture to a file as every step of the cycle does (JPEG, factor 4).
    void WriteView(const QString& file);
    // The entry of a picture just written shows a thumbnail of the pixels written (the view shows
    // them too when showPixels); a thumbnail that cannot be made never stops the step.
    void RenewWrittenEntry(const QImage& pixels, bool showPixels);
    // The region state every step leaves: no automatic floater, the given frame type (kept as
    // SavedFrameType too) and the cross-hair cursor.
    void ResetRegionState(int frameType);
    // UndoImage and the menu item (and the red-eye panel's button when redEyeButtonToo) take one
    // enabled state; UndoImage shows the look of it.
    void SetUndoControls(bool enabled, bool redEyeButtonToo);
    // Back to the operations panel, committing the red-eye removals the view shows.
    void BackToOperationsPanel();
    // WriteView: the last picture written, encoded, and the key of the pixels it came from.
    QByteArray writtenBytes;
    qint64 writtenKey = 0;

    // ---- Marking and the right-hand panels (fMainSelect) ----
    // Whether the view holds a picture to edit, or a marked region; when not, says so.
    bool HasPictureToEdit();
    bool HasMarkedRegion();
    // Shows one of EffectsPanel, ZuschneidenPanel and RedeyePanel and hides the other two.
    void ShowRightPanel(QWidget* panel);
    // Every marking mode's entry: the region's frame off (the region stays), the size text empty,
    // the panel shown, the working copy written, then the tool and the animated frame.
    void EnterMarkingMode(QWidget* panel, int markingTool);
    void SelectionMouseDown(int x, int y);
    void SelectionMouseMove(int x, int y);
    void SelectionMouseUp();
    // The selection steps: the marked rectangle in view client pixels, held to a print format.
    int selectAnchorX = 0;
    int selectAnchorY = 0;
    int selectWidth = 0;
    int selectHeight = 0;
    bool selectValid = false;
    bool selecting = false;

    // ---- The view (fMainView) ----
    // One pan step: the display and clip rectangles moved by (dx, dy) and painted; returns them.
    std::pair<QRect, QRect> PanStep(int dx, int dy);
    void ShowViewRects(const QRect& display, const QRect& clip);

    // ---- Tips (fMainTips) ----
    void FormDeactivate();
    void ShowTipsOnActivation();
    void OfferTips();
    // The crop tip before the print-format crop, unless the user asked not to see it again.
    void ShowZuschneidenTip();
    // FormShow, FormActivate and FormDeactivate: whether the next activation offers the tips.
    TTipActivation tipsActivation;

    // ---- Printing (fMainPrint) ----
    // True when there is a printer to print on; otherwise says why not.
    bool DefaultPrinterCheck();
    // Photo prints of every entry (all) or of a selection, once there are entries to print.
    void PrintEntries(bool all);

    // ---- Effects (fMainEffects) ----
    // The launchers' common start; false (after saying so) when the view holds no picture.
    bool PrepareEffectLaunch();
    // Both return false when there was no picture to edit and no dialog was shown.
    bool OpenPaintEffects(bool colourFace);
    bool OpenLeadEffects(const QString& mode);
    // The paint-effects dialog's "OK": Art's result, sharpened within the same step after the
    // automatic face.
    void CommitPaintEffect(bool automaticFace);
    // The colour dialog's "OK": its preview becomes the view's picture.
    void CommitLeadEffect();
    // Image12Click: the view's pixels the automatic enhancement was computed from.
    qint64 automaticSourceKey = 0;

    // ---- Batch processing (fMainBatch) ----
    void RunBatch(TBatchRun run);
    // One pass of a run over every entry: each entry selected (and shown when showEach), then
    // picture(index, series copy) changes it. When it returns the pixels it wrote, the series is
    // changed and the entry renewed from them; when it returns nothing the picture was skipped or
    // committed through the edit cycle. The run stops at the first picture that fails, naming it.
    struct TBatchPass {
        bool showEach = false;
        std::function<std::optional<QImage>(int index, const QString& copy)> picture;
    };
    void RunOverSeries(const TBatchPass& pass);
    // The colour runs: the step on every entry but the one the dialog's "OK" has just edited.
    void ApplyToTheOthers(const std::function<void()>& step);
    void SelectEntry(int index);
    void VisitEntry(int index);
    // The series copy of entry index (a file name in the temp folder).
    QString EntryCopy(int index) const;

    Prompts& prompts;
};
