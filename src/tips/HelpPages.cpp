#include "HelpPages.h"

#include "Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpPages {

QString PagePath(const QString& programFolder, const QString& page) {
    return programFolder + QStringLiteral("help/") + page;
}

bool OpenHelpPage(Prompts& prompts, const QString& programFolder, const QString& page) {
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
    if (!prompts.OpenDocument(QUrl::fromLocalFile(path))) {
        prompts.Message(Prompts::Kind::Plain,
                        QStringLiteral("Unable to start internet browser! Make sure you have it properly "
                                       "set-up on your system!"),
                        QStringLiteral("Korvelle"));
        return false;
    }
    return true;
}

} // namespace HelpPages
