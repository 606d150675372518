#pragma once

#include "app/builtin/ForegroundWindows.h"
#include "app/services/GameOverlay.h"

#include <catalogue/scanner/ScannerHelper.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class App;
class HotKey;
class QTimer;

namespace services {

// The in-game overlay's controller: shown while a supported game whose overlay switch is on owns
// the window in front and that window covers its screen exactly. It polls the window in front
// every `pollInterval`, matches the owner's program file to the supported games by their
// executables' names, and tells the system monitor the game's screen, process and ping.
//
// Supported: a game of the built-in table whose id the remote configuration lists as an overlay
// app and the apps registry knows. With the debug option the overlay follows every window in
// front, shows once the main screen is shown and toggles with CTRL+SHIFT+I.
//
// GUI thread, everything: the timer, the games' signals (delivered queued from other threads),
// the calls of the application object and the system monitor.
class ForegroundGameOverlay : public GameOverlay {
    Q_OBJECT
public:
    static inline std::chrono::milliseconds pollInterval { 500 };

    struct Hooks {
        std::unique_ptr<ForegroundWindows> windows;
        // The overlay's own window; 0 while it is not made.
        std::function<ForegroundWindows::Handle()> hudWindow;
        // The last round trip of the game's current proxied connection; nothing without one.
        std::function<std::optional<int>(App*)> currentPing;
        bool debugMode = false;
    };

    ForegroundGameOverlay(Hooks hooks, QObject* parent = nullptr);
    ~ForegroundGameOverlay() override;

    void loadSupportedApps(AppsRegistry* registry, RemoteConfig* config) override;
    void clear() override;
    bool isEnabled() const override { return enabled; }
    bool isAppSupported(App* app) const override;
    bool isVisible() const override { return visible; }
    void raiseOverlayWindow() override;

    int appPing() const override { return ping; }
    int screenX() const override { return x; }
    int screenY() const override { return y; }
    int screenWidth() const override { return width; }
    std::uint32_t appPid() const override { return pid; }
    bool isListening() const { return foregroundTimer != nullptr; }

    // The games that have an overlay, by id, with their executables' names.
    struct OverlayExecutables {
        std::int32_t appId;
        std::vector<const wchar_t*> executables;
    };
    static const std::vector<OverlayExecutables>& builtInOverlayExecutables();

    void emitShow();
    void emitHide();

private:
    struct ExecutablePattern {
        scanner_helper::NormalizedPath pattern;
        App* app;
    };

    void addApp(App* app, const std::vector<const wchar_t*>& executables);
    void startListening();
    void checkForegroundWindow();
    App* findAppForProcess(const std::wstring& imagePath) const;
    bool isOverlayEnabledFor(App* app) const;
    bool isForegroundApp(App* app) const;
    void onAppOverlayStateChanged(App* app);
    void updateEnabled();
    void activateApp(App* app);
    void deactivate();
    void refreshAppPing();
    void registerToggleHotKey();
    void onToggleHotKey();

    void setPing(int value);
    void setScreen(int newX, int newY, int newWidth);
    void setPid(std::uint32_t value);
    void setEnabled(bool value);

    Hooks hooks;
    std::vector<App*> supportedApps;
    std::vector<ExecutablePattern> executablePatterns;
    App* currentApp = nullptr;
    ForegroundWindows::Handle foregroundWindow = 0;
    std::uint32_t foregroundPid = 0;
    bool fullscreen = false;
    App* foregroundApp = nullptr;
    QTimer* foregroundTimer = nullptr;
    std::unique_ptr<HotKey> toggleHotKey;
    int toggleHotKeyId = 0;
    bool visible = false;

    int ping = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    std::uint32_t pid = 0;
    bool enabled = false;
};

} // namespace services
