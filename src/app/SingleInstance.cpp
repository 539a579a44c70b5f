#include "SingleInstance.h"

#include <QDataStream>
#include <QLocalSocket>

namespace {

// A hand-over is a short message; a peer that sends more is no Korvelle.
constexpr qint64 kMaxMessageBytes = 1 << 20;
constexpr int kWaitMilliseconds = 5000;
constexpr char kReceived = 'k';

} // namespace

TInstanceServer::TInstanceServer(QObject* parent) : QObject(parent) {
    // Only this user may hand pictures over.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
}

bool TInstanceServer::Listen(const QString& socketPath) {
    // Called while holding the workspace lock: a socket file there is a dead program's.
    QLocalServer::removeServer(socketPath);
    return server.listen(socketPath);
}

void TInstanceServer::Accept() {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxMessageBytes) {
                socket->abort();
                return;
            }
            QDataStream in(socket);
            in.startTransaction();
            QStringList names;
            in >> names;
            if (!in.commitTransaction())
                return; // the rest is still on its way
            socket->write(&kReceived, 1);
            socket->flush();
            socket->disconnectFromServer();
            emit NamesArrived(names);
        });
    }
}

bool HandOver(const QString& socketPath, const QStringList& names) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kWaitMilliseconds))
        return false;
    QDataStream out(&socket);
    out << names;
    if (!socket.waitForBytesWritten(kWaitMilliseconds))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kWaitMilliseconds))
            return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kReceived;
}
