// Where a connection's game server is: the routing library answers from the geolocation table of
// the sign-in data that the local service takes from its world file; anything it cannot place
// gives the empty text.
#include "monitoring/connection/Connection.h"
#include "monitoring/views/GeolocationCache.h"
#include "support/RuntimeOnLocalService.h"
#include "support/StubBridgePool.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThreadPool>

using testsupport::LocalService;

namespace {

// The shipped world, placing also the demo world's game servers: those have IPv6 addresses.
std::shared_ptr<const service::World> worldWithDemoLocations()
{
    const auto read = [](const char* path) {
        QFile file(testsupport::sourcePath(path));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("cannot read ") + path);
        return QJsonDocument::fromJson(file.readAll()).object();
    };
    auto world = read("service/world/default.json");
    auto locations = world.value("geolocations").toArray();
    for (const auto& location : read("service/world/demo.json").value("geolocations").toArray())
        locations.append(location);
    world.insert("geolocations", locations);
    return std::make_shared<service::World>(
        service::World::fromJson(QJsonDocument(world).toJson(), "default.json with the demo locations"));
}

class ConnectionGeolocation : public testsupport::RuntimeOnLocalService {
protected:
    ConnectionGeolocation()
        : RuntimeOnLocalService(worldWithDemoLocations())
    {
    }

    QString textFor(const std::string& server)
    {
        auto connection = testsupport::stubConnection(5);
        connection->remote_address = boost::asio::ip::make_address(server);
        return connection->geolocation_text(*client);
    }
};

TEST_F(ConnectionGeolocation, TheWorldsTablePlacesTheGameServer)
{
    EXPECT_EQ(textFor("127.0.1.1"), "") << "before a sign-in the library has no table: its error gives no text";
    signIn();
    struct Case {
        const char* server;
        const char* text;
    };
    const Case cases[] = {
        { "127.0.1.1", "DE Frankfurt" },
        { "127.0.6.3", "AU Sydney" },
        { "::ffff:127.0.2.1", "GB London" }, // looked up as 127.0.2.1
        { "10.9.9.9", "" }, // no prefix holds it: a library error
        // One game server reads alike over IPv4 and IPv6.
        { "192.168.77.17", "DE Frankfurt" },
        { "fd00:192:168:77::17", "DE Frankfurt" },
        { "fd00:192:168:77::49", "US Ashburn" },
        { "fd00:192:168:77::51", "US Ashburn" },
        { "fd00:192:168:77::199", "" }, // past the demo world's servers
        { "fd00::17", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textFor(c.server), QString::fromLatin1(c.text)) << c.server;

    client->stop();
    EXPECT_EQ(textFor("127.0.1.1"), "") << "a stopped runtime answers nothing";
}

} // namespace

namespace {

// The views' cache asks the library off the GUI thread, once per address, and keeps the answer.
TEST_F(ConnectionGeolocation, TheCacheAnswersLaterAndThenAtOnce)
{
    signIn();
    GeolocationCache cache;
    QSignalSpy resolved(&cache, &GeolocationCache::resolved);
    const auto server = boost::asio::ip::make_address("::ffff:127.0.1.1");
    EXPECT_FALSE(cache.text(server, client)) << "the first ask only starts the lookup";
    EXPECT_FALSE(cache.text(boost::asio::ip::make_address("127.0.1.1"), client)) << "one lookup per address";
    ASSERT_TRUE(resolved.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(resolved.at(0).at(0).toString(), "127.0.1.1");
    EXPECT_EQ(resolved.at(0).at(1).toString(), "DE Frankfurt");
    EXPECT_EQ(cache.text(server, nullptr), QString("DE Frankfurt")) << "kept: no runtime needed any more";
    QCoreApplication::processEvents();
    EXPECT_EQ(resolved.count(), 1);
    EXPECT_FALSE(cache.text(boost::asio::ip::make_address("fd00:192:168:77::33"), client)) << "IPv6 is looked up too";
    ASSERT_TRUE(resolved.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(resolved.at(1).at(1).toString(), "GB London");

    client->stop();
    QSignalSpy none(&cache, &GeolocationCache::resolved);
    EXPECT_FALSE(cache.text(boost::asio::ip::make_address("127.0.6.3"), client));
    // The lookup's task has ended and what it queued is delivered.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(testsupport::walkStepBoundMs));
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
    EXPECT_EQ(none.count(), 0) << "a stopped runtime answers nothing";
    EXPECT_FALSE(cache.text(boost::asio::ip::make_address("127.0.6.3"), nullptr)) << "and nothing is kept";
}

} // namespace
