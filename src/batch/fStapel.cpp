/*
 * Builds the batch chooser and turns its checked radio button into a TBatchRun: Weiter asks
 * ChosenRun, tells the user when nothing is checked, and otherwise emits RunRequested and closes
 * with Accepted once the emit returns. The radio table sets the buttons' screen order, the choice
 * table in ChosenRun sets which run each button means, and a compile-time check ties that table to
 * the enum's order.
 */
#include "fStapel.h"
#include "Named.h"

#include "Prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <utility>

TStapelForm::TStapelForm(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : TBatchDialog("StapelForm", QStringLiteral("Stapelverarbeitung"), prompts, programFolder, 1, parent) {
    Label3 = AddLabel("Label3",
                      QStringLiteral("Bitte wählen Sie eine Funktion aus, welche auf alle Bilder angewendet "
                                     "werden soll."),
                      QRect(kTextLeft, 8, kTextWidth, 40));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label3->setWordWrap(true);

    // Top to bottom as the user reads them; none is checked until the user chooses.
    const struct {
        const char* name;
        const char* caption;
        QRadioButton** button;
    } radios[] = {
        {"RadioButton3", "Bei allen Bildern Helligkeit/Kontrast/Farbe ändern", &RadioButton3},
        {"RadioButton4", "Bei allen Bildern Farbkorrektur anwenden", &RadioButton4},
        {"RadioButton1", "Bei allen Bildern die Größe verändern", &RadioButton1},
        {"RadioButton2", "Allen Bildern einen Schatten hinzufügen", &RadioButton2},
    };
    // Rows are 24 high and 26 apart: 56, 82, 108 and 134.
    int top = 56;
    for (const auto& radio : radios) {
        const QString caption = QString::fromUtf8(radio.caption);
        // Radio buttons sharing this parent are auto-exclusive, so checking one unchecks the
        // others.
        auto* button = new QRadioButton(caption, this);
        Named(button, radio.name);
        button->setAccessibleName(caption);
        button->setGeometry(kTextLeft, top, kTextWidth, 24);
        *radio.button = button;
        top += 26;
    }

    WeiterBitBtn = AddButton("WeiterBitBtn", QStringLiteral("Weiter"), QStyle::SP_ArrowForward, 0, true);
    WeiterBitBtn->setDefault(true);
    setTabOrder(AbortBitBtn, WeiterBitBtn);
    connect(WeiterBitBtn, &QPushButton::clicked, this, &TStapelForm::WeiterBitBtnClick);
}

std::optional<TBatchRun> TStapelForm::ChosenRun() const {
    // Tested in this order, though only one can be checked.
    struct Choice {
        TBatchRun run;
        // A pointer to member lets the table be static constexpr and be read for any instance.
        QRadioButton* TStapelForm::*button;
    };
    static constexpr Choice choices[] = {
        {TBatchRun::Resize, &TStapelForm::RadioButton1},
        {TBatchRun::Shadow, &TStapelForm::RadioButton2},
        {TBatchRun::ColorSettings, &TStapelForm::RadioButton3},
        {TBatchRun::ColorCorrection, &TStapelForm::RadioButton4},
    };
    // Reordering these rows or the enum breaks the build instead of mapping a button to the wrong
    // run.
    static_assert(RowsFollowTheRuns(choices), "one radio button per batch run, in the runs' order");
    for (const Choice& choice : choices)
        if ((this->*choice.button)->isChecked())
            return choice.run;
    return std::nullopt;
}

void TStapelForm::WeiterBitBtnClick() {
    const std::optional<TBatchRun> run = ChosenRun();
    // Nothing checked: the chooser stays open and nothing runs.
    if (!run) {
        prompts.Message(Prompts::Kind::Information, QStringLiteral("Bitte zuerst eine Auswahl treffen!"),
                        windowTitle());
        return;
    }
    // Closed when the run returns, also when it was cancelled in its own dialog or ended by an
    // error, so the error is shown over the main window.
    const auto close = qScopeGuard([this] { done(QDialog::Accepted); });
    // Accepted here means only that a run was asked for; the run's own outcome is not reported
    // through this result.
    emit RunRequested(*run);
}
