// "Ping for games" over apps, locations and interfaces the test describes: scripted pingers answer
// by target address from the event loop, the pacing is shortened, and the last result lives in a
// settings store of the test's own.
#include "diagnostics/gamesping/GamesPingController.h"

#include "account/InitialData.h"
#include "account/PingForGamesData.h"
#include "catalogue/Region.h"
#include "interfaces/NetworkInterface.h"
#include "routes/network/Datacenter.h"
#include "support/CatalogueFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedPinger.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtEndian>

#include <map>

namespace {

using pingforgames::PingForGamesModel;

// These feed the location and region fixtures, while the JSON the tests read back names the same
// continents with the strings "NA" and "EU".
constexpr BREVANO_CONTINENT na = 1;
constexpr BREVANO_CONTINENT eu = 4;

// Builds one ping target. The defaults leave port and payload empty, which is enough for kind 1;
// kind 2 also needs a port, and kind 3 both a port and a payload, before the controller will ping
// it.
std::shared_ptr<Datacenter> datacenter(int id, std::uint32_t city, const char* address, int kind,
    std::uint16_t port = 0, std::vector<std::uint8_t> payload = {})
{
    auto made = std::make_shared<Datacenter>();
    made->id = static_cast<libbrevano::DatacenterID>(id);
    made->cityId = city;
    made->name = QStringLiteral("dc%1").arg(id);
    made->latencyAddress = address ? qToBigEndian(QHostAddress(QString::fromLatin1(address)).toIPv4Address()) : 0;
    made->latencyProtocol = static_cast<std::uint32_t>(kind);
    made->latencyPort = port;
    made->latencyPayload = std::move(payload);
    return made;
}

// Stands in for the program's surroundings. The controller owns it through a unique_ptr, yet tests
// keep a raw pointer and edit the public fields between calls to change what the controller sees
// next.
class FakeGamesPingContext : public GamesPingContext {
public:
    // The App and storage pointers here are borrowed: the apps belong to the fixture's owner
    // object, and the storage must outlive the controller that uses this context.
    std::map<int, App*> apps;
    std::map<std::uint32_t, CityData> locations;
    std::vector<std::shared_ptr<NetworkInterface>> list;
    std::shared_ptr<NetworkInterface> primary;
    DiskStorage* store = nullptr;

    App* findApp(int appId) const override
    {
        const auto it = apps.find(appId);
        return it == apps.end() ? nullptr : it->second;
    }
    // The result points into the map itself. It stays valid while other locations are added, but
    // not once that entry is removed.
    const CityData* findLocation(std::uint32_t id) const override
    {
        const auto it = locations.find(id);
        return it == locations.end() ? nullptr : &it->second;
    }
    // Hands out a copy of the list, so clearing the field later affects the next call and not a
    // list already taken. The interfaces themselves are shared.
    std::vector<std::shared_ptr<NetworkInterface>> interfaces() const override { return list; }
    std::shared_ptr<NetworkInterface> primaryInterface() const override { return primary; }
    DiskStorage* storage() const override { return store; }
};

// A null address yields an interface with no addresses at all, which is how a test reaches the
// path through the primary interface.
std::shared_ptr<NetworkInterface> networkInterface(const QString& name, const char* address, const QString& isp)
{
    auto made = std::make_shared<NetworkInterface>();
    made->systemIndex = 3;
    made->connectionName = name;
    made->isp = isp;
    if (address)
        made->addresses.emplace_back(boost::asio::ip::make_address(address), true);
    return made;
}

// Gives each test a fresh controller wired to a fake context, a scripted pinger factory and the
// fixture's storage. A test fills the script or changes the context first, then starts a run and
// lets the event loop finish it.
class GamesPingTest : public cataloguetest::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        auto owned = std::make_unique<FakeGamesPingContext>();
        // The raw pointer has to be taken before the move into the controller below, as owned is
        // null afterwards.
        context = owned.get();
        context->store = &storage;
        context->locations = { { 101, CityData { 101, QStringLiteral("Paris"), QStringLiteral("France"), eu } },
            { 102, CityData { 102, QStringLiteral("Berlin"), QStringLiteral("Germany"), eu } },
            { 103, CityData { 103, QStringLiteral("New York"), QStringLiteral("United States"), na } } };
        context->list = { networkInterface(QStringLiteral("eth0"), "127.0.0.1", QStringLiteral("ISP A")) };
        // dc3 and dc5 cannot be pinged; dc2 is in both regions.
        datacenters = { datacenter(1, 101, "127.0.0.11", 1), datacenter(2, 102, "127.0.0.12", 2, 80),
            datacenter(3, 102, "127.0.0.13", 3, 0, { 1 }), datacenter(4, 103, "127.0.0.14", 3, 9000, { 1, 2 }),
            datacenter(5, 101, nullptr, 1) };
        // Both apps have the same datacenters and regions and differ only in id, name and the
        // game_ping flag, so a different answer for 43 comes from the flag.
        context->apps[42] = makeApp(42, datacenters, true);
        context->apps[43] = makeApp(43, datacenters, false);
        controller = std::make_unique<GamesPingController>(std::move(owned));
        // The pacing is set before a run starts: a millisecond between steps and 20 ms for late
        // replies keep a whole run short.
        controller->tickInterval = std::chrono::milliseconds(1);
        controller->finalWait = std::chrono::milliseconds(20);
        // Replaces the real pingers. Each request is noted as kind:port:payload in hex, so kind 3
        // on port 9000 with bytes 1 and 2 gives "3:9000:0102". The pinger belongs to the parent
        // the controller passes in, hence only a QPointer is kept here.
        controller->pingerMaker = [this](int kind, std::uint16_t port, const QByteArray& payload, QObject* parent) {
            made.push_back(std::to_string(kind) + ":" + std::to_string(port) + ":" + payload.toHex().toStdString());
            auto* pinger = new testsupport::ScriptedPinger(script, parent);
            pingers.push_back(pinger);
            return pinger;
        };
    }
    void TearDown() override
    {
        // The controller goes first because its context points at the storage, which must still be
        // intact while the controller is torn down. The context pointer dangles from here on.
        controller.reset();
        CatalogueTest::TearDown();
    }

    // The same datacenters go into both the descriptor and the app's table, so the ids the regions
    // name can be resolved in either.
    App* makeApp(int id, const std::vector<std::shared_ptr<Datacenter>>& dcs, bool gamePing, bool withRegions = true)
    {
        return makeApp(describe(id, dcs, gamePing, withRegions), dcs);
    }
    // Takes a finished descriptor, for tests that fill the regions from service JSON. The table is
    // keyed by id, so with a repeated id the later datacenter would win. The app hangs on owner
    // and lives until the fixture ends, even after its entry in the context is replaced.
    App* makeApp(const AppDescriptor& descriptor, const std::vector<std::shared_ptr<Datacenter>>& dcs)
    {
        auto table = std::make_shared<DatacenterTable>();
        for (const auto& dc : dcs)
            (*table)[dc->id] = dc;
        return new App(descriptor, table, std::nullopt, &owner);
    }
    // With regions on, datacenter 2 belongs to both West and Atlantic, which the tests of shared
    // datacenters rely on. With them off the region list stays empty and only continents can be
    // chosen.
    static AppDescriptor describe(
        int id, const std::vector<std::shared_ptr<Datacenter>>& dcs, bool gamePing, bool withRegions)
    {
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->game_ping = gamePing;
        AppDescriptor descriptor;
        descriptor.record = record;
        descriptor.id = static_cast<libbrevano::AppID>(id);
        descriptor.name = QStringLiteral("Game %1").arg(id);
        descriptor.datacenters = dcs;
        if (withRegions)
            descriptor.pingForGamesRegions
                = { { 1, QStringLiteral("West"), eu, { 1, 2 } }, { 2, QStringLiteral("Atlantic"), na, { 2, 4 } } };
        return descriptor;
    }

    // Runs until `finished`; the result.
    QJsonObject runToEnd()
    {
        // Call this after a run has been started and before the event loop turns again, or the
        // signal could pass before the spy listens. On a timeout the expectation fails and an
        // empty object is returned, so callers compare against missing values instead of reading
        // an absent signal.
        QSignalSpy done(controller.get(), &GamesPingController::finished);
        EXPECT_TRUE(done.wait(testsupport::walkStepBoundMs));
        return done.isEmpty() ? QJsonObject() : done.at(0).at(0).toJsonObject();
    }

    // Declared ahead of the other members so that it is destroyed last, and the apps it holds
    // outlive whatever else refers to them.
    QObject owner;
    FakeGamesPingContext* context = nullptr;
    std::vector<std::shared_ptr<Datacenter>> datacenters;
    std::unique_ptr<GamesPingController> controller;
    std::shared_ptr<testsupport::PingerScript> script = std::make_shared<testsupport::PingerScript>();
    std::vector<std::string> made;
    // QPointers turn null when their pinger is deleted, which lets a test see that a run has
    // cleaned up after itself.
    std::vector<QPointer<Pinger>> pingers;
};

TEST(GamesPingServers, WhichDatacentersCanBePinged)
{
    struct Case {
        const char* address;
        int kind;
        std::uint16_t port;
        std::vector<std::uint8_t> payload;
        bool pingable;
    };
    // Each refused row lacks one thing its kind needs: an address for kind 1, a port for kind 2, a
    // payload or a port for kind 3. The last row has everything, yet kind 4 is not one the
    // controller can ping.
    const Case cases[] = {
        { "127.0.0.1", 1, 0, {}, true },
        { nullptr, 1, 0, {}, false },
        { "127.0.0.1", 2, 443, {}, true },
        { "127.0.0.1", 2, 0, {}, false },
        { "127.0.0.1", 3, 9000, { 7 }, true },
        { "127.0.0.1", 3, 9000, {}, false },
        { "127.0.0.1", 3, 0, { 7 }, false },
        { "127.0.0.1", 4, 9000, { 7 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            GamesPingController::isPingableServer(*datacenter(1, 1, c.address, c.kind, c.port, c.payload)), c.pingable)
            << c.kind << " " << c.port;
}

// Sorts the strings so that comparisons do not depend on the order in which the controller lists
// cities.
QStringList texts(const QJsonArray& array)
{
    QStringList out;
    for (const auto& v : array)
        out << v.toString();
    out.sort();
    return out;
}

TEST_F(GamesPingTest, ContinentsAndCustomRegionsWithTheirCities)
{
    // Five datacenters give three cities, because datacenters sharing a city count once: 1 and 5
    // are both in Paris, 2 and 3 both in Berlin. New York comes from datacenter 4 alone.
    const QJsonArray continents = controller->getContinents(42);
    ASSERT_EQ(continents.size(), 2);
    EXPECT_EQ(continents[0][QStringLiteral("continent")].toString(), QStringLiteral("NA"));
    EXPECT_EQ(texts(continents[0][QStringLiteral("cities")].toArray()), (QStringList { "New York" }));
    EXPECT_EQ(continents[1][QStringLiteral("continent")].toString(), QStringLiteral("EU"));
    EXPECT_EQ(texts(continents[1][QStringLiteral("cities")].toArray()), (QStringList { "Berlin", "Paris" }));

    EXPECT_TRUE(controller->hasCustomRegions(42));
    const QJsonArray regions = controller->getCustomRegions(42);
    ASSERT_EQ(regions.size(), 2);
    EXPECT_EQ(regions[0][QStringLiteral("id")].toInt(), 1);
    EXPECT_EQ(regions[0][QStringLiteral("name")].toString(), QStringLiteral("West"));
    EXPECT_EQ(regions[0][QStringLiteral("continent")].toString(), QStringLiteral("EU"));
    EXPECT_EQ(texts(regions[0][QStringLiteral("cities")].toArray()), (QStringList { "Berlin", "Paris" }));
    // Atlantic is a North American region but still lists Berlin, through datacenter 2: a custom
    // region's cities follow its datacenter list, not its continent.
    EXPECT_EQ(texts(regions[1][QStringLiteral("cities")].toArray()), (QStringList { "Berlin", "New York" }));

    // Regions the service sends without an id, or with 0 (no particular region), cannot be asked
    // for: none is offered, so two of them never share a key, and alone they make no choice.
    InitialData data;
    data.apps.push_back(describe(44, datacenters, true, false));
    // Wraps a region array in the service's JSON for app 44 and parses it into data. The old
    // regions are cleared first, so the second call cannot pass or fail on what the first one left
    // behind.
    const auto addRegions = [&](const char* regions) {
        data.apps[0].pingForGamesRegions.clear();
        return addPingForGamesRegions(std::string(R"({"regionsByAppId": {"44": {"regions": )") + regions + "}}}", data);
    };
    ASSERT_FALSE(addRegions(R"([{"name": "Unnamed", "continent": "CONTINENT_EUROPE", "datacenterIds": [1]},
        {"id": 0, "name": "Zero", "continent": "CONTINENT_EUROPE", "datacenterIds": [2]},
        {"id": 5, "name": "North", "continent": "CONTINENT_EUROPE", "datacenterIds": [1, 2]}])"));
    // A new App is built after each parse because it is constructed from the descriptor; the
    // context entry must be replaced for the controller to see the new regions.
    context->apps[44] = makeApp(data.apps[0], datacenters);
    QStringList names;
    for (const auto& region : controller->getCustomRegions(44))
        names << region[QStringLiteral("name")].toString();
    EXPECT_EQ(names, (QStringList { "North" }));
    ASSERT_FALSE(addRegions(R"([{"name": "Unnamed", "continent": "CONTINENT_EUROPE", "datacenterIds": [1]},
        {"id": 0, "name": "Zero", "continent": "CONTINENT_EUROPE", "datacenterIds": [2]}])"));
    context->apps[44] = makeApp(data.apps[0], datacenters);
    EXPECT_FALSE(controller->hasCustomRegions(44));
    EXPECT_TRUE(controller->getCustomRegions(44).isEmpty());
    EXPECT_FALSE(controller->pingCustomRegions(44, { 0 })) << "0 names no region to ping";

    // An app without game ping, or none at all: empty answers and refusals.
    EXPECT_TRUE(controller->getContinents(43).isEmpty());
    EXPECT_TRUE(controller->getCustomRegions(99).isEmpty());
    EXPECT_FALSE(controller->hasCustomRegions(99));
    EXPECT_FALSE(controller->pingContinents(43, { "EU" }));
}

TEST_F(GamesPingTest, RefusalsAreLoggedAndLeaveNoRun)
{
    testsupport::LogCapture log;
    // One name is unknown and the other is in the wrong case: the filter matches continent codes
    // exactly, so "eu" does not select EU.
    EXPECT_FALSE(controller->pingContinents(42, { "XX", "eu" }));
    EXPECT_TRUE(log.contains("[GamesPing] No servers to ping (continent filter)"));
    EXPECT_FALSE(controller->pingCustomRegions(42, { 7 }));
    EXPECT_TRUE(log.contains("[GamesPing] No servers to ping (custom regions filter)"));
    // EU does match servers, so with the list emptied and no primary interface set, the refusal
    // can only come from the missing interfaces.
    context->list.clear();
    EXPECT_FALSE(controller->pingContinents(42, { "EU" }));
    EXPECT_TRUE(log.contains("[GamesPing] No active network interfaces found"));
    // Checked after all three refusals: a refused start must leave neither a running flag nor
    // servers behind, or a later start would be turned away.
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(controller->numServers(), 0);
}

// A reply within the millisecond is an answer, never the 0 that means none.
TEST_F(GamesPingTest, RepliesWithinTheMillisecondCountAsOne)
{
    // The two zero replies are raised to 1, giving 1, 1 and 3. The minimum is 1, the maximum 3,
    // and the average 5 / 3 cut down to 1. Left at 0, the minimum would look like no answer.
    script->answersByAddress[QStringLiteral("127.0.0.11")] = { 0, 0, 3, std::nullopt, std::nullopt };
    ASSERT_TRUE(controller->pingContinents(42, { "EU" }));
    const QJsonArray servers = runToEnd()[QStringLiteral("servers")].toArray();
    ASSERT_FALSE(servers.isEmpty());
    EXPECT_EQ(servers[0].toObject()[QStringLiteral("pingPerInterface")].toArray(),
        (QJsonArray { QJsonObject { { "minPing", 1 }, { "maxPing", 3 }, { "avgPing", 1 } } }));
}

TEST_F(GamesPingTest, ARunPingsEachTargetFiveTimesPerInterfaceAndStoresItsResult)
{
    // Two of the five pings are lost. The average covers only the replies: 10 + 11 + 14 = 35,
    // divided by 3 and cut down to 11. Dividing by five would give 7.
    script->answersByAddress[QStringLiteral("127.0.0.11")] = { 10, 11, 14, std::nullopt, std::nullopt };
    script->answersByAddress[QStringLiteral("127.0.0.12")] = { 20, 20, 20, 20, 20 };
    // An empty list means this target does not reply to a single ping; it must still appear in the
    // result, with zeros.
    script->answersByAddress[QStringLiteral("127.0.0.14")] = {};
    ASSERT_TRUE(controller->pingContinents(42, { "EU", "NA" }));
    EXPECT_TRUE(controller->isRunning());
    // The refused second start must not disturb the first: the server count below is still that of
    // both continents.
    EXPECT_FALSE(controller->pingContinents(42, { "EU" })) << "a run is going";
    // Datacenters 3 and 5 are dropped as not pingable, which leaves 1, 2 and 4 of the five.
    EXPECT_EQ(controller->numServers(), 3);
    const QJsonObject result = runToEnd();
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(controller->progress(), 100);

    // One pinger is made per target on the single interface and reused for its five pings, hence
    // three entries here but 3 x 5 = 15 sends below.
    EXPECT_EQ(made, (std::vector<std::string> { "1:0:", "2:80:", "3:9000:0102" }));
    EXPECT_EQ(script->targets.size(), 15u);
    EXPECT_EQ(result[QStringLiteral("appId")].toInt(), 42);
    EXPECT_EQ(result[QStringLiteral("appName")].toString(), QStringLiteral("Game 42"));
    EXPECT_GT(result[QStringLiteral("timestamp")].toInteger(), 0);
    EXPECT_GE(result[QStringLiteral("duration")].toInteger(), 0);
    EXPECT_EQ(result[QStringLiteral("interfaces")].toArray(),
        (QJsonArray { QJsonObject { { "name", "eth0" }, { "isp", "ISP A" } } }));
    const QJsonArray servers = result[QStringLiteral("servers")].toArray();
    ASSERT_EQ(servers.size(), 3);
    const QJsonObject paris = servers[0].toObject();
    EXPECT_EQ(paris[QStringLiteral("dcId")].toInt(), 1);
    EXPECT_EQ(paris[QStringLiteral("city")].toString(), QStringLiteral("Paris"));
    EXPECT_EQ(paris[QStringLiteral("country")].toString(), QStringLiteral("France"));
    EXPECT_EQ(paris[QStringLiteral("continent")].toString(), QStringLiteral("EU"));
    EXPECT_EQ(paris[QStringLiteral("alias")].toString(), QStringLiteral("dc1"));
    // A run by continent has no custom region to name, so the field is present but empty.
    EXPECT_EQ(paris[QStringLiteral("region")].toString(), QString());
    EXPECT_EQ(paris[QStringLiteral("pingPerInterface")].toArray(),
        (QJsonArray { QJsonObject { { "minPing", 10 }, { "maxPing", 14 }, { "avgPing", 11 } } }));
    EXPECT_EQ(servers[2].toObject()[QStringLiteral("pingPerInterface")].toArray(),
        (QJsonArray { QJsonObject { { "minPing", 0 }, { "maxPing", 0 }, { "avgPing", 0 } } }))
        << "a target that never answers";

    // Stored, and read back from the cache afterwards.
    EXPECT_EQ(
        QJsonDocument::fromJson(storage.internetDiagnostic.gamesPingV2.read().toString().toUtf8()).object(), result);
    // Overwriting the store shows where the next read comes from: had the controller gone back to
    // storage, it would now return an empty object.
    EXPECT_TRUE(storage.internetDiagnostic.gamesPingV2.write(QStringLiteral("{}")));
    EXPECT_EQ(controller->getLastPingResult(), result);
    // Deletion may need further turns of the event loop after finished, so this waits for the
    // pointers to clear rather than testing them at once.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::all_of(pingers.begin(), pingers.end(), [](const auto& p) { return p.isNull(); });
    })) << "the pingers go with the run";
}

TEST_F(GamesPingTest, ProgressAndBatchesOfFive)
{
    std::vector<std::shared_ptr<Datacenter>> seven;
    for (int i = 0; i < 7; ++i)
        seven.push_back(datacenter(100 + i, 101, qPrintable(QStringLiteral("127.0.1.%1").arg(i + 1)), 1));
    context->apps[50] = makeApp(50, seven, true, false);
    std::vector<int> progress;
    QObject::connect(controller.get(), &GamesPingController::progressChanged, [&](int v) { progress.push_back(v); });
    ASSERT_TRUE(controller->pingContinents(50, { "EU" }));
    runToEnd();
    // One signal per finished target, in whole percent rounded down: 1 of 7 is 14.28 and gives 14,
    // 4 of 7 is 57.14 and gives 57. No replies are scripted, so unanswered targets must advance
    // the progress too.
    EXPECT_EQ(progress, (std::vector<int> { 14, 28, 42, 57, 71, 85, 100 }));
    ASSERT_EQ(script->targets.size(), 35u);
    QStringList first25;
    // The first five targets with five pings each make the first 25 sends. They are counted per
    // address because the order inside a batch is not part of the rule, while the remaining ten
    // sends must go to targets six and seven only.
    for (std::size_t i = 0; i < 25; ++i)
        first25 << script->targets[i].toString();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first25.count(QStringLiteral("127.0.1.%1").arg(i + 1)), 5);
    for (std::size_t i = 25; i < 35; ++i)
        EXPECT_TRUE(script->targets[i] == QHostAddress(QStringLiteral("127.0.1.6"))
            || script->targets[i] == QHostAddress(QStringLiteral("127.0.1.7")));
}

TEST_F(GamesPingTest, StopDuringTheFirstBatchReportsEveryTarget)
{
    std::vector<std::shared_ptr<Datacenter>> seven;
    for (int i = 0; i < 7; ++i)
        seven.push_back(datacenter(100 + i, 101, qPrintable(QStringLiteral("127.0.1.%1").arg(i + 1)), 1));
    context->apps[50] = makeApp(50, seven, true, false);
    // With an hour between steps the run stands still inside its first batch, so the stop below
    // cannot race with the run ending by itself.
    controller->tickInterval = std::chrono::hours(1);
    QSignalSpy done(controller.get(), &GamesPingController::finished);
    ASSERT_TRUE(controller->pingContinents(50, { "EU" }));
    // Waits for the first send, so that the stop meets a run already under way and not one that
    // has yet to begin.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !script->targets.empty(); }));
    controller->stop();
    // No event loop turn lies between the stop and this check: finished must be emitted before
    // stop returns.
    ASSERT_EQ(done.count(), 1);
    const QJsonArray servers = done.at(0).at(0).toJsonObject()[QStringLiteral("servers")].toArray();
    ASSERT_EQ(servers.size(), 7);
    // The fifth server belongs to the batch that had begun and has an entry for the one interface.
    // The sixth was not reached, so its array is empty, which differs from an entry of zeros.
    EXPECT_EQ(servers[4].toObject()[QStringLiteral("pingPerInterface")].toArray().size(), 1);
    EXPECT_TRUE(servers[5].toObject()[QStringLiteral("pingPerInterface")].toArray().isEmpty());
    controller->stop();
    EXPECT_EQ(done.count(), 1) << "nothing more to stop";
}

TEST_F(GamesPingTest, RegionsSharingADatacenterPingItOncePerRegion)
{
    // Twenty shared answers cover four region and datacenter pairs with five pings each. They are
    // all equal, so it does not matter which pinger takes which.
    script->answers = { 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 };
    ASSERT_TRUE(controller->pingCustomRegions(42, { 1, 2 }));
    const QJsonArray servers = runToEnd()[QStringLiteral("servers")].toArray();
    QStringList seen;
    for (const auto& s : servers)
        seen << QStringLiteral("%1 %2")
                    .arg(s[QStringLiteral("dcId")].toInt())
                    .arg(s[QStringLiteral("region")].toString());
    // Datacenter 2 appears once under each region. Merging targets by id alone would drop one of
    // the two and leave that region without its server.
    EXPECT_EQ(seen, (QStringList { "1 West", "2 West", "2 Atlantic", "4 Atlantic" }));
}

TEST_F(GamesPingTest, WithoutAnOnlineAddressThePrimaryInterfacePingsUnbound)
{
    // The only interface has no address to send from, so the run must fall back to the primary
    // one, which is this same object.
    context->list = { networkInterface(QStringLiteral("wlan0"), nullptr, QStringLiteral("ISP B")) };
    context->primary = context->list.front();
    ASSERT_TRUE(controller->pingContinents(42, { "NA" }));
    const QJsonObject result = runToEnd();
    EXPECT_EQ(result[QStringLiteral("interfaces")].toArray().size(), 1);
    // Shows that pinging really took place, and that the interface was not merely listed in the
    // result.
    ASSERT_FALSE(pingers.empty());
}

TEST_F(GamesPingTest, LastResultOnAFreshInstallAndFromBrokenText)
{
    EXPECT_TRUE(controller->getLastPingResult().isEmpty());
    auto other = std::make_unique<FakeGamesPingContext>();
    other->store = &storage;
    // This is valid JSON but an array where an object is expected, so it passes the parser and
    // must be turned down by the check on its shape.
    EXPECT_TRUE(storage.internetDiagnostic.gamesPingV2.write(QStringLiteral("[1, 2]")));
    // A second controller is needed because the first has already been asked and may answer from
    // memory instead of the changed store.
    GamesPingController fresh(std::move(other));
    testsupport::LogCapture log;
    EXPECT_TRUE(fresh.getLastPingResult().isEmpty());
    EXPECT_EQ(log.matching("[GamesPing] Invalid last ping data").size(), 1u);
    // Asking again must give the same empty answer without a second log line, so the count below
    // stays at one.
    EXPECT_TRUE(fresh.getLastPingResult().isEmpty());
    EXPECT_EQ(log.matching("[GamesPing] Invalid last ping data").size(), 1u) << "once per run of the program";
}

// --- The display model ---

QJsonObject server(const char* city, const char* continent, std::vector<std::array<int, 3>> pings, int dcId = 1)
{
    // Each triple is given as minimum, maximum and average, in that order, and stands for one
    // interface; { 0, 0, 0 } means the server did not answer there.
    QJsonArray perInterface;
    for (const auto& [min, max, avg] : pings)
        perInterface.append(QJsonObject { { "minPing", min }, { "maxPing", max }, { "avgPing", avg } });
    return { { "dcId", dcId }, { "city", city }, { "continent", continent }, { "country", "C" }, { "alias", "a" },
        { "region", "" }, { "pingPerInterface", perInterface } };
}

// Tests the display model on results written straight to the store, so no run takes place and
// every ping value is chosen by the test.
class PingForGamesModelTest : public GamesPingTest {
protected:
    // A controller whose last result is `servers` over two interfaces.
    PingForGamesModel& modelOf(const QJsonArray& servers)
    {
        const QJsonObject last { { "appId", 42 }, { "appName", "Game" }, { "duration", 1500 },
            { "timestamp", 1700000000 },
            { "interfaces", QJsonArray { QJsonObject { { "name", "eth0" } }, QJsonObject { { "name", "wlan0" } } } },
            { "servers", servers } };
        // The result is stored before the controller that will read it is made. Its context gets
        // neither apps nor locations, so the display has to be built from the stored text alone.
        EXPECT_TRUE(storage.internetDiagnostic.gamesPingV2.write(QString::fromUtf8(QJsonDocument(last).toJson())));
        auto fresh = std::make_unique<FakeGamesPingContext>();
        fresh->store = &storage;
        display = std::make_unique<GamesPingController>(std::move(fresh));
        // Watches the grouped model from here on and aborts the test at the first broken model
        // rule, such as rows changing without the matching signals. This guards the rebuilds the
        // tests trigger later.
        tester = std::make_unique<QAbstractItemModelTester>(
            display->pingForGamesModel()->groupedServers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The reference is valid only while display holds this controller; another call to modelOf
        // would replace it.
        return *display->pingForGamesModel();
    }
    // Reads the rows through the model's roles, as a view would, and reduces each to its region
    // name and its server ids in display order.
    std::vector<std::pair<QString, std::vector<int>>> groups(PingForGamesModel& model)
    {
        std::vector<std::pair<QString, std::vector<int>>> out;
        auto* grouped = model.groupedServers();
        for (int row = 0; row < grouped->rowCount(); ++row) {
            auto* group = qobject_cast<pingforgames::GroupedServersData*>(
                grouped->data(grouped->index(row), pingforgames::GroupedServersModel::GroupRole).value<QObject*>());
            std::vector<int> ids;
            for (const auto& s : group->servers())
                ids.push_back(s.dcId);
            out.emplace_back(
                grouped->data(grouped->index(row), pingforgames::GroupedServersModel::RegionRole).toString(), ids);
        }
        return out;
    }

    std::unique_ptr<GamesPingController> display;
    // Declared after display so that it is destroyed before the model it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(PingForGamesModelTest, ServersByContinentWithTheirBestPing)
{
    // Berlin gave no answer and is hidden, since EU has servers that did. In SA nobody answered,
    // so the group stays but shows only its first server, Lima, and leaves out Quito.
    auto& model = modelOf({ server("Paris", "EU", { { 10, 30, 20 }, { 0, 0, 0 }, { 20, 40, 30 } }, 1),
        server("Berlin", "EU", { { 0, 0, 0 }, { 0, 0, 0 } }, 2),
        server("Rome", "EU", { { 40, 40, 40 }, { 30, 30, 30 } }, 3),
        server("Lima", "SA", { { 0, 0, 0 }, { 0, 0, 0 } }, 4), server("Quito", "SA", { { 0, 0, 0 } }, 5),
        server("Tokyo", "AS", { { 70, 80, 75 } }, 6) });
    QSignalSpy changed(&model, &PingForGamesModel::displayDataChanged);
    model.rebuildDisplayData();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.appId(), 42);
    EXPECT_EQ(model.appName(), QStringLiteral("Game"));
    EXPECT_EQ(model.duration(), 1500);
    EXPECT_EQ(model.timestamp(), 1700000000);
    ASSERT_EQ(model.interfaces().size(), 2);
    EXPECT_EQ(model.interfaces()[1].name, QStringLiteral("wlan0"));
    // Best ping first: EU (10) before AS (70); the unresponsive SA group last with its first server.
    EXPECT_EQ(groups(model),
        (std::vector<std::pair<QString, std::vector<int>>> { { "EU", { 1, 3 } }, { "AS", { 6 } }, { "SA", { 4 } } }));
    auto* eu = model.groupedServers()->groups().at(0).get();
    // Paris has minimums 10 and 0 on the two real interfaces; the 0 means no answer and is
    // skipped, leaving 10.
    EXPECT_EQ(eu->servers().at(0).minPing, 10) << "the smallest non-zero per-interface minimum";
    EXPECT_EQ(eu->servers().at(0).pingsPerInterface.size(), 2) << "entries beyond the interfaces are ignored";
    EXPECT_TRUE(model.groupedServers()->groups().at(2)->unresponsive());
    // With no reply to go by, the group takes the largest int as its sort key, which puts it
    // behind any measured ping.
    EXPECT_EQ(model.groupedServers()->groups().at(2)->bestPing(), INT_MAX);

    model.setSortingRule(PingForGamesModel::BestPingLast);
    EXPECT_EQ(groups(model).front().first, QStringLiteral("EU")) << "nothing changes before a rebuild";
    model.rebuildDisplayData();
    // The rule turns round both levels: the unresponsive group comes first with its INT_MAX key,
    // and inside EU Rome at 30 now stands before Paris at 10.
    EXPECT_EQ(groups(model),
        (std::vector<std::pair<QString, std::vector<int>>> { { "SA", { 4 } }, { "AS", { 6 } }, { "EU", { 3, 1 } } }));
    model.setSortingRule(PingForGamesModel::ServerRegionAsc);
    model.rebuildDisplayData();
    // Sorting by region name ignores the ping between groups: AS leads although its 70 is slower
    // than the 10 in EU.
    EXPECT_EQ(groups(model),
        (std::vector<std::pair<QString, std::vector<int>>> { { "AS", { 6 } }, { "EU", { 1, 3 } }, { "SA", { 4 } } }));
    model.setSortingRule(PingForGamesModel::ServerRegionDesc);
    model.rebuildDisplayData();
    EXPECT_EQ(groups(model).front().first, QStringLiteral("SA"));
}

TEST_F(PingForGamesModelTest, ACitySearchIsTrimmedLowerCasedAndMatchesAnyPart)
{
    auto& model = modelOf({ server("Paris", "EU", { { 10, 30, 20 } }, 1), server("Berlin", "EU", { { 5, 9, 7 } }, 2),
        server("Lima", "SA", { { 0, 0, 0 } }, 4) });
    // "  PAR " becomes "par" and matches the start of "paris", while "ar" matches in its middle.
    // Berlin contains neither, so it drops out of EU although its ping is better.
    for (const char* filter : { "  PAR ", "ar" }) {
        model.setCitySearchFilter(QString::fromLatin1(filter));
        model.rebuildDisplayData();
        EXPECT_EQ(groups(model), (std::vector<std::pair<QString, std::vector<int>>> { { "EU", { 1 } } })) << filter;
    }
    // Lima does match this text, so it is the missing answer that hides it and not the filter.
    model.setCitySearchFilter(QStringLiteral("lim"));
    model.rebuildDisplayData();
    EXPECT_TRUE(groups(model).empty()) << "an unresponsive group is hidden while a search is typed";
    // An empty filter counts as no search, which brings back the unresponsive SA group next to EU.
    model.setCitySearchFilter(QString());
    model.rebuildDisplayData();
    EXPECT_EQ(groups(model).size(), 2u);
}

TEST_F(PingForGamesModelTest, AnEmptyResultGivesNoGroups)
{
    auto& model = modelOf({});
    // Erased before the next controller is made, so that one finds no stored result at all,
    // whereas the one behind model was given a result whose server list is empty. Both must end
    // with no rows.
    ASSERT_TRUE(storage.internetDiagnostic.gamesPingV2.erase());
    auto fresh = std::make_unique<FakeGamesPingContext>();
    fresh->store = &storage;
    GamesPingController empty(std::move(fresh));
    empty.pingForGamesModel()->rebuildDisplayData();
    EXPECT_EQ(empty.pingForGamesModel()->appId(), 0);
    EXPECT_TRUE(empty.pingForGamesModel()->interfaces().isEmpty());
    EXPECT_EQ(empty.pingForGamesModel()->groupedServers()->rowCount(), 0);
    model.rebuildDisplayData();
    EXPECT_EQ(model.groupedServers()->rowCount(), 0);
}

TEST(GroupedServersData, ServersAndTheGroupSortKey)
{
    pingforgames::GroupedServersData group;
    QSignalSpy servers(&group, &pingforgames::GroupedServersData::serversChanged);
    pingforgames::ServerData a;
    a.minPing = 0;
    pingforgames::ServerData b;
    b.minPing = 12;
    group.setServers({ a, b });
    // The 0 of the first server means no answer; taken as a real ping it would win as the smallest
    // value and put the group ahead of those that replied.
    EXPECT_EQ(group.bestPing(), 12);
    // Lists are compared by content, so passing equal servers again must not emit the signal and
    // make views redraw.
    group.setServers({ a, b });
    EXPECT_EQ(servers.count(), 1) << "an equal list changes nothing";
    group.setServers({ a });
    EXPECT_EQ(group.bestPing(), INT_MAX);
    QSignalSpy expanded(&group, &pingforgames::GroupedServersData::expandedChanged);
    // A new group starts out expanded, so the first toggle collapses it and emits the signal once.
    EXPECT_TRUE(group.expanded());
    group.toggleExpanded();
    EXPECT_FALSE(group.expanded());
    EXPECT_EQ(expanded.count(), 1);
}

} // namespace
