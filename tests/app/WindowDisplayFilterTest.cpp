// Display and power events: which messages schedule a verification and with which delay, one
// verification for a burst, the surface rebuild on a MUX switch only, and the DPI re-sync that
// moves the main window to the screen under its centre.
#include "app/display/WindowDisplayFilter.h"
#include "app/display/ScreenEvents.h"
#include "support/FakeDisplayProbe.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using testsupport::FakeDisplayProbe;
using testsupport::LogCapture;

namespace {

constexpr std::uint32_t displayChange = 0x007E;
constexpr std::uint32_t powerBroadcast = 0x0218;
constexpr std::uint32_t dpiChanged = 0x02E0;

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

class WindowDisplayFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screenNamed("left") && screenNamed("right")) << "the test main sets up two screens";
        main = makeWindow("main", true);
        hud = makeWindow("hud", false);
    }

    std::unique_ptr<QQuickWindow> makeWindow(const char* name, bool visible)
    {
        auto window = std::make_unique<QQuickWindow>();
        window->setObjectName(name);
        window->setScreen(screenNamed("left"));
        window->setGeometry(100, 100, 300, 200);
        window->setVisible(visible);
        return window;
    }

    std::unique_ptr<WindowDisplayFilter> makeFilter(WindowDisplayFilter::Timing timing = {})
    {
        return std::make_unique<WindowDisplayFilter>(probe, timing,
            [this](const QString& name, QWindow* window) { restored.emplace_back(name, window->winId()); });
    }

    // Schedules at once and waits for the verification.
    void verifyNow(WindowDisplayFilter& filter)
    {
        filter.scheduleDpiResync("test", 0ms);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !filter.resyncPending(); }));
    }

    static bool send(WindowDisplayFilter& filter, const QByteArray& type, std::uint32_t message, std::uintptr_t wParam,
        qintptr* result)
    {
        NativeWindowMessage msg;
        msg.message = message;
        msg.wParam = wParam;
        return filter.nativeEventFilter(type, &msg, result);
    }

    LogCapture log;
    FakeDisplayProbe probe;
    std::vector<std::pair<QString, WId>> restored;
    std::unique_ptr<QQuickWindow> main;
    std::unique_ptr<QQuickWindow> hud;
};

} // namespace

TEST_F(WindowDisplayFilterTest, MessagesScheduleByTheirKindAndAreNeverConsumed)
{
    struct Case {
        const char* name;
        QByteArray type;
        std::uint32_t message;
        std::uintptr_t wParam;
        const char* scheduled; // the log line, or none
        bool wake;
    };
    const QByteArray windows = "windows_generic_MSG";
    const Case cases[] = {
        { "display change", windows, displayChange, 0, "WM_DISPLAYCHANGE: scheduling DPI re-sync in 300ms", false },
        { "resume from suspend", windows, powerBroadcast, 7, "PBT_APMRESUME: scheduling DPI re-sync in 1500ms", true },
        { "automatic resume", windows, powerBroadcast, 18, "PBT_APMRESUME: scheduling DPI re-sync in 1500ms", true },
        { "going to sleep", windows, powerBroadcast, 4, nullptr, false },
        { "DPI change", windows, dpiChanged, 0, "WM_DPICHANGED: scheduling DPI re-sync in 200ms", false },
        { "another message", windows, 0x0005, 0, nullptr, false },
        { "another kind of event", "xcb_generic_event_t", displayChange, 0, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        probe.calls.clear();
        auto filter = makeFilter();
        qintptr result = 42;
        EXPECT_FALSE(send(*filter, c.type, c.message, c.wParam, &result));
        EXPECT_EQ(result, 42);
        EXPECT_EQ(filter->resyncPending(), c.scheduled != nullptr);
        if (c.scheduled) {
            EXPECT_TRUE(log.contains(std::string("[Window] ") + c.scheduled));
        } else {
            EXPECT_TRUE(log.matching("scheduling DPI re-sync").empty());
        }
        EXPECT_EQ(probe.count("wake"), c.wake ? 1 : 0);
    }
}

TEST_F(WindowDisplayFilterTest, ABurstIsVerifiedOnceTheLastEventsDelayAfterIt)
{
    auto filter = makeFilter({ 150ms, 400ms, 50ms });
    qintptr result = 0;
    send(*filter, "windows_generic_MSG", dpiChanged, 0, &result);
    QElapsedTimer sinceLast;
    send(*filter, "windows_generic_MSG", displayChange, 0, &result);
    sinceLast.start();

    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.count("rect") > 0; }));
    // Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(sinceLast.elapsed(), 142) << "the display change's delay counts from the display change";
    EXPECT_FALSE(filter->resyncPending()) << "nothing else is scheduled";
    EXPECT_EQ(probe.count("rect"), 1);
}

TEST_F(WindowDisplayFilterTest, SurfacesAreRebuiltOnlyWhenTheRenderAdapterNoLongerDrivesTheMonitor)
{
    struct Case {
        const char* name;
        std::optional<AdapterLuid> render;
        std::optional<AdapterLuid> monitor;
        const char* line;
        bool rebuilt;
    };
    const AdapterLuid integrated { 0x1234, 0 };
    const Case cases[] = {
        { "same adapter", integrated, integrated,
            "[Window] MUX-switch check: render adapter LUID 0:4660, monitor LUID 0:4660 -> skip", false },
        { "other low part", integrated, AdapterLuid { 0x9999, 0 },
            "[Window] MUX-switch check: render adapter LUID 0:4660, monitor LUID 0:39321 -> rebuild", true },
        { "other high part", integrated, AdapterLuid { 0x1234, -1 },
            "[Window] MUX-switch check: render adapter LUID 0:4660, monitor LUID -1:4660 -> rebuild", true },
        { "not a Direct3D 11 renderer", std::nullopt, integrated,
            "[Window] Adapter comparison unavailable; assuming not a MUX switch", false },
        { "no output shows the monitor", integrated, std::nullopt,
            "[Window] Adapter comparison unavailable; assuming not a MUX switch", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        probe.calls.clear();
        restored.clear();
        probe.render = c.render;
        probe.monitor = c.monitor;
        const WId mainBefore = main->winId();
        const WId hudBefore = hud->winId();
        auto filter = makeFilter();
        verifyNow(*filter);

        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(log.contains("[Window] Rebuilding window surfaces"), c.rebuilt);
        if (c.rebuilt) {
            EXPECT_NE(main->winId(), mainBefore);
            EXPECT_NE(hud->winId(), hudBefore);
            EXPECT_TRUE(main->isVisible());
            EXPECT_FALSE(hud->isVisible()) << "a hidden window stays hidden";
            const std::vector<std::pair<QString, WId>> handles { { "main", main->winId() }, { "hud", hud->winId() } };
            EXPECT_EQ(restored, handles) << "the recorded handles are the new native windows";
            EXPECT_TRUE(log.contains("[Window] Recreated surface for window 'main'"));
            EXPECT_TRUE(log.contains("[Window] Restored hud window handle"));
        } else {
            EXPECT_EQ(main->winId(), mainBefore);
            EXPECT_TRUE(restored.empty());
        }
        // The DPI re-sync runs in every case: a nudge one pixel right and back.
        const QStringList moves = probe.calls.filter("move");
        EXPECT_EQ(moves, (QStringList { "move 101,100", "move 100,100" }));
        EXPECT_EQ(main->framePosition(), QPoint(100, 100));
    }
}

TEST_F(WindowDisplayFilterTest, TheResyncMovesTheWindowToTheScreenUnderItsCentre)
{
    probe.rect = ScreenRect { 900, 100, 1200, 300 };
    auto filter = makeFilter();
    ASSERT_EQ(main->screen()->name(), "left");
    const qreal before = main->devicePixelRatio();
    verifyNow(*filter);

    EXPECT_EQ(main->screen()->name(), "right");
    EXPECT_EQ(probe.calls.filter("move"), (QStringList { "move 901,100", "move 900,100" }));
    EXPECT_NE(main->devicePixelRatio(), before);
    EXPECT_TRUE(log.contains("[Window] DPI re-sync corrected dpr 1 -> 2"));
}

TEST_F(WindowDisplayFilterTest, ARectangleThatCannotBeReadEndsTheResync)
{
    probe.rectFails = true;
    auto filter = makeFilter();
    verifyNow(*filter);
    EXPECT_EQ(probe.count("rect"), 1);
    EXPECT_TRUE(probe.calls.filter("move").isEmpty());
    EXPECT_TRUE(log.matching("DPI re-sync corrected").empty());
}

TEST_F(WindowDisplayFilterTest, WithoutAMainWindowNothingIsScheduledAndAGoneWindowIsNeverVerified)
{
    auto filter = makeFilter({ 40ms, 40ms, 40ms });
    main->setObjectName("other");
    filter->onDisplayChange("before the main window");
    EXPECT_FALSE(filter->resyncPending());
    EXPECT_TRUE(log.matching("scheduling").empty());

    main->setObjectName("main");
    filter->onDisplayChange("pending");
    ASSERT_TRUE(filter->resyncPending());
    main.reset();
    EXPECT_FALSE(filter->resyncPending()) << "the timer went with its window";

    main = makeWindow("main", true);
    filter->onDpiChange("new window");
    ASSERT_TRUE(filter->resyncPending());
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.count("rect") == 1; }));
    EXPECT_EQ(probe.calls.filter("move").size(), 2);

    // A filter that goes takes its pending verification with it.
    filter->onDpiChange("filter goes");
    filter.reset();
    EXPECT_EQ(main->findChildren<QTimer*>().size(), 0);
}

TEST_F(WindowDisplayFilterTest, ScreenChangesOfThisMachineScheduleAsDisplayAndDpiChanges)
{
    auto filter = makeFilter();
    ScreenEvents events(*filter);
    QScreen* left = screenNamed("left");
    struct Case {
        std::function<void()> emitIt;
        const char* line;
    };
    const Case cases[] = {
        { [&] { Q_EMIT left->geometryChanged(QRect(0, 0, 1024, 768)); },
            "[Window] screen geometry changed: scheduling DPI re-sync in 300ms" },
        { [&] { Q_EMIT left->logicalDotsPerInchChanged(144); },
            "[Window] screen DPI changed: scheduling DPI re-sync in 200ms" },
        { [&] { Q_EMIT left->physicalDotsPerInchChanged(144); },
            "[Window] screen pixel ratio changed: scheduling DPI re-sync in 200ms" },
        { [&] { Q_EMIT qGuiApp->screenAdded(left); }, "[Window] screen added: scheduling DPI re-sync in 300ms" },
        { [&] { Q_EMIT qGuiApp->screenRemoved(left); }, "[Window] screen removed: scheduling DPI re-sync in 300ms" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.clear();
        c.emitIt();
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(filter->resyncPending());
    }
}
