// The orientation a camera records beside a picture it stored on its side (EXIF and TIFF tag 274:
// 1 upright, 3 upside down, 6 and 8 turned a quarter, 2, 4, 5 and 7 mirrored), and turning a
// picture upright by it: its pixels, or a JPEG's compressed data without a new encode.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace Orientation {

// The orientation in a JPEG's EXIF segment: 1 when it has none, or none that can be read, or a
// value outside 1 to 8. Reads only the first EXIF segment, within its own length.
int OfJpeg(const QByteArray& jpeg);

// Whether the orientation stands for a picture stored with its sides swapped (5 to 8).
bool SwapsSides(int orientation);

// The picture turned and mirrored so that it shows upright.
QImage Upright(QImage picture, int orientation);

// The JPEG turned upright in its compressed data, its camera data and colour profile kept and
// made true for it (Metadata::Attach); nothing when the picture's size does not allow a perfect transform (a
// partial block at an edge that the transform would move) or the data cannot be transformed.
std::optional<QByteArray> UprightJpeg(const QByteArray& jpeg, int orientation);

// The turns and mirrors of the edit commands.
enum class Turn { Right, Left, Half, MirrorLeftRight, MirrorTopBottom };

// The JPEG turned or mirrored in its compressed data, without a new encode and without any loss,
// its camera data and colour profile kept as UprightJpeg keeps them; nothing when its size does not allow a
// perfect transform or the data cannot be transformed.
std::optional<QByteArray> TurnJpeg(const QByteArray& jpeg, Turn turn);

// Whether the JPEG's size allows TurnJpeg the perfect transform (the edges it moves are whole
// blocks), read from its header; TurnJpeg may still refuse damaged data.
bool TurnIsPerfect(const QByteArray& jpeg, Turn turn);

// The picture's pixels turned or mirrored as TurnJpeg turns its compressed data.
QImage Turned(QImage picture, Turn turn);

} // namespace Orientation
