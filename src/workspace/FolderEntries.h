// The listing order of folders: the file system's own order is not stable here, so folders are
// listed naturally by name, case-insensitively (IMG_2 before IMG_10).
#pragma once

#include <QString>
#include <QStringList>

// Sorts names naturally and case-insensitively; names equal but for case keep a fixed order.
void SortNaturally(QStringList& names);

// Every entry of a folder, hidden ones and "." and ".." included, in natural name order.
QStringList FolderEntries(const QString& folder);

// The entries of a folder whose names are not valid UTF-8, which the listing above cannot name
// and leaves out; each as ReadableName shows it, for telling the user about them.
QStringList UndecodableEntries(const QString& folder);

// A file name's bytes shown so that the user can find the file: read as Latin-1 (the usual
// encoding of names from older cameras and systems), with the bytes that have no printable
// Latin-1 character as \xNN.
QString ReadableName(const QByteArray& bytes);
