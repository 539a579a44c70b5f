// The main window of a benchmark: shown (offscreen, 1280 x 800) on a temporary program folder,
// with the benchmark's prompts.
#pragma once

#include "fMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

class TBenchWindow {
public:
    explicit TBenchWindow(Prompts& prompts) : form(program.path(), {}, prompts) {
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
    }
    // "Bild öffnen" on the prompts' chosen picture, then the display step.
    void OpenOne() {
        form.OpenOneSpeedButtonClick();
        form.Timer2Timer();
        QCoreApplication::processEvents();
    }

    QTemporaryDir program;
    TMainForm form;
};
