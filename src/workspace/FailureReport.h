// The German texts that tell the user what went wrong with single pictures of a longer run
// (opening a folder, saving a series): why a picture could not be read, and one message that
// lists the pictures concerned. Pure functions.
#pragma once

#include <QString>
#include <QStringList>

namespace FailureReport {

// A message lists so many failures at most; a folder of broken files fails for every one.
constexpr int kListedFailures = 10;

// Why a picture file could not be read, by the codec layer's error number (Codecs::ErrorCode);
// the engine's own message for a number without a text here (a picture too large, where the
// engine names its size or the memory it needs).
QString ReadingReason(int codecError, const QString& engineMessage);

// Why a picture of the given size has no series copy: a JPEG file is at most
// Codecs::kMaxJpegSide pixels wide and high.
QString TooLongForCopyReason(int width, int height);

// Why a file whose name is not valid UTF-8 is left out: its name cannot be passed back to the
// file system, so it cannot be read.
QString InvalidNameReason();

// heading, then the first kListedFailures items joined by separator, then
// "... und N weitere." for the rest.
QString ListText(const QString& heading, const QStringList& items, const QString& separator);

} // namespace FailureReport
