#include "service/World.h"
#include "service/BannersApi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <set>

using service::World;
using service::WorldError;

namespace {

// A small consistent world; cases break one thing in it.
QJsonObject smallWorld()
{
    return QJsonDocument::fromJson(R"({
      "accounts": [{"email": "a@b.test", "password": "p", "userId": 1}],
      "cities": [{"id": 1, "name": "C", "continent": "EU"}],
      "bridges": [{"id": 1, "name": "b1", "ipv4": "127.0.0.11", "firstPort": 47001, "continent": "EU"},
                  {"id": 2, "name": "b2", "ipv4": "127.0.0.12", "firstPort": 47001, "continent": "EU", "branch": "x"}],
      "finalServers": [{"id": 101, "name": "f", "continent": "EU"}],
      "datacenters": [{"id": 1, "cityId": 1, "name": "d", "subnets": ["127.0.1.0/24"], "bridges": [1, 2]}],
      "ipGroups": [{"id": 1, "ranges": ["127.0.1.0/24", "::1"]}],
      "apps": [{"id": 7, "name": "app", "finalServerIds": [101], "datacenterIds": [1]}],
      "communityServers": [{"id": 9, "appId": 7, "name": "cs", "address": "127.0.7.1"}]
    })")
        .object();
}

std::string loadError(const QJsonObject& world)
{
    try {
        World::fromJson(QJsonDocument(world).toJson(), "w.json");
    } catch (const WorldError& e) {
        return e.what();
    }
    return "(loaded)";
}

QJsonObject with(QJsonObject world, const QString& section, int index, const QString& key, const QJsonValue& value)
{
    QJsonArray list = world.value(section).toArray();
    QJsonObject item = list.at(index).toObject();
    item.insert(key, value);
    list.replace(index, item);
    world.insert(section, list);
    return world;
}

} // namespace

TEST(World, ShippedWorldLoads)
{
    const auto world = World::fromFile(testsupport::sourcePath("service/world/default.json"));
    EXPECT_GE(world.servers().apps.size(), 30u);
    EXPECT_GE(world.servers().datacenters.size(), 5u);
    EXPECT_GE(world.servers().bridges.size(), 5u);
    EXPECT_TRUE(world.findAccount("DEMO@brevano.local"));
    EXPECT_GE(world.banners().size(), 1);
    // Every bridge on a loopback address of its own.
    std::set<std::uint32_t> addresses;
    for (const auto& b : world.servers().bridges) {
        EXPECT_EQ(b.ipv4.ipv4() >> 24, 127u) << b.name;
        addresses.insert(b.ipv4.ipv4());
    }
    EXPECT_EQ(addresses.size(), world.servers().bridges.size());
}

// The demo world is the shipped one with its game servers in the demo namespace's range, plus an
// app for the stand-in game.
TEST(World, DemoWorldIsTheShippedWorldInTheNamespaceRange)
{
    const auto shipped = World::fromFile(testsupport::sourcePath("service/world/default.json"));
    const auto demo = World::fromFile(testsupport::sourcePath("service/world/demo.json"));

    ASSERT_EQ(demo.accounts().size(), shipped.accounts().size());
    for (const auto& account : shipped.accounts())
        EXPECT_TRUE(demo.findAccount(account.email)) << account.email;
    ASSERT_EQ(demo.network().bridges.size(), shipped.network().bridges.size());
    for (std::size_t i = 0; i < shipped.network().bridges.size(); ++i)
        EXPECT_EQ(demo.network().bridges[i].ipv4, shipped.network().bridges[i].ipv4);

    ASSERT_EQ(demo.network().gameServers.size(), shipped.network().gameServers.size());
    for (const auto& server : demo.network().gameServers) {
        EXPECT_EQ(server.ipv4 >> 8, 0xc0a84du) << server.name << " is in 192.168.77.0/24";
        // Final servers carry IPv6 there too, on the namespace's unique-local range, but for
        // fra-2, the demo game's IPv4-only region.
        if (server.finalServerId == 102) {
            EXPECT_FALSE(server.ipv6);
        } else if (server.finalServerId) {
            ASSERT_TRUE(server.ipv6) << server.name;
            EXPECT_EQ(server.ipv6->to_string(), "fd00:192:168:77::" + std::to_string(server.ipv4 & 0xff))
                << server.name;
        }
    }
    for (const auto& f : demo.servers().finalServers)
        EXPECT_EQ(f.flag & libbrevano::FINAL_SERVER_FLAG_IPV6, f.id == 102 ? 0 : libbrevano::FINAL_SERVER_FLAG_IPV6)
            << f.name;

    // Bridges relay where the session's rules may send a game: the game servers, and the rest of
    // the datacenters' ranges and IP groups, on this machine only.
    struct Destination {
        const char* address;
        bool relayed;
    };
    for (const auto [address, relayed] : {
             Destination { "192.168.77.17", true }, // a game server
             Destination { "192.168.77.20", true }, // Frankfurt's range, no server there
             Destination { "192.168.77.100", true }, // an IP group's range
             Destination { "192.168.77.200", false }, // outside every range
             Destination { "10.0.0.1", false },
         })
        EXPECT_EQ(demo.network().relaysTo(boost::asio::ip::make_address_v4(address).to_uint()), relayed) << address;
    EXPECT_TRUE(shipped.network().relaysTo(boost::asio::ip::make_address_v4("127.0.1.200").to_uint()));
    // Rules send a game's IPv6 traffic whatever its address: every IPv6 address of this machine.
    for (const auto [address, relayed] : {
             Destination { "fd00:192:168:77::17", true }, // a game server
             Destination { "fd00:192:168:77::200", true }, // the namespace's range, no server there
             Destination { "::1", true }, Destination { "fd00:192:168:78::17", false },
             Destination { "2001:db8::17", false },
             Destination { "::ffff:192.168.77.17", false }, // IPv4 traffic arrives as IPv4
         }) {
        EXPECT_EQ(demo.network().relaysTo(boost::asio::ip::make_address_v6(address)), relayed) << address;
        EXPECT_EQ(shipped.network().relaysTo(boost::asio::ip::make_address(address)), relayed) << address;
    }

    // The demo leaves out the game whose rules are broken on purpose: it would greet every
    // sign-in of a demo with its error.
    std::set<int> shippedApps, demoApps;
    for (const auto& app : shipped.servers().apps)
        if (app->name != "Broken Rules Game")
            shippedApps.insert(app->id);
    const libbrevano::AppRecord* demoGame = nullptr;
    for (const auto& app : demo.servers().apps) {
        demoApps.insert(app->id);
        if (!shippedApps.count(app->id))
            demoGame = app.get();
    }
    EXPECT_TRUE(std::includes(demoApps.begin(), demoApps.end(), shippedApps.begin(), shippedApps.end()));
    EXPECT_EQ(demoApps.size(), shippedApps.size() + 1) << "the demo game and nothing else is added";
    ASSERT_TRUE(demoGame);
    EXPECT_NE(demoGame->rules.find("file: capture_test_game;"), std::string::npos);
}

TEST(World, MalformedWorldsNameWhatIsWrong)
{
    const auto base = smallWorld();
    struct Case {
        QJsonObject world;
        const char* error;
    };
    const Case cases[] = {
        { with(base, "apps", 0, "id", "seven"),
            "w.json: apps[0].id: expected an integer from -2147483648 to 2147483647, "
            "found a string" },
        { with(base, "bridges", 1, "ipv4", "127.0.0"),
            "w.json: bridges[1].ipv4: expected an IPv4 address, found "
            "\"127.0.0\"" },
        { with(base, "cities", 0, "continent", "EUROPE"), "w.json: cities[0].continent: expected a continent code" },
        { with(base, "datacenters", 0, "bridges", QJsonArray { 1, 5 }),
            "w.json: datacenters[0].bridges[1]: no bridge "
            "with id 5" },
        { with(base, "datacenters", 0, "cityId", 3), "w.json: datacenters[0].cityId: no city with id 3" },
        { with(base, "apps", 0, "datacenterIds", QJsonArray { 2 }),
            "w.json: apps[0].datacenterIds[0]: no datacenter with "
            "id 2" },
        { with(base, "bridges", 1, "id", 1), "w.json: bridges[1].id: duplicate id 1" },
        { with(base, "communityServers", 0, "appId", 8), "w.json: communityServers[0].appId: no app with id 8" },
        { with(base, "ipGroups", 0, "ranges", QJsonArray { "10.0.0.0/33" }),
            "w.json: ipGroups[0].ranges[0]: prefix "
            "length 33 is above 32" },
        { with(base, "accounts", 0, "userId", -1), "w.json: accounts[0].userId: expected an integer from 0" },
        { with(base, "finalServers", 0, "name", QJsonValue()),
            "w.json: finalServers[0].name: expected a string, found "
            "null" },
        // Game servers may sit in the demo namespace's range, bridges never; nothing else is served.
        { with(base, "bridges", 0, "ipv4", "192.168.77.11"),
            "w.json: bridges[0].ipv4: 192.168.77.11: only loopback addresses are served" },
        { with(base, "communityServers", 0, "address", "10.0.0.1"),
            "w.json: communityServers[0].address: 10.0.0.1: only loopback addresses and 192.168.77.0/24 are "
            "served" },
        { with(with(base, "finalServers", 0, "address", "127.0.1.5"), "finalServers", 0, "ipv6", "2001:db8::1"),
            "w.json: finalServers[0].ipv6: 2001:db8::1: only ::1 and fd00:192:168:77::/64 are served" },
        { with(base, "finalServers", 0, "ipv6", "fd00::1::2"),
            "w.json: finalServers[0].ipv6: expected an IPv6 address, found \"fd00::1::2\"" },
    };
    for (const auto& c : cases) {
        const std::string error = loadError(c.world);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
    EXPECT_EQ(loadError(base), "(loaded)");
    // Banners are served as they are, but their slugs and locale names are checked.
    QJsonObject banners = base;
    banners.insert("banners",
        QJsonArray {
            QJsonObject { { "slug", "s" }, { "available_locales", QJsonArray { QJsonObject { { "locale", 5 } } } } } });
    EXPECT_EQ(loadError(banners).rfind("w.json: banners[0].available_locales[0].locale: expected a string", 0), 0u)
        << loadError(banners);
    EXPECT_EQ(loadError(with(base, "finalServers", 0, "address", "192.168.77.17")), "(loaded)");
    EXPECT_EQ(loadError(with(with(base, "finalServers", 0, "address", "127.0.1.5"), "finalServers", 0, "ipv6", "::1")),
        "(loaded)");

    try {
        World::fromJson("{\"apps\": [", "broken.json");
        ADD_FAILURE() << "loaded";
    } catch (const WorldError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("broken.json: not JSON: ", 0), 0u) << e.what();
    }
    EXPECT_THROW(World::fromFile("/nonexistent/world.json"), WorldError);
}

// The in-app messages: whole ids, once each, for accounts of the world; the shipped world's go to
// the demo account.
TEST(World, UserMessagesAreCheckedAndAddressed)
{
    QJsonObject base = smallWorld();
    const QJsonObject message { { "id", 1 }, { "timestamp", 5 }, { "type", "dialog" }, { "content_type", "image_url" },
        { "content", "/messages/1.png" }, { "recipients", QJsonArray { "A@b.test" } } };
    QJsonObject second = message;
    second.insert("id", 2);
    base.insert("userMessages", QJsonArray { message, second });
    QJsonObject twice = base;
    twice.insert("userMessages", QJsonArray { message, message });
    struct Case {
        QJsonObject world;
        const char* error;
    };
    const Case cases[] = {
        { twice, "w.json: userMessages[1].id: duplicate message 1" },
        { with(base, "userMessages", 0, "id", 1.5), "w.json: userMessages[0].id: expected an integer" },
        { with(base, "userMessages", 0, "id", -4), "w.json: userMessages[0].id: a message id is not negative" },
        { with(base, "userMessages", 1, "recipients", QJsonArray { "x@b.test" }),
            "w.json: userMessages[1].recipients[0]: no account x@b.test" },
        { with(base, "userMessages", 0, "content", 3), "w.json: userMessages[0].content: expected a string" },
    };
    for (const auto& c : cases) {
        const std::string error = loadError(c.world);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
    const auto world = World::fromJson(QJsonDocument(base).toJson(), "w.json");
    ASSERT_EQ(world.userMessages().size(), 2u);
    EXPECT_EQ(world.userMessages()[0].recipients, std::set<std::string> { "a@b.test" });
    EXPECT_FALSE(world.userMessages()[0].message.contains("recipients"));

    const auto shipped = World::fromFile(testsupport::sourcePath("service/world/default.json"));
    ASSERT_FALSE(shipped.userMessages().empty());
    for (const auto& entry : shipped.userMessages())
        EXPECT_EQ(entry.recipients, std::set<std::string> { "demo@brevano.local" });
}

TEST(World, ServerSelectionFiltersBridges)
{
    const auto world = World::fromJson(QJsonDocument(smallWorld()).toJson(), "w.json");
    struct Case {
        service::ServerSelection selection;
        std::vector<int> bridges;
    };
    const Case cases[] = {
        { {}, { 1 } },
        { { { 2 }, std::nullopt, {} }, {} },
        { { {}, 0u, { "x" } }, { 2 } },
        { { {}, 1u, { "x" } }, { 1, 2 } },
        { { { 1 }, 1u, { "x" } }, { 1 } },
        { { {}, 0u, { "y" } }, {} },
    };
    for (const auto& c : cases) {
        const auto data = world.initialData(c.selection);
        std::vector<int> ids, dcBridges;
        for (const auto& b : data.value("bridges").toArray())
            ids.push_back(b.toObject().value("id").toInt());
        for (const auto& b : data.value("datacenters").toArray().at(0).toObject().value("bridges").toArray())
            dcBridges.push_back(b.toInt());
        EXPECT_EQ(ids, c.bridges);
        EXPECT_EQ(dcBridges, c.bridges);
        EXPECT_EQ(data.value("apps").toArray().size(), 1);
    }
}

// The shipped worlds speak the interface's languages: a user of a translated interface meets no
// banner or survey in another language.
TEST(World, ShippedWorldsCarryTheirContentInEveryLanguage)
{
    const auto locales = [](const QJsonArray& entries) {
        QStringList found;
        for (const auto& entry : entries)
            found.append(entry.toObject().value("locale").toString());
        found.sort();
        return found;
    };
    QStringList all = service::BannersApi::languages();
    all.sort();
    for (const char* path : { "service/world/default.json", "service/world/demo.json" }) {
        const auto world = World::fromFile(testsupport::sourcePath(path));
        for (const auto& banner : world.banners())
            EXPECT_EQ(locales(banner.toObject().value("available_locales").toArray()), all)
                << path << ": banner " << banner.toObject().value("slug").toString().toStdString();
        for (const auto& survey : world.surveys())
            for (const auto& question : survey.toObject().value("questions").toArray())
                EXPECT_EQ(locales(question.toObject().value("available_locales").toArray()), all)
                    << path << ": survey " << survey.toObject().value("slug").toString().toStdString();
    }
}

// A banner is answered with the language's entry alone, or with none when it has no such entry:
// the client then shows its default.
TEST(World, ABannerWithoutTheLanguageComesWithItsDefaultOnly)
{
    QJsonObject world = smallWorld();
    const auto entry = [](const char* locale, const char* label) {
        return QJsonObject { { "locale", locale }, { "primary_action_text", label } };
    };
    world.insert("banners",
        QJsonArray { QJsonObject { { "slug", "both" },
                         { "available_locales", QJsonArray { entry("en_US", "Go"), entry("pt_BR", "Vai") } },
                         { "default_locale", QJsonObject { { "primary_action_text", "Go" } } } },
            QJsonObject { { "slug", "english" }, { "available_locales", QJsonArray { entry("en_US", "Go") } },
                { "default_locale", QJsonObject { { "primary_action_text", "Go" } } } } });
    const service::BannersApi banners(
        std::make_shared<World>(World::fromJson(QJsonDocument(world).toJson(), "w.json")), [] { return 4433; });
    const QJsonArray answer = banners.bannersFor("pt_BR");
    ASSERT_EQ(answer.size(), 2);
    const auto first = answer.at(0).toObject().value("available_locales").toArray();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.at(0).toObject().value("primary_action_text").toString(), "Vai");
    EXPECT_TRUE(answer.at(1).toObject().value("available_locales").toArray().isEmpty());
    EXPECT_EQ(answer.at(1).toObject().value("default_locale").toObject().value("primary_action_text").toString(), "Go");
}
