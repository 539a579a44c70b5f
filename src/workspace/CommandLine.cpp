/*
 * Turns the raw arguments into a Request in one pass from left to right. "--" ends option reading,
 * help and version set flags, and any other dash argument is kept only as the first unknown
 * option. "master" counts only as the very first argument. file: URLs become local paths, and
 * other arguments are resolved against currentFolder. The remaining functions give the German
 * terminal texts.
 */
#include "CommandLine.h"

#include <QDir>
#include <QUrl>

namespace CommandLine {

Request Parse(const QStringList& arguments, const QString& currentFolder) {
    Request request;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--", every argument is a name, for example "-bild.jpg" or "--help".
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            request.help = true;
        } else if (!optionsEnd && (argument == QLatin1String("--version") || argument == QLatin1String("-v"))) {
            request.version = true;
        } else if (!optionsEnd && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // With "-x -y", unknown is "-x"; the later one is dropped.
            if (request.unknown.isEmpty())
                request.unknown = argument;
        } else if (i == 0 && argument == QLatin1String("master")) {
            // The run mode of the first argument, as it always was.
            request.master = true;
        } else if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            // A URL of another computer is no file this program can read; the name stays as given
            // so the message names it.
            const bool here = url.host().isEmpty() || url.host() == QLatin1String("localhost");
            request.names.append(url.isLocalFile() && here ? QDir::cleanPath(url.toLocalFile()) : argument);
        } else if (!argument.isEmpty()) {
            // For example, "bilder/./a.jpg" with currentFolder "/home/u" becomes
            // "/home/u/bilder/a.jpg". Empty arguments are skipped.
            request.names.append(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(argument)));
        }
    }
    // Several flags can be set together; the caller decides which one wins.
    return request;
}

QString HelpText() {
    return QStringLiteral(
        "Aufruf: korvelle [master] [BILD ... | ORDNER]\n"
        "\n"
        "Korvelle, der Fotoeditor für zu Hause.\n"
        "\n"
        "  BILD      öffnet das Bild wie \"Bild öffnen\"; mehrere Bilder öffnen ihren Ordner als\n"
        "            Bilderserie, das erste genannte Bild wird gezeigt\n"
        "  ORDNER    öffnet den Ordner als Bilderserie\n"
        "            Bilder und Ordner dürfen auch als file://-Adressen angegeben werden.\n"
        "  master    zeigt beim Zuschneiden das Feld für das Seitenverhältnis\n"
        "\n"
        "  -h, --help     zeigt diese Hilfe\n"
        "  -v, --version  zeigt die Version\n"
        "\n"
        "Läuft Korvelle schon, öffnet das laufende Fenster die genannten Bilder.\n");
}

QString VersionText(const QString& version) {
    // %1 takes the version as passed.
    return QStringLiteral("Korvelle %1\n").arg(version);
}

QString UnknownOptionText(const QString& option) {
    return QStringLiteral("korvelle: unbekannte Option \"%1\"\n"
                          "Mit \"korvelle --help\" erfahren Sie, was Korvelle versteht.\n")
        .arg(option);
}

} // namespace CommandLine
