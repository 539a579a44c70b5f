// One program per user and workspace: the program that holds the workspace listens on a local
// socket beside its lock; a second start hands the pictures it was given to that program and ends.
// Two users of one computer have two workspaces, so each has a program of their own.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class TInstanceServer : public QObject {
    Q_OBJECT

public:
    explicit TInstanceServer(QObject* parent = nullptr);
    // Listens at socketPath, replacing the socket a program that ended without closing left
    // there; false when it cannot (the program then runs without taking hand-overs).
    bool Listen(const QString& socketPath);

signals:
    // A second start's names (absolute paths), empty when it named nothing.
    void NamesArrived(const QStringList& names);

private:
    void Accept();
    QLocalServer server;
};

// Hands names over to the program listening at socketPath and waits until it has them; false
// when no program answers there within a few seconds.
bool HandOver(const QString& socketPath, const QStringList& names);
