#pragma once

#include "app/context/InstalledContext.h"
#include "app/core/AppStatus.h"
#include "app/storage/DivertDriver.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DiskStorage;
class QNetworkAccessManager;
class QObject;
class QWindow;
class WinpkFilterThread;
namespace services {
class AppsModel;
class CommunityServersModel;
class GameOverlay;
class LastSessionData;
class NetworkInterfacesModel;
class NetworkMapController;
class PacketDrivers;
class RecentApps;
} // namespace services

// What the catalogue's QML face (the application controller, the game request, the apps filter,
// the recent apps and the shell status) needs of the application for the whole program: its
// models, the account, the proxy, the portal and web service, the window and the application's
// events. What lives only while a user is signed in is CatalogueSessionQmlContext. The
// application's answer is AppCatalogueQmlContext (src/app/adapters); tests install their own.
// Each default answers as a process without an application: nothing running, no models. GUI
// thread.
class CatalogueQmlContext : public InstalledContext<CatalogueQmlContext> {
public:
    // The application's events the face follows; an empty handler is not connected. Each runs on
    // the GUI thread while the receiver handed to `watch` lives.
    struct Watchers {
        std::function<void(const QString&)> statsJsonChanged;
        std::function<void(const QString&)> newLogLine;
        std::function<void()> passwordExpired;
        std::function<void()> proxyStarted;
        std::function<void()> proxyStopped;
        std::function<void()> appsLoaded;
        std::function<void()> remoteSurveysReady;
        std::function<void()> npsCloseModalRequested;
        std::function<void()> minimizeToTrayRequested;
        std::function<void(int status)> statusChanged;
        // A connection was made or closed.
        std::function<void()> connectionsChanged;
        // The packet filter's thread that is about to start.
        std::function<void(std::shared_ptr<WinpkFilterThread>)> filterThreadStarting;
        // The service stopped answering, or answers again.
        std::function<void(bool answering)> serviceAnsweringChanged;
        // The apps that go directly, or the cause they were told, changed.
        std::function<void()> directAppsChanged;
    };

    virtual ~CatalogueQmlContext() = default;

    virtual void watch(QObject* receiver, Watchers watchers) { }

    // --- The application ---

    virtual AppStatus status() const { return AppStatus::Initialized; }
    virtual bool isStaging() const { return false; }
    virtual bool isClosing() const { return false; }
    // The service answers (true while nothing says it does not, also without a session).
    virtual bool serviceAnswering() const { return true; }
    // The ids of the enabled apps whose games go directly (no route for their choice now).
    virtual QList<int> directApps() const { return {}; }
    // Those of them told that the service cannot be reached, not that their server is unavailable.
    virtual QList<int> serviceGoneApps() const { return {}; }
    virtual bool isShortcutsEnabled() const { return false; }
    virtual bool debugBanners() const { return false; }
    virtual bool debugOverlay() const { return false; }
    virtual qint64 sessionDurationSeconds() const { return 0; }
    virtual QString statsJson() const { return {}; }
    virtual DiskStorage* storage() const { return nullptr; }
    virtual QWindow* mainWindow() const { return nullptr; }
    virtual void showError(const QString& title, const QString& message) { }
    virtual void sendTrackEvent(int event, const QVariantMap& properties) { }
    virtual void clearNpsClosePending() { }

    // --- The program's models; null when this build has none ---

    virtual services::AppsModel* appsModel() const { return nullptr; }
    virtual services::CommunityServersModel* communityServersModel() const { return nullptr; }
    virtual services::GameOverlay* gameOverlay() const { return nullptr; }
    virtual services::LastSessionData* lastSessionData() const { return nullptr; }
    virtual services::NetworkInterfacesModel* networkInterfaces() const { return nullptr; }
    virtual services::NetworkMapController* networkMapController() const { return nullptr; }
    virtual services::PacketDrivers* packetDrivers() const { return nullptr; }
    virtual services::RecentApps* recentApps() const { return nullptr; }
    // The signed-in account's continent; none before sign-in.
    virtual std::optional<std::uint8_t> accountContinent() const { return std::nullopt; }

    // --- The proxy ---

    virtual bool hasProxy() const { return false; }
    // False when the proxy did not start.
    virtual bool startProxy() { return false; }
    virtual void stopProxy(bool confirm) { }
    virtual std::optional<DivertDriver> divertDriver() { return std::nullopt; }
    virtual std::shared_ptr<WinpkFilterThread> filterThread() const { return nullptr; }
    virtual int liveConnections() const { return 0; }

    // --- The portal and the web service ---

    virtual QString portalApiBaseUrl() const { return {}; }
    virtual bool isPortalApiViaWsCdn() const { return false; }
    virtual QString webServiceAddress() const { return {}; }
    virtual QString accountToken() const { return {}; }
    // Null without an application: nothing is sent.
    virtual QNetworkAccessManager* networkAccessManager() { return nullptr; }
};
