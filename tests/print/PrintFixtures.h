// A program folder with series copies in its temp folder and the list entries that name them, for
// the reports and the print dialogs.
#pragma once

#include "PrintReport.h"
#include "PrintState.h"
#include "TempDir.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

class PrintSeries {
public:
    PrintSeries();

    // Writes a series copy of one colour and appends its entry; returns the entry text.
    QString Add(const QString& copyName, QSize size, QColor colour = QColor(20, 60, 230));
    QString ProgramFolder() const;
    QString TempFolder() const;
    QString Pdf(const QString& name) const { return output.File(name); }
    // The reports' view of the program: this folder and these entries.
    TPrintSource Source();
    // The files of the temp folder, by name.
    QStringList TempFiles() const;

    QStringList entries;
    TPrintState state;

private:
    TempDir program;
    TempDir output;
};
