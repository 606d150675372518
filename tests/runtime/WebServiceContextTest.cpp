#include "runtime/http/WebServiceContext.h"
#include "runtime/http/WsNetworkAccessManager.h"
#include "support/FakeWebServiceContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <memory>

using testsupport::LoopbackHttpServer;
using testsupport::TestPki;

namespace {

// The trust is process-wide; each case puts back what it found and trusts nothing afterwards.
class ServiceCertificateTrust : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QSslConfiguration::defaultConfiguration();
        ASSERT_TRUE(server.listenTls(TestPki::instance().serverConfiguration()));
        server.setDefaultHandler([](const LoopbackHttpServer::Exchange& e) { e.respond(200, "ok"); });
    }
    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(saved);
        qunsetenv("BREVANO_WS_CA_FILE");
        WebServiceContext::trustCertificateFileFromEnvironment();
    }

    QString authorityFile(const QByteArray& content)
    {
        const QString path = dir.file("authority.pem");
        EXPECT_TRUE(testsupport::writeFile(path, content));
        return path;
    }

    // Any other connection of the program.
    QNetworkReply::NetworkError fetch()
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url())));
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
        return reply->error();
    }

    // A request of the client's web-service client, through the shared access manager.
    QNetworkReply::NetworkError fetchFromWebService()
    {
        FakeWebServiceContext context(false);
        context.endpoints = { server.baseAddress() };
        WsNetworkAccessManager client("Trust", nullptr, &context);
        client.noRetry = true;
        std::unique_ptr<QNetworkReply> reply;
        QObject::connect(&client, &WsNetworkAccessManager::finished, [&](QNetworkReply* r) { reply.reset(r); });
        client.get(QNetworkRequest(), QStringLiteral("/"));
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply != nullptr; }));
        return reply ? reply->error() : QNetworkReply::UnknownNetworkError;
    }

    QSslConfiguration saved;
    testsupport::TempDir dir;
    LoopbackHttpServer server;
};

TEST_F(ServiceCertificateTrust, TheNamedAuthorityIsTrustedByTheWebServiceRequestsOnly)
{
    EXPECT_NE(fetchFromWebService(), QNetworkReply::NoError) << "the test authority must not be trusted beforehand";
    qputenv("BREVANO_WS_CA_FILE", authorityFile(TestPki::instance().authority.toPem()).toLocal8Bit());
    EXPECT_TRUE(WebServiceContext::trustCertificateFileFromEnvironment());
    EXPECT_EQ(fetchFromWebService(), QNetworkReply::NoError);
    EXPECT_NE(fetch(), QNetworkReply::NoError) << "another connection of the program trusts it too";
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), saved.caCertificates());
}

TEST_F(ServiceCertificateTrust, UnsetOrUnreadableFileChangesNothing)
{
    const auto before = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_TRUE(WebServiceContext::trustCertificateFileFromEnvironment());
    qputenv("BREVANO_WS_CA_FILE", authorityFile("not a certificate").toLocal8Bit());
    EXPECT_FALSE(WebServiceContext::trustCertificateFileFromEnvironment());
    qputenv("BREVANO_WS_CA_FILE", dir.file("missing.pem").toLocal8Bit());
    EXPECT_FALSE(WebServiceContext::trustCertificateFileFromEnvironment());
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before);
    EXPECT_NE(fetch(), QNetworkReply::NoError);
    EXPECT_NE(fetchFromWebService(), QNetworkReply::NoError);
}

} // namespace
