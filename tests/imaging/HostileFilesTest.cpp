// Files that try to take the program down: bombs that announce more than their data can hold,
// decoders' own memory, thin pictures, strips too large to hold at once, files that shrink while
// they are read, and writes that fail; every failure in German words.
#include "AddressSpaceLimit.h"
#include "Codecs.h"
#include "FileSizeLimit.h"
#include "SmallFileSystem.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Codecs::CodecError;

// Fills each pixel's three bytes from its coordinates, so the codecs get varied data rather than a
// flat area. For example, pixel (2, 1) gets 2*7+1 = 15, 1*3 = 3 and 2^1 = 3. Values above 255 wrap
// because of the uchar casts.
QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        // The row is fetched through scanLine for each y, so any padding QImage puts at the end of
        // a row is never written as a pixel.
        uchar* p = image.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = uchar(x * 7 + y);
            p[1] = uchar(y * 3);
            p[2] = uchar(x ^ y);
        }
    }
    return image;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so comparing it with earlier contents
    // fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The error a call raises; code 0 and no text when it raises none.
struct Raised {
    int code = 0;
    QString text;
};

// Only CodecError is caught, so any other exception still escapes and fails the test. A call that
// returns normally yields the default {0, empty text}.
Raised RaisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const CodecError& e) {
        return {e.Code(), QString::fromUtf8(e.what())};
    }
    return {};
}

// Writes v as two bytes at positions at and at+1, which must already exist in d. For example,
// 16000 = 0x3E80 is stored as 0x80, 0x3E little-endian, or as 0x3E, 0x80 big-endian.
void Put16(QByteArray& d, qsizetype at, int v, bool bigEndian) {
    d[at] = char(bigEndian ? v >> 8 : v & 0xFF);
    d[at + 1] = char(bigEndian ? v & 0xFF : v >> 8);
}

QByteArray TurboJpeg(int width, int height, int pixelFormat, int subsamp, int flags) {
    // Every byte of every pixel is 90, so the output is a flat grey or colour field. With pitch 0,
    // TurboJPEG takes each row as width times the pixel size.
    std::vector<uchar> pixels(size_t(width) * height * tjPixelSize[pixelFormat], 90);
    tjhandle handle = tjInitCompress();
    uchar* out = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &out, &size, subsamp, 85, flags);
    // A failed compression yields an empty array, which callers check with isEmpty or by the
    // markers they expect.
    QByteArray data = failed ? QByteArray() : QByteArray(reinterpret_cast<char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return data;
}

// A JPEG that announces another size in its frame header than its data hold.
QByteArray Announcing(QByteArray jpeg, int width, int height) {
    // Only the first baseline (FF C0) and the first progressive (FF C2) frame markers are patched.
    // After such a marker come a 2-byte length and a 1-byte precision, so the big-endian height
    // sits at +5 and the width at +7.
    for (const char* sof : {"\xFF\xC0", "\xFF\xC2"}) {
        const qsizetype at = jpeg.indexOf(QByteArray(sof, 2));
        if (at >= 0) {
            Put16(jpeg, at + 5, height, true);
            Put16(jpeg, at + 7, width, true);
        }
    }
    return jpeg;
}

TEST(HostileFiles, AGifFrameItsFileCannotFillIsRefusedBeforeItsMemoryIsTaken) {
    // 35 bytes announcing a frame of 16000 x 15600 (250 megapixels, inside the guard).
    QByteArray gif("GIF89a", 6);
    // These seven bytes form the logical screen descriptor. GIF stores its sizes little-endian, so
    // the width goes at offset 6 and the height at 8.
    gif.append(QByteArray(7, '\0'));
    Put16(gif, 6, 16000, false);
    Put16(gif, 8, 15600, false);
    gif[10] = char(0x80); // a global colour table of two entries
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6));
    gif.append(',');
    gif.append(QByteArray(8, '\0'));
    // The image descriptor's width and height are the last four of the eight bytes after the ','
    // separator. The frame therefore announces the same 16000 x 15600 as the screen.
    Put16(gif, gif.size() - 4, 16000, false);
    Put16(gif, gif.size() - 2, 15600, false);
    gif.append('\0');                                   // no local table, not interlaced
    gif.append(QByteArray("\x02\x02\x44\x01\x00;", 6)); // code size, one block of two bytes, end
    // The count is 6 + 7 + 6 + 1 + 8 + 1 + 6 = 35 bytes. A decoder that sized its buffer from the
    // header instead of the data would ask for hundreds of megabytes here.
    ASSERT_LE(gif.size(), 36);

    // 750 MB taken for the frame would fail under the limit with "not enough memory".
    const AddressSpaceLimit tight(200 << 20);
    const Raised raised = RaisedBy([&] { Codecs::DecodePicture(gif); });
    EXPECT_EQ(raised.code, Codecs::kErrorCorrupt) << raised.text.toStdString();
    EXPECT_TRUE(raised.text.contains(QStringLiteral("16000 x 15600 Pixeln"))) << raised.text.toStdString();
}

TEST(HostileFiles, ADecodersOwnMemoryBeyondWhatTheComputerHasIsRefused) {
    // 15000 x 16000 is inside the 250 megapixels, but a progressive file keeps its coefficients
    // besides (2 bytes a pixel for grey), whether it is read whole or reduced.
    const QByteArray progressive =
        Announcing(TurboJpeg(16, 16, TJPF_GRAY, TJSAMP_GRAY, TJFLAG_PROGRESSIVE), 15000, 16000);
    // Checks that the progressive marker survived, so the patched size is the one the progressive
    // path will see.
    ASSERT_NE(progressive.indexOf(QByteArray("\xFF\xC2", 2)), -1);
    const AddressSpaceLimit tight(200 << 20);
    // QSize() asks for the full picture and QSize(1, 70) allows a reduced read. Both must be
    // refused, because the coefficient store does not shrink with the output scale.
    for (const QSize minSize : {QSize(), QSize(1, 70)}) {
        const Raised raised = RaisedBy([&] { Codecs::DecodePicture(progressive, minSize); });
        EXPECT_EQ(raised.code, Codecs::kErrorTooLarge) << minSize.height() << raised.text.toStdString();
        EXPECT_TRUE(raised.text.startsWith(QStringLiteral("Das Bild braucht zum Lesen ")))
            << raised.text.toStdString();
        EXPECT_TRUE(raised.text.contains(QStringLiteral("zu groß für den Arbeitsspeicher dieses Computers")))
            << raised.text.toStdString();
    }
}

TEST(HostileFiles, AProgressiveJpegBeyondTheGuardIsReadWhenTheComputerHasTheMemory) {
    // The coefficients of 15000 x 16000 grey take 480 MB besides the pixels: beyond the one-decode
    // guard, but a picture the machine can read when it has the memory.
    if (qint64(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE) < (qint64(3) << 30))
        GTEST_SKIP() << "needs 3 GB of free memory";
    const QByteArray progressive = TurboJpeg(15000, 16000, TJPF_GRAY, TJSAMP_GRAY, TJFLAG_PROGRESSIVE);
    ASSERT_FALSE(progressive.isEmpty());
    // No AddressSpaceLimit applies here, so only the decoder's own limit decides. The info keeps
    // the full width while the image may be reduced.
    const Codecs::LoadedPicture reduced = Codecs::DecodePicture(progressive, QSize(1, 70));
    EXPECT_EQ(reduced.info.width, 15000);
    EXPECT_GE(reduced.image.height(), 70);
}

TEST(HostileFiles, AJpegFileLargerThanAnyPicturesMemoryIsNotReadWhole) {
    TempDir dir;
    const QString path = dir.File(QStringLiteral("riesig.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TurboJpeg(16, 16, TJPF_BGR, TJSAMP_420, 0));
    file.close();
    // Resizing to one byte past kMaxDecodeBytes leaves a valid JPEG followed by zeros. The read
    // must refuse the file by its size before loading it under the 200 MB limit.
    ASSERT_TRUE(QFile::resize(path, Codecs::kMaxDecodeBytes + 1)); // a sparse file: no disk taken
    const AddressSpaceLimit tight(200 << 20);
    const Raised raised = RaisedBy([&] { Codecs::ReadPicture(path); });
    EXPECT_EQ(raised.code, Codecs::kErrorTooLarge) << raised.text.toStdString();
}

TEST(HostileFiles, ACallersMemoryBudgetIsKeptBeforeAnyPixelIsTaken) {
    const QByteArray jpeg = TurboJpeg(400, 300, TJPF_BGR, TJSAMP_420, 0);
    // 360 000 bytes of pixels in full, 22 500 at a quarter.
    EXPECT_EQ(RaisedBy([&] { Codecs::DecodePicture(jpeg, QSize(), 100'000); }).code,
              Codecs::kErrorOverBudget);
    // With minSize (1, 70), an eighth would give only 300 / 8 = 37 rows, so a quarter (100 x 75)
    // is the smallest scale covering 70 rows. Its 22,500 bytes fit the 100,000-byte budget.
    EXPECT_EQ(Codecs::DecodePicture(jpeg, QSize(1, 70), 100'000).image.size(), QSize(100, 75));
    EXPECT_EQ(Codecs::DecodePicture(jpeg, QSize(), 400'000).image.size(), QSize(400, 300));
}

TEST(HostileFiles, AThinPictureIsReducedAlongItsLength) {
    TempDir dir;
    struct Case {
        QSize picture;
        QSize reduced;
    } const cases[] = {
        {{40000, 1}, {5000, 1}}, // no side of 70 to keep: the eighth
        {{1, 40000}, {1, 5000}},
        {{40000, 10}, {40000, 10}}, // 10 rows stay whole
        {{600, 600}, {75, 75}},     // as ever: 70 rows covered
    };
    // Every case writes to the same path, so each iteration overwrites the previous file.
    // loaded.info must still report the picture's full size.
    for (const Case& c : cases) {
        const QString path = dir.File(QStringLiteral("thin.jpg"));
        Codecs::WritePicture(Gradient(c.picture.width(), c.picture.height()), path, 23, 24, 4);
        const Codecs::LoadedPicture loaded = Codecs::ReadPicture(path, QSize(1, 70));
        EXPECT_EQ(loaded.image.size(), c.reduced) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(QSize(loaded.info.width, loaded.info.height), c.picture);
    }
}

// A picture of one strip that the old band-wise reader refused: more than 256 MB as RGBA.
void WriteOneStripTiff(const QString& path, int bits, int width, int height) {
    // The ASSERT macros here return only from this helper, so the calling test has to notice a
    // failure on its own.
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // With MINISWHITE a set bit means black, so the inked half of each even row should decode
    // dark.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, bits == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    // ROWSPERSTRIP equal to the height puts the whole picture into a single strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    std::vector<uchar> line(size_t(TIFFScanlineSize(tif)));
    for (int y = 0; y < height; ++y) {
        if (bits == 16) {
            // Row y holds the level y % 256 in both bytes: 257 * level on 16 bits.
            std::fill(line.begin(), line.end(), uchar(y % 256));
        } else {
            // Ink (a set bit) in the left half of every other row.
            std::fill(line.begin(), line.end(), uchar(0));
            if (y % 2 == 0)
                std::fill(line.begin(), line.begin() + std::ptrdiff_t(line.size() / 2), uchar(0xFF));
        }
        // TIFFWriteScanline returns -1 on failure.
        ASSERT_GE(TIFFWriteScanline(tif, line.data(), uint32_t(y), 0), 0);
    }
    TIFFClose(tif);
}

TEST(HostileFiles, ScansAndDocumentsOfOneStripAreReadLineByLine) {
    TempDir dir;
    // 8200 * 8200 * 4 = 268,960,000 bytes, just above 256 MiB (268,435,456).
    constexpr int kSide = 8200; // 8200 x 8200 x 4 bytes > 256 MB
    for (const int bits : {16, 1}) {
        SCOPED_TRACE(bits);
        const QString path = dir.File(QStringLiteral("scan%1.tif").arg(bits));
        WriteOneStripTiff(path, bits, kSide, kSide);
        Codecs::LoadedPicture loaded;
        const Raised raised = RaisedBy([&] { loaded = Codecs::ReadPicture(path); });
        ASSERT_EQ(raised.code, 0) << raised.text.toStdString();
        ASSERT_EQ(loaded.image.size(), QSize(kSide, kSide));
        EXPECT_EQ(loaded.info.bits, bits);
        // The checks cover the first and last pixels of sampled rows. Each decoded pixel is three
        // bytes, so right points at the last pixel of the row.
        for (const int y : {0, 1, 200, kSide - 1}) {
            const uchar* left = loaded.image.constScanLine(y);
            const uchar* right = left + 3 * (kSide - 1);
            if (bits == 16) {
                // A 16-bit sample of 257 * level is expected to come out as the 8-bit level
                // itself.
                EXPECT_EQ(left[0], y % 256) << y;
                EXPECT_EQ(right[2], y % 256) << y;
            } else {
                EXPECT_EQ(left[1], y % 2 == 0 ? 0 : 255) << y; // a set bit is black
                // The right half of every row is never inked, so it stays white (255) on all rows.
                EXPECT_EQ(right[1], 255) << y;
            }
        }
        // Each 8200-square file is removed before the next is written, which keeps the disk use of
        // the test down.
        QFile::remove(path);
    }
}

// Reads a file while a second thread cuts it to a third, at the moment the file has been opened
// and measured and before its picture data are read.
Raised ReadWhileItShrinks(const QString& path) {
    // The size is taken before reading, so the cutter shrinks the file to a third of its original
    // length. A 4,500,000-byte pixel area would be left with about 1.5 MB.
    const qint64 size = QFileInfo(path).size();
    std::promise<void> opened;
    std::promise<void> cut;
    // The cutter waits until the reader has signalled that it opened the file, truncates it, and
    // then releases the reader. join below therefore returns only once the observer has fired.
    std::thread cutter([&] {
        opened.get_future().wait();
        QFile::resize(path, size / 3);
        cut.set_value();
    });
    // The once_flag sits behind a shared_ptr captured by value, so every copy of the observer
    // shares one flag. Only its first call blocks.
    auto openedOnce = std::make_shared<std::once_flag>();
    Codecs::SetReadObserver([&, openedOnce](const QString&) {
        std::call_once(*openedOnce, [&] {
            opened.set_value();
            // The reader is held here until the truncation is done, so the shrink lands between
            // opening and reading the picture data.
            cut.get_future().wait();
        });
    });
    const Raised raised = RaisedBy([&] { Codecs::ReadPicture(path); });
    // The observer is cleared before join, so no later read in the test triggers it again.
    Codecs::SetReadObserver(nullptr);
    cutter.join();
    return raised;
}

TEST(HostileFiles, AFileThatShrinksWhileItIsReadGivesAnErrorNotASignal) {
    TempDir dir;
    const QImage picture = Gradient(1500, 1000);
    for (const char* name : {"a.bmp", "a.tif", "a.jpg", "a.gif"}) {
        SCOPED_TRACE(name);
        const QString path = dir.File(QString::fromLatin1(name));
        const QString upper = path.toUpper();
        // The format follows the file's extension. GIF is written at 8 bits and the others at 24.
        const int format = upper.endsWith(".BMP")   ? Codecs::kFormatBmp
                           : upper.endsWith(".TIF") ? Codecs::kFormatTifLzw
                           : upper.endsWith(".GIF") ? Codecs::kFormatGif
                                                    : Codecs::kFormatJpeg422;
        Codecs::WritePicture(picture, path, format, format == Codecs::kFormatGif ? 8 : 24, 4);
        const Raised raised = ReadWhileItShrinks(path);
        // Each format must report a shortened file as corrupt data with the German text, rather
        // than the process dying.
        EXPECT_EQ(raised.code, Codecs::kErrorCorrupt) << raised.text.toStdString();
        EXPECT_TRUE(raised.text.contains(QStringLiteral("wurde kürzer, während sie gelesen wurde")))
            << raised.text.toStdString();
    }
}

TEST(HostileFiles, AFullDiskIsNamedInGermanAndTheOldFileStays) {
    TempDir dir;
    const QString folder = dir.File(QStringLiteral("karte"));
    QDir().mkpath(folder);
    const SmallFileSystem card(folder, 64);
    // The test is skipped when the small file system could not be mounted.
    if (!card.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = folder + QStringLiteral("/alt.jpg");
    Codecs::WritePicture(Gradient(16, 16), path, 23, 24, 4);
    const QByteArray before = ReadAll(path);
    // 600 * 600 * 3 = 1,080,000 bytes of pixels.
    QImage noise(600, 600, QImage::Format_BGR888); // far more than 64 KB in any format
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.bytesPerLine(); ++x)
            noise.scanLine(y)[x] = uchar((seed = seed * 134775813 + 1) >> 24);
    for (const int format : {Codecs::kFormatJpeg422, Codecs::kFormatBmp}) {
        const Raised raised = RaisedBy([&] { Codecs::WritePicture(noise, path, format, 24, 4); });
        EXPECT_EQ(raised.code, Codecs::kErrorFileWrite);
        EXPECT_EQ(raised.text,
                  QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Der Datenträger "
                                 "ist voll.")
                      .arg(path));
        // A failed write must leave the old file byte for byte as it was.
        EXPECT_EQ(ReadAll(path), before);
        // Hidden files are listed too, so a leftover temporary file from the failed write would
        // make this comparison fail.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.jpg"});
    }
}

TEST(HostileFiles, FailedWritesSayWhatWentWrong) {
    TempDir dir;
    QDir().mkpath(dir.File(QStringLiteral("ordner.jpg")));
    const QImage picture = Gradient(64, 64);
    const auto reason = [&](const QString& path) {
        const QString text = RaisedBy([&] { Codecs::WritePicture(picture, path, 23, 24, 4); }).text;
        // Keeps only the reason after the first ": ". For example, "Die Datei "x" kann nicht
        // geschrieben werden: Der Datenträger ist voll." gives "Der Datenträger ist voll."
        return text.mid(text.indexOf(QStringLiteral(": ")) + 2);
    };
    EXPECT_EQ(reason(dir.File(QStringLiteral("ordner.jpg"))),
              QStringLiteral("An dieser Stelle liegt ein Ordner."));
    EXPECT_EQ(reason(dir.File(QStringLiteral("fehlt/a.jpg"))),
              QStringLiteral("Der Ordner ist nicht vorhanden."));
    // The limit lives until the end of the test, so it applies only to the third write.
    const FileSizeLimit limit(100);
    EXPECT_EQ(reason(dir.File(QStringLiteral("a.jpg"))),
              QStringLiteral("Die Datei ist zu groß für den Datenträger."));
}

TEST(HostileFiles, WhatTheEngineSaysIsGerman) {
    TempDir dir;
    QFile text(dir.File(QStringLiteral("text.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();
    const QByteArray jpeg = TurboJpeg(64, 48, TJPF_BGR, TJSAMP_420, 0);
    // 65000 x 65000 is 4.225 billion pixels, far above the 250-megapixel limit the expected text
    // names.
    QByteArray huge = Announcing(jpeg, 65000, 65000);
    // The lambdas capture dir, jpeg and huge by reference. All three outlive the loop that runs
    // them.
    const struct {
        std::function<void()> action;
        const char* expected;
    } cases[] = {
        {[&] { Codecs::ReadPicture(dir.File(QStringLiteral("fehlt.jpg"))); }, "wurde nicht gefunden"},
        {[&] { Codecs::ReadFileBytes(dir.File(QStringLiteral("fehlt.jpg"))); }, "wurde nicht gefunden"},
        {[&] { Codecs::ReadFileBytes(dir.Path()); }, "kann nicht gelesen werden"},
        {[&] { Codecs::ReadPicture(dir.File(QStringLiteral("text.jpg"))); },
         "kein Bild in einem lesbaren Format"},
        {[&] { Codecs::DecodePicture(huge); }, "höchstens 250 Megapixel"},
        {[&] { Codecs::DecodePicture(jpeg.left(20)); }, "JPEG-Datei ist beschädigt"},
        {[&] { Codecs::DecodePicture(QByteArray("GIF89a\1\0", 8)); }, "GIF-Datei ist beschädigt"},
        {[&] { Codecs::DecodePicture(QByteArray("II*\0\xFF\xFF\xFF\xFF", 8)); }, "TIFF-Datei ist beschädigt"},
        {[&] { Codecs::DecodePicture(QByteArray("BM\0\0", 4)); }, "BMP-Datei ist beschädigt"},
        {[&] { Codecs::EncodePicture(Gradient(66000, 1), 23, 24, 4); }, "höchstens 65500 Pixel"},
        {[&] { Codecs::EncodePicture(Gradient(8, 8), 23, 8, 4); }, "kann nicht gespeichert werden"},
    };
    // Each case must raise a non-zero code whose text contains the expected German words.
    for (const auto& c : cases) {
        const Raised raised = RaisedBy(c.action);
        EXPECT_NE(raised.code, 0) << c.expected;
        EXPECT_TRUE(raised.text.contains(QString::fromUtf8(c.expected)))
            << c.expected << ": " << raised.text.toStdString();
    }
}

} // namespace
