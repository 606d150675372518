#include "interfaces/NetworkInterface.h"

#include "capture/prefix/AddressConversion.h"
#include "runtime/http/IpInfo.h"
#include "runtime/net/ConnectivityProbe.h"

InterfaceAddress::InterfaceAddress(boost::asio::ip::address address, bool online)
    : address(std::move(address))
    , online(online)
{
}

InterfaceAddress::InterfaceAddress(InterfaceAddress&& other) noexcept
    : address(other.address)
    , online(other.online)
    , probe(std::exchange(other.probe, nullptr))
    , ipLookup(std::exchange(other.ipLookup, nullptr))
{
}

InterfaceAddress& InterfaceAddress::operator=(InterfaceAddress&& other) noexcept
{
    if (this != &other) {
        releaseIpLookup();
        deleteProbe();
        address = other.address;
        online = other.online;
        probe = std::exchange(other.probe, nullptr);
        ipLookup = std::exchange(other.ipLookup, nullptr);
    }
    return *this;
}

InterfaceAddress::~InterfaceAddress()
{
    releaseIpLookup();
    deleteProbe();
}

void InterfaceAddress::releaseIpLookup()
{
    if (ipLookup)
        std::exchange(ipLookup, nullptr)->deleteLater();
}

void InterfaceAddress::deleteProbe()
{
    if (!probe)
        return;
    probe->stop();
    std::exchange(probe, nullptr)->deleteLater();
}

bool NetworkInterface::hasOnlineAddress() const
{
    for (const auto& a : addresses)
        if (a.online)
            return true;
    return false;
}

void NetworkInterface::releaseIpLookups()
{
    for (auto& a : addresses)
        a.releaseIpLookup();
}

void NetworkInterface::deleteProbes()
{
    for (auto& a : addresses)
        a.deleteProbe();
}

void NetworkInterface::pauseProbes()
{
    for (auto& a : addresses)
        if (a.probe)
            a.probe->stop();
}

void NetworkInterface::resumeProbes()
{
    for (auto& a : addresses)
        if (a.probe)
            a.probe->start();
}

bool NetworkInterface::onlineFamilies(bool& ipv4, bool& ipv6) const
{
    for (const auto& a : addresses) {
        if (!a.online)
            continue;
        if (a.address.is_v4())
            ipv4 = true;
        else
            ipv6 = true;
    }
    return ipv4 || ipv6;
}

void NetworkInterface::clearOfflinePublicInfo()
{
    bool ipv4 = false, ipv6 = false;
    onlineFamilies(ipv4, ipv6);
    if (!ipv4)
        publicIPv4.clear();
    if (!ipv6)
        publicIPv6.clear();
    if (publicIPv4.isEmpty() && publicIPv6.isEmpty()) {
        isp.clear();
        city.clear();
        country.clear();
    }
}

QHostAddress NetworkInterface::bindAddress() const
{
    for (const bool wantV4 : { true, false })
        for (const auto& a : addresses)
            if (a.online && a.address.is_v4() == wantV4)
                return toQHostAddress(a.address);
    return QHostAddress();
}

std::pair<boost::asio::ip::address_v4, boost::asio::ip::address_v6> NetworkInterface::onlineAddressPair() const
{
    std::pair<boost::asio::ip::address_v4, boost::asio::ip::address_v6> pair;
    bool haveV4 = false, haveV6 = false;
    for (const auto& a : addresses) {
        if (!a.online)
            continue;
        if (a.address.is_v4() && !haveV4) {
            pair.first = a.address.to_v4();
            haveV4 = true;
        } else if (a.address.is_v6() && !haveV6) {
            pair.second = a.address.to_v6();
            haveV6 = true;
        }
    }
    return pair;
}

QJsonObject NetworkInterface::toJson(bool forMiModel, bool multiInternetOn) const
{
    QString firstV4, firstV6;
    for (const auto& a : addresses) {
        QString& slot = a.address.is_v4() ? firstV4 : firstV6;
        if (slot.isEmpty())
            slot = QString::fromStdString(a.address.to_string());
    }
    // Built key by key: QJsonObject keeps its keys sorted, so the order of these lines is only
    // for the reader.
    QJsonObject json;
    json.insert(QStringLiteral("index"), systemIndex);
    json.insert(QStringLiteral("name"), connectionName);
    json.insert(QStringLiteral("device"), device);
    json.insert(QStringLiteral("macAddress"), macAddress);
    json.insert(QStringLiteral("publicIPv4"), publicIPv4);
    json.insert(QStringLiteral("publicIPv6"), publicIPv6);
    json.insert(QStringLiteral("isp"), isp);
    json.insert(QStringLiteral("metric"), metric);
    json.insert(QStringLiteral("miEnabled"), multiInternetChoice);
    json.insert(QStringLiteral("miActive"), multiInternetOn && isMiActive());
    json.insert(QStringLiteral("ipv4"), firstV4);
    json.insert(QStringLiteral("ipv6"), firstV6);
    json.insert(QStringLiteral("priority"), forMiModel ? miPriority : activePriority);
    return json;
}
