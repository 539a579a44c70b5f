// The installed tip texts: tip n is the file tips/ + n padded to four digits + ".tpp" in the
// program folder; the first missing number ends the sequence.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace TipFiles {

// programFolder ends with "/"; numbers of five digits and more are used unpadded.
QString TipFileName(const QString& programFolder, int number);

// The lines of a tip file as they stand, or nothing when there is no readable file. Files in
// UTF-8 and in the Windows code page of older tip collections both read correctly.
std::optional<QStringList> ReadTip(const QString& file);

} // namespace TipFiles
