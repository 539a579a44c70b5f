// Opening pictures into the series: series copies, thumbnails and list entries, the folder check,
// the display step after a selection, and what the commands allow afterwards.
#include "../info/ExifFixture.h"
#include "Codecs.h"
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "Orientation.h"
#include "OrientedJpeg.h"
#include "PictureInfoText.h"
#include "SaveFormats.h"
#include "SeriesFixtures.h"
#include "SeriesNames.h"
#include "TempDir.h"
#include "WorkspaceFiles.h"
#include "fMain.h"
#include "fWizardSave.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test starts from the form, prompts, source folder and recorded status texts that this
// fixture inherits. The helpers below feed one answer to the file prompt and then press a button,
// so every open runs without a real dialog.
class SeriesTest : public MainWindowTest {
protected:
    void OpenSeries(const QString& chosen) {
        // The answer is queued before the click so it is already waiting when the handler asks for
        // a path.
        prompts.openAnswers.enqueue({chosen});
        form.OpenSpeedButtonClick();
    }

    // Same as OpenSeries, but it presses the button that opens only the chosen file.
    void OpenOne(const QString& chosen) {
        prompts.openAnswers.enqueue({chosen});
        form.OpenOneSpeedButtonClick();
    }

    // Reads each list entry's markup back into its caption, in list order, so tests can compare
    // what the user sees without matching the markup itself.
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < form.FileListBox->Count(); ++i)
            captions.append(ParseHTMEntry(form.FileListBox->ItemText(i)).Caption);
        return captions;
    }

    // Every command that needs an open picture: true when all are on, false when all are off.
    std::optional<bool> PictureCommands() const {
        // Collects twelve states: six buttons, menu items and panel parts, then the six menus
        // below. A mix of on and off gives nullopt, so EXPECT_EQ(..., true) also fails when only
        // some commands were switched.
        QList<bool> states{form.SaveSpeedButton->isEnabled(),
                           form.PrintSpeedButton->isEnabled(),
                           form.Bilderspeichern1->isEnabled(),
                           form.Bilderdrucken1->isEnabled(),
                           form.EffectsPanel->isEnabled(),
                           form.EffectsPanel->Picture(QStringLiteral("Image3"))->isEnabled()};
        for (QMenu* menu : {form.Rotation1, form.Bildmanipulation1, form.Bildeffekte1,
                            form.RoteAugenentfernen1, form.Stapelbearbeitung1, form.EXIF1})
            states.append(menu->isEnabled());
        if (states.count(true) == states.size())
            return true;
        if (states.count(false) == states.size())
            return false;
        return std::nullopt;
    }
};

// The chosen file e.bmp only names the folder; every picture in it is opened. The folder named
// ordner.jpg must not appear, and a.jpg is made read-only to check the copy's permissions.
TEST_F(SeriesTest, AFolderBecomesSeriesCopiesAndEntriesOfEveryPictureFormat) {
    for (const char* name : {"a.jpg", "b.JPEG", "c.tif", "d.tiff", "e.bmp", "f.gif"})
        WriteTestPicture(Source(QString::fromLatin1(name)));
    GradientPicture(8, 8).save(Source(QStringLiteral("g.png")));
    QDir().mkpath(Source(QStringLiteral("ordner.jpg"))); // a folder named like a picture
    QFile::setPermissions(Source(QStringLiteral("a.jpg")), QFileDevice::ReadOwner);

    OpenSeries(Source(QStringLiteral("e.bmp")));

    EXPECT_EQ(form.SourceFolder, source.Path() + QStringLiteral("/"));
    // The expected names show the copy rule. A .jpg keeps its name. Any other file gets an
    // underscore, a lower-case format word and .jpg, where .tif and .tiff both give _tiff. The
    // captions lower-case the extension and show d.tiff as d.tif.
    EXPECT_EQ(FilesIn(form.TempFolder),
              (QStringList{"a.jpg", "b_jpeg.jpg", "c_tiff.jpg", "d_tiff.jpg", "e_bmp.jpg", "f_gif.jpg", "g_png.jpg"}));
    EXPECT_EQ(Captions(), (QStringList{"a.jpg", "b.jpeg", "c.tif", "d.tif", "e.bmp", "f.gif", "g.png"}));
    // A JPEG is copied byte for byte and made writable; the others are converted to JPEG.
    EXPECT_EQ(FileBytes(form.TempFolder + QStringLiteral("a.jpg")),
              FileBytes(Source(QStringLiteral("a.jpg"))));
    // The source allows only reading by its owner, yet its copy must be writable so later edits
    // can overwrite it.
    EXPECT_TRUE(QFile::permissions(form.TempFolder + QStringLiteral("a.jpg")) & QFileDevice::WriteOwner);
    // The TIFF copy is re-encoded, and must come back as a 4:2:2 JPEG.
    EXPECT_EQ(Codecs::ReadPicture(form.TempFolder + QStringLiteral("c_tiff.jpg")).info.format,
              Codecs::kFormatJpeg422);
    // Entry 2 is built from the thumbnail folder, the number 1 and the copy name, not the caption.
    EXPECT_EQ(form.FileListBox->ItemText(2),
              SeriesNames::EntryText(form.ThumbFolder, 1, QStringLiteral("c_tiff.jpg")));
    // Each copy gets two thumbnail files, one prefixed _THUMB_ and one _THUMB_1.
    EXPECT_TRUE(QFile::exists(form.ThumbFolder + QStringLiteral("_THUMB_c_tiff.jpg")));
    EXPECT_TRUE(QFile::exists(form.ThumbFolder + QStringLiteral("_THUMB_1c_tiff.jpg")));

    // The first entry is current and the only one selected; its picture follows after the delay.
    EXPECT_EQ(form.FileListBox->ItemIndex(), 0);
    EXPECT_EQ(form.FileListBox->selectedItems().size(), 1);
    EXPECT_TRUE(form.FileListBox->Selected(0));
    // CurrentFile names the user's file in the source folder, while ShownFile below names the
    // series copy.
    EXPECT_EQ(form.CurrentFile, form.SourceFolder + QStringLiteral("a.jpg"));
    // The picture is not shown at once; the timer stays armed, and the test runs its handler
    // directly instead of waiting.
    EXPECT_TRUE(form.Timer2->isActive());
    form.Timer2Timer();
    EXPECT_EQ(form.ShownFile, QStringLiteral("a.jpg"));
    // 64 px matches the 64x48 the status line reports for the default test picture.
    EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 64);
    EXPECT_EQ(form.ViewLEADImage->PaintZoomFactor(), 99); // a picture that fits shows at 99 %
    EXPECT_TRUE(form.StatusBar1->currentMessage().startsWith(
        QStringLiteral("   JPEG  4:2:2     64x48     24Bit Farben       ")));

    // Progress: ten folder entries counting ".", ".." and the sub-folder, then the thumbnails
    // against the same total.
    ASSERT_GE(statusTexts.size(), 15);
    EXPECT_EQ(statusTexts[0], QStringLiteral("Dateien werden geöffnet: 0%   .   Bitte warten..."));
    EXPECT_EQ(statusTexts[2], QStringLiteral("Dateien werden geöffnet: 20%   a.jpg   Bitte warten..."));
    // Seven thumbnails are counted against the same total of ten, so their steps are expected at
    // multiples of ten such as 10 % and 60 %.
    EXPECT_TRUE(statusTexts.contains(
        QStringLiteral("Vorschaubilder (Thumbnails) werden erzeugt! 10 %  Bitte warten...")));
    EXPECT_TRUE(statusTexts.contains(
        QStringLiteral("Vorschaubilder (Thumbnails) werden erzeugt! 60 %  Bitte warten...")));
    // The progress bar is hidden again once the opening has finished.
    EXPECT_TRUE(form.PicProgressBar->isHidden());
    EXPECT_EQ(PictureCommands(), true);
    // Saving the whole series is allowed after opening a folder. Bearbeitungrckgnig1 stays off
    // straight after opening.
    EXPECT_TRUE(form.Save_All_SpeedButton->isEnabled());
    EXPECT_FALSE(form.Bearbeitungrckgnig1->isEnabled());
    // Neither the sub-folder nor the read-only file raises a prompt.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// bild.tif and bild.tiff both map to the copy name bild_tiff.jpg. Their widths of 40 and 50 px
// tell which one ended up in the copy.
TEST_F(SeriesTest, TwoSourcesOfOneCopyNameGiveOneEntry) {
    WriteTestPicture(Source(QStringLiteral("bild.tif")), 40, 30);
    WriteTestPicture(Source(QStringLiteral("bild.tiff")), 50, 30);
    OpenSeries(Source(QStringLiteral("bild.tif")));
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("bild.tif")});
    // The later one in the listing replaced the earlier.
    EXPECT_EQ(Codecs::ReadPicture(form.TempFolder + QStringLiteral("bild_tiff.jpg")).image.width(), 50);
}

// A series of a.jpg is open first. Every refusal below must leave it exactly as it was.
TEST_F(SeriesTest, TheProgramsOwnFoldersAreRefusedAndTheSeriesStays) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")));
    OpenSeries(Source(QStringLiteral("a.jpg")));
    const QStringList before = Captions();
    WriteTestPicture(form.ProgramFolder + QStringLiteral("x.jpg"));

    // One case per open command: the series command on the edited-copies folder, the single
    // command on the program folder. The two expected texts differ only in the case of one letter,
    // and each is compared exactly.
    struct Case {
        bool series;
        QString chosen;
        const char* message;
    } cases[] = {
        {true, form.TempFolder + QStringLiteral("a.jpg"),
         "Dies ist der Ordner für bearbeitete Bilder. Sie können keine berabeiteten Bilder nochmals zum "
         "Bearbeiten "
         "öffnen! Bitte wählen Sie einen anderen Ordner!"},
        {false, form.ProgramFolder + QStringLiteral("x.jpg"),
         "Dies ist der Ordner für bearbeitete Bilder. Sie können keine berabeiteten Bilder nochmals zum "
         "bearbeiten "
         "öffnen! Bitte wählen Sie einen anderen Ordner!"},
    };
    for (const Case& c : cases) {
        // Cleared per case so each refusal is counted on its own.
        prompts.messages.clear();
        // The ternary picks the command under test.
        c.series ? OpenSeries(c.chosen) : OpenOne(c.chosen);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Information);
        EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(Captions(), before);
        EXPECT_EQ(form.SourceFolder, source.Path() + QStringLiteral("/"));
        EXPECT_TRUE(QFile::exists(form.TempFolder + QStringLiteral("a.jpg")));
        EXPECT_EQ(PictureCommands(), true);
    }
}

// anderes.jpg lies beside the chosen file, but must not be copied or listed.
TEST_F(SeriesTest, OnePictureIsOpenedAloneAndTheSeriesSaveIsOff) {
    WriteTestPicture(Source(QStringLiteral("foto.JPEG")));
    WriteTestPicture(Source(QStringLiteral("anderes.jpg")));
    OpenOne(Source(QStringLiteral("foto.JPEG")));

    // The copy is still renamed by the copy rule, foto.JPEG becoming foto_jpeg.jpg, while its
    // bytes stay those of the JPEG source.
    EXPECT_EQ(FilesIn(form.TempFolder), QStringList{QStringLiteral("foto_jpeg.jpg")});
    EXPECT_EQ(FileBytes(form.TempFolder + QStringLiteral("foto_jpeg.jpg")),
              FileBytes(Source(QStringLiteral("foto.JPEG"))));
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("foto.jpeg")});
    // With a single picture the save texts use the singular.
    EXPECT_EQ(form.SaveSpeedButton->text(), QStringLiteral("Bild speichern"));
    EXPECT_EQ(form.Bilderspeichern1->text(), QStringLiteral("Bild speichern"));
    EXPECT_EQ(PictureCommands(), true);
    // The series save stays off for a single picture, even though every picture command is on.
    EXPECT_FALSE(form.Save_All_SpeedButton->isEnabled());
    // No per-file progress when one picture is opened; the thumbnail shows 0 %.
    EXPECT_FALSE(statusTexts.join(QLatin1Char('\n')).contains(QStringLiteral("Dateien werden geöffnet")));
    EXPECT_TRUE(statusTexts.contains(
        QStringLiteral("Vorschaubilder (Thumbnails) werden erzeugt! 0 %  Bitte warten...")));
}

// The expected widths match 70 × width / height with the fraction dropped. 3000×4000 gives 52.5,
// so 52. 4000×3000 gives 93.3, so 93. 4001×3000 gives 93.36, again 93.
TEST_F(SeriesTest, ThumbnailsAreSeventyPixelsHighWithWhiteCorners) {
    struct Case {
        int width, height, thumbWidth;
    } cases[] = {{3000, 4000, 52}, {4000, 3000, 93}, {4001, 3000, 93}};
    for (const Case& c : cases) {
        const QString name = QStringLiteral("p%1x%2.jpg").arg(c.width).arg(c.height);
        WriteTestPicture(Source(name), c.width, c.height);
        // A .jpg opened alone keeps its name, so its thumbnail is _THUMB_1 followed by that name.
        OpenOne(Source(name));
        const QImage thumb = Codecs::ReadPicture(form.ThumbFolder + QStringLiteral("_THUMB_1") + name).image;
        ASSERT_EQ(thumb.size(), QSize(c.thumbWidth, 70)) << name.toStdString();
        const int w = thumb.width();
        // Two pixels near the bottom-left corner and two near the top-right corner must be nearly
        // white, with every channel at least 235.
        for (QPoint corner : {QPoint(0, 68), QPoint(1, 69), QPoint(w - 2, 0), QPoint(w - 1, 1)}) {
            const QColor pixel = thumb.pixelColor(corner);
            EXPECT_GE(std::min({pixel.red(), pixel.green(), pixel.blue()}), 235)
                << name.toStdString() << " " << corner.x() << "," << corner.y();
        }
        // The drop shadow at the bottom right is light grey, the frame's line silver.
        const QColor shadow = thumb.pixelColor(w - 1, 69);
        // The red channel must lie between 222 and 246.
        EXPECT_NEAR(shadow.red(), 234, 12) << name.toStdString();
    }
}

// Pictures one pixel thick test both limits of the thumbnail width. 65500×1 would need 70 × 65500
// px, so it is capped at ten times the height, 700. 1×65500 would round to 0 and is raised to 1.
TEST_F(SeriesTest, PicturesOfExtremeShapesGetNarrowThumbnailsOrAReasonBesideTheOthers) {
    struct Case {
        const char* name;
        QSize size;
        int thumbWidth; // at least 1, at most ten times the height; 0: left out
    } const cases[] = {
        {"schmal.jpg", {65500, 1}, 700},
        {"hoch.jpg", {1, 65500}, 1},
        // Too long for the JPEG series copy: left out, with the reason.
        {"schmal.gif", {65535, 1}, 0},
        {"streifen.tif", {30'000'000, 1}, 0},
    };
    // Each extreme picture is written at its own size, with gut.jpg added as a normal picture so
    // the series is never empty.
    for (const Case& c : cases)
        WriteTestPicture(Source(QString::fromLatin1(c.name)), c.size.width(), c.size.height());
    WriteTestPicture(Source(QStringLiteral("gut.jpg")));

    OpenSeries(Source(QStringLiteral("gut.jpg")));

    // Only the three pictures whose copies can be made are listed, in name order. The other two do
    // not stop the opening.
    EXPECT_EQ(Captions(), (QStringList{"gut.jpg", "hoch.jpg", "schmal.jpg"}));
    EXPECT_EQ(PictureCommands(), true);
    // Both rejected pictures are named in a single message rather than one prompt each.
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString text = prompts.messages[0].text;
    for (const Case& c : cases) {
        if (c.thumbWidth > 0) {
            // These names are .jpg, so the thumbnail carries the name unchanged.
            const QString thumbnail = form.ThumbFolder + QStringLiteral("_THUMB_1") + QLatin1String(c.name);
            EXPECT_EQ(Codecs::ReadPicture(thumbnail).image.size(), QSize(c.thumbWidth, 70)) << c.name;
            // A picture that got a thumbnail must not be reported as a failure.
            EXPECT_FALSE(text.contains(QLatin1String(c.name))) << c.name;
        } else {
            // Each left-out picture gets one line giving its name, its width and height, and the
            // 65500 px limit.
            EXPECT_TRUE(
                text.contains(QStringLiteral("%1: Das Bild ist %2 x %3 Pixel groß; seine Kopie zum "
                                             "Bearbeiten ist ein JPEG-Bild, das höchstens 65500 Pixel "
                                             "breit und hoch sein kann.")
                                  .arg(QLatin1String(c.name))
                                  .arg(c.size.width())
                                  .arg(c.size.height())))
                << text.toStdString();
        }
    }
}

// A series is opened and shown first, so the checks below show that the old state is cleared,
// unlike the refusal cases.
TEST_F(SeriesTest, AFolderWithoutPicturesLeavesAnEmptyListAndTheCommandsOff) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")));
    OpenSeries(Source(QStringLiteral("a.jpg")));
    form.Timer2Timer();
    // A fresh folder that will hold only a text file.
    TempDir empty;
    QFile notes(empty.File(QStringLiteral("notizen.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    // The text file only names the folder; no picture is found in it.
    OpenSeries(empty.File(QStringLiteral("notizen.txt")));
    EXPECT_EQ(form.FileListBox->Count(), 0);
    EXPECT_FALSE(form.ViewLEADImage->HasBitmap());
    // The old series copies are gone as well, not just the list entries.
    EXPECT_TRUE(FilesIn(form.TempFolder).isEmpty());
    EXPECT_EQ(PictureCommands(), false);
    EXPECT_FALSE(form.Save_All_SpeedButton->isEnabled());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Im gewählten Ordner wurden keine Bilder gefunden."));
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Information);
}

// Each picture is 30 px plus its name's length wide, so the width shown identifies the file. For
// example "p|q 2.tif" has 9 characters, giving 39 px.
TEST_F(SeriesTest, NamesWithEntryDelimitersOpenShowAndSaveUnderTheirOwnNames) {
    // The entry's own delimiter in a name too, once in a JPEG's name and twice in a TIFF's.
    const QStringList names{QStringLiteral("Ärger >1< am See.jpg"),
                            QStringLiteral("Zitat\" align=\"top\">Ende.jpg"), QStringLiteral("p|q 2.tif"),
                            QStringLiteral("x\" align=\"top\">y\" align=\"top\">z.tif")};
    for (const QString& name : names)
        WriteTestPicture(Source(name), 30 + int(name.size()), 20);
    OpenSeries(Source(names[0]));
    const QStringList captions = Captions();
    QStringList sorted = names;
    // The listing order is not what is under test, so both lists are sorted before comparing.
    sorted.sort();
    QStringList listed = captions;
    listed.sort();
    ASSERT_EQ(listed, sorted);

    // Walking backwards ends on entry 0, whose copy is then checked as the shown file.
    for (int index = int(captions.size()) - 1; index >= 0; --index) {
        // The tooltip must give the caption back intact despite the delimiters in it.
        EXPECT_EQ(form.FileListBox->item(index)->toolTip(), captions[index]);
        form.FileListBox->SetItemIndex(index);
        form.FileListBoxClick();
        EXPECT_EQ(form.CurrentFile, form.SourceFolder + captions[index]);
        form.Timer2Timer();
        EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 30 + int(captions[index].size())) << index;
    }
    EXPECT_EQ(form.ShownFile, SeriesNames::SeriesCopyOf(captions[0]));

    TempDir target;
    // The target folder is queued as the answer to the folder prompt before saving.
    prompts.folderAnswers.enqueue(target.Path());
    form.SaveSeries();
    // The saved files carry the users' original names, not the copy names.
    EXPECT_EQ(FilesIn(target.Path()), sorted);
    // A TIFF source is saved back as an LZW TIFF, not as its JPEG copy.
    EXPECT_EQ(Codecs::ReadPicture(target.File(names[3])).info.format, Codecs::kFormatTifLzw);
}

// An ASSERT failure here returns from this helper only. QFile closes the file when the helper
// returns, so the data are written before any test reads them.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Five files fail in different ways, and only a.jpg and c.bmp should survive.
TEST_F(SeriesTest, PicturesThatCannotBeReadAreLeftOutAndNamedOnce) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 40, 30);
    WriteTestPicture(Source(QStringLiteral("c.bmp")), 40, 30);
    WriteText(Source(QStringLiteral("b.tif")), "Dies ist kein Bild.");
    // JPEGs from a damaged memory card: empty, garbage, and one whose header breaks off.
    WriteText(Source(QStringLiteral("leer.jpg")), "");
    WriteText(Source(QStringLiteral("müll.jpg")), "Dies ist auch kein Bild.");
    // The explicit length of 10 keeps the zero byte; a plain C-string would end before it.
    WriteText(Source(QStringLiteral("kopf.jpg")), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
    // A name that is not valid UTF-8 (Latin-1 "ä"), as an old camera or archive may leave it.
    const QByteArray badName = QFile::encodeName(source.Path()) + "/M\xe4rz.gif";
    {
        const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    OpenSeries(Source(QStringLiteral("a.jpg")));

    // Only the two readable pictures are listed and copied.
    EXPECT_EQ(Captions(), (QStringList{"a.jpg", "c.bmp"}));
    EXPECT_EQ(FilesIn(form.TempFolder), (QStringList{"a.jpg", "c_bmp.jpg"}));
    EXPECT_EQ(PictureCommands(), true);
    // The display step must still work for the first good entry.
    form.Timer2Timer();
    EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 40);
    // All five failures arrive in one warning, whose heading gives the count.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
    const QString text = prompts.messages[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Diese 5 Dateien konnten nicht geöffnet werden und fehlen in der Bilderserie:\n\n")))
        << text.toStdString();
    for (const char* jpeg : {"leer.jpg: Die Datei ist kein Bild in einem unterstützten Format.",
                             "müll.jpg: Die Datei ist kein Bild in einem unterstützten Format.",
                             "kopf.jpg: Die Bilddaten sind beschädigt."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(jpeg))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("b.tif: Die Datei ist kein Bild in einem unterstützten Format.")))
        << text.toStdString();
    // Named as Latin-1, so the user can find the file to rename it.
    EXPECT_TRUE(text.contains(QStringLiteral("März.gif: Der Dateiname enthält Zeichen")))
        << text.toStdString();
    // Readable pictures are never named in the failure list.
    EXPECT_FALSE(text.contains(QStringLiteral("a.jpg")));
}

// Twelve files share the same content and none can be read.
TEST_F(SeriesTest, AFolderOfUnreadableFilesNamesTenAndCountsTheRest) {
    for (int i = 1; i <= 12; ++i)
        WriteText(Source(QStringLiteral("kaputt%1.tif").arg(i)), "II*\0\x08\0\0\0\xff\xff");
    OpenSeries(Source(QStringLiteral("kaputt1.tif")));

    EXPECT_EQ(form.FileListBox->Count(), 0);
    EXPECT_TRUE(form.PicProgressBar->isHidden());
    EXPECT_EQ(PictureCommands(), false);
    // The failures alone: no claim that the folder held no pictures.
    ASSERT_EQ(prompts.messages.size(), 1);
    const QStringList lines = prompts.messages[0].text.split(QLatin1Char('\n'));
    // A heading, a blank line, ten names and a final count line make 13 lines. The twelve failures
    // are cut to ten, and the remaining 2 are only counted.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral(
                            "Diese 12 Dateien konnten nicht geöffnet werden und fehlen in der Bilderserie:"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("kaputt1.tif: "))) << lines[2].toStdString();
    // kaputt10 is expected as the tenth name, so names are in counting order. In plain character
    // order it would be second.
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("kaputt10.tif: "))) << lines[11].toStdString();
    EXPECT_EQ(lines[12], QStringLiteral("... und 2 weitere."));

    // One picture alone is named the same way.
    prompts.messages.clear();
    // Opening a single broken file gives the singular wording with the same name-and-reason line.
    OpenOne(Source(QStringLiteral("kaputt3.tif")));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral(
        "Diese Datei konnte nicht geöffnet werden und fehlt in der Bilderserie:\n\nkaputt3.tif: ")))
        << prompts.messages[0].text.toStdString();
    // The commands stay off, since nothing was opened.
    EXPECT_EQ(PictureCommands(), false);
}

TEST_F(SeriesTest, TheDisplayStepShowsTheEntryChosenLastAndTheExifOfTheUsersFile) {
    for (const char* name : {"a.jpg", "b.bmp", "c.jpg"})
        WriteTestPicture(Source(QString::fromLatin1(name)), 40, 30);
    // The panel shown right after opening, before any display step, holds a text of four lines.
    OpenSeries(Source(QStringLiteral("a.jpg")));
    form.EXIF1Click();
    EXPECT_EQ(form.EXIFMemo->toPlainText().split(QLatin1Char('\n')).size(), 4);

    // Two clicks within the delay: one display step, for the entry chosen last.
    form.FileListBox->SetItemIndex(2);
    form.FileListBoxClick();
    // The two clicks are 50 ms apart.
    QTest::qWait(50);
    form.FileListBox->SetItemIndex(1);
    form.FileListBoxClick();
    // 150 ms after the first click the timer still runs; by 400 ms it has stopped. b's copy is
    // shown, so a single display step ran and used the later choice.
    QTest::qWait(100);
    EXPECT_TRUE(form.Timer2->isActive());
    QTest::qWait(250);
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_EQ(form.ShownFile, QStringLiteral("b_bmp.jpg"));
    // The EXIF panel is filled at the same step, from b.bmp.
    EXPECT_EQ(form.CurrentFile, form.SourceFolder + QStringLiteral("b.bmp"));
    // A BMP has no EXIF data: eight empty lines and the orientation "Normal".
    EXPECT_EQ(form.EXIFMemo->toPlainText(), QStringLiteral("\n\n\nNormal\n\n\n\n\n"));

    // Hiding and showing the panel again brings back the explanation.
    form.EXIF1Click();
    // A second click on the EXIF item hides the panel; a third shows it again.
    EXPECT_TRUE(form.EXIFMemo->isHidden());
    form.EXIF1Click();
    EXPECT_TRUE(form.EXIFMemo->toPlainText().startsWith(QStringLiteral("EXIF sind Daten welche")));
}

TEST_F(SeriesTest, AnExifTextOfMegabytesShowsItsBeginning) {
    // The camera data are read from the user's file when the picture is shown; it became this
    // crafted file after the opening, which found a picture there.
    WriteTestPicture(Source(QStringLiteral("riesig.jpg")), 40, 30);
    OpenSeries(Source(QStringLiteral("riesig.jpg")));
    // 20 << 20 gives 20,971,520 characters of text for one tag.
    const QByteArray comment(20 << 20, 'x');
    QFile file(Source(QStringLiteral("riesig.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The user's file is overwritten after opening; the series copy still holds the earlier
    // picture.
    file.write(CameraJpeg({TextTag(271, "Canon")}, {TextTag(37510, comment)}));
    file.close();
    form.EXIF1Click();

    // The list index is unchanged, so this click and the direct display step read the rewritten
    // file.
    form.FileListBoxClick();
    form.Timer2Timer();

    const QStringList lines = form.EXIFMemo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral("Canon"));
    EXPECT_EQ(lines[8], QString(kMaxExifLineLength, QLatin1Char('x')) + QChar(0x2026));
}

TEST_F(SeriesTest, AnExifReadingErrorReachesTheErrorDisplayOnce) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 40, 30);
    OpenSeries(Source(QStringLiteral("a.jpg")));
    // The EXIF panel is shown so the display step also reads the camera data.
    form.EXIF1Click();
    // The user's file is cut short after the series copy was made.
    QFile cut(Source(QStringLiteral("a.jpg")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Five bytes start a JPEG and then break off, so the camera data cannot be read.
    cut.write("\xff\xd8\xff\xe1\x00", 5);
    cut.close();

    form.FileListBoxClick();
    // Here the timer fires through the event loop instead of a direct call.
    QTest::qWait(700);
    // The error is reported exactly once, and the timer does not keep firing afterwards.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("E/A-Fehler")))
        << prompts.messages[0].text.toStdString();
    EXPECT_FALSE(form.Timer2->isActive());
    // The series copy is intact, so the picture itself is still shown.
    EXPECT_EQ(form.ShownFile, QStringLiteral("a.jpg"));
}

TEST_F(SeriesTest, AfterAPictureThatCannotBeReadTheLineDoesNotKeepTheOneBefore) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 40, 30);
    WriteTestPicture(Source(QStringLiteral("b.jpg")), 50, 30);
    OpenSeries(Source(QStringLiteral("a.jpg")));
    form.EXIF1Click();
    // The display step runs through the event loop; the status line must show a's 40x30 before b
    // is chosen.
    QTest::qWait(400);
    ASSERT_TRUE(form.StatusBar1->currentMessage().contains(QStringLiteral("40x30")));
    // b.jpg and its series copy are cut short to a few bytes: neither picture nor EXIF data.
    for (const QString& broken :
         {Source(QStringLiteral("b.jpg")), form.TempFolder + QStringLiteral("b.jpg")}) {
        // Each QFile is closed when its loop pass ends, so both files are truncated before the
        // click.
        QFile cut(broken);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write("\xff\xd8\xff\xe1\x00", 5);
    }

    form.FileListBox->SetItemIndex(1);
    form.FileListBoxClick();
    QTest::qWait(400);
    // The line must report the failure instead of still showing a's size.
    EXPECT_TRUE(form.StatusBar1->currentMessage().startsWith(
        QStringLiteral("Dieses Bild kann nicht angezeigt werden")))
        << form.StatusBar1->currentMessage().toStdString();
}

TEST_F(SeriesTest, DroppedPicturesAndFoldersOpenAsTheOpenCommandsWould) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 40, 30);
    WriteTestPicture(Source(QStringLiteral("b.tif")), 40, 30);
    WriteText(Source(QStringLiteral("notizen.txt")), "Urlaub");
    TempDir other;
    WriteTestPicture(other.File(QStringLiteral("einzeln.bmp")), 40, 30);
    WriteTestPicture(other.File(QStringLiteral("zweites.gif")), 40, 30);
    // The window must accept drops at all before any case is sent.
    EXPECT_TRUE(form.acceptDrops());
    const auto url = [](const QString& path) { return QUrl::fromLocalFile(path); };
    // Sends a drag entering the window and, when the window takes it, the drop.
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        if (!enter.isAccepted())
            return false;
        // The drop is sent only when the enter event was taken; otherwise the lambda returns false
        // at once.
        QDropEvent dropped(QPointF(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &dropped);
        QTest::qWait(30); // the opening follows once the drop is over
        return dropped.isAccepted();
    };

    // Each case lists the dropped items, the expected captions, the folder that becomes the source
    // and whether saving the series is allowed.
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QStringList captions;
        QString sourceFolder;
        bool seriesSave;
    } cases[] = {
        {"a folder", {url(source.Path())}, {"a.jpg", "b.tif"}, source.Path(), true},
        {"one picture",
         {url(other.File(QStringLiteral("einzeln.bmp")))},
         {"einzeln.bmp"},
         other.Path(),
         false},
        {"several pictures: their folder",
         {url(Source(QStringLiteral("b.tif"))), url(Source(QStringLiteral("notizen.txt"))),
          url(other.File(QStringLiteral("zweites.gif")))},
         {"a.jpg", "b.tif"},
         source.Path(),
         true},
    };
    for (const Case& c : cases) {
        // Marking the series as changed makes each drop show the save offer before opening, as the
        // open commands do.
        form.Changed = true;
        prompts.dialogsShown.clear();
        // The mixed case drops b.tif, a text file and a picture from the other folder. Only
        // b.tif's folder, the first in the list, becomes the series, and zweites.gif is not added.
        ASSERT_TRUE(drop(c.urls)) << c.what;
        // The same save offer first.
        EXPECT_EQ(prompts.dialogsShown, QList<QDialog*>{form.SaveWizzard}) << c.what;
        EXPECT_EQ(Captions(), c.captions) << c.what;
        EXPECT_EQ(form.SourceFolder, c.sourceFolder + QLatin1Char('/')) << c.what;
        EXPECT_EQ(PictureCommands(), true) << c.what;
        EXPECT_EQ(form.Save_All_SpeedButton->isEnabled(), c.seriesSave) << c.what;
    }

    // Nothing to open: the window does not take the drag, and the series stays.
    EXPECT_FALSE(drop({url(Source(QStringLiteral("notizen.txt")))}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/bild.jpg"))}));
    // The program's own folder of edited copies is refused with the open command's message.
    prompts.messages.clear();
    // The edited-copies folder is taken as a drop, then refused with the open command's message,
    // and the third case's series stays.
    EXPECT_TRUE(drop({url(form.TempFolder)}));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(
        prompts.messages[0].text.startsWith(QStringLiteral("Dies ist der Ordner für bearbeitete Bilder.")));
    EXPECT_EQ(Captions(), (QStringList{"a.jpg", "b.tif"}));
}

TEST_F(SeriesTest, AJpegCutShortOpensWithThePartThatWasRead) {
    const QImage picture = GradientPicture(320, 240);
    // A complete 320×240 JPEG is made in memory, so parts of it can be written as damaged files.
    const QByteArray whole = Codecs::EncodePicture(picture, Codecs::kFormatJpeg422, 24, 2);
    // Only the first half of the bytes is written.
    WriteText(Source(QStringLiteral("abgebrochen.jpg")), whole.left(whole.size() / 2));
    // The second file ends two bytes after the first FF DA pair in the data.
    WriteText(Source(QStringLiteral("leer.jpg")), whole.left(whole.indexOf(QByteArray("\xFF\xDA", 2)) + 2));
    OpenSeries(Source(QStringLiteral("abgebrochen.jpg")));
    form.Timer2Timer();

    ASSERT_EQ(form.ShownFile, QStringLiteral("abgebrochen.jpg"));
    const QImage shown = form.ViewLEADImage->Bitmap().Pixels;
    ASSERT_EQ(shown.size(), QSize(320, 240));
    const QImage expected = Codecs::DecodePicture(whole).image;
    // Rows 0 to 99 are expected to come from the first half. Each 24-bit row is 320 × 3 bytes and
    // must equal the complete decode byte for byte.
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(std::memcmp(shown.constScanLine(y), expected.constScanLine(y), 320 * 3), 0) << y;
    // The undecoded bottom part is expected as mid-grey.
    EXPECT_EQ(shown.pixelColor(160, 239), QColor(128, 128, 128));
    // The status line reports the full header size, not the decoded part.
    EXPECT_TRUE(form.StatusBar1->currentMessage().contains(QStringLiteral("320x240")));
    // A file that breaks off before its picture data begin has no header to read: it is left out.
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("abgebrochen.jpg")});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("leer.jpg: Die Bilddaten sind beschädigt.")))
        << prompts.messages[0].text.toStdString();
}

TEST_F(SeriesTest, PicturesACameraStoredOnTheirSideOpenUpright) {
    // Upright 96 x 64 pictures as a phone stores them: turned, with the orientation beside them.
    // 97 x 65 allows no perfect turn of its compressed data.
    const struct {
        const char* name;
        QSize upright;
        int orientation;
    } pictures[] = {{"a-hoch.jpg", {96, 64}, 6},
                    {"b-kopf.jpg", {96, 64}, 3},
                    {"c-gespiegelt.jpg", {96, 64}, 5},
                    {"d-schief.jpg", {97, 65}, 8},
                    {"e-gerade.jpg", {96, 64}, 1}};
    // Each file holds a picture whose corners are marked, stored turned with the orientation value
    // beside it.
    for (const auto& picture : pictures)
        WriteText(Source(QString::fromLatin1(picture.name)),
                  OrientedJpeg(CornerMarked(picture.upright.width(), picture.upright.height()),
                               picture.orientation));
    OpenSeries(Source(QStringLiteral("a-hoch.jpg")));
    ASSERT_EQ(form.FileListBox->Count(), 5);
    // The names begin a- to e-, so list entry i is expected to be pictures[i].
    for (int i = 0; i < 5; ++i) {
        const auto& picture = pictures[i];
        SCOPED_TRACE(picture.name);
        const QString copy = form.TempFolder + QString::fromLatin1(picture.name);
        // The series copy is upright and says so; the user's file is as it was.
        const QByteArray copied = FileBytes(copy);
        // The copy's orientation is read back as 1, and its pixels have the upright size.
        EXPECT_EQ(Orientation::OfJpeg(copied), 1);
        const QImage stored = Codecs::DecodePicture(copied).image;
        EXPECT_EQ(stored.size(), picture.upright);
        EXPECT_TRUE(ShowsCornersUpright(stored));
        // The user's file keeps the value it was written with.
        EXPECT_EQ(Orientation::OfJpeg(FileBytes(Source(QString::fromLatin1(picture.name)))),
                  picture.orientation);
        // The view and the status line show the upright picture; its thumbnail is as wide as it.
        form.FileListBox->SetItemIndex(i);
        form.FileListBoxClick();
        form.Timer2Timer();
        EXPECT_TRUE(ShowsCornersUpright(form.ViewLEADImage->Bitmap().Pixels));
        EXPECT_TRUE(form.StatusBar1->currentMessage().contains(
            QStringLiteral("%1x%2").arg(picture.upright.width()).arg(picture.upright.height())))
            << form.StatusBar1->currentMessage().toStdString();
        const QImage thumbnail = Codecs::ReadPicture(WorkspaceFiles::ThumbnailName(
                                                         form.ThumbFolder, QString::fromLatin1(picture.name)))
                                     .image;
        // The thumbnail keeps the upright picture's landscape shape.
        EXPECT_GT(thumbnail.width(), thumbnail.height());
        // Turning it upright was no edit: saving writes the user's own file, tag and all.
        EXPECT_EQ(TMainFormProbe::SeriesOrigins(form).UntouchedSource(
                      copy, *SaveFormats::ForSeriesCopy(QString::fromLatin1(picture.name))),
                  Source(QString::fromLatin1(picture.name)));
    }
}

TEST_F(SeriesTest, LeftoverSeriesCopiesGoWhenPicturesAreOpened) {
    // A file already sits in the edited-copies folder before anything is opened.
    WriteTestPicture(form.TempFolder + QStringLiteral("alt.jpg"));
    WriteTestPicture(Source(QStringLiteral("neu.jpg")));
    OpenSeries(Source(QStringLiteral("neu.jpg")));
    // Opening clears it, so only the new copy remains.
    EXPECT_EQ(FilesIn(form.TempFolder), QStringList{QStringLiteral("neu.jpg")});
}

TEST_F(SeriesTest, AFolderWhoseNameIsNotUtf8IsNamedAndTheSeriesOnScreenStays) {
    WriteTestPicture(Source(QStringLiteral("a.jpg")), 40, 30);
    OpenSeries(Source(QStringLiteral("a.jpg")));
    // A working series is open before the bad folder is tried.
    ASSERT_EQ(form.FileListBox->Count(), 1);
    prompts.messages.clear();
    // A folder named in Latin-1, as an old memory card's, with a picture in it.
    const QByteArray folder = QFile::encodeName(source.Path()) + "/Gr\xfc\xdf"
                                                                 "e";
    // The folder and its picture are made through POSIX calls on raw bytes, so the name on disk
    // keeps its Latin-1 bytes.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray picture = Codecs::EncodePicture(GradientPicture(20, 10), Codecs::kFormatJpeg422, 24, 2);
    const int fd = ::open((folder + "/b.jpg").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, picture.constData(), size_t(picture.size())), ssize_t(picture.size()));
    ::close(fd);

    // decodeName turns the raw path into the string the open prompt would return.
    OpenSeries(QFile::decodeName(folder + "/b.jpg"));
    // On failure every prompt text is printed to show what came instead.
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.endsWith(QStringLiteral("Bitte benennen Sie den Ordner um.")))
        << prompts.messages[0].text.toStdString();
    // The earlier series and its copy stay in place after the warning.
    EXPECT_EQ(form.FileListBox->Count(), 1);
    EXPECT_TRUE(QFile::exists(form.TempFolder + QStringLiteral("a.jpg")));
}

} // namespace
