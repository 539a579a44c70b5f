/*
 * Keeps an exception thrown while Qt delivers an event from ending the program, and reports it to
 * the user through errorPrompts instead.
 */
#include "KorvelleApplication.h"

#include "Prompts.h"

#include <exception>
#include <new>

KorvelleApplication::KorvelleApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ShowGeneralError(Prompts& prompts, const QString& text) {
    prompts.Message(Prompts::Kind::Error, text, QStringLiteral("Korvelle"));
}

bool KorvelleApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // The library's own text ("std::bad_alloc") would reach the user.
        if (errorPrompts)
            ShowGeneralError(*errorPrompts,
                             QStringLiteral("Der Arbeitsspeicher reicht für diesen Schritt nicht aus."));
    } catch (const std::exception& error) {
        // Without errorPrompts, the text goes only to the warning log; a bad_alloc is then
        // reported nowhere.
        if (errorPrompts)
            ShowGeneralError(*errorPrompts, QString::fromUtf8(error.what()));
        else
            qWarning("%s", error.what());
    }
    // After a caught exception, the event counts as unhandled.
    return false;
}
