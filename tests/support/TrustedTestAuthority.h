#pragma once

#include "runtime/http/WebServiceContext.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"

#include <QByteArray>

namespace testsupport {

// The test PKI's authority named in BREVANO_WS_CA_FILE and taken into the web service's trust, as
// the program takes a configured authority, so that clients made meanwhile reach a loopback TLS
// server of the test PKI; forgotten again when this goes.
class TrustedTestAuthority {
public:
    TrustedTestAuthority()
    {
        const QString file = folder.file("authority.pem");
        const bool written = writeFile(file, TestPki::instance().authority.toPem());
        qputenv("BREVANO_WS_CA_FILE", file.toLocal8Bit());
        trusted = written && WebServiceContext::trustCertificateFileFromEnvironment();
    }
    ~TrustedTestAuthority()
    {
        qunsetenv("BREVANO_WS_CA_FILE");
        WebServiceContext::trustCertificateFileFromEnvironment();
    }
    TrustedTestAuthority(const TrustedTestAuthority&) = delete;
    TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

    // The file was written and the web service took it.
    bool trusted = false;

private:
    TempDir folder;
};

} // namespace testsupport
