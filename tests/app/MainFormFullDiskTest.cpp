// Every edit on a workspace disk that runs full on its way: for each amount of free space, the
// step either lands whole or leaves view, series copies, undo steps and the changed flag exactly
// as they were, says "Der Datenträger ist voll." and leaves no file behind. The series copies'
// folder is a disk of its own, so a write of the series copy alone can fail too.
#include "Codecs.h"
#include "FakePrompts.h"
#include "HTMListBox.h"
#include "LEADImage.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "SeriesFixtures.h"
#include "SmallFileSystem.h"
#include "TrackBar.h"
#include "fLeadEffects.h"
#include "fMain.h"
#include "fResize.h"
#include "fSize.h"
#include "fStapel.h"
#include "fTavEffects.h"
#include "tavDrawImage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// What a failed step must leave as it was.
struct EditState {
    QImage view;
    // Every file of the workspace but the thumbnails and the working copy, which each step writes
    // from the view before it begins.
    std::map<QString, QByteArray> files;
    int undoCounter = 0;
    bool undoEnabled = false;
    bool changed = false;
};

bool operator==(const EditState& a, const EditState& b) {
    return a.view == b.view && a.files == b.files && a.undoCounter == b.undoCounter &&
           a.undoEnabled == b.undoEnabled && a.changed == b.changed;
}

void PrintTo(const EditState& state, std::ostream* out) {
    *out << "view " << state.view.width() << "x" << state.view.height() << ", undo " << state.undoCounter
         << (state.undoEnabled ? " on" : " off") << (state.changed ? ", changed" : "") << ", files:";
    for (const auto& [name, bytes] : state.files)
        *out << " " << name.toStdString() << "(" << bytes.size() << ")";
}

// Takes all but `left` bytes of the disk's free space while it lives.
class Filler {
public:
    Filler(const QString& folder, qint64 left)
        : path(QFile::encodeName(folder + QStringLiteral("Füller.bin"))) {
        struct statvfs disk {};
        statvfs(QFile::encodeName(folder).constData(), &disk);
        const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (free > left) {
            EXPECT_EQ(posix_fallocate(file, 0, free - left), 0);
        }
        ::close(file);
    }
    ~Filler() { ::unlink(path.constData()); }
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

private:
    QByteArray path;
};

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        programDisk = std::make_unique<SmallFileSystem>(window.program.Path(), 16 * 1024);
        if (!programDisk->Mounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        ASSERT_TRUE(QDir().mkpath(window.program.File(QStringLiteral("temp"))));
        tempDisk = std::make_unique<SmallFileSystem>(window.program.File(QStringLiteral("temp")), 16 * 1024);
        ASSERT_TRUE(tempDisk->Mounted());
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            WriteTestPicture(window.Source(QString::fromLatin1(name)), 640, 480);
        TMainForm& form = window.Start();
        window.prompts.openAnswers.enqueue({window.Source(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
        ASSERT_EQ(form.FileListBox->Count(), 3);
    }

    TMainForm& Form() const { return window.Form(); }
    FakePrompts& Prompts() { return window.prompts; }

    EditState State() const {
        EditState state;
        state.view = Form().ViewLEADImage->Bitmap().Pixels;
        QDirIterator files(Form().ProgramFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString name = file.mid(Form().ProgramFolder.size());
            if (!file.startsWith(Form().ThumbFolder) && name != QStringLiteral("Temp.jpg") &&
                !StaleUndo(name))
                state.files[name] = FileBytes(file);
        }
        state.undoCounter = Form().UndoCounter;
        state.undoEnabled = Form().Bearbeitungrckgnig1->isEnabled();
        state.changed = Form().Changed;
        return state;
    }

    // An undo copy above the undo counter belongs to a step that was undone: the next step
    // writes over it.
    bool StaleUndo(const QString& name) const {
        static const QRegularExpression undo(QStringLiteral("^UNDO_(\\d+)\\.jpg$"));
        const QRegularExpressionMatch match = undo.match(name);
        return match.hasMatch() && match.captured(1).toInt() > Form().UndoCounter;
    }

    void Click(const char* picture) {
        QTest::mouseClick(Form().EffectsPanel->Picture(QString::fromLatin1(picture)), Qt::LeftButton);
    }

    // The current picture's series copy holds what the view shows: the edit has landed.
    bool SeriesCopyShown() const {
        return Codecs::ReadPicture(Form().CurrentFile).image == Form().ViewLEADImage->Bitmap().Pixels;
    }

    // Runs the step with ever more free space, from none, until it lands (the step's message-free
    // end, checked by landed): every attempt before must fail whole, with the German reason.
    void ExpectAllOrNothing(const char* what, const QString& disk, const std::function<void()>& step,
                            const std::function<bool()>& landed) {
        SCOPED_TRACE(std::string(what) + " on the disk of " + disk.toStdString());
        int failures = 0;
        for (qint64 left = 0; left <= 4 * 1024 * 1024; left += 8 * 1024) {
            const EditState before = State();
            Prompts().messages.clear();
            // A run whose undo copies find no room asks first; the answer here is no.
            Prompts().messageAnswers.clear();
            Prompts().messageAnswers.enqueue(QMessageBox::No);
            {
                const Filler filler(disk, left);
                step();
            }
            Prompts().dialogSteps.clear();
            if (Prompts().messages.isEmpty()) {
                EXPECT_GT(failures, 0) << "the step never met the full disk";
                EXPECT_TRUE(Form().Changed);
                EXPECT_FALSE(State() == before);
                EXPECT_TRUE(landed()) << "at " << left << " bytes free";
                return;
            }
            ++failures;
            SCOPED_TRACE(left);
            ASSERT_EQ(Prompts().messages.size(), 1) << qPrintable(Prompts().Texts().join('\n'));
            const FakePrompts::Shown& message = Prompts().messages[0];
            if (message.kind == Prompts::Kind::Question) {
                EXPECT_TRUE(message.text.contains(QStringLiteral("nicht genug Platz")))
                    << qPrintable(message.text);
            } else {
                EXPECT_EQ(message.kind, Prompts::Kind::Error);
                EXPECT_TRUE(message.text.contains(QStringLiteral("Der Datenträger ist voll.")))
                    << qPrintable(message.text);
            }
            ASSERT_EQ(State(), before);
        }
        ADD_FAILURE() << "the step did not land with 4 MB free";
    }

    // The two disks, each filled in turn.
    QStringList Disks() const { return {Form().ProgramFolder, Form().TempFolder}; }

    MainWindowFixture window;
    std::unique_ptr<SmallFileSystem> programDisk, tempDisk;
};

TEST_F(FullDiskTest, EveryEditLandsWholeOrNotAtAll) {
    const auto landed = [&] { return SeriesCopyShown(); };
    int width = 880;
    for (const QString& disk : Disks()) {
        width -= 80;
        ExpectAllOrNothing(
            "resize", disk,
            [&] {
                Prompts().dialogSteps.enqueue([width](QDialog* dialog) {
                    auto* size = static_cast<TSizeForm*>(dialog);
                    size->SpinEdit1->setValue(width);
                    QTest::mouseClick(size->SaveBitBtn, Qt::LeftButton);
                    return size->result();
                });
                Click("Image10");
            },
            landed);
        ExpectAllOrNothing(
            "turn", disk, [&] { Click("Image4"); }, landed);
        ExpectAllOrNothing(
            "colour dialog", disk,
            [&] {
                Prompts().dialogSteps.enqueue([this](QDialog* dialog) {
                    Form().LeadEffectsForm->BlueTrackBar->setValue(30);
                    QTest::mouseClick(Form().LeadEffectsForm->SaveBitBtn, Qt::LeftButton);
                    return dialog->result();
                });
                Click("Image15");
            },
            landed);
        ExpectAllOrNothing(
            "paint effect", disk,
            [&] {
                Prompts().dialogSteps.enqueue([this](QDialog* dialog) {
                    QTest::mouseClick(Form().Art->EffectDialog->SaveBitBtn, Qt::LeftButton);
                    return dialog->result();
                });
                Click("Image14");
            },
            landed);
        ExpectAllOrNothing(
            "undo", disk, [&] { Click("UndoImage"); }, landed);
    }
}

TEST_F(FullDiskTest, ABatchRunLandsWholeOrNotAtAll) {
    int width = 640;
    for (const QString& disk : Disks()) {
        width /= 2;
        ExpectAllOrNothing(
            "batch resize", disk,
            [&] {
                Prompts().dialogSteps.enqueue([](QDialog* dialog) {
                    auto* chooser = static_cast<TStapelForm*>(dialog);
                    QTest::mouseClick(chooser->RadioButton1, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
                    QTest::mouseClick(chooser->WeiterBitBtn, Qt::LeftButton);
                    return chooser->result();
                });
                Prompts().dialogSteps.enqueue([width](QDialog* dialog) {
                    auto* resize = static_cast<TResizeForm*>(dialog);
                    resize->Edit1->setText(QString::number(width));
                    QTest::mouseClick(resize->SaveBitBtn, Qt::LeftButton);
                    return resize->result();
                });
                Click("Image20");
            },
            [&] {
                for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
                    if (Codecs::ReadPicture(Form().TempFolder + QString::fromLatin1(name)).image.width() !=
                        width)
                        return false;
                return true;
            });
    }
}

} // namespace
