#pragma once

#include "runtime/http/WebServiceContext.h"

class BrevanoApp;

// The HTTP clients' view of the application: its web-service endpoints and its shared access
// manager.
class AppWebServiceContext : public WebServiceContext {
public:
    explicit AppWebServiceContext(BrevanoApp& app)
        : app(app)
    {
    }

    QStringList webServiceEndpoints() const override;
    QNetworkAccessManager* networkAccessManager() override;
    QString publicIpLookupKey() const override;

private:
    BrevanoApp& app;
};
