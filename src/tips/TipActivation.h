// Which activations of the main window offer the tips: its first activation, and every return from
// another window of the program, but not the return from a modal dialog (which hands the focus
// back without a window switch) nor from another application. Plain logic, so a table tests it.
#pragma once

class TTipActivation {
public:
    // Who took the activation away from the main window.
    enum class Taker { OtherApplication, ProgramWindow, ModalDialog };

    void Deactivated(Taker taker) { lastTaker = taker; }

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
