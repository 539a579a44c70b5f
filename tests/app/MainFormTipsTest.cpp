// The tips at the window's activation and from the menu, the crop tip, the help menu and the about
// box on a main window over a temporary program folder; and the installed help page, which must
// name every menu item and every button of the operations panel, in the panel's order.
#include "HelpPages.h"
#include "MainWindowFixture.h"
#include "OperationsPanel.h"
#include "SeriesFixtures.h"
#include "ZuschneidenPanel.h"
#include "fAbout.h"
#include "fMain.h"
#include "fTip.h"
#include "fZuschneidenTip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Shows a tip dialog as a modal showing does (so the main window loses the activation to it),
// ticks its "not again" box when asked and closes it with "Schließen".
std::function<int(QDialog*)> CloseTip(bool tick) {
    return [tick](QDialog* dialog) {
        auto* tip = qobject_cast<TTipFrame*>(dialog);
        EXPECT_NE(tip, nullptr);
        if (!tip)
            return int(QDialog::Rejected);
        tip->setWindowModality(Qt::ApplicationModal);
        tip->show();
        // A tool window counts as active with its owner; wait for the switch itself.
        EXPECT_TRUE(QTest::qWaitFor([tip] { return QApplication::activeWindow() == tip; }));
        tip->CheckBox1->setChecked(tick);
        QTest::mouseClick(tip->CloseBitBtn, Qt::LeftButton);
        tip->setWindowModality(Qt::NonModal);
        return tip->result();
    };
}

QAction* MenuItem(TMainForm& form, const char* name) {
    auto* item = form.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
}

// A main window on a program folder that the test prepares first, with the tips at its activation.
class TipsWindowTest : public ::testing::Test, public MainWindowFixture {
protected:
    TipsWindowTest() : MainWindowFixture({.size = QSize(900, 650), .noTipsMarker = false}) {}

    // Starts the window and waits until it is active or has gone on to the tips its activation showed.
    TMainForm& StartActive() {
        TMainForm& form = Start();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return form.isActiveWindow() || !prompts.dialogsShown.isEmpty(); }));
        return form;
    }

    // The main window becomes active again, after the given window of the program had the focus.
    void ReturnFrom(QWidget& other) {
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        Form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    }
};

TEST_F(TipsWindowTest, TheTipsComeAtTheFirstActivationAndBackFromAnotherWindowNotBackFromTheirOwnDialog) {
    WriteFile(program.File(QStringLiteral("tips/0001.tpp")), "Erster Tipp\n");
    prompts.dialogSteps.enqueue(CloseTip(false));
    TMainForm& form = StartActive();
    ASSERT_EQ(prompts.dialogsShown, QList<QDialog*>{form.TipForm});
    EXPECT_EQ(form.TipForm->Memo1->toPlainText(), QStringLiteral("Erster Tipp"));

    // Back from the tips dialog, which was modal: no second showing.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(prompts.dialogsShown.size(), 1);

    // Back from a modal dialog of the program: none either.
    QDialog modal;
    modal.setModal(true);
    ReturnFrom(modal);
    EXPECT_EQ(prompts.dialogsShown.size(), 1);

    // Back from another window of the program: the tips again.
    QWidget other;
    ReturnFrom(other);
    EXPECT_EQ(prompts.dialogsShown, (QList<QDialog*>{form.TipForm, form.TipForm}));
    EXPECT_FALSE(QFile::exists(program.File(QStringLiteral("NoTip.ini"))));
}

TEST_F(TipsWindowTest, TickingStopsTheAutomaticTipsWhileTheMenuStillShowsThem) {
    prompts.dialogSteps.enqueue(CloseTip(true));
    TMainForm& form = StartActive();
    ASSERT_EQ(prompts.dialogsShown.size(), 1);
    ASSERT_TRUE(QFile::exists(program.File(QStringLiteral("NoTip.ini"))));

    QWidget other;
    ReturnFrom(other);
    EXPECT_EQ(prompts.dialogsShown.size(), 1);

    MenuItem(form, "Tipps1")->trigger();
    EXPECT_EQ(prompts.dialogsShown, (QList<QDialog*>{form.TipForm, form.TipForm}));
}

TEST_F(TipsWindowTest, TheHelpMenuOpensTheHelpFileAndSaysWhenTheBrowserDoesNotStart) {
    WriteFile(program.File(QStringLiteral("help/help.html")), "<html></html>");
    WriteFile(program.File(QStringLiteral("NoTip.ini")), "");
    TMainForm& form = StartActive();
    QAction* help = MenuItem(form, "Hilfedatei1");
    EXPECT_EQ(help->text(), QStringLiteral("Hilfedatei"));
    help->trigger();
    EXPECT_EQ(prompts.documentsOpened,
              QList<QUrl>{QUrl::fromLocalFile(form.ProgramFolder + QStringLiteral("help/help.html"))});
    EXPECT_TRUE(prompts.messages.isEmpty());

    prompts.openDocumentSucceeds = false;
    help->trigger();
    // The design's message, then a German line naming the page to open by hand.
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("Unable to start internet browser! Make sure you have "
                                         "it properly set-up on your system!") +
                          HelpPages::BrowserNote(form.ProgramFolder + QStringLiteral("help/help.html"))});
    EXPECT_TRUE(prompts.Texts().constFirst().contains(form.ProgramFolder + QStringLiteral("help/help.html")));
}

TEST_F(TipsWindowTest, InfoShowsTheAboutBoxWithVerIniAndUpdateOpensTheHelpOnNewVersions) {
    WriteFile(program.File(QStringLiteral("ver.ini")), "Version 4.5\nZweite Zeile\n");
    WriteFile(program.File(QStringLiteral("help/help.html")), "<html></html>");
    WriteFile(program.File(QStringLiteral("NoTip.ini")), "");
    TMainForm& form = StartActive();
    MenuItem(form, "Info1")->trigger();
    EXPECT_EQ(prompts.dialogsShown, QList<QDialog*>{form.AboutBox});
    EXPECT_EQ(form.AboutBox->VersionLabel->text(), QStringLiteral("Version 4.5"));

    QAction* update = MenuItem(form, "Update1");
    update->trigger();
    QUrl section = QUrl::fromLocalFile(form.ProgramFolder + QStringLiteral("help/help.html"));
    section.setFragment(QStringLiteral("update"));
    EXPECT_EQ(prompts.documentsOpened, QList<QUrl>{section});
    prompts.openDocumentSucceeds = false;
    update->trigger();
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("Unable to start internet browser! Make sure you have "
                                         "it properly set-up on your system!") +
                          HelpPages::BrowserNote(form.ProgramFolder + QStringLiteral("help/help.html"))});
}

class CropTipTest : public MainWindowTest {
protected:
    void OpenPicture() {
        WriteTestPicture(Source(QStringLiteral("a.jpg")), 320, 240);
        prompts.openAnswers.enqueue({Source(QStringLiteral("a.jpg"))});
        form.OpenSpeedButtonClick();
        form.Timer2Timer();
    }

    void PressPapierabzuege() {
        QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image11")), Qt::LeftButton);
    }
};

TEST_F(CropTipTest, PapierabzuegeVorbereitenShowsTheCropTipUntilItsMarkerExists) {
    OpenPicture();
    // The free crop never shows it.
    QTest::mouseClick(form.EffectsPanel->Picture(QStringLiteral("Image9")), Qt::LeftButton);
    EXPECT_TRUE(prompts.dialogsShown.isEmpty());
    EXPECT_TRUE(form.ZuschneidenPanel->isVisible());

    prompts.dialogSteps.enqueue(CloseTip(false));
    PressPapierabzuege();
    ASSERT_EQ(prompts.dialogsShown, QList<QDialog*>{form.ZuschneidenTipForm});
    EXPECT_TRUE(form.ZuschneidenPanel->isVisible());

    // The menu entry shows it too; ticked, it writes the marker.
    prompts.dialogSteps.enqueue(CloseTip(true));
    MenuItem(form, "Papierabzgevorbereiten1")->trigger();
    EXPECT_EQ(prompts.dialogsShown.size(), 2);
    EXPECT_TRUE(QFile::exists(form.ProgramFolder + QStringLiteral("NoZuschneidenTip.ini")));

    PressPapierabzuege();
    EXPECT_EQ(prompts.dialogsShown.size(), 2);
    EXPECT_TRUE(form.ZuschneidenPanel->isVisible());
}

// The help page as installed, as plain text.
QString HelpText() {
    QFile file(QStringLiteral(KORVELLE_SOURCE_DIR "/assets/help/help.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    return page.toPlainText();
}

TEST_F(CropTipTest, TheHelpPageNamesEveryMenuItemAndEveryPanelButtonInThePanelsOrder) {
    const QString help = HelpText();
    QStringList missing;
    QList<QMenu*> menus = {form.PopupMenu1};
    for (QAction* action : form.menuBar()->actions())
        if (action->menu())
            menus.append(action->menu());
    for (QMenu* menu : menus) {
        if (menu != form.PopupMenu1 && !help.contains(menu->title()))
            missing.append(menu->title());
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && !help.contains(item->text()))
                missing.append(item->text());
    }
    for (QToolButton* button : form.ControllBar1->findChildren<QToolButton*>())
        if (!help.contains(button->text()))
            missing.append(button->text());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" | ")).toStdString();

    // The panel's pictures from the top, each found after the one above it, from the panel's section on.
    QList<TOperationPicture*> pictures = form.EffectsPanel->findChildren<TOperationPicture*>();
    ASSERT_EQ(pictures.size(), 20);
    std::sort(pictures.begin(), pictures.end(),
              [](const TOperationPicture* a, const TOperationPicture* b) { return a->y() < b->y(); });
    qsizetype at = help.indexOf(QStringLiteral("4. Das Bedienfeld"));
    ASSERT_GE(at, 0);
    for (const TOperationPicture* picture : pictures) {
        const qsizetype found = help.indexOf(picture->Label(), at);
        EXPECT_GE(found, 0) << picture->Label().toStdString() << " is missing or out of order";
        if (found >= 0)
            at = found + picture->Label().size();
    }
}

} // namespace
