#pragma once

#include "app/context/InstalledContext.h"
#include "catalogue/Continents.h"
#include "monitoring/pingrule/PingRule.h"

#include <QSharedPointer>

#include <memory>
#include <optional>

class AppsRegistry;
class ClientBase;
class DiskStorage;
class InitialData;
namespace services {
class EventService;
}

// What the routes need of the application: the login's network-map start and its end, the
// settings, the login's apps, the client runtime and the session's ping rule. Without an
// installed context it answers as a process without an application: no map starts, nothing is
// stored, there are no apps, no runtime and no rule. GUI thread.
class RoutesContext : public InstalledContext<RoutesContext> {
public:
    virtual ~RoutesContext() = default;

    // The login's network map exists already.
    virtual bool hasNetworkMap() const { return false; }
    // Builds the login's network map, registry and remote content from the sign-in's data and
    // starts loading the apps; false when the application refused.
    virtual bool startNetworkMap(QSharedPointer<InitialData> initialData) { return false; }
    // The initial route ping of the login ended.
    virtual void initialNetworkMapDone(bool success) { }
    // A route ping of the controller ended (the initial one after initialNetworkMapDone), before
    // its networkMapCompleted: what it measured may have left a chosen server without a route, or
    // given it one again. `silent`: the continents it pinged when no bridge answered any of its
    // pings (all six for a run over every continent); none when one answered.
    virtual void routesMeasured(bool success, const ContinentFlags& silent) { }

    virtual DiskStorage* storage() const { return nullptr; }
    // The apps of the login; null before the network map's start and after the logout.
    virtual AppsRegistry* appsRegistry() const { return nullptr; }
    // The client runtime; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }
    // The session's ping rule as its monitor keeps it (empty until one applied); null while
    // there is no monitor, that is until a sign-in succeeds.
    virtual const std::optional<PingRule>* pingRule() const { return nullptr; }
    // The login's event service; null before a sign-in and after the logout.
    virtual services::EventService* eventService() const { return nullptr; }
};
