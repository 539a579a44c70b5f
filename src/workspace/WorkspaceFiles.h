// The program folder's layout: every folder and file the program keeps beside itself, named in
// one place, and the two ways files are copied into it. Pure (no widgets), so the dialogs that
// read the working copy or write a marker file use the same names as the main window.
#pragma once

#include <QString>
#include <QStringList>

namespace WorkspaceFiles {

// Every name below takes the program folder with its trailing "/".
QString TempFolder(const QString& programFolder);  // the series copies
QString ThumbFolder(const QString& programFolder); // the thumbnails
// The current picture's latest state, which the dialogs read.
QString WorkingCopy(const QString& programFolder);
// Undo copy n (1, 2, ...): the current picture before its n-th edit.
QString UndoCopy(const QString& programFolder, int n);
// The paint-effects dialog's preview picture.
QString PreviewPicture(const QString& programFolder);
// The list of pictures to print.
QString PrintList(const QString& programFolder);
// Empty marker files: the program has started before; the tips and the crop tip are not wanted.
QString FirstStartMarker(const QString& programFolder);
QString NoTipMarker(const QString& programFolder);
QString NoZuschneidenTipMarker(const QString& programFolder);
// Writes a marker as an empty file, replacing one present; returns the reason of a failure, or
// nothing.
QString WriteMarker(const QString& marker);
// The lock that one running program holds on its workspace, so a second one leaves it alone. It
// lies beside the files it protects, in a folder of its own in the temp folder, which a shared
// installation keeps writable where the program folder is not; emptying the temp folder of its
// files leaves it alone.
QString WorkspaceLock(const QString& programFolder);
// Where the program holding the lock listens for the pictures a second start hands over.
QString InstanceSocket(const QString& programFolder);
// The series copies as they were before a batch run, so that one undo takes the run back.
QString BatchUndoFolder(const QString& programFolder);
// The window's settings the user chose (the thumbnail list's width), kept for the next start.
QString WindowSettings(const QString& programFolder);

// The thumbnail of a series copy as last made, and its numbered copy that a list entry shows
// (each renewal takes the next free number, so the list never shows a stale cached picture).
QString ThumbnailName(const QString& thumbFolder, const QString& copyName);
QString NumberedThumbnailName(const QString& thumbFolder, int number, const QString& copyName);
// The copy names that a numbered thumbnail's file name may stand for, shortest number first: a
// copy name may begin with digits itself, so the number's end is not known.
QStringList CopyNamesOfNumberedThumbnail(const QString& fileName);

// The patterns of the files removed when the program ends, in the order they are removed.
QStringList PatternsRemovedAtClose(const QString& programFolder);

// The opening's byte copy of a user's picture into the temp folder: replaces target and makes it
// writable for its owner, since edits are written over it later. Throws std::runtime_error with a
// German text naming the source when the copy fails.
void CopyIntoWorkspace(const QString& source, const QString& target);

// The opening's copy of a JPEG whose camera stored it on its side (orientation 2 to 8): turned
// upright in its compressed data where the picture's size allows a perfect transform, its other
// segments kept and its orientation set to 1; otherwise decoded upright and encoded as the
// conversions are. Throws Codecs::CodecError with the engine's reason when it fails.
void CopyUprightIntoWorkspace(const QString& source, const QString& target, int orientation);

} // namespace WorkspaceFiles
