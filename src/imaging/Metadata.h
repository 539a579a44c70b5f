// A photo's own data beside its pixels: the camera data (EXIF, with date, camera, exposure and
// GPS), XMP, IPTC and the colour profile (ICC), as a JPEG carries them in its APP segments. They
// travel with the picture from the file it was read from into every JPEG written of it.
#pragma once

#include <QByteArray>
#include <QSize>

namespace Metadata {

// The JPEG's metadata segments (EXIF and XMP in APP1, the colour profile in APP2, IPTC in APP13),
// whole with their markers, in file order; empty when it has none. Reads the segments before the
// picture data only, within their lengths; at most kMaxBytes are kept, the rest is dropped.
QByteArray OfJpeg(const QByteArray& jpeg);
constexpr qsizetype kMaxBytes = 8 << 20;

// The encoded JPEG with the segments put in after its own header. The camera data are made true
// for the picture as written: orientation 1 (its pixels are upright), the pixel dimensions of
// size, and no embedded thumbnail (it would show the picture before the edit). Camera data that
// cannot be read are left out; everything else is still written.
QByteArray Attach(const QByteArray& jpeg, const QByteArray& segments, QSize size);

// A TIFF file's camera data, XMP, IPTC and colour profile as the segments above (the tags that
// describe its own pixels left out); empty when it has none or they cannot be read.
QByteArray OfTiff(const QByteArray& tiff);

// The segments of the metadata another format holds in blocks of its own: its EXIF block (the
// TIFF structure that follows "Exif\0\0" in a JPEG), its XMP packet and its colour profile; each
// may be empty, and one that does not fit is left out.
QByteArray Segments(const QByteArray& exif, const QByteArray& xmp, const QByteArray& icc);

// The other way round: the segments' camera data made true for a written picture of the given size
// (as Attach makes them), their XMP packet and their profile, for a format that keeps them in
// blocks of its own. What cannot be read is left empty.
struct Blocks {
    QByteArray exif;
    QByteArray xmp;
    QByteArray icc;
};
Blocks BlocksOf(const QByteArray& segments, QSize size);

// The TIFF the codec wrote with the segments put into it, made true as Attach makes them. Data the
// library cannot write are left out; the picture is written either way.
QByteArray AttachToTiff(const QByteArray& tiff, const QByteArray& segments, QSize size);

// The colour profile among the segments, put together from its APP2 chunks in their numbered
// order; empty when there is none or its chunks do not make one whole profile.
QByteArray IccProfile(const QByteArray& segments);

} // namespace Metadata
