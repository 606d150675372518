// The web service's sign-ins kept in a file: a service started again on it honours them, the
// file lets no reader sign in, and a file that does not read costs nothing stored.
#include "service/SessionStore.h"
#include "service/WebServiceApi.h"
#include "support/LocalService.h"
#include "support/TestSupport.h"

#include <libbrevano/wire.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <memory>

using testsupport::TempDir;

namespace {

// One process of the web service: its endpoints on a router of their own, its log kept.
struct WebService {
    explicit WebService(const QString& sessionsFile)
        : api(
            testsupport::LocalService::defaultWorld(), testsupport::LocalService::credentials().passwordKeyPem,
            [this](const std::string& line) { log.push_back(line); }, sessionsFile.toStdString())
    {
        api.install(router);
    }

    service::HttpResponseOut request(
        const std::string& method, const std::string& path, const std::string& body, const std::string& token = {})
    {
        service::HttpRequestIn in;
        in.method = method;
        in.target = in.path = path;
        in.body = body;
        if (!token.empty())
            in.headers["authorization"] = "Bearer " + token;
        return router.handle(in);
    }

    // Signs in through the provider the default world gives a token (no password on its way),
    // with the bridges the session is restricted to; the session's token, or empty.
    std::string signIn(const QJsonArray& restrictedBridges = {})
    {
        const QJsonObject body { { "method", 3 }, { "credential", "local-google-token" },
            { "restrictedBridges", restrictedBridges } };
        const auto answer = request(
            "POST", libbrevano::wire::loginPath, QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer.body))
            .object()
            .value("accessToken")
            .toString()
            .toStdString();
    }

    // The bridges the session's sign-in data names, or -1 when it is refused.
    int bridgesOfSession(const std::string& token)
    {
        const auto answer = request("GET", libbrevano::wire::initialDataPath, "", token);
        if (answer.status != 200)
            return -1;
        return static_cast<int>(
            QJsonDocument::fromJson(QByteArray::fromStdString(answer.body)).object().value("bridges").toArray().size());
    }

    bool logged(const std::string& text) const
    {
        return std::any_of(
            log.begin(), log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> log;
    service::Router router;
    service::WebServiceApi api;
};

} // namespace

// Signed in with one process, the session is honoured by the next one on the same file, with the
// bridges it chose; the file holds a hash of the token, never the token, and only its owner may
// read it. A service told to forget its sessions forgets them for the next one too.
TEST(SessionStoreTest, ASessionOutlivesItsServiceProcess)
{
    TempDir run;
    const QString file = run.file("sessions.json");
    std::string token;
    {
        WebService first(file);
        token = first.signIn({ 3, 4 });
        ASSERT_FALSE(token.empty());
        EXPECT_TRUE(first.api.hasSession(token));
    }
    const QByteArray kept = testsupport::readFile(file);
    EXPECT_FALSE(kept.contains(QByteArray::fromStdString(token))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QByteArray::fromStdString(service::SessionStore::hashOf(token)))) << kept.toStdString();
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    WebService second(file);
    EXPECT_TRUE(second.api.hasSession(token));
    EXPECT_EQ(second.bridgesOfSession(token), 2) << "the session's restricted bridges";
    EXPECT_FALSE(second.api.hasSession("another"));
    EXPECT_EQ(second.bridgesOfSession("another"), -1);
    const std::string later = second.signIn();
    second.api.forgetSessions();
    EXPECT_FALSE(second.api.hasSession(token));

    WebService third(file);
    EXPECT_FALSE(third.api.hasSession(token));
    EXPECT_FALSE(third.api.hasSession(later));
    // Without a file nothing is kept.
    WebService memoryOnly(QString {});
    const std::string passing = memoryOnly.signIn();
    EXPECT_TRUE(memoryOnly.api.hasSession(passing));
    EXPECT_FALSE(WebService(file).api.hasSession(passing));
}

// A sessions file that does not read starts the service without its sessions, says why, and is
// kept aside as it was; one naming an account the world no longer has loses that one alone.
TEST(SessionStoreTest, AFileThatDoesNotReadLosesNothingAndIsSaid)
{
    const std::string hash(64, 'a');
    struct Case {
        const char* name;
        QByteArray content;
        const char* said; // in the service's log
        bool setAside;
    };
    const Case cases[] = {
        { "not JSON", "{\"sessions\": [", "not JSON", true },
        { "no list", R"({"sessions": 7})", "sessions", true },
        { "a token in the clear", R"({"sessions": [{"tokenSha256": "secret", "email": "demo@brevano.local"}]})",
            "tokenSha256: expected the SHA-256", true },
        { "an account gone",
            QByteArray(R"({"sessions": [{"tokenSha256": ")") + hash.c_str() + R"(", "email": "gone@brevano.local"}]})",
            "names no account of this world (gone@brevano.local)", false },
    };
    for (const auto& c : cases) {
        TempDir run;
        const QString file = run.file("sessions.json");
        ASSERT_TRUE(testsupport::writeFile(file, c.content));
        WebService started(file);
        EXPECT_TRUE(started.logged(c.said)) << c.name << ": " << testing::PrintToString(started.log);
        EXPECT_EQ(started.api.sessionCount(), 0u) << c.name;
        EXPECT_EQ(testsupport::readFile(file + ".unreadable"), c.setAside ? c.content : QByteArray()) << c.name;
        // The next sign-in writes a whole new list, which the next process reads.
        const std::string token = started.signIn();
        EXPECT_TRUE(WebService(file).api.hasSession(token)) << c.name;
    }
}

// A sessions file that cannot be written keeps the sign-in working for this process, and says so.
TEST(SessionStoreTest, AFileThatCannotBeWrittenIsSaidAndTheSignInHolds)
{
    TempDir run;
    WebService started(run.file("missing-folder/sessions.json"));
    const std::string token = started.signIn();
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(started.api.hasSession(token));
    EXPECT_TRUE(started.logged("Cannot keep the sessions, which then last only while this process runs: Cannot make"))
        << testing::PrintToString(started.log);
}
