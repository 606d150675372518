// The start callbacks turn the routing library's records into the sign-in's InitialData: what
// they keep, what they skip and what they log, driven with hand-made records.
#include "account/InitialData.h"
#include "account/AccountContext.h"
#include "account/StartCallbacks.h"
#include "runtime/machine/MachineInformation.h"
#include "support/LogKeeper.h"

#include <win/dpapi.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstring>

using testsupport::LogKeeper;

namespace {

libbrevano::Text text(const char* s)
{
    return libbrevano::Text { s, std::strlen(s) };
}

class InitialDataCallbacks : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        context.data = QSharedPointer<InitialData>::create();
        // A live initiator: the app callback refuses to work for a controller that is gone.
        context.initiator = &initiator;
    }

    void datacenter(libbrevano::DatacenterID id, libbrevano::CityID city = 1)
    {
        libbrevano::DatacenterRecord record;
        record.id = id;
        record.city_id = city;
        record.name = text("DC");
        on_libbrevano_datacenter_received(record, &context);
    }

    InitialData& data() { return *context.data; }

    win::DataProtection protection { "/nonexistent/dpapi.key" };
    AccountContext noApplication;
    LoginController initiator { noApplication, nullptr, protection, thisMachine() };
    LoginController::InitialDataWithThis context;
};

} // namespace

TEST_F(InitialDataCallbacks, EveryCallbackWithoutContextLogsAndDropsTheRecord)
{
    libbrevano::CityRecord city;
    on_libbrevano_city_received(city, nullptr);
    on_libbrevano_bridge_server_received(libbrevano::BridgeServerRecord {}, nullptr);
    on_libbrevano_ip_groups_received(libbrevano::IpGroups {}, nullptr);
    LoginController::InitialDataWithThis empty;
    on_libbrevano_app_received(std::make_shared<libbrevano::AppRecord>(), &empty);
    EXPECT_EQ(LogKeeper::count("Context (initial data) is not defined for city", 0), 1);
    EXPECT_EQ(LogKeeper::count("Context (initial data) is not defined (for IpGroups)", 0), 1);
    EXPECT_EQ(LogKeeper::count("Context (initial data) is not defined", 0), 4);

    // An app whose controller is gone is dropped the same way.
    context.initiator.clear();
    on_libbrevano_app_received(std::make_shared<libbrevano::AppRecord>(), &context);
    EXPECT_TRUE(data().apps.isEmpty());
    EXPECT_EQ(LogKeeper::count("Context (initial data) is not defined", 0), 5);
}

TEST_F(InitialDataCallbacks, SignInReplyFillsTheAccountFields)
{
    libbrevano::AuthenticationResponse reply;
    reply.first_flag = 1;
    reply.error = libbrevano::Text { nullptr, 5 }; // a truncated text reads as empty
    reply.reply_json = text(R"({"token":"t"})");
    reply.user_id = 77;
    reply.session_id = text("session");
    reply.email = text("zo\xC3\xAB@example.com");
    reply.country_code = text("DE");
    reply.country = text("Germany");
    on_libbrevano_authentication_response_received(reply, &context);
    EXPECT_EQ(data().firstReplyFlag, 1);
    EXPECT_TRUE(data().authError.isEmpty());
    EXPECT_EQ(data().userId, std::optional<std::uint32_t>(77));
    EXPECT_EQ(data().replyNumber, std::optional<std::uint32_t>(0));
    EXPECT_EQ(data().replyOption, std::optional<bool>(false));
    EXPECT_EQ(data().email, QString::fromUtf8("zo\xC3\xAB@example.com"));
    EXPECT_EQ(data().countryCode, "DE");
    EXPECT_EQ(data().country, "Germany");
    EXPECT_EQ(data().sessionId, "session");
    EXPECT_FALSE(data().pingRule) << "no rule in the reply";

    reply.ping_rule = libbrevano::PingRuleRecord { true, std::nullopt, false, true, false, true, 50, 1, 4 };
    on_libbrevano_authentication_response_received(reply, &context);
    ASSERT_TRUE(data().pingRule);
    EXPECT_EQ(*data().pingRule, (PingRule { true, std::nullopt, false, true, false, true, 50, 1, 4 }));
    reply.ping_rule.reset();
    on_libbrevano_authentication_response_received(reply, &context);
    EXPECT_TRUE(data().pingRule) << "a reply without a rule keeps the earlier one";
}

TEST_F(InitialDataCallbacks, ServersCitiesAndIpGroups)
{
    libbrevano::BridgeServerRecord bridge;
    bridge.id = 5;
    bridge.name = text("Bridge");
    bridge.first_port = 1000;
    bridge.text = text("");
    on_libbrevano_bridge_server_received(bridge, &context);
    bridge.id = 6;
    bridge.ipv4 = libbrevano::IpAddressSlot::fromIpv4(0x7F000001);
    bridge.text = text("extra");
    on_libbrevano_bridge_server_received(bridge, &context);
    ASSERT_EQ(data().bridgeServers.size(), 2) << "a bridge without any address is kept; the network map refuses it";
    EXPECT_EQ(data().bridgeServers[0].ipv4.version, 0u);
    EXPECT_EQ(data().bridgeServers[1].ipv4.version, 4u);
    EXPECT_EQ(data().bridgeServers[1].text, "extra");
    EXPECT_GE(data().bridgeServers.capacity(), 800);

    libbrevano::FinalServerRecord server;
    server.id = 9;
    server.name = text("FS");
    server.alias = text("alias");
    server.continent = BREVANO_CONTINENT_ASIA;
    on_libbrevano_final_server_received(server, &context);
    ASSERT_EQ(data().finalServers.size(), 1);
    EXPECT_EQ(data().finalServers[0].firstText, "alias");
    EXPECT_EQ(data().finalServers[0].continent, BREVANO_CONTINENT_ASIA);

    libbrevano::CityRecord city { 3, text("First"), text(""), BREVANO_CONTINENT_EUROPE };
    on_libbrevano_city_received(city, &context);
    city.name = text("Second");
    on_libbrevano_city_received(city, &context);
    ASSERT_EQ(data().cities.size(), 1u);
    EXPECT_EQ(data().cities.at(3).name, "First") << "the first record of a city wins";

    libbrevano::IpGroups groups;
    groups[1] = std::make_shared<libbrevano::IpGroup>();
    const auto before = data().ipGroups;
    on_libbrevano_ip_groups_received(groups, &context);
    EXPECT_NE(data().ipGroups, before) << "replaced by a new map";
    ASSERT_EQ(data().ipGroups->size(), 1u);
    EXPECT_EQ(data().ipGroups->at(1), groups.at(1)) << "the groups themselves are shared";
    EXPECT_EQ(LogKeeper::count("Received 1 IpGroups", 4), 1);
}

TEST_F(InitialDataCallbacks, DatacentersBeforeAppsAndTheirBridges)
{
    for (libbrevano::DatacenterID id = 1; id <= 6; ++id)
        datacenter(id);
    // A truncated record (a subnet count without its list) is skipped with the failure text.
    libbrevano::DatacenterRecord broken;
    broken.id = 99;
    broken.subnet_count = 3;
    on_libbrevano_datacenter_received(broken, &context);
    EXPECT_EQ(data().datacenters->size(), 6u);
    EXPECT_EQ(LogKeeper::count("Cannot process received datacenter: Datacenter #99 has 3 subnets", 0), 1);

    libbrevano::DatacenterBridgesMap bridges;
    bridges[2].bridge_ids = { 11, 12 };
    bridges[42].bridge_ids = { 13 };
    on_libbrevano_datacenter_bridges_received(bridges, &context);
    EXPECT_EQ(data().datacenters->at(2)->bridgeServerIds(), (std::vector<std::int32_t> { 11, 12 }));
    EXPECT_TRUE(data().datacenters->at(1)->bridgeServerIds().empty());

    auto record = std::make_shared<libbrevano::AppRecord>();
    record->id = 33;
    record->name = "Game";
    record->icon_url = "icon";
    record->final_server_ids = { 1, 2 };
    record->datacenter_ids = { 1, 7, 2 };
    libbrevano::RegionRecord region;
    region.id = 4;
    region.name = "Europe";
    region.flag = BREVANO_CONTINENT_EUROPE;
    region.datacenter_ids = { 1, 2, 70 }; // not checked here
    record->regions = { region };
    record->created_at = 0x1234567890ULL;
    on_libbrevano_app_received(record, &context);
    ASSERT_EQ(data().apps.size(), 1);
    const auto& app = data().apps[0];
    EXPECT_EQ(app.record, record);
    EXPECT_EQ(app.firstExtraText, "icon");
    EXPECT_EQ(app.finalServerIds, (std::vector<std::int32_t> { 1, 2 }));
    ASSERT_EQ(app.datacenters.size(), 2u);
    EXPECT_EQ(app.datacenters[0]->id, 1u);
    EXPECT_EQ(app.datacenters[1]->id, 2u);
    EXPECT_EQ(LogKeeper::count("[App #33] Datacenter #7 not found", 0), 1);
    ASSERT_EQ(app.regions.size(), 1u);
    EXPECT_EQ(app.regions[0].datacenterIds, (std::vector<std::int32_t> { 1, 2, 70 }));
    EXPECT_EQ(app.createdAt, 0x1234567890ULL);
    EXPECT_GE(data().apps.capacity(), 1500);

    // A missing record is skipped, not kept as an empty app.
    on_libbrevano_app_received(nullptr, &context);
    EXPECT_EQ(data().apps.size(), 1);
    EXPECT_EQ(LogKeeper::count("Cannot process received application: the app record is missing", 0), 1);
    on_libbrevano_community_server_received(nullptr, &context);
    on_libbrevano_community_server_received(std::make_shared<libbrevano::CommunityServerEntry>(), &context);
    EXPECT_EQ(data().communityServers.size(), 1);

    // A datacenter that comes after the map went out goes into a copy; readers keep theirs.
    const auto published = data().datacenters;
    datacenter(8);
    EXPECT_EQ(published->size(), 6u);
    EXPECT_EQ(data().datacenters->size(), 7u);
}

TEST_F(InitialDataCallbacks, QualityRulesKeepValidRangesOnly)
{
    auto record = std::make_shared<libbrevano::AppRecord>();
    record->id = 12;
    record->name = "Q";
    record->has_quality_rules = true;
    using R = libbrevano::PortRangeRecord;
    const std::optional<std::uint32_t> none;
    libbrevano::QualityRuleRecord udp { 17,
        { R { 27015, none }, R { none, 27020 }, R { 0, 100 }, R { 100, 99 }, R { 5, 0 }, R { none, none } } };
    libbrevano::QualityRuleRecord noProtocol { std::nullopt, { R { 1, 2 } } };
    libbrevano::QualityRuleRecord allBad { 0, { R { 9, 8 } } };
    record->quality_rules = { udp, noProtocol, allBad };
    on_libbrevano_app_received(record, &context);

    ASSERT_EQ(data().apps.size(), 1);
    const auto& rules = data().apps[0].qualityRules;
    ASSERT_EQ(rules.size(), 2u) << "the rule without protocol is skipped";
    using P = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(rules[0].protocol, 17);
    EXPECT_EQ(rules[0].portRanges, (std::vector<P> { { 27015, 27015 }, { 27020, 27020 }, { 0, 100 } }));
    EXPECT_EQ(rules[1].protocol, 0);
    EXPECT_TRUE(rules[1].portRanges.empty()) << "kept, with no ranges";
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Rules for app #12 (Q)", 4), 1);
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Protocol is undefined, skipping", 4), 1);
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement]   port range: UDP 27015-27015", 4), 1);
    EXPECT_EQ(LogKeeper::count("misconfiguration: invalid port range - first=100,last=99", 0), 1);
    EXPECT_EQ(LogKeeper::count("misconfiguration: invalid port range - first=5,last=0", 0), 1);
    EXPECT_EQ(LogKeeper::count("misconfiguration: invalid port range - first=null,last=null", 0), 1);
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] App #12 (Q) misconfiguration", 0), 4);
}

TEST_F(InitialDataCallbacks, CompletionForAGoneControllerIsLoggedAndDropped)
{
    auto gone = std::make_shared<LoginController::InitialDataWithThis>();
    gone->data = QSharedPointer<InitialData>::create();
    postStartCompletion(libbrevano::Error(), gone);
    EXPECT_EQ(LogKeeper::count("Initiator of the start does not exist", 0), 1);
    postStartCompletion(libbrevano::Error(), std::make_shared<LoginController::InitialDataWithThis>());
    EXPECT_EQ(LogKeeper::count("Context (initial data) is not defined", 0), 1);
}
