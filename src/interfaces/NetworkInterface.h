#pragma once

#include "app/services/NetworkInterfacesModel.h"

#include <boost/asio/ip/address.hpp>

#include <QHostAddress>
#include <QJsonObject>
#include <QString>

#include <utility>
#include <vector>

class ConnectivityProbe;
class IpInfo;

// One usable local address of an interface with the objects that find out whether it reaches the
// internet. It owns its probe and its public-IP lookup (QObjects parented to the interface model):
// moving hands them over, destroying ends them. GUI thread.
struct InterfaceAddress {
    boost::asio::ip::address address; // IPv6 with scope identifier 0
    bool online = false;
    ConnectivityProbe* probe = nullptr;
    IpInfo* ipLookup = nullptr;

    InterfaceAddress() = default;
    explicit InterfaceAddress(boost::asio::ip::address address, bool online = false);
    InterfaceAddress(InterfaceAddress&& other) noexcept;
    InterfaceAddress& operator=(InterfaceAddress&& other) noexcept;
    InterfaceAddress(const InterfaceAddress&) = delete;
    InterfaceAddress& operator=(const InterfaceAddress&) = delete;
    ~InterfaceAddress();

    // Schedules the lookup's deletion and forgets it.
    void releaseIpLookup();
    // Stops the probe, schedules its deletion and forgets it.
    void deleteProbe();
};

// The record of one network adapter, always held by shared pointer; created and kept by the
// interface model for as long as the adapter exists. Created, changed and read on the GUI thread
// only; other threads get copies of its values.
//
// `systemIndex` and `connectionName` are the adapter's interface index and human-readable name
// (what `index()` and `name()` answer).
class NetworkInterface : public services::NetworkInterface {
public:
    int id = 0; // the routing library's interface identifier: the interface index
    bool mapIpsKnown = false;
    QString mapPublicIPv4;
    QString mapPublicIPv6;
    int systemIndex = 0;
    int miPriority = 0;
    int activePriority = 0;
    int metric = 0;
    QString connectionName;
    QString device;
    QString macAddress;
    QString publicIPv4;
    QString publicIPv6;
    QString isp;
    QString city;
    QString country;
    std::vector<InterfaceAddress> addresses;

    std::int32_t index() const override { return systemIndex; }
    QString name() const override { return connectionName; }
    bool miEnabled() const override { return multiInternetChoice; }
    bool hasOnlineAddress() const override;
    void setMiEnabled(bool enabled) { multiInternetChoice = enabled; }

    void releaseIpLookups();
    void deleteProbes();
    // Stops every probe (they stay) / starts every probe again.
    void pauseProbes();
    void resumeProbes();
    // Whether some IPv4 / IPv6 address is online; true when either is.
    bool onlineFamilies(bool& ipv4, bool& ipv6) const;
    bool isMiActive() const { return multiInternetChoice && hasOnlineAddress(); }
    bool isMiEnabledOrOnline() const { return multiInternetChoice || hasOnlineAddress(); }
    // Forgets the public address of each family that has no online address, and the provider and
    // place once neither is left.
    void clearOfflinePublicInfo();
    QString publicIp() const { return publicIPv4.isEmpty() ? publicIPv6 : publicIPv4; }
    // The first online IPv4 address, else the first online IPv6 one, else null: where pings and
    // lookups of this interface bind.
    QHostAddress bindAddress() const;
    // The first online address of each family; unspecified where there is none.
    std::pair<boost::asio::ip::address_v4, boost::asio::ip::address_v6> onlineAddressPair() const;
    // The JSON object of the models; "miActive" needs the application's multi-internet switch.
    QJsonObject toJson(bool forMiModel, bool multiInternetOn) const;

private:
    bool multiInternetChoice = false;
};
