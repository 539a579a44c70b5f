/*
 * Turns a codec error code into a German sentence for the user, or falls back to the engine's own
 * message. It also supplies the reason shown for a file name that is not valid UTF-8. It builds a
 * list message that names only the first kListedFailures items.
 */
#include "FailureReport.h"

#include "Codecs.h"

namespace FailureReport {

QString ReadingReason(int codecError, const QString& engineMessage) {
    switch (codecError) {
    case Codecs::kErrorFileNotFound:
        return QStringLiteral("Die Datei wurde nicht gefunden.");
    case Codecs::kErrorFileRead:
        return QStringLiteral("Die Datei kann nicht gelesen werden.");
    case Codecs::kErrorFormat:
        return QStringLiteral("Die Datei ist kein Bild in einem unterstützten Format.");
    case Codecs::kErrorCorrupt:
        return QStringLiteral("Die Bilddaten sind beschädigt.");
    case Codecs::kErrorTooLarge:
        return QStringLiteral("Das Bild ist zu groß (mehr als 250 Megapixel).");
    case Codecs::kErrorMemory:
        return QStringLiteral("Der Arbeitsspeicher reicht für dieses Bild nicht aus.");
    case Codecs::kErrorFileWrite:
        return QStringLiteral("Die Kopie im Ordner für bearbeitete Bilder kann nicht geschrieben werden.");
    default:
        // Any code without its own sentence shows the engine's message, trimmed of surrounding
        // whitespace. An empty message gives an empty reason.
        return engineMessage.trimmed();
    }
}

QString InvalidNameReason() {
    return QStringLiteral("Der Dateiname enthält Zeichen, die keine gültige UTF-8-Schrift sind; die Datei "
                          "kann so nicht gelesen werden. Bitte benennen Sie sie um.");
}

QString ListText(const QString& heading, const QStringList& items, const QString& separator) {
    // mid takes at most kListedFailures items, so a shorter list is named whole. Were the limit 3,
    // five items would name three and end with "... und 2 weitere.".
    QString text = heading + items.mid(0, kListedFailures).join(separator);
    if (items.size() > kListedFailures)
        text += separator + QStringLiteral("... und %1 weitere.").arg(items.size() - kListedFailures);
    return text;
}

} // namespace FailureReport
