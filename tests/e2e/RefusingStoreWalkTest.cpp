// The whole client on a settings file that refuses every write, as a full disk or a file another
// program holds would: the user walks the screens that write, with the mouse and the keyboard, and
// at each step the screen says the refusal, says no success, and shows what is stored. An earlier
// run, on a file that still took writes, left what there is to change: a remembered sign-in and
// the demo game turned on in its first region.

#include "BoostedGameFixture.h"
#include "ShellSingletons.h"
#include "SignInGreetings.h"
#include "WindowUser.h"

#include "LayerEntry.h"
#include "LayerManager.h"
#include "account/SavedCredentials.h"
#include "support/SettingsStoreFixture.h"
#include "support/SleeperPrograms.h"
#include "support/UdpResponder.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

namespace lifecycletest {
namespace {

// What the screens told the user: each snackbar as it was shown (also one shown again under its
// name), and each dialog, toast and notice native code sent. Kinds: "success", "info", "warning",
// "error".
class Notices {
public:
    struct Notice {
        QString kind;
        QString title;
        QString text;
    };

    void watch(QQuickWindow* window)
    {
        auto* manager = window->findChild<LayerManager*>(QStringLiteral("snackbarManager"));
        ASSERT_TRUE(manager);
        QObject::connect(manager, &LayerManager::showRequested, &context, [this](LayerEntry* entry, int) {
            const int type = entry->property("type").toInt();
            seen.push_back({ type == 0 ? QStringLiteral("success")
                    : type == 2        ? QStringLiteral("warning")
                                       : QStringLiteral("info"),
                entry->property("title").toString(), entry->property("supportText").toString() });
        });
        auto* dialogs = ErrorInterface::instance();
        const auto keep = [this](const QString& title, const QString& message, const QString& severity) {
            seen.push_back({ severity, title, message });
        };
        QObject::connect(dialogs, &ErrorInterface::displayDialog, &context,
            [keep](const QString& title, const QString& message, const QString& severity, const QString&,
                const QString&, bool, const QString&) { keep(title, message, severity); });
        QObject::connect(dialogs, &ErrorInterface::displayToast, &context, keep);
        QObject::connect(dialogs, &ErrorInterface::displaySnackbar, &context, keep);
        QObject::connect(dialogs, &ErrorInterface::displayNotification, &context, keep);
    }

    std::vector<Notice> ofKind(std::initializer_list<const char*> kinds) const
    {
        std::vector<Notice> found;
        for (const auto& notice : seen)
            for (const char* kind : kinds)
                if (notice.kind == QLatin1String(kind))
                    found.push_back(notice);
        return found;
    }
    std::vector<Notice> refusals() const { return ofKind({ "warning", "error" }); }
    std::vector<Notice> successes() const { return ofKind({ "success" }); }
    void clear() { seen.clear(); }

    static std::string describe(const std::vector<Notice>& notices)
    {
        QStringList lines;
        for (const auto& notice : notices)
            lines << notice.kind + ": " + notice.title + " / " + notice.text;
        return lines.isEmpty() ? std::string("none") : lines.join(QStringLiteral("; ")).toStdString();
    }

private:
    QObject context;
    std::vector<Notice> seen;
};

class RefusingStoreWalk : public BoostedGameTest {
protected:
    // The earlier run, on a file that took its writes: signed in with the sign-in remembered, the
    // demo game on in its first region; then closed.
    void earlierRun()
    {
        ASSERT_TRUE(signInToDemoWorld());
        App* game = AppsRegistry::current()->findApp(kDemoGameId);
        ASSERT_TRUE(game && game->select_region(1));
        ASSERT_TRUE(game->enable());
        SavedCredentials remembered(storage, protection);
        ASSERT_TRUE(remembered.writeEmail(LocalService::demoEmail));
        ASSERT_TRUE(remembered.storeSessionToken(app->account->token));
        ASSERT_TRUE(storage->general.displayNotifications.write(1));
        closeApp();
    }

    // The program started again over the same file, which now refuses every write, its window
    // loaded where the start-up loads it; the runtime points at the same service.
    SignedInWindow openRefusingWindow()
    {
        SignedInWindow shown;
        makeApp(
            { "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" },
            [this](DiskStorage&) {
                app->setServiceFactory(services);
                // Ahead of the window's automatic sign-in, which the same signal starts.
                QObject::connect(
                    app.get(), &BrevanoApp::started, app.get(), [this] { service->connect(*app->clientBase->api); });
                ASSERT_NO_FATAL_FAILURE(testsupport::refuseEveryWrite(dir.path()));
            },
            [&] {
                controller
                    = std::make_unique<LoginController>(AccountContext::current(), storage, protection, thisMachine());
                registerQmlTypes();
                BlurInterface::instance();
                // What the pages read, as the program's start-up gives them.
                connections = std::make_unique<ConnectionsModel>();
                shown.images = std::make_unique<StartupImageProviders>();
                shown.engine.reset(createQmlEngine(app.get(), shown.guard.get(), shown.images->parts()));
                loadBundledFonts();
                shown.engine->load(rootQmlUrl);
                if (shown.engine->rootObjects().size() == 1)
                    shown.main = shown.engine->rootObjects().front()->findChild<QQuickWindow*>(QStringLiteral("main"));
            });
        app->timing.connectionRemovalDelay = 20ms;
        return shown;
    }

    // The step said the refusal (a warning or an error came) and no success; what it said is kept
    // for the walk's account.
    void expectRefusalSaid(const WindowUser& user, const std::string& step)
    {
        waitUntil([&] { return !notices.refusals().empty() || !notices.successes().empty(); });
        // A success a turn behind the refusal would count too.
        WindowUser::settle();
        EXPECT_FALSE(notices.refusals().empty()) << step << ": no refusal was said";
        EXPECT_TRUE(notices.successes().empty()) << step << ": " << Notices::describe(notices.successes());
        said.emplace_back(step, Notices::describe(notices.refusals()));
        user.picture(QStringLiteral("refusing-%1").arg(said.size(), 2, 10, QLatin1Char('0')));
        // Read, then closed with its cross, so that it covers nothing the next step clicks.
        if (QQuickItem* close = user.find(QStringLiteral("snackbarCloseArea")); close && press(user, close))
            waitUntil([&] { return !user.find(QStringLiteral("snackbarCard")); });
        notices.clear();
    }

    // Opens the combo box and picks its entry `index` with the pointer, as a person picks: the
    // entry named `entryName` and its index, once the list has opened.
    bool pick(
        const WindowUser& user, QQuickItem* box, int index, const QString& entryName = QStringLiteral("comboEntry_"))
    {
        if (!press(user, box))
            return false;
        QQuickItem* entry = nullptr;
        waitUntil([&] {
            auto* popup = box->property("popup").value<QObject*>();
            auto* list = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
            entry = list && popup->property("opened").toBool() ? user.find(entryName + QString::number(index), list)
                                                               : nullptr;
            return entry != nullptr && entry->isEnabled();
        });
        return press(user, entry);
    }

    // Waits for the item to stand still (a drawer slides in, a list opens, a page glides), as a
    // person waits before aiming; false when it does not within the bound, or goes meanwhile (a
    // snackbar at its time).
    static bool standsStill(QQuickItem* item)
    {
        const QPointer<QQuickItem> held(item);
        if (!held)
            return false;
        QPointF last = held->mapToScene(QPointF(0, 0));
        return waitUntil([&] {
            WindowUser::settle();
            if (!held)
                return true;
            const QPointF now = held->mapToScene(QPointF(0, 0));
            return std::exchange(last, now) == now;
        }) && held;
    }
    // A click on the item once it stands still.
    static bool press(const WindowUser& user, QQuickItem* item)
    {
        const QPointer<QQuickItem> held(item);
        const QString name = item ? item->objectName() : QStringLiteral("nothing");
        const bool pressed = standsStill(item) && user.click(held);
        if (!pressed)
            user.picture(QStringLiteral("refusing-missed-") + name);
        return pressed;
    }
    static bool press(const WindowUser& user, const char* name) { return press(user, user.waitFor(name)); }

    // Turns the wheel over the page, down the page or back up it, until the whole item shows, so
    // that a click reaches it.
    static bool bringIntoView(const WindowUser& user, QQuickItem* page, QQuickItem* item)
    {
        if (!item || !page)
            return false;
        QQuickWindow* window = page->window();
        // Below the navigation bar, which lies over the page's top.
        QQuickItem* navbar = user.find(QStringLiteral("navbarHost"));
        const qreal top = navbar ? navbar->mapRectToScene(QRectF(0, 0, navbar->width(), navbar->height())).bottom() : 0;
        const auto whole = [&] {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return user.reachable(item) && box.bottom() < window->height() - 1 && box.top() >= top;
        };
        // The page glides after a turn of the wheel.
        const auto stopped = [&] { return standsStill(item); };
        for (int step = 0; step < 40 && !(stopped() && whole()); ++step) {
            const bool above = item->mapToScene(QPointF(0, 0)).y() < top;
            const QPoint at = page->mapToScene(QPointF(page->width() / 2, page->height() / 2)).toPoint();
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(0, above ? 60 : -60), QPoint(0, above ? 120 : -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
        }
        return stopped() && whole();
    }

    // The game's rows as the file holds them, read over a connection of the test's own.
    QMap<QString, QString> storedRows(int appId)
    {
        QMap<QString, QString> rows;
        const QString connection = QStringLiteral("walk_reader");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QDir(dir.path()).filePath(QStringLiteral("storage.db")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT property_name, property_value FROM apps WHERE id = ?"));
            query.addBindValue(appId);
            EXPECT_TRUE(query.exec());
            while (query.next())
                rows.insert(query.value(0).toString(), query.value(1).toString());
        }
        QSqlDatabase::removeDatabase(connection);
        return rows;
    }

    // What the DNS optimizer needs in the test's namespace: an adapter that is up with a gateway,
    // and the addresses of Cloudflare's resolvers on the loopback.
    static void giveTheNamespaceAnAdapterAndResolvers()
    {
        QProcess ip;
        ip.start(QStringLiteral("sh"),
            { QStringLiteral("-c"),
                QStringLiteral("set -e; ip link add walk0 type veth peer name walk1; ip link set walk1 up; "
                               "ip addr add 192.0.2.2/24 dev walk0; ip link set walk0 up; "
                               "ip route add default via 192.0.2.1 dev walk0; "
                               "ip addr add 1.1.1.1/32 dev lo; ip addr add 1.0.0.1/32 dev lo") });
        ASSERT_TRUE(ip.waitForFinished(testsupport::walkStepBoundMs));
        ASSERT_EQ(ip.exitCode(), 0) << ip.readAllStandardError().toStdString();
    }

    std::unique_ptr<ConnectionsModel> connections;
    Notices notices;
    // Each step with what it said.
    std::vector<std::pair<std::string, std::string>> said;
};

TEST_F(RefusingStoreWalk, EveryScreenThatWritesSaysTheRefusalAndShowsWhatIsStored)
{
    // A walk of three quarters of a minute unloaded, which a loaded machine stretches: each step
    // waits for its own event, and the walk ends when they have.
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ASSERT_NO_FATAL_FAILURE(earlierRun());
    auto shown = openRefusingWindow();
    ASSERT_TRUE(shown.main);
    QQuickWindow* window = shown.main;
    window->show();
    WindowUser user(window);
    ASSERT_NO_FATAL_FAILURE(notices.watch(window));

    // The remembered sign-in signs in by itself, as at every start; the store will not keep its
    // renewed token, and the user reads so once the home page is up.
    ASSERT_TRUE(user.waitFor("homePage"));
    ASSERT_TRUE(user.pageShown("homePage"));
    EXPECT_EQ(app->getStatus(), AppStatus::Running);
    const auto notSignedInAgain = [&] {
        const auto refusals = notices.refusals();
        return std::any_of(refusals.begin(), refusals.end(),
            [](const Notices::Notice& notice) { return notice.title == QLatin1String("Sign-in not saved"); });
    };
    EXPECT_TRUE(waitUntil(notSignedInAgain)) << "the sign-in the store did not keep is not said";
    EXPECT_TRUE(notices.successes().empty()) << Notices::describe(notices.successes());
    said.emplace_back("Start, the remembered sign-in", Notices::describe(notices.refusals()));
    // What greets the sign-in is read and closed as it comes: the service's messages, the guided
    // tour's welcome card, the provider's offer.
    ASSERT_EQ(closeTheGreetings(user), "");
    for (const char* name : { "notificationsCloseButton", "exploreButton", "ispClaimButton" })
        ASSERT_FALSE(user.find(name)) << name << " still covers the home page";
    user.picture("refusing-01-home");
    if (QQuickItem* close = user.find(QStringLiteral("snackbarCloseArea")); close && press(user, close))
        waitUntil([&] { return !user.find(QStringLiteral("snackbarCard")); });
    notices.clear();

    // The home page's connection bar: the demo game, on as stored, switched off.
    App* game = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(game);
    QQuickItem* gameCard = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        gameCard = user.find("cardsConnectionDelegate", user.find("homePage"));
        return gameCard && gameCard->property("appId").toInt() == kDemoGameId;
    })) << "the demo game's card on the home page";
    ASSERT_TRUE(gameCard->property("toggleSwitchChecked").toBool());
    ASSERT_TRUE(press(user, user.find("toggleSwitchSetting", gameCard)));
    expectRefusalSaid(user, "Home, the connection bar's switch");
    EXPECT_TRUE(game->is_enabled()) << "the game runs as stored";
    EXPECT_EQ(storedRows(kDemoGameId).value("enabled"), "1");
    EXPECT_TRUE(gameCard->property("toggleSwitchChecked").toBool()) << "the switch shows the game on, as stored";

    // 1. General settings: the language (at the page's top), each switch, the route choices.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_settings")));
    QQuickItem* settingsPage = user.pageShown("generalSettingsScreen");
    ASSERT_TRUE(settingsPage);
    {
        QQuickItem* box = user.find("languageComboBox", settingsPage);
        ASSERT_TRUE(bringIntoView(user, settingsPage, box));
        // Arabic, which would turn the window right to left.
        ASSERT_TRUE(pick(user, box, 7));
        expectRefusalSaid(user, "General settings, language");
        EXPECT_EQ(box->property("currentValue").toString(), "en_US");
        EXPECT_EQ(storage->user.language.read().toString(), QString());
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(settingsPage->property("title").toString(), "General Settings");
    }

    const struct {
        const char* row;
        StorageSetting& setting;
    } rows[] = {
        { "minimizeBrevanoRow", storage->general.minimizeOnClose },
        { "displayNotificationRow", storage->general.displayNotifications },
        { "serverUnavailableAlertsRow", storage->general.serverUnavailableAlerts },
        { "realTimeOptimizationRow", storage->routes.realtimeOptimization },
        { "smartOptimizationRow", storage->routes.smartOptimization2 },
        { "allowDualRoutesRow", storage->routes.dualBridge },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        QQuickItem* line = user.find(row.row, settingsPage);
        QQuickItem* toggle = line ? user.find("configLineSwitch", line) : nullptr;
        ASSERT_TRUE(bringIntoView(user, settingsPage, toggle));
        const bool stored = row.setting.read().toBool();
        ASSERT_EQ(toggle->property("checked").toBool(), stored);
        ASSERT_TRUE(press(user, toggle));
        expectRefusalSaid(user, std::string("General settings, switch ") + row.row);
        EXPECT_TRUE(waitUntil([&] { return toggle->isEnabled(); }));
        EXPECT_EQ(row.setting.read().toBool(), stored);
        EXPECT_EQ(toggle->property("checked").toBool(), stored) << "the switch shows what is stored";
    }
    // Hardware data monitoring, switched on: nothing is reported of a switch that was not kept.
    {
        QQuickItem* toggle = user.find("hardwareMonitoringSwitch", settingsPage);
        ASSERT_TRUE(bringIntoView(user, settingsPage, toggle));
        const bool stored = storage->sysMonitor.isEnabled.read().toBool();
        ASSERT_EQ(toggle->property("checked").toBool(), stored);
        ASSERT_TRUE(press(user, toggle));
        expectRefusalSaid(user, "General settings, hardware data monitoring");
        EXPECT_EQ(storage->sysMonitor.isEnabled.read().toBool(), stored);
        EXPECT_EQ(toggle->property("checked").toBool(), stored) << "the switch shows what is stored";
    }
    const struct {
        const char* box;
        StorageSetting& setting;
        int index;
        const char* storedId;
    } choices[] = {
        { "accuracyComboBox", storage->routes.optimizationAccuracy, 0, "high" },
        { "protocolComboBox", storage->routes.upperPingProtocols, 2, "auto" },
        { "ipVersionComboBox", storage->routes.lowerPingProtocols, 1, "auto" },
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.box);
        QQuickItem* box = user.find(choice.box, settingsPage);
        ASSERT_TRUE(bringIntoView(user, settingsPage, box));
        const QVariant before = choice.setting.read();
        const QString shownBefore = box->property("displayText").toString();
        ASSERT_TRUE(pick(user, box, choice.index));
        expectRefusalSaid(user, std::string("General settings, choice ") + choice.box);
        EXPECT_EQ(choice.setting.read(), before);
        EXPECT_EQ(box->property("currentValue").toString(), choice.storedId) << "the box shows what is stored";
        EXPECT_EQ(box->property("displayText").toString(), shownBefore);
    }
    // The restart shortcut, switched on and confirmed: the store refuses the combination.
    {
        QQuickItem* toggle = user.find("hotkeyToggleSwitch", settingsPage);
        ASSERT_TRUE(bringIntoView(user, settingsPage, toggle));
        ASSERT_FALSE(storage->tunnelKick.isEnabled.read().toBool());
        ASSERT_TRUE(press(user, toggle));
        ASSERT_TRUE(press(user, user.waitFor("rightButton")));
        expectRefusalSaid(user, "General settings, restart shortcut");
        EXPECT_FALSE(storage->tunnelKick.isEnabled.read().toBool());
        EXPECT_FALSE(toggle->property("checked").toBool()) << "the switch shows what is stored";
    }
    // The packet redirection method.
    {
        QQuickItem* box = user.find("packetsComboBox", settingsPage);
        ASSERT_TRUE(bringIntoView(user, settingsPage, box));
        ASSERT_TRUE(pick(user, box, 2));
        expectRefusalSaid(user, "General settings, redirection method");
        EXPECT_EQ(storage->packetRedirection.method2.read().toString(), "auto");
        EXPECT_EQ(box->property("currentValue").toString(), "auto");
    }
    // "Reset to default", with a setting away from its default since the earlier run.
    {
        ASSERT_TRUE(storage->general.displayNotifications.read().toBool());
        QQuickItem* reset = user.find("resetToDefautsButton", settingsPage);
        ASSERT_TRUE(bringIntoView(user, settingsPage, reset));
        ASSERT_TRUE(press(user, reset));
        ASSERT_TRUE(press(user, user.waitFor("rightButton")));
        // The page waits for the store before it reports; each refused row speaks first.
        ASSERT_TRUE(waitUntil([&] {
            const auto refusals = notices.refusals();
            return std::any_of(refusals.begin(), refusals.end(),
                [](const Notices::Notice& notice) { return notice.title == "Something went wrong!"; });
        })) << Notices::describe(notices.refusals());
        expectRefusalSaid(user, "General settings, reset to default");
        EXPECT_TRUE(storage->general.displayNotifications.read().toBool());
        QQuickItem* toggle = user.find("configLineSwitch", user.find("displayNotificationRow", settingsPage));
        ASSERT_TRUE(toggle);
        EXPECT_TRUE(toggle->property("checked").toBool()) << "the switch shows what is stored";
    }

    // 2. The demo game's page: disabling its routes, resetting its settings, applying another
    // server. The game stays on in its first region, as stored.
    const auto rowsBefore = storedRows(kDemoGameId);
    ASSERT_EQ(rowsBefore.value("enabled"), "1");
    ASSERT_EQ(rowsBefore.value("automatic_fs_region_id"), "1");
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_library")));
    ASSERT_TRUE(user.pageShown("gamesLibraryScreen"));
    ASSERT_TRUE(user.type("textFieldSearchLibrary", "Brevano Demo"));
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tile = user.find("gameTile_Brevano Demo Game")) != nullptr; }));
    ASSERT_TRUE(press(user, user.find("appMouseArea", tile)));
    QQuickItem* gamePage = user.pageShown("gamePageItem");
    ASSERT_TRUE(gamePage);
    const auto gameAsStored = [&] {
        const auto rows = storedRows(kDemoGameId);
        EXPECT_EQ(rows, rowsBefore) << "the game's stored rows";
        EXPECT_TRUE(game->is_enabled()) << "the game runs as stored";
    };
    ASSERT_TRUE(waitUntil([&] { return gamePage->property("showDisableButton").toBool(); }))
        << "the page shows the stored game on";
    ASSERT_TRUE(press(user, user.waitFor("disableButtonMouseArea")));
    expectRefusalSaid(user, "Game page, disable routes");
    gameAsStored();
    EXPECT_TRUE(gamePage->property("showDisableButton").toBool());

    ASSERT_TRUE(press(user, user.waitFor("buttonResetConfigs")));
    ASSERT_TRUE(press(user, user.waitFor("rightButton")));
    expectRefusalSaid(user, "Game page, reset settings");
    gameAsStored();

    // Another server through the region selection, then "Apply routes".
    ASSERT_TRUE(press(user, user.waitFor("step2")));
    ASSERT_TRUE(user.pageShown("regionSelection"));
    ASSERT_TRUE(press(user, user.find("cardMouseArea", user.waitFor("card_manual"))));
    QQuickItem* continent = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (continent = user.findShowing("rectContinent", "Europe")) != nullptr; }));
    ASSERT_TRUE(press(user, user.find("mouseareaContinent", continent)));
    const auto serverRow = [&] { return user.findShowing("serverRow", "Frankfurt game server 1"); };
    const QRegularExpression milliseconds(QStringLiteral("^\\d+ ms$"));
    const auto serverPing = [&] {
        QQuickItem* ping = serverRow() ? user.find("labelPing", serverRow()) : nullptr;
        return ping ? ping->property("text").toString() : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return serverRow() != nullptr; }));
    if (!milliseconds.match(serverPing()).hasMatch()) {
        ASSERT_TRUE(press(user, user.find("mouseAreaServers", serverRow())));
        ASSERT_TRUE(waitUntil([&] { return milliseconds.match(serverPing()).hasMatch(); }));
    }
    ASSERT_TRUE(press(user, user.find("mouseAreaServers", serverRow())));
    gamePage = user.pageShown("gamePageItem");
    ASSERT_TRUE(gamePage);
    QQuickItem* apply = user.find("step6", gamePage);
    ASSERT_TRUE(apply);
    ASSERT_TRUE(waitUntil([&] { return apply->isEnabled(); }));
    notices.clear();
    ASSERT_TRUE(press(user, apply));
    expectRefusalSaid(user, "Game page, apply routes");
    gameAsStored();
    // The page shows what the game keeps, its first region, not the refused server.
    EXPECT_TRUE(waitUntil([&] { return gamePage->property("routeText").toString() == QStringLiteral("Europe"); }))
        << gamePage->property("routeText").toString().toStdString();

    // 3. The traffic shaper, switched on. Nothing is left unapplied on the game page: it is left
    // without a question.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_traffic_shaper")));
    ASSERT_TRUE(user.pageShown("trafficShaperPage"));
    ASSERT_TRUE(press(user, user.waitFor("trafficShaperPowerButton")));
    expectRefusalSaid(user, "Traffic shaper, turn on");
    EXPECT_FALSE(storage->trafficShaper.isEnabled.read().toBool());
    EXPECT_TRUE(user.find("trafficShaperInitialState")) << "the page shows the shaper off, as stored";
    EXPECT_FALSE(user.find("bandwidthDrawer")) << "no measurement for a shaper that is off";

    // 4. PC boost: a running program onto the RAM cleaner's allow list.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_performance_boost")));
    QQuickItem* boost = user.pageShown("performanceBoostPage");
    ASSERT_TRUE(boost);
    ASSERT_TRUE(press(user, user.waitFor("tabButton1")));
    QQuickItem* addApp = user.waitFor("addAppButton");
    ASSERT_TRUE(bringIntoView(user, boost, addApp));
    const QString listBefore = storage->ramOptimizer.exceptionsJson.read().toString();
    // A program of the user's own that runs meanwhile.
    testsupport::SleeperPrograms programs(dir.path());
    programs.startCopy(QStringLiteral("walk-tool"));
    ASSERT_TRUE(press(user, addApp));
    QQuickItem* process = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* row = nullptr;
        for (QQuickItem* each : user.findAll("processRow"))
            if (WindowUser::textsOf(each).join(" ").contains("walk-tool"))
                row = each;
        process = row ? user.find("processCheckBox", row) : nullptr;
        return process != nullptr;
    }));
    ASSERT_TRUE(press(user, process));
    ASSERT_TRUE(press(user, user.waitFor("addToAllowListButton")));
    expectRefusalSaid(user, "PC boost, allow list add");
    EXPECT_EQ(storage->ramOptimizer.exceptionsJson.read().toString(), listBefore);
    EXPECT_TRUE(waitUntil([&] { return !user.find("addAppDrawer"); }));
    EXPECT_EQ(bool(user.find("allowListTable")), !listBefore.isEmpty()) << "the allow list shows what is stored";

    // The community servers: a server's heart, to make it a favourite.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_community_servers")));
    QQuickItem* community = user.pageShown("communityServers");
    ASSERT_TRUE(community);
    {
        QQuickItem* card = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (card = user.find("communityServerCard", community)) != nullptr; }));
        QQuickItem* heart = user.find("favoritesIconMouseArea", card);
        ASSERT_TRUE(bringIntoView(user, community, heart));
        const QVariant favouritesBefore = storage->communityServers.favorite.read();
        QQuickItem* icon = user.find("favoritesIcon", card);
        ASSERT_TRUE(icon);
        const bool favourite = icon->property("favorite").toBool();
        ASSERT_TRUE(press(user, heart));
        expectRefusalSaid(user, "Community servers, favourite");
        EXPECT_EQ(storage->communityServers.favorite.read(), favouritesBefore);
        EXPECT_EQ(icon->property("favorite").toBool(), favourite) << "the heart shows what is stored";
    }

    // Multi Internet, switched on.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_multi_internet")));
    ASSERT_TRUE(user.pageShown("multiInternetPage"));
    ASSERT_FALSE(storage->replication.isEnabled.read().toBool());
    ASSERT_TRUE(press(user, user.waitFor("multiInternetPowerButton")));
    expectRefusalSaid(user, "Multi Internet, turn on");
    EXPECT_FALSE(storage->replication.isEnabled.read().toBool());
    EXPECT_TRUE(user.find("initialStatePanel")) << "the page shows Multi Internet off, as stored";

    // 5. The network analyzer: the real-time monitoring's hosts, the tools' settings.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_diagnostics")));
    QQuickItem* analyzer = user.pageShown("diagnosticsPage");
    ASSERT_TRUE(analyzer);
    ASSERT_TRUE(press(user, user.waitFor("diagnosticsTab0")));
    if (QQuickItem* power = user.find("powerButton", user.find("offStatePanel")))
        ASSERT_TRUE(press(user, power));
    QQuickItem* settingsButton = user.waitFor("settingsButton");
    ASSERT_TRUE(bringIntoView(user, analyzer, settingsButton));
    ASSERT_TRUE(press(user, settingsButton));
    QQuickItem* host2 = user.waitFor("comboInetHost2");
    ASSERT_TRUE(host2);
    const QString hostBefore = host2->property("displayText").toString();
    const QVariant storedHostBefore = storage->internetDiagnostic.inetHost2.read();
    ASSERT_TRUE(pick(user, host2, 3, QStringLiteral("hostRow")));
    expectRefusalSaid(user, "Network analyzer, real-time host");
    EXPECT_EQ(host2->property("displayText").toString(), hostBefore) << "the box shows the host in force";
    EXPECT_EQ(storage->internetDiagnostic.inetHost2.read(), storedHostBefore);
    ASSERT_TRUE(press(user, user.waitFor("settingsCloseButton")));

    ASSERT_TRUE(press(user, user.waitFor("diagnosticsTab3")));
    QQuickItem* toolSettings = user.waitFor("settingsBtn");
    ASSERT_TRUE(bringIntoView(user, analyzer, toolSettings));
    ASSERT_TRUE(press(user, toolSettings));
    ASSERT_TRUE(user.type("intervalText", "1500"));
    ASSERT_TRUE(press(user, user.waitFor("rightButton")));
    expectRefusalSaid(user, "Network analyzer, tools' settings");
    EXPECT_EQ(storage->internetDiagnostic.mtrIntervalMs.read().toInt(), 1000);
    ASSERT_TRUE(press(user, toolSettings));
    QQuickItem* interval = user.waitFor("intervalText");
    ASSERT_TRUE(interval);
    EXPECT_EQ(interval->property("text").toString(), "1000") << "the dialog shows what is stored";
    ASSERT_TRUE(press(user, user.waitFor("settingsCloseMouse")));

    // 6. PC boost's DNS optimizer: a measured resolver chosen in place of the system's own
    // servers. The namespace gets what the optimizer needs: an adapter with a gateway (of the
    // documentation range, leading nowhere) and Cloudflare's resolvers on its loopback, answering.
    ASSERT_NO_FATAL_FAILURE(giveTheNamespaceAnAdapterAndResolvers());
    const auto answerAny = [](const QByteArray& query) -> std::vector<QByteArray> {
        const std::vector<std::uint8_t> bytes(query.begin(), query.end());
        const dns::MessageReader reader(bytes);
        const auto header = reader.header();
        const auto question = reader.question(dns::headerSize);
        if (!header || !question)
            return {};
        dns::Header h;
        h.id = header->id;
        h.flags = 0x8180;
        h.questions = 1;
        h.answers = 1;
        const std::uint8_t address[] = { 192, 0, 2, 10 };
        const auto message = dns::MessageWriter()
                                 .header(h)
                                 .question(dns::joinLabels(question->name), dns::typeA)
                                 .record(dns::headerSize, dns::typeA, dns::classIn, 60, { address, 4 })
                                 .take();
        return { QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size())) };
    };
    testsupport::UdpResponder primaryResolver(answerAny, QHostAddress(QStringLiteral("1.1.1.1")), 53);
    testsupport::UdpResponder secondaryResolver(answerAny, QHostAddress(QStringLiteral("1.0.0.1")), 53);
    ASSERT_EQ(primaryResolver.port(), 53);
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_performance_boost")));
    boost = user.pageShown("performanceBoostPage");
    ASSERT_TRUE(boost);
    ASSERT_TRUE(press(user, user.waitFor("tabButton2")));
    QQuickItem* cloudflare = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QQuickItem* row : user.findAll("dnsRow"))
            if (user.findShowing("rowName", "Cloudflare", row))
                cloudflare = user.find("chooseButton", row);
        return cloudflare && cloudflare->isEnabled();
    })) << "Cloudflare measured";
    const QVariant pairBefore = storage->dnsOptimizer.sysPrimaryDns.read();
    QQuickItem* currentName = user.find("currentName");
    ASSERT_TRUE(currentName);
    const QString inUseBefore = currentName->property("text").toString();
    ASSERT_TRUE(bringIntoView(user, boost, cloudflare));
    ASSERT_TRUE(press(user, cloudflare));
    expectRefusalSaid(user, "PC boost, DNS optimizer choice");
    EXPECT_EQ(storage->dnsOptimizer.sysPrimaryDns.read(), pairBefore);
    EXPECT_EQ(currentName->property("text").toString(), inUseBefore) << "the servers in use are still the system's";

    // Last, the sign-out: the remembered sign-in cannot be erased, and the user reads so.
    ASSERT_TRUE(press(user, user.waitFor("sidebarEntry_profile")));
    QQuickItem* profile = user.pageShown("profileScreen");
    ASSERT_TRUE(profile);
    ASSERT_TRUE(press(user, user.waitFor("buttonLogOutMouseArea")));
    ASSERT_TRUE(press(user, user.waitFor("rightButton")));
    expectRefusalSaid(user, "Profile, sign-out");
    EXPECT_TRUE(user.waitFor("signInButton"));

    std::cout << "---- steps and what they said ----\n";
    for (const auto& [step, text] : said)
        std::cout << step << " | " << text << "\n";
    shown.engine.reset();
    connections.reset();
}

} // namespace
} // namespace lifecycletest
