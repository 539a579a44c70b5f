// The main window's start-up and closing on a temporary program folder.
#include "FakePrompts.h"
#include "LEADImage.h"
#include "MainFormProbe.h"
#include "OperationsPanel.h"
#include "TempDir.h"
#include "ZuschneidenPanel.h"
#include "fMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Writes a one-byte file at path; the ASSERT leaves only this helper on failure, so the calling
// test goes on and fails later on whatever needed the file.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// Start-up must create the thumb and temp folders, empty the thumb folder, leave the temp folder
// alone, raise no message and open with only the commands that need no picture enabled.
TEST(MainFormStartUp, PreparesTheWorkspaceAndDisablesTheEditingCommands) {
    TempDir program;
    FakePrompts prompts;
    QDir().mkpath(program.File(QStringLiteral("thumb")));
    QDir().mkpath(program.File(QStringLiteral("temp")));
    Touch(program.File(QStringLiteral("thumb/_THUMB_1alt.jpg")));
    // A dot-file is included so the check below shows that hidden thumbnails are removed as well.
    Touch(program.File(QStringLiteral("thumb/.versteckt")));
    Touch(program.File(QStringLiteral("temp/alt.jpg")));

    TMainForm form(program.Path(), {}, prompts);
    // Both folders end in a slash, which lets the form build paths by plain concatenation, as
    // ProgramFolder + "temp/".
    EXPECT_EQ(form.ProgramFolder, program.Path() + QStringLiteral("/"));
    EXPECT_EQ(form.TempFolder, form.ProgramFolder + QStringLiteral("temp/"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvelle"));
    // QDir::Hidden is needed here, or the leftover ".versteckt" would not be listed and the check
    // would pass anyway.
    EXPECT_TRUE(QDir(form.ThumbFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFile::exists(form.TempFolder + QStringLiteral("alt.jpg"))); // kept until a series opens
    EXPECT_TRUE(prompts.messages.isEmpty());

    for (QMenu* menu : {form.Rotation1, form.Bildmanipulation1, form.Bildeffekte1, form.RoteAugenentfernen1,
                        form.Stapelbearbeitung1, form.EXIF1})
        EXPECT_FALSE(menu->isEnabled()) << menu->title().toStdString();
    EXPECT_FALSE(form.Bilderspeichern1->isEnabled());
    EXPECT_FALSE(form.Bearbeitungrckgnig1->isEnabled());
    EXPECT_TRUE(form.NureinBildffnen1->isEnabled());
    EXPECT_TRUE(form.Programmbeenden1->isEnabled());
    EXPECT_FALSE(form.SaveSpeedButton->isEnabled());
    EXPECT_TRUE(form.OpenSpeedButton->isEnabled());
    EXPECT_FALSE(form.EffectsPanel->Picture(QStringLiteral("Image3"))->isEnabled());
    EXPECT_FALSE(form.EffectsPanel->Picture(QStringLiteral("UndoImage"))->isEnabled());
    EXPECT_NE(form.findChild<QWidget*>(QStringLiteral("ViewLEADImage")), nullptr);
    EXPECT_NE(form.findChild<QWidget*>(QStringLiteral("ThumbLEADImage")), nullptr);
}

TEST(MainFormStartUp, TheFirstStartOpensInTheExamplesOnce) {
    TempDir program;
    FakePrompts prompts;
    {
        // The inner block destroys the first form before the second is built on the same folder,
        // so the second sees the FirstStart.ini the first one wrote and no longer points the open
        // dialog at the examples.
        TMainForm first(program.Path(), {}, prompts);
        EXPECT_EQ(TMainFormProbe::OpenDialogFolder(first),
                  first.ProgramFolder + QStringLiteral("Beispiele/"));
        EXPECT_TRUE(QFile::exists(first.ProgramFolder + QStringLiteral("FirstStart.ini")));
    }
    TMainForm second(program.Path(), {}, prompts);
    EXPECT_TRUE(TMainFormProbe::OpenDialogFolder(second).isEmpty());
}

TEST(MainFormStartUp, OnlyMasterShowsTheAspectRatioField) {
    TempDir program;
    FakePrompts prompts;
    // Three cases: exactly "master" shows the field, "Master" shows the match is case-sensitive,
    // and "" stands for starting with no argument.
    for (auto [argument, shown] : {std::pair{"master", true}, {"Master", false}, {"", false}}) {
        // Testing the first character turns "" into an empty argument list rather than a list
        // holding one empty string.
        const QStringList arguments = *argument ? QStringList{QString::fromLatin1(argument)} : QStringList{};
        TMainForm form(program.Path(), arguments, prompts);
        EXPECT_EQ(form.RunMode, QString::fromLatin1(argument));
        // isVisibleTo is measured against the panel, so the check works without the form ever
        // being shown.
        EXPECT_EQ(form.SeitenvhEdit->isVisibleTo(form.ZuschneidenPanel), shown) << argument;
    }
}

TEST(MainFormStartUp, AFolderThatCannotBeMadeIsReported) {
    TempDir program;
    FakePrompts prompts;
    // mkpath cannot make a folder where a file of that name exists, which forces the workspace
    // step to fail.
    Touch(program.File(QStringLiteral("temp"))); // a file where the folder should be
    TMainForm form(program.Path(), {}, prompts);
    EXPECT_TRUE(TMainFormProbe::WorkspaceFailed(form));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.messages[0].text.contains(form.TempFolder));
    // The title is set only after the workspace step, so a different title shows start-up stopped
    // at the failure.
    EXPECT_NE(form.windowTitle(), QStringLiteral("Korvelle")); // the later steps are skipped
}

TEST(MainFormStartUp, TheListStartsAtItsDesignedWidthAndTheUserCanWidenIt) {
    TempDir program;
    FakePrompts prompts;
    TMainForm form(program.Path(), {}, prompts);
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.FileListPanel->width(), 129);

    QSplitterHandle* handle = TMainFormProbe::FileListSplitter(form)->handle(1);
    const QPoint grip = handle->rect().center();
    const int viewWidth = form.ViewLEADImage->width();
    // Synthetic mouse events are sent straight to the splitter handle, bypassing the window
    // system; the button stays held through press and move and is released with NoButton.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), handle->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(150, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(150, 0), Qt::NoButton);
    // Dragging 150 pixels right grows the list from 129 to 279 and takes the same 150 pixels from
    // the view.
    EXPECT_EQ(form.FileListPanel->width(), 279);
    EXPECT_EQ(form.ViewLEADImage->width(), viewWidth - 150);

    // A wider window widens the view; the list keeps the width the user gave it.
    form.resize(1200, 700);
    // The short wait lets the layout settle after the resize before widths are read.
    QTest::qWait(50);
    EXPECT_EQ(form.FileListPanel->width(), 279);
    // A handle a mouse finds.
    EXPECT_GE(TMainFormProbe::FileListSplitter(form)->handleWidth(), 6);

    // The next start keeps the width the user chose.
    form.close();
    // A fresh form on the same folder must show 279, so closing the first form has to store the
    // width where the next start reads it.
    TMainForm next(program.Path(), {}, prompts);
    next.resize(1000, 700);
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.FileListPanel->width(), 279);
}

TEST(MainFormStartUp, TheDisabledPrintButtonShowsAGreyIconLikeTheOthers) {
    TempDir program;
    FakePrompts prompts;
    TMainForm form(program.Path(), {}, prompts);
    // Of a button's icon as drawn in a state: the share of its pixels that are dark, and its most
    // coloured pixel.
    struct Look {
        double dark = 0;
        int colour = 0;
    };
    // Pixels with alpha under 128 are skipped; dark is the share of the rest with grey below 128,
    // and colour is the largest red-green or green-blue gap, so a pixel (200,100,100) gives colour
    // 100 and an all-transparent icon gives dark 0.
    const auto look = [](QToolButton* button, QIcon::Mode mode) {
        const QImage icon = button->icon().pixmap(button->iconSize(), mode).toImage();
        Look result;
        int opaque = 0, dark = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QColor pixel = icon.pixelColor(x, y);
                if (pixel.alpha() < 128)
                    continue;
                ++opaque;
                dark += qGray(pixel.rgb()) < 128;
                result.colour = std::max({result.colour, std::abs(pixel.red() - pixel.green()),
                                          std::abs(pixel.green() - pixel.blue())});
            }
        result.dark = opaque ? double(dark) / opaque : 0;
        return result;
    };
    EXPECT_FALSE(form.PrintSpeedButton->isEnabled());
    const Look save = look(form.SaveSpeedButton, QIcon::Disabled);
    const Look print = look(form.PrintSpeedButton, QIcon::Disabled);
    // A disabled icon must be near grey (gap at most 12), no more than five points darker than the
    // disabled save icon, and clearly coloured (gap over 60) when drawn normally.
    EXPECT_LE(print.colour, 12);
    EXPECT_LE(print.dark, save.dark + 0.05) << "the disabled printer is drawn darker than the disabled save";
    EXPECT_GT(look(form.PrintSpeedButton, QIcon::Normal).colour, 60); // in colour while enabled
}

TEST(MainFormClosing, RemovesTheWorkingFilesAndKeepsTheRest) {
    TempDir program;
    FakePrompts prompts;
    TMainForm form(program.Path(), {}, prompts);
    // Removal matches exact case and extension at the top level only: lowercase undo_3.jpg,
    // UNDO_1.png and files inside temp/ must survive.
    const QStringList removed = {"UNDO_1.jpg", "UNDO_12.jpg", "Temp.jpg", "prev.jpg", "Print.txt"};
    const QStringList kept = {"undo_3.jpg", "FirstStart.ini", "temp/a.jpg", "UNDO_1.png"};
    for (const QString& name : removed + kept)
        Touch(form.ProgramFolder + name);
    // Closing the form is what deletes the working files.
    form.close();
    for (const QString& name : removed)
        EXPECT_FALSE(QFile::exists(form.ProgramFolder + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(form.ProgramFolder + name)) << name.toStdString();
}

} // namespace
