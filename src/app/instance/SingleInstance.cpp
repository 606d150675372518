#include "app/instance/SingleInstance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

namespace instance {

QString serverPath(const QString& folder)
{
    return folder + QLatin1Char('/') + serverName;
}

void sendShowToRunningInstance(const QString& name)
{
    qDebug("Allowed only one running instance of the application");
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(static_cast<int>(connectWait.count())))
        return;
    socket.write(showMessage);
    socket.flush();
    socket.waitForBytesWritten(static_cast<int>(writeWait.count()));
}

ActivationHandler::ActivationHandler(QLocalServer* server, QObject* context)
    : QObject(context)
{
    connect(server, &QLocalServer::newConnection, this, [this, server] { accept(server); });
}

void ActivationHandler::accept(QLocalServer* server)
{
    QLocalSocket* socket = server->nextPendingConnection();
    if (!socket)
        return;
    // Collect until the peer closes or the bytes cannot be "show" any more: the four bytes may
    // come in pieces, and "show" followed by more is not the message.
    auto received = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    auto finish = [this, socket, received, done] {
        if (std::exchange(*done, true))
            return;
        const bool show = *received == showMessage;
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
        if (show)
            QMetaObject::invokeMethod(this, &ActivationHandler::showRequested, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::readyRead, this, [socket, received, finish] {
        received->append(socket->readAll());
        if (received->size() > showMessage.size() || !showMessage.startsWith(*received))
            finish();
    });
    connect(socket, &QLocalSocket::disconnected, this, [socket, received, finish] {
        received->append(socket->readAll());
        finish();
    });
    // A peer that keeps the connection open is answered after the sender's own write wait.
    QTimer::singleShot(writeWait * 2, socket, [socket, received, finish] {
        received->append(socket->readAll());
        finish();
    });
}

} // namespace instance
