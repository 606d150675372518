// The main road from the user's seat, end to end: the program's window on an X display, driven by
// mouse and keyboard only, signed in to the demo world's local service inside a network namespace
// the test makes; the service's alert as a toast once the home page shows; the demo game picked
// from the library, a server chosen in its region selection, routes applied, the game (a real
// program under the capture library) played boosted through a bridge, its connection on the
// connection page with its details, the boost switched off while it plays, the network analyzer's
// tabs, the settings with a switch of language, and the quit from the window's close button. Qt
// writes no warning on the way, whatever its text: each one would be a line on the user's terminal.

#include "BoostedGameFixture.h"
#include "SignInGreetings.h"
#include "WindowUser.h"

#include "catalogue/qml/AppController.h"

#include <QDateTime>

namespace lifecycletest {
namespace {

// What Qt writes from the program's start to its end is checked as the application ends.
class MainRoadJourney : public BoostedGameTest {
protected:
    // The program as a returning user starts it, its window loaded where the start-up loads it,
    // with the start-up's image providers: the login screen, the runtime pointed at the demo
    // world's service.
    SignedInWindow openLoginWindow()
    {
        service = demoService();
        useFakes = false;
        SignedInWindow shown;
        makeApp(
            { "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" },
            [this](DiskStorage& storage) {
                EXPECT_TRUE(storage.state.generalOnboardingState.write(1));
                app->setServiceFactory(services);
            },
            [&] {
                controller
                    = std::make_unique<LoginController>(AccountContext::current(), storage, protection, thisMachine());
                registerQmlTypes();
                BlurInterface::instance();
                // Its figures refreshed often, so the test waits little for them.
                ConnectionsModel::refreshIntervalMs = 50;
                connections = std::make_unique<ConnectionsModel>();
                shown.images = std::make_unique<StartupImageProviders>();
                shown.engine.reset(createQmlEngine(app.get(), shown.guard.get(), shown.images->parts()));
                loadBundledFonts();
                useBundledTextFaceByDefault();
                shown.engine->load(rootQmlUrl);
                if (shown.engine->rootObjects().size() == 1)
                    shown.main = shown.engine->rootObjects().front()->findChild<QQuickWindow*>(QStringLiteral("main"));
            });
        app->timing.connectionRemovalDelay = 20ms;
        service->connect(*app->clientBase->api);
        return shown;
    }

    bool demoGameOn()
    {
        App* game = AppsRegistry::current() ? AppsRegistry::current()->findApp(kDemoGameId) : nullptr;
        return game && game->is_enabled();
    }

    // The interface's language as the settings' box picks it: its entry in the box's list.
    void pickLanguage(const WindowUser& user, int entry, const QString& code)
    {
        ASSERT_TRUE(user.click(user.waitFor("languageComboBox")));
        ASSERT_TRUE(user.click(user.waitFor(QStringLiteral("comboEntry_%1").arg(entry))));
        EXPECT_TRUE(waitUntil([&] { return AppController::instance()->applicationLanguage() == code; }))
            << AppController::instance()->applicationLanguage().toStdString();
    }

    // What the connection page reads, as the program's start-up gives it.
    std::unique_ptr<ConnectionsModel> connections;
};

TEST_F(MainRoadJourney, ChooseAServerApplyRoutesPlayBoostedAndSeeItMeasured)
{
    if (!insideNamespace()) {
        runInsideNamespace(Display::X);
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto shown = openLoginWindow();
    ASSERT_TRUE(shown.main);
    QQuickWindow* window = shown.main;
    window->show();
    // The keys a person types go to the active window: on an X display it becomes so a moment
    // after it shows.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20'000)) << "the window never became active";
    WindowUser user(window);

    // 1. Signing in with the demo account; the network map completes and the home page shows.
    // The service has an alert waiting, with markup that must stay text.
    service->service().alerts().push(QDateTime::currentSecsSinceEpoch(),
        "(function () { alert.title = 'Maintenance tonight'; alert.content = '<b>Frankfurt</b> restarts at 02:00' })");
    ASSERT_TRUE(user.waitFor("signInButton"));
    ASSERT_TRUE(user.type("emailField", LocalService::demoEmail));
    ASSERT_TRUE(user.type("passwordField", LocalService::demoPassword));
    user.picture("01-login");
    ASSERT_TRUE(user.click("signInButton"));
    // The sign-in's loading screen gives way to the home page once the first network map is done.
    ASSERT_TRUE(user.waitFor("homePage"));
    ASSERT_TRUE(user.pageShown("homePage"));
    EXPECT_EQ(app->getStatus(), AppStatus::Running);
    // What greets the account's first sign-in is read and closed as it comes: the service's
    // messages, the guided tour's welcome card, the provider's offer.
    EXPECT_EQ(closeTheGreetings(user), "");
    for (const char* name : { "notificationsCloseButton", "exploreButton", "ispClaimButton" })
        EXPECT_FALSE(user.find(name)) << name << " still covers the home page";
    // The alert, fetched at the sign-in and held back until the main screen showed, is a toast of
    // its own texts; its cross closes it.
    QQuickItem* alert = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* toast = user.find("toastMessage");
        alert = toast && toast->property("shown").toBool() ? toast : nullptr;
        return alert != nullptr;
    })) << "no toast of the service's alert";
    QQuickItem* title = user.find("toastMessageLabel", alert);
    QQuickItem* content = user.find("toastAuxMessageLabel", alert);
    ASSERT_TRUE(title && content);
    EXPECT_EQ(title->property("text").toString(), "Maintenance tonight");
    EXPECT_EQ(content->property("text").toString(), "<b>Frankfurt</b> restarts at 02:00");
    EXPECT_EQ(content->property("textFormat").toInt(), Qt::PlainText);
    user.picture("02-alert");
    ASSERT_TRUE(user.click(user.find("toastCloseArea", alert)));
    EXPECT_TRUE(waitUntil([&] { return !alert->property("shown").toBool(); }));
    user.picture("02-home");

    // 2. The games library, and the demo game's page from its tile.
    ASSERT_TRUE(user.click(user.waitFor("sidebarEntry_library")));
    ASSERT_TRUE(user.pageShown("gamesLibraryScreen"));
    ASSERT_TRUE(user.type("textFieldSearchLibrary", "Brevano Demo"));
    user.picture("03-library");
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tile = user.find("gameTile_Brevano Demo Game")) != nullptr; }));
    ASSERT_TRUE(user.click(user.find("appMouseArea", tile)));
    ASSERT_TRUE(user.pageShown("gamePageItem"));
    user.picture("04-game-page");

    // 3. The region selection: the manual mode, the game's region, its first server. A new
    // account has measured nothing yet, so the server offers to update its ping first; once the
    // ping is in, the server is picked and the game page comes back.
    ASSERT_TRUE(user.click(user.waitFor("step2")));
    ASSERT_TRUE(user.pageShown("regionSelection"));
    ASSERT_TRUE(user.click(user.find("cardMouseArea", user.waitFor("card_manual"))));
    QQuickItem* continent = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (continent = user.findShowing("rectContinent", "Europe")) != nullptr; }));
    ASSERT_TRUE(user.click(user.find("mouseareaContinent", continent)));
    const auto serverRow = [&] { return user.findShowing("serverRow", "Frankfurt game server 1"); };
    const QRegularExpression milliseconds(QStringLiteral("^\\d+ ms$"));
    const auto serverPing = [&] {
        QQuickItem* ping = serverRow() ? user.find("labelPing", serverRow()) : nullptr;
        return ping ? ping->property("text").toString() : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return serverRow() != nullptr; }));
    if (!milliseconds.match(serverPing()).hasMatch()) {
        EXPECT_EQ(serverPing(), "Update ping");
        ASSERT_TRUE(user.click(user.find("mouseAreaServers", serverRow())));
        ASSERT_TRUE(waitUntil([&] { return milliseconds.match(serverPing()).hasMatch(); }))
            << serverPing().toStdString();
        EXPECT_TRUE(user.find("regionSelection")) << "an update of the ping stays on the page";
    }
    user.picture("05-server-measured");
    ASSERT_TRUE(user.click(user.find("mouseAreaServers", serverRow())));
    QQuickItem* page = user.pageShown("gamePageItem");
    ASSERT_TRUE(page);

    // Back on the game page: the server named, every route's hops measured in milliseconds, the
    // bridges with their route labels, the estimated ping, and "Apply routes" enabled.
    QQuickItem* routeName = user.find("routesConfigLabelText", page);
    ASSERT_TRUE(routeName);
    EXPECT_EQ(routeName->property("text").toString(), "Frankfurt game server 1");
    const auto routeRows = [&] {
        QQuickItem* diagram = user.find("diagram", page);
        return diagram ? user.findAll("routeComponent", diagram) : QList<QQuickItem*>();
    };
    const auto allMeasured = [&] {
        const auto rows = routeRows();
        if (rows.isEmpty())
            return false;
        for (QQuickItem* row : rows) {
            const auto badges = user.findAll("pingValueText", row);
            if (badges.size() < 2)
                return false;
            for (QQuickItem* badge : badges)
                if (!milliseconds.match(badge->property("text").toString()).hasMatch())
                    return false;
        }
        return true;
    };
    QQuickItem* apply = user.find("step6");
    ASSERT_TRUE(apply);
    ASSERT_TRUE(waitUntil([&] { return allMeasured() && apply->isEnabled(); })) << [&] {
        QStringList texts;
        for (QQuickItem* row : routeRows())
            texts << WindowUser::textsOf(row).join(QStringLiteral(" | "));
        return texts.join(QStringLiteral("\n")).toStdString();
    }();
    for (QQuickItem* row : routeRows()) {
        QQuickItem* bridge = user.find("bridgeServerComponent", row);
        ASSERT_TRUE(bridge);
        const QStringList texts = WindowUser::textsOf(bridge);
        EXPECT_TRUE(texts.contains("IPv4 route") || texts.contains("IPv6 route")) << texts.join(", ").toStdString();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
            return t.startsWith("Frankfurt #");
        })) << texts.join(", ").toStdString();
    }
    QQuickItem* estimate = user.find("estimatedPingValue", page);
    ASSERT_TRUE(estimate);
    EXPECT_TRUE(milliseconds.match(estimate->property("text").toString()).hasMatch())
        << estimate->property("text").toString().toStdString();
    user.picture("06-server-picked");
    ASSERT_TRUE(user.click(apply));
    ASSERT_TRUE(waitUntil([&] { return demoGameOn(); }));
    user.picture("07-applied");

    // 4. The game, started boosted: its TCP and UDP echo come back from its server's own
    // address, carried by a bridge.
    auto* gameServer = service->service().relays().gameServer(kFinalServerId);
    ASSERT_TRUE(gameServer);
    const std::string server = "192.168.77.17:" + std::to_string(gameServer->port());
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
    const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);
    capturetest::Game program(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" });
    EXPECT_EQ(program.waitLine("peer="), "peer=" + server) << program.errors();
    const QRegularExpression boosted(QRegularExpression::anchoredPattern(
        QString::fromStdString(R"(round=\d+ tcp=[0-9.]+ udp=[0-9.]+ from=)" + server)));
    ASSERT_TRUE(waitUntil([&] { return matches(boosted, lastLine(program.linesSoFar(), "round=")); })) << lastLine(
        program.linesSoFar(), "round=") << "\n" << program.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "a bridge carried the TCP";
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "and the UDP flow";
    EXPECT_GE(gameServer->counters().connections.load(), 1u);
    EXPECT_GE(gameServer->counters().datagrams.load(), 1u);

    // 5. The connection page lists the game's connections: its bridge, its server, the protocols,
    // bytes both ways and a measured ping; its details open with the RTT chart.
    ASSERT_TRUE(user.click(user.waitFor("sidebarEntry_connections")));
    ASSERT_TRUE(user.pageShown("connectionPageItem"));
    const auto cell = [&](int column) {
        QQuickItem* at = user.find(QStringLiteral("connectionCell_0_%1").arg(column));
        QQuickItem* text = at ? user.find("cellText", at) : nullptr;
        return text ? text->property("text").toString() : QString();
    };
    EXPECT_TRUE(waitUntil([&] { return cell(0) == "Brevano Demo Game"; })) << cell(0).toStdString();
    EXPECT_TRUE(waitUntil([&] { return cell(1).startsWith("Frankfurt #"); }))
        << "the Brevano server, the bridge the route goes through: " << cell(1).toStdString();
    EXPECT_TRUE(cell(2).contains("Frankfurt game server 1") || cell(2).contains("192.168.77.17"))
        << "the game server: " << cell(2).toStdString();
    EXPECT_TRUE(waitUntil([&] { return cell(3) == "TCP/UDP"; })) << "the game's two flows: " << cell(3).toStdString();
    EXPECT_TRUE(waitUntil([&] { return !cell(4).isEmpty() && !cell(5).isEmpty() && !cell(4).startsWith("0 "); }))
        << "bytes sent " << cell(4).toStdString() << ", received " << cell(5).toStdString();
    EXPECT_TRUE(waitUntil([&] { return cell(6).endsWith(" ms") && cell(6) != "0 ms"; })) << cell(6).toStdString();
    user.picture("08-connection-page");
    QQuickItem* details = user.find("detailsGlyph", user.find("connectionCell_0_7"));
    ASSERT_TRUE(user.click(details));
    ASSERT_TRUE(user.pageShown("connectionDetailsPage"));
    QObject* chart = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        chart = user.find("pingChartView");
        return chart && chart->property("count").toInt() >= 2;
    }));
    user.picture("09-connection-details");
    // Its routes: the bridge that carries it.
    ASSERT_TRUE(user.click(user.waitFor("routeDetailsButton")));
    QQuickItem* routes = user.waitFor("routesTable");
    ASSERT_TRUE(routes);
    EXPECT_TRUE(waitUntil([&] {
        const QStringList texts = WindowUser::textsOf(routes);
        return std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Frankfurt #"); });
    })) << WindowUser::textsOf(routes).join(", ").toStdString();
    user.picture("10-connection-routes");

    // 6. The boost switched off in the navigation bar while the game plays, and confirmed: the
    // client keeps running and the game's traffic goes straight to its server.
    QQuickItem* proxySwitch = user.find("proxySwitch");
    ASSERT_TRUE(proxySwitch);
    EXPECT_TRUE(proxySwitch->property("isChecked").toBool());
    ASSERT_TRUE(user.click(proxySwitch));
    // The question is a popup over the window: its buttons are the only ones of their name shown.
    QQuickItem* confirm = user.waitFor("rightButton");
    user.picture("11-turn-off-question");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(app->hasProxy()) << "nothing is switched off before the answer";
    EXPECT_TRUE(WindowUser::textsOf(confirm).contains("Yes, turn off"))
        << WindowUser::textsOf(confirm).join(", ").toStdString();
    ASSERT_TRUE(user.click(confirm));
    ASSERT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    const auto sessionsAfter = bridgeSessions(&service::Bridge::Counters::tcpSessions)
        + bridgeSessions(&service::Bridge::Counters::udpSessions);
    // The boosted TCP connection ends with the proxy; the game's datagrams go on, answered by
    // its server straight.
    const QRegularExpression direct(
        QRegularExpression::anchoredPattern(QString::fromStdString(R"(round=\d+ udp=[0-9.]+ from=)" + server)));
    EXPECT_TRUE(waitUntil([&] { return matches(direct, lastLine(program.linesSoFar(), "round=")); })) << lastLine(
        program.linesSoFar(), "round=") << "\n" << program.errors();
    // A new connection of the game reaches its server without a bridge.
    capturetest::Game again(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" });
    EXPECT_EQ(again.waitLine("peer="), "peer=" + server) << again.errors();
    EXPECT_TRUE(waitUntil([&] { return matches(boosted, lastLine(again.linesSoFar(), "round=")); })) << lastLine(
        again.linesSoFar(), "round=") << "\n" << again.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions)
            + bridgeSessions(&service::Bridge::Counters::udpSessions),
        sessionsAfter)
        << "no bridge carries the game now";
    EXPECT_EQ(app->getStatus(), AppStatus::Running);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(proxySwitch->property("isChecked").toBool());
    user.picture("12-boost-off");

    // 7. The network analyzer, each of its tabs.
    ASSERT_TRUE(user.click(user.waitFor("sidebarEntry_diagnostics")));
    ASSERT_TRUE(user.pageShown("diagnosticsPage"));
    for (const int tab : { 1, 2, 3, 0 }) {
        ASSERT_TRUE(user.click(user.waitFor(QStringLiteral("diagnosticsTab%1").arg(tab))));
        EXPECT_TRUE(waitUntil([&] {
            QQuickItem* stack = user.find("diagnosticsStack");
            return stack && stack->property("currentIndex").toInt() == tab;
        })) << "tab "
            << tab;
    }
    user.picture("13-analyzer");

    // 8. The settings, where the user reads the interface in Russian, the home page too, and goes
    // back to English.
    ASSERT_TRUE(user.click(user.waitFor("sidebarEntry_settings")));
    ASSERT_TRUE(user.pageShown("generalSettingsScreen"));
    ASSERT_NO_FATAL_FAILURE(pickLanguage(user, 3, "ru_RU"));
    user.picture("14-settings-ru");
    ASSERT_TRUE(user.click(user.waitFor("sidebarEntry_home")));
    ASSERT_TRUE(user.pageShown("homePage"));
    EXPECT_TRUE(user.waitFor("bannerPage_0")) << "the home page's banners";
    user.picture("15-home-ru");
    ASSERT_TRUE(user.click(user.waitFor("sidebarEntry_settings")));
    ASSERT_TRUE(user.pageShown("generalSettingsScreen"));
    ASSERT_NO_FATAL_FAILURE(pickLanguage(user, 0, "en_US"));
    user.picture("16-settings");

    // 9. The quit, from the window's close button: the close-time survey, when one comes, is
    // closed too; the client winds down and the window goes, as the program's end takes it.
    ASSERT_TRUE(user.click(user.waitFor("closeArea")));
    waitUntil([&] {
        if (QQuickItem* close = user.find("closeBrevanoBtn"))
            user.click(close);
        return app->quitRequested;
    });
    EXPECT_TRUE(app->quitRequested) << "the close button quit nothing";
    EXPECT_TRUE(waitUntil([&] { return !app->isClientStarted(); }));
    EXPECT_TRUE(delegatesMade(shown.engine.get()));
    shown.engine.reset();
    connections.reset();
    ConnectionsModel::refreshIntervalMs = 1000;
}

} // namespace
} // namespace lifecycletest
