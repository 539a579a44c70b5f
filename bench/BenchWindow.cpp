/*
 * Drives a main form built on the temporary program folder as the benchmarks need: each open calls
 * the form's handler, then its display-timer handler at once rather than waiting, and drains
 * pending events so painting finishes within the caller's measurement.
 */
#include "BenchWindow.h"

#include "MainFormProbe.h"
#include "fMain.h"

#include <QAction>
#include <QCoreApplication>

// program is declared before form, so the temporary folder exists when its path reaches the form.
TBenchWindow::TBenchWindow(Prompts& prompts)
    : form(std::make_unique<TMainForm>(program.path(), QStringList(), prompts)) {
    form->resize(1280, 800);
    form->show();
    // Lets the first show and layout finish before any timing starts.
    QCoreApplication::processEvents();
}

TBenchWindow::~TBenchWindow() = default;

void TBenchWindow::OpenOne() {
    form->OpenOneSpeedButtonClick();
    form->Timer2Timer();
    QCoreApplication::processEvents();
}

void TBenchWindow::OpenSeries() {
    form->OpenSpeedButtonClick();
    form->Timer2Timer();
    QCoreApplication::processEvents();
}

void TBenchWindow::Run(const char* entry) {
    // An unknown object name triggers nothing; events are still processed.
    if (auto* action = form->findChild<QAction*>(QString::fromLatin1(entry)))
        action->trigger();
    QCoreApplication::processEvents();
}

bool TBenchWindow::ShowsInFull(const QString& copy) const {
    return form->ShownFile == copy && !TMainFormProbe::ShownFileStale(*form);
}

int TBenchWindow::UndoSteps() const {
    return form->UndoCounter;
}
