// The main window's layout, menus, start-up and closing.
#include "fMain.h"

#include "BusyCursor.h"
#include "EffectCatalogue.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "Named.h"
#include "OperationsPanel.h"
#include "Prompts.h"
#include "RedeyePanel.h"
#include "ReducedDecoder.h"
#include "SeriesNames.h"
#include "WorkspaceFiles.h"
#include "ZuschneidenPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <csignal>

namespace {

QToolButton* FlatButton(const char* name, const QString& caption, QStyle::StandardPixmap icon,
                        QWidget* parent) {
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    return button;
}

// A printer, drawn: no standard icon shows one, and the one used before kept its black look when
// disabled. The disabled look is made by the style from this one, as for the other buttons.
QIcon PrinterIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 32.0, side / 32.0);
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(9, 3, 14, 10)); // the paper going in
        painter.setPen(QPen(QColor(40, 55, 75), 1.5));
        painter.setBrush(QColor(70, 100, 140));
        painter.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3); // the body
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(8, 19, 16, 10)); // the printed page
        painter.setPen(QPen(QColor(200, 60, 40), 1.5));
        painter.drawLine(QPointF(11, 23), QPointF(21, 23));
        painter.drawLine(QPointF(11, 26), QPointF(18, 26));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 200, 80));
        painter.drawEllipse(QPointF(25, 15), 1.6, 1.6); // the lamp
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TMainForm::TMainForm(const QString& programFolder, const QStringList& arguments, Prompts& prompts,
                     QWidget* parent, const QString& contentFolder)
    : QMainWindow(parent), prompts(prompts) {
    setObjectName(QStringLiteral("MainForm"));
    ProgramFolder = SeriesNames::WithBackslash(programFolder);
    ContentFolder = contentFolder.isEmpty() ? ProgramFolder : SeriesNames::WithBackslash(contentFolder);
    RunMode = arguments.value(0);
    BuildLayout();
    BuildListSplitter();
    BuildMenu();
    ConnectView();
    ConnectSeries();
    ConnectEditing();
    FormCreate();
    // The dialogs come after the start-up, which they rely on for the program folder.
    ConnectSaving();
    ConnectRegionOperations();
    ConnectPrinting();
    ConnectTips();
    ConnectEffects();
    ConnectBatch();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildLayout() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel3 = Named(new QWidget(central), "Panel3");
    Panel3->setFixedHeight(41);
    Image1 = Named(new QLabel(Panel3), "Image1");
    const QPixmap banner(ContentFolder + QStringLiteral("banner.png"));
    if (banner.isNull()) {
        // Without the installed banner the window still names the program.
        Image1->setText(QStringLiteral("  Korvelle"));
        Image1->setStyleSheet(QStringLiteral("font: bold 20px 'Liberation Sans'; color: #0a3d7a;"));
        Image1->setGeometry(0, 0, 400, 41);
    } else {
        Image1->setPixmap(banner);
        Image1->setGeometry(0, 0, banner.width(), 41);
    }
    column->addWidget(Panel3);

    ControllBar1 = Named(new QWidget(central), "ControllBar1");
    auto* tools = new QHBoxLayout(ControllBar1);
    tools->setContentsMargins(4, 0, 4, 0);
    OpenOneSpeedButton = FlatButton("OpenOneSpeedButton", QStringLiteral("Bild öffnen"),
                                    QStyle::SP_DialogOpenButton, ControllBar1);
    OpenSpeedButton = FlatButton("OpenSpeedButton", QStringLiteral("Bilderserie öffnen"),
                                 QStyle::SP_DirOpenIcon, ControllBar1);
    SaveSpeedButton = FlatButton("SaveSpeedButton", QStringLiteral("Bild speichern"),
                                 QStyle::SP_DialogSaveButton, ControllBar1);
    Save_All_SpeedButton = FlatButton("Save_All_SpeedButton", QStringLiteral("Bilderserie speichern"),
                                      QStyle::SP_DriveHDIcon, ControllBar1);
    PrintSpeedButton = FlatButton("PrintSpeedButton", QStringLiteral("Drucken"),
                                  QStyle::SP_FileDialogDetailedView, ControllBar1);
    PrintSpeedButton->setIcon(PrinterIcon());
    for (QToolButton* button :
         {OpenOneSpeedButton, OpenSpeedButton, SaveSpeedButton, Save_All_SpeedButton, PrintSpeedButton})
        tools->addWidget(button);
    tools->addStretch();
    column->addWidget(ControllBar1);

    WorkPanel = Named(new QWidget(central), "WorkPanel");
    auto* work = new QHBoxLayout(WorkPanel);
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    FileListPanel = Named(new QWidget(WorkPanel), "FileListPanel");
    FileListPanel->setFixedWidth(129);
    auto* listColumn = new QVBoxLayout(FileListPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    FileListBox = Named(new THTMListBox(FileListPanel), "FileListBox");
    listColumn->addWidget(FileListBox);
    work->addWidget(FileListPanel);

    Panel2 = Named(new QWidget(WorkPanel), "Panel2");
    Panel2->setFixedWidth(14);
    auto* barColumn = new QVBoxLayout(Panel2);
    barColumn->setContentsMargins(1, 0, 1, 0);
    PicProgressBar = Named(new QProgressBar(Panel2), "PicProgressBar");
    PicProgressBar->setOrientation(Qt::Vertical);
    PicProgressBar->setTextVisible(false);
    barColumn->addWidget(PicProgressBar);
    work->addWidget(Panel2);

    Panel1 = Named(new QWidget(WorkPanel), "Panel1");
    auto* viewColumn = new QVBoxLayout(Panel1);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    viewColumn->setSpacing(0);
    ViewLEADImage = Named(new TLEADImage(Panel1), "ViewLEADImage");
    ViewLEADImage->SetBackColor(Qt::white);
    ViewLEADImage->SetCenterImage(true);
    viewColumn->addWidget(ViewLEADImage, 1);
    ZoomPanel = Named(new QWidget(Panel1), "ZoomPanel");
    ZoomPanel->setFixedHeight(33);
    auto* zoom = new QHBoxLayout(ZoomPanel);
    zoom->setContentsMargins(6, 2, 6, 2);
    ZoomLabel = Named(new QLabel(QStringLiteral("Zoom"), ZoomPanel), "ZoomLabel");
    ZoomLabel->setMinimumWidth(80);
    ZoomTrackBar = Named(new QSlider(Qt::Horizontal, ZoomPanel), "ZoomTrackBar");
    ZoomTrackBar->setRange(2, 1000);
    ZoomTrackBar->setValue(100);
    ZoomTrackBar->setTickInterval(10);
    ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
    Button1 = Named(new QPushButton(QStringLiteral("100 %"), ZoomPanel), "Button1");
    EinpassenBitBtn = Named(new QPushButton(QStringLiteral("Einpassen"), ZoomPanel), "EinpassenBitBtn");
    zoom->addWidget(ZoomLabel);
    zoom->addWidget(ZoomTrackBar, 1);
    zoom->addWidget(Button1);
    zoom->addWidget(EinpassenBitBtn);
    viewColumn->addWidget(ZoomPanel);
    work->addWidget(Panel1, 1);

    ZuschneidenPanel = new TZuschneidenPanel(WorkPanel);
    SeitenvhLabel = ZuschneidenPanel->SeitenvhLabel;
    SeitenvhEdit = ZuschneidenPanel->SeitenvhEdit;
    ZuschneidenPanel->hide();
    work->addWidget(ZuschneidenPanel);
    RedeyePanel = new TRedeyePanel(WorkPanel);
    RedeyeUndoBitBtn = RedeyePanel->RedeyeUndoBitBtn;
    RedeyePanel->hide();
    work->addWidget(RedeyePanel);
    EffectsPanel = new TOperationsPanel(WorkPanel);
    work->addWidget(EffectsPanel);
    column->addWidget(WorkPanel, 1);

    EXIFMemo = Named(new QPlainTextEdit(central), "EXIFMemo");
    EXIFMemo->setReadOnly(true);
    EXIFMemo->setFixedHeight(120);
    EXIFMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EXIFMemo->hide();
    column->addWidget(EXIFMemo);
    setCentralWidget(central);

    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    setStatusBar(StatusBar1);

    // The hidden helpers: never shown, so client and picture pixels coincide on them.
    ThumbLEADImage = Named(new TLEADImage(this), "ThumbLEADImage");
    TempLEADImage = Named(new TLEADImage(this), "TempLEADImage");
    LEADImage1 = Named(new TLEADImage(this), "LEADImage1");
    LEADImage1->resize(105, 89);
    for (TLEADImage* hidden : {ThumbLEADImage, TempLEADImage, LEADImage1})
        hidden->hide();
}

void TMainForm::BuildMenu() {
    QMenuBar* bar = menuBar();
    const auto menu = [bar](const char* name, const QString& caption) {
        return Named(bar->addMenu(caption), name);
    };
    Datei1 = menu("Datei1", QStringLiteral("Datei"));
    Rotation1 = menu("Rotation1", QStringLiteral("Bildrotation"));
    Bildmanipulation1 = menu("Bildmanipulation1", QStringLiteral("Bildmanipulation"));
    Bildeffekte1 = menu("Bildeffekte1", QStringLiteral("Bildeffekte"));
    RoteAugenentfernen1 = menu("RoteAugenentfernen1", QStringLiteral("Rote Augen entfernen"));
    Stapelbearbeitung1 = menu("Stapelbearbeitung1", QStringLiteral("Stapelbearbeitung"));
    EXIF1 = menu("EXIF1", QStringLiteral("EXIF"));
    Tipps1 = menu("Tipps", QStringLiteral("Tipps"));
    Hilfe1 = menu("Hilfe1", QStringLiteral("Hilfe"));
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");

    // Each area makes, names and connects its own entries; called in the order of the entries
    // within each menu.
    MakeOpenEntries();       // Datei: "Bild öffnen", "Bilderserie öffen"
    MakeSaveEntry();         // Datei: "Bilder speichern"
    MakeOperationsEntries(); // Datei: the undo; Bildrotation, Bildmanipulation, the first four of
                             // Bildeffekte, Rote Augen entfernen, Stapelbearbeitung
    MakePrintEntries();      // Datei: "Bilder drucken"; the print pop-up
    Datei1->addSeparator();
    Programmbeenden1 = Named(Datei1->addAction(QStringLiteral("Programm beenden")), "Programmbeenden1");
    connect(Programmbeenden1, &QAction::triggered, this, &QWidget::close);
    MakeEffectEntries(); // Bildeffekte: the 21 effects after a separator
    MakeInfoEntry();     // EXIF
    MakeTipsEntries();   // Tipps, Hilfe
}

void TMainForm::FormCreate() {
    TempFolder = WorkspaceFiles::TempFolder(ProgramFolder);
    ThumbFolder = WorkspaceFiles::ThumbFolder(ProgramFolder);
    // A second program on this workspace would delete the first one's thumbnails and series
    // copies under its hands: it stops before touching anything. The lock lies within the temp
    // folder, which is made first for it.
    if (!MakeWorkspaceFolder(TempFolder))
        return;
    if (!LockWorkspace()) {
        anotherProgramRunning = true;
        prompts.Message(
            Prompts::Kind::Warning,
            QStringLiteral("Korvelle läuft bereits mit dem Programmordner \"%1\". Bitte arbeiten Sie "
                           "im geöffneten Korvelle-Fenster weiter; dieses Programm wird beendet.")
                .arg(QDir::toNativeSeparators(ProgramFolder)),
            QStringLiteral("Korvelle"));
        return;
    }
    // Hints at once, for ten seconds.
    setToolTipDuration(10000);
    ZuschneidenPanel->ShowRatioField(MasterMode());
    PicProgressBar->hide();
    if (!MakeWorkspaceFolder(ThumbFolder))
        return;
    setWindowTitle(QStringLiteral("Korvelle"));
    FileListBox->SetItemHeight(kThumbnailHeight);
    DeleteFiles(ThumbFolder + QLatin1Char('*'));

    // The panel, saving, printing and the editing menus wait for the first opened picture.
    EnablePictureCommands(false);
    // The eye colour list shows its first colour instead of the design's text.
    RedeyePanel->ComboBox1->setCurrentIndex(0);
    SetUndoControls(false, false);

    const QString marker = WorkspaceFiles::FirstStartMarker(ProgramFolder);
    if (!QFile::exists(marker)) {
        openDialogFolder = ContentFolder + QStringLiteral("Beispiele/");
        // A folder that cannot take the marker only means the examples are offered again.
        WorkspaceFiles::WriteMarker(marker);
    }
}

bool TMainForm::MasterMode() const {
    return RunMode == QLatin1String("master");
}

bool TMainForm::MakeWorkspaceFolder(const QString& folder) {
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return true;
    workspaceFailed = true;
    prompts.Message(Prompts::Kind::Error,
                    QStringLiteral("E/A-Fehler: Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder),
                    QStringLiteral("Korvelle"));
    return false;
}

namespace {

// Whether the program that wrote a lock still runs: on another computer (a shared folder) that
// cannot be told, so it counts as running.
bool LockOwnerRuns(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return false;
    if (host != QSysInfo::machineHostName())
        return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

bool TMainForm::LockWorkspace() {
    const QString lock = WorkspaceFiles::WorkspaceLock(ProgramFolder);
    QDir().mkpath(QFileInfo(lock).path());
    workspaceLock = std::make_unique<QLockFile>(lock);
    // Only a dead owner makes a lock stale: a program that has run for hours still holds it.
    workspaceLock->setStaleLockTime(0);
    if (workspaceLock->tryLock(0))
        return true;
    if (workspaceLock->error() == QLockFile::LockFailedError && LockOwnerRuns(*workspaceLock))
        return false;
    // No lock can be taken here: the folder cannot be written, or a dead program's lock cannot be
    // removed. The program runs all the same, and the user learns what is not guarded.
    workspaceLock.reset();
    prompts.Message(Prompts::Kind::Warning,
                    QStringLiteral("Der Arbeitsordner \"%1\" kann nicht gesperrt werden. Korvelle startet "
                                   "trotzdem; bitte starten Sie es nicht ein zweites Mal mit diesem "
                                   "Programmordner, solange es läuft.")
                        .arg(QDir::toNativeSeparators(TempFolder)),
                    QStringLiteral("Korvelle"));
    return true;
}

void TMainForm::DeleteFiles(const QString& pattern) {
    const TBusyCursor busy;
    QDir folder(SeriesNames::FolderOf(pattern));
    // The program writes these names itself, so the mask is matched case-sensitively.
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    folder.setNameFilters({SeriesNames::FileNamePart(pattern)});
    for (const QString& name : folder.entryList())
        QFile::remove(folder.filePath(name));
}

void TMainForm::FormClose() {
    for (const QString& pattern : WorkspaceFiles::PatternsRemovedAtClose(ProgramFolder))
        DeleteFiles(pattern);
    DropBatchUndo();
}

void TMainForm::FormActivate() {
    // The work area is laid out to fill the window already; what remains is the tips offer.
    ShowTipsOnActivation();
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    else if (event->type() == QEvent::Show && !event->spontaneous())
        FormShow();
    // The status line changes only when the program writes it: the empty status tips of the
    // menus would otherwise erase the picture information.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The workspace belongs to the other program: nothing to offer, nothing to clean up.
    if (anotherProgramRunning) {
        event->accept();
        return;
    }
    // The save offer never cancels the close.
    OfferSave();
    FormClose();
    event->accept();
}
