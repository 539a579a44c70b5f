// The batch runs' arithmetic: the width the user typed, the height a picture takes at a new width,
// and the shadow's colour over a chosen background. Pure functions that tests call as tables.
#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace BatchRules {

// The new width typed into the resize dialog: a whole number of at least 1, blanks around it
// ignored, in the user's locale or plain. Nothing when the text is no such number.
std::optional<int> ReadWidth(const QString& text);

// The size a picture of the given size takes at the new width: the height is
// width / (pictureWidth / pictureHeight) in floating point, rounded half to even, and at least
// one row, so a picture far wider than tall keeps a row.
QSize ResizedSize(int width, QSize picture);

// A result above this many pixels is worth a question before the run: it takes hundreds of
// megabytes while it is made, and a width typed with a zero too many makes it.
constexpr qint64 kLargeResultPixels = 100'000'000;

// The largest picture a resize run to width makes of pictures of these sizes (those no wider
// than width stay as they are), when it has more than kLargeResultPixels; nothing otherwise.
std::optional<QSize> LargeResult(int width, const QList<QSize>& pictures);

// The shadow's colour: 90 % of each channel of the background, rounded half to even, computed
// exactly (229.5 for white becomes 230).
QColor ShadowColorOf(const QColor& background);

} // namespace BatchRules
