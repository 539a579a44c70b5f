// Saving the current picture or the whole series, and the save offer before work would be lost.
// Pictures go back in their source format; TIFF, GIF and BMP are converted on the hidden
// LEADImage1, so the view keeps showing the current picture. A picture the user never edited goes
// back as the bytes of the user's own file, so saving never makes it worse.
#include "BusyCursor.h"
#include "Codecs.h"
#include "FailureReport.h"
#include "FolderEntries.h"
#include "LEADImage.h"
#include "LeadImageError.h"
#include "Named.h"
#include "ProgressScope.h"
#include "SaveFormats.h"
#include "SeriesNames.h"
#include "SeriesOrigins.h"
#include "fMain.h"
#include "fWizardSave.h"
#include "fWizardSave2.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

#include <new>

using SeriesNames::DisplayName;
using SeriesNames::FolderOf;
using SeriesNames::WithBackslash;

namespace {

QString ReplaceQuestion(const QString& target) {
    return QStringLiteral("Bild ") + target + QStringLiteral(" exitiert bereits.") + QLatin1Char('\r') +
           QStringLiteral("Möchten Sie es ersetzen?");
}

QString FailureText(const QString& target, const QString& reason) {
    return QStringLiteral("Das Bild \"%1\" konnte nicht gespeichert werden.\n%2")
        .arg(target, reason.trimmed());
}

// The series copy's bytes, written safely (through a temporary file that then replaces the
// target). Returns the reason of a failure, or nothing.
QString CopyBytes(const QString& source, const QString& target) {
    // Read whole before the target is replaced (it may be the same file), and never a part of a
    // file that shrinks meanwhile.
    try {
        Codecs::WriteFile(target, Codecs::ReadFileBytes(source));
    } catch (const Codecs::CodecError& error) {
        return QString::fromUtf8(error.what());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Der Arbeitsspeicher reicht für dieses Bild nicht aus.");
    }
    return QString();
}

// A format this computer cannot encode (a HEIC or AVIF where the library lacks its encoder) is
// offered as JPEG instead. Only a picture that must be encoded needs the encoder: one the user never
// edited is written as the user's own bytes.
bool NeedsMissingEncoder(TSeriesOrigins& origins, const QString& copy, const SaveFormats::Output& output) {
    return !output.byteCopy && !Codecs::CanWrite(output.format) && origins.UntouchedSource(copy, output).isEmpty();
}

QString CannotWriteText(int format) {
    return QStringLiteral("Auf diesem Computer kann Korvelle keine %1-Dateien schreiben: Es fehlt der "
                          "Kodierer dafür.")
        .arg(format == Codecs::kFormatAvif ? QStringLiteral("AVIF") : QStringLiteral("HEIC"));
}

// The name with ".jpg" for its extension, and how a JPEG is written: the series copy's bytes.
QString AsJpeg(const QString& target) {
    const QString name = SeriesNames::FileNamePart(target);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return target.left(target.size() - name.size()) + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".jpg");
}
const SaveFormats::Output kJpegCopy{true, 0, 0, 0};

// Writes target from the series copy as the table says; a picture the user never edited, saved
// in its own file's format, as that file's bytes. Returns the reason of a failure, or nothing.
// The engine writes its files safely itself.
QString WriteFromCopy(TLEADImage& converter, TSeriesOrigins& origins, const QString& copy,
                      const QString& target, const SaveFormats::Output& output) {
    const TBusyCursor busy;
    const QString untouched = origins.UntouchedSource(copy, output);
    if (!untouched.isEmpty()) {
        const QString failure = CopyBytes(untouched, target);
        if (failure.isEmpty())
            origins.SourceWritten(copy, target);
        return failure;
    }
    if (output.byteCopy)
        return CopyBytes(copy, target);
    try {
        converter.Load(copy);
        converter.Save(target, output.format, output.bits, output.qualityFactor);
    } catch (const ELeadImageError& error) {
        return error.Message();
    }
    return QString();
}

} // namespace

void TMainForm::MakeSaveEntry() {
    Bilderspeichern1 = Named(Datei1->addAction(QStringLiteral("Bilder speichern")), "Bilderspeichern1");
    connect(Bilderspeichern1, &QAction::triggered, this, &TMainForm::SaveSpeedButtonClick);
}

void TMainForm::ConnectSaving() {
    SaveWizzard = new TSaveWizzard(ContentFolder, this);
    SaveWizzard2 = new TSaveWizzard2(ContentFolder, this);
    connect(SaveWizzard2, &TSaveWizzard2::AskBeforeReplaceChanged, this,
            [this](bool ask) { AskBeforeReplace = ask; });

    SaveDialog2.caption = QStringLiteral("Alle Bilder in einen Ordner speichern");
    SaveDialog2.fileName =
        QStringLiteral("Bitte wählen Sie einen Ordner in welchen alle Bilder gespeichert werden!");
    SaveDialog2.filter = QStringLiteral("ORDNER (*.Ordner)");
    SaveDialog2.defaultSuffix = QStringLiteral("jpg");
    // The program asks its own question before it replaces a file; the dialog's would be a second.
    SaveDialog2.confirmOverwrite = false;

    connect(SaveSpeedButton, &QToolButton::clicked, this, &TMainForm::SaveSpeedButtonClick);
    connect(Save_All_SpeedButton, &QToolButton::clicked, this, &TMainForm::Save_All_SpeedButtonClick);
}

void TMainForm::OfferSave() {
    // The opening or closing that asked goes on whatever the answer.
    if (Changed && prompts.ShowModal(SaveWizzard) == QDialog::Accepted)
        SaveSeries();
}

void TMainForm::SaveSpeedButtonClick() {
    SaveCurrent();
}

void TMainForm::Save_All_SpeedButtonClick() {
    SaveSeries();
}

void TMainForm::SaveCurrent() {
    SaveDialog2.caption = QStringLiteral("Bild speichern");
    BackToOperationsPanel();

    const QString copyName = SeriesNames::ShownCopyName(CurrentFile);
    SaveDialog2.fileName = WithBackslash(FolderOf(SaveDialog2.fileName)) + DisplayName(copyName);
    SaveDialog2.filter = SeriesNames::PictureFilter();
    SaveDialog2.defaultSuffix = QStringLiteral("jpg");
    const QString target = prompts.SaveFile(this, SaveDialog2);
    if (target.isEmpty())
        return;
    // The next dialog starts in the folder chosen now.
    SaveDialog2.fileName = target;
    SaveDialog2.folder = FolderOf(target);

    // What cannot be written is said before the user is asked to replace anything.
    const QString source = TempFolder + copyName;
    if (!QFileInfo(source).isFile()) {
        prompts.Message(
            Prompts::Kind::Warning,
            QStringLiteral("Das Bild \"%1\" wurde nicht gespeichert: Seine bearbeitete Kopie \"%2\" "
                           "fehlt im Ordner für bearbeitete Bilder.")
                .arg(target, source),
            windowTitle());
        return;
    }
    const std::optional<SaveFormats::Output> output =
        SaveFormats::ForTarget(SeriesNames::FileNamePart(target));
    if (!output) {
        prompts.Message(
            Prompts::Kind::Warning,
            QStringLiteral("Das Bild \"%1\" wurde nicht gespeichert: Bitte wählen Sie einen Namen mit "
                           "der Endung .jpg, .jpeg, .tif, .tiff, .bmp, .gif, .png, .webp, .heic, .heif oder "
                           ".avif.")
                .arg(target),
            windowTitle());
        return;
    }

    QString written = target;
    SaveFormats::Output how = *output;
    if (NeedsMissingEncoder(seriesOrigins, source, how)) {
        const QString question = CannotWriteText(how.format) +
                                 QStringLiteral("\n\nSoll das Bild stattdessen als JPEG-Bild \"%1\" gespeichert werden?")
                                     .arg(AsJpeg(target));
        if (prompts.Message(Prompts::Kind::Question, question, windowTitle(), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return;
        written = AsJpeg(target);
        how = kJpegCopy;
    }

    if (QFileInfo::exists(written)) {
        SaveWizzard2->SetAskForAllVisible(false);
        SaveWizzard2->SetInfo(ReplaceQuestion(written));
        if (prompts.ShowModal(SaveWizzard2) != QDialog::Accepted)
            return;
    }

    const QString failure = WriteFromCopy(*LEADImage1, seriesOrigins, source, written, how);
    if (!failure.isEmpty()) {
        prompts.Message(Prompts::Kind::Error, FailureText(written, failure), windowTitle());
        return;
    }
    Changed = false;
    prompts.Message(Prompts::Kind::Information, QStringLiteral("Bild wurde gespeichert!"), windowTitle());
}

void TMainForm::SaveSeries() {
    SaveDialog2.caption = QStringLiteral("Alle Bilder in einen Ordner speichern");
    SaveDialog2.fileName =
        QStringLiteral("Bitte wählen Sie den Ordner in welchen die Bilder gespeichert werden!");
    SaveDialog2.filter = SeriesNames::PictureFilter();
    SaveDialog2.defaultSuffix = QStringLiteral("jpg");
    // A real folder chooser, not a file dialog with a made-up name: it starts in the folder chosen
    // last, else in the folder the pictures came from.
    const QString chosen = prompts.ChooseFolder(
        this, SaveDialog2.caption, SaveDialog2.folder.isEmpty() ? SourceFolder : SaveDialog2.folder);
    if (chosen.isEmpty())
        return;
    const QString folder = WithBackslash(chosen);
    SaveDialog2.fileName = folder;
    SaveDialog2.folder = chosen;

    repaint();
    AskBeforeReplace = true;
    // The pictures of the series: "." and ".." name folders, and other entries are no series
    // copies; the progress counts only what is written, so it ends at 100 %.
    QStringList entries = FolderEntries(TempFolder);
    entries.removeIf([](const QString& entry) {
        return entry.startsWith(QLatin1Char('.')) || !SaveFormats::ForSeriesCopy(entry);
    });
    FileTotal = int(entries.size());
    FileDone = 0;

    int attempted = 0;
    QStringList failures;
    // Asked once a run: whether pictures in a format this computer cannot write go as JPEG.
    std::optional<bool> jpegInstead;
    const TProgressScope progress(*PicProgressBar);
    for (const QString& entry : entries) {
        QString name = DisplayName(entry);
        QString target = folder + name;
        SaveFormats::Output output = *SaveFormats::ForSeriesCopy(entry);
        if (NeedsMissingEncoder(seriesOrigins, TempFolder + entry, output)) {
            if (!jpegInstead)
                jpegInstead = prompts.Message(Prompts::Kind::Question,
                                              CannotWriteText(output.format) +
                                                  QStringLiteral("\n\nSollen diese Bilder stattdessen als "
                                                                 "JPEG-Bilder gespeichert werden (\"%1\")?")
                                                      .arg(SeriesNames::FileNamePart(AsJpeg(target))),
                                              windowTitle(), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
            if (!*jpegInstead) {
                ++attempted;
                failures.append(FailureText(target, CannotWriteText(output.format)));
                continue;
            }
            target = AsJpeg(target);
            name = SeriesNames::FileNamePart(target);
            output = kJpegCopy;
        }
        if (AskBeforeReplace && QFileInfo::exists(target)) {
            SaveWizzard2->SetAskForAllVisible(true);
            SaveWizzard2->SetInfo(ReplaceQuestion(target));
            if (prompts.ShowModal(SaveWizzard2) != QDialog::Accepted)
                continue;
        }
        repaint();

        ++FileDone;
        const int percent = SeriesNames::ProgressPercent(FileDone, FileTotal);
        ShowProgress(QStringLiteral("Datei speichern: %1  %2 %  Bitte warten...").arg(name).arg(percent),
                     percent);

        ++attempted;
        // A failed picture is reported at the end; the others are still written.
        const QString failure = WriteFromCopy(*LEADImage1, seriesOrigins, TempFolder + entry, target, output);
        if (!failure.isEmpty())
            failures.append(FailureText(target, failure));
    }

    if (failures.isEmpty()) {
        Changed = false;
        prompts.Message(Prompts::Kind::Information, QStringLiteral("Alle Bilder wurde gespeichert!"),
                        windowTitle());
    } else {
        // A series written into a read-only folder fails for every picture: the list is cut short.
        const QString heading = QStringLiteral("%1 von %2 Bildern konnten nicht gespeichert werden:\n\n")
                                    .arg(failures.size())
                                    .arg(attempted);
        prompts.Message(Prompts::Kind::Error,
                        FailureReport::ListText(heading, failures, QStringLiteral("\n\n")), windowTitle());
    }
    FileTotal = 0;
    FileDone = 0;
    // The save is over: the line describes the picture shown again.
    ShowPictureInfo();
}
