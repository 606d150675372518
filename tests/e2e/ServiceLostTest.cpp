// The service goes away while a game is boosted, and comes back: the whole client inside the
// same network namespace as the other end-to-end boost tests, its window over it. The web
// service stops answering on its port and every bridge loses what it receives, as a service whose
// process has gone looks from the client.

#include "BoostedGameFixture.h"
#include "WindowUser.h"
#include "app/dialogs/ErrorInterface.h"
#include "catalogue/Continents.h"
#include "support/SilentPingPort.h"

#include <algorithm>
#include <functional>
#include <optional>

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
// unavailable: another server cannot help), whether its watch or a measurement that heard no
// bridge finds it first, lets the game play directly meanwhile, says of a
// measurement asked for then that it found nothing, and boosts games again once the service
// answers.
TEST_F(BoostedGameTest, AServiceThatGoesAwayIsToldAndTakenUpAgainWhenItReturns)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    SignedInWindow shown;
    auto* gameServer = boostUnderTheWindow(shown);
    ASSERT_TRUE(gameServer);
    auto& relays = service->service().relays();
    const QStringList play { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" };
    const QRegularExpression answered(QStringLiteral(R"(^round=\d+ .*udp=[0-9.]+ from=)"));

    capturetest::Game game(nfapi::captureSocketPath(), play);
    const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);
    ASSERT_TRUE(waitUntil([&] { return matches(answered, lastLine(game.linesSoFar(), "round=")); })) << game.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "boosted";
    const auto server = app->sessionNetworkMap()->finalServer(kFinalServerId);
    ASSERT_TRUE(server);

    auto* controller = app->getNetworkMapController();
    QSignalSpy unavailable(ErrorInterface::instance(), &ErrorInterface::displayServiceUnreachable);
    QSignalSpy serverGone(ErrorInterface::instance(), &ErrorInterface::displayFsUnavailable);
    QSignalSpy completed(controller, &services::NetworkMapController::networkMapCompleted);
    // The pages say the cause told (the game page's empty state and its buttons' hints read it).
    const auto screensSayServiceGone = [&] {
        const QVariantList apps = evaluateIn(shown.main, QStringLiteral("AppController.serviceGoneApps")).toList();
        return apps.size() == 1 && apps.front().toInt() == kDemoGameId;
    };
    // The bridges fall silent first while the web service still answers, as a service held
    // still before its watch finds it silent: a measurement that hears no bridge tells of the
    // service, since no other server could help, and the watch's finding later tells nothing twice.
    for (const auto& bridge : relays.bridges())
        bridge->faults().drop = true;
    controller->schedule_ping_for_app(1, demoGame);
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty(); }));
    EXPECT_FALSE(completed.last().at(0).toBool());
    EXPECT_EQ(unavailable.count(), 1);
    EXPECT_EQ(serverGone.count(), 0) << "the game's server told unavailable while no bridge answered";
    EXPECT_TRUE(waitUntil(screensSayServiceGone)) << "the pages name the server, not the service";
    completed.clear();

    // A picture the window asks of the service from now on is refused, as Qt says.
    expectedQtWarnings << QStringLiteral("QML QQuickImage: Connection refused");
    service->service().stopWebService();
    // The watch finds it silent later, and tells the game nothing twice.
    ASSERT_TRUE(waitUntil([&] { return !app->serviceAnswering(); }));
    EXPECT_EQ(unavailable.count(), 1) << "the watch's finding told the game again";

    // Told, once, with the game's name, in the window.
    ASSERT_TRUE(waitUntil([&] { return unavailable.count() == 1; }));
    EXPECT_EQ(unavailable.at(0).at(0).toInt(), kDemoGameId);
    EXPECT_EQ(unavailable.at(0).at(1).toString(), demoGame->m_name);
    EXPECT_EQ(serverGone.count(), 0);
    QObject* loader = descendantNamed(shown.main->contentItem(), "modalRegionRemovedDialog");
    ASSERT_TRUE(loader);
    QObject* notice = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        notice = loader->property("item").value<QObject*>();
        return notice && notice->property("opened").toBool();
    }));
    EXPECT_TRUE(notice && notice->property("serviceUnreachable").toBool());
    EXPECT_EQ(notice ? notice->property("appName").toString() : QString(), demoGame->m_name);
    // Told without waiting for the measurement of every bridge, which ends later, as no success.
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty(); }));
    EXPECT_FALSE(completed.last().at(0).toBool()) << "a measurement that heard no bridge is no success";

    // The game's new datagrams go to its server directly instead of into a route that is gone.
    const auto linesBefore = game.linesSoFar().size();
    EXPECT_TRUE(waitUntil([&] {
        const auto lines = game.linesSoFar();
        return lines.size() > linesBefore + 3 && matches(answered, lastLine(lines, "round="));
    })) << lastLine(game.linesSoFar(), "round=");

    // A measurement asked for meanwhile (the game page's re-optimization) ends as no success, and
    // says nothing twice.
    completed.clear();
    controller->schedule_ping_for_app(1, demoGame);
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty(); }));
    EXPECT_FALSE(completed.at(0).at(0).toBool());
    EXPECT_EQ(unavailable.count(), 1);

    // Back: measured again at once, the server has its route, and a game is boosted again.
    completed.clear();
    for (const auto& bridge : relays.bridges())
        bridge->faults().drop = false;
    service->service().startWebService();
    ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty() && completed.last().at(0).toBool(); }));
    const auto udpBack = bridgeSessions(&service::Bridge::Counters::udpSessions);
    capturetest::Game later(nfapi::captureSocketPath(), play);
    EXPECT_TRUE(waitUntil([&] { return matches(answered, lastLine(later.linesSoFar(), "round=")); })) << later.errors();
    EXPECT_TRUE(waitUntil([&] { return bridgeSessions(&service::Bridge::Counters::udpSessions) > udpBack; }))
        << "boosted again";
    EXPECT_EQ(unavailable.count(), 1);
    EXPECT_FALSE(screensSayServiceGone());
    shown.engine.reset();
}

// The lines of `game` that report a round, from the `from`th on.
std::vector<std::string> roundsFrom(capturetest::Game& game, std::size_t from)
{
    std::vector<std::string> rounds;
    for (const auto& line : game.linesSoFar())
        if (line.rfind("round=", 0) == 0)
            rounds.push_back(line);
    rounds.erase(rounds.begin(), rounds.begin() + static_cast<std::ptrdiff_t>(std::min(from, rounds.size())));
    return rounds;
}

// The service's process ends while a game plays both ways and another streams at a fast game's
// pace, and a new one starts later on the same ports, having forgotten the session. The games go
// on directly within one answer time, a connection made meanwhile too; however long the service
// stays away, the client asks its bridges again at a bounded pace, tries no further route and
// logs nothing more; the first refusal of the old session signs the user out, and once signed in
// again the game goes through a bridge.
TEST_F(BoostedGameTest, AServiceWhoseProcessEndsLeavesTheGamesDirectUntilItIsBackAndTheUserSignedIn)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    // The routing library's lines go to the log too, as in the program.
    installLibrarySinks();
    // The connection page's model, as the program's start-up gives it.
    ConnectionsModel connections;
    SignedInWindow shown;
    auto* gameServer = boostUnderTheWindow(shown);
    ASSERT_TRUE(gameServer);
    auto& relays = service->service().relays();
    const QString port = QString::number(gameServer->port());
    const QRegularExpression answered(QStringLiteral(R"(^round=\d+ .*udp=[0-9.]+ from=)"));
    const auto isAnswered = [&](const std::string& round) { return matches(answered, round); };
    // The capture library's answer time, shortened; a round that loses its datagram waits two
    // seconds for it, longer than that.
    constexpr int answerTimeMs = 1000;

    QSignalSpy created(app.get(), &BrevanoApp::connection_created);
    capturetest::Game game(
        nfapi::captureSocketPath(), { "play", "192.168.77.17", port, "--interval", "100" }, answerTimeMs);
    std::optional<capturetest::Game> stream(std::in_place, nfapi::captureSocketPath(),
        QStringList { "pace", "192.168.77.17", port, "--hz", "128", "--seconds", "600" }, answerTimeMs);
    ASSERT_TRUE(waitUntil([&] { return isAnswered(lastLine(game.linesSoFar(), "round=")); })) << game.errors();
    ASSERT_TRUE(waitUntil([&] { return created.count() >= 3; }))
        << "the game's connection and flow, and the stream's flow, boosted";

    // Its process ends: every port of its bridges refuses (the relay port of the game's first
    // bridge answers nothing, as a closed one does, and counts what it is asked).
    QSignalSpy routesTried(app.get(), &BrevanoApp::socket_created);
    QSignalSpy measured(app->getNetworkMapController(), &services::NetworkMapController::networkMapCompleted);
    const auto loggedBefore = LogKeeper::lines().size();
    const auto roundsBefore = roundsFrom(game, 0).size();
    // The user is on the game's page when the service goes.
    WindowUser user(shown.main);
    auto* pages = user.object(QStringLiteral("pagesLoader"));
    ASSERT_TRUE(pages);
    const QVariant gamePage = QVariantMap { { QStringLiteral("appId"), kDemoGameId } };
    ASSERT_TRUE(
        QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QStringLiteral("views/GamePage/GamePage.qml")),
            Q_ARG(QVariant, QStringLiteral("GamePage")), Q_ARG(QVariant, gamePage), Q_ARG(QVariant, false)));
    ASSERT_TRUE(waitUntil([&] { return pages->property("currentPage").toString() == "GamePage"; }));
    // The measurement of the service's loss is not the user's: it never covers the window.
    auto* cover = qobject_cast<QQuickItem*>(user.object(QStringLiteral("networkMapScreen")));
    ASSERT_TRUE(cover);
    QSignalSpy covered(cover, &QQuickItem::visibleChanged);
    // A picture the window asks of the service from now on is refused, as Qt says.
    expectedQtWarnings << QStringLiteral("QML QQuickImage: Connection refused");
    service->service().stopAsItsProcessEnds();
    const auto* lost = relays.bridge(1);
    ASSERT_TRUE(lost);
    std::optional<testsupport::SilentPingPort> away(std::in_place, lost->plan().ipv4, lost->relayPort());
    ASSERT_TRUE(away->bound);

    // Within one answer time the game's datagrams go to its server directly: one round lost at
    // most, the last ones answered (rounds already on their way as the service went may still
    // come back through it, as a busy machine orders them).
    std::vector<std::string> rounds;
    ASSERT_TRUE(waitUntil([&] {
        rounds = roundsFrom(game, roundsBefore);
        return rounds.size() >= 3 && std::all_of(rounds.end() - 2, rounds.end(), isAnswered);
    })) << testing::PrintToString(rounds);
    EXPECT_LE(
        std::count_if(rounds.begin(), rounds.end(), [&](const std::string& round) { return !isAnswered(round); }), 1)
        << testing::PrintToString(rounds);

    // A connection made once the client knows the game's routes gone is not taken by the local
    // proxy, which could not carry it: it reaches the game server directly. (A flow's datagrams go
    // directly as soon as its own bridge is found gone; the final server's other bridges are known
    // gone a ping time-out later, which a loaded machine stretches.)
    const App* played = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(played);
    ASSERT_TRUE(waitUntil([&] { return played->unreachable_choice() != nullptr; })) << "the routes known gone";
    const auto triedBefore = routesTried.count();
    capturetest::Game connecting(nfapi::captureSocketPath(), { "tcp", "192.168.77.17", port, "hello" });
    EXPECT_TRUE(connecting.finish()) << connecting.errors();
    EXPECT_EQ(connecting.value("echo"), "hello") << testing::PrintToString(connecting.lines());
    EXPECT_EQ(routesTried.count(), triedBefore) << "no route tried for it";

    // What the window shows meanwhile: the notice of the service's loss over the game's page, the
    // service's own (no other server can help), and no text of success anywhere.
    ASSERT_TRUE(waitUntil([&] {
        QObject* loader = user.object(QStringLiteral("modalRegionRemovedDialog"));
        QObject* notice = loader ? loader->property("item").value<QObject*>() : nullptr;
        return notice && notice->property("opened").toBool() && notice->property("serviceUnreachable").toBool();
    })) << "the service's notice on the game page";
    EXPECT_EQ(pages->property("currentPage").toString(), "GamePage");
    QStringList success;
    const std::function<void(QQuickItem*)> lookAt = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        if (const QString text = item->property("text").toString();
            text.contains(QStringLiteral("successfully"), Qt::CaseInsensitive))
            success << text;
        for (auto* child : item->childItems())
            lookAt(child);
    };
    lookAt(shown.main->contentItem());
    EXPECT_TRUE(success.isEmpty()) << success.join(", ").toStdString();
    // The pages say that the game goes directly: the game page's state and why "Apply routes" is
    // off, the switch of the boost, and the game's card on the connection page.
    const auto shows = [&](const char* name, const char* property, const QString& text) {
        return waitUntil([&] {
            QObject* found = user.object(QString::fromLatin1(name));
            return found && found->property(property).toString() == text;
        });
    };
    EXPECT_TRUE(shows("textTimer", "text", QStringLiteral("Direct connection")));
    EXPECT_TRUE(shows("applyRoutesToolTip", "title",
        QStringLiteral("The Brevano service cannot be reached, so your game goes on over its direct connection. Try "
                       "again once the service answers.")));
    EXPECT_TRUE(shows("step6", "enabled", QStringLiteral("false"))) << "\"Apply routes\" is off";
    EXPECT_TRUE(shows("proxySwitch", "message", QStringLiteral("Direct connection")));
    ASSERT_TRUE(QMetaObject::invokeMethod(pages, "navigate",
        Q_ARG(QVariant, QStringLiteral("views/ConnectionPage/ConnectionPage.qml")),
        Q_ARG(QVariant, QStringLiteral("ConnectionPage")), Q_ARG(QVariant, QVariantMap {}), Q_ARG(QVariant, false)));
    EXPECT_TRUE(waitUntil([&] {
        return user.findShowing(QStringLiteral("cardRoute"), QStringLiteral("Direct connection"));
    })) << "the game's card: "
        << WindowUser::textsOf(user.find(QStringLiteral("connectionBar"))).join(", ").toStdString();

    // However long the service stays away (here until the first bridge was asked ten times more,
    // long after the games went direct and the measurement of the service's loss ended): the
    // bridge is asked no faster than the retry pause, and the client tries no route and logs next
    // to nothing meanwhile, though both games go on sending.
    ASSERT_TRUE(waitUntil([&] { return !measured.isEmpty(); })) << "the service's loss measured";
    EXPECT_TRUE(covered.isEmpty() && !cover->isVisible()) << "the window was covered";
    away->take();
    const auto asked = away->arrivals.size();
    const auto triedHalfway = routesTried.count();
    const auto loggedHalfway = LogKeeper::lines().size();
    const auto directHalfway = gameServer->counters().datagrams.load();
    ASSERT_TRUE(away->waitForPings(asked + 10));
    const auto retry = app->clientBase->api->get_relay_timing__threadsafe().unreachableRetry;
    for (std::size_t i = asked + 1; i < away->arrivals.size(); ++i)
        EXPECT_GE(away->arrivals[i] - away->arrivals[i - 1], retry) << "ask " << i;
    EXPECT_GT(gameServer->counters().datagrams.load(), directHalfway + 100) << "the stream went on, directly";
    EXPECT_EQ(routesTried.count(), triedHalfway);
    const auto lines = LogKeeper::lines();
    EXPECT_LE(trafficLines(lines, loggedHalfway).size(), 2u)
        << testing::PrintToString(trafficLines(lines, loggedHalfway));
    // Over the whole outage: a route tried for each bridge at most, as each one tried takes no
    // further route; a few lines for each of them and for each flow that went direct.
    EXPECT_LE(routesTried.count(), static_cast<int>(relays.bridges().size()));
    EXPECT_LE(trafficLines(lines, loggedBefore).size(), 80u)
        << testing::PrintToString(trafficLines(lines, loggedBefore));
    away.reset();

    // Back, on the same ports, without the session. The old session's first refusal (or the web
    // service's answer that the sign-in expired, whichever comes first) signs the user out; no
    // route is asked for with it after that refusal: a program started once a bridge answers
    // again meets it with its connection, and its flow then goes directly; the game's flow, which
    // went directly, may meet it too as it asks for a route again.
    stream.reset();
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    const auto refusedBefore = bridgeSessions(&service::Bridge::Counters::refused);
    service->service().startAgainWithoutSessions();
    ASSERT_TRUE(
        waitUntil([&] { return !loggedOut.isEmpty() || LogKeeper::count("NetworkMap: BS #1 answers again") > 0; }));
    std::optional<capturetest::Game> later;
    if (loggedOut.isEmpty())
        later.emplace(nfapi::captureSocketPath(), QStringList { "play", "192.168.77.17", port, "--interval", "100" });
    ASSERT_TRUE(waitUntil([&] { return !loggedOut.isEmpty(); })) << "signed out";
    EXPECT_LE(bridgeSessions(&service::Bridge::Counters::refused), refusedBefore + 3)
        << "the new program's connection and flow at most, and the game's flow, which asks again once a bridge "
           "answers";
    EXPECT_EQ(LogKeeper::count("The service reported an expired authentication: signing out"), 1);
    later.reset();

    // Signed in again (the window's sign-in page starts the network map, its pages the boost), the
    // game, which went on directly, goes through a bridge.
    ASSERT_TRUE(waitForStatus(AppStatus::Started));
    const auto relayedBefore = bridgeSessions(&service::Bridge::Counters::udpDatagrams);
    const auto roundsSignedIn = roundsFrom(game, 0).size();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    demoGame = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(demoGame && demoGame->is_enabled());
    ASSERT_TRUE(waitUntil([&] { return app->hasProxy(); }));
    EXPECT_TRUE(game.waitError("running captured again")) << game.errors();
    EXPECT_TRUE(waitUntil([&] {
        const auto since = roundsFrom(game, roundsSignedIn);
        return !since.empty() && isAnswered(since.back())
            && bridgeSessions(&service::Bridge::Counters::udpDatagrams) > relayedBefore;
    })) << "through a bridge: "
        << lastLine(game.linesSoFar(), "round=");
    EXPECT_TRUE(shows("proxySwitch", "message", QStringLiteral("Brevano ON")));
    shown.engine.reset();
}

} // namespace
} // namespace lifecycletest
