/*
 * Keeps, for each series copy's path, the source it was made from, together with size-and-time
 * stamps of both files taken when Record is called. MarkEdited compares the copy's current stamp
 * with the one recorded. UntouchedSource returns the source only while both stamps still match and
 * the source's name asks for the requested output. SourceWritten renews the source's stamp after a
 * save rewrote that very file. A path that was never recorded is ignored, or yields an empty text.
 */
#include "SeriesOrigins.h"

#include "SeriesNames.h"

#include <QFileInfo>

void TSeriesOrigins::Clear() {
    origins.clear();
}

TSeriesOrigins::Stamp TSeriesOrigins::StampOf(const QString& path) {
    const QFileInfo info(path);
    // A missing path or a folder gives the default stamp with size -1. UntouchedSource then
    // refuses the record, even when that file is still missing and the two default stamps compare
    // equal.
    if (!info.isFile())
        return Stamp();
    return Stamp{info.size(), info.lastModified()};
}

void TSeriesOrigins::Record(const QString& copyPath, const QString& source) {
    // Replaces any earlier record of the same copy path, and edited starts over as false.
    origins[copyPath] = Origin{source, StampOf(source), StampOf(copyPath), false};
}

void TSeriesOrigins::MarkEdited(const QString& copyPath) {
    const auto found = origins.find(copyPath);
    if (found != origins.end())
        found->second.edited = StampOf(copyPath) != found->second.copyStamp;
}

QString TSeriesOrigins::UntouchedSource(const QString& copyPath, const SaveFormats::Output& output) const {
    const auto found = origins.find(copyPath);
    if (found == origins.end())
        return QString();
    const Origin& origin = found->second;
    if (origin.edited || origin.copyStamp.size < 0 || StampOf(copyPath) != origin.copyStamp ||
        origin.sourceStamp.size < 0 || StampOf(origin.source) != origin.sourceStamp)
        return QString();
    const std::optional<SaveFormats::Output> own =
        SaveFormats::ForTarget(SeriesNames::FileNamePart(origin.source));
    return own && *own == output ? origin.source : QString();
}

void TSeriesOrigins::SourceWritten(const QString& copyPath, const QString& target) {
    const auto found = origins.find(copyPath);
    if (found == origins.end())
        return;
    const QString written = QFileInfo(target).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the emptiness test keeps two
    // missing paths from counting as the same file.
    if (!written.isEmpty() && written == QFileInfo(found->second.source).canonicalFilePath())
        found->second.sourceStamp = StampOf(found->second.source);
}
