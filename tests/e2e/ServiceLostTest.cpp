// The service goes away while a game is boosted, and comes back: the whole client inside the
// same network namespace as the other end-to-end boost tests, its window over it. The web
// service stops answering on its port and every bridge loses what it receives, as a service whose
// process has gone looks from the client.

#include "BoostedGameFixture.h"
#include "app/dialogs/ErrorInterface.h"
#include "catalogue/Continents.h"

namespace lifecycletest {
namespace {

// The visual descendant of `root` with this object name.
QQuickItem* descendantNamed(QQuickItem* root, const QString& name)
{
    for (auto* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = descendantNamed(child, name))
            return found;
    }
    return nullptr;
}

// The client tells the user that the service cannot be reached (not that the game's server is
// unavailable: another server cannot help), lets the game play directly meanwhile, says of a
// measurement asked for then that it found nothing, and boosts games again once the service
// answers.
TEST_F(BoostedGameTest, AServiceThatGoesAwayIsToldAndTakenUpAgainWhenItReturns)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    service = std::make_unique<LocalService>(demoWorld());
    useFakes = false;
    makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" }, [this](DiskStorage& storage) {
        EXPECT_TRUE(storage.state.generalOnboardingState.write(1));
        app->setServiceFactory(services);
    });
    app->timing.connectionRemovalDelay = 20ms;
    app->timing.serviceCheckPeriod = 100ms;
    auto relayTiming = app->clientBase->api->get_relay_timing__threadsafe();
    relayTiming.bridgePingTimeout = 300ms;
    relayTiming.socketPingPeriod = 100ms;
    app->clientBase->api->set_relay_timing__threadsafe(relayTiming);
    const auto data = signIn();
    ASSERT_TRUE(data);
    auto shown = openSignedInWindow();
    ASSERT_TRUE(shown.main);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running, 60s));
    demoGame = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(demoGame && demoGame->select_region(1));
    ASSERT_TRUE(demoGame->enable());
    ASSERT_TRUE(app->startProxy());
    auto& relays = service->service().relays();
    auto* gameServer = relays.gameServer(kFinalServerId);
    ASSERT_TRUE(gameServer);
    const QStringList play { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" };
    const QRegularExpression answered(QStringLiteral(R"(^round=\d+ .*udp=[0-9.]+ from=)"));

    capturetest::Game game(nfapi::captureSocketPath(), play);
    const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);
    ASSERT_TRUE(waitUntil([&] { return matches(answered, lastLine(game.linesSoFar(), "round=")); }, 20s))
        << game.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "boosted";
    const auto server = app->sessionNetworkMap()->finalServer(kFinalServerId);
    ASSERT_TRUE(server);

    auto* controller = app->getNetworkMapController();
    QSignalSpy unavailable(ErrorInterface::instance(), &ErrorInterface::displayServiceUnreachable);
    QSignalSpy serverGone(ErrorInterface::instance(), &ErrorInterface::displayFsUnavailable);
    QSignalSpy completed(controller, &services::NetworkMapController::networkMapCompleted);
    service->service().stopWebService();
    for (const auto& bridge : relays.bridges())
        bridge->faults().drop = true;

    // Told, once, with the game's name, in the window.
    ASSERT_TRUE(waitUntil([&] { return unavailable.count() == 1; }, 30s));
    EXPECT_EQ(unavailable.at(0).at(0).toInt(), kDemoGameId);
    EXPECT_EQ(unavailable.at(0).at(1).toString(), demoGame->m_name);
    EXPECT_EQ(serverGone.count(), 0);
    QObject* loader = descendantNamed(shown.main->contentItem(), "modalRegionRemovedDialog");
    ASSERT_TRUE(loader);
    QObject* notice = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            notice = loader->property("item").value<QObject*>();
            return notice && notice->property("opened").toBool();
        },
        20s));
    EXPECT_TRUE(notice && notice->property("serviceUnreachable").toBool());
    EXPECT_EQ(notice ? notice->property("appName").toString() : QString(), demoGame->m_name);
    ASSERT_FALSE(completed.isEmpty());
    EXPECT_FALSE(completed.last().at(0).toBool()) << "a measurement that heard no bridge is no success";

    // The game's new datagrams go to its server directly instead of into a route that is gone.
    const auto linesBefore = game.linesSoFar().size();
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto lines = game.linesSoFar();
            return lines.size() > linesBefore + 3 && matches(answered, lastLine(lines, "round="));
        },
        20s))
        << lastLine(game.linesSoFar(), "round=");

    // A measurement asked for meanwhile (the game page's re-optimization) ends as no success, and
    // says nothing twice.
    completed.clear();
    controller->schedule_ping_for_app(1, demoGame);
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty(); }, 20s));
    EXPECT_FALSE(completed.at(0).at(0).toBool());
    EXPECT_EQ(unavailable.count(), 1);

    // Back: measured again at once, the server has its route, and a game is boosted again.
    completed.clear();
    for (const auto& bridge : relays.bridges())
        bridge->faults().drop = false;
    service->service().startWebService();
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty() && completed.last().at(0).toBool(); }, 30s));
    const auto udpBack = bridgeSessions(&service::Bridge::Counters::udpSessions);
    capturetest::Game later(nfapi::captureSocketPath(), play);
    EXPECT_TRUE(waitUntil([&] { return matches(answered, lastLine(later.linesSoFar(), "round=")); }, 20s))
        << later.errors();
    EXPECT_TRUE(waitUntil([&] { return bridgeSessions(&service::Bridge::Counters::udpSessions) > udpBack; }, 20s))
        << "boosted again";
    EXPECT_EQ(unavailable.count(), 1);
    shown.engine.reset();
}

} // namespace
} // namespace lifecycletest
