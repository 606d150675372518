#include "diagnostics/pingers/TcpPinger.h"

#include "app/log/Log.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {
constexpr std::uint16_t tcpDiscoveryPorts[] = { 80, 443, 853 };
} // namespace

TcpPinger::TcpPinger(std::uint16_t port, QObject* parent)
    : Pinger(parent)
    , port(port)
{
}

void TcpPinger::ping(const QHostAddress& target, std::chrono::milliseconds timeout)
{
    auto* tracker = new DeleteTracker(this);
    auto* timer = new QTimer(tracker);
    const auto start = std::chrono::steady_clock::now();
    const bool discovery = port == 0;
    std::vector<std::uint16_t> ports;
    if (discovery)
        ports.assign(std::begin(tcpDiscoveryPorts), std::end(tcpDiscoveryPorts));
    else
        ports.push_back(port);
    // Attempts of this probe that have not failed yet.
    auto open = std::make_shared<std::size_t>(ports.size());

    for (const std::uint16_t p : ports) {
        auto* socket = new QTcpSocket(tracker);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (!bindAddress.isNull())
            socket->bind(bindAddress, 0);
        connect(socket, &QTcpSocket::connected, tracker, [this, tracker, target, start, p] {
            if (!tracker->decide())
                return;
            const int rtt = elapsedMs(start);
            if (port == 0) {
                LOG(debug, makeFormat("[TcpPing] host %1%, port found: %2%") % target.toString().toStdString() % p);
                port = p;
                Q_EMIT openPortFound(p);
            }
            Q_EMIT success(rtt, -1);
        });
        connect(socket, &QTcpSocket::errorOccurred, tracker, [this, tracker, open](QAbstractSocket::SocketError e) {
            if (tracker->done || --*open > 0)
                return;
            tracker->decide();
            Q_EMIT failed(e);
        });
        socket->connectToHost(target, p, QIODevice::ReadOnly);
    }
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, tracker] {
        if (tracker->decide())
            Q_EMIT failed(QAbstractSocket::SocketTimeoutError);
    });
    timer->start(timeout);
}
