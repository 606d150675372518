#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace testsupport {

// A certificate authority and a server certificate for 127.0.0.1, ::1 and localhost, made fresh
// with OpenSSL the first time a test asks (nothing is committed). Clients trust the authority
// explicitly through their SSL configuration; verification stays on.
struct TestPki {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    // A second, unrelated authority and its server certificate: a peer nobody trusts.
    QSslCertificate strangerServer;
    QSslKey strangerKey;

    QSslConfiguration serverConfiguration() const;
    QSslConfiguration strangerServerConfiguration() const;
    // The default client configuration with the test authority added to its trusted set.
    QSslConfiguration clientConfiguration() const;

    static const TestPki& instance();
};

} // namespace testsupport
