#include "diagnostics/realtime/DiagnosticInterface.h"

#include "app/log/Log.h"
#include "diagnostics/tools/DiagnosticToolsContext.h"
#include "interfaces/NetworkInterface.h"
#include "monitoring/gateway/GatewayFinder.h"

#include <QDateTime>
#include <QTimer>

DiagnosticInterface::DiagnosticInterface(
    std::shared_ptr<NetworkInterface> interfaceRecord, const Settings& settings, QObject* parent)
    : QObject(parent)
    , record(std::move(interfaceRecord))
{
    setName(record->name());
    setPublicIp(publicIpShown());
    internet = new ServersAggregate(this);
    gateway = new DiagnosticServer(this);
    aws = new DiagnosticServer(this);

    internet->setProtocolPort(settings.internetProtocol, 0);
    internet->setHost(settings.internetHost1Address);
    internet->setHost2(settings.internetHost2Address);

    aws->setProtocolPort(Pinger::Protocol::Tcp, awsPort);
    aws->setHost(settings.awsEndpoint);

    connect(gateway, &DiagnosticServer::unreacheable, this, &DiagnosticInterface::scheduleGatewayRetry);
    connect(gateway, &DiagnosticServer::consecutiveLostPacketsChanged, this, [this](int count) {
        if (count > 0 && count % 10 == 0)
            scheduleGatewayRetry();
    });
    gateway->setProtocolPort(settings.gatewayProtocol, 0);
    gateway->serverKind = 1;

    updateBindAddress();
}

DiagnosticInterface::~DiagnosticInterface() = default;

int DiagnosticInterface::index() const
{
    return record->index();
}

void DiagnosticInterface::startMonitoring()
{
    if (monitoring)
        return;
    monitoring = true;
    const qlonglong now = QDateTime::currentSecsSinceEpoch();
    if (now != session) {
        session = now;
        Q_EMIT sessionTimestampChanged(session);
    }
    aws->startMonitoring();
    internet->startMonitoring();
    startGatewayFinder();
}

void DiagnosticInterface::stopMonitoring()
{
    if (!monitoring)
        return;
    monitoring = false;
    aws->stopMonitoring();
    internet->stopMonitoring();
    gateway->stopMonitoring();
    if (retryTimer) {
        retryTimer->stop();
        retryTimer->deleteLater();
        retryTimer = nullptr;
    }
    releaseFinder();
}

void DiagnosticInterface::startGatewayFinder()
{
    if (finder)
        return;
    LOG(debug, makeFormat("[DiagnosticInterface #%1%] Start gateway finder") % index());
    finder = new GatewayFinder(this);
    connect(finder, &GatewayFinder::found, this, &DiagnosticInterface::onGatewayFound);
    connect(finder, &GatewayFinder::failed, this, &DiagnosticInterface::onGatewayNotFound);
    if (finderSetup)
        finderSetup(*finder);
    finder->find_default(gatewaySearchHost, gatewaySearchPort, GatewayFinder::AllowIPv6::No, bindAddress);
}

void DiagnosticInterface::releaseFinder()
{
    if (!finder)
        return;
    // The finder may be inside its own signal: it goes at the next event-loop pass, silenced.
    finder->disconnect(this);
    finder->deleteLater();
    finder = nullptr;
}

void DiagnosticInterface::onGatewayFound(const QString& address)
{
    releaseFinder();
    if (!monitoring)
        return;
    gateway->appendLog(tr("Gateway: %1").arg(address), DiagnosticsLogLine::General);
    gateway->setHost(address);
    if (address != gatewayIp) {
        gatewayIp = address;
        Q_EMIT gatewayIpAddressChanged(gatewayIp);
    }
    LOG(debug, makeFormat("[DiagnosticInterface #%1%] Found gateway: %2%") % index() % address.toStdString());
    gateway->startMonitoring();
}

void DiagnosticInterface::onGatewayNotFound(const QString& error)
{
    releaseFinder();
    if (!monitoring)
        return;
    gateway->appendLog(tr("Cannot find gateway: %1").arg(error), DiagnosticsLogLine::General);
    Q_EMIT gateway->unreacheable();
}

void DiagnosticInterface::scheduleGatewayRetry()
{
    if (!monitoring || retryTimer)
        return;
    retryTimer = new QTimer(this);
    retryTimer->setSingleShot(true);
    connect(retryTimer, &QTimer::timeout, this, [this] {
        retryTimer->deleteLater();
        retryTimer = nullptr;
        releaseFinder();
        startGatewayFinder();
    });
    retryTimer->start(gatewayRetryDelay);
}

void DiagnosticInterface::refresh()
{
    setName(record->name());
    setPublicIp(publicIpShown());
    updateBindAddress();
}

QString DiagnosticInterface::publicIpShown() const
{
    // As the scanner names it, so that the two screens agree on the same interface.
    return DiagnosticToolsContext::current().publicSide(record->macAddress, { record->publicIp() }).ip;
}

void DiagnosticInterface::updateBindAddress()
{
    const QHostAddress address = record->bindAddress();
    if (address == bindAddress)
        return;
    bindAddress = address;
    aws->setAddress(bindAddress);
    internet->setAddress(bindAddress);
    gateway->setAddress(bindAddress);
    if (finder) {
        releaseFinder();
        startGatewayFinder();
    }
}

void DiagnosticInterface::setAwsEndpoint(const QString& endpoint)
{
    aws->setHost(endpoint);
}

void DiagnosticInterface::setInternetHost1(const QString& address)
{
    internet->setHost(address);
}

void DiagnosticInterface::setInternetHost2(const QString& address)
{
    internet->setHost2(address);
}

void DiagnosticInterface::setInternetProtocol(Pinger::Protocol protocol)
{
    internet->setProtocolPort(protocol, 0);
}

void DiagnosticInterface::setGatewayProtocol(Pinger::Protocol protocol)
{
    gateway->setProtocolPort(protocol, 0);
}

void DiagnosticInterface::setName(const QString& value)
{
    if (value == interfaceName)
        return;
    interfaceName = value;
    Q_EMIT nameChanged(value);
}

void DiagnosticInterface::setPublicIp(const QString& value)
{
    if (value == publicIp)
        return;
    publicIp = value;
    Q_EMIT publicIpAddressChanged(value);
}
