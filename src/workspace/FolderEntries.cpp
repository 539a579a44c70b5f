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
        return order != 0 ? order < 0 : a < b;
    });
}

QStringList FolderEntries(const QString& folder) {
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    SortNaturally(entries);
    return entries;
}

QStringList UndecodableEntries(const QString& folder) {
    QStringList names;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(QFile::encodeName(folder).toStdString(), failed), end;
         !failed && it != end; it.increment(failed)) {
        const std::string raw = it->path().filename().native();
        const QString name = QString::fromUtf8(raw);
        if (name.toUtf8() != QByteArray::fromStdString(raw))
            names.append(name);
    }
    SortNaturally(names);
    return names;
}
