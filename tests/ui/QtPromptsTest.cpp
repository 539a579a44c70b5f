// The real Qt dialogs behind Prompts, worked while they are shown: the save dialog leaves the
// question before replacing a file to the program, and the folder chooser is a real one.
#include "Prompts.h"
#include "TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs look on the modal file dialog as soon as it is shown, then cancels it.
void WhenShown(const std::function<void(QFileDialog&)>& look) {
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
        dialog->reject();
    });
}

TEST(QtPromptsDialogs, TheSaveDialogAsksBeforeReplacingOnlyWhenTheCallerWantsIt) {
    QtPrompts prompts;
    for (const bool confirm : {true, false}) {
        Prompts::FileRequest request;
        request.caption = QStringLiteral("Bild speichern");
        request.filter = QStringLiteral("Alle Bilddateien (*.jpg)");
        request.confirmOverwrite = confirm;
        bool asks = !confirm;
        WhenShown([&](QFileDialog& dialog) { asks = !dialog.testOption(QFileDialog::DontConfirmOverwrite); });
        EXPECT_TRUE(prompts.SaveFile(nullptr, request).isEmpty());
        EXPECT_EQ(asks, confirm);
    }
}

TEST(QtPromptsDialogs, TheFolderChooserShowsFoldersAndStartsInTheGivenFolder) {
    QtPrompts prompts;
    TempDir folder;
    QString title, start;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenShown([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        start = dialog.directory().absolutePath();
        mode = dialog.fileMode();
    });
    EXPECT_TRUE(
        prompts.ChooseFolder(nullptr, QStringLiteral("Alle Bilder in einen Ordner speichern"), folder.Path())
            .isEmpty());
    EXPECT_EQ(title, QStringLiteral("Alle Bilder in einen Ordner speichern"));
    EXPECT_EQ(start, folder.Path());
    EXPECT_EQ(mode, QFileDialog::Directory);
}

} // namespace
