#include "BrokerImpl.h"

#include <boost/asio/post.hpp>

#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace nfapi::preload {

namespace {

using stream = boost::asio::local::stream_protocol;

// Whether a broker answers on `path` (a plain connect, made before the acceptor exists).
bool liveSocketAt(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool live = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return live;
}

const char* levelName(BrokerLogLevel level)
{
    switch (level) {
    case BrokerLogLevel::Debug: return "debug";
    case BrokerLogLevel::Info: return "info";
    case BrokerLogLevel::Warning: return "warning";
    case BrokerLogLevel::Error: return "error";
    }
    return "?";
}

[[gnu::hot]] bool usable(const Address& address)
{
    return address.family == Address::kIpv4 || address.family == Address::kIpv6;
}

} // namespace

NetworkNamespace networkNamespaceOf(const std::string& process)
{
    const std::string entry = "/proc/" + process + "/ns/net";
    struct stat network { };
    if (::stat(entry.c_str(), &network) != 0)
        return { 0, entry + ": " + std::strerror(errno) };
    return { static_cast<std::uint64_t>(network.st_ino), {} };
}

BrokerHub::BrokerHub(BrokerEvents& events, BrokerOptions options)
    : events(events)
    , options(std::move(options))
    , network(networkNamespaceOf("self"))
{
}

void BrokerHub::log(BrokerLogLevel level, const std::string& text) const
{
    if (options.log)
        options.log(level, text);
    else
        std::cerr << "[CaptureBroker] " << levelName(level) << ": " << text << '\n';
}

void BrokerHub::acceptNext()
{
    auto self = shared_from_this();
    acceptor.async_accept([self](const boost::system::error_code& error, stream::socket socket) {
        if (error == boost::asio::error::operation_aborted || !self->acceptor.is_open())
            return;
        if (!error) {
            ucred peer {};
            socklen_t length = sizeof peer;
            if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
                self->log(BrokerLogLevel::Warning,
                    std::string("cannot read a hooked process's credentials: ") + std::strerror(errno));
            } else if (peer.uid != ::geteuid() && peer.uid != 0) {
                self->log(BrokerLogLevel::Warning,
                    "refused process " + std::to_string(peer.pid) + " of user " + std::to_string(peer.uid));
            } else {
                auto channel
                    = std::make_shared<BrokerChannel>(*self, std::move(socket), static_cast<std::uint32_t>(peer.pid));
                self->channels.insert(channel);
                channel->start();
            }
        } else {
            self->log(BrokerLogLevel::Warning, "accept failed: " + error.message());
        }
        self->acceptNext();
    });
}

void BrokerHub::channelClosed(const std::shared_ptr<BrokerChannel>& channel)
{
    channels.erase(channel);
}

void BrokerHub::processAttached(std::uint32_t pid, const std::string& path)
{
    ++channelsOfPid[pid];
    events.processAttached(pid, path);
}

void BrokerHub::processDetached(std::uint32_t pid)
{
    auto it = channelsOfPid.find(pid);
    if (it == channelsOfPid.end() || --it->second > 0)
        return;
    channelsOfPid.erase(it);
    events.processDetached(pid);
}

void BrokerHub::closeAllChannels(const std::string& reason)
{
    const auto all = channels;
    for (const auto& channel : all)
        channel->close(BrokerLogLevel::Info, reason);
    channels.clear();
}

std::uint64_t BrokerHub::registerSocket(const std::shared_ptr<BrokerChannel>& channel, std::uint64_t localId, bool udp)
{
    std::lock_guard lock(mutex);
    const auto id = nextSocketId++;
    sockets[id] = SocketRoute { channel, localId, udp };
    return id;
}

void BrokerHub::unregisterSocket(std::uint64_t globalId)
{
    std::lock_guard lock(mutex);
    sockets.erase(globalId);
}

[[gnu::hot]] std::shared_ptr<BrokerChannel> BrokerHub::udpRoute(std::uint64_t globalId, std::uint64_t& localId)
{
    std::lock_guard lock(mutex);
    auto it = sockets.find(globalId);
    if (it == sockets.end() || !it->second.udp)
        return nullptr;
    localId = it->second.localId;
    return it->second.channel.lock();
}

Broker::Broker(BrokerEvents& events, BrokerOptions options)
    : impl(std::make_shared<BrokerHub>(events, std::move(options)))
{
}

Broker::~Broker()
{
    stop();
}

const std::string& Broker::socketPath() const
{
    return impl->options.socketPath;
}

bool Broker::start()
{
    if (impl->started)
        return true;
    const std::string& path = impl->options.socketPath;
    if (path.empty() || path.size() >= sizeof(sockaddr_un::sun_path)) {
        impl->log(BrokerLogLevel::Error, "capture socket path is empty or too long: \"" + path + "\"");
        return false;
    }
    struct stat existing { };
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            impl->log(BrokerLogLevel::Error, "capture socket path is taken by something else: " + path);
            return false;
        }
        if (liveSocketAt(path)) {
            impl->log(BrokerLogLevel::Error, "another capture broker listens on " + path);
            return false;
        }
        ::unlink(path.c_str());
    }

    boost::system::error_code error;
    impl->acceptor.open(stream(), error);
    if (!error)
        impl->acceptor.bind(stream::endpoint(path), error);
    // Only the user's own processes may connect; listening starts after the mode is set.
    if (!error && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0)
        error = boost::system::error_code(errno, boost::system::system_category());
    if (!error)
        impl->acceptor.listen(boost::asio::socket_base::max_listen_connections, error);
    if (error) {
        impl->log(BrokerLogLevel::Error, "cannot listen on " + path + ": " + error.message());
        boost::system::error_code ignored;
        impl->acceptor.close(ignored);
        ::unlink(path.c_str());
        return false;
    }

    impl->work.emplace(impl->io.get_executor());
    impl->acceptNext();
    impl->thread = std::thread([impl = impl] {
        ::pthread_setname_np(::pthread_self(), "nf-broker");
        impl->io.run();
    });
    impl->started = true;
    impl->log(BrokerLogLevel::Debug, "listening on " + path);
    if (!impl->delivery.available())
        impl->log(BrokerLogLevel::Warning,
            "programs' UDP traffic goes directly, not through the client: " + impl->delivery.unavailable());
    return true;
}

void Broker::stop()
{
    if (!impl->started)
        return;
    impl->started = false;
    boost::asio::post(impl->io, [impl = impl] {
        boost::system::error_code ignored;
        impl->acceptor.close(ignored);
        impl->closeAllChannels("capture broker stopping");
    });
    // Once that has run and the aborted operations have completed, the thread's run returns: no
    // handler (each holds the broker's state) is left behind in the I/O context.
    impl->work.reset();
    if (impl->thread.joinable())
        impl->thread.join();
    ::unlink(impl->options.socketPath.c_str());
}

bool Broker::postSend(std::uint64_t socketId, const Address& remote, std::span<const std::uint8_t> payload)
{
    if (payload.size() > kMaxPayload || !usable(remote))
        return false;
    std::uint64_t localId = 0;
    auto channel = impl->udpRoute(socketId, localId);
    return channel && channel->send(encodePostSend(localId, remote, payload));
}

[[gnu::hot]] bool Broker::postReceive(
    std::uint64_t socketId, const Address& source, std::span<const std::uint8_t> payload)
{
    if (payload.size() > kMaxPayload || !usable(source))
        return false;
    std::uint64_t localId = 0;
    auto channel = impl->udpRoute(socketId, localId);
    return channel && channel->postReceive(localId, source, payload);
}

bool Broker::setUdpFiltering(std::uint64_t socketId, bool enabled)
{
    std::uint64_t localId = 0;
    auto channel = impl->udpRoute(socketId, localId);
    return channel && channel->send(encode(UdpFiltering { localId, enabled }));
}

bool Broker::exemptUdpDestination(std::uint64_t socketId, const Address& remote)
{
    if (!usable(remote))
        return false;
    std::uint64_t localId = 0;
    auto channel = impl->udpRoute(socketId, localId);
    return channel && channel->send(encode(UdpExempt { localId, remote }));
}

} // namespace nfapi::preload
