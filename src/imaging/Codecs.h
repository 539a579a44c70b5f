// Picture files: the engine's format codes mapped onto libjpeg-turbo, libtiff, giflib with
// libimagequant, and Qt's BMP codec. Pixels always come back as 24-bit QImage::Format_BGR888.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace Codecs {

// The engine's file format codes that this program reads or writes.
enum FormatCode : int {
    kFormatGif = 2,
    kFormatTif = 3,
    kFormatBmp = 6,
    kFormatJpeg = 10, // JFIF, 4:4:4 or grey
    kFormatTifLzw = 17,
    kFormatJpeg411 = 21, // 4:2:0 chroma subsampling
    kFormatJpeg422 = 23,
    kFormatPng = 30,
    kFormatWebp = 31,
    kFormatHeic = 32, // HEIF with HEVC
    kFormatAvif = 33, // HEIF with AV1
};

// A header announcing more pixels than this is refused before any pixel memory is taken.
#ifdef KORVELLE_FUZZ_BUILD
// The fuzz build keeps the guard small, so that fuzzing spends its time parsing rather than filling
// legitimately large pictures, and its allocation limit can stay close above the guard: any
// allocation the guard does not cover is still a finding.
constexpr std::int64_t kMaxPixels = 16'000'000;
#else
constexpr std::int64_t kMaxPixels = 250'000'000;
#endif
// The most memory one decode may take: the pixels of the largest picture the guard admits. The
// decoder's own buffers count too (a progressive JPEG keeps the coefficients of the whole picture),
// so a file that needs more is refused, however few pixels it announces.
constexpr std::int64_t kMaxDecodeBytes = 3 * kMaxPixels;
// The longest side of a JPEG file that libjpeg-turbo writes.
constexpr int kMaxJpegSide = 65500;

// A failure of the codec layer: the engine's error number and its message.
class CodecError : public std::runtime_error {
public:
    CodecError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int Code() const { return code; }

private:
    int code;
};

// Error numbers of the codec layer.
enum ErrorCode : int {
    kErrorFileNotFound = -10,
    kErrorFileRead = -11,
    kErrorFileWrite = -12,
    kErrorFormat = -13,      // not a picture this engine reads
    kErrorCorrupt = -14,     // truncated or damaged picture data
    kErrorTooLarge = -15,    // the 250-megapixel guard
    kErrorUnsupported = -16, // a valid kind of picture, or a format/bits combination, not supported
    kErrorMemory = -17,
    kErrorOverBudget = -18, // more memory than the caller allowed (ReadPicture's maxBytes)
};

struct PictureInfo {
    int width = 0;
    int height = 0;
    int bits = 0;   // depth of the file as stored: 1, 4, 8, 24 ...
    int format = 0; // FormatCode
    QString compression;
    // The orientation the file records (1 to 8, see Orientation.h); width, height and the decoded
    // pixels are those of the upright picture already.
    int orientation = 1;
};

struct LoadedPicture {
    QImage image; // Format_BGR888
    PictureInfo info;
    // The file's camera data and colour profile as JPEG segments (Metadata.h); empty for none.
    QByteArray metadata;
};

// Reads the first picture of a file. minSize, when valid, is the smallest size the caller needs
// (a side of the picture that is smaller needs only to stay whole): a JPEG is then decoded with
// DCT scaling (1/2, 1/4, 1/8) to the smallest scale that still covers it, so a thumbnail does not
// pay for the full decode. info describes the file, not the reduction. maxBytes, when above 0,
// is the most memory this decode may take (pixels and the decoder's own buffers); a decode that
// needs more raises kErrorOverBudget before taking it. The file is read, never mapped: a file
// that shrinks while it is read (a card pulled, a share dropped) gives an error, not a signal.
LoadedPicture ReadPicture(const QString& path, QSize minSize = QSize(), qint64 maxBytes = 0);

// The same from bytes in memory (used by the fuzz targets).
LoadedPicture DecodePicture(const QByteArray& bytes, QSize minSize = QSize(), qint64 maxBytes = 0);

// Checks that a picture file's header can be read, without decoding its pixels: raises
// kErrorFormat for a file that is no picture this engine reads and kErrorCorrupt for a JPEG whose
// header is damaged (the other formats' headers are checked as they are decoded). Returns the
// JPEG's size as stored and its orientation; other formats' size stays 0.
PictureInfo ReadHeader(const QString& path);

// What ReadPicture reports of a JPEG in memory (info), from its headers alone; kErrorCorrupt when
// they cannot be read.
PictureInfo DescribeJpeg(const QByteArray& bytes);

// The bytes of a whole file, as long as it was when opened: raises kErrorFileNotFound,
// kErrorFileRead, or kErrorCorrupt when it got shorter while it was read (never a signal).
QByteArray ReadFileBytes(const QString& path);

// Called with the path of each picture file that ReadPicture has opened and measured, before its
// picture data are read. Tests change the file there, as a pulled card or a dropped share would;
// an empty function removes the observer.
void SetReadObserver(std::function<void(const QString& path)> observer);

// Whether this system can write the format: a HEIC or AVIF needs the library's encoder for it,
// which a system may lack; the other formats are always written.
bool CanWrite(int format);

// Replaces the answer of CanWrite, so tests can stand in for a system without an encoder; an empty
// function restores the real one.
void SetWriteProbe(std::function<bool(int format)> probe);

// Encodes a picture as WritePicture writes it, without writing it.
QByteArray EncodePicture(const QImage& image, int format, int bits, int qualityFactor,
                         const QByteArray& metadata = QByteArray());

// Writes bytes to a file safely: into a temporary file beside it, then renamed over it, so a
// failure leaves the old file as it was.
void WriteFile(const QString& path, const QByteArray& data);

// Copies a file as WriteFile writes one: the target is the old file or the whole copy, and a
// failure raises kErrorFileWrite with the system's reason in German. The copy keeps the source's
// modification time.
void CopyFile(const QString& source, const QString& target);

// Writes a picture: format 23 (baseline JFIF, 4:2:2; quality factor 2 -> 95, 4 -> 90, 22 -> 75),
// 17 (24-bit LZW TIFF with horizontal predictor), 6 (24-bit BMP), 2 (8-bit GIF, quantised and
// dithered), or 24-bit PNG, WebP, HEIC and AVIF (the lossy ones at the JPEG's quality). Other
// combinations, and a HEIC or AVIF this system has no encoder for, raise kErrorUnsupported. The
// target is replaced.
void WritePicture(const QImage& image, const QString& path, int format, int bits, int qualityFactor,
                  const QByteArray& metadata = QByteArray());

} // namespace Codecs
