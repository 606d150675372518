#include "support/CaptureTestSupport.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace capturetest {

using namespace nfapi::preload;

TestBroker::TestBroker(const std::string& socketPath)
    : server(*this, BrokerOptions { socketPath, [this](BrokerLogLevel, std::string_view text) {
                                       std::lock_guard lock(mutex);
                                       log.emplace_back(text);
                                   } })
{
}

TestBroker::~TestBroker()
{
    server.stop();
}

void TestBroker::answerTcp(TcpAnswer answer)
{
    std::lock_guard lock(mutex);
    onTcp = std::move(answer);
}

void TestBroker::answerUdp(UdpAnswer answer)
{
    std::lock_guard lock(mutex);
    onUdp = std::move(answer);
}

std::optional<TcpConnectReply> TestBroker::nextTcpReply()
{
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, kEventWait, [this] { return heldTcp.size() > takenTcp; }))
        return std::nullopt;
    return heldTcp[takenTcp++];
}

std::optional<UdpSendReply> TestBroker::nextUdpReply()
{
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, kEventWait, [this] { return heldUdp.size() > takenUdp; }))
        return std::nullopt;
    return heldUdp[takenUdp++];
}

std::vector<std::string> TestBroker::logLines()
{
    std::lock_guard lock(mutex);
    return log;
}

void TestBroker::add(Event event)
{
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    changed.notify_all();
}

void TestBroker::processAttached(std::uint32_t pid, const std::string& path)
{
    add(Attached { pid, path });
}

void TestBroker::processDetached(std::uint32_t pid)
{
    add(Detached { pid });
}

void TestBroker::tcpConnectRequest(const TcpConnectEvent& event, TcpConnectReply reply)
{
    add(TcpConnectReported { event });
    TcpAnswer answer;
    {
        std::lock_guard lock(mutex);
        if (hold) {
            heldTcp.push_back(reply);
            changed.notify_all();
            return;
        }
        answer = onTcp;
    }
    if (answer)
        answer(event, reply);
    else
        reply.allow();
}

void TestBroker::tcpClosed(std::uint64_t socketId, std::uint32_t)
{
    add(TcpCloseReported { socketId });
}

void TestBroker::udpCreated(const UdpSocketEvent& event)
{
    add(UdpCreateReported { event });
}

void TestBroker::udpConnected(std::uint64_t socketId, std::uint32_t, const Address& remote)
{
    add(UdpConnectReported { socketId, remote });
}

void TestBroker::udpSend(const UdpDatagramEvent& event, UdpSendReply reply)
{
    add(UdpSendReported { event });
    UdpAnswer answer;
    {
        std::lock_guard lock(mutex);
        if (hold) {
            heldUdp.push_back(reply);
            changed.notify_all();
            return;
        }
        answer = onUdp;
    }
    if (answer)
        answer(event, reply);
    else
        reply.post(event.remote);
}

void TestBroker::udpClosed(std::uint64_t socketId, std::uint32_t)
{
    add(UdpCloseReported { socketId });
}

Game::Game(const std::string& socketPath, QStringList args, int timeoutMs)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", QString::fromStdString(preloadLibrary()));
    environment.remove(kSocketEnvironment);
    if (!socketPath.empty())
        environment.insert(kSocketEnvironment, QString::fromStdString(socketPath));
    if (timeoutMs > 0)
        environment.insert(kTimeoutEnvironment, QString::number(timeoutMs));
    start(QString::fromStdString(gameProgram()), args, environment);
}

Game::Game(const QString& program, QStringList args, const QProcessEnvironment& environment)
{
    start(program, args, environment);
}

void Game::start(const QString& program, QStringList args, const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(args);
    process.start();
    process.waitForStarted();
    startedPid = process.processId();
}

Game::~Game()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void Game::readAvailable()
{
    partial += process.readAllStandardOutput().toStdString();
    std::size_t end;
    while ((end = partial.find('\n')) != std::string::npos) {
        out.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
    }
    err += process.readAllStandardError().toStdString();
}

std::string Game::waitLine(const std::string& prefix, std::chrono::milliseconds wait)
{
    QDeadlineTimer deadline(wait.count());
    std::size_t seen = 0;
    for (;;) {
        readAvailable();
        for (; seen < out.size(); ++seen) {
            if (out[seen].rfind(prefix, 0) == 0)
                return out[seen];
        }
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return {};
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
    }
}

bool Game::finish()
{
    const bool ended = process.waitForFinished(
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kEventWait).count()));
    readAvailable();
    if (!partial.empty())
        out.push_back(partial);
    partial.clear();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::string Game::value(const std::string& key) const
{
    const std::string prefix = key + "=";
    for (const auto& line : out) {
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    }
    return {};
}

namespace {

std::pair<sockaddr_storage, socklen_t> socketAddress(const std::string& host, std::uint16_t port)
{
    auto address = Address::parse(host, port);
    if (!address)
        throw std::runtime_error("bad test address " + host);
    sockaddr_storage storage {};
    const socklen_t length = address->toSockaddr(storage);
    return { storage, length };
}

} // namespace

EchoServer::EchoServer(const std::string& host)
{
    auto [storage, length] = socketAddress(host, 0);
    listener = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(listener, 16) != 0)
        throw std::runtime_error("echo server cannot listen");
    socklen_t n = sizeof storage;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&storage), &n);
    boundPort = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), n)->port;
    thread = std::thread([this] {
        for (;;) {
            sockaddr_storage from {};
            socklen_t n = sizeof from;
            const int c = ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &n, SOCK_CLOEXEC);
            if (c < 0)
                return;
            std::lock_guard lock(mutex);
            clients.push_back(Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), n)->port);
            sessions.emplace_back([c] {
                char buffer[4096];
                for (;;) {
                    const ssize_t got = ::read(c, buffer, sizeof buffer);
                    if (got <= 0 || ::write(c, buffer, static_cast<std::size_t>(got)) != got)
                        break;
                }
                ::close(c);
            });
        }
    });
}

EchoServer::~EchoServer()
{
    ::shutdown(listener, SHUT_RDWR);
    thread.join();
    ::close(listener);
    for (auto& s : sessions)
        s.join();
}

std::vector<std::uint16_t> EchoServer::clientPorts()
{
    std::lock_guard lock(mutex);
    return clients;
}

UdpPeer::UdpPeer(const std::string& host)
{
    auto [storage, length] = socketAddress(host, 0);
    fd = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0)
        throw std::runtime_error("UDP peer cannot bind");
    socklen_t n = sizeof storage;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &n);
    bound = *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), n);
}

UdpPeer::~UdpPeer()
{
    ::close(fd);
}

std::optional<UdpPeer::Datagram> UdpPeer::receive(std::chrono::milliseconds wait)
{
    pollfd p { fd, POLLIN, 0 };
    if (::poll(&p, 1, static_cast<int>(wait.count())) != 1)
        return std::nullopt;
    char buffer[65536];
    sockaddr_storage from {};
    socklen_t n = sizeof from;
    const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &n);
    if (got < 0)
        return std::nullopt;
    return Datagram { std::string(buffer, static_cast<std::size_t>(got)),
        *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), n) };
}

bool UdpPeer::sendTo(const Address& to, const std::string& data)
{
    sockaddr_storage storage {};
    const socklen_t length = to.toSockaddr(storage);
    return ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&storage), length)
        == static_cast<ssize_t>(data.size());
}

std::string preloadLibrary()
{
    return BREVANO_CAPTURE_LIBRARY;
}

std::string gameProgram()
{
    return BREVANO_CAPTURE_GAME;
}

SocketFolder::SocketFolder()
{
    char pattern[] = "/tmp/brevano-capture-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("no temporary folder");
    folder = pattern;
}

SocketFolder::~SocketFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

Address loopback4(std::uint16_t port)
{
    return Address::ipv4(0x7f000001, port);
}

std::string networkNamespaceRefusal()
{
    QProcess probe;
    probe.start("unshare", { "-rn", "ip", "addr", "add", "192.168.77.1/24", "dev", "lo" });
    if (!probe.waitForFinished(10000))
        return "unshare did not finish";
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        const auto error = probe.readAllStandardError().trimmed().toStdString();
        return error.empty() ? probe.errorString().toStdString() : error;
    }
    return {};
}

} // namespace capturetest
