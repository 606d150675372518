// The start-up update check against a TLS web service on loopback: the endpoints ranked by the
// library's pings, one request to the best of them, the answer read by the library's parser; an
// offered package downloaded into a private folder, checked by a stand-in verifier and handed to a
// recorded launcher, and every way an update fails ending in package_download_finished(false)
// with the "Update failed" dialog.
#include "analytics/AppUpdater.h"
#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"
#include "support/FakeWebServiceContext.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"
#include "support/TrustedTestAuthority.h"

#include <libbrevano/api.h>

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSslConfiguration>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::TestPki;
using testsupport::waitUntil;
using Exchange = LoopbackHttpServer::Exchange;
using namespace std::chrono_literals;

namespace {

const QByteArray packageBytes = "#!/bin/sh\necho installer\n";

class AppUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        ASSERT_TRUE(authority.trusted);
        // The package download goes through the shared access manager with the system's trust.
        savedSsl = QSslConfiguration::defaultConfiguration();
        auto ssl = savedSsl;
        ssl.addCaCertificate(TestPki::instance().authority);
        QSslConfiguration::setDefaultConfiguration(ssl);
        ASSERT_TRUE(server.listenTls(TestPki::instance().serverConfiguration()));
        server.route("/v1/ping", [](const Exchange& e) { e.respond(200, R"({"pong":true})"); });
        server.route("/check_update", [this](const Exchange& e) { checkAnswer(e); });
        // The package's address keeps its encoded separators on the wire.
        server.setDefaultHandler([this](const Exchange& e) {
            if (e.request().path().startsWith("/pkg/"))
                packageAnswer(e);
            else
                e.respond(404);
        });

        hooks.makeApi = [this] {
            auto api = std::make_shared<libbrevano::API>(std::make_shared<boost::asio::io_context>());
            const char* hosts[] = { "127.0.0.1" };
            const std::uint16_t ports[] = { server.port() };
            api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
            return api;
        };
        hooks.isClosing = [this] { return closing; };
        hooks.showError = [this](const QString& title, const QString& message) { errors << title + ": " + message; };
        hooks.requestClose = [this] { ++closeRequests; };
        hooks.showOverlay = [this](const QString& text) { overlay << "show " + text; };
        hooks.overlayProgress = [this](const QString& progress, bool finished) {
            overlay << "progress " + progress + (finished ? " done" : "");
        };
        hooks.hideOverlay = [this] { overlay << "hide"; };
        hooks.verify = [this](const QString& file) {
            verified << file;
            QFile f(file);
            return accepts && f.open(QIODevice::ReadOnly) && f.readAll() == packageBytes;
        };
        hooks.launch = [this](const QString& file, const QStringList& arguments) {
            launched << file + " " + arguments.join(' ');
            return true;
        };
        timing.closeDelay = 1ms;
        timing.downloadStall = 300ms;
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(savedSsl); }

    // Runs one check and returns what updates_checked carried.
    std::optional<services::AppUpdaterResponse> check(AppUpdater& updater)
    {
        int ends = 0;
        std::optional<services::AppUpdaterResponse> result;
        QObject::connect(&updater, &services::AppUpdater::updates_checked, &updater,
            [&](const std::optional<services::AppUpdaterResponse>& response) {
                ++ends;
                result = response;
            });
        updater.check_updates();
        EXPECT_TRUE(waitUntil([&] { return ends == 1; }));
        return result;
    }

    int checkRequests() const
    {
        int count = 0;
        for (const auto& r : server.requests())
            count += r.path() == "/check_update" ? 1 : 0;
        return count;
    }

    QString packageUrl() const { return server.url(QStringLiteral("/pkg/sub%2F..%2Fsetup.exe")).toString(); }

    testsupport::TrustedTestAuthority authority;
    QSslConfiguration savedSsl;
    FakeWebServiceContext context;
    LoopbackHttpServer server;
    AppUpdater::Hooks hooks;
    AppUpdater::Timing timing;
    std::function<void(const Exchange&)> checkAnswer = [](const Exchange& e) { e.respond(200, "{}"); };
    std::function<void(const Exchange&)> packageAnswer = [](const Exchange& e) { e.respond(200, packageBytes); };
    bool closing = false;
    bool accepts = true;
    int closeRequests = 0;
    QStringList errors, overlay, verified, launched;
};

} // namespace

// Every check that offers no update ends empty with its log line: no package URL, a body the
// parser refuses, an HTTP error, and a program that started closing while the endpoints were
// ranked (no request at all).
TEST_F(AppUpdaterTest, ChecksWithoutAnUpdateEndEmpty)
{
    struct Case {
        const char* name;
        std::function<void(const Exchange&)> answer;
        bool closing;
        const char* line;
        int level;
        int requests;
    };
    const Case cases[] = {
        { "version without package", [](const Exchange& e) { e.respond(200, R"({"version":"9.9.9"})"); }, false,
            "[AppUpdater] No update available", Log::Debug, 1 },
        { "not the update answer", [](const Exchange& e) { e.respond(200, R"(["9.9.9"])"); }, false,
            "[AppUpdater] Cannot deserialize update response: The update response is malformed", Log::Error, 1 },
        { "HTTP 500", [](const Exchange& e) { e.respond(500, "down"); }, false,
            "[AppUpdater] Cannot check updates: ", Log::Error, 1 },
        { "closing", [](const Exchange& e) { e.respond(200, "{}"); }, true, "[AppUpdater] About to quit, skip check",
            Log::Warning, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        checkAnswer = c.answer;
        closing = c.closing;
        const int before = checkRequests();
        AppUpdater updater(nullptr, hooks, timing);
        EXPECT_FALSE(check(updater));
        EXPECT_EQ(LogKeeper::count(c.line, c.level), 1);
        EXPECT_EQ(checkRequests() - before, c.requests);
        EXPECT_TRUE(overlay.isEmpty());
    }
    // The request names this client's version and a changing cache breaker.
    for (const auto& r : server.requests()) {
        if (r.path() == "/check_update") {
            EXPECT_TRUE(r.target.startsWith("/check_update?os=windows&version=")) << r.target.toStdString();
        }
    }
}

// An offered update is downloaded under the URL's decoded base name into a private folder,
// verified, and started from there with "/SILENT"; then the application is asked to close.
TEST_F(AppUpdaterTest, AnUpdateIsDownloadedVerifiedAndStarted)
{
    checkAnswer = [this](const Exchange& e) {
        e.respond(200, QStringLiteral(R"({"version":"9.9.9","packageUrl":"%1"})").arg(packageUrl()).toUtf8());
    };
    AppUpdater updater(nullptr, hooks, timing);
    QSignalSpy finished(&updater, &services::AppUpdater::package_download_finished);
    const auto offered = check(updater);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->version, "9.9.9");
    ASSERT_TRUE(waitUntil([&] { return closeRequests == 1; }));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    ASSERT_EQ(verified.size(), 1);
    const QFileInfo package(verified.front());
    EXPECT_EQ(package.fileName(), QStringLiteral("setup.exe"));
    EXPECT_EQ(QFileInfo(package.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions())
        << "a folder of this user only";
    EXPECT_EQ(launched, QStringList { verified.front() + " /SILENT" });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_FALSE(overlay.isEmpty());
    EXPECT_EQ(overlay.front(), QStringLiteral("show Updating to 9.9.9"));
    EXPECT_EQ(overlay.back(), QStringLiteral("progress %1 / %1 done").arg(packageBytes.size()));
    QFile::remove(verified.front());
    QDir().rmdir(package.path());
}

// A refused package, a failed or stalled download and an unusable package address: nothing is
// started, package_download_finished(false), the overlay goes and "Update failed" is shown.
TEST_F(AppUpdaterTest, FailedUpdatesStartNothing)
{
    struct Case {
        const char* name;
        QString url;
        std::function<void(const Exchange&)> package;
        bool accepts;
        const char* message;
    };
    const Case cases[] = {
        { "refused by the verifier", packageUrl(), [](const Exchange& e) { e.respond(200, packageBytes); }, false,
            "could not be verified" },
        { "HTTP 404", packageUrl(), [](const Exchange& e) { e.respond(404, "gone"); }, true, "Network error " },
        { "stalled", packageUrl(),
            [](const Exchange& e) { e.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nab"); }, true,
            "Network error " },
        { "no file name", server.url(QStringLiteral("/pkg/..")).toString(), {}, true, "not usable" },
        { "plain http", QStringLiteral("http://127.0.0.1:1/setup.exe"), {}, true, "not usable" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        overlay.clear();
        launched.clear();
        accepts = c.accepts;
        packageAnswer = c.package;
        checkAnswer = [&c](const Exchange& e) {
            e.respond(200, QStringLiteral(R"({"version":"9.9.9","packageUrl":"%1"})").arg(c.url).toUtf8());
        };
        AppUpdater updater(nullptr, hooks, timing);
        QSignalSpy finished(&updater, &services::AppUpdater::package_download_finished);
        ASSERT_TRUE(check(updater));
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        EXPECT_TRUE(launched.isEmpty());
        EXPECT_EQ(closeRequests, 0);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().startsWith("Update failed: ")) << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(QLatin1String(c.message))) << errors.front().toStdString();
        EXPECT_EQ(overlay.back(), QStringLiteral("hide"));
    }
}

// Without any verifier the offer is not taken up: nothing is downloaded, no dialog claims a failed
// launch, and the check ends as one without an update. An installer that will not start is the
// launch failure.
TEST_F(AppUpdaterTest, WithoutAVerifierAnOfferIsLeftAlone)
{
    checkAnswer = [this](const Exchange& e) {
        e.respond(200, QStringLiteral(R"({"version":"9.9.9","packageUrl":"%1"})").arg(packageUrl()).toUtf8());
    };
    auto unverified = hooks;
    unverified.verify = nullptr;
    {
        AppUpdater updater(nullptr, unverified, timing);
        QSignalSpy finished(&updater, &services::AppUpdater::package_download_finished);
        EXPECT_FALSE(check(updater));
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.count(), 0);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_TRUE(overlay.isEmpty());
        for (const auto& r : server.requests())
            EXPECT_FALSE(r.path().startsWith("/pkg/")) << "nothing is downloaded";
        EXPECT_EQ(LogKeeper::count("[AppUpdater] Version 9.9.9 is not installed", Log::Warning), 1);
    }

    auto failing = hooks;
    failing.launch = [](const QString&, const QStringList&) { return false; };
    AppUpdater updater(nullptr, failing, timing);
    QSignalSpy finished(&updater, &services::AppUpdater::package_download_finished);
    ASSERT_TRUE(check(updater));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("Failed to launch ")) << errors.front().toStdString();
    EXPECT_EQ(closeRequests, 0);
    for (const auto& file : verified)
        QFile::remove(file);
}

TEST(AppUpdaterPackageName, IsTheDecodedBaseName)
{
    const std::pair<const char*, const char*> cases[] = {
        { "https://h/a/b.exe", "b.exe" },
        { "https://h/a/", "" },
        { "https://h/a/..%2F..%2Fx.exe", "x.exe" },
        { "https://h/a/%2E%2E", "" },
        { "https://h/a%5Cb.exe", "b.exe" },
        { "https://h/setup%20v2.exe?x=1", "setup v2.exe" },
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(AppUpdater::packageFileName(QString::fromLatin1(url)), QString::fromLatin1(name)) << url;
}
