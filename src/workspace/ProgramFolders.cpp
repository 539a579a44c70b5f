/*
 * Picks the content and workspace folders. The executable's folder serves for both when it holds
 * the content and a probe file can be made there. Otherwise content comes from that folder or from
 * the share folder, and the workspace is the user's data folder.
 */
#include "ProgramFolders.h"

#include "SeriesNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ProgramFolders {

bool HoldsContent(const QString& folder) {
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("ver.ini"))).isFile() &&
           QFileInfo(dir.filePath(QStringLiteral("tips"))).isDir() &&
           QFileInfo(dir.filePath(QStringLiteral("help"))).isDir() &&
           QFileInfo(dir.filePath(QStringLiteral("recom"))).isDir();
}

bool Writable(const QString& folder) {
    // QTemporaryFile removes the probe when it goes out of scope, so the test leaves nothing
    // behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".korvelle-probe-XXXXXX")));
    return probe.open();
}

QString InstalledContent(const QString& executableFolder) {
    // For /opt/app/bin this gives /opt/app/share/korvelle/: cleanPath resolves the "..", and the
    // trailing slash matches the Folders fields.
    return SeriesNames::WithBackslash(
        QDir::cleanPath(QDir(executableFolder).filePath(QStringLiteral("../share/korvelle"))));
}

Folders Choose(const QString& executableFolder, const QString& userData,
               const std::function<bool(const QString&)>& writable) {
    const QString own = SeriesNames::WithBackslash(executableFolder);
    if (HoldsContent(own) && writable(own))
        return {own, own};
    // An installation, or a program folder copied where its user may not write: its content is
    // read where it lies.
    const QString content = HoldsContent(own) ? own : InstalledContent(executableFolder);
    return {content, SeriesNames::WithBackslash(userData)};
}

} // namespace ProgramFolders
