// The one way every test builds a real main window: on a temporary program folder, with a folder
// for the user's pictures, scripted prompts that are also the application's general error display,
// and every status text the window showed.
#pragma once

#include "FakePrompts.h"
#include "GeneralErrorPrompts.h"
#include "TempDir.h"
#include "fMain.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

struct MainWindowOptions {
    // The program's command line after its name ("master").
    QStringList arguments = {};
    // Shown at the size below and on screen before the test goes on; hidden windows are shown by
    // Show() when the test wants them.
    bool shown = true;
    QSize size = QSize(1000, 700);
    // NoTip.ini written before the showing, so the tips at the window's activation stay away. The
    // tips' own tests leave it out.
    bool noTipsMarker = true;
};

// The window's surroundings; the window itself starts when the test calls Start(), after it has
// prepared the program folder. StartedMainWindow starts it at once.
class MainWindowFixture {
public:
    explicit MainWindowFixture(MainWindowOptions options = {});
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    // Builds the window on the program folder as it is now and shows it unless the options keep it
    // hidden; later calls return the same window.
    TMainForm& Start();
    // Shows the window at the options' size; true once it is on screen.
    bool Show();
    // The started window.
    TMainForm& Form() const;
    QString Source(const QString& name) const { return source.File(name); }

    TempDir program;
    TempDir source;
    FakePrompts prompts;
    // Between the prompts and the window: the window goes first, then the error display lets go of
    // the prompts, then the prompts go.
    GeneralErrorPrompts errorPrompts{prompts};
    QStringList statusTexts;

private:
    MainWindowOptions options;
    std::unique_ptr<TMainForm> window;
};

// A main window started as the fixture is made; `form` is the window.
class StartedMainWindow : public MainWindowFixture {
public:
    explicit StartedMainWindow(MainWindowOptions options = {})
        : MainWindowFixture(std::move(options)), form(Start()) {}

    TMainForm& form;
};

// The usual window test: a shown 1000 x 700 main window without the tips at its activation.
class MainWindowTest : public ::testing::Test, public StartedMainWindow {};
