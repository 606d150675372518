#include "runtime/http/WebServiceContext.h"

#include "app/log/Log.h"

#include <QSslCertificate>
#include <QSslConfiguration>

bool WebServiceContext::trustCertificateFileFromEnvironment()
{
    const QString file = qEnvironmentVariable("BREVANO_WS_CA_FILE");
    if (file.isEmpty())
        return true;
    const auto certificates = QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.isEmpty()) {
        LOG(error, "Cannot read the certificate file named by BREVANO_WS_CA_FILE: " + file.toStdString());
        return false;
    }
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}
