#include "interfaces/InterfaceQueries.h"

#include "app/log/Log.h"
#include "capture/prefix/AddressConversion.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "interfaces/SystemNetTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QUuid>

#include <win/StandInStore.h>
#include <win/ip_helper.h>
#include <win/ip_interface.h>

#include <arpa/inet.h>
#include <linux/if_addr.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Public hosts whose coverage makes a route a route to the internet.
const std::array<const char*, 2> internetTargetsV4 = { "8.8.8.8", "149.112.112.112" };
const std::array<const char*, 2> internetTargetsV6 = { "2001:4860:4860::8888", "2606:4700:4700::1111" };

} // namespace

bool NetworkInterfacesModel::routeReachesInternet(
    int family, const std::array<std::uint8_t, 16>& destination, int prefixLength)
{
    IpAddressPrefix prefix {};
    prefix.prefixLength = std::uint8_t(std::clamp(prefixLength, 0, 255));
    if (family == AF_INET) {
        prefix.prefix.ipv4.sin_family = AF_INET;
        std::memcpy(&prefix.prefix.ipv4.sin_addr, destination.data(), 4);
        for (const char* target : internetTargetsV4) {
            in_addr address {};
            toInAddr(QHostAddress(QLatin1String(target)), address);
            if (prefixContainsIpv4(prefix, address.s_addr))
                return true;
        }
        return false;
    }
    if (family == AF_INET6) {
        prefix.prefix.ipv6.sin6_family = AF_INET6;
        std::memcpy(prefix.prefix.ipv6.sin6_addr.s6_addr, destination.data(), 16);
        for (const char* target : internetTargetsV6) {
            in6_addr address {};
            toIn6Addr(QHostAddress(QLatin1String(target)), address);
            std::array<std::uint8_t, 16> bytes;
            std::memcpy(bytes.data(), address.s6_addr, 16);
            if (prefixContainsIpv6(prefix, bytes))
                return true;
        }
    }
    return false;
}

bool NetworkInterfacesModel::isUsableAddress(
    const QNetworkAddressEntry& entry, const QSet<QString>& randomIpv6, int familyBits)
{
    const QHostAddress ip = entry.ip();
    if (ip.isLoopback() || ip.isLinkLocal())
        return false;
    if (ip.protocol() == QAbstractSocket::IPv4Protocol)
        return (familyBits & 1) != 0;
    if (ip.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    if (ip.isUniqueLocalUnicast() || randomIpv6.contains(ip.toString()))
        return false;
    return (familyBits & 2) != 0;
}

std::vector<SystemInterface> InterfaceQueries::allInterfaces()
{
    std::vector<SystemInterface> list;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        SystemInterface s;
        s.index = i.index();
        s.name = i.name();
        s.humanReadableName = i.humanReadableName();
        s.hardwareAddress = i.hardwareAddress();
        s.up = i.flags().testFlag(QNetworkInterface::IsUp);
        s.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        s.flags = unsigned(i.flags().toInt());
        s.addressEntries = i.addressEntries();
        list.push_back(std::move(s));
    }
    return list;
}

RouteFamilies InterfaceQueries::internetRouteFamilies()
{
    RouteFamilies families;
    std::string error;
    const auto routes = nettables::readRoutes(error);
    if (!routes) {
        LOG(error, makeFormat("[NetworkInterfaces] Getting the routes failed: error %1%") % error);
        return families;
    }
    for (const auto& row : *routes)
        if (NetworkInterfacesModel::routeReachesInternet(row.family, row.destination, row.prefixLength))
            families[row.interfaceIndex] |= row.family == AF_INET ? 1 : 2;
    return families;
}

QSet<QString> InterfaceQueries::randomIpv6Addresses()
{
    // Temporary (privacy) addresses only: an address with a stable random identifier is the
    // interface's lasting address and stays usable.
    QSet<QString> set;
    std::string error;
    const auto addresses = nettables::readAddresses(AF_INET6, error);
    if (!addresses) {
        LOG(error, makeFormat("[NetworkInterfaces] Could not determine random IPv6 addresses: %1%") % error);
        return set;
    }
    for (const auto& row : *addresses)
        if (row.flags & IFA_F_TEMPORARY)
            set.insert(row.address.toString());
    return set;
}

QString InterfaceQueries::interfaceGuidOf(const QString& systemName)
{
    if (systemName.isEmpty())
        return {};
    // A name-based UUID (version 3), so a name keeps its key across runs.
    return QUuid::createUuidV3(QUuid(), QStringLiteral("brevano-interface:") + systemName).toString();
}

MetricsTable InterfaceQueries::interfaceMetrics()
{
    MetricsTable table = routeMetrics();
    std::vector<std::string> written;
    try {
        const auto store = interfaceSettings ? interfaceSettings : std::make_shared<win::StandInStore>();
        written = store->names("ip-interfaces");
    } catch (const std::exception& e) {
        LOG(error, makeFormat("Getting interfaces metrics failed: %1%") % e.what());
        return table;
    }
    for (const auto& name : written) {
        if (!name.starts_with("ipv4-"))
            continue;
        win::IpInterfaceRow row;
        win::initializeIpInterfaceEntry(row);
        row.family = win::AfInet;
        try {
            row.interfaceIndex = std::uint32_t(std::stoul(name.substr(5)));
        } catch (const std::exception&) {
            continue;
        }
        if (win::getIpInterfaceEntry(row, interfaceSettings) != win::NoError || row.useAutomaticMetric)
            continue;
        const int index = int(row.interfaceIndex);
        auto found = table.find(index);
        if (found == table.end()) {
            char system[IF_NAMESIZE] = {};
            found = table.insert(index,
                { 0,
                    ::if_indextoname(row.interfaceIndex, system) ? interfaceGuidOf(QString::fromLocal8Bit(system))
                                                                 : QString() });
        }
        found->metric = row.metric;
    }
    return table;
}

MetricsTable InterfaceQueries::routeMetrics()
{
    // This platform keeps metrics on routes: an interface's metric is that of its best IPv4
    // route to the internet.
    MetricsTable table;
    std::string error;
    const auto routes = nettables::readRoutes(error);
    if (!routes) {
        LOG(error, makeFormat("Getting interfaces metrics failed: %1%") % error);
        return table;
    }
    for (const auto& row : *routes) {
        if (row.family != AF_INET
            || !NetworkInterfacesModel::routeReachesInternet(row.family, row.destination, row.prefixLength))
            continue;
        const auto found = table.find(row.interfaceIndex);
        if (found != table.end()) {
            found->metric = std::min(found->metric, row.priority);
            continue;
        }
        char name[IF_NAMESIZE] = {};
        table.insert(row.interfaceIndex,
            { row.priority,
                ::if_indextoname(unsigned(row.interfaceIndex), name) ? interfaceGuidOf(QString::fromLocal8Bit(name))
                                                                     : QString() });
    }
    return table;
}

void InterfaceQueries::logInterfaceRoutes(int index)
{
    std::string error;
    const auto routes = nettables::readRoutes(error);
    if (!routes) {
        LOG(error, makeFormat("[NetworkInterfaces] Getting the routes failed: error %1%") % error);
        return;
    }
    for (const auto& row : *routes) {
        if (row.interfaceIndex != index)
            continue;
        QHostAddress destination;
        if (row.family == AF_INET) {
            std::uint32_t value;
            std::memcpy(&value, row.destination.data(), 4);
            destination = QHostAddress(quint32(ntohl(value)));
        } else {
            destination = QHostAddress(row.destination.data());
        }
        LOG(debug,
            makeFormat("[NetworkInterfaces] Interface #%1% route: %2%/%3%") % index
                % destination.toString().toStdString() % int(row.prefixLength));
    }
}

QString InterfaceQueries::adapterDeviceName(int index)
{
    // The device's driver ("e1000e", "iwlwifi") for a hardware adapter; the interface's kind
    // ("bridge", "wlan") or "virtual" for one without a device.
    char name[IF_NAMESIZE] = {};
    if (index <= 0 || !::if_indextoname(unsigned(index), name))
        throw std::runtime_error("no interface with index " + std::to_string(index));
    const QString base = sysfsNetRoot + QLatin1Char('/') + QString::fromLocal8Bit(name);
    if (!QFileInfo::exists(base))
        throw std::runtime_error("no device entry for " + std::string(name));
    const QFileInfo driver(base + QStringLiteral("/device/driver"));
    if (driver.isSymLink() || driver.exists())
        return QFileInfo(driver.symLinkTarget()).fileName();
    QFile uevent(base + QStringLiteral("/uevent"));
    if (uevent.open(QIODevice::ReadOnly))
        for (const QByteArray& line : uevent.readAll().split('\n'))
            if (line.startsWith("DEVTYPE="))
                return QString::fromUtf8(line.mid(8)).trimmed();
    return QStringLiteral("virtual");
}
