// Which activations of the main window offer the tips.
#include "TipActivation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Taker = TTipActivation::Taker;

// One step: a deactivation by the taker, then an activation, and whether it offers the tips.
struct Step {
    // The kind of window that took the activation away just before this step's activation.
    Taker taker;
    bool offers;
};

TEST(TipActivation, OffersAtTheFirstActivationAndAfterTheProgramsOwnWindowsOnly) {
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"back from a modal dialog", {{Taker::ModalDialog, false}}},
        {"back from another window of the program", {{Taker::ProgramWindow, true}}},
        {"back from another application", {{Taker::OtherApplication, false}}},
        {"the last taker counts",
         {{Taker::ProgramWindow, true}, {Taker::ModalDialog, false}, {Taker::ProgramWindow, true}}},
        {"a modal dialog after a program window",
         {{Taker::ModalDialog, false}, {Taker::ProgramWindow, true}}},
    };
    for (const auto& c : cases) {
        // A fresh rule per case, so no case inherits an offer or a taker from the one before.
        TTipActivation rule;
        // The very first activation offers in every case, before any deactivation has happened.
        EXPECT_TRUE(rule.Activated()) << c.what;
        for (const Step& step : c.steps) {
            rule.Deactivated(step.taker);
            EXPECT_EQ(rule.Activated(), step.offers) << c.what;
        }
    }
}

// Showing and the first activation share one offer: whichever comes first uses it up, and the
// other then returns false.
TEST(TipActivation, TheFirstShowingOffersOnceWhetherItComesBeforeOrAfterTheFirstActivation) {
    TTipActivation shownFirst;
    EXPECT_TRUE(shownFirst.Shown());
    EXPECT_FALSE(shownFirst.Activated());
    EXPECT_FALSE(shownFirst.Shown());
    // Once the first offer is spent, only a deactivation by one of the program's own windows earns
    // the next one.
    shownFirst.Deactivated(Taker::ProgramWindow);
    EXPECT_TRUE(shownFirst.Activated());

    TTipActivation activatedFirst;
    EXPECT_TRUE(activatedFirst.Activated());
    EXPECT_FALSE(activatedFirst.Shown());
}

// Activating twice with no deactivation between them offers only once; a deactivation by a program
// window is needed before another offer.
TEST(TipActivation, ARepeatedActivationOffersNothing) {
    TTipActivation rule;
    EXPECT_TRUE(rule.Activated());
    EXPECT_FALSE(rule.Activated());
    rule.Deactivated(Taker::ProgramWindow);
    EXPECT_TRUE(rule.Activated());
    EXPECT_FALSE(rule.Activated());
}

} // namespace
