// The window's progress bar for the length of one piece of work (an opening, a save, a print, a
// batch run): shown from zero when the scope begins and hidden however it ends, errors included.
#pragma once

#include <QProgressBar>

class TProgressScope {
public:
    explicit TProgressScope(QProgressBar& bar) : bar(&bar) {
        bar.setValue(0);
        bar.show();
    }
    ~TProgressScope() { bar->hide(); }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

private:
    QProgressBar* bar;
};
