#pragma once

#include <QNetworkRequest>
#include <QStringList>

class QNetworkAccessManager;

// What the HTTP clients need of the application: the web-service base addresses and the one
// shared access manager. The application installs itself with setCurrent when it has been
// made and removes itself (setCurrent(nullptr)) before it goes; code that runs earlier finds
// no context. Used on the GUI thread only.
class WebServiceContext {
public:
    virtual ~WebServiceContext() = default;

    // Base addresses "https://host:port" in the order they are tried; empty until the sign-in
    // has delivered them.
    virtual QStringList webServiceEndpoints() const = 0;

    // The shared access manager every transfer goes through; never null while the context exists.
    virtual QNetworkAccessManager* networkAccessManager() = 0;

    // Reads the certificates of the file named by BREVANO_WS_CA_FILE, for a service whose
    // certificate no public authority signed. Only the web service's own requests trust them
    // (withServiceTrust); every other TLS connection keeps the system's authorities. False, with
    // an error logged, when the variable names a file without certificates; nothing is trusted
    // then or when the variable is unset.
    static bool trustCertificateFileFromEnvironment();
    // The request with the authorities read above added to those it trusts.
    static QNetworkRequest withServiceTrust(QNetworkRequest request);

    static WebServiceContext* current();
    static void setCurrent(WebServiceContext* context);
};
