#include "diagnostics/pingers/UdpBridgePinger.h"

#include "app/log/Log.h"

#include <QNetworkDatagram>

UdpBridgePinger::UdpBridgePinger(std::uint16_t port, QObject* parent)
    : UdpPinger(port, parent)
    , datagramTemplate(libbrevano::relay::makePing(0))
{
}

void UdpBridgePinger::ping(const QHostAddress& target, std::chrono::milliseconds timeout)
{
    const std::uint8_t sequence = nextSequence++;
    datagramTemplate[11] = sequence;
    payload = QByteArray(reinterpret_cast<const char*>(datagramTemplate.data()), qsizetype(datagramTemplate.size()));
    sendTagged(target, timeout, sequence);
}

bool UdpBridgePinger::checkReply(const QNetworkDatagram& datagram)
{
    if (!UdpPinger::checkReply(datagram))
        return false;
    const QByteArray data = datagram.data();
    if (std::size_t(data.size()) != libbrevano::relay::pingSize) {
        LOG(debug, "[UdpPing] Length mismatch");
        return false;
    }
    const auto sequence = libbrevano::relay::pongSequence(
        reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()));
    if (!sequence) {
        LOG(debug, "[UdpPing] Not a valid pong message");
        return false;
    }
    if (!waiting(*sequence)) {
        LOG(debug,
            makeFormat("[UdpPing] Invalid pong sequence: expected %1%, got %2%") % int(std::uint8_t(nextSequence - 1))
                % int(*sequence));
        return false;
    }
    return true;
}

int UdpBridgePinger::replyTag(const QNetworkDatagram& datagram) const
{
    return std::uint8_t(datagram.data().at(11)); // checked to be a 12-byte pong
}
