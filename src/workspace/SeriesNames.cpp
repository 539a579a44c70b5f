#include "SeriesNames.h"

#include "WorkspaceFiles.h"

#include <QStringList>

#include <cmath>

namespace SeriesNames {
namespace {

bool Contains(const QString& text, const char* part) {
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// The name without its extension: the text before the last ".".
QString Base(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Cuts the text before the first occurrence of marker and appends the extension.
QString CutBefore(const QString& text, const char* marker, const char* extension) {
    const qsizetype at = text.indexOf(QLatin1String(marker), 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.left(at) + QLatin1String(extension);
}

// The formats a series copy is converted from, in the order their names are tested: the source's
// extension, the copy's suffix, the marker that tells a copy's name, and the extension its shown
// name gets back. The classic three are told by their marker anywhere in the name; the newer ones
// by the whole suffix, so a photo called "urlaub_png_export.jpg" stays a JPEG.
// newer: the EXIF panel reads the camera data from the copy (see CameraDataInCopy).
struct Converted {
    const char* extension;
    const char* suffix;
    const char* marker;
    const char* shownExtension;
    bool newer = false;
};
constexpr Converted kConverted[] = {
    {".TIF", "_tiff.jpg", "_TIF", ".tif"},
    {".BMP", "_bmp.jpg", "_BMP", ".bmp"},
    {".GIF", "_gif.jpg", "_GIF", ".gif"},
    {".PNG", "_png.jpg", "_PNG.JPG", ".png", true},
    {".WEBP", "_webp.jpg", "_WEBP.JPG", ".webp", true},
    {".HEIC", "_heic.jpg", "_HEIC.JPG", ".heic", true},
    {".HEIF", "_heif.jpg", "_HEIF.JPG", ".heif", true},
    {".AVIF", "_avif.jpg", "_AVIF.JPG", ".avif", true},
};

const QString kTagStart = QStringLiteral("<IMG src=\"file://");
const QString kTagEnd = QStringLiteral("\" align=\"top\">");

} // namespace

QString WithBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString FileNamePart(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString CopyName(const QString& sourceName, bool singlePicture) {
    if (Contains(sourceName, ".JPEG")) {
        const QString base =
            singlePicture
                ? sourceName.left(sourceName.indexOf(QLatin1String(".JPEG"), 0, Qt::CaseInsensitive))
                : Base(sourceName);
        return base + QStringLiteral("_jpeg.jpg");
    }
    if (Contains(sourceName, ".JPG"))
        return sourceName;
    for (const Converted& format : kConverted)
        if (Contains(sourceName, format.extension))
            return Base(sourceName) + QLatin1String(format.suffix);
    return QString();
}

bool CameraDataInCopy(const QString& copyName) {
    for (const Converted& format : kConverted)
        if (format.newer && copyName.endsWith(QLatin1String(format.suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

QString DisplayName(const QString& copyName) {
    QString name = copyName;
    for (const Converted& format : kConverted)
        name = CutBefore(name, format.marker, format.shownExtension);
    return CutBefore(name, "_JPEG", ".jpeg");
}

QString SeriesCopyOf(const QString& name) {
    // Each test works on the result of the one before, as the names were made.
    QString result = name;
    for (const Converted& format : kConverted)
        if (Contains(result, format.extension))
            result = Base(FileNamePart(result)) + QLatin1String(format.suffix);
    if (Contains(result, ".JPEG"))
        result = Base(FileNamePart(result)) + QStringLiteral("_jpeg.jpg");
    return result;
}

QString EntryText(const QString& thumbFolder, int number, const QString& copyName) {
    return kTagStart + WorkspaceFiles::NumberedThumbnailName(thumbFolder, number, copyName) + kTagEnd +
           DisplayName(copyName);
}

std::optional<EntryParts> SplitEntryText(const QString& text) {
    const qsizetype start = text.startsWith(kTagStart) ? kTagStart.size() : 0;
    for (qsizetype end = text.indexOf(kTagEnd, start); end >= 0; end = text.indexOf(kTagEnd, end + 1)) {
        EntryParts parts{text.mid(start, end - start), text.mid(end + kTagEnd.size())};
        for (const QString& copy :
             WorkspaceFiles::CopyNamesOfNumberedThumbnail(FileNamePart(parts.thumbnail)))
            if (DisplayName(copy) == parts.displayName)
                return parts;
    }
    return std::nullopt;
}

QString EntryFileName(const QString& entryText) {
    if (!entryText.startsWith(kTagStart))
        return entryText;
    if (const std::optional<EntryParts> parts = SplitEntryText(entryText))
        return parts->displayName;
    // Not made by EntryText: the text after the first tag's end.
    const qsizetype end = entryText.indexOf(kTagEnd, kTagStart.size());
    return end < 0 ? entryText : entryText.mid(end + kTagEnd.size());
}

QString ShownCopyName(const QString& name) {
    // An entry's text, or a path ending in one, names its picture after the IMG tag; any other
    // path names it by its own file name, delimiter or not.
    const std::optional<EntryParts> parts = SplitEntryText(name);
    const QString file = parts                        ? parts->displayName
                         : name.startsWith(kTagStart) ? EntryFileName(name)
                                                      : FileNamePart(name);
    return FileNamePart(SeriesCopyOf(file));
}

QString PictureFilter() {
    return QStringLiteral(
        "Alle Bilddateien (*.jpg *.jpeg *.bmp *.tif *.tiff *.gif *.png *.webp *.heic *.heif *.avif *.JPG *.JPEG "
        "*.BMP *.TIF *.TIFF *.GIF *.PNG *.WEBP *.HEIC *.HEIF *.AVIF)");
}

int ProgressPercent(int done, int total) {
    if (total == 0)
        return 0;
    return int(std::nearbyint(double(done) / total * 100.0));
}

} // namespace SeriesNames
