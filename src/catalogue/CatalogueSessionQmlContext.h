#pragma once

#include "app/context/InstalledContext.h"

namespace services {
class EventService;
class RemoteBanners;
class RemoteConfig;
class RemoteSurveys;
} // namespace services

// What the catalogue's QML face needs of the signed-in user's session: the event service and the
// service's remote content. The signed-in session installs its answer
// (AppCatalogueSessionQmlContext, src/app/adapters) while it lasts and removes it before its
// services go; without one every object is null, as before a sign-in and after the logout. What
// lives for the whole program is CatalogueQmlContext. GUI thread.
class CatalogueSessionQmlContext : public InstalledContext<CatalogueSessionQmlContext> {
public:
    virtual ~CatalogueSessionQmlContext() = default;

    virtual services::EventService* eventService() const { return nullptr; }
    virtual services::RemoteBanners* remoteBanners() const { return nullptr; }
    virtual services::RemoteConfig* remoteConfig() const { return nullptr; }
    virtual services::RemoteSurveys* remoteSurveys() const { return nullptr; }
};
