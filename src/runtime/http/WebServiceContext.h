#pragma once

#include "app/context/InstalledContext.h"

#include <QStringList>

class QNetworkAccessManager;

// What the HTTP clients need of the application: the web-service base addresses and the one
// shared access manager. Without an installed context (before the application's init, after
// it went) there are no addresses and no access manager. Used on the GUI thread only.
class WebServiceContext : public InstalledContext<WebServiceContext> {
public:
    virtual ~WebServiceContext() = default;

    // Base addresses "https://host:port" in the order they are tried; empty until the sign-in
    // has delivered them.
    virtual QStringList webServiceEndpoints() const { return {}; }

    // The shared access manager every transfer goes through; null only without an application.
    virtual QNetworkAccessManager* networkAccessManager() { return nullptr; }

    // Adds the certificates of the file named by BREVANO_WS_CA_FILE to the authorities every TLS
    // connection of the program trusts, for a service whose certificate no public authority
    // signed. False, with an error logged, when the variable names a file without certificates;
    // nothing is changed then or when the variable is unset.
    static bool trustCertificateFileFromEnvironment();
};
