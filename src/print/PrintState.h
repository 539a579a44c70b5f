// The print state the main window keeps for the program's life: what the photo reports print, at
// which size and on which paper. The print dialogs write it, the reports read it.
#pragma once

#include <QString>

struct TPrintState {
    // true: the reports print every entry of the thumbnail list; false: the entries of Print.txt.
    bool PrintAll = false;
    // The longer side of each printed picture, in report pixels (96 per inch).
    int PrintSize = 495;
    // "A4" or "A5": which photo report prints.
    QString PrintPaper = QStringLiteral("A4");
};
