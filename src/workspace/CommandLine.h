// What the command line asks of a start: the German help or version on the terminal, the
// "master" run mode, and the pictures or folder to open, as paths or as the file:// URLs a file
// manager hands over (%U). Read from the raw arguments, before any window system is needed.
#pragma once

#include <QString>
#include <QStringList>

namespace CommandLine {

struct Request {
    bool help = false;
    bool version = false;
    bool master = false;
    QStringList names;    // absolute local paths, in the order given
    QString unknown;      // an option this program does not know, which ends the start
};

// arguments: after the program's name; relative paths are taken from currentFolder.
Request Parse(const QStringList& arguments, const QString& currentFolder);

// The terminal's texts.
QString HelpText();
QString VersionText(const QString& version);
QString UnknownOptionText(const QString& option);

} // namespace CommandLine
