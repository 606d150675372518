#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QSignalSpy>
#include <QUdpSocket>

#include <functional>
#include <vector>

namespace testsupport {

// A UDP peer on a loopback address: keeps every datagram it receives and answers each with what
// `answer` returns for it (nothing when that is empty). Tests may also reply later with `send`.
class UdpResponder {
public:
    using Answer = std::function<std::vector<QByteArray>(const QByteArray& request)>;

    explicit UdpResponder(
        Answer answer = {}, const QHostAddress& address = QHostAddress::LocalHost, std::uint16_t port = 0)
        : answer(std::move(answer))
    {
        socket.bind(address, port);
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                received.push_back(d.data());
                sender = d.senderAddress();
                senderPort = d.senderPort();
                if (this->answer)
                    for (const QByteArray& reply : this->answer(d.data()))
                        send(reply);
            }
        });
    }

    std::uint16_t port() const { return socket.localPort(); }
    QHostAddress address() const { return socket.localAddress(); }

    // To the sender of the last datagram received.
    void send(const QByteArray& data) { socket.writeDatagram(data, sender, senderPort); }

    // Waits until `count` datagrams have arrived.
    bool waitForRequests(std::size_t count, int ms = 3000)
    {
        QSignalSpy ready(&socket, &QUdpSocket::readyRead);
        while (received.size() < count)
            if (!ready.wait(ms))
                return received.size() >= count;
        return true;
    }

    Answer answer;
    std::vector<QByteArray> received;
    QHostAddress sender;
    std::uint16_t senderPort = 0;

private:
    QUdpSocket socket;
};

} // namespace testsupport
