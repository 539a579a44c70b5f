/*
 * Keeps Print.txt at one entry per line by escaping backslashes, CR and LF on writing and
 * restoring them on reading. It also derives from an entry the names of its series copy and of its
 * print image. PrintListBytes and PrintListEntries are inverses, so an entry written by the one
 * comes back from the other. PrintImageName adds prefixes until the name no longer collides with a
 * series copy.
 */
#include "PrintFiles.h"

#include "SeriesNames.h"

namespace PrintFiles {
namespace {

const QString kTagEnd = QStringLiteral("\" align=\"top\">");
const QString kPrintPrefix = QStringLiteral("_PRINT_");

QString EscapedLine(const QString& entry) {
    QString line;
    line.reserve(entry.size());
    for (const QChar c : entry) {
        // Each character is escaped on its own, so a name holding a backslash before "n" is
        // written as "\\n" and is not read back as a line break.
        if (c == QLatin1Char('\\'))
            line += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\r'))
            line += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            line += QStringLiteral("\\n");
        else
            line += c;
    }
    return line;
}

QString UnescapedLine(const QString& line) {
    QString entry;
    entry.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Past the end, next is a null QChar, which matches none of the cases, so a last lone
        // backslash stays.
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        // Pairs are consumed left to right. The line x\\n yields a backslash followed by "n", not
        // a line break, because its first two characters pair off.
        if (c == QLatin1Char('\\') && next == QLatin1Char('r')) {
            entry += QLatin1Char('\r');
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('n')) {
            entry += QLatin1Char('\n');
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('\\')) {
            entry += QLatin1Char('\\');
            ++i;
        } else {
            // Also a backslash before anything else stands for itself.
            entry += c;
        }
    }
    return entry;
}

} // namespace

QString TrimmedEntry(const QString& entry) {
    const qsizetype tagEnd = entry.indexOf(kTagEnd);
    if (tagEnd < 0)
        return entry.trimmed();
    // Blanks before the tag go; the name after it is the file's own.
    qsizetype start = 0;
    while (start < tagEnd && entry.at(start).isSpace())
        ++start;
    // Trailing blanks stay, since they belong to the file name.
    return entry.mid(start);
}

QByteArray PrintListBytes(const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += EscapedLine(entry).toUtf8() + "\r\n";
    return bytes;
}

QStringList PrintListEntries(const QByteArray& bytes) {
    QStringList entries = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The CR LF that ends the last line starts no further one.
    if (!entries.isEmpty() && entries.constLast().isEmpty())
        entries.removeLast();
    for (QString& entry : entries)
        entry = UnescapedLine(entry);
    return entries;
}

QString EntryCopyName(const QString& entry) {
    return SeriesNames::ShownCopyName(TrimmedEntry(entry));
}

QString PrintImageName(const QString& copyName, const QSet<QString>& seriesCopies) {
    QString name = kPrintPrefix + copyName;
    // With "_PRINT_a.jpg" among the copies, "a.jpg" gets "_PRINT__PRINT_a.jpg".
    while (seriesCopies.contains(name))
        name = kPrintPrefix + name;
    return name;
}

} // namespace PrintFiles
