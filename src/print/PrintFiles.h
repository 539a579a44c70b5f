// The files of printing: the list of pictures to print (Print.txt) and the print images the
// reports write into the temp folder. Pure rules, so the dialogs and the reports agree on them.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace PrintFiles {

// An entry as Print.txt keeps it: without blanks around it. The file name after an entry's IMG tag
// is kept whole, since a file name may end in a blank.
QString TrimmedEntry(const QString& entry);

// Print.txt's bytes: one line per entry, each ended by CR LF, in UTF-8 (names with umlauts). A file
// name may hold a line break, so an entry's CR and LF are written as "\r" and "\n" (and a backslash
// as "\\"): every entry stays one line of the file.
QByteArray PrintListBytes(const QStringList& entries);
// The entries of Print.txt's bytes: its lines, a last line without CR LF included, with their line
// breaks and backslashes restored.
QStringList PrintListEntries(const QByteArray& bytes);

// The series copy's file name of an entry (a list entry's text, or a display name).
QString EntryCopyName(const QString& entry);

// The print image's file name for a series copy: "_PRINT_" and the copy name. A print image never
// replaces a series copy: while the name is one of seriesCopies, another "_PRINT_" goes before it.
QString PrintImageName(const QString& copyName, const QSet<QString>& seriesCopies);

} // namespace PrintFiles
