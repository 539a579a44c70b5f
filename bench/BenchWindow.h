// The main window of a benchmark: shown (offscreen, 1280 x 800) on a temporary program folder,
// with the benchmark's prompts. A benchmark that only opens pictures and runs commands drives it
// here, by the commands' names as a user would, without the window's header; one that reaches
// further includes fMain.h and uses Form().
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class Prompts;
class TMainForm;

class TBenchWindow {
public:
    explicit TBenchWindow(Prompts& prompts);
    ~TBenchWindow();

    // "Bild öffnen" on the prompts' chosen picture, then the display step.
    void OpenOne();
    // "Bilderserie öffen" on the prompts' chosen picture's folder, then the display step.
    void OpenSeries();
    // Triggers the menu entry with this object name, as a click on it would.
    void Run(const char* entry);
    // The display step shows this series copy in full (not a reduced decode made for a thumbnail).
    bool ShowsInFull(const QString& copy) const;
    // The undo steps the edits so far have left.
    int UndoSteps() const;

    TMainForm& Form() const { return *form; }

private:
    QTemporaryDir program;
    std::unique_ptr<TMainForm> form;
};
