// The thumbnail list: entry strings, their drawing, selection and the click event.
#include "HTMListBox.h"
#include "Codecs.h"
#include "Pixels.h"
#include "TempDir.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(HTMListBoxEntry, SplitsTheImagePathFromThePlainCaption) {
    struct Case {
        const char* text;
        const char* path;
        const char* caption;
    };
    const Case cases[] = {
        {"<IMG src=\"file:///p/thumb/_THUMB_1a.jpg\" align=\"top\">a.jpg", "/p/thumb/_THUMB_1a.jpg", "a.jpg"},
        {"<IMG src=\"file:///p/Ä b/_THUMB_2c_tiff.jpg\" align=\"top\">c.tif", "/p/Ä b/_THUMB_2c_tiff.jpg",
         "c.tif"},
        {"<IMG src=\"file:///p/_THUMB_1x.jpg\" align=\"top\"><b>fett</b> & co.jpg", "/p/_THUMB_1x.jpg",
         "<b>fett</b> & co.jpg"}, // markup in a name stays text
        {"einfach.jpg", "", "einfach.jpg"},
    };
    for (const Case& c : cases) {
        const THTMEntry entry = ParseHTMEntry(QString::fromUtf8(c.text));
        EXPECT_EQ(entry.ImagePath, QString::fromUtf8(c.path)) << c.text;
        EXPECT_EQ(entry.Caption, QString::fromUtf8(c.caption)) << c.text;
    }
}

TEST(HTMListBox, DrawsTheThumbnailAtTheTopLeftOfItsEntry) {
    TempDir dir;
    QImage red = Pixels::NewBitmap(40, 30);
    red.fill(QColor(220, 0, 0));
    const QString thumb = dir.File(QStringLiteral("_THUMB_1rot.jpg"));
    Codecs::WritePicture(red, thumb, Codecs::kFormatJpeg422, 24, 2);

    THTMListBox list;
    list.resize(129, 200);
    list.AddItem(QStringLiteral("<IMG src=\"file://") + thumb + QStringLiteral("\" align=\"top\">rot.jpg"));
    list.AddItem(QStringLiteral("<IMG src=\"file://") + dir.File(QStringLiteral("fehlt.jpg")) +
                 QStringLiteral("\" align=\"top\">fehlt.jpg"));
    list.show();
    // The row is 70 pixels high even though the thumbnail is only 30 high.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 70);
    const QImage shot = list.grab().toImage();
    // visualItemRect is in viewport coordinates, while the grab is of the whole widget, so the
    // rectangle is shifted by the viewport's offset.
    const QRect first = list.visualItemRect(list.item(0)).translated(list.viewport()->pos());
    // The point 5,5 lies inside the 40 by 30 picture drawn at the entry's top left. The loose
    // colour thresholds allow for JPEG loss.
    const QColor corner = shot.pixelColor(first.topLeft() + QPoint(5, 5));
    EXPECT_GT(corner.red(), 180);
    EXPECT_LT(corner.green(), 40);
    // An entry whose thumbnail is missing is still listed, without a picture.
    EXPECT_EQ(list.Count(), 2);
}

TEST(HTMListBox, SelectionAndClicks) {
    THTMListBox list;
    list.resize(129, 300);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        list.AddItem(QString::fromLatin1(name));
    list.show();
    // Selecting rows 0 and 2 leaves row 1 unselected, so selection is per row and not a single
    // current item.
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_TRUE(list.Selected(0) && !list.Selected(1) && list.Selected(2));
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_FALSE(list.Selected(1)); // setting the index alone selects nothing

    QSignalSpy clicks(&list, &THTMListBox::OnClick);
    // Clicking the centre of the third row emits OnClick once and also moves the item index there.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.ItemText(2), QStringLiteral("c.jpg"));
    // Deleting the first entry shifts the later ones down, so b.jpg becomes index 0.
    list.DeleteItem(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemText(0), QStringLiteral("b.jpg"));
}

TEST(HTMListBox, TheSelectedEntryIsAHighlightedRowAndIsAnnouncedByItsName) {
    TempDir dir;
    // 70 high, the full row height, so the picture covers the row's left edge from top to bottom.
    QImage white = Pixels::NewBitmap(93, 70);
    white.fill(Qt::white);
    const QString thumb = dir.File(QStringLiteral("_THUMB_1weiss.jpg"));
    Codecs::WritePicture(white, thumb, Codecs::kFormatJpeg422, 24, 2);
    THTMListBox list;
    list.resize(200, 200);
    for (const char* name : {"Ärger am See.jpg", "b.tif"})
        list.AddItem(QStringLiteral("<IMG src=\"file://") + thumb + QStringLiteral("\" align=\"top\">") +
                     QString::fromUtf8(name));
    list.show();
    list.SetSelected(0, true);

    // The highlight runs around the thumbnail too, not only beside it.
    const QImage shot = list.viewport()->grab().toImage();
    const QColor highlight = list.palette().color(QPalette::Highlight);
    for (int row : {0, 1}) {
        const QRect entry = list.visualItemRect(list.item(row));
        // One pixel in from the left at mid-height lies on the 93-pixel-wide thumbnail. The exact
        // highlight colour there shows the selection is painted over the picture, and only for the
        // selected row 0.
        const QColor edge = shot.pixelColor(entry.left() + 1, entry.center().y());
        EXPECT_EQ(edge == highlight, row == 0) << row;
    }

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(accessible, nullptr);
    QStringList names;
    for (int i = 0; i < accessible->childCount(); ++i)
        names.append(accessible->child(i)->text(QAccessible::Name));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ärger am See.jpg"), QStringLiteral("b.tif")}));
}

} // namespace

// Captions that can wrap at blanks fit whole. One with no blanks is cut in the middle with an
// ellipsis, keeps its first and last two characters and stays within the room's width.
TEST(HTMListBoxCaption, ANameThatDoesNotFitLosesItsMiddleNotItsEnds) {
    const QFont font(QStringLiteral("Liberation Sans"), 9);
    const QFontMetrics metrics(font);
    const QSize room(60, 66); // beside a landscape thumbnail in the list at its starting width
    const struct {
        QString caption;
        bool whole;
    } cases[] = {
        {QStringLiteral("a.jpg"), true},
        {QStringLiteral("Urlaub am See.jpg"), true},        // wraps at its blanks
        {QStringLiteral("DSC_20231224_183045.jpg"), false}, // a camera's name has none
        {QStringLiteral("Dorf.tif"), true},
    };
    for (const auto& c : cases) {
        const QString shown = FittedCaption(c.caption, metrics, room);
        if (c.whole) {
            EXPECT_EQ(shown, c.caption);
            continue;
        }
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.caption.left(2))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.caption.right(2))) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), room.width()) << shown.toStdString();
    }
}
