#include "service/SpeedtestServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <pthread.h>

namespace service {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using asio::ip::tcp;

namespace {

constexpr std::size_t pieceBytes = 64 * 1024;

std::string response(unsigned status, const std::string& type, const std::string& body)
{
    const char* reason = status == 200 ? " OK" : status == 404 ? " Not Found" : " Internal Server Error";
    std::ostringstream out;
    out << "HTTP/1.1 " << status << reason << "\r\nContent-Type: " << type << "\r\nContent-Length: " << body.size()
        << "\r\nConnection: close\r\n\r\n"
        << body;
    return out.str();
}

// Uploads the server still answers with an error, shared by the connections.
using FailuresLeft = std::shared_ptr<std::atomic<int>>;

// One connection: the TLS handshake, the head, then the answer (a document, a streamed download,
// or an upload whose body is read and dropped).
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, ssl::context& tls, std::string base, int latencyDelayMs, std::uint64_t pace,
        FailuresLeft uploadFailures)
        : socket(std::move(socket), tls)
        , base(std::move(base))
        , latencyDelayMs(latencyDelayMs)
        , pace(pace)
        , uploadFailures(std::move(uploadFailures))
    {
    }

    void start()
    {
        auto self = shared_from_this();
        socket.async_handshake(ssl::stream_base::server, [self](boost::system::error_code ec) {
            if (!ec)
                self->readHead();
        });
    }

private:
    void readHead()
    {
        auto self = shared_from_this();
        asio::async_read_until(
            socket, asio::dynamic_buffer(head), "\r\n\r\n", [self](boost::system::error_code ec, std::size_t n) {
                if (!ec)
                    self->onHead(n);
            });
    }

    void onHead(std::size_t headLength)
    {
        const std::string text = head.substr(0, headLength);
        leftover = head.size() - headLength; // body bytes already read
        std::istringstream lines(text);
        std::string method, target;
        lines >> method >> target;
        const std::string path = target.substr(0, target.find('?'));
        std::uint64_t contentLength = 0;
        static const std::regex lengthHeader("\r\ncontent-length:\\s*(\\d+)", std::regex::icase);
        std::smatch m;
        if (std::regex_search(text, m, lengthHeader))
            contentLength = std::stoull(m[1]);

        static const std::regex download("/speedtest/random(\\d+)x\\d+\\.jpg");
        if (method == "POST" && path == "/speedtest/upload") {
            remaining = contentLength > leftover ? contentLength - leftover : 0;
            drain(contentLength);
        } else if (method == "GET" && path == "/speedtest/config.xml") {
            send(response(200, "text/xml", config()));
        } else if (method == "GET" && (path == "/speedtest/servers.xml" || path == "/speedtest/servers-more.xml")) {
            send(response(200, "text/xml", servers()));
        } else if (method == "GET" && path == "/speedtest/latency.txt") {
            auto self = shared_from_this();
            delay.expires_after(std::chrono::milliseconds(latencyDelayMs));
            delay.async_wait([self](boost::system::error_code ec) {
                if (!ec)
                    self->send(response(200, "text/plain", "test=test\n"));
            });
        } else if (method == "GET" && std::regex_match(path, m, download)) {
            stream(SpeedtestServer::downloadBytes(unsigned(std::stoul(m[1]))));
        } else {
            send(response(404, "text/plain", "not found\n"));
        }
    }

    std::string config() const
    {
        const std::string peer = socket.next_layer().remote_endpoint().address().to_string();
        return "<?xml version=\"1.0\"?><settings><client ip=\"" + peer
            + "\" isp=\"Brevano local service\" lat=\"50.1109\" lon=\"8.6821\"/>"
              "<server-config ignoreids=\"\"/><upload threads=\"2\"/><socket-upload maxthreads=\"8\"/></settings>";
    }

    std::string servers() const
    {
        return "<?xml version=\"1.0\"?><settings><servers><server url=\"" + base
            + "upload\" lat=\"50.1109\" lon=\"8.6821\" name=\"Loopback\" country=\"Local\" id=\"1\" host=\""
            + hostPort() + "\"/></servers></settings>";
    }

    std::string hostPort() const
    {
        const auto local = socket.next_layer().local_endpoint();
        return local.address().to_string() + ":" + std::to_string(local.port());
    }

    void send(std::string bytes)
    {
        auto self = shared_from_this();
        auto buffer = std::make_shared<std::string>(std::move(bytes));
        asio::async_write(
            socket, asio::buffer(*buffer), [self, buffer](boost::system::error_code, std::size_t) { self->close(); });
    }

    void stream(std::uint64_t total)
    {
        std::ostringstream h;
        h << "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " << total
          << "\r\nConnection: close\r\n\r\n";
        auto self = shared_from_this();
        auto headBytes = std::make_shared<std::string>(h.str());
        asio::async_write(
            socket, asio::buffer(*headBytes), [self, headBytes, total](boost::system::error_code ec, std::size_t) {
                if (!ec)
                    self->writeFiller(total);
            });
    }

    void writeFiller(std::uint64_t left)
    {
        if (left == 0) {
            close();
            return;
        }
        filler.fill('x');
        const std::size_t n = std::size_t(std::min<std::uint64_t>(left, filler.size()));
        auto self = shared_from_this();
        asio::async_write(
            socket, asio::buffer(filler.data(), n), [self, left, n](boost::system::error_code ec, std::size_t) {
                if (!ec)
                    self->paced(n, [self, left, n] { self->writeFiller(left - n); });
            });
    }

    // Goes on once `bytes` have taken their time at the pace, at once without one.
    template <class Next> void paced(std::size_t bytes, Next next)
    {
        if (pace == 0) {
            next();
            return;
        }
        delay.expires_after(std::chrono::nanoseconds(bytes * 1'000'000'000ull / pace));
        delay.async_wait([next](boost::system::error_code ec) {
            if (!ec)
                next();
        });
    }

    void drain(std::uint64_t total)
    {
        if (remaining == 0) {
            if (uploadFailures->fetch_sub(1) > 0)
                send(response(500, "text/plain", "failed on purpose\n"));
            else
                send(response(200, "text/plain", "size=" + std::to_string(total) + "\n"));
            return;
        }
        auto self = shared_from_this();
        const std::size_t n = std::size_t(std::min<std::uint64_t>(remaining, sink.size()));
        socket.async_read_some(
            asio::buffer(sink.data(), n), [self, total](boost::system::error_code ec, std::size_t got) {
                if (ec)
                    return;
                self->remaining -= got;
                self->paced(got, [self, total] { self->drain(total); });
            });
    }

    // Every answer ends its connection; the client has read it whole by its length.
    void close()
    {
        boost::system::error_code ignored;
        socket.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    }

    ssl::stream<tcp::socket> socket;
    std::string base;
    int latencyDelayMs;
    std::uint64_t pace;
    FailuresLeft uploadFailures;
    asio::steady_timer delay { socket.get_executor() };
    std::string head;
    std::uint64_t leftover = 0;
    std::uint64_t remaining = 0;
    std::array<char, pieceBytes> filler {};
    std::array<char, pieceBytes> sink {};
};

} // namespace

struct SpeedtestServer::Impl {
    std::string address;
    int latencyDelayMs = 0;
    std::uint64_t pace = 0;
    FailuresLeft uploadFailures = std::make_shared<std::atomic<int>>(0);
    std::string certificatePem;
    std::string privateKeyPem;
    // Declared before the event loop: connections still held by the loop use it until the loop goes.
    ssl::context tls { ssl::context::tls_server };
    asio::io_context io;
    tcp::acceptor acceptor { io };
    std::thread thread;
    std::atomic<std::uint16_t> port { 0 };

    void accept()
    {
        acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            std::make_shared<Session>(std::move(socket), tls, base(), latencyDelayMs, pace, uploadFailures)->start();
            accept();
        });
    }
    std::string base() const { return "https://" + address + ":" + std::to_string(port) + "/speedtest/"; }
};

SpeedtestServer::SpeedtestServer(const Credentials& credentials, std::string address, int latencyDelayMs)
    : impl(std::make_unique<Impl>())
{
    impl->address = std::move(address);
    impl->latencyDelayMs = latencyDelayMs;
    impl->certificatePem = credentials.certificatePem;
    impl->privateKeyPem = credentials.privateKeyPem;
}

SpeedtestServer::~SpeedtestServer()
{
    stop();
}

void SpeedtestServer::setPace(std::uint64_t bytesPerSecond)
{
    impl->pace = bytesPerSecond;
}

void SpeedtestServer::failUploads(int count)
{
    impl->uploadFailures->store(count);
}

std::uint16_t SpeedtestServer::start(std::uint16_t port)
{
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(impl->address, ec);
    if (ec || !address.is_loopback())
        throw std::runtime_error("speed-test server: " + impl->address + " is not a loopback address");
    impl->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3
        | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    impl->tls.use_certificate_chain(asio::buffer(impl->certificatePem), ec);
    if (ec)
        throw std::runtime_error("speed-test server: cannot use the TLS certificate: " + ec.message());
    impl->tls.use_private_key(asio::buffer(impl->privateKeyPem), ssl::context::pem, ec);
    if (ec)
        throw std::runtime_error("speed-test server: cannot use the TLS private key: " + ec.message());
    const tcp::endpoint endpoint(address, port);
    impl->acceptor.open(endpoint.protocol());
    // A service started again takes its port back at once, its last connections still closing.
    impl->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    impl->acceptor.bind(endpoint, ec);
    if (ec)
        throw std::runtime_error("speed-test server: cannot bind " + impl->address + ": " + ec.message());
    impl->acceptor.listen();
    impl->port = impl->acceptor.local_endpoint().port();
    impl->accept();
    impl->thread = std::thread([this] {
        ::pthread_setname_np(::pthread_self(), "service-speed");
        impl->io.run();
    });
    return impl->port;
}

void SpeedtestServer::stop()
{
    if (!impl->thread.joinable())
        return;
    impl->io.stop();
    impl->thread.join();
}

std::uint16_t SpeedtestServer::port() const
{
    return impl->port;
}

std::string SpeedtestServer::baseUrl() const
{
    return impl->base();
}

std::uint64_t SpeedtestServer::downloadBytes(unsigned sizeClass)
{
    const double ratio = double(sizeClass) / 350.0;
    return std::uint64_t(ratio * ratio * 245388.0);
}

} // namespace service
