#include "diagnostics/pingers/UdpPinger.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

UdpPinger::UdpPinger(std::uint16_t port, QObject* parent)
    : Pinger(parent)
    , port(port)
    , socket(new QUdpSocket(this))
{
    socket->bind(QHostAddress::Any, 0);
    connect(socket, &QUdpSocket::readyRead, this, &UdpPinger::readReplies);
}

UdpPinger::~UdpPinger() = default;

void UdpPinger::ping(const QHostAddress& target, std::chrono::milliseconds timeout)
{
    sendTagged(target, timeout, -1);
}

void UdpPinger::sendTagged(const QHostAddress& target, std::chrono::milliseconds timeout, int tag)
{
    if (!bindAddress.isNull() && bindAddress != socket->localAddress()) {
        socket->close();
        // A socket that cannot bind sends nothing: its probe ends as a time-out.
        socket->bind(bindAddress, 0);
    }
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        const auto at
            = std::find_if(pending.begin(), pending.end(), [timer](const Probe& p) { return p.timer == timer; });
        if (at != pending.end())
            pending.erase(at);
        timer->deleteLater();
        Q_EMIT failed(QAbstractSocket::SocketTimeoutError);
    });
    pending.push_back(Probe { std::chrono::steady_clock::now(), timer, tag });
    timer->start(timeout);
    socket->writeDatagram(payload, target, port);
}

bool UdpPinger::checkReply(const QNetworkDatagram& datagram)
{
    return datagram.senderPort() == port;
}

bool UdpPinger::waiting(int tag) const
{
    return std::any_of(pending.begin(), pending.end(), [tag](const Probe& p) { return p.tag == tag; });
}

int UdpPinger::replyTag(const QNetworkDatagram&) const
{
    return -1;
}

void UdpPinger::readReplies()
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid() || !checkReply(datagram))
            continue;
        const int tag = replyTag(datagram);
        const auto at = tag < 0
            ? pending.begin()
            : std::find_if(pending.begin(), pending.end(), [tag](const Probe& p) { return p.tag == tag; });
        if (at == pending.end())
            continue;
        const Probe probe = *at;
        pending.erase(at);
        probe.timer->stop();
        probe.timer->deleteLater();
        Q_EMIT success(elapsedMs(probe.sent), -1);
    }
}
