// TStapelForm, the batch chooser "Stapelverarbeitung": one of four runs over every picture of the
// series. "Weiter" asks for the chosen run by a signal, which the main window runs while the
// chooser stays open underneath; the chooser closes when the run returns. The choice persists
// between showings.
#pragma once

#include "BatchDialog.h"

#include <cstddef>
#include <optional>

class QRadioButton;

// The four runs, in the order the chooser's "Weiter" tests its radio buttons. Every table of runs
// (the chooser's buttons, the window's runs) has one row per run in this order and checks it.
enum class TBatchRun { Resize, Shadow, ColorSettings, ColorCorrection };
inline constexpr int kBatchRunCount = 4;

// True when a table's rows name the runs in their order, one row each.
template <typename Row, size_t N> constexpr bool RowsFollowTheRuns(const Row (&rows)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (rows[i].run != TBatchRun(i))
            return false;
    return N == size_t(kBatchRunCount);
}

class TStapelForm : public TBatchDialog {
    Q_OBJECT

public:
    // programFolder ends with "/"; the prompts say when nothing was chosen.
    TStapelForm(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    // The checked run, or nothing while no radio button is checked.
    std::optional<TBatchRun> ChosenRun() const;
    void WeiterBitBtnClick();

    QLabel* Label3 = nullptr;
    QRadioButton* RadioButton3 = nullptr; // brightness, contrast and colour
    QRadioButton* RadioButton4 = nullptr; // colour correction
    QRadioButton* RadioButton1 = nullptr; // resize
    QRadioButton* RadioButton2 = nullptr; // drop shadow
    QPushButton* WeiterBitBtn = nullptr;

signals:
    // The main window runs the chosen run; it returns before the chooser closes.
    void RunRequested(TBatchRun run);
};
