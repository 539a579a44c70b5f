// Reading and writing picture files: detection by content, dispatch to the format modules, the
// memory check of every decode, and the safe replacement of the target file.
#include "CodecInternal.h"
#include "Metadata.h"
#include "Pixels.h"

#include <libheif/heif.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Codecs {
namespace Detail {

void Fail(int code, const QString& message) {
    throw CodecError(code, message.toStdString());
}

qint64 MemoryForOneDecode() {
#ifdef KORVELLE_FUZZ_BUILD
    // The fuzzer's allocation limit sits just above the guard: no picture may go past it.
    return kMaxDecodeBytes;
#else
    // What the system could give now without swapping, and what this process may still address.
    qint64 available = qint64(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly))
        for (const QByteArray& line : meminfo.readAll().split('\n'))
            if (line.startsWith("MemAvailable:"))
                available = line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        available = std::min<qint64>(available, qint64(space.rlim_cur) / 2);
    return available;
#endif
}

void CheckMemory(const Request& request, qint64 fullBytes, qint64 bytes) {
    const auto megabytes = [](qint64 n) { return QString::number((n + (1 << 20) - 1) >> 20); };
    // Within the guard every picture is read. Beyond it only a decoder's own buffers can take a
    // picture (a progressive JPEG keeps all its coefficients): such a picture is read when this
    // computer has the memory it needs.
    if (fullBytes > kMaxDecodeBytes) {
        const qint64 available = MemoryForOneDecode();
        if (bytes > available)
            Fail(kErrorTooLarge,
                 QStringLiteral(
                     "Das Bild braucht zum Lesen %1 MB Arbeitsspeicher, so viel hat dieser Computer "
                     "nicht frei (%2 MB): Es ist zu groß für den Arbeitsspeicher dieses Computers.")
                     .arg(megabytes(bytes), megabytes(available)));
    }
    if (request.maxBytes > 0 && bytes > request.maxBytes)
        Fail(kErrorOverBudget, QStringLiteral("Das Bild braucht zum Lesen %1 MB Arbeitsspeicher; hier sind "
                                              "höchstens %2 MB erlaubt.")
                                   .arg(megabytes(bytes), megabytes(request.maxBytes)));
}

QString CutShortText() {
    return QStringLiteral("Die Datei endet, bevor das Bild vollständig gelesen ist.");
}

QImage OnWhite(const QImage& decoded) {
    QImage image = Pixels::NewBitmap(decoded.width(), decoded.height());
    const bool alpha = decoded.hasAlphaChannel();
    constexpr int kBand = 256;
    for (int y = 0; y < decoded.height(); y += kBand) {
        const int rows = std::min(kBand, decoded.height() - y);
        QImage band = decoded.copy(0, y, decoded.width(), rows);
        if (alpha) {
            // Premultiplied, each channel plus the white that shows through.
            band = band.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage white(band.size(), QImage::Format_ARGB32_Premultiplied);
            for (int r = 0; r < rows; ++r) {
                auto* d = reinterpret_cast<QRgb*>(white.scanLine(r));
                const auto* s = reinterpret_cast<const QRgb*>(band.constScanLine(r));
                for (int x = 0; x < band.width(); ++x) {
                    const int inv = 255 - qAlpha(s[x]);
                    d[x] = qRgb(qRed(s[x]) + inv, qGreen(s[x]) + inv, qBlue(s[x]) + inv);
                }
            }
            band = white;
        }
        band = band.convertToFormat(QImage::Format_BGR888);
        for (int r = 0; r < rows; ++r)
            std::memcpy(image.scanLine(y + r), band.constScanLine(r), size_t(decoded.width()) * 3);
    }
    return image;
}

void RgbaOnWhite(const uchar* rgba, qsizetype stride, QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const uchar* from = rgba + y * stride;
        uchar* to = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, from += 4, to += 3) {
            const int a = from[3], inv = 255 - a;
            to[0] = uchar((from[2] * a + 127) / 255 + inv);
            to[1] = uchar((from[1] * a + 127) / 255 + inv);
            to[2] = uchar((from[0] * a + 127) / 255 + inv);
        }
    }
}

} // namespace Detail

using Detail::Fail;

namespace {

enum class Kind { Jpeg, Tiff, Gif, Bmp, Png, Webp, Heif, Unknown };

// The first bytes KindOf needs: a HEIF file's brand follows its box header.
constexpr qsizetype kHeadBytes = 12;

// The format by the file's first bytes; the name does not count.
Kind KindOf(const QByteArray& head) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    const qsizetype n = head.size();
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return Kind::Jpeg;
    if (n >= 4 && ((b[0] == 'I' && b[1] == 'I' && (b[2] == 42 || b[2] == 43) && b[3] == 0) ||
                   (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && (b[3] == 42 || b[3] == 43))))
        return Kind::Tiff;
    if (n >= 6 && (head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return Kind::Gif;
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return Kind::Bmp;
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return Kind::Png;
    if (n >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return Kind::Webp;
    // HEIF and AVIF: a file-type box whose major brand names a still picture of either kind.
    static const QByteArrayList kBrands = {"heic", "heix", "heim", "heis", "mif1", "avif", "avis", "msf1"};
    if (n >= 12 && head.mid(4, 4) == "ftyp" && kBrands.contains(head.mid(8, 4)))
        return Kind::Heif;
    return Kind::Unknown;
}

[[noreturn]] void UnknownFormat() {
    Fail(kErrorFormat,
         QStringLiteral("Die Datei ist kein Bild in einem lesbaren Format (JPEG, TIFF, GIF, BMP, PNG, WebP, "
                        "HEIC oder AVIF)."));
}

LoadedPicture DecodeStreamed(Kind kind, QIODevice& input, const Detail::Request& request) {
    switch (kind) {
    case Kind::Tiff:
        return Detail::DecodeTiff(input, request);
    case Kind::Gif:
        return Detail::DecodeGif(input, request);
    case Kind::Bmp:
        return Detail::DecodeBmp(input, request);
    case Kind::Png:
        return Detail::DecodePng(input, request);
    default:
        UnknownFormat();
    }
}

QString ShrankText(const QString& path) {
    return QStringLiteral("Die Datei \"%1\" wurde kürzer, während sie gelesen wurde. ").arg(path) +
           Detail::CutShortText();
}

// The whole file as it was measured at opening; it must not end earlier.
QByteArray ReadWhole(QFile& file, qint64 size, const QString& path) {
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n < 0)
            Fail(kErrorFileRead, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(path));
        if (n == 0)
            Fail(kErrorCorrupt, ShrankText(path));
        done += n;
    }
    return bytes;
}

void OpenForReading(QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists())
        Fail(kErrorFileNotFound,
             QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(file.fileName()));
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        Fail(kErrorFileRead,
             QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(file.fileName()));
}

std::mutex observerMutex;
std::function<void(const QString&)> readObserver;
std::function<bool(int)> writeProbe;

void NotifyObserver(const QString& path) {
    std::function<void(const QString&)> observer;
    {
        const std::lock_guard lock(observerMutex);
        observer = readObserver;
    }
    if (observer)
        observer(path);
}

// Why a write failed, by the system's error number, in the user's words.
QString WriteReason(int error) {
    static const struct {
        int error;
        const char* text;
    } kReasons[] = {
        {ENOSPC, "Der Datenträger ist voll."},
        {EDQUOT, "Der Datenträger ist voll."},
        {EFBIG, "Die Datei ist zu groß für den Datenträger."},
        {EROFS, "Der Datenträger ist schreibgeschützt."},
        {EACCES, "Sie haben keine Berechtigung, hier zu schreiben."},
        {EPERM, "Sie haben keine Berechtigung, hier zu schreiben."},
        {ENOENT, "Der Ordner ist nicht vorhanden."},
        {ENOTDIR, "Der Ordner ist nicht vorhanden."},
        {EISDIR, "An dieser Stelle liegt ein Ordner."},
        {ENAMETOOLONG, "Der Dateiname ist zu lang."},
        {EIO, "Der Datenträger meldet einen Ein-/Ausgabefehler."},
        {EMFILE, "Es sind zu viele Dateien geöffnet."},
        {ENFILE, "Es sind zu viele Dateien geöffnet."},
        {0, "Unbekannter Schreibfehler."},
    };
    for (const auto& reason : kReasons)
        if (reason.error == error)
            return QString::fromUtf8(reason.text);
    return QStringLiteral("Schreibfehler (Systemfehler %1).").arg(error);
}

[[noreturn]] void FailWrite(const QString& path, int error) {
    Fail(kErrorFileWrite,
         QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, WriteReason(error)));
}

// A rename lives in its folder's entries: until they reach the disk, a power cut may bring the
// old file back after the program said it was written.
void SyncFolderOf(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// The engine's JPEG factor (smaller is finer) on TurboJPEG's quality scale; the three factors in
// use are fixed points, others fall between them.
int JpegQuality(int factor) {
    if (factor <= 2)
        return 95;
    if (factor <= 4)
        return 90;
    if (factor >= 22)
        return 75;
    return 90 - (factor - 4) * 15 / 18;
}

} // namespace

void SetReadObserver(std::function<void(const QString& path)> observer) {
    const std::lock_guard lock(observerMutex);
    readObserver = std::move(observer);
}

bool CanWrite(int format) {
    if (writeProbe)
        return writeProbe(format);
    if (format == kFormatHeic)
        return heif_have_encoder_for_format(heif_compression_HEVC) != 0;
    if (format == kFormatAvif)
        return heif_have_encoder_for_format(heif_compression_AV1) != 0;
    return true;
}

void SetWriteProbe(std::function<bool(int format)> probe) {
    writeProbe = std::move(probe);
}

LoadedPicture DecodePicture(const QByteArray& bytes, QSize minSize, qint64 maxBytes) {
    const Detail::Request request{minSize, maxBytes};
    switch (KindOf(bytes.left(kHeadBytes))) {
    case Kind::Jpeg:
        return Detail::DecodeJpeg(bytes, request);
    case Kind::Webp:
        return Detail::DecodeWebp(bytes, request);
    case Kind::Heif:
        return Detail::DecodeHeif(bytes, request);
    default:
        break;
    }
    const Kind kind = KindOf(bytes.left(kHeadBytes));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeStreamed(kind, buffer, request);
}

PictureInfo ReadHeader(const QString& path) {
    QFile file(path);
    OpenForReading(file);
    const qint64 size = file.size();
    // A JPEG's frame header follows its other segments (camera data, a colour profile), which
    // rarely take more than this; a file whose header lies further on is read whole for it.
    QByteArray bytes = file.read(std::min<qint64>(size, 256 * 1024));
    const Kind kind = KindOf(bytes.left(kHeadBytes));
    if (kind == Kind::Unknown)
        UnknownFormat();
    PictureInfo info;
    if (kind != Kind::Jpeg || Detail::ReadJpegHeader(bytes, info))
        return info;
    if (size > bytes.size() && size <= kMaxDecodeBytes) {
        bytes += ReadWhole(file, size - bytes.size(), path);
        if (Detail::ReadJpegHeader(bytes, info))
            return info;
    }
    Fail(kErrorCorrupt, QStringLiteral("Die JPEG-Datei ist beschädigt: Ihr Kopf ist unlesbar."));
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    OpenForReading(file);
    return ReadWhole(file, file.size(), path);
}

LoadedPicture ReadPicture(const QString& path, QSize minSize, qint64 maxBytes) {
    QFile file(path);
    OpenForReading(file);
    // The file is read, not mapped: a mapping of a file that shrinks kills the program with a
    // signal at the first page that is gone.
    const qint64 size = file.size();
    NotifyObserver(path);
    const Detail::Request request{minSize, maxBytes};
    const QByteArray head = file.peek(kHeadBytes);
    if (head.size() < std::min<qint64>(size, kHeadBytes))
        Fail(kErrorCorrupt, ShrankText(path));
    const Kind kind = KindOf(head);
    if (kind == Kind::Jpeg || kind == Kind::Webp || kind == Kind::Heif) {
        // Decoded from memory: read whole, unless the file is larger than any picture's memory.
        if (size > kMaxDecodeBytes)
            Fail(kErrorTooLarge, QStringLiteral("Die Datei \"%1\" ist mit %2 MB größer, als ein Bild "
                                                "belegen darf.")
                                     .arg(path)
                                     .arg(size >> 20));
        return DecodePicture(ReadWhole(file, size, path), minSize, maxBytes);
    }
    if (kind == Kind::Unknown)
        UnknownFormat();
    // A streamed decode meets a shrinking file as data that end early, or not at all when the
    // lost part was read already; either way what it made cannot be trusted.
    try {
        LoadedPicture picture = DecodeStreamed(kind, file, request);
        if (file.size() < size)
            Fail(kErrorCorrupt, ShrankText(path));
        return picture;
    } catch (const CodecError&) {
        if (file.size() < size)
            Fail(kErrorCorrupt, ShrankText(path));
        throw;
    }
}

QByteArray EncodePicture(const QImage& image, int format, int bits, int qualityFactor,
                         const QByteArray& metadata) {
    const bool supported = (format == kFormatJpeg422 && bits == 24) ||
                           (format == kFormatTifLzw && bits == 24) || (format == kFormatBmp && bits == 24) ||
                           (format == kFormatGif && bits == 8) ||
                           ((format == kFormatPng || format == kFormatWebp || format == kFormatHeic ||
                             format == kFormatAvif) &&
                            bits == 24);
    if (!supported)
        Fail(kErrorUnsupported,
             QStringLiteral("Das Format %1 mit %2 Bit je Pixel kann nicht gespeichert werden.")
                 .arg(format)
                 .arg(bits));
    if (image.isNull())
        Fail(kErrorUnsupported, QStringLiteral("Es ist kein Bild zum Speichern da."));
    // Every format but GIF and BMP carries the picture's camera data and colour profile.
    return format == kFormatJpeg422  ? Metadata::Attach(Detail::EncodeJpeg(image, JpegQuality(qualityFactor)),
                                                        metadata, image.size())
           : format == kFormatTifLzw ? Metadata::AttachToTiff(Detail::EncodeTiff(image), metadata, image.size())
           : format == kFormatBmp    ? Detail::EncodeBmp(image)
           : format == kFormatPng    ? Detail::EncodePng(image, metadata)
           : format == kFormatWebp   ? Detail::EncodeWebp(image, JpegQuality(qualityFactor), metadata)
           : format == kFormatHeic || format == kFormatAvif
               ? Detail::EncodeHeif(image, format == kFormatAvif, JpegQuality(qualityFactor), metadata)
               : Detail::EncodeGif(image);
}

void WriteFile(const QString& path, const QByteArray& data) {
    // Named before the attempt: the save file's own failure for these leaves no system error.
    const QFileInfo target(path);
    if (target.isDir())
        FailWrite(path, EISDIR);
    if (!QFileInfo(target.absolutePath()).isDir())
        FailWrite(path, ENOENT);
    // The old file survives any failure: the data go to a temporary file that then replaces it.
    // Written here rather than through the device's buffer, so the system's reason of a failure
    // (a full disk above all) is known.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        FailWrite(path, errno);
    const char* next = data.constData();
    for (qint64 left = data.size(); left > 0;) {
        const ssize_t written = ::write(file.handle(), next, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            file.cancelWriting();
            FailWrite(path, error);
        }
        next += written;
        left -= written;
    }
    errno = 0;
    if (!file.commit())
        FailWrite(path, errno);
    SyncFolderOf(path);
}

void CopyFile(const QString& source, const QString& target) {
    QFile from(source);
    OpenForReading(from);
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    errno = 0;
    if (!part.open())
        FailWrite(target, errno ? errno : EACCES);
    // The kernel copies without a buffer of ours; where it cannot between these two files, the
    // bytes pass through one. Either way the system's reason of a failure is kept.
    const int in = from.handle();
    const int out = part.handle();
    bool inKernel = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t copied = -1;
        if (inKernel) {
            copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
            if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            buffer.resize(std::size_t(1) << 20);
            copied = ::read(in, buffer.data(), buffer.size());
            for (ssize_t done = 0; copied > 0 && done < copied;) {
                const ssize_t written = ::write(out, buffer.data() + done, std::size_t(copied - done));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    FailWrite(target, written < 0 ? errno : ENOSPC);
                done += written;
            }
        }
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            FailWrite(target, errno);
        if (copied == 0)
            break;
    }
    // The copy keeps its source's time: a file copied back to where it came from is the same file.
    struct stat sourceStat {};
    if (::fstat(in, &sourceStat) == 0) {
        const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        ::futimens(out, times);
    }
    if (::fsync(out) != 0)
        FailWrite(target, errno);
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), failed);
    if (failed)
        FailWrite(target, failed.value());
    part.setAutoRemove(false);
    SyncFolderOf(target);
}

void WritePicture(const QImage& image, const QString& path, int format, int bits, int qualityFactor,
                  const QByteArray& metadata) {
    WriteFile(path, EncodePicture(image, format, bits, qualityFactor, metadata));
}

} // namespace Codecs
