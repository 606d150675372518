// The boosted demo game seen through the program's window, inside the same network namespace as
// the other end-to-end boost tests: the switch-off question with live connections, the
// connection page listing the game live, and a game boosted from its own page's buttons.

#include "BoostedGameFixture.h"
#include "ShellSingletons.h"
#include "app/log/Log.h"
#include "app/qml/QmlConsoleLog.h"

#include <QGuiApplication>

#include <QSqlDatabase>
#include <QSqlQuery>

namespace lifecycletest {
namespace {

// The visual descendant of `root` with this object name (a repeater's items have no QObject parent).
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    for (auto* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// The user turns the boost off in the window while the game's connections are live: the window
// (the turn-off question, the navigation bar's proxy switch) follows the proxy's stop and the
// connections' end without going away.
TEST_F(BoostedGameTest, TurningTheBoostOffWithLiveConnectionsKeepsTheWindow)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);

    auto shown = openSignedInWindow();
    auto* window = shown.main;
    ASSERT_TRUE(window);

    int live = 0;
    QObject::connect(app.get(), &BrevanoApp::connection_created, [&] { ++live; });
    capturetest::Game game(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "50" });
    ASSERT_TRUE(waitUntil([&] { return live == 2; })) << game.errors();
    auto* proxySwitch = itemNamed(window->contentItem(), "proxySwitch");
    ASSERT_TRUE(proxySwitch);
    EXPECT_TRUE(waitUntil([&] { return proxySwitch->property("isChecked").toBool(); }));

    // As the switch does: the question, then its right button, "Yes, turn off?".
    app->stopProxy(true);
    QObject* loader = itemNamed(window->contentItem(), "modalDialogForErrorInterface");
    ASSERT_TRUE(loader);
    QObject* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = loader->property("item").value<QObject*>();
        return dialog && dialog->property("opened").toBool();
    }));
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "rightButtonClicked"));
    ASSERT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    // The views settle over several frames: polish, layout and the connections' removal.
    for (int frame = 0; frame < 20; ++frame) {
        window->grabWindow();
        waitUntil([] { return false; }, 20ms);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(app->connections.empty());
    EXPECT_FALSE(proxySwitch->property("isChecked").toBool());
    shown.engine.reset();
}

// The text of the cell (row, column) of the connection page's table: the text its content shows.
QString tableCellText(QQuickItem* root, int row, int column)
{
    QQuickItem* cell = itemNamed(root, QStringLiteral("connectionCell_%1_%2").arg(row).arg(column));
    QQuickItem* text = cell ? itemNamed(cell, QStringLiteral("cellText")) : nullptr;
    return text ? text->property("text").toString() : QString();
}

// The connection page lists a boosted game live: its row with the game's name, the relay server,
// the protocol, a measured ping and the badge of its further connection, while the game plays.
TEST_F(BoostedGameTest, TheConnectionPageListsABoostedGameLive)
{
    if (!insideNamespace()) {
        runInsideNamespace(Display::X);
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ConnectionsModel::refreshIntervalMs = 50;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);

    // The page's model (the module's singleton ConnectionsModel, the last one made), as the
    // program's start-up gives it.
    ConnectionsModel connections;
    auto shown = openSignedInWindow();
    auto* window = shown.main;
    ASSERT_TRUE(window);
    auto* pages = window->findChild<QObject*>(QStringLiteral("pagesLoader"));
    ASSERT_TRUE(pages);
    ASSERT_TRUE(QMetaObject::invokeMethod(pages, "navigate",
        Q_ARG(QVariant, QStringLiteral("views/ConnectionPage/ConnectionPage.qml")),
        Q_ARG(QVariant, QStringLiteral("ConnectionPage")), Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, false)));
    QQuickItem* root = window->contentItem();
    // The game is on and nothing is captured yet: the page waits.
    ASSERT_TRUE(waitUntil([&] { return itemNamed(root, "connectionsWaitingConnection") != nullptr; }));

    capturetest::Game game(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "50" });
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 0) == demoGame->m_name; })) << game.errors();
    EXPECT_TRUE(waitUntil([&] { return itemNamed(root, "connectionsWaitingConnection") == nullptr; }));
    // The row's other cells may fill a frame later than its first.
    EXPECT_TRUE(waitUntil([&] { return !tableCellText(root, 0, 1).isEmpty(); })) << "the relay server's name";
    // The game's row stands for its TCP connection and its UDP socket: both protocols.
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 3) == "TCP/UDP"; }))
        << tableCellText(root, 0, 3).toStdString();
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 6).endsWith(" ms"); }))
        << tableCellText(root, 0, 6).toStdString();
    // One row for the game, counting its two connections, and a row for each below it.
    EXPECT_TRUE(waitUntil([&] {
        auto* cell = itemNamed(root, "connectionCell_0_0");
        auto* badge = cell ? itemNamed(cell, "connectionsBadgeText") : nullptr;
        return badge && badge->property("text").toString() == "2";
    }));
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 5).contains("\n"); })) << "received bytes and rate";
    // Expanded, each of the game's connections shows below it with its own protocol.
    QQuickItem* tree = itemNamed(root, "connectionsTreeView");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(QMetaObject::invokeMethod(tree, "toggleExpanded", Q_ARG(int, 0)));
    EXPECT_TRUE(waitUntil([&] {
        QStringList below { tableCellText(root, 1, 3), tableCellText(root, 2, 3) };
        below.sort();
        return below == QStringList { "TCP", "UDP" };
    })) << tableCellText(root, 1, 3).toStdString()
        << ", " << tableCellText(root, 2, 3).toStdString();

    EXPECT_TRUE(demoGame->disable());
    EXPECT_TRUE(waitUntil([&] { return itemNamed(root, "connectionsEmptyState") != nullptr; }));
    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    EXPECT_TRUE(delegatesMade(shown.engine.get()));
    shown.engine.reset();
    ConnectionsModel::refreshIntervalMs = 1000;
    // No warning of any text from the window's start to its end (the fixture's, as the
    // application ends): a cell reused for another column, for one, handed a text that column's
    // figures ("Could not convert").
}

// The JavaScript expression evaluated in the context of `item`, as a screen of the window would.
// The user boosts the game from its page in the window: the game's page opened by navigation, an
// automatic region picked (as the region selection writes it), "Apply routes" while the proxy is
// off, then "Enable and Apply Routes" in the dialog that asks: the proxy starts, the game is on
// and its traffic goes through a bridge, and the window moves to the connection page.
TEST_F(BoostedGameTest, AGameIsBoostedFromItsPage)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ASSERT_TRUE(signInToDemoWorld());
    auto* game = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(game);
    ASSERT_FALSE(game->is_enabled());
    ASSERT_FALSE(app->hasProxy());

    // The connection page's model, as the program's start-up gives it.
    ConnectionsModel connections;
    auto shown = openSignedInWindow();
    auto* window = shown.main;
    ASSERT_TRUE(window);
    auto* pages = window->findChild<QObject*>(QStringLiteral("pagesLoader"));
    ASSERT_TRUE(pages);

    const QVariantMap gameData { { "appId", kDemoGameId }, { "gameName", game->m_name }, { "gameIcon", QString() },
        { "category", QString() } };
    ASSERT_TRUE(
        QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QStringLiteral("views/GamePage/GamePage.qml")),
            Q_ARG(QVariant, QStringLiteral("GamePage")), Q_ARG(QVariant, gameData), Q_ARG(QVariant, false)));
    auto* page = pages->property("item").value<QQuickItem*>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->objectName(), "gamePageItem");
    EXPECT_EQ(page->property("appId").toInt(), kDemoGameId);
    EXPECT_EQ(evaluateIn(page, "GamePageController.appId").toInt(), kDemoGameId);
    // The game's servers are known once its pre-load ping run has ended.
    ASSERT_TRUE(waitUntil([&] { return evaluateIn(page, "GamePageController.fsAvailable").toBool(); }));

    // What the region selection writes for an automatic region, then back on this page.
    evaluateIn(page,
        "GamePageController.automaticFs = true; GamePageController.autoFsRegion = 1;"
        "GamePageController.continentSet = true; ShellSession.resetRouteSettings = true");
    auto* apply = itemNamed(page, "step6");
    ASSERT_TRUE(apply);
    ASSERT_TRUE(waitUntil([&] { return apply->isEnabled(); })) << evaluateIn(page,
        "JSON.stringify({ can: GamePageController.canApplyRoutes, routes: GamePageController.routes.length,"
        " diagram: GamePageController.diagramVisible, unavailable: GamePageController.serverUnavailable,"
        " automatic: GamePageController.automaticFs, region: GamePageController.autoFsRegion,"
        " tcp: GamePageController.supportsTcp, udp: GamePageController.supportsUdp,"
        " c: [GamePageController.numTcpRoutesForTcp, GamePageController.numUdpRoutesForTcp,"
        " GamePageController.numTcpRoutesForUdp, GamePageController.numUdpRoutesForUdp] })")
                                                                      .toString()
                                                                      .toStdString();
    EXPECT_TRUE(page->property("movingGradientAnimation").toBool()) << "the choice waits to be applied";

    // The proxy is off: the page asks instead of applying.
    ASSERT_TRUE(QMetaObject::invokeMethod(apply, "clicked"));
    EXPECT_FALSE(game->is_enabled());
    auto* ask = itemNamed(page, "modalProxyDisabled");
    ASSERT_TRUE(ask);
    auto* dialog = ask->property("item").value<QObject*>();
    ASSERT_TRUE(dialog);
    auto* footer = dialog->property("footer").value<QQuickItem*>();
    ASSERT_TRUE(footer);
    auto* confirm = itemNamed(footer, "rightButton");
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(QMetaObject::invokeMethod(confirm, "clicked"));

    EXPECT_TRUE(app->hasProxy());
    EXPECT_TRUE(game->is_enabled());
    EXPECT_EQ(pages->property("currentPage").toString(), "ConnectionPage");
    EXPECT_FALSE(shellHolder(window, "resetRouteSettings")->property("resetRouteSettings").toBool());
    EXPECT_FALSE(shellHolder(window, "overlay")->property("overlay").toBool());

    // The game's traffic now goes through a bridge to its server.
    auto* gameServer = service->service().relays().gameServer(kFinalServerId);
    ASSERT_TRUE(gameServer);
    const std::string server = "192.168.77.17:" + std::to_string(gameServer->port());
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
    capturetest::Game program(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" });
    const QRegularExpression boosted(QRegularExpression::anchoredPattern(
        QString::fromStdString(R"(round=\d+ tcp=[0-9.]+ udp=[0-9.]+ from=)" + server)));
    ASSERT_TRUE(waitUntil([&] { return matches(boosted, lastLine(program.linesSoFar(), "round=")); })) << lastLine(
        program.linesSoFar(), "round=") << "\n" << program.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "a bridge carried the TCP";

    EXPECT_TRUE(game->disable());
    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    shown.engine.reset();
}

// The program with the option debug-banners: the root makes the log window, and a log line that
// carries one of its tags goes from the log, through the writer the start-up adds for the option,
// into that window as typed; a line without a tag does not.
TEST_F(BoostedGameTest, WithDebugBannersTaggedLogLinesReachTheLogWindow)
{
    // A process of its own: the writer stays in the process-wide log.
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    makeApp({ "--skip-update", "--debug-banners" },
        [](DiskStorage& storage) { EXPECT_TRUE(storage.state.generalOnboardingState.write(1)); });
    ASSERT_TRUE(app->debugBanners());
    Log::obtain()->addWriter(QmlConsoleLog::forDebugBanners());
    controller = std::make_unique<LoginController>(AccountContext::current(), storage, protection, thisMachine());
    auto shown = openSignedInWindow(false);
    ASSERT_TRUE(shown.main);
    QQuickWindow* logWindow = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->objectName() == QLatin1String("console"))
                logWindow = qobject_cast<QQuickWindow*>(window);
        return logWindow != nullptr;
    }));
    EXPECT_EQ(logWindow->title(), "Log Window");
    auto* area = logWindow->findChild<QObject*>(QStringLiteral("logList"));
    ASSERT_TRUE(area);
    LOG(info, "[RemoteConfig] Remote configuration applied: <b>14</b> keys");
    LOG(warning, "[Proxy] not one of the window's tags");
    LOG(warning, "[ImagesCache] Slow image answer");
    const auto shownText = [&] {
        QString text;
        QMetaObject::invokeMethod(
            area, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0), Q_ARG(int, area->property("length").toInt()));
        return text;
    };
    // One paragraph each, as typed, in the order logged.
    const QString expected = QStringLiteral("[Info ] [RemoteConfig] Remote configuration applied: <b>14</b> keys")
        + QChar(0x2029) + QStringLiteral("[Warning] [ImagesCache] Slow image answer");
    EXPECT_TRUE(waitUntil([&] { return shownText().contains(expected); })) << shownText().toStdString();
    EXPECT_FALSE(shownText().contains(QStringLiteral("[Proxy]")));
    EXPECT_TRUE(logWindow->isVisible());
    shown.engine.reset();
}

// A wrong password typed into the program's sign-in form, against the local service: the form's
// failure row says "Login failed." with its text, never the generic warning.
TEST_F(BoostedGameTest, AWrongPasswordInTheFormSaysLoginFailed)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    service = std::make_unique<LocalService>(demoWorld());
    useFakes = false;
    makeApp({ "--skip-update" }, [this](DiskStorage& storage) {
        EXPECT_TRUE(storage.state.generalOnboardingState.write(1));
        app->setServiceFactory(services);
    });
    service->connect(*app->clientBase->api);
    controller = std::make_unique<LoginController>(AccountContext::current(), storage, protection, thisMachine());
    auto shown = openSignedInWindow(false);
    auto* window = shown.main;
    ASSERT_TRUE(window);
    // The form is made when it shows: once the application has started without a saved sign-in.
    Q_EMIT controller->appStarted();
    auto* email = window->findChild<QObject*>(QStringLiteral("emailField"));
    auto* password = window->findChild<QObject*>(QStringLiteral("passwordField"));
    auto* button = window->findChild<QObject*>(QStringLiteral("signInButton"));
    ASSERT_TRUE(email && password && button);
    ASSERT_TRUE(email->setProperty("text", QString::fromLatin1(LocalService::demoEmail)));
    ASSERT_TRUE(password->setProperty("text", QStringLiteral("not-the-password")));
    QSignalSpy failed(controller.get(), &LoginController::loginFailed);
    // The client runtime may still be starting: the button is pressed until an attempt runs.
    ASSERT_TRUE(waitUntil([&] {
        if (failed.isEmpty() && !controller->isLoginInProgress())
            QMetaObject::invokeMethod(button, "clicked");
        return !failed.isEmpty();
    }));
    auto* row = window->findChild<QQuickItem*>(QStringLiteral("errorLoginRectangle"));
    auto* text = window->findChild<QObject*>(QStringLiteral("errorCombinedText"));
    ASSERT_TRUE(row && text);
    EXPECT_TRUE(waitUntil([&] { return row->isVisible(); }));
    const QString shownText = text->property("text").toString();
    EXPECT_TRUE(shownText.contains(QStringLiteral("Login failed."))) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains(QStringLiteral("Email or password does not match."))) << shownText.toStdString();
    EXPECT_FALSE(shownText.contains(QStringLiteral("Warning."))) << shownText.toStdString();
    shown.engine.reset();
}

// A game whose stored server the service's map no longer has, through the program's window: the
// map run announces it, the window shows the server-removed notice once the map is done, and its
// "Change server" opens the game's region selection.
TEST_F(BoostedGameTest, AServerTheMapOmitsLeadsFromTheNoticeToTheRegionSelection)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    constexpr int gameId = 116;
    service = std::make_unique<LocalService>(demoWorld());
    useFakes = false;
    makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" }, [this](DiskStorage& storage) {
        EXPECT_TRUE(storage.state.generalOnboardingState.write(1));
        app->setServiceFactory(services);
        storage.withDatabase([](QSqlDatabase& db) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS apps (id INTEGER, property_name TEXT, property_value TEXT)")));
            const std::vector<std::pair<const char*, QVariant>> rows { { "fs_alias", QStringLiteral("nowhere") },
                { "fs_name", QStringLiteral("Old Frankfurt") }, { "fs_country", QStringLiteral("DE") },
                { "enabled", true } };
            for (const auto& [name, value] : rows) {
                query.prepare(QStringLiteral("INSERT INTO apps (id, property_name, property_value) VALUES (?, ?, ?)"));
                query.addBindValue(gameId);
                query.addBindValue(QString::fromLatin1(name));
                query.addBindValue(value);
                ASSERT_TRUE(query.exec());
            }
        });
    });
    const auto data = signIn();
    ASSERT_TRUE(data);
    // The window is up before the map runs, as after a sign-in.
    auto shown = openSignedInWindow();
    auto* window = shown.main;
    ASSERT_TRUE(window);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));

    QObject* loader = itemNamed(window->contentItem(), "modalRegionRemovedDialog");
    ASSERT_TRUE(loader);
    QObject* notice = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        notice = loader->property("item").value<QObject*>();
        return notice && notice->property("opened").toBool();
    }));
    EXPECT_EQ(notice->property("server").toString(), "Old Frankfurt");
    ASSERT_TRUE(QMetaObject::invokeMethod(notice, "changeServer"));

    QObject* pages = itemNamed(window->contentItem(), "pagesLoader");
    ASSERT_TRUE(pages);
    ASSERT_TRUE(waitUntil([&] { return pages->property("currentPage").toString() == "RegionSelection"; }));
    auto* page = pages->property("item").value<QObject*>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->property("appId").toInt(), gameId);
    EXPECT_TRUE(waitUntil([&] { return !loader->property("active").toBool(); }));
    shown.engine.reset();
}

} // namespace
} // namespace lifecycletest
