#include "monitoring/gateway/GatewayFinder.h"

#include "app/log/Log.h"

#include <QFile>
#include <QTcpSocket>

#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>

namespace {

// A default route of one interface: its gateway and metric.
struct GatewayRoute {
    QHostAddress gateway;
    unsigned long metric = 0;
};

// /proc/net/route: "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", addresses in
// hexadecimal as the kernel holds them (network order read as a little-endian word).
std::optional<GatewayRoute> gatewayRouteV4(const QList<QByteArray>& f, const QString& name)
{
    constexpr unsigned long routeUp = 0x1, routeGateway = 0x2;
    bool ok[5] = {};
    if (f.size() < 8 || QString::fromLatin1(f[0]) != name)
        return std::nullopt;
    const unsigned long destination = f[1].toULong(&ok[0], 16);
    const unsigned long gateway = f[2].toULong(&ok[1], 16);
    const unsigned long flags = f[3].toULong(&ok[2], 16);
    const unsigned long metric = f[6].toULong(&ok[3], 10);
    const unsigned long mask = f[7].toULong(&ok[4], 16);
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || destination != 0 || mask != 0 || gateway == 0
        || (flags & (routeUp | routeGateway)) != (routeUp | routeGateway))
        return std::nullopt;
    const quint32 hostOrder
        = quint32((gateway & 0xff) << 24 | (gateway & 0xff00) << 8 | (gateway >> 8 & 0xff00) | (gateway >> 24 & 0xff));
    return GatewayRoute { QHostAddress(hostOrder), metric };
}

// /proc/net/ipv6_route: "dest plen src splen nexthop metric refcnt use flags iface", addresses as
// 32 hexadecimal digits.
std::optional<GatewayRoute> gatewayRouteV6(const QList<QByteArray>& f, const QString& name)
{
    if (f.size() < 10 || QString::fromLatin1(f[9]) != name || f[0] != QByteArray(32, '0') || f[1] != "00"
        || f[4].size() != 32 || f[4] == QByteArray(32, '0'))
        return std::nullopt;
    const QByteArray hop = QByteArray::fromHex(f[4]);
    bool ok = false;
    const unsigned long metric = f[5].toULong(&ok, 16);
    if (hop.size() != 16 || !ok)
        return std::nullopt;
    return GatewayRoute { QHostAddress(reinterpret_cast<const quint8*>(hop.constData())), metric };
}

} // namespace

GatewayFinder::GatewayFinder(QObject* parent)
    : QObject(parent)
{
}

void GatewayFinder::find_default(const QString& hostname, std::uint16_t port, AllowIPv6 allow_ipv6)
{
    find_default(hostname, port, allow_ipv6, QHostAddress());
}

void GatewayFinder::find_default(
    const QString& hostname, std::uint16_t port, AllowIPv6 allow_ipv6, const QHostAddress& bindAddr)
{
    LOG(debug,
        makeFormat("GatewayFinder find_default: hostname=%1%, port=%2%, allow_ipv6=%3%") % hostname.toStdString() % port
            % (allow_ipv6 == AllowIPv6::Yes));
    if (current) {
        // Closed, not deleted: it stays a child until the finder goes, and says nothing more.
        current->disconnect(this);
        current->close();
    }
    current = new QTcpSocket(this);
    if (!bindAddr.isNull())
        current->bind(bindAddr, 0);
    QTcpSocket* socket = current;
    connect(socket, &QTcpSocket::connected, this, &GatewayFinder::on_connected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        const QString error = socket->errorString();
        LOG(warning, makeFormat("GatewayFinder socket error: %1%") % error.toStdString());
        Q_EMIT failed(error);
    });
    socket->connectToHost(hostname, port, QIODevice::ReadWrite,
        allow_ipv6 == AllowIPv6::Yes ? QAbstractSocket::AnyIPProtocol : QAbstractSocket::IPv4Protocol);
}

void GatewayFinder::on_connected()
{
    if (!current)
        return;
    QHostAddress local = current->localAddress();
    local.setScopeId({});
    const QString localText = local.toString();
    LOG(debug, makeFormat("GatewayFinder on_connected: local_addr=%1%") % localText.toStdString());

    QString error;
    const auto interfaces = listInterfaces(error);
    if (!interfaces)
        return finish(nullptr, error);
    const bool ipv6 = local.protocol() == QAbstractSocket::IPv6Protocol;
    QFile table(ipv6 ? ipv6RouteFile : ipv4RouteFile);
    const QByteArray routes = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    if (const auto gateway = gatewayFor(local, *interfaces, routes)) {
        const QString text = gateway->toString();
        return finish(&text, {});
    }
    finish(nullptr, QStringLiteral("No network adapter found by unicast address ") + localText);
}

void GatewayFinder::finish(const QString* address, const QString& error)
{
    current->disconnect(this);
    current->close();
    current = nullptr;
    if (address) {
        Q_EMIT found(*address);
        return;
    }
    LOG(warning, makeFormat("GatewayFinder error: %1%") % error.toStdString());
    Q_EMIT failed(error);
}

std::optional<std::vector<GatewayFinder::InterfaceAddress>> GatewayFinder::listInterfaces(QString& error)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        error = QStringLiteral("Cannot get adapters addresses, error %1").arg(errno);
        return std::nullopt;
    }
    std::vector<InterfaceAddress> out;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6))
            continue;
        QHostAddress address(i->ifa_addr);
        address.setScopeId({});
        out.push_back({ QString::fromLocal8Bit(i->ifa_name), address });
    }
    ::freeifaddrs(list);
    return out;
}

std::optional<QHostAddress> GatewayFinder::gatewayFor(
    const QHostAddress& local, const std::vector<InterfaceAddress>& interfaces, const QByteArray& routeTable)
{
    const bool ipv6 = local.protocol() == QAbstractSocket::IPv6Protocol;
    const QList<QByteArray> lines = routeTable.split('\n');
    for (const auto& owner : interfaces) {
        if (owner.address.protocol() != local.protocol() || owner.address != local)
            continue;
        std::optional<GatewayRoute> best;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            const auto route
                = ipv6 ? gatewayRouteV6(fields, owner.interfaceName) : gatewayRouteV4(fields, owner.interfaceName);
            if (route && (!best || route->metric < best->metric))
                best = route;
        }
        if (best)
            return best->gateway;
    }
    return std::nullopt;
}
