#include "runtime/http/WebServiceContext.h"

#include "app/log/Log.h"

#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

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

void WebServiceContext::connectAhead(QNetworkAccessManager& manager, const QStringList& addresses)
{
    // The service's trust, as its requests carry it (withServiceTrust), so that the handshake
    // succeeds.
    QSslConfiguration configuration = withServiceTrust(QNetworkRequest()).sslConfiguration();
    // Qt also keeps the connections of requests that may speak HTTP/2 apart from those of
    // requests that may not, and offers HTTP/2 ahead only when the configuration names it: the
    // service's requests may.
    configuration.setAllowedNextProtocols(
        { QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1 });
    for (const QString& address : addresses) {
        const QUrl url(address);
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
            continue;
        manager.connectToHostEncrypted(url.host(), quint16(url.port(443)), configuration, url.host());
    }
}

QNetworkRequest WebServiceContext::onConnectionAhead(QNetworkRequest request)
{
    request.setPeerVerifyName(request.url().host());
    return request;
}
