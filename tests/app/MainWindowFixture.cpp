/*
 * Builds the main window once, on demand: Start makes it on the program folder with the options'
 * arguments and the scripted prompts, logs each status bar message, writes NoTip.ini when asked
 * and shows it; Form throws until Start has run.
 */
#include "MainWindowFixture.h"

#include <QFile>
#include <QStatusBar>
#include <QTest>

#include <stdexcept>

MainWindowFixture::MainWindowFixture(MainWindowOptions options) : options(std::move(options)) {}

TMainForm& MainWindowFixture::Start() {
    if (window)
        return *window;
    window = std::make_unique<TMainForm>(program.Path(), options.arguments, prompts);
    QObject::connect(window->StatusBar1, &QStatusBar::messageChanged,
                     [this](const QString& text) { statusTexts.append(text); });
    if (options.noTipsMarker) {
        // Opening for writing creates the empty marker.
        QFile noTips(window->ProgramFolder + QStringLiteral("NoTip.ini"));
        EXPECT_TRUE(noTips.open(QIODevice::WriteOnly));
    }
    if (options.shown) {
        EXPECT_TRUE(Show());
    }
    return *window;
}

bool MainWindowFixture::Show() {
    TMainForm& form = Form();
    form.resize(options.size);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

TMainForm& MainWindowFixture::Form() const {
    if (!window)
        throw std::logic_error("the main window has not been started");
    return *window;
}
