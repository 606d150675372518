// The library's HTTPS client. Beast is confined to this file.
#include <libbrevano/log.h>
#include <libbrevano/web_service.h>
#include <libbrevano/wire.h>

#include "stopper.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace libbrevano {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// exchange casts the public header codes straight to http::field, so the two enumerations must
// agree in number. A mismatch would send a value under another header's name; here it stops the
// build instead.
static_assert(HTTP_FIELD_ACCEPT == static_cast<int>(http::field::accept));
static_assert(HTTP_FIELD_ACCEPT_ENCODING == static_cast<int>(http::field::accept_encoding));
static_assert(HTTP_FIELD_AUTHORIZATION == static_cast<int>(http::field::authorization));
static_assert(HTTP_FIELD_CONTENT_TYPE == static_cast<int>(http::field::content_type));

namespace {

constexpr std::size_t answerLimit = 64 * 1024 * 1024;

struct Outcome {
    Error error;
    bool reachedService = false; // the request may have been delivered
    unsigned status = 0;
    std::string body;
};

std::optional<http::verb> verbOf(int method)
{
    switch (method) {
    case HTTP_GET: return http::verb::get;
    case HTTP_POST: return http::verb::post;
    case HTTP_PUT: return http::verb::put;
    case HTTP_DELETE: return http::verb::delete_;
    case HTTP_PATCH: return http::verb::patch;
    default: return std::nullopt;
    }
}

std::string describe(const boost::system::error_code& ec)
{
    if (ec.category() == asio::error::get_ssl_category()) {
        // The library's reason ("certificate verify failed") rather than the numeric code.
        const char* reason = ERR_reason_error_string(static_cast<unsigned long>(ec.value()));
        return reason ? reason : ec.message();
    }
    return ec.message();
}

// Cancels an exchange's socket once its time is up. The exchange owns it; a wait that ends after
// the exchange is gone finds nothing to cancel.
struct Deadline {
    Deadline(const asio::any_io_executor& executor, tcp::socket& socket)
        : timer(executor)
        , socket(socket)
    {
    }

    // Starts (or restarts) the time left to the exchange.
    static void arm(const std::shared_ptr<Deadline>& self, std::chrono::milliseconds limit)
    {
        // A new expiry cancels the pending wait, so one limit counts at a time. exchange uses this
        // to replace its connect limit by the limit for request and answer.
        self->timer.expires_after(limit);
        // The handler holds a weak reference because the socket lives in the exchange's coroutine
        // frame; an owning one would keep a Deadline whose socket reference dangles.
        self->timer.async_wait([weak = std::weak_ptr<Deadline>(self)](const boost::system::error_code& ec) {
            const auto deadline = weak.lock();
            if (ec || !deadline)
                return;
            deadline->expired = true;
            boost::system::error_code ignored;
            deadline->socket.cancel(ignored);
        });
    }

    asio::steady_timer timer;
    tcp::socket& socket;
    bool expired = false;
};

} // namespace

// The state of one web service, shared so that a running coroutine can keep it. The mutex guards
// endpoints, trustedPem, timeouts and tls; coroutines copy what they need and release it before
// they wait.
struct WebService::Impl {
    std::shared_ptr<detail::Stopper> stopper;
    mutable std::mutex mutex;
    std::vector<WebServiceEndpoint> endpoints;
    std::string trustedPem;
    Timeouts timeouts;
    std::shared_ptr<ssl::context> tls;

    std::shared_ptr<ssl::context> tlsContext()
    {
        std::lock_guard lock(mutex);
        // Made on first use and again after set_trusted_certificates__threadsafe has reset it.
        // Each exchange holds its own reference, so one under way keeps the context it began with.
        if (!tls)
            tls = sharedTlsContext(trustedPem);
        return tls;
    }

    // The client context trusting the system's authorities and `trusted`. The last one made
    // without an error serves every web service of the process that trusts the same: reading the
    // system's authorities (some 150 PEM certificates) costs tens of milliseconds, which each
    // client runtime a process starts paid again. A context is not changed once made.
    static std::shared_ptr<ssl::context> sharedTlsContext(const std::string& trusted)
    {
        static std::mutex lastMutex;
        static std::string lastTrusted;
        static std::shared_ptr<ssl::context> last;
        // Held while the context is built, so a second service that wants the same certificates
        // waits for the first one's result.
        std::lock_guard lock(lastMutex);
        if (last && lastTrusted == trusted)
            return last;
        auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
        bool failed = false;
        boost::system::error_code ec;
        ctx->set_default_verify_paths(ec);
        if (ec) {
            failed = true;
            log::warning(("Cannot load the system's certificate authorities: " + ec.message()).c_str());
        }
        if (!trusted.empty()) {
            ctx->add_certificate_authority(asio::buffer(trusted), ec);
            if (ec) {
                failed = true;
                log::error(("Cannot use the trusted certificates: " + describe(ec)).c_str());
            }
        }
        ctx->set_verify_mode(ssl::verify_peer);
        // One that failed is made again, with its message, by the next web service.
        if (!failed) {
            lastTrusted = trusted;
            last = ctx;
        }
        return ctx;
    }

    // Sends one request over a connection of its own and reads the whole answer. Network errors
    // land in ec and come back in Outcome, not as exceptions. stop and request are references, so
    // the caller keeps both alive until the coroutine ends, as awaiting it directly does.
    asio::awaitable<Outcome> exchange(detail::Stopper& stop, WebServiceEndpoint endpoint, const HttpRequest& request,
        std::chrono::milliseconds connectTimeout, std::chrono::milliseconds timeout)
    {
        Outcome out;
        const auto verb = verbOf(request.method);
        if (!verb) {
            out.error = Error("Unsupported HTTP method code " + std::to_string(request.method));
            co_return out;
        }
        const std::string where = endpoint.host + ":" + std::to_string(endpoint.port);
        auto executor = co_await asio::this_coro::executor;
        auto context = tlsContext();
        tcp::resolver resolver(executor);
        ssl::stream<tcp::socket> stream(executor, *context);
        auto& socket = stream.next_layer();
        auto deadline = std::make_shared<Deadline>(executor, socket);
        // Declared after the resolver and the stream so that it is dropped before them: the
        // callback refers to locals of this coroutine and must not outlive them.
        auto registration = stop.onStop([&] {
            resolver.cancel();
            boost::system::error_code ignored;
            socket.cancel(ignored);
        });
        auto aborted = [&] { return stop.stopped(); };
        auto fail = [&](const std::string& what, const boost::system::error_code& ec) {
            // A cancelled operation looks the same whatever cancelled it, so the message asks for
            // a stop first, then for the time limit, and only then uses the error itself.
            const std::string reason = deadline->expired ? std::string("timed out") : describe(ec);
            out.error = Error(aborted() ? std::string("Operation aborted") : what + where + ": " + reason);
        };
        // Checked after the registration: a stop before it shows in the flag and a later one runs
        // the callback, so neither slips in between.
        if (aborted()) {
            out.error = Error("Operation aborted");
            co_return out;
        }

        boost::system::error_code ec;
        auto results = co_await resolver.async_resolve(
            endpoint.host, std::to_string(endpoint.port), asio::redirect_error(asio::use_awaitable, ec));
        // The flag is tested along with ec because a stop that arrives while no operation is
        // pending has nothing to cancel and leaves ec clear.
        if (ec || aborted()) {
            fail("Cannot resolve ", ec);
            co_return out;
        }
        Deadline::arm(deadline, connectTimeout);
        co_await asio::async_connect(socket, results, asio::redirect_error(asio::use_awaitable, ec));
        if (ec || aborted()) {
            fail("Cannot connect to ", ec);
            co_return out;
        }
        boost::system::error_code notAnAddress;
        asio::ip::make_address(endpoint.host, notAnAddress);
        // make_address fails for a host name, and only a name goes into the SNI extension, which
        // does not carry IP literals.
        if (notAnAddress)
            SSL_set_tlsext_host_name(stream.native_handle(), endpoint.host.c_str());
        // verify_peer checks the certificate chain; this adds the check that the certificate
        // belongs to endpoint.host. It has to be in place before the handshake, which runs it.
        stream.set_verify_callback(ssl::host_name_verification(endpoint.host));
        co_await stream.async_handshake(ssl::stream_base::client, asio::redirect_error(asio::use_awaitable, ec));
        if (ec || aborted()) {
            fail("TLS handshake failed with ", ec);
            co_return out;
        }

        // Set before the write, not after it: a write that fails or times out may already have
        // delivered the request, and send_http_request must then not try another endpoint.
        out.reachedService = true;
        Deadline::arm(deadline, timeout);
        http::request<http::string_body> message { *verb, request.target.empty() ? "/" : request.target, 11 };
        message.set(http::field::host, where);
        message.set(http::field::user_agent, "libbrevano");
        for (const auto& [code, value] : request.headers) {
            // Codes outside Beast's known fields are skipped without an error; 0 is its unknown
            // field and xref its last.
            if (code <= 0 || code > static_cast<int>(http::field::xref))
                continue;
            // A line break in a value would start a header of its own.
            if (value.find_first_of("\r\n") != std::string::npos) {
                out.error = Error("Invalid value of header field " + std::to_string(code));
                co_return out;
            }
            // set replaces a field of the same name, so a caller's header overrides the Host and
            // User-Agent above, and of two headers with one code the last one stays.
            message.set(static_cast<http::field>(code), value);
        }
        message.body() = request.body;
        message.keep_alive(false);
        message.prepare_payload();
        // The request is serialised in memory and the answer parsed from plain reads: Beast's
        // composed HTTP operations over the TLS stream cost a minute of compiling this file.
        std::ostringstream serialised;
        serialised << message;
        // async_write does not copy the bytes, so the text has to stay in the coroutine frame
        // until the write completes.
        const std::string wire = std::move(serialised).str();
        co_await asio::async_write(stream, asio::buffer(wire), asio::redirect_error(asio::use_awaitable, ec));
        if (ec || aborted()) {
            fail("Cannot send the request to ", ec);
            co_return out;
        }
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        parser.body_limit(answerLimit);
        parser.eager(true);
        while (!parser.is_done()) {
            const std::size_t got = co_await stream.async_read_some(
                buffer.prepare(16 * 1024), asio::redirect_error(asio::use_awaitable, ec));
            buffer.commit(got);
            if (ec == asio::error::eof || ec == ssl::error::stream_truncated) {
                // An answer framed by the end of the connection ends here.
                if (buffer.size() == 0) {
                    ec = {};
                    // A connection ended before any byte of an answer has no answer to end.
                    if (parser.got_some())
                        parser.put_eof(ec);
                    // When no byte came, put_eof was skipped and ec is clear although nothing was
                    // parsed; this makes the case a failure instead of an empty answer.
                    if (!ec && !parser.is_done())
                        ec = http::error::partial_message;
                    break;
                }
                ec = {};
            }
            if (ec || aborted())
                break;
            while (buffer.size() > 0 && !parser.is_done()) {
                const std::size_t used = parser.put(buffer.data(), ec);
                buffer.consume(used);
                // Not a failure: the unparsed bytes stay in the buffer and the next read adds to
                // them. A header split over two reads is parsed once its second part is there.
                if (ec == http::error::need_more) {
                    ec = {};
                    break;
                }
                if (ec)
                    break;
            }
            if (ec)
                break;
        }
        if (ec || aborted()) {
            fail("Cannot read the answer from ", ec);
            co_return out;
        }
        out.status = parser.get().result_int();
        out.body = std::move(parser.get().body());
        // The request asked to close and the answer is framed, so no TLS shutdown is awaited.
        boost::system::error_code ignored;
        socket.close(ignored);
        co_return out;
    }

    // Pings the endpoints one after another, so their waiting times add up, and returns those that
    // answered 200, fastest first. A stop ends the round early with what was ranked until then.
    asio::awaitable<std::vector<Ranked>> rank(detail::Stopper& stop, std::string& lastError)
    {
        std::vector<WebServiceEndpoint> list;
        Timeouts limits;
        {
            std::lock_guard lock(mutex);
            list = endpoints;
            limits = timeouts;
        }
        HttpRequest ping;
        ping.target = wire::pingPath;
        std::vector<Ranked> ranked;
        for (const auto& endpoint : list) {
            if (stop.stopped())
                break;
            const auto started = std::chrono::steady_clock::now();
            // The time measured spans name lookup, connection, TLS handshake and answer, so it is
            // more than a network round trip. limits.ping applies twice, to connecting and to
            // answering.
            auto outcome = co_await exchange(stop, endpoint, ping, limits.ping, limits.ping);
            const auto elapsed = std::chrono::steady_clock::now() - started;
            if (outcome.error) {
                lastError = outcome.error.message();
            } else if (outcome.status != 200) {
                lastError = "web service " + endpoint.host + ":" + std::to_string(endpoint.port) + " answered HTTP "
                    + std::to_string(outcome.status);
            } else {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
                ranked.push_back(Ranked { endpoint, static_cast<std::int32_t>(ms) });
            }
        }
        // Stable, so equal times keep the configured order: A at 20, B at 10 and C at 20 ms become
        // B, A, C.
        std::stable_sort(
            ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.pingMs < b.pingMs; });
        co_return ranked;
    }
};

WebService::WebService(std::shared_ptr<boost::asio::io_context>, std::shared_ptr<detail::Stopper> stopper)
    : impl(std::make_shared<Impl>())
{
    impl->stopper = std::move(stopper);
    // An unset or empty variable is ignored. A file that is empty or cannot be read is logged and
    // leaves trustedPem empty.
    if (const char* file = std::getenv("BREVANO_WS_CA_FILE"); file && *file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in || text.str().empty())
            log::error((std::string("Cannot read the certificate file named by BREVANO_WS_CA_FILE: ") + file).c_str());
        else
            impl->trustedPem = text.str();
    }
}

WebService::~WebService() = default;

// Replaces the whole list. Entries with a null host are skipped, and a null hosts or ports array
// gives an empty list, for which send_http_request reports that no endpoint is configured.
void WebService::set_endpoints__threadsafe(const char* const* hosts, const std::uint16_t* ports, std::size_t count)
{
    std::vector<WebServiceEndpoint> list;
    for (std::size_t i = 0; i < count; ++i)
        if (hosts && hosts[i] && ports)
            list.push_back(WebServiceEndpoint { hosts[i], ports[i] });
    std::lock_guard lock(impl->mutex);
    impl->endpoints = std::move(list);
}

std::vector<WebServiceEndpoint> WebService::get_endpoints__threadsafe() const
{
    std::lock_guard lock(impl->mutex);
    return impl->endpoints;
}

void WebService::set_trusted_certificates__threadsafe(std::string pem)
{
    std::lock_guard lock(impl->mutex);
    impl->trustedPem = std::move(pem);
    impl->tls.reset();
}

void WebService::set_timeouts__threadsafe(Timeouts timeouts)
{
    std::lock_guard lock(impl->mutex);
    impl->timeouts = timeouts;
}

// Tries the endpoints in order until one gives an HTTP answer of any status: 500 ends the search
// just as 200 does. status and body are written only in that case; otherwise they keep their
// values and an error is returned.
boost::asio::awaitable<Error> WebService::send_http_request(
    std::shared_ptr<HttpRequest> request, BREVANO_HTTP_CODE& status, std::string& body, StopFlag stop, bool)
{
    // Keeps the shared state alive while the coroutine is suspended, even if the WebService is
    // destroyed meanwhile.
    auto self = impl;
    if (!request)
        co_return Error("The request is not defined");
    std::vector<WebServiceEndpoint> list;
    Timeouts limits;
    {
        std::lock_guard lock(self->mutex);
        list = self->endpoints;
        limits = self->timeouts;
    }
    if (list.empty())
        co_return Error("No web-service endpoint is configured");
    Error last;
    for (const auto& endpoint : list) {
        // The caller's flag is read only here, before each endpoint; the stopper also cancels an
        // exchange that is already running.
        if ((stop && stop->load()) || self->stopper->stopped())
            co_return Error("Operation aborted");
        auto outcome = co_await self->exchange(*self->stopper, endpoint, *request, limits.connect, limits.exchange);
        if (!outcome.error) {
            status = outcome.status;
            body = std::move(outcome.body);
            detail::notifySessionEvents(status, body);
            co_return Error();
        }
        last = outcome.error;
        // A request that may have reached the service is not sent a second time.
        if (outcome.reachedService)
            break;
    }
    co_return last;
}

// Moves the endpoints that answered to the front, fastest first, and keeps the rest behind them in
// their order. With A, B and C configured, C at 10 ms, A at 30 ms and B failing, the list becomes
// C, A, B. If none answered it stays as it was.
boost::asio::awaitable<std::vector<WebService::Ranked>> WebService::rank_endpoints(StopFlag, std::string& lastError)
{
    auto self = impl;
    auto ranked = co_await self->rank(*self->stopper, lastError);
    if (!ranked.empty()) {
        std::lock_guard lock(self->mutex);
        std::vector<WebServiceEndpoint> reordered;
        for (const auto& r : ranked)
            reordered.push_back(r.endpoint);
        for (const auto& e : self->endpoints) {
            const bool listed = std::any_of(ranked.begin(), ranked.end(),
                [&](const Ranked& r) { return r.endpoint.host == e.host && r.endpoint.port == e.port; });
            if (!listed)
                reordered.push_back(e);
        }
        self->endpoints = std::move(reordered);
    }
    co_return ranked;
}

// Blocks the calling thread while the pings run on an io_context of its own. The sorted endpoints
// are only returned; unlike rank_endpoints, this leaves the stored order alone.
RankedWebServiceEndpoints WebService::ping_webservices_and_sort_by_ping__threadsafe()
{
    auto self = impl;
    auto local = std::make_shared<asio::io_context>();
    auto stopper = std::make_shared<detail::Stopper>(local);
    RankedWebServiceEndpoints result;
    std::string lastError;
    asio::co_spawn(
        *local,
        [self, stopper, &lastError]() -> asio::awaitable<std::vector<Ranked>> {
            co_return co_await self->rank(*stopper, lastError);
        },
        [&result](std::exception_ptr error, std::vector<Ranked> ranked) {
            if (error)
                return;
            for (auto& r : ranked)
                result.push_back(std::make_shared<WebServiceEndpoint>(r.endpoint));
        });
    // Returns once the coroutine and its completion handler have run, so their references to
    // result and lastError stay valid throughout.
    local->run();
    return result;
}

} // namespace libbrevano
