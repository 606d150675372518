// The routing-library stand-in against the local service: sign-in outcomes, saved credentials,
// trust, bad answers and the web-service client.
#include "service/AccountEndpoints.h"
#include "service/GamePictures.h"
#include "service/IconApi.h"
#include "service/PingMonitorApi.h"
#include "service/WebServiceApi.h"
#include "support/LocalService.h"
#include "support/StartJournal.h"

#include <libbrevano/api.h>
#include <libbrevano/callbacks.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using testsupport::LocalService;
using testsupport::StartJournal;
using namespace std::chrono_literals;

namespace {

// A library instance with its own event loop thread.
class Library {
public:
    // The members are initialised in the order of their declaration: the work guard exists before
    // the thread enters run(), which would otherwise return at once for want of work and leave
    // later starts and requests waiting.
    Library()
        : io(std::make_shared<boost::asio::io_context>())
        , api(std::make_shared<libbrevano::API>(io))
        , guard(boost::asio::make_work_guard(*io))
        , thread([this] { io->run(); })
    {
    }
    // The order matters: the API is stopped first, then the guard is released so that run() can
    // return once the remaining work is done, and then the thread is joined. Joining with the
    // guard still held would block for good.
    ~Library()
    {
        api->stop();
        guard.reset();
        thread.join();
    }

    // Starts the API on the loop's thread and blocks the caller for at most 30 seconds. A start
    // that hangs comes back as an error with its own text, so the test fails on its message
    // comparison instead of standing still.
    libbrevano::Error start(std::shared_ptr<libbrevano::StartupOptions> options)
    {
        auto result = testsupport::spawnStart(*io, api, std::move(options));
        if (result.wait_for(30s) != std::future_status::ready)
            return libbrevano::Error("test: the start did not end");
        return result.get();
    }

    // Sends a request on the library's loop and waits for it.
    libbrevano::Error request(std::shared_ptr<libbrevano::HttpRequest> request, unsigned& status, std::string& body)
    {
        // The coroutine and its completion handler hold references to this promise and to the
        // caller's arguments. That works because the function does not return before the promise
        // is set. Called from the loop's own thread it would deadlock, as that thread would wait
        // for work that it alone can run.
        std::promise<libbrevano::Error> done;
        boost::asio::co_spawn(
            *io,
            [&]() -> boost::asio::awaitable<libbrevano::Error> {
                co_return co_await api->web_service->send_http_request(
                    request, status, body, api->get_stop_flag(), false);
            },
            [&done](std::exception_ptr, libbrevano::Error e) { done.set_value(std::move(e)); });
        return done.get_future().get();
    }

    std::shared_ptr<boost::asio::io_context> io;
    std::shared_ptr<libbrevano::API> api;
    // Declared after the loop it guards and before the thread that runs it; moving it below the
    // thread would let run() start without it.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard;
    std::thread thread;
};

// Gives each test its own local service and a library connected to it. Members are destroyed in
// reverse order, so the library's loop is stopped and joined before the service it talks to goes
// away.
class WebServiceTest : public testing::Test {
protected:
    void SetUp() override { service.connect(*library.api); }

    LocalService service;
    Library library;
    StartJournal journal;
};

} // namespace

TEST_F(WebServiceTest, SignInOutcomesOfTheWorldsAccounts)
{
    struct Case {
        const char* email;
        libbrevano::LoginMethod method;
        std::string recaptcha;
        const char* authError;
    };
    // An empty last column means that the sign-in succeeds. The recaptcha account takes three
    // rows: no answer gives the marker that one is required, a wrong answer the marker that it is
    // invalid, and the expected answer signs in. A provider's token counts for its own provider
    // only: the Discord token sent as a Google one is not found.
    const Case cases[] = {
        { "twofactor@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "",
            service::markers::twoFactorRequired },
        { "expired@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "",
            "{1423f340-b495-4aa2-98af-30d8251a1335}" },
        { "unconfirmed@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "",
            "{3F0724D0-5062-4E98-A036-1F2008FDAA87}" },
        { "recaptcha@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "",
            service::markers::recaptchaRequired },
        { "recaptcha@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "guess",
            service::markers::recaptchaInvalid },
        { "recaptcha@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "local-recaptcha-answer", "" },
        { "nobody@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "", service::markers::tokenNotFound },
        { "", libbrevano::LoginBySessionToken { "no-such-session" }, "", service::markers::tokenNotFound },
        { "", libbrevano::LoginByGoogleToken { "local-google-token" }, "", "" },
        { "", libbrevano::LoginByDiscordToken { "local-discord-token" }, "", "" },
        { "", libbrevano::LoginByGoogleToken { "local-discord-token" }, "", service::markers::externalTokenNotFound },
        { "change@brevano.local", libbrevano::LoginByPassword { "brevano-demo" }, "", "" },
    };
    for (const auto& c : cases) {
        // A fresh journal per row, so that an error recorded for one account cannot pass for the
        // outcome of the next. The library is the same throughout, which also shows that it can
        // start again after a refusal.
        StartJournal j;
        auto options = j.options(c.email, c.method);
        options->recaptchaToken = c.recaptcha;
        const auto error = library.start(options);
        // Several rows have no email, so the index of the login method in its variant helps tell
        // them apart in a failure message.
        const std::string label = std::string(c.email) + " method " + std::to_string(c.method.index());
        EXPECT_EQ(j.authError, c.authError) << label;
        // The reason goes to the journal as a marker, while the start itself returns the same
        // general text for every refused row and an empty message for a success.
        EXPECT_EQ(error.message(), *c.authError ? "Authentication failed" : "") << label;
    }
    StartJournal change;
    // A required password change does not refuse the sign-in: the start succeeds and the demand is
    // a flag in the reply.
    ASSERT_FALSE(library.start(change.options("change@brevano.local", libbrevano::LoginByPassword { "brevano-demo" })));
    const auto reply = QJsonDocument::fromJson(QByteArray::fromStdString(change.replyJson)).object();
    EXPECT_TRUE(reply.value("requirePasswordChange").toBool());
}

TEST_F(WebServiceTest, SavedPasswordAndSessionTokenSignInAgain)
{
    // This first sign-in, by plain password, yields the three things the rest of the test depends
    // on: the encrypted password, the public key and the session token.
    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    ASSERT_FALSE(journal.encryptedPassword.empty());
    ASSERT_TRUE(journal.publicKey);
    const auto token
        = QJsonDocument::fromJson(QByteArray::fromStdString(journal.replyJson)).object().value("token").toString();

    StartJournal saved;
    EXPECT_FALSE(library.start(
        saved.options(LocalService::demoEmail, libbrevano::LoginByStoredPassword { journal.encryptedPassword })));
    EXPECT_EQ(saved.authError, "");
    // Signing in with the stored form delivers no new encrypted password, so a caller has to keep
    // the one it already holds.
    EXPECT_EQ(saved.counts["encrypted_password"], 0);

    // A password the program encrypts itself with the delivered key is accepted the same way.
    std::string encrypted;
    ASSERT_FALSE(journal.publicKey->encrypt(LocalService::demoPassword, encrypted));
    StartJournal own;
    EXPECT_FALSE(library.start(own.options(LocalService::demoEmail, libbrevano::LoginByStoredPassword { encrypted })));
    StartJournal garbage;
    // A stored password that does not decrypt ends like a wrong one, with the general
    // authentication error.
    EXPECT_EQ(
        library.start(garbage.options(LocalService::demoEmail, libbrevano::LoginByStoredPassword { "xx" })).message(),
        "Authentication failed");

    StartJournal bySession;
    // The email is left empty on purpose: the token alone identifies the account, and the journal
    // then holds the address that came back from the service.
    EXPECT_FALSE(library.start(bySession.options("", libbrevano::LoginBySessionToken { token.toStdString() })));
    EXPECT_EQ(bySession.email, LocalService::demoEmail);
}

// Every app of the world has an icon of this service, and the community servers' pictures are
// its own too: the sign-in data names each with the service's port and the file's MD5, and the
// service serves exactly those bytes, a PNG of the size drawn.
TEST_F(WebServiceTest, SignInDataNamesTheServedPicturesWithTheirHash)
{
    StartJournal j;
    ASSERT_FALSE(
        library.start(j.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    ASSERT_FALSE(j.apps.empty());
    ASSERT_FALSE(j.communityServers.empty());
    // The picture at `path`, which the sign-in data named at `address` with `hash`: its size.
    const auto served = [&](const std::string& path, const std::string& address, const std::string& hash) {
        // The port is part of the address and differs between runs, so the expected address is
        // built from the running service.
        EXPECT_EQ(address, "https://127.0.0.1:" + std::to_string(service.port()) + path);
        auto request = std::make_shared<libbrevano::HttpRequest>();
        request->target = path;
        unsigned status = 0;
        std::string body;
        EXPECT_FALSE(library.request(request, status, body));
        EXPECT_EQ(status, 200u);
        EXPECT_EQ(hash,
            QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Md5).toHex().toStdString());
        // A PNG, its size in the header's first chunk (big-endian width and height).
        if (body.size() < 24 || body.substr(1, 3) != "PNG") {
            // ADD_FAILURE, since an ASSERT cannot be used in a lambda that returns a value. The
            // zero size returned next then fails the caller's comparison as well.
            ADD_FAILURE() << "not a PNG: " << path;
            return std::pair { 0, 0 };
        }
        // Reads four bytes, highest first: 0, 0, 1, 0 gives 256. The casts to an unsigned byte
        // keep a value of 128 or more from being sign-extended and spoiling the higher bits.
        const auto word = [&](std::size_t at) {
            return int((std::uint8_t(body[at]) << 24) | (std::uint8_t(body[at + 1]) << 16)
                | (std::uint8_t(body[at + 2]) << 8) | std::uint8_t(body[at + 3]));
        };
        // The PNG signature takes 8 bytes, the first chunk's length 4 and its type 4, so the width
        // starts at byte 16 and the height at byte 20. This is also why fewer than 24 bytes are
        // turned down above.
        return std::pair { word(16), word(20) };
    };
    for (const auto& app : j.apps) {
        SCOPED_TRACE(app->id);
        EXPECT_EQ(served(service::IconApi::pathOf(app->id), app->icon_url, app->icon_hash),
            (std::pair { service::IconApi::iconSize, service::IconApi::iconSize }));
    }
    for (const auto& server : j.communityServers) {
        SCOPED_TRACE(server->id);
        // The image is a pointer that is read on the next line, so a server without one has to end
        // the test here.
        ASSERT_TRUE(server->image);
        EXPECT_EQ(served(service::IconApi::communityPathOf(server->id), server->image->address, server->image->hash),
            (std::pair { service::IconApi::communityWidth, service::IconApi::communityHeight }));
    }
}

// A game's tile carries letters that stand for its name; a name of no letters the strokes know
// gets none (a plain tile).
TEST(GamePictures, InitialsStandForTheName)
{
    // With several words the first two give one character each, and a hyphen parts words too:
    // Counter-Strike 2 becomes CS, the 2 being a third word. A single word gives its first two
    // letters in capitals, as Rust becomes RU. Digits count, so dota 2 becomes D2. Letters without
    // strokes are passed over within their word: Éclair gives C and Élan gives L.
    const std::pair<const char*, const char*> cases[] = {
        { "Counter-Strike 2", "CS" },
        { "Brevano Demo Game", "BD" },
        { "Rust", "RU" },
        { "dota 2", "D2" },
        { "X", "X" },
        { "", "" },
        { "\xe9\xad\x94\xe5\x85\xbd", "" },
        { "Éclair Élan", "CL" },
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(service::initialsOf(QString::fromUtf8(name)), QString::fromLatin1(initials)) << name;
}

TEST_F(WebServiceTest, StartRefusesWhatItCannotDo)
{
    EXPECT_EQ(library.start(journal.options("x", std::monostate {})).message(), "No login method");
    EXPECT_EQ(library.start(journal.options("x", libbrevano::LoginByUnsupportedMethod { "x" })).message(),
        "Login method is not supported");
    EXPECT_EQ(library.start(nullptr).message(), "Startup options are not defined");
    // None of the three refusals above reached a callback; they are decided before the start
    // reports anything.
    EXPECT_TRUE(journal.order.empty());

    // A library that was not connected by the fixture, so it has no endpoint to turn to.
    Library unpointed;
    EXPECT_EQ(unpointed.start(journal.options("x", libbrevano::LoginByPassword { "p" })).message(),
        "No web-service endpoint is configured");
}

TEST_F(WebServiceTest, UntrustedCertificateIsRefused)
{
    // Gets the address of the real service but not its certificate, which isolates trust as the
    // one thing that is missing.
    Library stranger;
    const char* hosts[] = { "127.0.0.1" };
    const std::uint16_t ports[] = { service.port() };
    stranger.api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
    const auto error = stranger.start(journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { "x" }));
    EXPECT_NE(
        error.message().find("No web service is reachable: TLS handshake failed with 127.0.0.1:"), std::string::npos)
        << error.message();
    EXPECT_NE(error.message().find("certificate verify failed"), std::string::npos) << error.message();
    // The refusal comes during the handshake, before the sign-in request, so the service has made
    // no session.
    EXPECT_EQ(service.service().webService().sessionCount(), 0u);
}

// An endpoint that takes the connection but never answers the TLS handshake: the exchange gives
// up at its time limit and says so, rather than waiting on.
TEST_F(WebServiceTest, SilentEndpointTimesOut)
{
    boost::asio::io_context io;
    // Nothing accepts on this socket and its io_context is not run. The operating system still
    // completes the TCP connection from the listen queue, so the client connects and then waits
    // for a handshake answer that does not come.
    boost::asio::ip::tcp::acceptor silent(io, { boost::asio::ip::make_address("127.0.0.1"), 0 });
    Library stranger;
    const char* hosts[] = { "127.0.0.1" };
    const std::uint16_t ports[] = { silent.local_endpoint().port() };
    stranger.api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
    using namespace std::chrono_literals;
    // Short limits keep the test quick; the timeout under test is the one that ends the handshake.
    stranger.api->web_service->set_timeouts__threadsafe({ 300ms, 300ms, 300ms });
    const auto error = stranger.start(journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { "x" }));
    EXPECT_NE(error.message().find("TLS handshake failed with 127.0.0.1:"), std::string::npos) << error.message();
    EXPECT_NE(error.message().find("timed out"), std::string::npos) << error.message();
}

// An endpoint that ends each connection after the TLS handshake and the request, before any byte
// of an answer (a service stopped while it read the request): the exchange fails with a clear
// error, as an answer cut off on the way does.
TEST_F(WebServiceTest, AConnectionEndedBeforeAnyAnswerIsAClearError)
{
    namespace asio = boost::asio;
    namespace ssl = asio::ssl;
    asio::io_context io;
    // Uses the local service's certificate, which the client trusts, so the handshake succeeds and
    // the failure can come only after it.
    ssl::context tls(ssl::context::tls_server);
    tls.use_certificate_chain(asio::buffer(LocalService::credentials().certificatePem));
    tls.use_private_key(asio::buffer(LocalService::credentials().privateKeyPem), ssl::context::pem);
    asio::ip::tcp::acceptor acceptor(io, { asio::ip::make_address("127.0.0.1"), 0 });
    // Atomic, because the serving thread counts while the test's thread reads.
    std::atomic<int> requestsRead { 0 };
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
            // Serves one connection after another, since the client may open more than one during
            // a start. The loop has no end of its own; io.stop() below ends it.
            for (;;) {
                auto socket = co_await acceptor.async_accept(asio::use_awaitable);
                ssl::stream<asio::ip::tcp::socket> stream(std::move(socket), tls);
                boost::system::error_code ec;
                // redirect_error puts a failure into ec instead of throwing, so a client that
                // drops its connection does not end the coroutine and with it the endpoint.
                co_await stream.async_handshake(
                    ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
                if (ec)
                    continue;
                char request[4096];
                co_await stream.async_read_some(asio::buffer(request), asio::redirect_error(asio::use_awaitable, ec));
                // Counts a connection only when request bytes really arrived; this is what later
                // proves that the failure came after the request and not at the handshake.
                requestsRead += ec ? 0 : 1;
                // Closes the TLS session in the regular way without having sent a byte of HTTP.
                co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, ec));
            }
        },
        asio::detached);
    std::thread serving([&io] { io.run(); });

    Library stranger;
    // Connecting to the real service first brings in its trusted certificate; the endpoints set
    // just below then replace its address by that of this acceptor.
    service.connect(*stranger.api);
    const char* hosts[] = { "127.0.0.1" };
    const std::uint16_t ports[] = { acceptor.local_endpoint().port() };
    stranger.api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
    const auto error = stranger.start(journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { "x" }));
    EXPECT_NE(error.message().find("Cannot read the answer from 127.0.0.1:"), std::string::npos) << error.message();
    EXPECT_GT(requestsRead.load(), 0) << "no request reached the endpoint: " << error.message();
    // The accept loop always has work pending, so run() returns only when stopped. The join must
    // follow before the socket, the TLS context and the counter, which the coroutine holds by
    // reference, go out of scope.
    io.stop();
    serving.join();
}

TEST_F(WebServiceTest, MalformedAnswersGiveClearErrors)
{
    struct Case {
        const char* method;
        const char* path;
        unsigned status;
        std::string body;
        std::string error;
    };
    // The messages name the path of the request and then the place in the document, counted from
    // 0: apps[0].regions[0].name is the name of the first region of the first app. Text that is
    // not JSON, a document of the wrong kind and an HTTP error status each have a wording of their
    // own.
    const Case cases[] = {
        { "GET", "/v1/initial_data", 200, R"({"bridges": [{"id": "x"}]})",
            "Malformed answer to /v1/initial_data: bridges[0].id: expected an integer from -2147483648 to 2147483647, "
            "found a string" },
        { "GET", "/v1/initial_data", 200, "<html>", "Malformed answer to /v1/initial_data: not JSON: " },
        { "GET", "/v1/initial_data", 200, R"({"apps": [{"id": 1, "name": "a", "regions": [{"id": 1}]}]})",
            "Malformed answer to /v1/initial_data: apps[0].regions[0].name: expected a string, found missing" },
        { "GET", "/v1/initial_data", 500, R"({"error":"internal"})",
            R"(Web service answered HTTP 500 to /v1/initial_data: {"error":"internal"})" },
        { "POST", "/v1/login", 200, R"({"authError": ""})",
            "Malformed answer to /v1/login: accessToken: expected a "
            "string, found missing" },
        { "POST", "/v1/login", 200, R"([1, 2])", "Malformed answer to /v1/login: document: expected an object" },
        { "GET", "/v1/public_key", 200, R"({"publicKey": "not a key"})",
            "Malformed answer to /v1/public_key: publicKey: Cannot read public key" },
    };
    for (const auto& c : cases) {
        // Puts the regular answers back first, so that just one endpoint misbehaves per row and
        // the bad answer of the row before does not decide the outcome.
        service.router().restoreDefaults();
        service.router().set(c.method, c.path, [&c](const service::HttpRequestIn&) {
            return service::HttpResponseOut { c.status, "application/json", c.body };
        });
        StartJournal j;
        const auto error = library.start(
            j.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword }));
        // rfind with position 0 can match only at the start, so this is a prefix test; the parser
        // may add details of its own behind the expected text.
        EXPECT_EQ(error.message().rfind(c.error, 0), 0u) << "got: " << error.message() << "\nwanted: " << c.error;
        // No bridge may be handed to the program when one of the answers is malformed, even if the
        // fault lies in another answer, such as the public key.
        EXPECT_EQ(j.counts["bridge_server"], 0) << c.body;
    }
}

TEST_F(WebServiceTest, RequestsWithTheSessionTokenAndSessionEnd)
{
    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    auto request = std::make_shared<libbrevano::HttpRequest>();
    request->target = "/v2/ping_for_games_feature_data";
    request->headers[libbrevano::HTTP_FIELD_AUTHORIZATION] = "Bearer " + library.api->get_access_token();
    request->headers[libbrevano::HTTP_FIELD_ACCEPT] = "application/json";
    unsigned status = 0;
    std::string body;
    ASSERT_FALSE(library.request(request, status, body));
    EXPECT_EQ(status, 200u);
    const auto regions = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object().value("regionsByAppId");
    EXPECT_TRUE(regions.toObject().contains("101")) << body;

    // The hook is a plain function pointer, so the lambda cannot capture; a static counter is
    // reachable without that. It is set back to 0 because a static keeps its value if the test is
    // repeated in the same process.
    static std::atomic<int> expired { 0 };
    expired = 0;
    brevano_webservice_on_authentication_expired = [] { ++expired; };
    service.service().webService().endSessions(service::WebServiceApi::SessionEnd::AuthenticationExpired);
    // The same request with the same token as before. A refusal by the service is not an error of
    // the exchange: the call succeeds and the status carries the 401.
    ASSERT_FALSE(library.request(request, status, body));
    EXPECT_EQ(status, 401u);
    EXPECT_EQ(expired.load(), 1);
    // The hook is shared by the whole process, so it is cleared to keep later tests from counting
    // here.
    brevano_webservice_on_authentication_expired = nullptr;
}

TEST_F(WebServiceTest, EndpointsAreRankedAndUnreachableOnesLeftOut)
{
    // A port nobody listens on: bind one, note it, close it.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, { boost::asio::ip::make_address("127.0.0.1"), 0 });
    const auto deadPort = probe.local_endpoint().port();
    probe.close();

    const char* hosts[] = { "127.0.0.1", "127.0.0.1" };
    // The dead port is listed first, so the later check that the service's port is in front shows
    // a real reordering.
    const std::uint16_t ports[] = { deadPort, service.port() };
    library.api->web_service->set_endpoints__threadsafe(hosts, ports, 2);
    const auto ranked = library.api->web_service->ping_webservices_and_sort_by_ping__threadsafe();
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked[0]->port, service.port());

    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    // The start ranks the endpoints again and reports how many answered: one of the two.
    EXPECT_EQ(journal.pingedWebServices, 1u);
    // The reachable endpoint now comes first.
    EXPECT_EQ(library.api->web_service->get_endpoints__threadsafe().front().port, service.port());
}

TEST_F(WebServiceTest, RestrictedBridgesReachTheService)
{
    auto options = journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword });
    options->restrictedBridges = { 3, 4, 10 };
    options->serverBranchMode = 1;
    options->serverBranches = { "staging" };
    ASSERT_FALSE(library.start(options));
    auto ids = journal.bridgeIds;
    // Sorted because the test asks which bridges arrive, not in which order they are delivered.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t> { 3, 4, 10 }));
}

TEST_F(WebServiceTest, PingRuleOfTheSignedInAccount)
{
    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    // Posts a body to the ping rule endpoint and returns the parsed answer. The HTTP status goes
    // out through the reference, so refusals can be examined the same way as successes.
    const auto ask = [&](const std::string& body, unsigned& status) {
        auto request = std::make_shared<libbrevano::HttpRequest>();
        request->method = libbrevano::HTTP_POST;
        request->target = service::pingrule::path;
        request->headers[libbrevano::HTTP_FIELD_ACCEPT] = "application/json";
        request->body = body;
        std::string answer;
        EXPECT_FALSE(library.request(request, status, answer));
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    };
    unsigned status = 0;
    // This endpoint takes the session token in the body, not in an Authorization header, so the
    // request carries no such header.
    const auto answer
        = ask(R"({"authentication_token":")" + library.api->get_access_token() + R"(","os":1,"is_mobile_isp":false})",
            status);
    EXPECT_EQ(status, 200u);
    EXPECT_EQ(answer.value("pingRule").toObject().value("threadsMax").toInt(), 4);
    EXPECT_TRUE(answer.value("pingRule").toObject().value("useIcmp").toBool());

    // A token that is present but belongs to no session gives 401; a body that lacks the token
    // altogether is a malformed request and gives 400.
    ask(R"({"authentication_token":"someone else","os":1,"is_mobile_isp":false})", status);
    EXPECT_EQ(status, 401u);
    ask(R"({"os":1})", status);
    EXPECT_EQ(status, 400u);
}

TEST_F(WebServiceTest, PingMonitorLookupAndSamplesOfTheSignedInSession)
{
    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    const std::string bearer = "Bearer " + library.api->get_access_token();
    const auto send = [&](const char* method, const std::string& target, const std::string& authorization,
                          const std::string& body, unsigned& status) {
        auto request = std::make_shared<libbrevano::HttpRequest>();
        request->method = std::string(method) == "POST" ? libbrevano::HTTP_POST : libbrevano::HTTP_GET;
        request->target = target;
        // Leaves the header out for an empty value. The rows without a session do not use this:
        // they send a bearer token the service does not know.
        if (!authorization.empty())
            request->headers[libbrevano::HTTP_FIELD_AUTHORIZATION] = authorization;
        request->headers[libbrevano::HTTP_FIELD_ACCEPT] = "application/json";
        request->body = body;
        std::string answer;
        EXPECT_FALSE(library.request(request, status, answer));
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer));
    };
    const std::string lookup = service::PingMonitorApi::lookupPath;
    const std::string samples = service::PingMonitorApi::samplesPath;

    struct Case {
        const char* name;
        const char* method;
        std::string target;
        bool signedIn;
        std::string body;
        unsigned status;
        const char* answer; // compact JSON, empty: not compared
    };
    const Case cases[] = {
        { "a game server of Frankfurt", "GET", lookup + "?ip=127.0.1.2", true, "", 200,
            R"([{"datacenter":{"ipfix":"127.0.1.1","port":27015,"protocol":"ICMP"}}])" },
        { "an address no datacenter holds", "GET", lookup + "?ip=127.0.9.9", true, "", 200, "[]" },
        { "an address that is none", "GET", lookup + "?ip=game", true, "", 200, "[]" },
        { "no address", "GET", lookup, true, "", 400, "" },
        { "no session", "GET", lookup + "?ip=127.0.1.2", false, "", 401, "" },
        { "a record", "POST", samples, true, R"({"timestamp":1700000000,"direct_rtt":20})", 200, "{}" },
        { "not a record", "POST", samples, true, "[1]", 400, "" },
        { "a record without a session", "POST", samples, false, R"({"timestamp":1})", 401, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned status = 0;
        const auto answer = send(c.method, c.target, c.signedIn ? bearer : "Bearer someone-else", c.body, status);
        EXPECT_EQ(status, c.status);
        // The first character of an empty text is the terminating zero, so rows without an
        // expected answer skip the comparison.
        if (*c.answer)
            EXPECT_EQ(answer.toJson(QJsonDocument::Compact).toStdString(), c.answer);
    }
    // Of the three posted samples just the accepted one is kept, with its text unchanged; the
    // refused ones left nothing behind.
    EXPECT_EQ(service.service().pingMonitor().samples(),
        (std::vector<std::string> { R"({"timestamp":1700000000,"direct_rtt":20})" }));
}

namespace {

// What the alert callback was handed, on the library's thread.
struct DeliveredAlerts {
    // Static, as the callback is a plain function pointer and has no object to work on. The mutex
    // guards the list, which the library's thread fills while the test's thread counts and reads.
    static std::mutex mutex;
    static std::vector<std::pair<std::int64_t, std::string>> alerts;
    static void record(std::int64_t time, const char* script, std::size_t length)
    {
        std::lock_guard lock(mutex);
        // Copies the script by its given length, so the list does not depend on a terminating zero
        // or on the buffer after the callback has returned.
        alerts.emplace_back(time, std::string(script, length));
    }
    static std::size_t count()
    {
        std::lock_guard lock(mutex);
        return alerts.size();
    }
};
std::mutex DeliveredAlerts::mutex;
std::vector<std::pair<std::int64_t, std::string>> DeliveredAlerts::alerts;

// Polls up to 1000 times with 5 ms between, about 5 seconds in all, and leaves early once the
// condition holds. The last call after the loop gives a condition that came true during the final
// sleep its chance.
bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 1000 && !condition(); ++i)
        std::this_thread::sleep_for(5ms);
    return condition();
}

} // namespace

// The service's alerts reach the callback once each, in the service's order, from the sign-in on;
// the read mark goes back to the service, and is refused without a session.
TEST_F(WebServiceTest, AlertsArePushedOnceEachAndMarkedRead)
{
    // The list outlives a test, so it is emptied before the hook is set and the library's thread
    // can add to it.
    DeliveredAlerts::alerts.clear();
    brevano_webservice_on_alert_received = &DeliveredAlerts::record;
    auto& alerts = service.service().alerts();
    alerts.push(1'700'000'100, "alert.content = 'first'");
    // Carries an earlier time than the alert pushed before it, so delivery by time and delivery by
    // order of pushing would differ; the checks at the end expect the order of pushing. The é
    // shows that text beyond ASCII comes through unchanged.
    alerts.push(1'700'000'050, "alert.content = 'older, sent later' // é");
    EXPECT_EQ(brevano_webservice_mark_alert_as_read(library.api.get(), 0).message(), "Not signed in");
    // A short period makes many polls fit into the test's waits, which would bring out an alert
    // that is handed over twice.
    library.api->set_alert_poll_period__threadsafe(10ms);
    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    ASSERT_TRUE(eventually([] { return DeliveredAlerts::count() == 2; }));
    alerts.push(1'700'000'200, "alert.content = 'third'");
    ASSERT_TRUE(eventually([] { return DeliveredAlerts::count() == 3; }));
    // More polls go by without handing anything twice.
    const auto marks = [&] { return alerts.readMarks().size(); };
    EXPECT_FALSE(brevano_webservice_mark_alert_as_read(library.api.get(), 1'700'000'200));
    // The call above returns before the service is sure to have the mark, so its arrival is waited
    // for.
    ASSERT_TRUE(eventually([&] { return marks() == 1; }));
    EXPECT_EQ(alerts.readMarks()[0].time, 1'700'000'200);
    EXPECT_EQ(alerts.readMarks()[0].email, LocalService::demoEmail);
    brevano_webservice_on_alert_received = nullptr;
    // The library is still running at this point, so the list is read under the lock.
    std::lock_guard lock(DeliveredAlerts::mutex);
    ASSERT_EQ(DeliveredAlerts::alerts.size(), 3u);
    EXPECT_EQ(DeliveredAlerts::alerts[0],
        std::make_pair(std::int64_t(1'700'000'100), std::string("alert.content = 'first'")));
    EXPECT_EQ(DeliveredAlerts::alerts[1].second, "alert.content = 'older, sent later' // é");
    EXPECT_EQ(DeliveredAlerts::alerts[2].first, 1'700'000'200);
}

// The alerts file: read at each poll, each entry handed over once in the file's order, also one
// added while the client runs; a file that is no list of alerts is said once in the log and what
// it held from there on waits until it reads right.
TEST_F(WebServiceTest, AlertsAddedToTheAlertsFileReachTheClientOnceEach)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alerts.json"));
    const auto write = [&](const char* text) {
        // QSaveFile writes to a temporary file and renames it on commit, so a poll sees the old
        // list or the new one, not half of one. The ASSERTs leave just this lambda, which is why
        // the calls are wrapped in ASSERT_NO_FATAL_FAILURE to end the test as well.
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        ASSERT_TRUE(file.commit());
    };
    DeliveredAlerts::alerts.clear();
    brevano_webservice_on_alert_received = &DeliveredAlerts::record;
    // Set before the file exists, so the first polls may find nothing there.
    service.service().alerts().readFrom(path.toStdString());
    library.api->set_alert_poll_period__threadsafe(10ms);
    ASSERT_FALSE(library.start(
        journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword })));
    const auto logged = [&](const std::string& text) {
        const auto lines = service.logLines();
        return std::count_if(
            lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // No file yet is an empty list, said nowhere.
    ASSERT_NO_FATAL_FAILURE(write(R"([{"time": 1700000100, "script": "alert.content = 'first'"}])"));
    ASSERT_TRUE(eventually([] { return DeliveredAlerts::count() == 1; }));
    const std::string fault = "alerts file " + path.toStdString() + ": ";
    EXPECT_EQ(logged(fault), 0);
    // The first entry is still good and was already handed over; the second has a text for its
    // time and no script, so it is reported and holds back what follows.
    ASSERT_NO_FATAL_FAILURE(write(R"([{"time": 1700000100, "script": "alert.content = 'first'"}, {"time": "soon"}])"));
    ASSERT_TRUE(eventually([&] { return logged("is no {\"time\": <seconds>, \"script\": <text>}") == 1; }));
    ASSERT_NO_FATAL_FAILURE(write("[{"));
    // Broken JSON is a different fault from the one before, so it gets a line of its own and the
    // total rises to 2.
    ASSERT_TRUE(eventually([&] { return logged(fault) == 2; }));
    // Once the file reads right again, the second alert is delivered, while the first, still in
    // the list, is not repeated.
    ASSERT_NO_FATAL_FAILURE(write(R"([{"time": 1700000100, "script": "alert.content = 'first'"},
        {"time": 1700000200, "script": "alert.content = 'second'"}])"));
    ASSERT_TRUE(eventually([] { return DeliveredAlerts::count() == 2; }));
    // A third alert is the fence: the polls up to it hand nothing twice and say no fault again.
    ASSERT_NO_FATAL_FAILURE(write(R"([{"time": 1700000100, "script": "alert.content = 'first'"},
        {"time": 1700000200, "script": "alert.content = 'second'"},
        {"time": 1700000300, "script": "alert.content = 'third'"}])"));
    // Waits for at least three, so that a duplicate ends the wait and then fails the exact count
    // on the next line, rather than running into the time limit.
    ASSERT_TRUE(eventually([] { return DeliveredAlerts::count() >= 3; }));
    EXPECT_EQ(DeliveredAlerts::count(), 3u);
    // Still 2, though at a 10 ms period many polls met the faulty files: a fault is logged when it
    // appears, not at each poll.
    EXPECT_EQ(logged(fault), 2);
    brevano_webservice_on_alert_received = nullptr;
    std::lock_guard lock(DeliveredAlerts::mutex);
    EXPECT_EQ(DeliveredAlerts::alerts[1],
        std::make_pair(std::int64_t(1'700'000'200), std::string("alert.content = 'second'")));
    EXPECT_EQ(DeliveredAlerts::alerts.back().second, "alert.content = 'third'");
}
