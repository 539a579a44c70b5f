// While it lives, the program's general error display (an exception that escapes an event handler)
// shows its error boxes through the given prompts. Its end hands the display back to the prompts
// installed before it, so a test that stops at a failed assertion never leaves the application
// pointing at prompts that are gone. Only for test binaries that run under the program's own
// application object.
#pragma once

#include "KorvelleApplication.h"
#include "Prompts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

class GeneralErrorPrompts {
public:
    explicit GeneralErrorPrompts(Prompts& prompts)
        : app(dynamic_cast<KorvelleApplication*>(QCoreApplication::instance())), prompts(&prompts) {
        if (!app) {
            ADD_FAILURE() << "the test runs without the program's application object";
            return;
        }
        Installed().push_back(this->prompts);
        app->SetPrompts(this->prompts);
    }
    ~GeneralErrorPrompts() {
        if (!app)
            return;
        // Usually the last one installed; any other order still leaves the newest living prompts.
        std::vector<Prompts*>& installed = Installed();
        const auto mine = std::find(installed.rbegin(), installed.rend(), prompts);
        if (mine != installed.rend())
            installed.erase(std::next(mine).base());
        app->SetPrompts(installed.empty() ? nullptr : installed.back());
    }
    GeneralErrorPrompts(const GeneralErrorPrompts&) = delete;
    GeneralErrorPrompts& operator=(const GeneralErrorPrompts&) = delete;

private:
    // The application cannot be asked which prompts it shows through, so the guards keep the list.
    static std::vector<Prompts*>& Installed() {
        static std::vector<Prompts*> installed;
        return installed;
    }

    KorvelleApplication* app;
    Prompts* prompts;
};
