/*
 * Sorts the dropped URLs into existing local folders and pictures, a picture being any name that
 * SeriesNames::CopyName gives a copy name, then picks one thing to open by how many of each came.
 */
#include "DropChoice.h"

#include "SeriesNames.h"

#include <QFileInfo>
#include <QStringList>

TDropChoice ChooseDropped(const QList<QUrl>& urls) {
    // Folders and pictures the program opens; anything else dropped with them is passed over.
    QStringList folders, pictures;
    for (const QUrl& url : urls) {
        const QFileInfo entry(url.toLocalFile());
        if (!url.isLocalFile() || !entry.exists())
            continue;
        if (entry.isDir())
            folders.append(entry.absoluteFilePath());
        else if (!SeriesNames::CopyName(entry.fileName(), true).isEmpty())
            pictures.append(entry.absoluteFilePath());
    }
    // A folder dropped beside a single picture wins over it.
    if (folders.isEmpty() && pictures.size() == 1)
        return {TDropChoice::Kind::OnePicture, pictures.first()};
    if (!folders.isEmpty())
        return {TDropChoice::Kind::Folder, folders.first()};
    if (!pictures.isEmpty())
        return {TDropChoice::Kind::Folder, SeriesNames::FolderOf(pictures.first())};
    return {};
}
