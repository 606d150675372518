#include "runtime/net/ConnectivityProbe.h"

#include "app/constants/PublicTargets.h"
#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"
#include "runtime/net/InterfaceBinding.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

ConnectivityProbe::ConnectivityProbe(int family, QObject* parent)
    : QObject(parent)
    , family(family)
    , label(family == 0 ? QStringLiteral("IPv4") : QStringLiteral("IPv6"))
    , resolverHost(family == 0 ? PublicTargets::current().ipv4Resolver : PublicTargets::current().ipv6Resolver)
    , resolverPort(PublicTargets::current().resolverPort)
    , socket(new QTcpSocket(this))
    , intervalTimer(new QTimer(this))
    , connectTimer(new QTimer(this))
{
    intervalTimer->setSingleShot(true);
    connectTimer->setSingleShot(true);
    connect(intervalTimer, &QTimer::timeout, this, &ConnectivityProbe::probe);
    connect(connectTimer, &QTimer::timeout, this, [this] {
        socket->abort();
        onProbeFailed();
    });
    connect(socket, &QTcpSocket::connected, this, [this] {
        connectTimer->stop();
        socket->abort();
        onProbeSucceeded();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        // An error of an attempt already decided (or stopped) is not news.
        if (!connectTimer->isActive())
            return;
        connectTimer->stop();
        socket->abort();
        onProbeFailed();
    });
}

void ConnectivityProbe::setAddress(const QHostAddress& address)
{
    bindAddress = address;
    label = (family == 0 ? QStringLiteral("IPv4") : QStringLiteral("IPv6")) + QStringLiteral(" (") + address.toString()
        + QLatin1Char(')');
}

void ConnectivityProbe::start()
{
    if (running)
        return;
    useResolverTarget = false;
    running = true;
    consecutiveFailures = 0;
    probe();
}

void ConnectivityProbe::stop()
{
    running = false;
    intervalTimer->stop();
    connectTimer->stop();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
}

void ConnectivityProbe::probe()
{
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    QString host = resolverHost;
    quint16 port = resolverPort;
    const QStringList endpoints = WebServiceContext::current().webServiceEndpoints();
    if (!useResolverTarget && !endpoints.isEmpty()) {
        const QUrl url(endpoints.first());
        if (!url.host().isEmpty()) {
            host = url.host(QUrl::FullyDecoded);
            port = quint16(url.port(443));
        }
    }
    Q_EMIT attemptStarted(host, port);
    if (!bindAddress.isNull() || interfaceIndex != 0) {
        const QHostAddress local = !bindAddress.isNull() ? bindAddress
            : family == 0                                ? QHostAddress(QHostAddress::AnyIPv4)
                                                         : QHostAddress(QHostAddress::AnyIPv6);
        QString error;
        if (!socket->bind(local, 0) || !bindSocketToInterface(socket->socketDescriptor(), interfaceIndex, &error)) {
            if (!error.isEmpty())
                LOG(debug,
                    makeFormat("[ConnectivityProbe] %1% cannot use interface #%2%: %3%") % label.toStdString()
                        % interfaceIndex % error.toStdString());
            socket->abort();
            onProbeFailed();
            return;
        }
    }
    connectTimer->start(tuning.connectTimeout);
    socket->connectToHost(
        host, port, QIODevice::ReadWrite, family == 0 ? QAbstractSocket::IPv4Protocol : QAbstractSocket::IPv6Protocol);
}

void ConnectivityProbe::onProbeFailed()
{
    ++consecutiveFailures;
    useResolverTarget = !useResolverTarget;
    scheduleNext();
    if (!online.has_value() || (*online && consecutiveFailures >= 3)) {
        online = false;
        LOG(debug,
            makeFormat("[ConnectivityProbe] %1% offline (consecutive failures: %2%)") % label.toStdString()
                % consecutiveFailures);
        Q_EMIT onlineChanged(false);
    }
}

void ConnectivityProbe::onProbeSucceeded()
{
    consecutiveFailures = 0;
    scheduleNext();
    if (online.value_or(false))
        return;
    online = true;
    LOG(debug, makeFormat("[ConnectivityProbe] %1% online") % label.toStdString());
    Q_EMIT onlineChanged(true);
}

void ConnectivityProbe::scheduleNext()
{
    if (!running)
        return;
    const int longest = int(tuning.longestInterval.count());
    if (consecutiveFailures == 0)
        intervalMs = int(tuning.onlineInterval.count());
    else if (consecutiveFailures == 1)
        intervalMs = int(tuning.firstRetry.count());
    else
        intervalMs = std::min(intervalMs * 2, longest);
    intervalTimer->start(intervalMs);
}
