/*
 * Sets up a throwaway program folder for the print tests. The constructor creates its temp and
 * thumb folders. Add writes a solid-colour JPEG series copy into the temp folder and appends a
 * numbered list entry that names it. Source hands the reports the folder together with a callback
 * that reads the entries as they stand when called. Both folders are derived from the TempDir path
 * with a trailing backslash added.
 */
#include "PrintFixtures.h"

#include "Codecs.h"
#include "SeriesNames.h"
#include "WorkspaceFiles.h"

#include <QDir>
#include <QImage>

// mkpath creates any missing parents and succeeds if the folder exists; it runs here so that Add
// can write into the temp folder straight away.
PrintSeries::PrintSeries() {
    QDir().mkpath(TempFolder());
    QDir().mkpath(WorkspaceFiles::ThumbFolder(ProgramFolder()));
}

QString PrintSeries::ProgramFolder() const {
    return SeriesNames::WithBackslash(program.Path());
}

QString PrintSeries::TempFolder() const {
    return WorkspaceFiles::TempFolder(ProgramFolder());
}

// The copy is written under copyName exactly, so the name must already be a series copy name such
// as "haus.jpg" or "urlaub_tiff.jpg".
QString PrintSeries::Add(const QString& copyName, QSize size, QColor colour) {
    QImage picture(size, QImage::Format_BGR888);
    picture.fill(colour);
    Codecs::WritePicture(picture, TempFolder() + copyName, Codecs::kFormatJpeg422, 24, 2);
    // Entry numbers are one-based and follow the list's length: the first Add gets 1, the third
    // gets 3.
    entries.append(SeriesNames::EntryText(WorkspaceFiles::ThumbFolder(ProgramFolder()),
                                          int(entries.size()) + 1, copyName));
    // constLast is the entry just appended, so the caller gets exactly the text the reports will
    // read.
    return entries.constLast();
}

// The lambda captures this and copies entries only when called, so entries added after Source()
// are seen; the PrintSeries must outlive the returned source.
TPrintSource PrintSeries::Source() {
    return {ProgramFolder(), [this] { return entries; }};
}

// Hidden is included so dot-files count as well; the list is sorted by name, which makes
// comparisons order-stable.
QStringList PrintSeries::TempFiles() const {
    return QDir(TempFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
