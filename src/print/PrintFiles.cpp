#include "PrintFiles.h"

#include "SeriesNames.h"

namespace PrintFiles {
namespace {

const QString kTagEnd = QStringLiteral("\" align=\"top\">");
const QString kPrintPrefix = QStringLiteral("_PRINT_");

} // namespace

QString TrimmedEntry(const QString& entry) {
    const qsizetype tagEnd = entry.indexOf(kTagEnd);
    if (tagEnd < 0)
        return entry.trimmed();
    // Blanks before the tag go; the name after it is the file's own.
    qsizetype start = 0;
    while (start < tagEnd && entry.at(start).isSpace())
        ++start;
    return entry.mid(start);
}

QByteArray PrintListBytes(const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += entry.toUtf8() + "\r\n";
    return bytes;
}

QStringList PrintListEntries(const QByteArray& bytes) {
    QStringList entries = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The CR LF that ends the last line starts no further one.
    if (!entries.isEmpty() && entries.constLast().isEmpty())
        entries.removeLast();
    return entries;
}

QString EntryCopyName(const QString& entry) {
    return SeriesNames::ShownCopyName(TrimmedEntry(entry));
}

QString PrintImageName(const QString& copyName, const QSet<QString>& seriesCopies) {
    QString name = kPrintPrefix + copyName;
    while (seriesCopies.contains(name))
        name = kPrintPrefix + name;
    return name;
}

} // namespace PrintFiles
