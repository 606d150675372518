#pragma once

// The local service's speed-test server as the runs meet it: over TLS with a certificate of the
// test authority, which the clients made while a `TrustedTestAuthority` lives trust.
#include "service/Credentials.h"
#include "support/TestPki.h"

namespace speedtesttest {

inline service::Credentials serverCredentials()
{
    const auto& pki = testsupport::TestPki::instance();
    service::Credentials credentials;
    credentials.certificatePem = pki.server.toPem().toStdString();
    credentials.privateKeyPem = pki.serverKey.toPem().toStdString();
    return credentials;
}

} // namespace speedtesttest
