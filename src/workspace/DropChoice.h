// What a drop of files on the window opens: one picture alone opens by itself; a folder, or several
// pictures (their folder, by the first), open as a series. Other files are passed over.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

struct TDropChoice {
    enum class Kind { Nothing, OnePicture, Folder };
    Kind kind = Kind::Nothing;
    QString path;
};

TDropChoice ChooseDropped(const QList<QUrl>& urls);
