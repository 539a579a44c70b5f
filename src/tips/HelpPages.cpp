/*
 * Builds a help page's path from the program folder and opens it through Prompts::OpenDocument.
 * The page must exist as a file first; a missing file or a failed start of the browser each
 * produce a message that names the path and make OpenHelpPage return false.
 */
#include "HelpPages.h"

#include "Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpPages {

QString BrowserNote(const QString& path) {
    return QStringLiteral(
               "\n\nDie Hilfeseite konnte nicht im Browser geöffnet werden. Sie können sie von Hand "
               "öffnen: %1")
        .arg(QDir::toNativeSeparators(path));
}

QString PagePath(const QString& programFolder, const QString& page) {
    // Plain concatenation with no separator added: "/opt/k/" and "help.html" give
    // "/opt/k/help/help.html".
    return programFolder + QStringLiteral("help/") + page;
}

bool OpenHelpPage(Prompts& prompts, const QString& programFolder, const QString& page,
                  const QString& anchor) {
    const QString path = PagePath(programFolder, page);
    // The desktop starts the browser without waiting for it, so a missing page would otherwise
    // open an error page, or nothing, while the program believes all went well.
    if (!QFileInfo(path).isFile()) {
        prompts.Message(Prompts::Kind::Warning,
                        QStringLiteral("Die Hilfeseite \"%1\" ist nicht vorhanden. Bitte installieren Sie "
                                       "Korvelle neu.")
                            .arg(QDir::toNativeSeparators(path)),
                        QStringLiteral("Korvelle"));
        return false;
    }
    // A file URL; a non-empty anchor becomes its fragment, for instance "#update".
    QUrl address = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        address.setFragment(anchor);
    if (!prompts.OpenDocument(address)) {
        // This message is English, followed by BrowserNote's German line with the path.
        prompts.Message(Prompts::Kind::Plain,
                        QStringLiteral("Unable to start internet browser! Make sure you have it properly "
                                       "set-up on your system!") +
                            BrowserNote(path),
                        QStringLiteral("Korvelle"));
        return false;
    }
    return true;
}

} // namespace HelpPages
