// The application controller's links and files: which addresses open, the portal's
// authenticated links against the local service (answer, refusal, bad answer, replaced and
// cancelled requests), the origin check that keeps the token at the portal, the text export,
// the main window's resize and the desktop notifications' tray icon.
#include "support/LifecycleFixture.h"

#include "app/services/TrackEvents.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/scanner/GenericScanner.h"
#include "service/PortalApi.h"
#include "support/InstalledGames.h"
#include "support/services/FakeRemoteConfig.h"
#include "support/services/FakeTrackEvents.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <QUrl>
#include <QWindow>

namespace lifecycletest {
namespace {

class AppControllerLinksTest : public LifecycleTest {
protected:
    void makeController(std::vector<std::string> options = { "--skip-update" }, AppControllerTiming timing = {})
    {
        makeApp(std::move(options));
        links = std::make_unique<AppController>(nullptr, timing);
        links->setUrlOpener([this](const QUrl& url) {
            opened.append(url.toString());
            return openerWorks;
        });
    }

    void TearDown() override
    {
        links.reset();
        if (registry) {
            AppsRegistry::releaseCurrent();
            registry = nullptr;
        }
        LifecycleTest::TearDown();
    }

    std::vector<std::pair<int, QVariantMap>> portalErrors() const
    {
        std::vector<std::pair<int, QVariantMap>> found;
        for (const auto& event : factory->trackEvents->events)
            if (event.first == static_cast<int>(services::TrackEvent::APP_SYSTEM_PORTAL_API_REQUEST_ERROR))
                found.push_back(event);
        return found;
    }

    std::unique_ptr<AppController> links;
    QStringList opened;
    bool openerWorks = true;
    AppsRegistry* registry = nullptr;
};

TEST_F(AppControllerLinksTest, OnlyAllowedAddressesOpen)
{
    makeController();
    const QString folder = dir.path();
    ASSERT_TRUE(links->exportTextFile(dir.file("saved.txt"), QStringLiteral("x")));

    // A discovered game's executable may be started by its file address: the game as the generic
    // scanner finds it, a name with capitals and blanks that its normalised form does not keep.
    testsupport::InstalledGames machine;
    const QString executable = machine.file(QStringLiteral("Games/My Game #2/Game.exe"));
    machine.compatibilityEntry(executable);
    GenericScanner scanner(machine.registry);
    scanner.scan();
    const auto found = scanner.findDiscovered(L"my game #2\\game.exe");
    ASSERT_TRUE(found && found->uri);
    registry = new AppsRegistry(nullptr);
    AppsRegistry::setCurrent(registry);
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 7;
    auto* game = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
    game->m_discovered = *found;
    registry->apps.insert(7, game);

    struct Case {
        QString address;
        bool opens;
    };
    const Case cases[] = {
        { "https://example.com/page?x=1", true },
        { "http://example.com", true },
        { "HTTPS://example.com", true },
        { "https:///no-host", false },
        { "steam://rungameid/570", true },
        { "com.epicgames.launcher://apps/fn?action=launch", true },
        { QUrl::fromLocalFile(folder).toString(), true },
        { QUrl::fromLocalFile(dir.file("saved.txt")).toString(), false },
        { QString::fromStdString(*found->uri), true },
        { QUrl::fromLocalFile(executable).toString(), true },
        { QUrl::fromLocalFile(machine.file(QStringLiteral("Games/My Game #2/Other.exe"))).toString(), false },
        { QUrl::fromLocalFile(executable.toLower()).toString(), false },
        { "file:///etc/passwd", false },
        { "file:///usr/bin", false },
        { "javascript:alert(1)", false },
        { "ftp://example.com/file", false },
        { "mailto:someone@example.com", false },
        { "ms-settings:network", false },
        { "/usr/bin/xterm", false },
        { "", false },
    };
    for (const auto& c : cases) {
        opened.clear();
        const int refusals = LogKeeper::count("[AppController] Refused to open an address");
        links->openUrl(c.address);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.address.toStdString();
        EXPECT_EQ(LogKeeper::count("[AppController] Refused to open an address"), refusals + (c.opens ? 0 : 1))
            << c.address.toStdString();
    }
}

TEST_F(AppControllerLinksTest, AHandlerThatCannotStartShowsTheFailedDialogWithoutTheQuery)
{
    makeController();
    openerWorks = false;
    links->openUrl(QStringLiteral("https://example.com/page?ticket=secret"));
    EXPECT_EQ(LogKeeper::count("Error: Failed - Could not open URL https://example.com/page in your browser."), 1);
    EXPECT_EQ(LogKeeper::count("secret"), 0);
}

// The web runtime's pages come from the login service: they pass the same allow-list as every
// link, and a browser that cannot start is the caller's to report, not a dialog.
TEST_F(AppControllerLinksTest, TheWebRuntimesOpenerUsesTheAllowList)
{
    EXPECT_FALSE(AppController::openForWebRuntime(QUrl("https://example.com/recaptcha")));
    EXPECT_EQ(LogKeeper::count("[AppController] Refused to open a web page before the controller exists"), 1);
    makeController();
    ASSERT_EQ(AppController::instance(), links.get());
    struct Case {
        const char* address;
        bool browserStarts;
        bool opens;
        bool result;
    };
    const Case cases[] = {
        { "https://example.com/recaptcha?k=1", true, true, true },
        { "https://example.com/recaptcha", false, true, false },
        { "https:///no-host", true, false, false },
        { "http:relative", true, false, false },
        { "file:///etc/passwd", true, false, false },
        { "steam://rungameid/570", true, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        openerWorks = c.browserStarts;
        const int refusals = LogKeeper::count("[AppController] Refused to open an address");
        EXPECT_EQ(AppController::openForWebRuntime(QUrl(c.address)), c.result);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        EXPECT_EQ(LogKeeper::count("[AppController] Refused to open an address"), refusals + (c.opens ? 0 : 1));
    }
    EXPECT_EQ(LogKeeper::count("Could not open URL"), 0);
}

// The token goes only where the portal is: a path that moves the address to another host or
// port is not sent (the fallback opens at once, no request, no event).
TEST_F(AppControllerLinksTest, TheTokenIsSentOnlyToThePortalsOrigin)
{
    makeController({ "--skip-update", "--portalapi", "127.0.0.1" });
    app->setWebServices({ { QStringLiteral("127.0.0.1"), 1 } });
    auto* config = factory->latest.remoteConfig.data();
    ASSERT_TRUE(config);
    config->valid = true;
    config->viaWsCdn = false;
    app->account = std::make_shared<Account>();
    app->account->token = QStringLiteral("session-token");
    ASSERT_EQ(app->getPortalApiBaseUrl(), "https://127.0.0.1");

    struct Case {
        QString authPath;
        bool sent;
    };
    const Case cases[] = {
        { ".evil.example/steal", false },
        { "@evil.example/steal", false },
        { ":8443/other-port", false },
        { "/v1/auth/link?page=/account", true },
    };
    for (const auto& c : cases) {
        opened.clear();
        factory->trackEvents->events.clear();
        const int refusals = LogKeeper::count("openAuthenticatedUrl: the address leaves the portal");
        links->openAuthenticatedUrl(c.authPath, QStringLiteral("https://example.com/fallback"));
        if (!c.sent) {
            EXPECT_EQ(LogKeeper::count("openAuthenticatedUrl: the address leaves the portal"), refusals + 1)
                << c.authPath.toStdString();
            EXPECT_EQ(opened, QStringList { "https://example.com/fallback" }) << c.authPath.toStdString();
            EXPECT_TRUE(portalErrors().empty());
            continue;
        }
        // Sent to port 443 of loopback, where nothing listens: a network failure.
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); })) << c.authPath.toStdString();
        EXPECT_EQ(opened, QStringList { "https://example.com/fallback" });
        const auto errors = portalErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].second.value("api_endpoint").toString(), "/v1/auth/link");
        EXPECT_EQ(errors[0].second.value("http_status").toString(), "0");
        EXPECT_EQ(errors[0].second.value("error_type").toString(), "network");
        EXPECT_EQ(errors[0].second.value("is_via_wscdn").toString(), "false");
        EXPECT_FALSE(errors[0].second.value("error_message").toString().isEmpty());
    }
}

TEST_F(AppControllerLinksTest, WithoutAnAccountTheFallbackOpensAtOnce)
{
    makeController();
    links->openAuthenticatedUrl(
        QStringLiteral("/v1/auth/link?page=/account"), QStringLiteral("https://example.com/in"));
    EXPECT_EQ(opened, QStringList { "https://example.com/in" });
    EXPECT_TRUE(portalErrors().empty());
}

// The screens' public addresses and the community link come from the same settings: a
// deployment that sets the web site moves both.
TEST_F(AppControllerLinksTest, TheScreensLinksComeFromTheSettings)
{
    makeController();
    EXPECT_EQ(links->serviceLinks().value(QStringLiteral("webSite")).toString(), "https://www.brevano.com");
    EXPECT_TRUE(storage->signIn.webSiteUrl.write(QStringLiteral("https://site.test/")));
    EXPECT_TRUE(storage->signIn.chatInviteUrl.write(QStringLiteral("https://chat.test/invite/abc")));
    EXPECT_TRUE(storage->signIn.supportEmail.write(QStringLiteral("help@site.test")));
    EXPECT_TRUE(storage->signIn.tournamentSignUpUrl.write(QStringLiteral("https://site.test/cup")));
    const QVariantMap configured = links->serviceLinks();
    EXPECT_EQ(configured.value(QStringLiteral("webSite")).toString(), "https://site.test/");
    EXPECT_EQ(configured.value(QStringLiteral("chatInvite")).toString(), "https://chat.test/invite/abc");
    EXPECT_EQ(configured.value(QStringLiteral("supportEmail")).toString(), "help@site.test");
    EXPECT_EQ(configured.value(QStringLiteral("tournamentSignUp")).toString(), "https://site.test/cup");
    EXPECT_EQ(links->getCommunityNetworkUrl(), "https://site.test/community-network");
}

// Against the local service's portal, signed in: its link opens; a refused token, an answer
// without a text "url", a replaced and a cancelled request each end as they should.
TEST_F(AppControllerLinksTest, AuthenticatedLinksAgainstThePortal)
{
    makeController();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(app->account && !app->account->token.isEmpty());
    const QString fallback = QStringLiteral("https://example.com/fallback");
    const QString path = QStringLiteral("/v1/auth/link?page=/account");
    auto waitOpened = [&] { return waitUntil([&] { return !opened.isEmpty(); }); };

    // The portal's one-time link.
    links->openAuthenticatedUrl(path, fallback);
    ASSERT_TRUE(waitOpened());
    ASSERT_EQ(opened.size(), 1);
    const QUrl link(opened[0]);
    EXPECT_EQ(link.path(), "/portal/account");
    EXPECT_TRUE(link.query().startsWith("ticket="));
    EXPECT_TRUE(portalErrors().empty());

    // Two quick calls: only the second one's answer opens.
    opened.clear();
    links->openAuthenticatedUrl(QStringLiteral("/v1/auth/link?page=/first"), fallback);
    links->openAuthenticatedUrl(QStringLiteral("/v1/auth/link?page=/second"), fallback);
    ASSERT_TRUE(waitOpened());
    // The first was aborted as the second went out; what its end queued is delivered here.
    ASSERT_TRUE(testsupport::passTimers(0ms));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrl(opened[0]).path(), "/portal/second");

    // Cancelled before the answer: nothing opens; a second cancel does nothing.
    opened.clear();
    links->openAuthenticatedUrl(path, fallback);
    links->cancelAuthenticatedUrl();
    links->cancelAuthenticatedUrl();
    ASSERT_TRUE(testsupport::passTimers(0ms)); // what the abort queued
    EXPECT_TRUE(opened.isEmpty());

    // An answer whose "url" is a number: the inspector's complaint, the fallback, no event.
    service->router().set("POST", service::portal::linkPath, [](const service::HttpRequestIn&) {
        return service::HttpResponseOut { 200, "application/json", R"({"url": 5})" };
    });
    // Not cleared: this call's opening is also the fence of the cancelled one's.
    const int warnings = LogKeeper::count("[AppController] openAuthenticatedUrl: ", 1);
    links->openAuthenticatedUrl(path, fallback);
    ASSERT_TRUE(waitOpened());
    EXPECT_EQ(opened, QStringList { fallback });
    EXPECT_EQ(LogKeeper::count("[AppController] openAuthenticatedUrl: ", 1), warnings + 1);
    EXPECT_TRUE(portalErrors().empty());
    service->router().restoreDefaults();

    // An answer whose link is not HTTPS on the service's host: the fallback, the ticket unopened.
    for (const char* link : { "http://127.0.0.1/portal/account?ticket=1", "https://elsewhere.example/portal?ticket=1",
             "javascript:alert(1)" }) {
        SCOPED_TRACE(link);
        service->router().set("POST", service::portal::linkPath, [link](const service::HttpRequestIn&) {
            return service::HttpResponseOut { 200, "application/json", std::string(R"({"url": ")") + link + R"("})" };
        });
        opened.clear();
        links->openAuthenticatedUrl(path, fallback);
        ASSERT_TRUE(waitOpened());
        EXPECT_EQ(opened, QStringList { fallback });
    }
    service->router().restoreDefaults();

    // A token the portal does not know: HTTP 401, one event, the fallback.
    app->account->token = QStringLiteral("not-a-session");
    opened.clear();
    links->openAuthenticatedUrl(QStringLiteral("/v1/auth/link?page=/x"), fallback);
    ASSERT_TRUE(waitOpened());
    EXPECT_EQ(opened, QStringList { fallback });
    const auto errors = portalErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].second.value("api_endpoint").toString(), "/v1/auth/link");
    EXPECT_EQ(errors[0].second.value("http_status").toString(), "401");
    EXPECT_EQ(errors[0].second.value("error_type").toString(), "http");
    EXPECT_EQ(errors[0].second.value("is_via_wscdn").toString(), "true");
}

TEST_F(AppControllerLinksTest, ExportWritesLocalPathsAndFileUrlsOnly)
{
    makeController();
    const QString text = QStringLiteral("ping 12 ms\nhost é\n");
    struct Case {
        QString address;
        QString written; // the file expected, empty when refused
    };
    const Case cases[] = {
        { dir.file("plain.txt"), dir.file("plain.txt") },
        { QUrl::fromLocalFile(dir.file("url.txt")).toString(), dir.file("url.txt") },
        { "", "" },
        { "https://example.com/report.txt", "" },
        { "ftp://example.com/report.txt", "" },
        { QUrl::fromLocalFile(dir.file("missing/folder/x.txt")).toString(), "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(links->exportTextFile(c.address, text), !c.written.isEmpty()) << c.address.toStdString();
        if (!c.written.isEmpty()) {
            EXPECT_EQ(testsupport::readFile(c.written), text.toUtf8()) << c.address.toStdString();
        }
    }
    // Nothing was written beside the test's folder under a name taken from the refused ones.
    EXPECT_FALSE(QFile::exists(QStringLiteral("report.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("https:")));
}

TEST_F(AppControllerLinksTest, ResizeMovesTheLeftEdgeOrChangesTheWidth)
{
    makeController();
    QWindow window;
    window.setGeometry(100, 50, 800, 600);
    app->setMainWindow(&window);
    links->resizeWindow(10, 0, true, false);
    EXPECT_EQ(window.geometry(), QRect(110, 50, 790, 600));
    links->resizeWindow(-10, 0, false, false);
    EXPECT_EQ(window.geometry(), QRect(110, 50, 800, 600));
    links->resizeWindow(0, 20, false, true);
    EXPECT_EQ(window.geometry(), QRect(110, 70, 800, 580));
    app->setMainWindow(nullptr);
    links->resizeWindow(10, 10, true, true);
    EXPECT_EQ(window.geometry(), QRect(110, 70, 800, 580));
}

// The notifications' icon is the controller's: one however many show, hidden after the last one's
// time, and gone with the controller (a program that ended while one showed kept it and its icon).
TEST_F(AppControllerLinksTest, NotificationsShareOneIconThatEndsWithTheController)
{
    using namespace std::chrono_literals;
    makeController({ "--skip-update" }, AppControllerTiming { .notificationShown = 300ms });
    links->showNotification(QStringLiteral("Running"), QStringLiteral("Game (42)"));
    links->showNotification(QStringLiteral("Route changed"), QStringLiteral("Frankfurt"));
    const auto icons = links->findChildren<QSystemTrayIcon*>();
    ASSERT_EQ(icons.size(), 1);
    QPointer<QSystemTrayIcon> icon = icons.front();
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !icon->isVisible(); }, testsupport::walkStepBoundMs));

    links->showNotification(QStringLiteral("Running"), QStringLiteral("Game (42)"));
    EXPECT_TRUE(icon->isVisible());
    links.reset();
    EXPECT_TRUE(icon.isNull());
}

} // namespace
} // namespace lifecycletest
