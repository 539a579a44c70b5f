// The program folder's layout and the two copy policies of the workspace.
#include "WorkspaceFiles.h"

#include "TempDir.h"
#include "CameraMetadata.h"
#include "Codecs.h"
#include "OrientedJpeg.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace WorkspaceFiles;

// The ASSERT_TRUE only ends this helper, not the calling test, so a file that cannot be opened
// shows up as a failure here and again at the test's own checks.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing copy compares unequal to any
// expected content instead of throwing.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WorkspaceFiles, NamesTheProgramFoldersEntries) {
    const QString program = QStringLiteral("/opt/Korvelle Bilder/");
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {TempFolder(program), "/opt/Korvelle Bilder/temp/"},
        {ThumbFolder(program), "/opt/Korvelle Bilder/thumb/"},
        {WorkingCopy(program), "/opt/Korvelle Bilder/Temp.jpg"},
        {UndoCopy(program, 1), "/opt/Korvelle Bilder/UNDO_1.jpg"},
        {UndoCopy(program, 12), "/opt/Korvelle Bilder/UNDO_12.jpg"},
        {PreviewPicture(program), "/opt/Korvelle Bilder/prev.jpg"},
        {PrintList(program), "/opt/Korvelle Bilder/Print.txt"},
        {FirstStartMarker(program), "/opt/Korvelle Bilder/FirstStart.ini"},
        {NoTipMarker(program), "/opt/Korvelle Bilder/NoTip.ini"},
        {NoZuschneidenTipMarker(program), "/opt/Korvelle Bilder/NoZuschneidenTip.ini"},
        {WorkspaceLock(program), "/opt/Korvelle Bilder/temp/Sperre/Korvelle.lock"},
        {ThumbnailName(QStringLiteral("/t/"), QStringLiteral("a_tiff.jpg")), "/t/_THUMB_a_tiff.jpg"},
        {NumberedThumbnailName(QStringLiteral("/t/"), 3, QStringLiteral("a.jpg")), "/t/_THUMB_3a.jpg"},
    };
    // Each program-folder name is the folder string with the entry appended directly, so the
    // trailing slash of program is what separates them.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    EXPECT_EQ(PatternsRemovedAtClose(QStringLiteral("/p/")),
              (QStringList{"/p/UNDO*.jpg", "/p/Temp.jpg", "/p/prev.jpg", "/p/Print.txt"}));
    // A numbered thumbnail's copy name: the number may end before any of the digits that follow.
    EXPECT_EQ(CopyNamesOfNumberedThumbnail(QStringLiteral("_THUMB_12a.jpg")),
              (QStringList{"2a.jpg", "a.jpg"}));
    // Only the leading digit run counts as the number: "3" leaves " 4.jpg", and the 4 after the
    // space is never taken as a further split.
    EXPECT_EQ(CopyNamesOfNumberedThumbnail(QStringLiteral("_THUMB_3 4.jpg")), QStringList{" 4.jpg"});
    // A number starting with 0 yields no copy name at all.
    EXPECT_TRUE(CopyNamesOfNumberedThumbnail(QStringLiteral("_THUMB_0a.jpg")).isEmpty());
    EXPECT_TRUE(CopyNamesOfNumberedThumbnail(QStringLiteral("_THUMB_a.jpg")).isEmpty());
    EXPECT_TRUE(CopyNamesOfNumberedThumbnail(QStringLiteral("a.jpg")).isEmpty());
}

// The marker file starts with three bytes so the test can see that WriteMarker truncates existing
// content rather than leaving it.
TEST(WorkspaceFiles, AMarkerIsAnEmptyFileAndAFailureIsNamed) {
    TempDir dir;
    Write(dir.File("NoTip.ini"), "alt");
    EXPECT_EQ(WriteMarker(dir.File("NoTip.ini")), QString());
    EXPECT_TRUE(QFileInfo::exists(dir.File("NoTip.ini")));
    EXPECT_EQ(QFileInfo(dir.File("NoTip.ini")).size(), 0);
    // Success is an empty string and failure a non-empty message; a missing parent folder is not
    // created.
    EXPECT_FALSE(WriteMarker(dir.File("fehlt/NoTip.ini")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.File("fehlt/NoTip.ini")));
}

TEST(WorkspaceFiles, TheOpeningsCopyIsWritableAndFailsWithTheSourcesName) {
    TempDir dir;
    const QString source = dir.File("Ärger am See.jpg");
    Write(source, "picture");
    // A read-only source checks that the copy gets owner write permission even when the source
    // lacks it.
    QFile::setPermissions(source, QFileDevice::ReadOwner);
    CopyIntoWorkspace(source, dir.File("copy.jpg"));
    EXPECT_EQ(Read(dir.File("copy.jpg")), QByteArray("picture"));
    EXPECT_TRUE(QFile::permissions(dir.File("copy.jpg")) & QFileDevice::WriteOwner);

    try {
        // The missing source must throw before copy.jpg is touched, so the earlier copy's content
        // survives.
        CopyIntoWorkspace(dir.File("fehlt.jpg"), dir.File("copy.jpg"));
        ADD_FAILURE() << "no error for a missing source";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Die Datei \"%1\" kann nicht in den Arbeitsordner kopiert werden.")
                      .arg(dir.File("fehlt.jpg")));
    }
    EXPECT_EQ(Read(dir.File("copy.jpg")), QByteArray("picture"));
}

} // namespace

TEST(WorkspaceFiles, AnUprightCopyKeepsThePhotosCameraData) {
    // 96 x 64 turns in the compressed data; 97 x 65 only as pixels.
    TempDir dir;
    for (const QSize upright : {QSize(96, 64), QSize(97, 65)}) {
        // The width labels any failure with the size that caused it.
        SCOPED_TRACE(upright.width());
        // The stored picture is turned for orientation 6 and its camera data carries the stored
        // size, so for 96 x 64 upright the EXIF says 64 x 96.
        const QByteArray phone = WithCameraData(
            Codecs::EncodePicture(StoredFor(CornerMarked(upright.width(), upright.height()), 6),
                                  Codecs::kFormatJpeg422, 24, 2),
            upright.transposed(), 6);
        QFile source(dir.File("hoch.jpg"));
        // Truncate makes the second pass replace the first picture completely; closing before the
        // copy ensures all bytes are on disk.
        ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
        source.write(phone);
        source.close();
        WorkspaceFiles::CopyUprightIntoWorkspace(dir.File("hoch.jpg"), dir.File("kopie.jpg"), 6);
        const QByteArray copy = Codecs::ReadFileBytes(dir.File("kopie.jpg"));
        EXPECT_TRUE(ShowsCornersUpright(Codecs::DecodePicture(copy).image));
        ExpectPhoneDataIn(copy, upright);
    }
}
