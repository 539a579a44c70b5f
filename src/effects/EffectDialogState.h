// What the main window keeps for the paint-effects dialog; the dialog reads and writes it.
#pragma once

struct TEffectDialogState {
    // The list position selected when the dialog is activated: set by the effect menu entries and
    // by every choice in the list.
    int LastEffectIndex = 0;
    // Set by "Abbrechen"; cleared and read by the batch colour run.
    bool EffectDialogCancelled = false;
};
