// libFuzzer target for the EXIF reader: any bytes, read from a file as the program reads them and
// from memory, either give fields or a read error, and both ways agree; the camera's embedded
// thumbnail is looked for in them too, and is a part of them when found.
#include "Exif.h"
#include "PictureInfoText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& FilePath() {
    static const QString path = [] {
        const QString file = QDir::temp().filePath(
            QStringLiteral("korvelle-fuzz-exif-%1.jpg").arg(QCoreApplication::applicationPid()));
        std::atexit([] { QFile::remove(FilePath()); });
        return file;
    }();
    return path;
}

struct Outcome {
    QStringList lines;
    bool failed = false;
};

template <typename ReadCall> Outcome Read(ReadCall read) {
    TExif exif;
    Outcome outcome;
    try {
        read(exif);
    } catch (const EExifReadError&) {
        // Short data are an expected outcome; the fields read so far must still be usable.
        outcome.failed = true;
    }
    outcome.lines = ExifPanelLines(exif);
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString& path = FilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    const Outcome fromFile = Read([&](TExif& exif) { exif.Read(path); });
    const Outcome fromMemory = Read([&](TExif& exif) { exif.ReadData(bytes); });
    const QByteArray thumbnail = TExif::EmbeddedThumbnail(bytes);
    if (!thumbnail.isEmpty() && !bytes.contains(thumbnail))
        __builtin_trap();
    if (fromFile.lines.size() != 9 || fromFile.lines[3].isEmpty() || fromFile.lines != fromMemory.lines ||
        fromFile.failed != fromMemory.failed)
        __builtin_trap();
    return 0;
}
