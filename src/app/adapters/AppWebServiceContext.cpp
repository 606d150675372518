#include "app/adapters/AppWebServiceContext.h"

#include "app/BrevanoApp.h"

QStringList AppWebServiceContext::webServiceEndpoints() const
{
    return app.webServiceEndpoints();
}

QNetworkAccessManager* AppWebServiceContext::networkAccessManager()
{
    return app.networkAccessManager();
}
