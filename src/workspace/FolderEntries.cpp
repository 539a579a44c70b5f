/*
 * Lists folder entries in a fixed natural order. It also finds entries whose raw names fail a
 * UTF-8 round trip and shows those names byte by byte. Both listings sort through SortNaturally.
 */
#include "FolderEntries.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <string>

void SortNaturally(QStringList& names) {
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        // A collator tie falls back to Qt's code-unit comparison, so "A.jpg" always comes before
        // "a.jpg".
        return order != 0 ? order < 0 : a < b;
    });
}

QStringList FolderEntries(const QString& folder) {
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    SortNaturally(entries);
    return entries;
}

QString ReadableName(const QByteArray& bytes) {
    QString name;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes become \xNN, so 0x81 shows as \x81. Every other byte maps straight to its
        // Latin-1 character.
        if (byte < 0x20 || (byte >= 0x7f && byte < 0xa0))
            name += QStringLiteral("\\x") +
                    QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            name += QChar(byte);
    }
    return name;
}

QStringList UndecodableEntries(const QString& folder) {
    QStringList names;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(QFile::encodeName(folder).toStdString(), failed), end;
         !failed && it != end; it.increment(failed)) {
        const QByteArray raw = QByteArray::fromStdString(it->path().filename().native());
        // Invalid UTF-8 decodes with replacement characters, so re-encoding it no longer gives the
        // raw bytes.
        if (QString::fromUtf8(raw).toUtf8() != raw)
            names.append(ReadableName(raw));
    }
    SortNaturally(names);
    return names;
}
