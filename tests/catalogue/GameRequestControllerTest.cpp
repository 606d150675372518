// The game request controller over an application with the service fakes: its watch follows the
// proxy's capture engine, whose packet notifications come from a fake source; the request it
// posts to the local service carries the ticked programs with the connections counted for them;
// the service's answers become the three outcomes.
#include "support/LifecycleFixture.h"

#include "catalogue/ProcessPicker.h"
#include "catalogue/qml/GameRequestController.h"
#include "service/GameRequestApi.h"
#include "support/SleeperPrograms.h"
#include "support/capture/FakePacketNotifications.h"
#include "support/services/FakeProxy.h"
#include "tweaks/processes/ProcessImagePath.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <mutex>

namespace lifecycletest {
namespace {

using testsupport::FakePacketNotifications;
namespace ip = boost::asio::ip;

ProxyConn flow(std::uint8_t protocol, const char* local, std::uint16_t localPort, const char* remote,
    std::uint16_t remotePort, unsigned long remoteScope = 0)
{
    ip::address remoteAddress = ip::make_address(remote);
    if (remoteScope) {
        auto v6 = remoteAddress.to_v6();
        v6.scope_id(remoteScope);
        remoteAddress = v6;
    }
    return ProxyConn::fromAddresses(protocol, localPort, remotePort, ip::make_address(local), remoteAddress);
}

class GameRequestControllerTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        factory->configureProxy = [this](testsupport::FakeProxy& proxy) {
            if (!packets)
                packets = std::make_unique<FakePacketNotifications>();
            proxy.packetFilter = packets->engine;
        };
    }

    void TearDown() override
    {
        requests.reset();
        sleepers.reset();
        LifecycleTest::TearDown();
        packets.reset();
    }

    void makeController()
    {
        makeApp();
        requests = std::make_unique<GameRequestController>(nullptr, GameRequestTiming { .requestTimeout = 3s });
    }

    // Runs a copy of sleep named `name`; its process id (the image readable).
    std::uint32_t start(const QString& name) { return sleepers->startCopy(name); }

    // Ticks the row of the executable at `path` in the controller's view.
    void tick(const QString& path)
    {
        auto* model = requests->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (model->data(index, ProcessPickerModel::ExePath).toString() == path) {
                ASSERT_TRUE(model->setData(index, true, Qt::CheckStateRole));
                return;
            }
        }
        FAIL() << "no row for " << path.toStdString();
    }

    // Every body the local service receives at the game-request path, in order.
    void recordBodies()
    {
        auto inner = service->router().find("POST", service::game_requests::path);
        ASSERT_TRUE(inner);
        service->router().set("POST", service::game_requests::path, [this, inner](const service::HttpRequestIn& r) {
            {
                std::lock_guard lock(bodiesMutex);
                bodies.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object());
            }
            return inner(r);
        });
    }

    QJsonObject lastBody()
    {
        std::lock_guard lock(bodiesMutex);
        return bodies.empty() ? QJsonObject() : bodies.back();
    }

    // Sends with `send` and waits for the one outcome.
    std::pair<GameRequestController::Status, QString> outcomeOf(const std::function<bool()>& send)
    {
        QSignalSpy completed(requests.get(), &GameRequestController::requestCompleted);
        EXPECT_TRUE(send());
        EXPECT_TRUE(waitUntil([&] { return completed.count() == 1; }));
        if (completed.count() != 1)
            return { GameRequestController::OtherError, QStringLiteral("no answer") };
        return { completed[0][0].value<GameRequestController::Status>(), completed[0][1].toString() };
    }

    std::unique_ptr<FakePacketNotifications> packets;
    std::unique_ptr<GameRequestController> requests;
    std::unique_ptr<testsupport::SleeperPrograms> sleepers = std::make_unique<testsupport::SleeperPrograms>(dir.path());
    std::mutex bodiesMutex;
    std::vector<QJsonObject> bodies;
};

TEST_F(GameRequestControllerTest, TheWatchNeedsTheProxyAndSwitchesTheNotifications)
{
    makeController();
    requests->startMonitor();
    EXPECT_FALSE(requests->isMonitoring());
    EXPECT_EQ(LogKeeper::count("[GameRequest] The proxy is not running, cannot start", 0), 1);

    // The engine about to start is told to stay silent while nobody watches.
    ASSERT_TRUE(app->startProxy());
    ASSERT_TRUE(packets);
    EXPECT_FALSE(packets->enabled());
    const ProxyConn someFlow = flow(17, "10.0.0.2", 5000, "10.0.0.9", 3074);
    EXPECT_FALSE(packets->outbound(someFlow, 42, 10));

    requests->startMonitor();
    EXPECT_TRUE(requests->isMonitoring());
    EXPECT_TRUE(packets->enabled());
    EXPECT_EQ(LogKeeper::count("[GameRequest] Monitoring started", 4), 1);

    // An engine that starts while the form is open reports at once.
    FakePacketNotifications restarted;
    Q_EMIT app->winpkf_thread_is_about_to_start(restarted.engine);
    EXPECT_TRUE(restarted.enabled());

    requests->stopMonitor();
    EXPECT_FALSE(requests->isMonitoring());
    EXPECT_FALSE(packets->enabled());
    Q_EMIT app->winpkf_thread_is_about_to_start(restarted.engine);
    EXPECT_FALSE(restarted.enabled());

    // The filter reads back escaped; every set is announced.
    QSignalSpy filters(requests.get(), &GameRequestController::filterChanged);
    requests->setFilter(QStringLiteral("game.exe"));
    requests->setFilter(QStringLiteral("game.exe"));
    EXPECT_EQ(requests->filter(), "game\\.exe");
    EXPECT_EQ(filters.count(), 2);
    requests->resetFilter();
    EXPECT_EQ(requests->filter(), "");
    requests->resetFilter();
    EXPECT_EQ(filters.count(), 3);
}

TEST_F(GameRequestControllerTest, TheRequestCarriesTheTickedProgramsWithTheirConnections)
{
    makeController();
    ASSERT_TRUE(signIn());
    recordBodies();
    const auto twinLow = start("request-twin");
    const auto twinHigh = start("request-twin");
    const auto quiet = start("request-quiet");
    const auto unticked = start("request-unticked");
    const QString twinPath = QString::fromStdWString(processImagePath(twinLow));
    const QString quietPath = QString::fromStdWString(processImagePath(quiet));

    ASSERT_TRUE(app->startProxy());
    requests->startMonitor();
    ASSERT_TRUE(requests->isMonitoring());
    QSignalSpy selected(requests.get(), &GameRequestController::numSelectedChanged);
    tick(twinPath);
    tick(quietPath);
    EXPECT_EQ(requests->numSelected(), 2);
    EXPECT_EQ(selected.count(), 2);

    const ProxyConn udp6 = flow(17, "::1", 5000, "2001:db8::1", 3074);
    const ProxyConn tcp4 = flow(6, "10.0.0.2", 50000, "10.0.0.9", 443);
    const ProxyConn scoped = flow(17, "fe80::2", 6000, "fe80::1", 6001, 3);
    const ProxyConn elsewhere = flow(17, "10.0.0.2", 7000, "10.0.0.8", 7001);
    // The higher id reports first: the objects still come in ascending id order.
    ASSERT_TRUE(packets->outbound(tcp4, twinHigh, 10));
    ASSERT_TRUE(packets->outbound(scoped, twinHigh, 0));
    ASSERT_TRUE(packets->outbound(udp6, twinLow, 100));
    ASSERT_TRUE(packets->outbound(udp6, twinLow, 100));
    ASSERT_TRUE(packets->inbound(udp6, twinLow, 50));
    ASSERT_TRUE(packets->inbound(elsewhere, unticked, 70));
    FakePacketNotifications::deliver();

    const auto [status, error] = outcomeOf([&] {
        return requests->requestPrivateServer(
            QStringLiteral("Game"), QStringLiteral("Our Server"), QStringLiteral("https://server.example"));
    });
    EXPECT_EQ(status, GameRequestController::Success);
    EXPECT_EQ(error, "");
    // The request ended the watch; rows and ticks stay.
    EXPECT_FALSE(requests->isMonitoring());
    EXPECT_FALSE(packets->enabled());
    EXPECT_EQ(requests->numSelected(), 2);

    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("official_game_name").toString(), "Game");
    EXPECT_EQ(body.value("private_server_name").toString(), "Our Server");
    EXPECT_EQ(body.value("private_server_website").toString(), "https://server.example");
    EXPECT_FALSE(body.contains("regional_block"));
    const QJsonArray processes = body.value("processes").toArray();
    std::vector<QJsonObject> twins;
    QJsonObject quietObject;
    for (const auto& value : processes) {
        const QJsonObject process = value.toObject();
        if (process.value("name").toString() == "request-twin")
            twins.push_back(process);
        else if (process.value("name").toString() == "request-quiet")
            quietObject = process;
        else
            ADD_FAILURE() << "unexpected process " << process.value("name").toString().toStdString();
    }
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0].value("PID").toInteger(), twinLow);
    EXPECT_EQ(twins[1].value("PID").toInteger(), twinHigh);
    EXPECT_EQ(quietObject.value("PID").toInteger(), quiet);
    EXPECT_TRUE(quietObject.value("connections").toArray().isEmpty());

    const QJsonArray lowConnections = twins[0].value("connections").toArray();
    ASSERT_EQ(lowConnections.size(), 1);
    const QJsonObject first = lowConnections[0].toObject();
    EXPECT_EQ(first.value("protocol").toString(), "IPv6");
    EXPECT_EQ(first.value("transport").toString(), "UDP");
    EXPECT_EQ(first.value("local_address").toString(), "::1");
    EXPECT_EQ(first.value("local_port").toInt(), 5000);
    EXPECT_EQ(first.value("remote_address").toString(), "2001:db8::1");
    EXPECT_EQ(first.value("remote_port").toInt(), 3074);
    EXPECT_EQ(first.value("sent_packets").toInt(), 2);
    EXPECT_EQ(first.value("sent_bytes").toInt(), 200);
    EXPECT_EQ(first.value("received_packets").toInt(), 1);
    EXPECT_EQ(first.value("received_bytes").toInt(), 50);
    EXPECT_GT(first.value("timestamp").toInteger(), 1700000000000LL);
    EXPECT_EQ(first.keys().size(), 11);

    QStringList highRemotes;
    for (const auto& value : twins[1].value("connections").toArray()) {
        const QJsonObject connection = value.toObject();
        highRemotes.append(connection.value("transport").toString() + " " + connection.value("protocol").toString()
            + " " + connection.value("remote_address").toString());
    }
    highRemotes.sort();
    EXPECT_EQ(highRemotes, (QStringList { "TCP IPv4 10.0.0.9", "UDP IPv6 fe80::1%3" }));

    // Packets after the watch ended count for nothing: the next request has the same figures.
    EXPECT_FALSE(packets->outbound(udp6, twinLow, 100));
    const auto second = outcomeOf([&] {
        return requests->requestOfficialGame(
            QStringLiteral("Game"), QStringLiteral("https://game.example"), QStringLiteral("blocked in XY"));
    });
    EXPECT_EQ(second.first, GameRequestController::Success);
    const QJsonObject again = lastBody();
    EXPECT_EQ(again.value("official_website_url").toString(), "https://game.example");
    EXPECT_EQ(again.value("regional_block").toString(), "blocked in XY");
    EXPECT_EQ(again.value("processes").toArray(), processes);
    // A game "not installed" sends no program, however many are ticked (the session's third).
    const auto notInstalled = outcomeOf([&] {
        return requests->requestOfficialGame(QStringLiteral("Game"), QStringLiteral("https://game.example"), {}, false);
    });
    EXPECT_EQ(notInstalled.first, GameRequestController::Success);
    EXPECT_EQ(requests->numSelected(), 2) << "the ticks stay for the other choice";
    EXPECT_EQ(lastBody().value("processes").toArray(), QJsonArray());

    // The service's limit: the fourth request of the session is refused with 429.
    const auto refused = outcomeOf(
        [&] { return requests->requestOfficialGame(QStringLiteral("Game"), QStringLiteral("https://game.example")); });
    EXPECT_EQ(refused.first, GameRequestController::TooManyRequests);
    EXPECT_FALSE(refused.second.isEmpty());

    // Any other refusal is another error.
    service->router().set("POST", service::game_requests::path,
        [](const service::HttpRequestIn&) { return service::jsonError(500, "internal", "broken"); });
    const auto broken = outcomeOf(
        [&] { return requests->requestOfficialGame(QStringLiteral("Game"), QStringLiteral("https://game.example")); });
    EXPECT_EQ(broken.first, GameRequestController::OtherError);
    EXPECT_FALSE(broken.second.isEmpty());
}

TEST_F(GameRequestControllerTest, AnEmptyRequiredTextSendsNothing)
{
    makeController();
    ASSERT_TRUE(app->startProxy());
    requests->startMonitor();
    QSignalSpy completed(requests.get(), &GameRequestController::requestCompleted);
    struct Case {
        std::function<bool()> send;
    };
    const QString x = QStringLiteral("x");
    const Case cases[] = {
        { [&] { return requests->requestOfficialGame({}, x); } },
        { [&] { return requests->requestOfficialGame(x, {}, x); } },
        { [&] { return requests->requestPrivateServer({}, x, x); } },
        { [&] { return requests->requestPrivateServer(x, {}, x); } },
        { [&] { return requests->requestPrivateServer(x, x, {}, x); } },
    };
    for (const auto& c : cases)
        EXPECT_FALSE(c.send());
    EXPECT_EQ(LogKeeper::count("[GameRequest] Official game request has invalid parameters", 0), 5);
    // The watch goes on.
    EXPECT_TRUE(requests->isMonitoring());
    // A whole request is the fence: any answer to those would have come before its own.
    outcomeOf([&] { return requests->requestOfficialGame(x, x); });
    EXPECT_EQ(completed.count(), 1);
}

} // namespace
} // namespace lifecycletest
