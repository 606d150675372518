#include "runtime/http/WebServiceContext.h"

#include "app/log/Log.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace {
QList<QSslCertificate> serviceAuthorities;
}

bool WebServiceContext::trustCertificateFileFromEnvironment()
{
    serviceAuthorities.clear();
    const QString file = qEnvironmentVariable("BREVANO_WS_CA_FILE");
    if (file.isEmpty())
        return true;
    const auto certificates = QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.isEmpty()) {
        LOG(error, "Cannot read the certificate file named by BREVANO_WS_CA_FILE: " + file.toStdString());
        return false;
    }
    serviceAuthorities = certificates;
    return true;
}

QNetworkRequest WebServiceContext::withServiceTrust(QNetworkRequest request)
{
    if (serviceAuthorities.isEmpty())
        return request;
    auto configuration = request.sslConfiguration();
    configuration.addCaCertificates(serviceAuthorities);
    request.setSslConfiguration(configuration);
    return request;
}
