#include "app/adapters/AppWebServiceContext.h"

#include "app/BrevanoApp.h"
#include "app/storage/DiskStorage.h"

QStringList AppWebServiceContext::webServiceEndpoints() const
{
    return app.webServiceEndpoints();
}

QNetworkAccessManager* AppWebServiceContext::networkAccessManager()
{
    return app.networkAccessManager();
}

QString AppWebServiceContext::publicIpLookupKey() const
{
    DiskStorage* storage = app.storage();
    return storage ? storage->internetDiagnostic.publicIpKey.read().toString() : QString();
}
