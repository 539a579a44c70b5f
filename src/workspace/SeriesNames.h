// The naming rules of the image series: paths, copy names, display names, list entry texts and
// progress figures. Pure functions that the main window's handlers call.
#pragma once

#include <QString>

#include <optional>

namespace SeriesNames {

// Appends "/" unless the path is empty or already ends with one.
QString WithBackslash(const QString& path);
// The text before the last "/" (the root "/" keeps its slash); empty when there is none.
QString FolderOf(const QString& path);
// The part after the last "/".
QString FileNamePart(const QString& path);

// The series copy's name for a source file name, or an empty text when the file is not opened.
// singlePicture: one picture is opened, where a ".JPEG" name keeps the text before its first
// ".JPEG" as base.
QString CopyName(const QString& sourceName, bool singlePicture = false);

// Whether the EXIF panel reads a series copy's camera data from the copy itself: a phone's HEIC
// or a web picture keeps them in a layout of its own, and its copy carries them as a JPEG does.
bool CameraDataInCopy(const QString& copyName);

// The name the list shows for a series copy: urlaub_tiff.jpg -> urlaub.tif.
QString DisplayName(const QString& copyName);

// Reduces a name to the series copy it belongs to (the first step of showing a picture).
QString SeriesCopyOf(const QString& name);

// The list entry text: <IMG src="file://THUMB_FOLDER_THUMB_kC" align="top">DISPLAY.
QString EntryText(const QString& thumbFolder, int number, const QString& copyName);

// The two parts of a text that EntryText made: the numbered thumbnail's path and the display
// name. A name may hold the entry's own delimiter (" align="top">) too: the split taken is the one
// whose thumbnail names a series copy with the rest as its display name.
struct EntryParts {
    QString thumbnail;
    QString displayName;
};
// The parts of an entry text, or of a path that ends in the part of one after its folder; empty
// when the text was not made by EntryText.
std::optional<EntryParts> SplitEntryText(const QString& text);

// The file of the current picture from a selected entry's text: the display name after the IMG
// tag, or the whole text when it carries none.
QString EntryFileName(const QString& entryText);

// The series copy's file name that a name stands for: a list entry's text (by its display name),
// a path, or a source file name.
QString ShownCopyName(const QString& name);

// The file dialogs' filter of the pictures the program opens and saves; upper- and lower-case
// patterns, since the dialogs match case-sensitively here.
QString PictureFilter();

// done / total * 100, rounded with halves to even; 0 when total is 0.
int ProgressPercent(int done, int total);

} // namespace SeriesNames
