// The service's HTTPS server. Beast is confined to this file.
#include "service/HttpsServer.h"
#include "service/KeptFromChildren.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <pthread.h>

namespace service {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

namespace {
constexpr std::size_t requestLimit = 1024 * 1024;
constexpr auto handshakeTimeout = 10s;
constexpr auto idleTimeout = 30s;
} // namespace

struct HttpsServer::Impl {
    Config config;
    HttpHandler handler;
    Logger log;
    // Declared before the event loop: connections still held by the loop use it until the loop goes.
    ssl::context tls { ssl::context::tls_server };
    asio::io_context io;
    tcp::acceptor acceptor { io };
    std::thread thread;
    bool running = false;

    void say(const std::string& text) const
    {
        if (log)
            log("[HttpsServer] " + text);
    }

    asio::awaitable<void> acceptLoop()
    {
        for (;;) {
            boost::system::error_code ec;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            if (ec == asio::error::operation_aborted || !acceptor.is_open())
                co_return;
            if (ec) {
                say("Accept failed: " + ec.message());
                continue;
            }
            keepFromChildren(socket.native_handle());
            asio::co_spawn(io, serve(std::move(socket)), asio::detached);
        }
    }

    asio::awaitable<void> serve(tcp::socket socket)
    {
        beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), tls);
        boost::system::error_code ec;
        stream.next_layer().expires_after(handshakeTimeout);
        co_await stream.async_handshake(ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            say("TLS handshake failed: " + ec.message());
            co_return;
        }
        const auto peer = stream.next_layer().socket().remote_endpoint(ec);
        const std::string peerAddress = ec ? std::string() : peer.address().to_string();
        beast::flat_buffer buffer;
        for (;;) {
            stream.next_layer().expires_after(idleTimeout);
            http::request_parser<http::string_body> parser;
            parser.body_limit(requestLimit);
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
            if (ec == http::error::body_limit) {
                co_await reply(stream, 11, false, jsonError(413, "too_large", "The request is too large"));
                break;
            }
            if (ec) {
                // A client that keeps its connection open for a next request and sends none is
                // closed at the idle time without a word; a request cut off on the way is reported.
                const bool idle = ec == beast::error::timeout && !parser.got_some();
                if (ec != http::error::end_of_stream && ec != ssl::error::stream_truncated && !idle)
                    say("Cannot read a request: " + ec.message());
                break;
            }
            const auto& message = parser.get();
            HttpRequestIn request;
            request.method = std::string(message.method_string());
            request.target = std::string(message.target());
            request.path = request.target.substr(0, request.target.find('?'));
            for (const auto& field : message) {
                std::string name(field.name_string());
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                request.headers[name] = std::string(field.value());
            }
            request.body = message.body();
            request.remoteAddress = peerAddress;
            HttpResponseOut answer;
            try {
                answer = handler(request);
            } catch (const std::exception& e) {
                say("Handler of " + request.method + " " + request.path + " failed: " + e.what());
                answer = jsonError(500, "internal", e.what());
            }
            const bool keepAlive = message.keep_alive();
            if (!co_await reply(stream, message.version(), keepAlive, answer) || !keepAlive)
                break;
        }
        stream.next_layer().expires_after(2s);
        co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, ec));
    }

    asio::awaitable<bool> reply(
        beast::ssl_stream<beast::tcp_stream>& stream, unsigned version, bool keepAlive, const HttpResponseOut& answer)
    {
        http::response<http::string_body> response { static_cast<http::status>(answer.status), version };
        response.set(http::field::server, "brevano-service");
        response.set(http::field::content_type, answer.contentType);
        response.keep_alive(keepAlive);
        response.body() = answer.body;
        response.prepare_payload();
        boost::system::error_code ec;
        stream.next_layer().expires_after(idleTimeout);
        co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, ec));
        co_return !ec;
    }
};

HttpsServer::HttpsServer(Config config, HttpHandler handler, Logger log)
    : impl(std::make_unique<Impl>())
{
    impl->config = std::move(config);
    impl->handler = std::move(handler);
    impl->log = std::move(log);
}

HttpsServer::~HttpsServer()
{
    stop();
}

std::uint16_t HttpsServer::start()
{
    auto& c = impl->config;
    const std::string where = c.address + ":" + std::to_string(c.port);
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(c.address, ec);
    if (ec)
        throw std::runtime_error("Cannot listen on " + where + ": not an IP address");
    if (!address.is_loopback())
        throw std::runtime_error("Cannot listen on " + where + ": only loopback addresses are served");

    impl->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3
        | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    impl->tls.use_certificate_chain(asio::buffer(c.certificatePem), ec);
    if (ec)
        throw std::runtime_error("Cannot use the TLS certificate: " + ec.message());
    impl->tls.use_private_key(asio::buffer(c.privateKeyPem), ssl::context::pem, ec);
    if (ec)
        throw std::runtime_error("Cannot use the TLS private key: " + ec.message());

    const tcp::endpoint endpoint(address, c.port);
    impl->acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        keepFromChildren(impl->acceptor.native_handle());
        impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec)
        impl->acceptor.bind(endpoint, ec);
    if (!ec)
        impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("Cannot listen on " + where + ": " + ec.message());
    const auto port = impl->acceptor.local_endpoint().port();

    asio::co_spawn(impl->io, impl->acceptLoop(), asio::detached);
    impl->thread = std::thread([this] {
        // Named as the service's, which a test that stops a client in the same process spares.
        ::pthread_setname_np(::pthread_self(), "service-web");
        impl->io.run();
    });
    impl->running = true;
    impl->say("Listening on " + c.address + ":" + std::to_string(port));
    return port;
}

void HttpsServer::stop()
{
    if (!impl || !impl->running)
        return;
    impl->running = false;
    asio::post(impl->io, [this] {
        boost::system::error_code ignored;
        impl->acceptor.close(ignored);
        impl->io.stop();
    });
    if (impl->thread.joinable())
        impl->thread.join();
}

} // namespace service
