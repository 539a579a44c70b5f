// Where the program reads what it ships (tips, help, side pictures, examples, its version) and
// where it keeps its workspace (series copies, thumbnails, working and undo copies, markers,
// settings). Run from its build folder, or unpacked into any folder its user may write, both are
// the executable's folder, as they always were. Installed for all users, the executable's folder
// holds no content or cannot be written: the content is then read from the installation's share
// folder (PREFIX/share/korvelle beside PREFIX/bin) and the workspace is the user's own data folder.
#pragma once

#include <QString>

#include <functional>

namespace ProgramFolders {

struct Folders {
    QString content;   // ends with "/"
    QString workspace; // ends with "/"
};

// Whether a folder holds the program's content: its version file and its tips, help and
// picture folders.
bool HoldsContent(const QString& folder);

// Whether a file can be made in the folder (tried, not guessed from its permissions).
bool Writable(const QString& folder);

// The installation's share folder for an executable in PREFIX/bin.
QString InstalledContent(const QString& executableFolder);

// The choice for an executable's folder; userData: the user's data folder for this program.
// writable is the test of a folder, replaceable for tests.
Folders Choose(const QString& executableFolder, const QString& userData,
               const std::function<bool(const QString&)>& writable = Writable);

} // namespace ProgramFolders
