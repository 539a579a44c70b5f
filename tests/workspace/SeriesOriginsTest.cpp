// When a series copy counts as untouched, so that saving writes the user's own file unchanged.
#include "SeriesOrigins.h"

#include "SaveFormats.h"
#include "TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate matters because a shorter write must not leave bytes of the earlier content behind.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives a file another modification time, as a rewrite of the same length does.
void Touch(const QString& path) {
    QFile file(path);
    // The file is opened for its time to be set, and the time is moved an hour ahead. This way it
    // differs from the write time even on file systems that store coarse times.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
}

TEST(SeriesOrigins, OnlyAnUntouchedCopySavedInItsSourcesFormatStandsForTheSource) {
    // The outputs come from ForTarget, so "foto.JPEG" saved as a byte copy counts as its own
    // format.
    const SaveFormats::Output tiff = *SaveFormats::ForTarget(QStringLiteral("x.tif"));
    const SaveFormats::Output bmp = *SaveFormats::ForTarget(QStringLiteral("x.bmp"));
    const SaveFormats::Output jpeg = *SaveFormats::ForTarget(QStringLiteral("x.jpg"));
    struct Case {
        const char* what;
        const char* sourceName;
        std::function<void(TSeriesOrigins&, const QString& copy, const QString& source)> after;
        SaveFormats::Output output;
        bool untouched;
    } cases[] = {
        {"as opened", "foto.tif", nullptr, tiff, true},
        {"as opened, .tiff", "foto.tiff", nullptr, tiff, true},
        {"as opened, .JPEG", "foto.JPEG", nullptr, jpeg, true},
        {"another format", "foto.tif", nullptr, bmp, false},
        {"edited", "foto.tif",
         [](TSeriesOrigins& o, const QString& c, const QString&) {
             Write(c, "gedrehte Kopie");
             // The copy changes and is marked edited, so it no longer stands for the source.
             o.MarkEdited(c);
         },
         tiff, false},
        {"edited, then undone to the copy made at opening (its bytes and time again)", "foto.tif",
         [](TSeriesOrigins& o, const QString& c, const QString&) {
             // The time at opening is kept so that the undo can restore bytes and time together. A
             // second MarkEdited that finds the copy as it was lets it stand for the source again.
             const QDateTime opened = QFileInfo(c).lastModified();
             Write(c, "gedrehte Kopie");
             o.MarkEdited(c);
             Write(c, "Kopie");
             QFile copy(c);
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             ASSERT_TRUE(copy.setFileTime(opened, QFileDevice::FileModificationTime));
             copy.close();
             o.MarkEdited(c);
         },
         tiff, true},
        {"copy rewritten outside the edit cycle", "foto.tif",
         [](TSeriesOrigins&, const QString& c, const QString&) { Write(c, "anderes Bild"); }, tiff, false},
        {"copy rewritten at the same length", "foto.tif",
         [](TSeriesOrigins&, const QString& c, const QString&) { Touch(c); }, tiff, false},
        {"source changed", "foto.tif", [](TSeriesOrigins&, const QString&, const QString& s) { Touch(s); },
         tiff, false},
        {"source removed", "foto.tif",
         [](TSeriesOrigins&, const QString&, const QString& s) { QFile::remove(s); }, tiff, false},
        {"series cleared", "foto.tif", [](TSeriesOrigins& o, const QString&, const QString&) { o.Clear(); },
         tiff, false},
        {"source rewritten by a save of its own bytes", "foto.tif",
         [](TSeriesOrigins& o, const QString& c, const QString& s) {
             // The source gets a new time, and SourceWritten with that same path accepts it as the
             // source's own bytes. Given any other path, as in the next case, the changed time
             // counts against the source.
             Touch(s);
             o.SourceWritten(c, s);
         },
         tiff, true},
        {"another file written by the save", "foto.tif",
         [](TSeriesOrigins& o, const QString& c, const QString& s) {
             Touch(s);
             o.SourceWritten(c, s + QStringLiteral(".kopie"));
         },
         tiff, false},
    };
    // Each case starts from a fresh folder and a fresh record. The ".kopie" file exists so that
    // SourceWritten has a real, separate file to name.
    for (const Case& c : cases) {
        TempDir dir;
        const QString source = dir.File(QString::fromLatin1(c.sourceName));
        const QString copy = dir.File(QStringLiteral("temp_copy.jpg"));
        Write(source, "Bild des Benutzers");
        Write(copy, "Kopie");
        Write(source + QStringLiteral(".kopie"), "Bild des Benutzers");
        TSeriesOrigins origins;
        origins.Record(copy, source);
        if (c.after)
            c.after(origins, copy, source);
        // An empty string means "not untouched". A copy never recorded, like other.jpg, must give
        // empty in every case.
        EXPECT_EQ(origins.UntouchedSource(copy, c.output), c.untouched ? source : QString()) << c.what;
        EXPECT_TRUE(origins.UntouchedSource(dir.File(QStringLiteral("other.jpg")), c.output).isEmpty());
    }
}

} // namespace
