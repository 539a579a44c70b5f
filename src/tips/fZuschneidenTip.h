// TZuschneidenTipForm, the crop tip: what "Papierabzüge vorbereiten" is for, shown before the
// print-format crop until the user ticks "Tipp nicht mehr anzeigen".
#pragma once

#include "TipFrame.h"

#include <QStringList>

class TZuschneidenTipForm : public TTipFrame {
    Q_OBJECT

public:
    // programFolder ends with "/"; the picture comes from its recom/ folder. The marker that the tip
    // is not wanted goes into workspaceFolder (empty: programFolder).
    TZuschneidenTipForm(Prompts& prompts, const QString& programFolder, const QString& workspaceFolder = QString(),
                        QWidget* parent = nullptr);

    QLabel* Label1;

    // The tip's lines as they stand, blanks at their ends included.
    static QStringList TipLines();
};
