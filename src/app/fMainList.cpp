// The thumbnail list's place in the window: it starts at its designed width, and a splitter beside
// it lets the user widen it, so long names and wide thumbnails can be read; the width the user
// chose is kept for the next start.
#include "Named.h"
#include "WorkspaceFiles.h"
#include "fMain.h"

#include <QBoxLayout>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

namespace {

// The narrowest the user can make the list: a portrait thumbnail still shows.
constexpr int kNarrowestList = 60;
const QString kListWidthKey = QStringLiteral("Bildliste/Breite");

} // namespace

void TMainForm::BuildListSplitter() {
    // The work area's row as laid out: the list panel, then everything right of it. The list
    // panel goes into the splitter's left pane, the rest, in order and with its stretch, into the
    // right pane.
    auto* row = qobject_cast<QBoxLayout*>(WorkPanel->layout());
    if (!row)
        return;
    // The panel's fixed width is its designed width.
    const int designed = FileListPanel->maximumWidth();
    fileListSplitter = Named(new QSplitter(Qt::Horizontal, WorkPanel), "FileListSplitter");
    fileListSplitter->setAccessibleName(QStringLiteral("Breite der Bildliste"));
    fileListSplitter->setChildrenCollapsible(false);
    // Wide enough for a mouse to find.
    fileListSplitter->setHandleWidth(7);
    auto* rest = new QWidget(fileListSplitter);
    Named(rest, "WorkArea");
    auto* restRow = new QHBoxLayout(rest);
    restRow->setContentsMargins(row->contentsMargins());
    restRow->setSpacing(row->spacing());
    for (int index = 0; row->count() > 0;) {
        const int stretch = row->stretch(index);
        QLayoutItem* item = row->takeAt(index);
        if (QWidget* widget = item->widget()) {
            delete item;
            if (widget != FileListPanel)
                restRow->addWidget(widget, stretch);
        } else {
            restRow->addItem(item);
        }
    }
    FileListPanel->setMinimumWidth(kNarrowestList);
    FileListPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    fileListSplitter->insertWidget(0, FileListPanel);
    // The list keeps its width when the window changes size; the view takes the difference.
    fileListSplitter->setStretchFactor(0, 0);
    fileListSplitter->setStretchFactor(1, 1);
    // The width the user chose last time, or the designed one.
    const QString settingsFile = WorkspaceFiles::WindowSettings(ProgramFolder);
    const int chosen = QSettings(settingsFile, QSettings::IniFormat).value(kListWidthKey, designed).toInt();
    fileListSplitter->setSizes({std::max(chosen, kNarrowestList), QWIDGETSIZE_MAX / 2});
    connect(fileListSplitter, &QSplitter::splitterMoved, this, [this, settingsFile] {
        QSettings(settingsFile, QSettings::IniFormat).setValue(kListWidthKey, FileListPanel->width());
    });
    row->addWidget(fileListSplitter);
}
