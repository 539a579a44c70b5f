// What tests, tools and benchmarks read of the main window's own state, which the window keeps
// private: one friend of the window instead of a public surface beyond its handlers and controls.
#pragma once

#include "fMain.h"

struct TMainFormProbe {
    static bool WorkspaceFailed(const TMainForm& form) { return form.workspaceFailed; }
    static const QString& OpenDialogFolder(const TMainForm& form) { return form.openDialogFolder; }
    static bool ShownFileStale(const TMainForm& form) { return form.shownFileStale; }
    static const TSeriesOrigins& SeriesOrigins(const TMainForm& form) { return form.seriesOrigins; }
    static QSplitter* FileListSplitter(const TMainForm& form) { return form.fileListSplitter; }
    static QString WorkingCopy(const TMainForm& form) { return form.WorkingCopy(); }
    static void WriteView(TMainForm& form, const QString& file) { form.WriteView(file); }
};
