/*
 * Builds every workspace path by appending a fixed name to the program folder, which must end in
 * "/". It writes empty marker files and encodes and decodes the "_THUMB_" naming of thumbnails. It
 * copies pictures into the temp folder either byte for byte through std::filesystem or, for a JPEG
 * stored on its side, through Orientation and Codecs. The functions share no state, so they can be
 * called in any order.
 */
#include "WorkspaceFiles.h"

#include "Codecs.h"
#include "Orientation.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <stdexcept>

namespace WorkspaceFiles {
namespace {

const QString kThumbnailPrefix = QStringLiteral("_THUMB_");

// The library's copy stays inside the kernel, where Qt's passes every byte through a buffer.
bool CopyReplacing(const QString& source, const QString& target) {
    // With the error_code overload, copy_file reports a failure in failed instead of throwing, and
    // CopyIntoWorkspace turns that into its own German message.
    std::error_code failed;
    std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                               QFile::encodeName(target).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, failed);
    return !failed;
}

} // namespace

// One line a name, so the layout reads as the table it is.
// clang-format off
QString TempFolder(const QString& programFolder) { return programFolder + QStringLiteral("temp/"); }
QString ThumbFolder(const QString& programFolder) { return programFolder + QStringLiteral("thumb/"); }
QString WorkingCopy(const QString& programFolder) { return programFolder + QStringLiteral("Temp.jpg"); }
QString UndoCopy(const QString& programFolder, int n) { return programFolder + QString("UNDO_%1.jpg").arg(n); }
QString PreviewPicture(const QString& programFolder) { return programFolder + QStringLiteral("prev.jpg"); }
QString PrintList(const QString& programFolder) { return programFolder + QStringLiteral("Print.txt"); }
QString FirstStartMarker(const QString& programFolder) { return programFolder + QStringLiteral("FirstStart.ini"); }
QString NoTipMarker(const QString& programFolder) { return programFolder + QStringLiteral("NoTip.ini"); }
QString NoZuschneidenTipMarker(const QString& programFolder) { return programFolder + QStringLiteral("NoZuschneidenTip.ini"); }
// The lock and the socket share the Sperre folder inside the temp folder; these functions only
// name the paths.
QString WorkspaceLock(const QString& programFolder) { return TempFolder(programFolder) + QStringLiteral("Sperre/Korvelle.lock"); }
QString InstanceSocket(const QString& programFolder) { return TempFolder(programFolder) + QStringLiteral("Sperre/Korvelle.socket"); }
QString BatchUndoFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("Stapel-Rueckgaengig/");
}
QString WindowSettings(const QString& programFolder) { return programFolder + QStringLiteral("Fenster.ini"); }
// clang-format on

QString WriteMarker(const QString& marker) {
    QFile file(marker);
    // Open creates a missing marker, and Truncate empties one that is already there; either way
    // the result is an empty file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    return QString();
}

QString ThumbnailName(const QString& thumbFolder, const QString& copyName) {
    // For example, thumbFolder ".../thumb/" and copyName "a.jpg" give ".../thumb/_THUMB_a.jpg".
    return thumbFolder + kThumbnailPrefix + copyName;
}

QString NumberedThumbnailName(const QString& thumbFolder, int number, const QString& copyName) {
    // The number is written straight before the name with no separator: number 12 and "3b.jpg"
    // give "_THUMB_123b.jpg". This is why CopyNamesOfNumberedThumbnail has to return several
    // candidates.
    return thumbFolder + kThumbnailPrefix + QString::number(number) + copyName;
}

QStringList CopyNamesOfNumberedThumbnail(const QString& fileName) {
    QStringList copies;
    if (!fileName.startsWith(kThumbnailPrefix))
        return copies;
    // Numbers count from 1, so the first digit is never 0.
    for (qsizetype end = kThumbnailPrefix.size(); end < fileName.size() && fileName[end].isDigit(); ++end) {
        // A 0 right after the prefix cannot start a number, so the result stays empty. A name with
        // no digit there never enters the loop and is empty too.
        if (fileName[kThumbnailPrefix.size()] == QLatin1Char('0'))
            break;
        copies.append(fileName.mid(end + 1));
    }
    return copies;
}

QStringList PatternsRemovedAtClose(const QString& programFolder) {
    // "UNDO*.jpg" is a wildcard that matches every UndoCopy number; the other three entries are
    // single paths.
    return {programFolder + QStringLiteral("UNDO*.jpg"), WorkingCopy(programFolder),
            PreviewPicture(programFolder), PrintList(programFolder)};
}

void CopyIntoWorkspace(const QString& source, const QString& target) {
    if (!CopyReplacing(source, target))
        throw std::runtime_error(
            QStringLiteral("Die Datei \"%1\" kann nicht in den Arbeitsordner kopiert werden.")
                .arg(QDir::toNativeSeparators(source))
                .toStdString());
    // Whatever permissions the copy arrived with, the owner's write bit is added so that later
    // edits can overwrite it.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
}

void CopyUprightIntoWorkspace(const QString& source, const QString& target, int orientation) {
    const QByteArray bytes = Codecs::ReadFileBytes(source);
    // UprightJpeg gives nothing when a lossless turn is not possible. The code then falls back to
    // decoding the pixels.
    if (const std::optional<QByteArray> upright = Orientation::UprightJpeg(bytes, orientation)) {
        Codecs::WriteFile(target, *upright);
        return;
    }
    // Turned as pixels, the camera data come along as with any other conversion.
    const Codecs::LoadedPicture picture = Codecs::DecodePicture(bytes);
    // The decoded picture has already been turned, and its metadata are passed along to the
    // writer.
    Codecs::WritePicture(picture.image, target, Codecs::kFormatJpeg422, 24, 2, picture.metadata);
}

} // namespace WorkspaceFiles
