// When the main window offers the tips: at its first showing (or first activation, whichever the
// platform reports first; without a window manager a window may never be activated), and at every
// activation back from another window of the program, but not at the return from a modal dialog
// (which hands the focus back without a window switch) nor from another application. Plain logic,
// so a table tests it.
#pragma once

class TTipActivation {
public:
    // Who took the activation away from the main window.
    enum class Taker { OtherApplication, ProgramWindow, ModalDialog };

    void Deactivated(Taker taker) { lastTaker = taker; }

    // The main window was shown; true the first time only, unless an activation came first.
    bool Shown() {
        const bool offer = first;
        first = false;
        return offer;
    }

    // The main window became active; true when this activation offers the tips.
    bool Activated() {
        const bool offer = first || lastTaker == Taker::ProgramWindow;
        first = false;
        // A later activation without a deactivation before it (a repeated event) offers nothing.
        lastTaker = Taker::OtherApplication;
        return offer;
    }

private:
    bool first = true;
    Taker lastTaker = Taker::OtherApplication;
};
