#pragma once

#include "catalogue/CatalogueSessionQmlContext.h"

class SignedInSession;

// The signed-in session's answer to the catalogue's QML face; made, installed and removed by
// the session itself.
class AppCatalogueSessionQmlContext : public CatalogueSessionQmlContext {
public:
    explicit AppCatalogueSessionQmlContext(const SignedInSession& session)
        : session(session)
    {
    }

    services::EventService* eventService() const override;
    services::RemoteBanners* remoteBanners() const override;
    services::RemoteConfig* remoteConfig() const override;
    services::RemoteSurveys* remoteSurveys() const override;

private:
    const SignedInSession& session;
};
