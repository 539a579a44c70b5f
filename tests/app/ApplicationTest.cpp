// The general error display: an exception escaping an event handler becomes one error box with
// its text, and the program runs on.
#include "FakePrompts.h"
#include "GeneralErrorPrompts.h"
#include "KorvelleApplication.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(GeneralErrorDisplay, ShowsTheTextOfAnEscapingErrorAndRunsOn) {
    // The test needs the program's own application class as the running instance; the ASSERT ends
    // the test when it is some other class.
    auto* app = dynamic_cast<KorvelleApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    FakePrompts prompts;
    QPushButton button(QStringLiteral("Speichern"));
    button.show();
    int clicks = 0;
    // Each click escapes differently. The first throws a runtime_error whose text must appear word
    // for word. The second throws bad_alloc, which must become a German sentence. The third throws
    // nothing and shows the program still handles clicks after two escapes.
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("ViewLEADImage \nSave: Image not allocated.");
        if (clicks == 2)
            throw std::bad_alloc(); // in German words, not the library's
    });
    {
        // The scope limits the error display's lifetime, and the checks read what it recorded
        // while it was active.
        const GeneralErrorPrompts errorDisplay(prompts);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(&button, Qt::LeftButton);
    }

    EXPECT_EQ(clicks, 3);
    // Three clicks give two boxes, because the third click adds none.
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].kind, Prompts::Kind::Error);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("ViewLEADImage \nSave: Image not allocated."));
    EXPECT_EQ(prompts.messages[1].text,
              QStringLiteral("Der Arbeitsspeicher reicht für diesen Schritt nicht aus."));
}

TEST(FakePromptsAnswers, UnscriptedQuestionsGetTheFirstButtonAndCancelledDialogs) {
    FakePrompts prompts;
    // With no scripted answer, the first button of Yes|No is returned.
    EXPECT_EQ(prompts.Message(Prompts::Kind::Question, QStringLiteral("?"), QString(),
                              QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    // A queued answer takes precedence over the default.
    prompts.messageAnswers.enqueue(QMessageBox::No);
    EXPECT_EQ(prompts.Message(Prompts::Kind::Question, QStringLiteral("?"), QString(),
                              QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // An unanswered save dialog returns an empty name, just as a cancelled one would.
    EXPECT_TRUE(prompts.SaveFile(nullptr, {}).isEmpty());
    // Only the two questions appear, in order; SaveFile added no text.
    EXPECT_EQ(prompts.Texts(), QStringList({QStringLiteral("?"), QStringLiteral("?")}));
}

} // namespace
