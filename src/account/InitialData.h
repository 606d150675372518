#pragma once

#include "monitoring/pingrule/PingRule.h"
#include "routes/network/Datacenter.h"

#include <libbrevano/records.h>
#include <libbrevano/types.h>

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Account;
class DiskStorage;

// An address of one family of a relay server: `version` 4 or 6 says that `bytes` holds one;
// any other version means the server has no address of that family.
struct IpAddressSlot {
    std::uint32_t version = 0;
    std::array<std::uint8_t, 16> bytes {};
};

// One relay server (bridge) as the service listed it.
struct BridgeServerData {
    libbrevano::BridgeServerID id = 0;
    QString name;
    IpAddressSlot ipv4;
    IpAddressSlot ipv6;
    std::uint16_t firstPort = 0;
    std::uint16_t secondPort = 0;
    std::string text;
    std::uint8_t flag = 0;
};

// One final (game-side) server.
struct FinalServerData {
    libbrevano::FinalServerID id = 0;
    QString name;
    std::string firstText;
    std::string secondText;
    std::string thirdText;
    BREVANO_CONTINENT continent = 0;
    std::uint8_t flag = 0;
};

struct CityData {
    libbrevano::CityID id = 0;
    QString name;
    QString secondText;
    BREVANO_CONTINENT continent = 0;
};

struct RegionDescriptor {
    std::int32_t id = 0;
    QString name;
    std::uint8_t flag = 0;
    std::vector<std::int32_t> finalServerIds;
    std::vector<std::int32_t> datacenterIds;
};

// The ports whose traffic the quality measurement may use: protocol 0 is TCP, any other UDP;
// ranges are (first, last), both inclusive.
struct QualityMeasurementRule {
    std::int32_t protocol = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> portRanges;
};

// One region pinged by the "Ping for games" feature.
struct PingForGamesRegion {
    std::int32_t id = 0;
    QString name;
    BREVANO_CONTINENT continent = 0;
    std::vector<std::int32_t> datacenterIds;
};

// One app (game or application) the service offers.
struct AppDescriptor {
    std::shared_ptr<const libbrevano::AppRecord> record; // keeps the library's record alive
    libbrevano::AppID id = 0;
    QString tags;
    QString name;
    QString category;
    QString firstExtraText;
    QString secondExtraText;
    std::vector<std::int32_t> finalServerIds;
    std::vector<std::shared_ptr<Datacenter>> datacenters;
    std::vector<RegionDescriptor> regions;
    QString rules;
    std::uint64_t createdAt = 0; // the low 32 bits are what the app model shows
    bool hasQualityRules = false;
    std::vector<QualityMeasurementRule> qualityRules;
    std::vector<PingForGamesRegion> pingForGamesRegions;
};

using IpGroupMap = libbrevano::IpGroups;

// What one sign-in delivers: the sign-in reply, the service's servers, datacenters, cities,
// address groups, apps and community servers. Filled on the routing library's I/O thread while
// the start runs (no other thread sees it then), handed whole to the GUI thread afterwards and
// only read from then on, except that the network-map start moves `cities` out.
class InitialData {
    Q_GADGET
public:
    InitialData();

    std::uint8_t firstReplyFlag = 0;
    std::uint8_t secondReplyFlag = 0;
    QString authError; // empty when the service accepted the sign-in
    std::optional<std::uint32_t> userId;
    std::optional<std::uint32_t> replyNumber;
    std::optional<bool> replyOption;
    QString email;
    QString region;
    QString countryCode;
    QString country;
    QString city;
    QString asn;
    QString isp;
    QString replyJson;
    QString ip;
    QString sessionId;
    std::optional<PingRule> pingRule;
    QString ispContractName;
    QString ispContractImageUrl;
    QList<BridgeServerData> bridgeServers;
    QList<FinalServerData> finalServers;
    std::shared_ptr<Datacenters> datacenters; // never null
    std::shared_ptr<IpGroupMap> ipGroups; // never null
    std::unordered_map<libbrevano::CityID, CityData> cities;
    QList<AppDescriptor> apps;
    QList<std::shared_ptr<const libbrevano::CommunityServerEntry>> communityServers;
};

Q_DECLARE_METATYPE(QSharedPointer<InitialData>)

// Copies the library's sign-in reply into the sign-in fields of `data`: texts decoded as UTF-8,
// `userId`, `replyNumber` and `replyOption` always set, `pingRule` only when the reply has one.
void toAccountInfo(InitialData& data, const libbrevano::AuthenticationResponse& reply);

// A text of a library record as a QString: UTF-8, empty when the pointer is null or the length
// is 0.
QString textOf(const libbrevano::Text& text);

// Gives the account the ISP contract of the sign-in (or none) and remembers the contract's name
// in the setting "isp_contract"."name", so that `updated` says whether it changed since the
// previous sign-in. GUI thread.
void applyIspContract(const InitialData* data, Account& account, DiskStorage& storage);
