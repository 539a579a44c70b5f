// TMainForm: the main window. Its fields are the workspace state of the program; its controls
// keep the names of the design, so tests find them by object name. Its member functions live
// beside this header, one file per area (fMainSeries, fMainEdit, fMainSave, fMainRotate, ...).
// Only src/app includes this header: panels and dialogs elsewhere take narrow inputs and report
// by signals or fields, and the window runs the operation.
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
class TSaveWizzard;
class TSaveWizzard2;
class TTipForm;
class TZuschneidenTipForm;
class TReducedDecoder;
class TResizeForm;
class TSchattenForm;
class TStapelForm;
class TRedeyePanel;
class TSizeForm;
class TZuschneidenPanel;
class TtavDrawImage;
struct TPreparedPicture;
enum class TBatchRun;
namespace Codecs {
struct LoadedPicture;
}

// The print state (PrintAll, PrintSize, PrintPaper) is inherited, so its fields are the window's.
class TMainForm : public QMainWindow, public TPrintState {
    Q_OBJECT

public:
    // programFolder: the folder of the executable; arguments: the command-line arguments after the
    // program's name. The workspace is prepared at once (FormCreate).
    TMainForm(const QString& programFolder, const QStringList& arguments, Prompts& prompts,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Workspace state
    QString ProgramFolder;
    QString TempFolder;
    QString ThumbFolder;
    QString RunMode;
    QString SourceFolder;
    QString CurrentFile;
    QString SelectedEntry;
    QString ShownFile;
    int FileTotal = 0;
    int FileDone = 0;
    int UndoCounter = 0;
    bool Changed = false;
    bool AskBeforeReplace = true;
    // The initial folder of the open dialog (empty: the dialog's own default).
    QString OpenDialogFolder;
    // The start-up could not prepare the workspace folders.
    bool WorkspaceFailed = false;

    // Start-up and closing
    void FormCreate();
    void FormClose();
    // Deletes every file matching the pattern (a full path whose name may hold * and ?), normal,
    // read-only and hidden alike; folders and failures are skipped.
    static void DeleteFiles(const QString& pattern);

    // One program per workspace: the lock on the program folder, taken first at start and held
    // while the window lives. When another running Korvelle holds it, the window tells the user,
    // touches no file of the workspace and the program ends (AnotherProgramRunning).
    std::unique_ptr<QLockFile> WorkspaceLock;
    bool AnotherProgramRunning = false;
    // Takes the lock (a crashed run's stale lock is taken over); false when another holds it.
    bool LockWorkspace();

    // Activation: the work area fills the window; the tips are offered.
    void FormActivate();
    // Offers the tips dialog unless the user asked not to see it again.
    void ShowTipsOnActivation();
    // Offers to save the series when it has unsaved edits (before opening and when closing).
    void OfferSave();

    // Opening pictures and the thumbnail list; thumbnails and list entries are this high.
    static constexpr int kThumbnailHeight = 70;
    void OpenSpeedButtonClick();
    void OpenOneSpeedButtonClick();
    void OpenSeries();
    void OpenOne(const QString& name);
    // AddEntry and RefreshEntry are one operation (AddOrRefreshEntry) with a flag; MakeThumbnail
    // reads the file. The opening and the commit call AddOrRefreshEntry directly instead, because
    // they have the thumbnail's pixels at hand already (a worker's decode, the edited view), and
    // reading the file again would cost a decode per picture.
    void AddEntry();
    void RefreshEntry();
    void MakeThumbnail(const QString& file, int height, bool force);
    void SelectOnly(int index);
    void FileListBoxClick();
    void Timer2Timer();
    void ShowPicture(const QString& name, bool force);
    // Enables or disables every command that needs an open picture (the undo keeps its own state).
    void EnablePictureCommands(bool on);

    // The edit cycle and undo.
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
    // of reading its restored picture back. The commit's file copy fails silently by design (the
    // load after it reads what the target holds).
    //
    // The working copy: the current picture's latest state.
    QString WorkingCopy() const;
    // Writes the view's picture to a file as every step of the cycle does (JPEG, factor 4).
    void WriteView(const QString& file);
    void CancelRegion();
    void PushUndo();
    void CommitEdit();
    void UndoImageClick();
    void UpdateUndoPicture();
    // The undo picture on the operations panel.
    TOperationPicture* UndoImage() const;
    // The region state every step leaves: no automatic floater, the given frame type (kept as
    // SavedFrameType too) and the cross-hair cursor.
    void ResetRegionState(int frameType);
    // UndoImage and the menu item (and the red-eye panel's button when redEyeButtonToo) take one
    // enabled state; UndoImage shows the look of it.
    void SetUndoControls(bool enabled, bool redEyeButtonToo);
    // Back to the operations panel from the crop or red-eye panel, committing the red-eye
    // removals the view shows.
    void BackToOperationsPanel();
    // Pastes back and drops any floater, removes the region and gives the view back the saved
    // frame type and marking tool.
    void EndFloater();
    bool RedEyeMode = false;
    int SavedFrameType = 0;
    int SavedMarkingTool = 0;
    // The last picture written by WriteView, encoded, and the key of the pixels it came from.
    QByteArray WrittenBytes;
    qint64 WrittenKey = 0;
    // The two looks of UndoImage.
    QImage EnabledPic;
    QImage DisabledPic;

    // Rotation and mirroring: "-90", "90", "180", "FlipV" or "FlipH"; the panel's five pictures.
    void RotateFlip(const QString& code);
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();

    // Marking a region, cropping, resizing and red-eye removal (fMainSelect, fMainCrop,
    // fMainResize, fMainRedEye).
    //
    // Whether the view holds a picture to edit, or a marked region; when not, says so and the
    // command stops.
    bool HasPictureToEdit();
    bool HasMarkedRegion();
    // The right-hand panel: shows the given one of EffectsPanel, ZuschneidenPanel and RedeyePanel
    // and hides the other two.
    void ShowRightPanel(QWidget* panel);
    // Every marking mode's entry: the region's frame off (the region stays), the size text empty,
    // the panel shown, the working copy written, then the tool and the animated frame.
    void EnterMarkingMode(QWidget* panel, int markingTool);
    // Marking: the window's own rectangle, held to a print format while one is chosen. Anchor and
    // size are view client pixels, written by the selection steps, which the view's mouse handlers
    // run after their pan steps.
    int SelectAnchorX = 0;
    int SelectAnchorY = 0;
    int SelectWidth = 0;
    int SelectHeight = 0;
    bool SelectValid = false;
    bool Selecting = false;
    void SelectionMouseDown(int x, int y);
    void SelectionMouseMove(int x, int y);
    void SelectionMouseUp();
    // Sets the rectangle as the view's region when it is valid, removes the region otherwise.
    void ApplySelection();
    // Keeps a crop's floater over its region after the view was resized or scrolled.
    void AlignFloater(bool resized);
    // Cropping: the free crop, the print-format crop, "Zuschneiden" and "Abbrechen".
    void Image9Click();
    void Image11Click();
    void AusfuehrenBitBtnClick();
    // Cuts the view's picture down to its region's bounding box (white outside the region).
    void CropToRegion();
    void BitBtn4Click();
    // Resizing through the size dialog, created once after the start-up.
    void Image10Click();
    TSizeForm* SizeForm = nullptr;
    // Red-eye removal in the marked ellipse; committed when the panel is left.
    void Image19Click();
    void DoBitBtnClick();
    void RoteAugenZurueckBitBtnClick();
    void RoteAugenHelpLabelClick();
    void ThersholdTrackBarChange();
    void LighnessTrackBarChange();
    // The colour of the last removal, from the list; the two track bars' positions.
    QColor EyeColor = Qt::black;
    int RedEyeThreshold = 140;
    int RedEyeLightness = 100;

    // Saving
    void SaveSpeedButtonClick();
    void Save_All_SpeedButtonClick();
    void SaveCurrent();
    void SaveSeries();
    // The one save dialog of the window: title, file name, filter and extension as last set.
    Prompts::FileRequest SaveDialog2;
    TSaveWizzard* SaveWizzard = nullptr;
    TSaveWizzard2* SaveWizzard2 = nullptr;

    // The information display
    void ShowPictureInfo();
    void ShowExif();
    void EXIF1Click();

    // Tips, help and the about box
    // The main window was shown: the tips are offered once it is on screen, the first time.
    void FormShow();
    // The main window lost the activation: notes who took it, for the tips at the next activation.
    void FormDeactivate();
    // "Tipps" -> "Tipps anzeigen": the tips, whatever the marker file says.
    void Tipps1Click();
    // "Hilfe" -> "Hilfedatei", "Update" and "Info".
    void Hilfedatei1Click();
    void Update1Click();
    void Info1Click();
    // The crop tip before the print-format crop, unless the user asked not to see it again.
    void ShowZuschneidenTip();
    TTipActivation TipsActivation;
    TAboutBox* AboutBox = nullptr;
    TTipForm* TipForm = nullptr;
    TZuschneidenTipForm* ZuschneidenTipForm = nullptr;

    // The view (zoom strip, scroll steps, panning)
    void ZoomTrackBarChange();
    void Button1Click();
    void EinpassenBitBtnClick();
    void ViewLEADImageChange();
    void ViewLEADImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ViewLEADImageMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ViewLEADImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // One pan step: the display and clip rectangles moved by (dx, dy) and painted; returns them.
    std::pair<QRect, QRect> PanStep(int dx, int dy);
    // Sets the display and clip rectangles and paints the view.
    void ShowViewRects(const QRect& display, const QRect& clip);
    bool Panning = false;
    int PanLastX = 0;
    int PanLastY = 0;
    int PanDeltaX = 0;
    int PanDeltaY = 0;
    QRect PanRect;
    QRect PanClipRect;
    // The view does not hold the full picture that ShownFile names (it shows a reduced decode
    // made for a thumbnail, or a source being converted), so the next display loads the file.
    bool ShownFileStale = false;
    // The full decode of the series' first picture, started when the series was opened, so the
    // display step after the opening finds it ready; dropped by any other display.
    std::unique_ptr<TReducedDecoder> FirstPicture;
    QString FirstPictureName;

    // Printing (fMainPrint.cpp): the print pop-up's three commands, the default-printer check,
    // the print-size and print-selection dialogs and the three reports.
    void AlleBilderausdemLumbradrucken1Click();
    void AusgewhlteBilderausdemLumbradrucken1Click();
    void bersichtThumbnailsdrucken1Click();
    void PrintPictures();
    // True when there is a printer to print on; otherwise says why not.
    bool DefaultPrinterCheck();
    // Photo prints of every entry (all) or of a selection, once there are entries to print.
    void PrintEntries(bool all);
    TPrintSizeWizard* PrintSizeWizard = nullptr;
    TPrintSelectForm* PrintSelectForm = nullptr;
    TQRListForm* QRListForm = nullptr;
    TQRListA5Form* QRListA5Form = nullptr;
    TQRThumbnailForm* QRThumbnailForm = nullptr;

    // Effects: the hidden canvas component Art with the paint-effects dialog, the colour-correction
    // and sharpen dialog, their launchers, and the bridges between the view and the canvas.
    TtavDrawImage* Art = nullptr;
    TLeadEffectsForm* LeadEffectsForm = nullptr;
    // LastEffectIndex and EffectDialogCancelled of the paint-effects dialog.
    TEffectDialogState EffectState;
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
    // The view's pixels when the automatic enhancement was computed: its result belongs to them.
    qint64 AutomaticSourceKey = 0;

    // Opening that leaves unreadable files out, drops on the window, untouched pictures saved as
    // they came, the list's splitter and the view's wheel (fMainSeries, fMainSave, fMainList,
    // fMainView).
    //
    // Opening a folder or a file: shared by the open commands and by drops on the window.
    void OpenSeriesFolder(const QString& folder);
    void OpenOneFile(const QString& file);
    // Shows the folder message and returns true when folder is the program's own folder or its
    // temp folder, which hold edited copies.
    bool RefusedAsOwnFolder(const QString& folder, const QString& folderMessage);
    // The files the last opening left out because they could not be read, each as
    // "name: reason"; the other pictures of the folder open all the same.
    QStringList LeftOut;
    void LeaveOut(const QString& entry, const QString& reason);
    // Names the files left out in one message; false when there were none.
    bool ShowLeftOut();
    // After an opening: true when the list holds pictures; otherwise the view is blank, the
    // commands are off and the user was told why.
    bool ListedAny();
    // What a drop on the window opens: one picture, or a folder as a series.
    struct TDropChoice {
        enum class Kind { Nothing, OnePicture, Folder };
        Kind kind = Kind::Nothing;
        QString path;
    };
    // The choice for the dropped addresses: one picture alone opens by itself; a folder, or
    // several pictures (their folder, by the first), open as a series. Other files are passed over.
    static TDropChoice ChooseDropped(const QList<QUrl>& urls);
    // What was dropped opens as "Bild öffnen" (one picture) or "Bilderserie öffen" (a folder, or
    // several pictures: their folder) would open it, after the same save offer.
    void OpenDropped(const TDropChoice& choice);
    // What the series copies were made from; an untouched picture is saved as its file's bytes.
    // Recorded at opening, marked edited by every commit.
    TSeriesOrigins SeriesOrigins;
    // Lets the user widen the thumbnail list, which starts at its designed width.
    QSplitter* FileListSplitter = nullptr;
    void BuildListSplitter();
    // Ctrl + wheel on the view zooms through the zoom bar, around the pointer.
    void ViewLEADImageMouseWheel(Qt::KeyboardModifiers shift, int delta, int x, int y);

    // Batch processing (fMainBatch.cpp): the chooser and the two setting dialogs, created once
    // after the start-up, and the four runs over every entry of the list, in list order.
    void Image20Click();
    void AlleBilderverkleinern1Click();
    void AllenBilderneinenSchattenhinzufgen1Click();
    void BatchColorSettings();
    void BatchColorCorrection();
    // Draws the frame with its drop shadow over the chosen background onto the picture file
    // source, on the hidden LEADImage1, and saves the result as target.
    void AddDropShadow(const QString& target, const QString& source);
    TStapelForm* StapelForm = nullptr;
    TResizeForm* ResizeForm = nullptr;
    TSchattenForm* SchattenForm = nullptr;

    // Controls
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

    // Menus and the items the start-up switches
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
    void BuildLayout();
    void BuildMenu();
    void ConnectView();
    void ConnectSeries();
    void ConnectEditing();
    // Creates the two save prompts and connects the save commands.
    void ConnectSaving();
    // Creates the size dialog and connects marking, the crop and red-eye panels and their commands.
    void ConnectRegionOperations();
    // Creates the print dialogs and reports and connects the print pop-up's entries.
    void ConnectPrinting();
    // Creates the tips dialogs and the about box and connects the "Tipps" and "Hilfe" menus.
    void ConnectTips();
    // Shows the tips dialog unless the user asked not to see it again.
    void OfferTips();
    // Creates Art and the colour dialog and connects the 21 effect entries of the menu.
    void ConnectEffects();
    // The paint-effects dialog's "OK": Art's result, sharpened within the same step after the
    // automatic face.
    void CommitPaintEffect(bool automaticFace);
    // The colour dialog's "OK": its preview becomes the view's picture.
    void CommitLeadEffect();
    // The launchers' common start; false (after saying so) when the view holds no picture.
    bool PrepareEffectLaunch();
    // Both return false when there was no picture to edit and no dialog was shown.
    bool OpenPaintEffects(bool colourFace);
    bool OpenLeadEffects(const QString& mode);
    void SetUpThumbnailFrame();
    // The open dialog and the folder check shared by both open commands; empty when the user
    // cancelled or chose a file in the program's own folders.
    QString ChooseSourceFile(const QString& caption, const QString& folderMessage);
    // Fills the temp folder from the given source entries (all of the folder, or one file).
    void CopyIntoSeries(const QStringList& entries, bool singlePicture);
    // Copies the entries into the temp folder and lists the series.
    void FillSeries(const QStringList& entries, bool singlePicture);
    // Lists every series copy of the temp folder and selects the first.
    void ListSeries(TReducedDecoder& decoder);
    // prepared: the decode and thumbnail a worker made already, or nothing.
    void AddOrRefreshEntry(bool refresh, const TPreparedPicture* prepared);
    void MakeThumbnailFrom(const QString& file, int height, bool force, const TPreparedPicture* prepared);
    void ShowPictureFrom(const QString& name, bool force, const Codecs::LoadedPicture* preview);
    // After an opening that listed nothing: a blank view and the commands off.
    void ShowEmptySeries();
    // The same, after an opening that found nothing to open, with the message that says so.
    void ShowNoPicturesFound();
    void ShowProgress(const QString& text, int percent);
    // The operations panel's pictures and their menu entries, through one table (fMainPanel).
    void ConnectOperationsPanel();

    // Batch processing (fMainBatch).
    //
    // Creates the batch dialogs, connects the chooser and sets up the shadow's frame.
    void ConnectBatch();
    void RunBatch(TBatchRun run);
    // The batch runs' visit of entry index: selected as a click selects it; VisitEntry also shows
    // its series copy at once.
    void SelectEntry(int index);
    void VisitEntry(int index);
    // The series copy of entry index (a file name in the temp folder).
    QString EntryCopy(int index) const;
    // The colour runs: every entry visited, the step run on each but the one the dialog's "OK"
    // has just edited.
    void ApplyToTheOthers(const std::function<void()>& step);
    // After a run wrote the series copy (a file name) with these pixels: the series is changed,
    // the entry shows the new thumbnail, the status line and progress bar say how far the run is.
    void BatchPictureWritten(const QString& copy, const QImage& pixels, int done, int total);
    void ShowBatchProgress(const QString& name, int done, int total);
    // The frame of thumbnails and batch shadows: silver line, raised white band, drop shadow of
    // the given depth (its colour is set by the user of the control).
    static void SetUpFrame(TLEADImage& image, int shadowDepth);

    Prompts& prompts;
};
