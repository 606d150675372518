// The in-game overlay's controller over a desktop the test scripts: which games are supported,
// when the overlay shows and hides as windows come to front, the game's screen, process and ping,
// and the games' overlay switches.
#include "app/builtin/ForegroundGameOverlay.h"

#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "support/services/FakeRemoteConfig.h"
#include "support/services/ServiceJournal.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

using services::ForegroundGameOverlay;

// Windows by handle, each with its process, program file and screen; the test puts one in front.
struct Desktop {
    struct Window {
        std::uint32_t pid = 0;
        std::wstring path;
        ForegroundWindows::Placement placement;
    };
    std::map<ForegroundWindows::Handle, Window> windows;
    ForegroundWindows::Handle front = 0;
    std::vector<ForegroundWindows::Handle> raised;
};

class ScriptedWindows : public ForegroundWindows {
public:
    explicit ScriptedWindows(std::shared_ptr<Desktop> desktop)
        : desktop(std::move(desktop))
    {
    }
    Handle foreground() override { return desktop->front; }
    std::uint32_t owner(Handle w) override { return desktop->windows[w].pid; }
    std::optional<Placement> placement(Handle w) override
    {
        if (!desktop->windows.count(w))
            return std::nullopt;
        return desktop->windows[w].placement;
    }
    std::wstring imagePath(std::uint32_t pid) override
    {
        for (const auto& [handle, window] : desktop->windows)
            if (window.pid == pid)
                return window.path;
        return {};
    }
    void raise(Handle overlay) override { desktop->raised.push_back(overlay); }

private:
    std::shared_ptr<Desktop> desktop;
};

constexpr ForegroundWindows::Handle hud = 99;

class GameOverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        config.overlayApps = { 1518, 1961, 36 };
        // A game window covering a 2560-wide screen right of the primary one, a desktop window.
        desktop->windows[1] = { 4100, L"C:\\Games\\TL\\Binaries\\TL.exe", { 1920, 0, 2560, true } };
        desktop->windows[2] = { 300, L"/usr/bin/nautilus", { 0, 0, 1920, false } };
        desktop->windows[3] = { 5200, L"D:\\BDO\\bin64\\BlackDesert64.exe", { 0, 0, 1920, true } };
        desktop->windows[hud] = { 1, L"/usr/bin/brevano", { 0, 0, 1920, false } };
    }

    App* addApp(int id, bool overlaySwitch = true)
    {
        AppDescriptor descriptor;
        descriptor.record = std::make_shared<libbrevano::AppRecord>();
        descriptor.id = id;
        descriptor.name = QStringLiteral("Game %1").arg(id);
        auto* app = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, &registry);
        EXPECT_TRUE(app->set_enable_overlay(overlaySwitch));
        registry.apps.insert(id, app);
        return app;
    }

    std::unique_ptr<ForegroundGameOverlay> make(bool debug = false)
    {
        ForegroundGameOverlay::Hooks hooks;
        hooks.windows = std::make_unique<ScriptedWindows>(desktop);
        hooks.hudWindow = [] { return hud; };
        hooks.currentPing = [this](App* app) -> std::optional<int> {
            const auto it = pings.find(app->m_id);
            return it == pings.end() ? std::nullopt : std::optional<int>(it->second);
        };
        hooks.debugMode = debug;
        return std::make_unique<ForegroundGameOverlay>(std::move(hooks));
    }

    // One poll of the window in front.
    static void tick(ForegroundGameOverlay& overlay)
    {
        QMetaObject::invokeMethod(overlay.findChild<QTimer*>(), "timeout");
    }

    std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
    AppsRegistry registry { nullptr };
    testsupport::FakeRemoteConfig config { nullptr, std::make_shared<testsupport::ServiceJournal>() };
    std::map<int, int> pings;
};

TEST_F(GameOverlayTest, onlyListedKnownGamesAreSupported)
{
    App* tl = addApp(1518);
    App* notListed = addApp(4121); // in the table, not in the remote list
    App* unknown = addApp(555); // in neither
    auto overlay = make();
    QSignalSpy enabled(overlay.get(), &ForegroundGameOverlay::enabledChanged);
    overlay->loadSupportedApps(&registry, &config);
    EXPECT_TRUE(overlay->isAppSupported(tl));
    EXPECT_FALSE(overlay->isAppSupported(notListed));
    EXPECT_FALSE(overlay->isAppSupported(unknown));
    EXPECT_TRUE(overlay->isEnabled());
    EXPECT_TRUE(overlay->isListening());
    EXPECT_EQ(enabled.count(), 1);

    // Every switch off: supported, not listening, not enabled.
    auto quiet = make();
    EXPECT_TRUE(tl->set_enable_overlay(false));
    quiet->loadSupportedApps(&registry, &config);
    EXPECT_TRUE(quiet->isAppSupported(tl));
    EXPECT_FALSE(quiet->isListening());
    EXPECT_FALSE(quiet->isEnabled());
}

TEST_F(GameOverlayTest, showsOverAFullscreenGameAndHidesWhenItLeaves)
{
    addApp(1518);
    pings[1518] = 37;
    desktop->front = 2;
    auto overlay = make();
    QSignalSpy shown(overlay.get(), &ForegroundGameOverlay::show);
    QSignalSpy hidden(overlay.get(), &ForegroundGameOverlay::hide);
    overlay->loadSupportedApps(&registry, &config);
    const int hidesOfTheLoad = hidden.count();
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(overlay->appPid(), 300u) << "the window in front's process, without a game";

    desktop->front = 1;
    tick(*overlay);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->appPid(), 4100u);
    EXPECT_EQ(overlay->screenX(), 1920);
    EXPECT_EQ(overlay->screenWidth(), 2560);
    EXPECT_EQ(overlay->appPing(), 37);
    EXPECT_EQ(desktop->raised.back(), hud) << "kept above the game";

    // The ping follows the game's connection each tick; none reads 0.
    pings[1518] = 41;
    tick(*overlay);
    EXPECT_EQ(overlay->appPing(), 41);
    EXPECT_EQ(shown.count(), 1) << "nothing else changed";
    pings.clear();
    tick(*overlay);
    EXPECT_EQ(overlay->appPing(), 0);

    // The overlay's own window coming to front changes nothing.
    desktop->front = hud;
    tick(*overlay);
    EXPECT_TRUE(overlay->isVisible());

    QSignalSpy pids(overlay.get(), &ForegroundGameOverlay::appPidChanged);
    desktop->front = 2;
    tick(*overlay);
    EXPECT_EQ(hidden.count(), hidesOfTheLoad + 1);
    EXPECT_FALSE(overlay->isVisible());
    ASSERT_EQ(pids.count(), 2);
    EXPECT_EQ(pids.at(0).at(0).value<std::uint32_t>(), 0u) << "dropped to none, then the new process";
    EXPECT_EQ(overlay->appPid(), 300u);
}

TEST_F(GameOverlayTest, aWindowThatDoesNotCoverItsScreenIsNoGame)
{
    addApp(1518);
    desktop->windows[1].placement.fullscreen = false;
    desktop->front = 1;
    auto overlay = make();
    QSignalSpy shown(overlay.get(), &ForegroundGameOverlay::show);
    overlay->loadSupportedApps(&registry, &config);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(overlay->screenX(), 1920) << "the screen still follows the window";
    // Going fullscreen is a change the next tick sees.
    desktop->windows[1].placement.fullscreen = true;
    tick(*overlay);
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(GameOverlayTest, aSharedExecutablePrefersTheGameWithConnections)
{
    App* first = addApp(1518);
    App* second = addApp(1961);
    desktop->front = 1;
    {
        auto overlay = make();
        overlay->loadSupportedApps(&registry, &config);
        EXPECT_TRUE(overlay->isVisible());
        // Without connections, the first of the table; the ping shows whose it is.
        pings[1518] = 10;
        pings[1961] = 20;
        tick(*overlay);
        EXPECT_EQ(overlay->appPing(), 10);
    }
    second->connection_opened(0);
    auto overlay = make();
    overlay->loadSupportedApps(&registry, &config);
    tick(*overlay);
    EXPECT_EQ(overlay->appPing(), 20);
    second->connection_closed();
    (void)first;
}

TEST_F(GameOverlayTest, theGamesSwitchHidesAndShowsAtOnce)
{
    App* tl = addApp(1518);
    desktop->front = 1;
    auto overlay = make();
    overlay->loadSupportedApps(&registry, &config);
    ASSERT_TRUE(overlay->isVisible());
    QSignalSpy shown(overlay.get(), &ForegroundGameOverlay::show);
    QSignalSpy hidden(overlay.get(), &ForegroundGameOverlay::hide);
    EXPECT_TRUE(tl->set_enable_overlay(false));
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(overlay->isEnabled());
    EXPECT_TRUE(tl->set_enable_overlay(true));
    EXPECT_EQ(shown.count(), 1) << "its window is still in front";
    EXPECT_TRUE(overlay->isEnabled());
}

TEST_F(GameOverlayTest, clearForgetsTheGamesAndHides)
{
    App* tl = addApp(1518);
    desktop->front = 1;
    auto overlay = make();
    overlay->loadSupportedApps(&registry, &config);
    QSignalSpy hidden(overlay.get(), &ForegroundGameOverlay::hide);
    overlay->clear();
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(overlay->isAppSupported(tl));
    EXPECT_FALSE(overlay->isListening());
    EXPECT_EQ(overlay->appPid(), 0u);
}

TEST_F(GameOverlayTest, theDebugModeFollowsEveryWindowAndNeverLoads)
{
    addApp(1518);
    desktop->front = 2;
    auto overlay = make(true);
    EXPECT_TRUE(overlay->isEnabled());
    EXPECT_TRUE(overlay->isListening());
    overlay->loadSupportedApps(&registry, &config);
    EXPECT_FALSE(overlay->isAppSupported(registry.findApp(1518)));
    tick(*overlay);
    EXPECT_EQ(overlay->appPid(), 300u);
    QSignalSpy hidden(overlay.get(), &ForegroundGameOverlay::hide);
    desktop->front = 3;
    tick(*overlay);
    EXPECT_EQ(overlay->appPid(), 5200u);
    EXPECT_EQ(hidden.count(), 0) << "the tick never hides in debug mode";
}

} // namespace
