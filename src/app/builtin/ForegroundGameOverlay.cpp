/*
 * Turns periodic looks at the front window into show and hide signals and into change signals for
 * screen, process and ping. Loading builds the list of games and their file name patterns. A timer
 * then drives checkForegroundWindow, which compares the window with the state of the last poll
 * and, on a change, matches its program file and activates or deactivates a game. Signals from the
 * games reach the same state between polls through onAppOverlayStateChanged. The setters store a
 * value and signal only when it differs, so they can be called on every tick.
 */
#include "app/builtin/ForegroundGameOverlay.h"

#include "app/hotkey/HotKey.h"
#include "app/log/Log.h"
#include "app/services/RemoteConfig.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

#include <QTimer>

#include <algorithm>

namespace services {

namespace {

// The path as the log shows it: one byte per UTF-16 code unit.
std::string narrow(const std::wstring& text)
{
    std::string out;
    // The cast keeps only the low byte of a unit, so 0x0416 is written as 0x16.
    for (const char16_t unit : QString::fromStdWString(text).toStdU16String())
        out += static_cast<char>(unit);
    return out;
}

} // namespace

const std::vector<ForegroundGameOverlay::OverlayExecutables>& ForegroundGameOverlay::builtInOverlayExecutables()
{
    // File names are not unique here: 1518 and 1961 share one, as do 4121 and 4122. A single
    // process can therefore match two games, and findAppForProcess has to choose.
    static const std::vector<OverlayExecutables> table {
        { 1518, { L"TL.exe" } },
        { 1961, { L"TL.exe" } },
        { 4121, { L"Aion2.exe" } },
        { 4122, { L"Aion2.exe" } },
        { 3950, { L"PioneerGame.exe" } },
        { 36, { L"blackdesert32.exe", L"blackdesert64.exe", L"blackdesert32.bin", L"blackdesert64.bin" } },
        { 3076, { L"marathon.exe" } },
    };
    return table;
}

ForegroundGameOverlay::ForegroundGameOverlay(Hooks given, QObject* parent)
    : GameOverlay(parent)
    , hooks(std::move(given))
{
    // The polling code dereferences windows without a check, so a missing hook is filled before
    // the timer can start.
    if (!hooks.windows)
        hooks.windows = systemForegroundWindows();
    // Debug mode needs no list of games: it polls and counts as enabled from construction, and
    // loadSupportedApps leaves it alone.
    if (hooks.debugMode) {
        registerToggleHotKey();
        startListening();
        setEnabled(true);
    }
}

// Defined here because the header only forward-declares HotKey, and destroying its unique_ptr
// needs the complete type.
ForegroundGameOverlay::~ForegroundGameOverlay() = default;

void ForegroundGameOverlay::loadSupportedApps(AppsRegistry* registry, RemoteConfig* config)
{
    if (hooks.debugMode)
        return;
    clear();
    for (const auto& row : builtInOverlayExecutables()) {
        if (!config || !config->isOverlayApp(row.appId) || !registry)
            continue;
        if (App* app = registry->findApp(row.appId))
            addApp(app, row.executables);
    }
    if (supportedApps.empty()) {
        LOG(info, "[Overlay] No apps supported");
        return;
    }
    checkForegroundWindow();
    // One game with its switch on is enough to poll. With all switched off no timer is started
    // here; onAppOverlayStateChanged starts it when a switch comes on.
    bool any = false;
    for (App* app : supportedApps) {
        if (!isOverlayEnabledFor(app))
            continue;
        any = true;
        if (isForegroundApp(app)) {
            currentApp = app;
            emitShow();
            break;
        }
    }
    if (any)
        startListening();
    setEnabled(any);
}

void ForegroundGameOverlay::clear()
{
    if (foregroundTimer) {
        foregroundTimer->stop();
        // Deferred deletion keeps the timer object valid if this runs inside one of its own
        // timeouts. The null pointer lets startListening create a new one.
        foregroundTimer->deleteLater();
        foregroundTimer = nullptr;
    }
    supportedApps.clear();
    executablePatterns.clear();
    foregroundApp = nullptr;
    deactivate();
}

bool ForegroundGameOverlay::isAppSupported(App* app) const
{
    return std::find(supportedApps.begin(), supportedApps.end(), app) != supportedApps.end();
}

void ForegroundGameOverlay::addApp(App* app, const std::vector<const wchar_t*>& executables)
{
    LOG(debug, makeFormat("[Overlay] Add app: #%1% - %2%") % app->m_id % app->m_name.toStdString());
    connect(app, &App::enabled, this, [this, app] { onAppOverlayStateChanged(app); });
    connect(app, &App::disabled, this, [this, app] { onAppOverlayStateChanged(app); });
    connect(app, &App::enable_overlay_changed, this, [this, app] { onAppOverlayStateChanged(app); });
    supportedApps.push_back(app);
    // Names go through the same normalization as the process path in findAppForProcess, so both
    // sides of the match have one form.
    for (const wchar_t* name : executables)
        executablePatterns.push_back({ scanner_helper::normalizePath(std::wstring(name)), app });
}

void ForegroundGameOverlay::startListening()
{
    if (foregroundTimer)
        return;
    LOG(debug, "[Overlay] Listening for foreground app changes");
    foregroundTimer = new QTimer(this);
    connect(foregroundTimer, &QTimer::timeout, this, &ForegroundGameOverlay::checkForegroundWindow);
    foregroundTimer->start(pollInterval);
}

void ForegroundGameOverlay::checkForegroundWindow()
{
    // Comes before the early returns, because the ping changes while the window stays the same.
    refreshAppPing();
    const ForegroundWindows::Handle window = hooks.windows->foreground();
    const ForegroundWindows::Handle hud = hooks.hudWindow ? hooks.hudWindow() : 0;
    // With the overlay's own window in front, the game beneath stays current. The test for 0
    // matters because hud is also 0 before that window exists, and "no window" must still be
    // handled as a change.
    if (window != 0 && window == hud)
        return;
    const auto placed = hooks.windows->placement(window);
    // A window whose screen is unknown counts as not fullscreen, so it cannot activate a game.
    const ForegroundWindows::Placement placement = placed.value_or(ForegroundWindows::Placement {});
    // Placement is compared as well as the handle, so a game that goes from windowed to fullscreen
    // in the same window is noticed. An unchanged window skips the process lookups.
    if (window == foregroundWindow && placement.fullscreen == fullscreen && placement.x == x && placement.y == y
        && placement.width == width)
        return;
    const std::uint32_t owner = hooks.windows->owner(window);
    const std::wstring path = hooks.windows->imagePath(owner);
    // These fields must be set before the calls below: raiseOverlayWindow reads the window and
    // fullscreen, and activateApp reads the process id.
    foregroundWindow = window;
    foregroundPid = owner;
    foregroundApp = findAppForProcess(path);
    fullscreen = placement.fullscreen;
    setScreen(placement.x, placement.y, placement.width);
    LOG(debug,
        makeFormat("[Overlay] Foreground process changed: %1% (%2%) - fullscreen=%3%, screen=(%4%,%5%)") % owner
            % narrow(path) % int(fullscreen) % x % y);
    raiseOverlayWindow();

    App* candidate = fullscreen ? foregroundApp : nullptr;
    if (candidate != currentApp) {
        if (candidate) {
            LOG(debug,
                makeFormat("[Overlay] App #%1% (%2%) is now active") % candidate->m_id
                    % candidate->m_name.toStdString());
            activateApp(candidate);
            return;
        }
        LOG(debug, "[Overlay] Overlay app is not in active anymore");
        if (hooks.debugMode) {
            setPing(0);
            currentApp = nullptr;
        } else
            deactivate();
    } else if (candidate)
        return;
    // Reached when no game is active, so the reported process follows whatever window is in front,
    // replacing the 0 that deactivate sets.
    setPid(foregroundPid);
}

App* ForegroundGameOverlay::findAppForProcess(const std::wstring& imagePath) const
{
    if (imagePath.empty())
        return nullptr;
    const std::wstring key = scanner_helper::normalizePath(imagePath).text();
    std::vector<App*> candidates;
    for (const auto& entry : executablePatterns)
        if (scanner_helper::matchSuffixPattern(key, entry.pattern.text()))
            candidates.push_back(entry.app);
    // A game with active connections wins over one that merely matches. If 1518 has 0 connections
    // and 1961 has 2, TL.exe resolves to 1961; if both have 0, the second loop returns 1518, which
    // comes first in the table.
    for (App* app : candidates)
        if (isOverlayEnabledFor(app) && app->active_connections() > 0) {
            LOG(debug,
                makeFormat("[Overlay] Found proxifying app #%1% (%2%) for process %3%") % app->m_id
                    % app->m_name.toStdString() % narrow(imagePath));
            return app;
        }
    for (App* app : candidates)
        if (isOverlayEnabledFor(app)) {
            LOG(debug,
                makeFormat("[Overlay] Found non-proxifying app #%1% (%2%) for process %3%") % app->m_id
                    % app->m_name.toStdString() % narrow(imagePath));
            return app;
        }
    return nullptr;
}

bool ForegroundGameOverlay::isOverlayEnabledFor(App* app) const
{
    // The list is checked too, so a game dropped by clear is not eligible even with its switch on.
    return app->enable_overlay() && isAppSupported(app);
}

bool ForegroundGameOverlay::isForegroundApp(App* app) const
{
    return fullscreen && app == foregroundApp;
}

void ForegroundGameOverlay::onAppOverlayStateChanged(App* app)
{
    if (hooks.debugMode)
        return;
    const bool eligible = isOverlayEnabledFor(app);
    if (eligible) {
        startListening();
        setEnabled(true);
    } else
        updateEnabled();
    // The poll returns early for an unchanged window, so a game switched back on has to be
    // activated here.
    if (app != currentApp) {
        // A game turned back on while its window is still in front.
        if (eligible && isForegroundApp(app))
            activateApp(app);
        return;
    }
    if (!eligible) {
        currentApp = nullptr;
        emitHide();
    }
}

void ForegroundGameOverlay::updateEnabled()
{
    setEnabled(std::any_of(supportedApps.begin(), supportedApps.end(), [](App* app) { return app->enable_overlay(); }));
}

void ForegroundGameOverlay::activateApp(App* app)
{
    // Process and game are set before the show signal, so a directly connected slot reads the new
    // values. The ping follows at once rather than at the next poll.
    setPid(foregroundPid);
    currentApp = app;
    emitShow();
    if (hooks.currentPing)
        if (const auto rtt = hooks.currentPing(app))
            setPing(*rtt);
}

void ForegroundGameOverlay::deactivate()
{
    setPid(0);
    currentApp = nullptr;
    emitHide();
}

void ForegroundGameOverlay::refreshAppPing()
{
    // 0 stands for no reading: no current game, no hook, or no round trip yet.
    int value = 0;
    if (currentApp && hooks.currentPing)
        value = hooks.currentPing(currentApp).value_or(0);
    setPing(value);
}

void ForegroundGameOverlay::raiseOverlayWindow()
{
    const ForegroundWindows::Handle hud = hooks.hudWindow ? hooks.hudWindow() : 0;
    // Raising is needed only over a fullscreen window, and is pointless when the overlay is
    // already in front.
    if (fullscreen && hud != 0 && hud != foregroundWindow)
        hooks.windows->raise(hud);
}

void ForegroundGameOverlay::emitShow()
{
    // Stored before the signal so that slots see the new visibility. Repeated calls signal again.
    visible = true;
    Q_EMIT show();
}

void ForegroundGameOverlay::emitHide()
{
    visible = false;
    Q_EMIT hide();
}

void ForegroundGameOverlay::registerToggleHotKey()
{
    toggleHotKey = std::make_unique<HotKey>();
    toggleHotKeyId = toggleHotKey->bind(HotKey::modControl | HotKey::modShift, 'I');
    // An id of 0 means the binding failed; the overlay then runs without its toggle.
    if (toggleHotKeyId == 0) {
        LOG(error, "[Overlay] Failed to register the toggle hotkey");
        toggleHotKey.reset();
        return;
    }
    connect(toggleHotKey.get(), &HotKey::activated, this, [this](int id) {
        if (id == toggleHotKeyId)
            onToggleHotKey();
    });
    LOG(info, "[Overlay] Registered CTRL+SHIFT+I hotkey to toggle the overlay");
}

void ForegroundGameOverlay::onToggleHotKey()
{
    // Logs the state about to be entered, so showing a hidden overlay prints 1.
    LOG(debug, makeFormat("[Overlay] Toggle hotkey pressed, visible=%1%") % int(!visible));
    if (visible)
        emitHide();
    else
        emitShow();
}

void ForegroundGameOverlay::setPing(int value)
{
    if (ping == value)
        return;
    ping = value;
    Q_EMIT appPingChanged(value);
}

void ForegroundGameOverlay::setScreen(int newX, int newY, int newWidth)
{
    // Each value signals separately: moving from (0, 0) to (1920, 0) at equal width emits only
    // screenXChanged. During that signal y and width still hold their old values.
    if (x != newX) {
        x = newX;
        Q_EMIT screenXChanged(x);
    }
    if (y != newY) {
        y = newY;
        Q_EMIT screenYChanged(y);
    }
    if (width != newWidth) {
        width = newWidth;
        Q_EMIT screenWidthChanged(width);
    }
}

void ForegroundGameOverlay::setPid(std::uint32_t value)
{
    if (pid == value)
        return;
    pid = value;
    Q_EMIT appPidChanged(value);
}

void ForegroundGameOverlay::setEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    Q_EMIT enabledChanged(value);
}

} // namespace services
