#pragma once

#include "support/TestSupport.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

#include <chrono>

namespace testsupport {

// One raw exchange with a server of this thread, driven by the event loop: writes the pieces
// one after another and collects what comes back until the server closes or the time is up.
struct LoopbackExchange {
    QByteArray received;
    bool connected = false;
    bool closedByServer = false;

    static LoopbackExchange run(const QHostAddress& address, quint16 port, const QList<QByteArray>& pieces,
        std::chrono::milliseconds wait = walkStepBound)
    {
        LoopbackExchange result;
        QTcpSocket socket;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { result.received += socket.readAll(); });
        socket.connectToHost(address, port);
        waitUntil([&] {
            const auto state = socket.state();
            return state == QAbstractSocket::ConnectedState || state == QAbstractSocket::UnconnectedState;
        });
        result.connected = socket.state() == QAbstractSocket::ConnectedState;
        if (!result.connected)
            return result;
        for (const auto& piece : pieces) {
            socket.write(piece);
            socket.flush();
            waitUntil([] { return false; }, std::chrono::milliseconds(20));
        }
        result.closedByServer = waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, wait);
        result.received += socket.readAll();
        return result;
    }

    // The body after the head.
    QByteArray body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }
    QByteArray statusLine() const { return received.left(received.indexOf("\r\n")); }
};

} // namespace testsupport
