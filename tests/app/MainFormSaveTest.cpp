// Saving the current picture and the series: the proposed names, the formats written, the
// file-exists prompt, the save offer before closing, and what a failed save tells the user.
#include "CameraMetadata.h"
#include "CodecInternal.h"
#include "Codecs.h"
#include "FakePrompts.h"
#include "FileSizeLimit.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "Metadata.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "OrientedJpeg.h"
#include "SeriesFixtures.h"
#include "SeriesNames.h"
#include "SmallFileSystem.h"
#include "TempDir.h"
#include "WorkspaceFiles.h"
#include "fMain.h"
#include "fSize.h"
#include "fWizardSave.h"
#include "fWizardSave2.h"

#include <QAction>
#include <QCheckBox>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// An ASSERT in a void helper ends only this helper, not the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// One answer of the file-exists prompt: optionally tick "Alle Bilder", then close it with result.
// The prompt is shown for real meanwhile, so its reset at showing takes part.
struct Answer {
    // Whether "Alle Bilder" is ticked before the prompt closes.
    bool tickAll;
    // The QDialog result the prompt returns, Accepted for Speichern and Rejected for Abbrechen.
    int result;
};

// Saves go into target. questions and allOffered record, per file-exists prompt, the text shown
// and whether "Alle Bilder" was offered.
class SaveTest : public MainWindowTest {
protected:
    QString Target(const QString& name) const { return target.File(name); }
    QString Copy(const QString& name) const { return form.TempFolder + name; }

    // After opening, the prompt and status records are cleared, so each test sees only what its
    // own saves produce.
    void OpenSeries(const QString& chosen) {
        prompts.openAnswers.enqueue({chosen});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        prompts.messages.clear();
        prompts.fileRequests.clear();
        prompts.folderRequests.clear();
        statusTexts.clear();
    }

    void ScriptReplace(const QList<Answer>& answers) {
        // One queued step per answer; the prompts are consumed in the order the saves ask them.
        for (const Answer& answer : answers)
            prompts.dialogSteps.enqueue([this, answer](QDialog* dialog) {
                auto* prompt = qobject_cast<TSaveWizzard2*>(dialog);
                EXPECT_NE(prompt, nullptr);
                if (!prompt)
                    return int(QDialog::Rejected);
                // Showing the prompt runs its reset on showing before its text and checkbox are
                // read and the tick is set.
                prompt->show();
                questions.append(prompt->Info());
                // A visible checkbox means "Alle Bilder" was offered for this question.
                allOffered.append(!prompt->AskForSaveCheckBox->isHidden());
                if (answer.tickAll)
                    prompt->AskForSaveCheckBox->setChecked(true);
                prompt->hide();
                return answer.result;
            });
    }

    // Opens the photo, turns it in its compressed data and back, resizes it to 48 x 32 (a new
    // encode) and saves it with both commands, the current picture as single: both files, each in
    // the photo's format, carry its camera data made true for the new size.
    void ExpectCameraDataSurviveEditsAndBothSaves(const QString& name, const QString& single) {
        OpenSeries(Source(name));
        form.RotateFlip(QStringLiteral("90"));
        form.RotateFlip(QStringLiteral("-90"));
        prompts.dialogSteps.enqueue([](QDialog* dialog) {
            // Unchecked cast: this step runs only for the size dialog that Image10 opens below.
            auto* size = static_cast<TSizeForm*>(dialog);
            // 96 x 64 resized to width 48 keeps the ratio, giving the 48 x 32 checked for both
            // saved files.
            size->SpinEdit1->setValue(48);
            QTest::mouseClick(size->SaveBitBtn, Qt::LeftButton);
            return size->result();
        });
        QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image10")), Qt::LeftButton);
        ASSERT_EQ(form.ViewLEADImage->BitmapWidth(), 48);

        prompts.saveAnswers.enqueue(Target(single));
        // The single save is done before the series save, into the same target folder.
        form.SaveCurrent();
        prompts.folderAnswers.enqueue(target.Path());
        form.Save_All_SpeedButton->click();
        for (const QString& saved : {single, name}) {
            SCOPED_TRACE(saved.toStdString());
            const QByteArray file = FileBytes(Target(saved));
            // A TIFF file starts with the byte-order mark "II" or "MM", so this holds exactly when
            // the name ends in .tif.
            EXPECT_EQ(file.startsWith("II") || file.startsWith("MM"), saved.endsWith(QStringLiteral(".tif")));
            ExpectPhoneDataIn(file, QSize(48, 32));
            const QImage written = Codecs::DecodePicture(file).image;
            EXPECT_EQ(written.size(), QSize(48, 32));
            EXPECT_TRUE(ShowsCornersUpright(written));
        }
    }

    // The file-exists text shown for a full path, with a carriage return between its two
    // sentences.
    QString Question(const QString& file) const {
        return QStringLiteral("Bild ") + file +
               QStringLiteral(" exitiert bereits.\rMöchten Sie es ersetzen?");
    }

    TempDir target;
    QStringList questions;
    QList<bool> allOffered;
};

TEST_F(SaveTest, TheCurrentPictureIsProposedUnderItsSourceNameAndWrittenInItsFormat) {
    // The dialog as designed, before either save has set it.
    EXPECT_EQ(form.SaveDialog2.caption, QStringLiteral("Alle Bilder in einen Ordner speichern"));
    EXPECT_EQ(form.SaveDialog2.fileName,
              QStringLiteral("Bitte wählen Sie einen Ordner in welchen alle Bilder gespeichert werden!"));
    EXPECT_EQ(form.SaveDialog2.filter, QStringLiteral("ORDNER (*.Ordner)"));
    EXPECT_EQ(form.SaveDialog2.defaultSuffix, QStringLiteral("jpg"));

    WriteTestPicture(Source(QStringLiteral("foto.tif")));
    OpenSeries(Source(QStringLiteral("foto.tif")));
    // An edit: the series copy holds a new picture and is the current file.
    WriteTestPicture(Copy(QStringLiteral("foto_tiff.jpg")), 32, 24);
    form.CurrentFile = Copy(QStringLiteral("foto_tiff.jpg"));
    form.Changed = true;

    prompts.saveAnswers.enqueue(Target(QStringLiteral("foto.tif")));
    form.SaveSpeedButton->click();

    ASSERT_EQ(prompts.fileRequests.size(), 1);
    const Prompts::FileRequest& request = prompts.fileRequests[0];
    EXPECT_EQ(request.caption, QStringLiteral("Bild speichern"));
    // The first proposal is the source file's name alone, with no folder.
    EXPECT_EQ(request.fileName, QStringLiteral("foto.tif"));
    EXPECT_EQ(request.filter,
              QStringLiteral("Alle Bilddateien (*.jpg *.jpeg *.bmp *.tif *.tiff *.gif *.png *.webp *.heic *.heif "
                             "*.avif *.JPG *.JPEG *.BMP *.TIF *.TIFF *.GIF *.PNG *.WEBP *.HEIC *.HEIF *.AVIF)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("jpg"));
    // The program's own question is the only one before a file is replaced.
    EXPECT_FALSE(request.confirmOverwrite);
    const Codecs::LoadedPicture tiff = Codecs::ReadPicture(Target(QStringLiteral("foto.tif")));
    // Although the series copy is a JPEG, a .tif name is written as an LZW TIFF of the copy's 32 x
    // 24 picture.
    EXPECT_EQ(tiff.info.format, Codecs::kFormatTifLzw);
    EXPECT_EQ(tiff.image.size(), QSize(32, 24));
    EXPECT_FALSE(form.Changed);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Information);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Bild wurde gespeichert!"));

    // The menu item saves too; the dialog starts in the folder chosen before, and a JPEG name
    // gets the series copy byte for byte.
    prompts.saveAnswers.enqueue(Target(QStringLiteral("foto.jpg")));
    form.Bilderspeichern1->trigger();
    ASSERT_EQ(prompts.fileRequests.size(), 2);
    // The second proposal is the full path chosen the first time, so the dialog opens in that
    // folder.
    EXPECT_EQ(prompts.fileRequests[1].fileName, Target(QStringLiteral("foto.tif")));
    // A .jpg target receives the series copy's bytes unchanged, with no decoding or re-encoding.
    EXPECT_EQ(FileBytes(Target(QStringLiteral("foto.jpg"))),
              FileBytes(Copy(QStringLiteral("foto_tiff.jpg"))));
    // No file-exists prompt was needed, since neither target existed before.
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
}

TEST_F(SaveTest, TheCurrentPictureReplacesAnExistingFileOnlyAfterSpeichern) {
    WriteTestPicture(Source(QStringLiteral("foto.jpg")));
    OpenSeries(Source(QStringLiteral("foto.jpg")));
    const QByteArray old("alt");
    struct Case {
        int answer;
        bool replaced;
    } cases[] = {{QDialog::Rejected, false}, {QDialog::Accepted, true}};
    for (const Case& c : cases) {
        // The old file is written again each round, so every case starts with a file to replace.
        WriteBytes(Target(QStringLiteral("foto.jpg")), old);
        form.Changed = true;
        prompts.messages.clear();
        questions.clear();
        allOffered.clear();
        ScriptReplace({{false, c.answer}});
        prompts.saveAnswers.enqueue(Target(QStringLiteral("foto.jpg")));
        form.SaveCurrent();

        EXPECT_EQ(questions, QStringList{Question(Target(QStringLiteral("foto.jpg")))});
        // A series of one picture never offers "Alle Bilder".
        EXPECT_EQ(allOffered, QList<bool>{false}); // one picture: no "Alle Bilder"
        EXPECT_EQ(FileBytes(Target(QStringLiteral("foto.jpg"))),
                  c.replaced ? FileBytes(Copy(QStringLiteral("foto.jpg"))) : old);
        // Changed is cleared only when the file was actually written.
        EXPECT_EQ(form.Changed, !c.replaced);
        EXPECT_EQ(prompts.Texts(),
                  c.replaced ? QStringList{QStringLiteral("Bild wurde gespeichert!")} : QStringList());
    }
}

TEST_F(SaveTest, TheSeriesIsWrittenInItsSourceFormatsWhileTheViewKeepsTheCurrentPicture) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 64, 48);
    WriteTestPicture(Source(QStringLiteral("b.tif")), 40, 30);
    WriteTestPicture(Source(QStringLiteral("c.gif")), 20, 10);
    OpenSeries(Source(QStringLiteral("a.jpg")));
    form.Changed = true;

    prompts.folderAnswers.enqueue(target.Path());
    form.Save_All_SpeedButton->click();

    // A folder chooser, starting in the folder the pictures came from.
    EXPECT_TRUE(prompts.fileRequests.isEmpty());
    ASSERT_EQ(prompts.folderRequests.size(), 1);
    EXPECT_EQ(prompts.folderRequests[0].caption, QStringLiteral("Alle Bilder in einen Ordner speichern"));
    EXPECT_EQ(prompts.folderRequests[0].folder, form.SourceFolder);
    // Each picture keeps its name and source format in the target folder.
    EXPECT_EQ(FilesIn(target.Path()), (QStringList{"a.jpg", "b.tif", "c.gif"}));
    EXPECT_EQ(FileBytes(Target(QStringLiteral("a.jpg"))), FileBytes(Copy(QStringLiteral("a.jpg"))));
    const Codecs::LoadedPicture tiff = Codecs::ReadPicture(Target(QStringLiteral("b.tif")));
    EXPECT_EQ(tiff.info.format, Codecs::kFormatTifLzw);
    EXPECT_EQ(tiff.image.size(), QSize(40, 30));
    const Codecs::LoadedPicture gif = Codecs::ReadPicture(Target(QStringLiteral("c.gif")));
    EXPECT_EQ(gif.info.format, Codecs::kFormatGif);
    // The GIF is written with an 8-bit palette.
    EXPECT_EQ(gif.info.bits, 8);
    EXPECT_EQ(gif.image.size(), QSize(20, 10));

    // Writing the series does not change what the view shows: it still shows a.jpg at 64 x 48.
    EXPECT_EQ(form.ShownFile, QStringLiteral("a.jpg"));
    EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 64);
    EXPECT_EQ(form.ViewLEADImage->BitmapHeight(), 48);

    // Only the pictures count, so the last one reaches 100 %; then the line describes the picture
    // shown again.
    EXPECT_EQ(statusTexts.mid(0, 3), (QStringList{"Datei speichern: a.jpg  33 %  Bitte warten...",
                                                  "Datei speichern: b.tif  67 %  Bitte warten...",
                                                  "Datei speichern: c.gif  100 %  Bitte warten..."}));
    EXPECT_TRUE(form.StatusBar1->currentMessage().contains(QStringLiteral("64x48")))
        << form.StatusBar1->currentMessage().toStdString();
    EXPECT_TRUE(form.PicProgressBar->isHidden());
    // The progress counters return to 0 and the bar is hidden once the series is written.
    EXPECT_EQ(form.FileTotal, 0);
    EXPECT_EQ(form.FileDone, 0);
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Alle Bilder wurde gespeichert!")});
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
}

TEST_F(SaveTest, APhonePhotosCameraDataSurviveEditsAndBothSaves) {
    // Taken upright: stored on its side with orientation 6, the date, camera, exposure, GPS, an
    // XMP packet, a colour profile and the camera's thumbnail.
    WriteBytes(Source(QStringLiteral("foto.jpg")),
               WithCameraData(Codecs::EncodePicture(StoredFor(CornerMarked(96, 64), 6), Codecs::kFormatJpeg422, 24, 2),
                              QSize(64, 96), 6));
    ExpectCameraDataSurviveEditsAndBothSaves(QStringLiteral("foto.jpg"), QStringLiteral("einzeln.jpg"));
}

TEST_F(SaveTest, ATiffsCameraDataSurviveEditsAndBothSaves) {
    // A scanned or developed photo as a TIFF, with the same data in the TIFF's own tags.
    const Codecs::LoadedPicture scanned = Codecs::DecodePicture(
        WithCameraData(Codecs::EncodePicture(CornerMarked(96, 64), Codecs::kFormatJpeg422, 24, 2), QSize(96, 64), 1));
    WriteBytes(Source(QStringLiteral("scan.tif")),
               Codecs::EncodePicture(scanned.image, Codecs::kFormatTifLzw, 24, 2, scanned.metadata));
    ExpectCameraDataSurviveEditsAndBothSaves(QStringLiteral("scan.tif"), QStringLiteral("einzeln.tif"));
}

TEST_F(SaveTest, AWideGamutPhotoIsShownInItsColoursAndWrittenWithItsProfile) {
    // A phone photo in Display P3, of one colour that sRGB holds with other numbers.
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    QImage picture(96, 64, QImage::Format_BGR888);
    picture.fill(QColor(128, 200, 100));
    const QByteArray jpeg = Codecs::EncodePicture(picture, Codecs::kFormatJpeg422, 24, 2);
    // The profile segments go right after the two-byte JPEG start marker, ahead of the rest of the
    // file.
    WriteBytes(Source(QStringLiteral("p3.jpg")), jpeg.left(2) + IccSegments(profile) + jpeg.mid(2));
    // stored is the colour as the file's numbers give it; onScreen is what those numbers mean in
    // P3, shown on screen.
    const QColor stored = Codecs::DecodePicture(jpeg).image.pixelColor(48, 32);
    const QColor onScreen = DisplayP3OnScreen(stored);
    // Allows 3 levels per channel between a shown colour and the expected one.
    const auto expectNear = [](QColor shown, QColor expected) {
        EXPECT_NEAR(shown.red(), expected.red(), 3);
        EXPECT_NEAR(shown.green(), expected.green(), 3);
        EXPECT_NEAR(shown.blue(), expected.blue(), 3);
    };
    OpenSeries(Source(QStringLiteral("p3.jpg")));

    // The view and the list's thumbnail (a file without a profile) show the screen's colours.
    const QImage shown = form.ViewLEADImage->grab().toImage();
    expectNear(shown.pixelColor(form.ViewLEADImage->DisplayRect().center()), onScreen);
    const QImage thumbnail =
        Codecs::ReadPicture(WorkspaceFiles::ThumbnailName(form.ThumbFolder, QStringLiteral("p3.jpg"))).image;
    expectNear(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2), onScreen);

    // Turned and saved, the photo keeps its own numbers and its profile, converted by nobody.
    form.RotateFlip(QStringLiteral("90"));
    const QImage turned = form.ViewLEADImage->grab().toImage();
    expectNear(turned.pixelColor(form.ViewLEADImage->DisplayRect().center()), onScreen);
    prompts.folderAnswers.enqueue(target.Path());
    form.Save_All_SpeedButton->click();
    const QByteArray saved = FileBytes(Target(QStringLiteral("p3.jpg")));
    EXPECT_EQ(Metadata::IccProfile(Metadata::OfJpeg(saved)), profile);
    // After the quarter turn the picture is 64 x 96, so (32, 48) is its centre; the saved numbers
    // must still be the stored ones.
    expectNear(Codecs::DecodePicture(saved).image.pixelColor(32, 48), stored);
}

TEST_F(SaveTest, UntouchedPicturesAreWrittenAsTheUsersOwnFilesAndEditedOnesConverted) {
    const QStringList names{"a.jpg", "b.bmp", "c.gif", "d.tif", "e.tif"};
    for (const QString& name : names)
        WriteTestPicture(Source(name), 48, 36);
    QMap<QString, QByteArray> original;
    for (const QString& name : names)
        original[name] = FileBytes(Source(name));
    OpenSeries(Source(QStringLiteral("a.jpg")));
    // e.tif is turned and turned back: edited all the same.
    form.FileListBox->SetItemIndex(4);
    form.FileListBoxClick();
    form.Timer2Timer();
    form.RotateFlip(QStringLiteral("180"));
    form.RotateFlip(QStringLiteral("180"));

    // Untouched files must match their sources byte for byte; the edited e.tif must differ and be
    // an LZW TIFF.
    const auto expectWritten = [&](const QString& folder, const char* when) {
        for (const QString name : {"a.jpg", "b.bmp", "c.gif", "d.tif"})
            EXPECT_EQ(FileBytes(folder + name), original[name]) << when << " " << name.toStdString();
        const QString edited = folder + QStringLiteral("e.tif");
        EXPECT_NE(FileBytes(edited), original[QStringLiteral("e.tif")]) << when;
        EXPECT_EQ(Codecs::ReadPicture(edited).info.format, Codecs::kFormatTifLzw) << when;
    };
    prompts.folderAnswers.enqueue(target.Path());
    form.SaveSeries();
    expectWritten(target.Path() + QLatin1Char('/'), "into another folder: ");

    // Into the folder the pictures came from, replacing them: the untouched files stay as they
    // were, and stay recognised as the user's own files for the next save.
    ScriptReplace({{true, QDialog::Accepted}});
    prompts.folderAnswers.enqueue(source.Path());
    form.SaveSeries();
    expectWritten(form.SourceFolder, "into the source folder: ");
    // Each folder chooser started in the folder chosen before.
    ASSERT_EQ(prompts.folderRequests.size(), 2);
    // The second folder chooser starts in the folder chosen for the first save.
    EXPECT_EQ(prompts.folderRequests[1].folder, target.Path());
    TempDir again;
    prompts.folderAnswers.enqueue(again.Path());
    // A third save elsewhere still copies b, c and d byte for byte, so writing over the originals
    // did not turn them into edited pictures.
    form.SaveSeries();
    for (const QString name : {"b.bmp", "c.gif", "d.tif"})
        EXPECT_EQ(FileBytes(again.File(name)), original[name]) << name.toStdString();
}

TEST_F(SaveTest, PhoneAndWebPicturesOpenUprightAndAreSavedInTheirOwnFormats) {
    // A phone's HEIC stored on its side (turned in the file and in its EXIF), an AVIF, a WebP
    // and a PNG with a transparent half.
    const QImage upright = CornerMarked(96, 64);
    // Only the camera metadata is kept, taken from a JPEG made with WithCameraData for a 64 x 96
    // stored picture with orientation 6.
    const QByteArray phoneData =
        Codecs::DecodePicture(WithCameraData(Codecs::EncodePicture(QImage(64, 96, QImage::Format_BGR888),
                                                                   Codecs::kFormatJpeg422, 24, 4),
                                             QSize(64, 96), 6))
            .metadata;
    WriteBytes(Source(QStringLiteral("a.heic")),
               Codecs::Detail::EncodeHeif(StoredFor(upright, 6), false, 90, phoneData, 6));
    WriteBytes(Source(QStringLiteral("b.avif")), Codecs::EncodePicture(upright, Codecs::kFormatAvif, 24, 4));
    WriteBytes(Source(QStringLiteral("c.webp")), Codecs::EncodePicture(upright, Codecs::kFormatWebp, 24, 4));
    QImage clear(96, 64, QImage::Format_ARGB32);
    clear.fill(qRgba(0, 0, 255, 0));
    clear.save(Source(QStringLiteral("d.png")));
    const QStringList names{"a.heic", "b.avif", "c.webp", "d.png"};
    QMap<QString, QByteArray> original;
    for (const QString& name : names)
        original[name] = FileBytes(Source(name));

    OpenSeries(Source(QStringLiteral("a.heic")));
    // All four files form one series.
    ASSERT_EQ(form.FileListBox->Count(), 4);
    // The EXIF panel shows the phone's camera data, which its series copy carries.
    form.EXIF1Click();
    form.Timer2Timer();
    const QStringList exif = form.EXIFMemo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(exif.size(), 9);
    EXPECT_EQ(exif[1], QStringLiteral("Phonemaker"));
    EXPECT_EQ(exif[6], QStringLiteral("2026:07:14 18:30:05"));
    // A second click closes the EXIF panel again.
    form.EXIF1Click();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(SeriesNames::EntryFileName(form.FileListBox->ItemText(i)), names[i]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        form.FileListBox->SetItemIndex(i);
        form.FileListBoxClick();
        form.Timer2Timer();
        EXPECT_EQ(form.ViewLEADImage->Bitmap().Pixels.size(), QSize(96, 64));
        if (i < 3) {
            EXPECT_TRUE(ShowsCornersUpright(form.ViewLEADImage->Bitmap().Pixels));
        } else {
            // The PNG's transparent pixels are shown as white.
            EXPECT_EQ(form.ViewLEADImage->Bitmap().Pixels.pixelColor(40, 30), QColor(255, 255, 255));
        }
        const QString copy = SeriesNames::SeriesCopyOf(names[i]);
        // Each picture's series copy has a thumbnail in the thumbnail folder.
        EXPECT_TRUE(QFile::exists(WorkspaceFiles::ThumbnailName(form.ThumbFolder, copy)));
    }
    // The HEIC is turned and turned back: edited all the same.
    form.FileListBox->SetItemIndex(0);
    form.FileListBoxClick();
    form.Timer2Timer();
    form.RotateFlip(QStringLiteral("180"));
    form.RotateFlip(QStringLiteral("180"));

    prompts.folderAnswers.enqueue(target.Path());
    form.SaveSeries();
    // Untouched pictures are copied byte for byte, whatever their format.
    for (const QString name : {"b.avif", "c.webp", "d.png"})
        EXPECT_EQ(FileBytes(Target(name)), original[name]) << name.toStdString();
    const QByteArray heic = FileBytes(Target(QStringLiteral("a.heic")));
    EXPECT_NE(heic, original[QStringLiteral("a.heic")]);
    const Codecs::LoadedPicture saved = Codecs::DecodePicture(heic);
    EXPECT_EQ(saved.info.format, Codecs::kFormatHeic);
    EXPECT_EQ(saved.image.size(), QSize(96, 64));
    EXPECT_TRUE(ShowsCornersUpright(saved.image));
    // The camera data is checked on a JPEG encoded from the decoded HEIC with its metadata, the
    // same check used for the camera-data tests above.
    ExpectPhoneDataIn(Codecs::EncodePicture(saved.image, Codecs::kFormatJpeg422, 24, 4, saved.metadata),
                      QSize(96, 64));
}

TEST_F(SaveTest, AFormatThisComputerCannotWriteIsOfferedAsJpeg) {
    // A computer whose library lacks the HEIC encoder.
    Codecs::SetWriteProbe([](int format) { return format != Codecs::kFormatHeic; });
    // The scope guard resets the probe when the test returns, even after a failed ASSERT, so later
    // tests see the normal probe.
    const auto restore = qScopeGuard([] { Codecs::SetWriteProbe({}); });
    for (const char* name : {"a.heic", "b.heic"})
        WriteBytes(Source(QString::fromLatin1(name)), Codecs::EncodePicture(CornerMarked(96, 64), Codecs::kFormatHeic, 24, 4));
    const QByteArray untouched = FileBytes(Source(QStringLiteral("b.heic")));
    OpenSeries(Source(QStringLiteral("a.heic")));
    form.RotateFlip(QStringLiteral("180")); // a.heic is edited, b.heic is not
    // The series copy of a.heic, named a_heic.jpg, holds the edited picture; its bytes are what an
    // accepted JPEG save must write.
    const QByteArray edited = FileBytes(Copy(QStringLiteral("a_heic.jpg")));

    // Declined: the edited picture is not written and named at the end; the untouched one is the
    // user's own file, which needs no encoder. The edits stay unsaved.
    prompts.messageAnswers.enqueue(QMessageBox::No);
    prompts.folderAnswers.enqueue(target.Path());
    form.SaveSeries();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Question);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("Auf diesem Computer kann Korvelle keine HEIC-Dateien schreiben: Es fehlt der Kodierer dafür.")))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(prompts.messages[1].kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.messages[1].text.startsWith(QStringLiteral("1 von 2 Bildern konnten nicht gespeichert werden")))
        << prompts.messages[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(Target(QStringLiteral("a.heic"))));
    EXPECT_FALSE(QFile::exists(Target(QStringLiteral("a.jpg"))));
    // The untouched b.heic is copied unchanged even though no HEIC encoder is available.
    EXPECT_EQ(FileBytes(Target(QStringLiteral("b.heic"))), untouched);
    EXPECT_TRUE(form.Changed);

    // Accepted: the edited picture goes as a JPEG beside it, the series copy's own bytes.
    TempDir again;
    prompts.messages.clear();
    prompts.messageAnswers.enqueue(QMessageBox::Yes);
    prompts.folderAnswers.enqueue(again.Path());
    form.SaveSeries();
    // Yes: a.heic is written as a.jpg beside the others, with no HEIC file.
    EXPECT_EQ(FileBytes(again.File(QStringLiteral("a.jpg"))), edited);
    EXPECT_FALSE(QFile::exists(again.File(QStringLiteral("a.heic"))));
    EXPECT_EQ(FileBytes(again.File(QStringLiteral("b.heic"))), untouched);
    EXPECT_EQ(prompts.messages.last().text, QStringLiteral("Alle Bilder wurde gespeichert!"));

    // The current picture alike, under the name the user chose.
    prompts.messageAnswers.enqueue(QMessageBox::Yes);
    // The name chosen ends in .heic, but after the Yes the JPEG is written as einzeln.jpg.
    prompts.saveAnswers.enqueue(Target(QStringLiteral("einzeln.heic")));
    form.SaveCurrent();
    EXPECT_EQ(FileBytes(Target(QStringLiteral("einzeln.jpg"))), edited);
    EXPECT_FALSE(QFile::exists(Target(QStringLiteral("einzeln.heic"))));
}

TEST_F(SaveTest, OnePictureIsWrittenAsTheUsersFileOnlyInItsOwnFormatAndUntouched) {
    WriteTestPicture(Source(QStringLiteral("foto.tif")), 48, 36);
    const QByteArray original = FileBytes(Source(QStringLiteral("foto.tif")));
    OpenSeries(Source(QStringLiteral("foto.tif")));
    // The cases run in order, and the only edit, a quarter turn, comes last because it stays for
    // any case after it.
    struct Case {
        const char* chosen;
        bool editFirst;
        bool sameBytes;
        int format;
    } cases[] = {
        {"foto.tiff", false, true, Codecs::kFormatTifLzw},
        {"foto.bmp", false, false, Codecs::kFormatBmp},
        {"foto.jpg", false, false, Codecs::kFormatJpeg422},
        {"bearbeitet.tif", true, false, Codecs::kFormatTifLzw},
    };
    for (const Case& c : cases) {
        if (c.editFirst)
            form.RotateFlip(QStringLiteral("90"));
        const QString file = Target(QString::fromLatin1(c.chosen));
        prompts.saveAnswers.enqueue(file);
        form.SaveCurrent();
        EXPECT_EQ(FileBytes(file) == original, c.sameBytes) << c.chosen;
        const Codecs::LoadedPicture written = Codecs::ReadPicture(file);
        EXPECT_EQ(written.info.format, c.format) << c.chosen;
        // After the quarter turn the 48 x 36 picture is written as 36 x 48.
        EXPECT_EQ(written.image.size(), c.editFirst ? QSize(36, 48) : QSize(48, 36)) << c.chosen;
    }
}

TEST_F(SaveTest, ExistingFilesOfTheSeriesAreReplacedAsTheAnswersSay) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        WriteTestPicture(Source(QString::fromLatin1(name)));
    OpenSeries(Source(QStringLiteral("a.jpg")));
    const QByteArray old("alt");
    const QString a = Target(QStringLiteral("a.jpg"));
    const QString b = Target(QStringLiteral("b.jpg"));

    struct Case {
        const char* what;
        QList<Answer> answers;
        int questions;
        bool aReplaced, bReplaced;
    } cases[] = {
        {"asked each time", {{false, QDialog::Accepted}, {false, QDialog::Accepted}}, 2, true, true},
        {"Alle Bilder, Speichern", {{true, QDialog::Accepted}}, 1, true, true},
        {"Alle Bilder, Abbrechen", {{true, QDialog::Rejected}}, 1, false, true},
        {"Abbrechen twice", {{false, QDialog::Rejected}, {false, QDialog::Rejected}}, 2, false, false},
    };
    for (const Case& c : cases) {
        // All targets are removed first; then only a and b exist again, so c never triggers a
        // question.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            QFile::remove(Target(QString::fromLatin1(name)));
        WriteBytes(a, old);
        WriteBytes(b, old);
        form.Changed = true;
        prompts.messages.clear();
        // Steps left over from an earlier case are cleared, so each case's answers line up with
        // its own questions.
        prompts.dialogSteps.clear();
        questions.clear();
        allOffered.clear();
        ScriptReplace(c.answers);
        prompts.folderAnswers.enqueue(target.Path());
        form.SaveSeries();

        ASSERT_EQ(questions.size(), c.questions) << c.what;
        EXPECT_EQ(questions[0], Question(a)) << c.what;
        if (c.questions == 2) {
            EXPECT_EQ(questions[1], Question(b)) << c.what;
        }
        // Every question in a series of several pictures offers "Alle Bilders".
        EXPECT_FALSE(allOffered.contains(false)) << c.what;
        // According to the table, ticking "Alle Bilder" with Abbrechen keeps a but writes b with
        // no second question, and Abbrechen twice keeps both.
        EXPECT_EQ(FileBytes(a), c.aReplaced ? FileBytes(Copy(QStringLiteral("a.jpg"))) : old) << c.what;
        EXPECT_EQ(FileBytes(b), c.bReplaced ? FileBytes(Copy(QStringLiteral("b.jpg"))) : old) << c.what;
        // c.jpg had no file in the way, so it is written every time.
        EXPECT_EQ(FileBytes(Target(QStringLiteral("c.jpg"))), FileBytes(Copy(QStringLiteral("c.jpg"))))
            << c.what;
        // Skipped files are the user's choice, not a failure.
        EXPECT_FALSE(form.Changed) << c.what;
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Alle Bilder wurde gespeichert!")}) << c.what;
    }
}

TEST_F(SaveTest, TheSaveOfferSavesTheSeriesOnlyAfterSpeichern) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")));
    OpenSeries(Source(QStringLiteral("a.jpg")));

    // Nothing changed: no offer.
    form.OfferSave();
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());

    form.Changed = true;
    // Rejecting the offer asks for no folder and leaves the series marked changed.
    prompts.dialogSteps.enqueue([](QDialog*) { return int(QDialog::Rejected); });
    form.OfferSave();
    ASSERT_EQ(prompts.dialogsShown.size(), 1);
    EXPECT_EQ(prompts.dialogsShown[0], form.SaveWizzard);
    EXPECT_TRUE(prompts.folderRequests.isEmpty());
    EXPECT_TRUE(form.Changed);

    prompts.dialogSteps.enqueue([](QDialog*) { return int(QDialog::Accepted); });
    prompts.folderAnswers.enqueue(target.Path());
    // Accepting the offer runs the series save: the folder chooser, writing the files and clearing
    // Changed.
    form.OfferSave();
    ASSERT_EQ(prompts.folderRequests.size(), 1);
    EXPECT_EQ(prompts.folderRequests[0].caption, QStringLiteral("Alle Bilder in einen Ordner speichern"));
    EXPECT_EQ(FilesIn(target.Path()), QStringList{QStringLiteral("a.jpg")});
    EXPECT_FALSE(form.Changed);
}

TEST_F(SaveTest, ClosingWithNichtSpeichernSavesNothingAndClearsTheWorkingFiles) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")));
    OpenSeries(Source(QStringLiteral("a.jpg")));
    // Working files placed in the program folder, which closing must delete.
    for (const char* name : {"Temp.jpg", "UNDO_1.jpg", "UNDO_2.jpg"})
        WriteTestPicture(form.ProgramFolder + QLatin1String(name));
    form.Changed = true;
    // The offer shown when closing is rejected, which is the Nicht speichern answer.
    prompts.dialogSteps.enqueue([](QDialog*) { return int(QDialog::Rejected); });

    form.close();

    EXPECT_EQ(prompts.dialogsShown, QList<QDialog*>{form.SaveWizzard});
    EXPECT_TRUE(prompts.folderRequests.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
    for (const char* name : {"Temp.jpg", "UNDO_1.jpg", "UNDO_2.jpg"})
        EXPECT_FALSE(QFile::exists(form.ProgramFolder + QLatin1String(name))) << name;
    // The edits stay in the temp folder until the next opening.
    EXPECT_TRUE(QFile::exists(Copy(QStringLiteral("a.jpg"))));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndTheEditsStayUnsaved) {
    WriteTestPicture(Source(QStringLiteral("foto.tif")));
    OpenSeries(Source(QStringLiteral("foto.tif")));
    // Tries both a same-format and a converting save into target. Each must give one error message
    // naming the file, leave Changed set and write no file.
    const auto expectRefused = [&](const char* why) {
        for (const char* name : {"foto.tif", "foto.jpg"}) {
            const QString file = Target(QString::fromLatin1(name));
            form.Changed = true;
            prompts.messages.clear();
            prompts.saveAnswers.enqueue(file);
            form.SaveCurrent();
            ASSERT_EQ(prompts.messages.size(), 1) << why << name;
            EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error) << why << name;
            EXPECT_TRUE(prompts.messages[0].text.startsWith(
                QStringLiteral("Das Bild \"%1\" konnte nicht gespeichert werden.\n").arg(file)))
                << prompts.messages[0].text.toStdString();
            EXPECT_TRUE(form.Changed) << why << name;
            EXPECT_FALSE(QFile::exists(file)) << why << name;
        }
    };
    {
        // A full disk, which refuses root too.
        const FileSizeLimit full(100);
        expectRefused("full disk: ");
    }
    // Checked after the block ends and the limit is lifted: the failed writes left no temporary
    // file behind.
    EXPECT_TRUE(FilesIn(target.Path()).isEmpty()); // no temporary file left

    // A read-only folder refuses only an ordinary user; root writes there all the same.
    QFile::setPermissions(target.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // When run as root the folder stays writable, so the read-only case is checked only for an
    // ordinary user.
    if (!QFileInfo(target.Path()).isWritable())
        expectRefused("read-only folder: ");
    // Write permission is given back to the target folder after the check.
    QFile::setPermissions(target.Path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SaveTest, AFullSmallFileSystemIsNamedInGermanAndTheOldFilesStay) {
    WriteTestPicture(Source(QStringLiteral("foto.tif")), 320, 240);
    OpenSeries(Source(QStringLiteral("foto.tif")));
    const QString card = Target(QStringLiteral("karte"));
    QDir().mkpath(card);
    const SmallFileSystem full(card, 8); // two pages: one for the old files, one to spare
    if (!full.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QStringList names{QStringLiteral("foto.tif"), QStringLiteral("foto.jpg")};
    for (const QString& name : names)
        WriteBytes(card + QLatin1Char('/') + name, "alt");
    for (const QString& name : names) {
        const QString file = card + QLatin1Char('/') + name;
        form.Changed = true;
        prompts.messages.clear();
        // The old files exist, so each save first gets Speichern to the file-exists question and
        // then fails on the full disk.
        ScriptReplace({{false, QDialog::Accepted}});
        prompts.saveAnswers.enqueue(file);
        form.SaveCurrent();
        ASSERT_EQ(prompts.messages.size(), 1) << name.toStdString();
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
        const QString text = prompts.messages[0].text;
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Das Bild \"%1\" konnte nicht gespeichert werden.\n").arg(file)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Der Datenträger ist voll."))) << text.toStdString();
        // The old contents survive the failed write, so the new file is never written over the old
        // one in place.
        EXPECT_EQ(FileBytes(file), QByteArray("alt")) << name.toStdString();
        EXPECT_TRUE(form.Changed);
    }
    QStringList sorted = names;
    sorted.sort();
    // Only the two old files remain; they are compared after sorting.
    EXPECT_EQ(FilesIn(card), sorted); // no temporary file left
}

TEST_F(SaveTest, ASeriesPictureThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
    for (const char* name : {"a.jpg", "b.tif", "c.gif", "d.bmp"})
        WriteTestPicture(Source(QString::fromLatin1(name)));
    OpenSeries(Source(QStringLiteral("a.jpg")));
    // b.tif cannot be written where a folder has its name; the series copy of c.gif is damaged,
    // so its conversion fails and the user's c.gif must survive unchanged.
    QDir().mkpath(Target(QStringLiteral("b.tif")));
    const QByteArray oldGif = FileBytes(Source(QStringLiteral("c.gif")));
    WriteBytes(Target(QStringLiteral("c.gif")), oldGif);
    // The series copy of c.gif, named c_gif.jpg, now holds bytes that are no picture, so
    // converting it fails.
    WriteBytes(Copy(QStringLiteral("c_gif.jpg")), "kein Bild");
    form.Changed = true;
    // "Alle Bilder" with Speichern approves replacing c.gif, so the test reaches the failing
    // conversion.
    ScriptReplace({{true, QDialog::Accepted}});
    prompts.folderAnswers.enqueue(target.Path());

    form.SaveSeries();

    EXPECT_EQ(FileBytes(Target(QStringLiteral("a.jpg"))), FileBytes(Copy(QStringLiteral("a.jpg"))));
    EXPECT_EQ(Codecs::ReadPicture(Target(QStringLiteral("d.bmp"))).info.format, Codecs::kFormatBmp);
    EXPECT_TRUE(QFileInfo(Target(QStringLiteral("b.tif"))).isDir());
    // The user's existing c.gif is left as it was, not replaced by a partly written file.
    EXPECT_EQ(FileBytes(Target(QStringLiteral("c.gif"))), oldGif);
    EXPECT_EQ(FilesIn(target.Path()), (QStringList{"a.jpg", "c.gif", "d.bmp"})); // no temporary left
    EXPECT_TRUE(form.Changed);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString text = prompts.messages[0].text;
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    // The message counts the failures against the whole series, 2 of 4, and names each failed file
    // but none that was written.
    EXPECT_TRUE(text.startsWith(QStringLiteral("2 von 4 Bildern konnten nicht gespeichert werden:\n\n")))
        << text.toStdString();
    for (const char* name : {"b.tif", "c.gif"})
        EXPECT_TRUE(text.contains(QStringLiteral("Das Bild \"%1\" konnte nicht gespeichert werden.")
                                      .arg(Target(QString::fromLatin1(name)))))
            << name;
    EXPECT_FALSE(text.contains(Target(QStringLiteral("a.jpg"))));
    // The progress bar and counters are reset even when some pictures failed.
    EXPECT_TRUE(form.PicProgressBar->isHidden());
    EXPECT_EQ(form.FileTotal, 0);
}

TEST_F(SaveTest, WhatCannotBeSavedIsWarnedAboutAndNothingIsWritten) {
    WriteTestPicture(Source(QStringLiteral("foto.tif")));
    OpenSeries(Source(QStringLiteral("foto.tif")));
    struct Case {
        const char* chosen;
        bool copyMissing;
        const char* warning;
    } cases[] = {
        {"foto.psd", false,
         "Bitte wählen Sie einen Namen mit der Endung .jpg, .jpeg, .tif, .tiff, .bmp, .gif, .png, .webp, "
         ".heic, .heif oder .avif."},
        {"foto.tif", true, "Seine bearbeitete Kopie"},
    };
    for (const Case& c : cases) {
        const QString file = Target(QString::fromLatin1(c.chosen));
        // Only the second case removes the series copy, so the first case still runs with it
        // present.
        if (c.copyMissing)
            QFile::remove(Copy(QStringLiteral("foto_tiff.jpg")));
        // The target already exists, so an unwanted file-exists prompt or a partial write would
        // show up here.
        WriteBytes(file, "alt");
        form.Changed = true;
        prompts.messages.clear();
        prompts.dialogsShown.clear();
        prompts.saveAnswers.enqueue(file);
        form.SaveCurrent();

        ASSERT_EQ(prompts.messages.size(), 1) << c.chosen;
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning) << c.chosen;
        const QString text = prompts.messages[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Das Bild \"%1\" wurde nicht gespeichert: ").arg(file)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.warning))) << text.toStdString();
        // Nobody is asked to replace a file that would not be written.
        EXPECT_TRUE(prompts.dialogsShown.isEmpty()) << c.chosen;
        EXPECT_EQ(FileBytes(file), QByteArray("alt")) << c.chosen;
        EXPECT_TRUE(form.Changed) << c.chosen;
    }
}

} // namespace
