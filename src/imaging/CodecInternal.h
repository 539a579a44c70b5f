// Shared helpers of the codec modules: the error helper, the memory check every decoder makes
// before it takes pixel memory, and one decoder/encoder pair per format.
#pragma once

#include "Codecs.h"

class QIODevice;

namespace Codecs::Detail {

[[noreturn]] void Fail(int code, const QString& message);

// What a decode was asked for (ReadPicture's minSize and maxBytes).
struct Request {
    QSize minSize;
    qint64 maxBytes = 0;
};

// Checks the memory a decode needs before it is taken: fullBytes, what decoding the whole
// picture needs (pixels and the decoder's own buffers), against the guard kMaxDecodeBytes, so a
// file is refused alike whether it is read whole or reduced; bytes, what this decode needs,
// against the caller's budget.
void CheckMemory(const Request& request, qint64 fullBytes, qint64 bytes);

// The text of a file whose data end before its picture does.
QString CutShortText();

// JPEG is decoded from memory (TurboJPEG wants the whole file); the others stream from the
// device, so a large uncompressed file is never held whole.
LoadedPicture DecodeJpeg(const QByteArray& bytes, const Request& request);
// The size in a JPEG's frame header, or false when the bytes hold no readable header.
bool ReadJpegHeader(const QByteArray& bytes, PictureInfo& info);
LoadedPicture DecodeTiff(QIODevice& input, const Request& request);
LoadedPicture DecodeGif(QIODevice& input, const Request& request);
LoadedPicture DecodeBmp(QIODevice& input, const Request& request);
// PNG streams through Qt's reader; WebP, HEIF and AVIF are decoded from memory, as JPEG is.
LoadedPicture DecodePng(QIODevice& input, const Request& request);
LoadedPicture DecodeWebp(const QByteArray& bytes, const Request& request);
LoadedPicture DecodeHeif(const QByteArray& bytes, const Request& request);

// A picture Qt decoded, in any format, as a new 24-bit picture with any transparency laid onto
// white; converted in bands, so no second whole picture is held beside the two.
QImage OnWhite(const QImage& decoded);
// Rows of RGBA pixels (straight alpha, stride bytes apart) laid onto white, into the 24-bit
// picture of the same size.
void RgbaOnWhite(const uchar* rgba, qsizetype stride, QImage& image);

QByteArray EncodeJpeg(const QImage& image, int quality);
QByteArray EncodeTiff(const QImage& image);
QByteArray EncodeGif(const QImage& image);
QByteArray EncodeBmp(const QImage& image);
// The new formats carry the picture's metadata in blocks of their own; quality on each library's
// scale (0 to 100). orientation: the turn a HEIF records for its reader to make (1: none).
QByteArray EncodePng(const QImage& image, const QByteArray& metadata);
QByteArray EncodeWebp(const QImage& image, int quality, const QByteArray& metadata);
QByteArray EncodeHeif(const QImage& image, bool av1, int quality, const QByteArray& metadata, int orientation = 1);

} // namespace Codecs::Detail
