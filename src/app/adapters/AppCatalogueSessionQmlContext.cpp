#include "app/adapters/AppCatalogueSessionQmlContext.h"

#include "app/SignedInSession.h"

services::EventService* AppCatalogueSessionQmlContext::eventService() const
{
    return session.eventService.get();
}

services::RemoteBanners* AppCatalogueSessionQmlContext::remoteBanners() const
{
    return session.remoteBanners.get();
}

services::RemoteConfig* AppCatalogueSessionQmlContext::remoteConfig() const
{
    return session.remoteConfig.get();
}

services::RemoteSurveys* AppCatalogueSessionQmlContext::remoteSurveys() const
{
    return session.remoteSurveys.get();
}
