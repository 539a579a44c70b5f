// The batch runs on a real main window: the chooser from the panel and the menu, the resize run
// with its heights and files, the shadow run with its corners, the two colour runs that edit each
// picture once, cancelling in every dialog, an empty list, a TIFF's series copy, and a run that
// leaves out a picture it cannot read.
#include "BatchRules.h"
#include "CanvasTone.h"
#include "Codecs.h"
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "Raster.h"
#include "RedeyePanel.h"
#include "SaveFormats.h"
#include "SeriesFixtures.h"
#include "SeriesNames.h"
#include "TrackBar.h"
#include "WorkspaceFiles.h"
#include "ZuschneidenPanel.h"
#include "fLeadEffects.h"
#include "fMain.h"
#include "fResize.h"
#include "fSchatten.h"
#include "fStapel.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"
#include "tavPaintFX.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

QImage Decoded(const QString& file) {
    return Codecs::ReadPicture(file).image;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QImage Decoded(const QByteArray& bytes) {
    return Codecs::DecodePicture(bytes).image;
}

// Every pixel of the w x h square at (left, top) has exactly the colour.
bool SquareIs(const QImage& picture, int left, int top, int side, const QColor& colour) {
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            if (picture.pixelColor(x, y) != colour)
                return false;
    return true;
}

// Both 4 x 4 corners that the frame and its offset shadow leave uncovered.
bool CornersAre(const QImage& picture, const QColor& colour) {
    return SquareIs(picture, 0, picture.height() - 4, 4, colour) &&
           SquareIs(picture, picture.width() - 4, 0, 4, colour);
}

// A series of three pictures: a.jpg 1600 x 1200, b.jpg 1200 x 1600 and the TIFF c.tif 640 x 480,
// listed as a.jpg, b.jpg, c.tif.
class BatchWindowTest : public MainWindowTest {
public: // the tables of cases work the dialogs through these
    void OpenSeries(QSize a = {1600, 1200}, QSize b = {1200, 1600}, QSize c = {640, 480}) {
        WriteTestPicture(Source(QStringLiteral("a.jpg")), a.width(), a.height());
        WriteTestPicture(Source(QStringLiteral("b.jpg")), b.width(), b.height());
        WriteTestPicture(Source(QStringLiteral("c.tif")), c.width(), c.height());
        prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        ASSERT_EQ(form.FileListBox->Count(), 3);
        for (const QString& copy : kCopies)
            opened[copy] = FileBytes(Copy(copy));
    }
    QString Copy(const QString& name) const { return form.TempFolder + name; }
    QString EntryName(int index) const {
        return SeriesNames::EntryFileName(form.FileListBox->ItemText(index));
    }
    void Click(const char* picture) {
        QTest::mouseClick(form.EffectsPanel->Picture(QString::fromLatin1(picture)), Qt::LeftButton);
    }
    void Select(int index) {
        form.FileListBox->SetItemIndex(index);
        form.FileListBoxClick();
        form.Timer2Timer();
    }
    // The chooser's next showing: the radio button clicked, then "Weiter".
    void Choose(QRadioButton* TStapelForm::*radio) {
        prompts.dialogSteps.enqueue([radio](QDialog* dialog) {
            auto* chooser = static_cast<TStapelForm*>(dialog);
            QTest::mouseClick(chooser->*radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
            QTest::mouseClick(chooser->WeiterBitBtn, Qt::LeftButton);
            return chooser->result();
        });
    }
    // The resize dialog's next showing: the width typed, then "OK".
    void TypeWidth(const QString& width) {
        prompts.dialogSteps.enqueue([width](QDialog* dialog) {
            auto* resize = static_cast<TResizeForm*>(dialog);
            resize->Edit1->setText(width);
            QTest::mouseClick(resize->SaveBitBtn, Qt::LeftButton);
            return resize->result();
        });
    }
    // The next showing of any dialog: its button pressed.
    void Press(QPushButton* button) {
        prompts.dialogSteps.enqueue([button](QDialog* dialog) {
            QTest::mouseClick(button, Qt::LeftButton);
            return dialog->result();
        });
    }
    // After any run: the progress bar gone, the normal cursor back.
    void ExpectRunOver() {
        EXPECT_TRUE(form.PicProgressBar->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    const QStringList kCopies = {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                 QStringLiteral("c_tiff.jpg")};
    std::map<QString, QByteArray> opened;
};

TEST_F(BatchWindowTest, ThePanelAndTheMenuShowTheChooser) {
    OpenSeries({64, 48}, {48, 64}, {64, 48});
    Click("Image20");
    form.findChild<QAction*>(QStringLiteral("Stapelbearbeitungstarten1"))->trigger();
    ASSERT_EQ(prompts.dialogsShown.size(), 2);
    EXPECT_EQ(prompts.dialogsShown[0], form.StapelForm);
    EXPECT_EQ(prompts.dialogsShown[1], form.StapelForm);
    EXPECT_FALSE(form.Changed);

    // From the menu over the crop or red-eye panel, the operations panel comes back first, also
    // when the chooser is cancelled.
    for (const char* panelPicture : {"Image9", "Image19"}) {
        Click(panelPicture);
        ASSERT_TRUE(form.EffectsPanel->isHidden()) << panelPicture;
        form.findChild<QAction*>(QStringLiteral("Stapelbearbeitungstarten1"))->trigger();
        EXPECT_FALSE(form.EffectsPanel->isHidden()) << panelPicture;
        EXPECT_TRUE(form.ZuschneidenPanel->isHidden()) << panelPicture;
        EXPECT_TRUE(form.RedeyePanel->isHidden()) << panelPicture;
    }
}

TEST_F(BatchWindowTest, TheResizeRunGivesEveryPictureTheWidthAndItsOwnHeight) {
    // Every picture wider than the new width (a narrower one stays as it is).
    OpenSeries({1600, 1200}, {1200, 1600}, {1280, 960});
    const QStringList sources = {Source(QStringLiteral("a.jpg")), Source(QStringLiteral("b.jpg")),
                                 Source(QStringLiteral("c.tif"))};
    std::map<QString, QByteArray> userFiles;
    for (const QString& source : sources)
        userFiles[source] = FileBytes(source);
    Choose(&TStapelForm::RadioButton1);
    TypeWidth(QStringLiteral("800"));
    Click("Image20");

    ASSERT_EQ(prompts.dialogsShown.size(), 2);
    EXPECT_EQ(prompts.dialogsShown[1], form.ResizeForm);
    EXPECT_EQ(form.StapelForm->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(QLatin1Char('|')).toStdString();
    const QSize sizes[] = {{800, 600}, {800, 1067}, {800, 600}};
    for (int i = 0; i < 3; ++i) {
        const QString copy = kCopies[i];
        const QImage stored = Decoded(Copy(copy));
        EXPECT_EQ(stored.size(), sizes[i]) << copy.toStdString();
        // Exactly the resample of the copy as opened, decoded no finer than the width needs, written
        // at factor 2: the same whichever core made it.
        const Codecs::LoadedPicture decoded = Codecs::DecodePicture(opened[copy], QSize(800, 1));
        const QImage expected =
            Raster::Resize(decoded.image, sizes[i].width(), sizes[i].height(), Raster::SizeKind::Resample);
        EXPECT_EQ(FileBytes(Copy(copy)), Codecs::EncodePicture(expected, Codecs::kFormatJpeg422, 24, 2))
            << copy.toStdString();
        // The entry shows a new thumbnail under its old name.
        EXPECT_EQ(form.FileListBox->ItemText(i), SeriesNames::EntryText(form.ThumbFolder, 2, copy));
        EXPECT_EQ(Decoded(WorkspaceFiles::NumberedThumbnailName(form.ThumbFolder, 2, copy)).height(), 70);
    }
    for (const QString& source : sources)
        EXPECT_EQ(FileBytes(source), userFiles[source])
            << source.toStdString(); // the user's files wait for saving
    EXPECT_TRUE(form.Changed);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_FALSE(QFile::exists(WorkspaceFiles::UndoCopy(form.ProgramFolder, 1)));
    // The list and the view end on the last picture at its new size, as stored.
    EXPECT_EQ(form.FileListBox->ItemIndex(), 2);
    EXPECT_EQ(form.ShownFile, QStringLiteral("c_tiff.jpg"));
    EXPECT_FALSE(TMainFormProbe::ShownFileStale(form));
    EXPECT_EQ(form.ViewLEADImage->Bitmap().Pixels, Decoded(Copy(QStringLiteral("c_tiff.jpg"))));
    for (const char* text : {"Stapelbearbeitung: a.jpg  33 %  Bitte warten...",
                             "Stapelbearbeitung: b.jpg  67 %  Bitte warten...",
                             "Stapelbearbeitung: c.tif  100 %  Bitte warten..."})
        EXPECT_TRUE(statusTexts.contains(QString::fromLatin1(text))) << text;
    ExpectRunOver();

    // The TIFF's entry still leads to its series copy: a turn of it lands there.
    Select(2);
    EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 800);
    Click("Image4");
    EXPECT_EQ(Decoded(Copy(QStringLiteral("c_tiff.jpg"))).size(), QSize(600, 800));
    EXPECT_EQ(EntryName(2), QStringLiteral("c.tif"));
}

TEST_F(BatchWindowTest, TheShadowRunDarkensOntoTheBackgroundAndKeepsEverySize) {
    OpenSeries({320, 240}, {240, 320}, {200, 150});
    std::map<QString, QByteArray> stored = opened;
    for (const QColor& background : {QColor(Qt::white), QColor(Qt::black)}) {
        form.SchattenForm->BackgroundColor = background;
        Choose(&TStapelForm::RadioButton2);
        Press(form.SchattenForm->WeiterBitBtn);
        Click("Image20");
        const QColor shadow = background == QColor(Qt::white) ? QColor(230, 230, 230) : QColor(0, 0, 0);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(QLatin1Char('|')).toStdString();

        // The last picture as drawn, before the JPEG writer: exact corners and shadow.
        const QImage drawn = form.LEADImage1->Bitmap().Pixels;
        ASSERT_EQ(drawn.size(), QSize(200, 150));
        EXPECT_TRUE(CornersAre(drawn, background));
        EXPECT_EQ(drawn.pixelColor(198, 75), shadow);
        EXPECT_EQ(drawn.pixelColor(100, 148), shadow);
        EXPECT_EQ(drawn.pixelColor(0, 0), QColor(192, 192, 192)); // the frame's silver line
        // Every series copy: the copy as opened, framed over the background at its own size and
        // written at factor 22, so its corners had exactly the chosen colour before the JPEG writer.
        for (int i = 0; i < 3; ++i) {
            QImage expected = Decoded(stored[kCopies[i]]);
            Raster::ShapeSettings frame = form.ThumbLEADImage->ShapeSettings();
            frame.rect = expected.rect();
            frame.shadowColor = shadow;
            frame.shadowX = frame.shadowY = 4;
            Raster::Draw3dShape(expected, frame);
            Raster::Fill(expected, QRegion(0, expected.height() - 4, 4, 4), background);
            Raster::Fill(expected, QRegion(expected.width() - 4, 0, 4, 4), background);
            EXPECT_TRUE(CornersAre(expected, background));
            EXPECT_EQ(FileBytes(Copy(kCopies[i])),
                      Codecs::EncodePicture(expected, Codecs::kFormatJpeg422, 24, 22))
                << i;
            EXPECT_EQ(Decoded(Copy(kCopies[i])).size(), Decoded(stored[kCopies[i]]).size());
            EXPECT_EQ(form.FileListBox->ItemText(i),
                      SeriesNames::EntryText(form.ThumbFolder, background == QColor(Qt::white) ? 2 : 3,
                                             kCopies[i]));
            stored[kCopies[i]] = FileBytes(Copy(kCopies[i]));
        }
        EXPECT_TRUE(form.Changed);
        EXPECT_EQ(form.UndoCounter, 0);
        // The view shows the last series copy again, as stored.
        EXPECT_EQ(form.FileListBox->ItemIndex(), 2);
        EXPECT_EQ(form.ShownFile, QStringLiteral("c_tiff.jpg"));
        EXPECT_EQ(form.ViewLEADImage->Bitmap().Pixels, Decoded(Copy(QStringLiteral("c_tiff.jpg"))));
        ExpectRunOver();
    }
    // The TIFF's entry still shows its series copy.
    Select(0);
    Select(2);
    EXPECT_EQ(form.ShownFile, QStringLiteral("c_tiff.jpg"));
    EXPECT_EQ(form.ViewLEADImage->Bitmap().Pixels, Decoded(Copy(QStringLiteral("c_tiff.jpg"))));
}

TEST_F(BatchWindowTest, SavingAfterARunConvertsEveryPictureTheRunWrote) {
    OpenSeries({96, 72}, {72, 96}, {80, 60});
    const QByteArray userTiff = FileBytes(Source(QStringLiteral("c.tif")));
    const QString tiffCopy = Copy(QStringLiteral("c_tiff.jpg"));
    const QDateTime openedTime = QFileInfo(tiffCopy).lastModified();
    Choose(&TStapelForm::RadioButton2);
    Press(form.SchattenForm->WeiterBitBtn);
    Click("Image20");
    // The TIFF's copy is put back as it was made at opening, to the byte and the second: the run
    // wrote it, so it still counts as edited, as after any commit.
    WriteBytes(tiffCopy, opened[QStringLiteral("c_tiff.jpg")]);
    QFile restored(tiffCopy);
    ASSERT_TRUE(restored.open(QIODevice::ReadWrite));
    ASSERT_TRUE(restored.setFileTime(openedTime, QFileDevice::FileModificationTime));
    restored.close();
    for (const QString& copy : kCopies)
        EXPECT_TRUE(TMainFormProbe::SeriesOrigins(form)
                        .UntouchedSource(Copy(copy), *SaveFormats::ForSeriesCopy(copy))
                        .isEmpty())
            << copy.toStdString();

    TempDir saved;
    prompts.folderAnswers.enqueue(saved.Path());
    form.SaveSeries();
    // Not the user's own files written back unchanged: the series copies, converted.
    EXPECT_NE(FileBytes(saved.File(QStringLiteral("c.tif"))), userTiff);
    EXPECT_EQ(Codecs::ReadPicture(saved.File(QStringLiteral("c.tif"))).info.format, Codecs::kFormatTifLzw);
    EXPECT_EQ(Decoded(saved.File(QStringLiteral("c.tif"))), Decoded(tiffCopy));
    for (const char* name : {"a.jpg", "b.jpg"})
        EXPECT_EQ(FileBytes(saved.File(QString::fromLatin1(name))),
                  FileBytes(Copy(QString::fromLatin1(name))))
            << name;
    EXPECT_FALSE(form.Changed);
}

TEST_F(BatchWindowTest, AddDropShadowFillsBothCornersWithTheChosenColourAtAnySize) {
    const QSize sizes[] = {{64, 48}, {48, 64}, {9, 9}, {1000, 700}};
    const QColor backgrounds[] = {QColor(255, 255, 255), QColor(0, 0, 0), QColor(10, 120, 200)};
    const QString source = Source(QStringLiteral("quelle.jpg"));
    const QString target = Source(QStringLiteral("ziel.jpg"));
    for (const QSize& size : sizes) {
        WriteTestPicture(source, size.width(), size.height());
        const QByteArray before = FileBytes(source);
        for (const QColor& background : backgrounds) {
            form.SchattenForm->BackgroundColor = background;
            form.AddDropShadow(target, source);
            const QImage drawn = form.LEADImage1->Bitmap().Pixels;
            ASSERT_EQ(drawn.size(), size);
            EXPECT_TRUE(CornersAre(drawn, background)) << size.width() << background.name().toStdString();
            EXPECT_EQ(drawn.pixelColor(size.width() - 1, size.height() - 1),
                      BatchRules::ShadowColorOf(background));
            EXPECT_EQ(Decoded(target).size(), size);
            EXPECT_EQ(FileBytes(source), before);
        }
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BatchWindowTest, WithAnEmptyListTheDialogsShowAndNothingHappens) {
    TypeWidth(QStringLiteral("800"));
    form.AlleBilderverkleinern1Click();
    Press(form.SchattenForm->WeiterBitBtn);
    form.AllenBilderneinenSchattenhinzufgen1Click();
    ASSERT_EQ(prompts.dialogsShown.size(), 2);
    EXPECT_EQ(prompts.dialogsShown[0], form.ResizeForm);
    EXPECT_EQ(prompts.dialogsShown[1], form.SchattenForm);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(FilesIn(form.TempFolder).isEmpty());
    EXPECT_FALSE(form.Changed);
    ExpectRunOver();
}

TEST_F(BatchWindowTest, AbbrechenInEachDialogChangesNothing) {
    OpenSeries({64, 48}, {48, 64}, {80, 60});
    const QImage shownBefore = form.ViewLEADImage->Bitmap().Pixels;
    const struct {
        QRadioButton* TStapelForm::*radio;
        QPushButton* abort;
    } runs[] = {
        {&TStapelForm::RadioButton1, form.ResizeForm->AbortBitBtn},
        {&TStapelForm::RadioButton2, form.SchattenForm->AbortBitBtn},
        {&TStapelForm::RadioButton3, form.Art->EffectDialog->AbortBitBtn},
        {&TStapelForm::RadioButton4, form.LeadEffectsForm->AbortBitBtn},
    };
    for (const auto& run : runs) {
        Choose(run.radio);
        Press(run.abort);
        Click("Image20");
    }
    EXPECT_EQ(prompts.dialogsShown.size(), 8);
    for (const QString& copy : kCopies)
        EXPECT_EQ(FileBytes(Copy(copy)), opened[copy]) << copy.toStdString();
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(form.UndoCounter, 0);
    EXPECT_EQ(form.FileListBox->ItemIndex(), 0);
    EXPECT_EQ(form.ViewLEADImage->Bitmap().Pixels, shownBefore);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(form.StapelForm->isVisible());
    ExpectRunOver();
}

TEST_F(BatchWindowTest, TheColourSettingsRunEditsEveryPictureOnce) {
    OpenSeries({96, 72}, {72, 96}, {80, 60});
    // The run starts from the middle picture, which the dialog's "OK" edits.
    Select(1);
    Choose(&TStapelForm::RadioButton3);
    prompts.dialogSteps.enqueue([this](QDialog*) {
        TPainterEffectsF* dialog = form.Art->EffectDialog;
        EXPECT_FALSE(dialog->HelligkeitPanel->isHidden());
        dialog->HelligkeitTrackBar->setValue(40);
        dialog->KontrastTrackBar->setValue(-30);
        QTest::mouseClick(dialog->SaveBitBtn, Qt::LeftButton);
        return dialog->result();
    });
    Click("Image20");

    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(QLatin1Char('|')).toStdString();
    const TtavPaintFX fx;
    for (const QString& copy : kCopies) {
        // The series copy through the working copy (factor 4), corrected once, committed at quality 90.
        QImage expected =
            Decoded(Codecs::EncodePicture(Decoded(opened[copy]), Codecs::kFormatJpeg422, 24, 4));
        fx.ApplyBrightness(expected, 40);
        fx.ApplySaturation(expected, 250);
        fx.ApplyContrast(expected, -30);
        EXPECT_EQ(FileBytes(Copy(copy)), Codecs::EncodePicture(expected, Codecs::kFormatJpeg422, 24, 4))
            << copy.toStdString();
    }
    EXPECT_TRUE(form.Changed);
    EXPECT_EQ(form.FileListBox->ItemIndex(), 2);
    EXPECT_TRUE(statusTexts.contains(QStringLiteral("Stapelbearbeitung: b.jpg  67 %  Bitte warten...")));
    ExpectRunOver();
    // The whole run, the dialog's picture included, is one step for the undo.
    Click("UndoImage");
    for (const QString& copy : kCopies)
        EXPECT_EQ(FileBytes(Copy(copy)), opened[copy]) << copy.toStdString();
    EXPECT_FALSE(form.Changed);
}

TEST_F(BatchWindowTest, TheColourCorrectionRunBalancesEveryPictureOnceWithTheStoredFactors) {
    OpenSeries({96, 72}, {72, 96}, {80, 60});
    Choose(&TStapelForm::RadioButton4);
    prompts.dialogSteps.enqueue([this](QDialog*) {
        TLeadEffectsForm* dialog = form.LeadEffectsForm;
        EXPECT_EQ(dialog->Mode, QStringLiteral("RGB"));
        dialog->RedTrackBar->setValue(50);
        QTest::mouseClick(dialog->SaveBitBtn, Qt::LeftButton);
        return dialog->result();
    });
    Click("Image20");

    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form.LeadEffectsForm->RedValue, 50);
    TLEADImage balance;
    for (int i = 0; i < 3; ++i) {
        const QString copy = kCopies[i];
        // The dialog's "OK" on the current picture reads the working copy at factor 4; the run's
        // pictures go through a working copy at factor 22. Each is balanced once.
        const int factor = i == 0 ? 4 : 22;
        const QString working = Source(QStringLiteral("working.jpg"));
        Codecs::WriteFile(working,
                          Codecs::EncodePicture(Decoded(opened[copy]), Codecs::kFormatJpeg422, 24, factor));
        balance.Load(working);
        balance.BalanceColors({0.5, 0, 0}, {0, 1, 0}, {0, 0, 1});
        EXPECT_EQ(FileBytes(Copy(copy)), balance.Encode(Codecs::kFormatJpeg422, 24, 4)) << copy.toStdString();
    }
    EXPECT_TRUE(form.Changed);
    EXPECT_EQ(form.FileListBox->ItemIndex(), 2);
    ExpectRunOver();
    // The whole run, the dialog's picture included, is one step for the undo.
    Click("UndoImage");
    for (const QString& copy : kCopies)
        EXPECT_EQ(FileBytes(Copy(copy)), opened[copy]) << copy.toStdString();
    EXPECT_FALSE(form.Changed);
}

// A run that meets a series copy it cannot read leaves it out, goes on with the others and says at
// its end which picture it left out and why.
struct LeftOutRun {
    const char* name;
    QRadioButton* TStapelForm::*radio;
    // What b.jpg's series copy holds instead of a picture.
    QByteArray broken;
    // Works the run's dialog through to its "OK".
    std::function<void(BatchWindowTest&)> settings;
    // a.jpg's and c.tif's sizes after the run.
    QSize doneA, doneC;
    // The reason given for b.jpg.
    const char* reason;
};

void PrintTo(const LeftOutRun& run, std::ostream* out) {
    *out << run.name;
}

const LeftOutRun kLeftOutRuns[] = {
    {"Resize", &TStapelForm::RadioButton1, "kein Bild",
     [](BatchWindowTest& test) { test.TypeWidth(QStringLiteral("32")); }, QSize(32, 24), QSize(32, 24),
     "Die Datei ist kein Bild in einem unterstützten Format."},
    {"ColourCorrection", &TStapelForm::RadioButton4, "",
     [](BatchWindowTest& test) { test.Press(test.form.LeadEffectsForm->SaveBitBtn); }, QSize(64, 48),
     QSize(80, 60),
     "Das Bild kann nicht gelesen werden: Die Datei ist beschädigt oder kein unterstütztes Bild."},
};

class LeftOutRunTest : public BatchWindowTest, public ::testing::WithParamInterface<LeftOutRun> {};

TEST_P(LeftOutRunTest, TheRunLeavesOutAPictureItCannotReadAndNamesIt) {
    const LeftOutRun& run = GetParam();
    SCOPED_TRACE(run.name);
    OpenSeries({64, 48}, {48, 64}, {80, 60});
    ASSERT_NO_FATAL_FAILURE(WriteBytes(Copy(QStringLiteral("b.jpg")), run.broken));
    const QByteArray tiffCopy = FileBytes(Copy(QStringLiteral("c_tiff.jpg")));
    Choose(run.radio);
    run.settings(*this);
    Click("Image20");

    ASSERT_EQ(prompts.messages.size(), 1) << qPrintable(prompts.Texts().join('\n'));
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Warning);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Diese Bilder konnten nicht gelesen werden und sind unverändert geblieben:\n\n"
                             "b.jpg: ") +
                  QString::fromUtf8(run.reason));
    EXPECT_EQ(Decoded(Copy(QStringLiteral("a.jpg"))).size(), run.doneA);
    EXPECT_EQ(FileBytes(Copy(QStringLiteral("b.jpg"))), run.broken);
    EXPECT_NE(FileBytes(Copy(QStringLiteral("c_tiff.jpg"))), tiffCopy); // the run went on past b.jpg
    EXPECT_EQ(Decoded(Copy(QStringLiteral("c_tiff.jpg"))).size(), run.doneC);
    EXPECT_TRUE(form.Changed);
    EXPECT_FALSE(form.StapelForm->isVisible());
    ExpectRunOver();
}

INSTANTIATE_TEST_SUITE_P(BothKindsOfRun, LeftOutRunTest, ::testing::ValuesIn(kLeftOutRuns),
                         [](const ::testing::TestParamInfo<LeftOutRun>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BatchWindowTest, TheResizeRunLeavesANarrowerPictureAsItIsAndSaysHowMany) {
    OpenSeries({1600, 1200}, {600, 800}, {640, 480});
    Choose(&TStapelForm::RadioButton1);
    TypeWidth(QStringLiteral("800"));
    Click("Image20");
    EXPECT_EQ(Decoded(Copy(QStringLiteral("a.jpg"))).size(), QSize(800, 600));
    EXPECT_EQ(FileBytes(Copy(QStringLiteral("b.jpg"))), opened[QStringLiteral("b.jpg")]);
    EXPECT_EQ(FileBytes(Copy(QStringLiteral("c_tiff.jpg"))), opened[QStringLiteral("c_tiff.jpg")]);
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral(
                  "2 von 3 Bildern waren nicht breiter als 800 Pixel und sind unverändert geblieben.")});
    // Saving still writes the untouched pictures as the user's own bytes.
    EXPECT_FALSE(TMainFormProbe::SeriesOrigins(form)
                     .UntouchedSource(Copy(QStringLiteral("b.jpg")),
                                      *SaveFormats::ForSeriesCopy(QStringLiteral("b.jpg")))
                     .isEmpty());
    ExpectRunOver();
}

TEST_F(BatchWindowTest, AResizeToPicturesAboveAHundredMegapixelsAsksFirst) {
    OpenSeries();
    // b.jpg's series copy announces 10100 x 10050 pixels in its header; the question needs no more.
    QByteArray large = FileBytes(Copy(QStringLiteral("b.jpg")));
    const qsizetype frame = large.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (const auto& [at, value] : {std::pair{frame + 5, 10050}, std::pair{frame + 7, 10100}}) {
        large[at] = char(value >> 8);
        large[at + 1] = char(value & 0xFF);
    }
    WriteBytes(Copy(QStringLiteral("b.jpg")), large);
    prompts.messageAnswers.enqueue(QMessageBox::No);
    Choose(&TStapelForm::RadioButton1);
    TypeWidth(QStringLiteral("10060"));
    Click("Image20");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Question);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Die Bilder werden dabei sehr groß (bis zu 10060 x 10010 Pixel, 100 Megapixel). "
                             "Fortfahren?"));
    EXPECT_EQ(FileBytes(Copy(QStringLiteral("b.jpg"))), large);
    for (const QString& copy : {QStringLiteral("a.jpg"), QStringLiteral("c_tiff.jpg")})
        EXPECT_EQ(FileBytes(Copy(copy)), opened[copy]) << copy.toStdString();
    EXPECT_FALSE(form.Changed);
    EXPECT_FALSE(form.Bearbeitungrckgnig1->isEnabled());
}

// A run stopped between two pictures by its "Abbrechen" button or by Escape.
class BatchStopTest : public BatchWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BatchStopTest, ARunStopsBetweenTwoPicturesAndKeepsWhatItDid) {
    const bool byEscape = GetParam();
    OpenSeries();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* stop = form.findChild<QPushButton*>(QStringLiteral("StapelAbbrechenBitBtn"));
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isHidden());
    // The user stops the run once the first picture is done.
    QObject::connect(form.StatusBar1, &QStatusBar::messageChanged, stop, [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Stapelbearbeitung: a.jpg")))
            return;
        EXPECT_FALSE(stop->isHidden());
        if (byEscape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(stop, Qt::LeftButton);
    });
    Choose(&TStapelForm::RadioButton1);
    TypeWidth(QStringLiteral("800"));
    Click("Image20");
    EXPECT_EQ(Decoded(Copy(QStringLiteral("a.jpg"))).size(), QSize(800, 600));
    EXPECT_EQ(FileBytes(Copy(QStringLiteral("b.jpg"))), opened[QStringLiteral("b.jpg")]);
    EXPECT_EQ(FileBytes(Copy(QStringLiteral("c_tiff.jpg"))), opened[QStringLiteral("c_tiff.jpg")]);
    EXPECT_TRUE(form.Changed);
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral(
                  "Die Stapelbearbeitung wurde abgebrochen: 1 von 3 Bildern sind bearbeitet.")});
    EXPECT_TRUE(stop->isHidden());
    EXPECT_TRUE(form.menuBar()->isEnabled());
    EXPECT_TRUE(form.centralWidget()->isEnabled());
    ExpectRunOver();
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrEscape, BatchStopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Escape" : "Abbrechen";
                         });

TEST_F(BatchWindowTest, OneUndoTakesTheWholeRunBack) {
    OpenSeries({1600, 1200}, {1200, 1600}, {1280, 960});
    Select(1);
    Choose(&TStapelForm::RadioButton1);
    TypeWidth(QStringLiteral("800"));
    Click("Image20");
    ASSERT_EQ(Decoded(Copy(QStringLiteral("b.jpg"))).size(), QSize(800, 1067));
    EXPECT_TRUE(form.EffectsPanel->UndoImage()->isEnabled());
    EXPECT_TRUE(form.Bearbeitungrckgnig1->isEnabled());
    // Looking at another picture first does not lose the run's undo.
    Select(0);
    EXPECT_TRUE(form.Bearbeitungrckgnig1->isEnabled());

    form.Bearbeitungrckgnig1->trigger();
    for (const QString& copy : kCopies)
        EXPECT_EQ(FileBytes(Copy(copy)), opened[copy]) << copy.toStdString();
    EXPECT_FALSE(form.Changed);
    EXPECT_EQ(form.ViewLEADImage->BitmapWidth(), 1600);
    EXPECT_EQ(form.FileListBox->ItemIndex(), 0);
    EXPECT_FALSE(form.Bearbeitungrckgnig1->isEnabled());
    for (const QString& copy : kCopies)
        EXPECT_FALSE(TMainFormProbe::SeriesOrigins(form)
                         .UntouchedSource(Copy(copy), *SaveFormats::ForSeriesCopy(copy))
                         .isEmpty())
            << copy.toStdString();
    EXPECT_FALSE(QFileInfo::exists(WorkspaceFiles::BatchUndoFolder(form.ProgramFolder)));

    // A new edit after a run makes the run final: the undo takes back only that edit.
    Choose(&TStapelForm::RadioButton1);
    TypeWidth(QStringLiteral("800"));
    Click("Image20");
    Click("Image4");
    form.Bearbeitungrckgnig1->trigger();
    EXPECT_EQ(Decoded(Copy(QStringLiteral("a.jpg"))).size(), QSize(800, 600));
    EXPECT_EQ(Decoded(Copy(QStringLiteral("b.jpg"))).size(), QSize(800, 1067));
}

TEST_F(BatchWindowTest, TheShadowFrameLiesWhereItsSettingsPutIt) {
    // A uniform 40 x 30 picture framed over white: across row 15 and down column 20, a silver
    // line, a white band of 5, the picture, the band, the line, then 4 pixels of shadow (90 % of
    // white). The frame is the picture's size less the shadow's offset.
    const QString source = Source(QStringLiteral("blau.bmp"));
    QImage blue(40, 30, QImage::Format_BGR888);
    blue.fill(QColor(0, 0, 200));
    ASSERT_TRUE(blue.save(source));
    form.SchattenForm->BackgroundColor = Qt::white;
    form.AddDropShadow(Source(QStringLiteral("ziel.jpg")), source);
    const QImage drawn = form.LEADImage1->Bitmap().Pixels;
    ASSERT_EQ(drawn.size(), QSize(40, 30));
    const auto expectedAt = [](int i, int length) {
        const int frame = length - 4;
        if (i >= frame)
            return QColor(230, 230, 230);
        if (i == 0 || i == frame - 1)
            return QColor(192, 192, 192);
        if (i <= 5 || i >= frame - 6)
            return QColor(255, 255, 255);
        return QColor(0, 0, 200);
    };
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(drawn.pixelColor(x, 15), expectedAt(x, 40)) << "x " << x;
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(drawn.pixelColor(20, y), expectedAt(y, 30)) << "y " << y;
}

} // namespace
