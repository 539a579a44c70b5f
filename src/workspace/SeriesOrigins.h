// What each series copy was made from, so that saving writes a picture the user never edited as
// the bytes of the user's own file instead of converting its JPEG copy once more (which would
// make an untouched TIFF, BMP or GIF worse with every save).
#pragma once

#include "SaveFormats.h"

#include <QDateTime>
#include <QString>

#include <map>

class TSeriesOrigins {
public:
    // A new series: every record goes.
    void Clear();
    // The series copy (a file name in the temp folder, at copyPath) was just made from source.
    void Record(const QString& copyPath, const QString& source);
    // The series copy was written by an edit or an undo: it counts as edited unless it is the very
    // file made at opening again (an undo back to the first state restores its bytes and time).
    void MarkEdited(const QString& copyPath);
    // The user's file that stands for the series copy when it is written as output: only when
    // the copy was never marked edited and is still the file made at opening (no writer outside
    // the edit cycle changed it), the source is still the file that was read, and output is the
    // format that the source's own name asks for. Empty otherwise: the copy is then converted.
    QString UntouchedSource(const QString& copyPath, const SaveFormats::Output& output) const;
    // A save wrote the untouched source of the series copy to target: when target is the source
    // itself (saving into the folder the pictures came from), its new date is taken, so the next
    // save still recognises the unchanged file.
    void SourceWritten(const QString& copyPath, const QString& target);

private:
    // A file as it was seen: a rewrite changes its time, almost always its size too.
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);

    struct Origin {
        QString source;
        Stamp sourceStamp;
        Stamp copyStamp;
        bool edited = false;
    };
    std::map<QString, Origin> origins; // by the series copy's path
};
