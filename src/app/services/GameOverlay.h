#pragma once

#include "app/services/OverlaySource.h"

class App;
class AppsRegistry;

namespace services {

class RemoteConfig;

// The in-game overlay. Made once by BrevanoApp::init, a child of the application object; it
// listens to BrevanoApp::mainScreenShown itself. The system monitor relays what it shows
// (`OverlaySource`). GUI thread.
class GameOverlay : public OverlaySource {
    Q_OBJECT
public:
    using OverlaySource::OverlaySource;

    // Builds the overlay's list of supported apps; called once per login, when the remote
    // configuration gave a valid answer.
    virtual void loadSupportedApps(AppsRegistry* registry, RemoteConfig* config) = 0;
    // Forgets the login's apps; called by the logout.
    virtual void clear() = 0;
    // Whether the overlay is switched on; enabledChanged tells a change. An overlay that keeps
    // no switch answers false.
    virtual bool isEnabled() const { return false; }
    // Whether the overlay can be shown over the app; an overlay that knows no apps answers false.
    virtual bool isAppSupported(App* app) const { return false; }

Q_SIGNALS:
    void enabledChanged(bool value);
};

} // namespace services
