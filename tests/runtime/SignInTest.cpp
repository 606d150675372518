// A sign-in end to end: the client runtime hosts the routing library, which signs in to the local
// service running in this process and delivers the world's data through its callbacks.
#include "support/RuntimeOnLocalService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <thread>

using testsupport::LocalService;
using testsupport::StartJournal;
using namespace std::chrono_literals;

namespace {

class SignInTest : public testsupport::RuntimeOnLocalService {
protected:
    // Reads the progress on the I/O thread until the start is over; returns every reading.
    std::vector<int> followProgress(std::future<libbrevano::Error>& start)
    {
        std::vector<int> readings;
        auto api = client->api;
        while (start.wait_for(1ms) != std::future_status::ready) {
            if (auto p = client->runAndWait([api] { return api->get_start_progress().get().percent; }))
                readings.push_back(*p);
        }
        if (auto p = client->runAndWait([api] { return api->get_start_progress().get().percent; }))
            readings.push_back(*p);
        return readings;
    }
};

} // namespace

TEST_F(SignInTest, PasswordSignInDeliversTheWorldInOrder)
{
    auto start = startSignIn();
    const auto readings = followProgress(start);
    const auto error = start.get();
    ASSERT_FALSE(error) << error.message();

    ASSERT_FALSE(readings.empty());
    EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()));
    EXPECT_EQ(readings.back(), 100);

    const auto& world = service.world().servers();
    const std::vector<std::string> phases = { "webservices_pinged", "public_key", "encrypted_password",
        "authentication_response", "bridge_server", "final_server", "datacenter", "city", "datacenter_bridges",
        "ip_groups", "app", "community_server", "remote_pings" };
    EXPECT_EQ(journal.phases(), phases);
    EXPECT_EQ(journal.counts["bridge_server"], 9) << "the staging bridge is not a production server";
    EXPECT_EQ(journal.counts["final_server"], static_cast<int>(world.finalServers.size()));
    EXPECT_EQ(journal.counts["datacenter"], static_cast<int>(world.datacenters.size()));
    EXPECT_EQ(journal.counts["city"], static_cast<int>(world.cities.size()));
    EXPECT_EQ(journal.counts["app"], static_cast<int>(world.apps.size()));
    EXPECT_EQ(journal.counts["community_server"], static_cast<int>(world.communityServers.size()));
    EXPECT_EQ(journal.ipGroupCount, world.ipGroups.size());
    EXPECT_EQ(journal.datacenterBridges.size(), world.datacenters.size());
    EXPECT_EQ(journal.pingedWebServices, 1u);
    EXPECT_EQ(journal.remotePingEntries, world.datacenters.size());
    EXPECT_GE(world.apps.size(), 30u);

    // The records carry the world's values.
    EXPECT_EQ(journal.authError, "");
    EXPECT_EQ(journal.email, LocalService::demoEmail);
    EXPECT_EQ(journal.userId, 1001u);
    EXPECT_TRUE(journal.hasPingRule);
    EXPECT_EQ(journal.ispContractName, "Loopback Networks Gamer");
    EXPECT_EQ(journal.bridgeNames.front(), world.bridges.front().name);
    EXPECT_EQ(journal.bridgeIpv4.front(), 0x7F00000Bu); // 127.0.0.11
    EXPECT_EQ(journal.apps.front()->name, world.apps.front()->name);
    EXPECT_EQ(journal.apps.front()->regions.size(), world.apps.front()->regions.size());
    EXPECT_TRUE(journal.apps.front()->has_quality_rules);
    EXPECT_EQ(journal.datacenterSubnetCounts.front(), 1u);
    const auto reply = QJsonDocument::fromJson(QByteArray::fromStdString(journal.replyJson)).object();
    EXPECT_FALSE(reply.value("token").toString().isEmpty());
    EXPECT_EQ(reply.value("user").toObject().value("clientId").toInt(), 1001);

    auto api = client->api;
    EXPECT_EQ(client->runAndWait([api] { return api->get_user_continent(); }),
        std::optional<BREVANO_CONTINENT>(BREVANO_CONTINENT_EUROPE));
    EXPECT_EQ(client->runAndWait([api] { return api->get_access_token(); }),
        std::optional<std::string>(reply.value("token").toString().toStdString()));

    client->stop();
    EXPECT_TRUE(client->isStopping());
}

TEST_F(SignInTest, WrongPasswordEndsWithTheServicesRefusalCode)
{
    auto start = testsupport::spawnStart(*client->ioContext, client->api,
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { "wrong" }));
    ASSERT_EQ(start.wait_for(testsupport::walkStepBound), std::future_status::ready);
    const auto error = start.get();
    EXPECT_EQ(error.message(), "Authentication failed");
    // The code the service refuses credentials with, which the client reads as "Login failed.".
    EXPECT_EQ(journal.authError, "{0421372F-9B40-4D30-B169-C62D30E34E46}");
    EXPECT_EQ(journal.counts["bridge_server"], 0);
    EXPECT_EQ(journal.phases().back(), "authentication_response");
    auto api = client->api;
    EXPECT_EQ(client->runAndWait([api] { return api->get_access_token(); }), std::optional<std::string>(""));
}

TEST_F(SignInTest, StoppingDuringAStartEndsBoth)
{
    std::promise<void> arrived;
    std::promise<void> release;
    auto released = release.get_future().share();
    // The service's thread is held until the end of the test, whatever happens in between.
    struct Releaser {
        std::promise<void>& promise;
        ~Releaser() { promise.set_value(); }
    } releaser { release };
    service.router().set("GET", "/v1/initial_data", [&arrived, released](const service::HttpRequestIn&) {
        arrived.set_value();
        released.wait();
        return service::jsonError(503, "late", "released");
    });
    auto start = testsupport::spawnStart(*client->ioContext, client->api,
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword }));
    ASSERT_EQ(arrived.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);

    auto stopped = std::async(std::launch::async, [this] { client->stop(); });
    EXPECT_EQ(stopped.wait_for(testsupport::walkStepBound), std::future_status::ready) << "stop did not end the start";
    ASSERT_EQ(start.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(start.get().message(), "Operation aborted");
}
