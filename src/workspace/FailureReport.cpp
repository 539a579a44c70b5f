/*
 * Builds the German failure texts: read errors looked up by codec error number in a fixed table,
 * the JPEG copy's size limit, a notice about invalid names, and a capped list of failures under
 * one heading.
 */
#include "FailureReport.h"

#include "Codecs.h"

namespace FailureReport {

QString ReadingReason(int codecError, const QString& engineMessage) {
    static const struct {
        int code;
        const char* reason;
    } kReasons[] = {
        {Codecs::kErrorFileNotFound, "Die Datei wurde nicht gefunden."},
        {Codecs::kErrorFileRead, "Die Datei kann nicht gelesen werden."},
        {Codecs::kErrorFormat, "Die Datei ist kein Bild in einem unterstützten Format."},
        {Codecs::kErrorCorrupt, "Die Bilddaten sind beschädigt."},
        {Codecs::kErrorMemory, "Der Arbeitsspeicher reicht für dieses Bild nicht aus."},
        {Codecs::kErrorFileWrite,
         "Die Kopie im Ordner für bearbeitete Bilder kann nicht geschrieben werden."},
    };
    // The first entry with a matching code gives the text.
    for (const auto& known : kReasons)
        if (known.code == codecError)
            return QString::fromUtf8(known.reason);
    // Trimmed, so that whitespace around the engine's text does not reach the message.
    return engineMessage.trimmed();
}

QString TooLongForCopyReason(int width, int height) {
    return QStringLiteral(
               "Das Bild ist %1 x %2 Pixel groß; seine Kopie zum Bearbeiten ist ein JPEG-Bild, das "
               "höchstens %3 Pixel breit und hoch sein kann.")
        .arg(width)
        .arg(height)
        .arg(Codecs::kMaxJpegSide);
}

QString InvalidNameReason() {
    return QStringLiteral("Der Dateiname enthält Zeichen, die keine gültige UTF-8-Schrift sind; die Datei "
                          "kann so nicht gelesen werden. Bitte benennen Sie sie um.");
}

QString ListText(const QString& heading, const QStringList& items, const QString& separator) {
    QString text = heading + items.mid(0, kListedFailures).join(separator);
    // With 13 items, the text lists the first ten and ends with "... und 3 weitere."; with 10 or
    // fewer, nothing is added.
    if (items.size() > kListedFailures)
        text += separator + QStringLiteral("... und %1 weitere.").arg(items.size() - kListedFailures);
    return text;
}

} // namespace FailureReport
