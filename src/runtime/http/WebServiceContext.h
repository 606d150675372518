#pragma once

#include "app/context/InstalledContext.h"

#include <QNetworkRequest>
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

    // The key the public-address lookup presents (the setting internet_diagnostic "public_ip_key");
    // empty: the lookup sends none.
    virtual QString publicIpLookupKey() const { return {}; }

    // Reads the certificates of the file named by BREVANO_WS_CA_FILE, for a service whose
    // certificate no public authority signed. Only the web service's own requests trust them
    // (withServiceTrust); every other TLS connection keeps the system's authorities. False, with
    // an error logged, when the variable names a file without certificates; nothing is trusted
    // then or when the variable is unset.
    static bool trustCertificateFileFromEnvironment();
    // The request with the authorities read above added to those it trusts.
    static QNetworkRequest withServiceTrust(QNetworkRequest request);
    // Opens a TLS connection to each base address "https://host:port" on the manager, kept for
    // the requests that take it (onConnectionAhead): the calls the sign-in's network map waits
    // for. A new connection holds Qt's network thread until the manager's thread has taken its
    // "encrypted" signal (a blocking queued call), so a request that makes one waits for the GUI
    // thread's turn; one made ahead takes that turn before any request needs it, and a request
    // on it goes out at once. The service's other calls, made with them, never take it: they
    // make connections of their own. Addresses of another scheme are left alone.
    static void connectAhead(QNetworkAccessManager& manager, const QStringList& addresses);
    // The request, to an address of the service, on the connection made ahead to it. Qt keeps
    // apart connections whose peers are verified against different names: this request names
    // its host, as the connection made ahead does, where the others name none (the same check).
    static QNetworkRequest onConnectionAhead(QNetworkRequest request);
};
