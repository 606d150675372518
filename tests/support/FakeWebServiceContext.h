#pragma once

#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/WebServiceContext.h"

// Stands in for the application object: an endpoint list the test sets and a real shared
// access manager. Installed as the process's context while it lives when asked to.
class FakeWebServiceContext : public WebServiceContext {
public:
    explicit FakeWebServiceContext(bool install = true)
        : installed(install)
    {
        if (installed)
            WebServiceContext::install(*this);
    }
    ~FakeWebServiceContext() override
    {
        if (installed)
            WebServiceContext::uninstall(*this);
    }

    QStringList webServiceEndpoints() const override { return endpoints; }
    QNetworkAccessManager* networkAccessManager() override { return &manager; }
    QString publicIpLookupKey() const override { return lookupKey; }

    QStringList endpoints;
    QString lookupKey;
    CustomNetworkAccessManager manager;

private:
    bool installed;
};
