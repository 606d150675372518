// A pool's route over UDP, one frame per datagram. The UDP routes of the I/O thread to one first
// bridge share a connected socket: the bridge tells their frames apart by flow number, and so are
// the answers told apart here. The frames a turn of the I/O thread gives the socket after its
// first call leave together with one sendmmsg, and one recvmmsg takes the answers of all routes;
// a socket per route cost a system call per flow and batch each way.
//
// A pool's datagram may also leave from another thread (send_datagram_now) when its routes'
// sockets have nothing waiting; what the I/O thread gathers and sends, and the sockets' closing,
// are therefore under one lock of the I/O thread's sockets, never held while a route or the
// pool is told anything.
#include "bridge_pool_impl.h"
#include "routing.h"

#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <tuple>
#include <unordered_map>

namespace libbrevano::detail {

namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace {

constexpr std::uint16_t highPortFirst = 49152;
constexpr int socketBuffer = 4 * 1024 * 1024;
// Datagrams from the bridge handed on in one turn of the I/O thread at most.
constexpr int receiveBatch = 64;
// Datagrams taken by one recvmmsg; each slot holds the largest datagram, but only the pages a
// datagram lands on are ever touched.
constexpr int receiveSlots = 16;
constexpr std::size_t slotSize = 65536;
// Datagrams handed to one sendmmsg: a turn of the local server's reads at many flows.
constexpr std::size_t sendSlots = 64;

std::uint32_t randomFlow()
{
    static thread_local std::mt19937 generator { std::random_device {}() };
    std::uint32_t flow = 0;
    while (flow == 0)
        flow = generator();
    return flow;
}

udp::endpoint toUdp(const relay::Endpoint& e)
{
    return udp::endpoint(asio::ip::address_v4(relay::ipv4Of(e)), e.port);
}

} // namespace

// Routes share a socket only where each would have made the same one of its own.
struct UplinkKey {
    udp::endpoint bridge;
    asio::ip::address_v4 local; // the interface the routes are bound to; any when none
    bool qos = false;
    bool highPorts = false;

    bool operator<(const UplinkKey& o) const
    {
        return std::tie(bridge, local, qos, highPorts) < std::tie(o.bridge, o.local, o.qos, o.highPorts);
    }
};

namespace {

class UdpTransport;

// The socket of the UDP routes to one first bridge, on the I/O thread; `sendNow` from any.
class UdpUplink : public std::enable_shared_from_this<UdpUplink> {
public:
    UdpUplink(asio::io_context& io, std::shared_ptr<std::mutex> lock)
        : io(io)
        , socket(io)
        , lock(std::move(lock))
    {
    }

    void open(const UplinkKey& key, boost::system::error_code& ec)
    {
        socket.open(udp::v4(), ec);
        if (ec)
            return;
        socket.non_blocking(true, ec);
        // A fast game's burst must not overflow the default buffer (about 150 datagrams) in
        // either direction; the kernel caps the size, and a refusal leaves the default.
        boost::system::error_code ignored;
        socket.set_option(udp::socket::receive_buffer_size(socketBuffer), ignored);
        socket.set_option(udp::socket::send_buffer_size(socketBuffer), ignored);
        if (key.qos) {
            const int tos = expeditedTos;
            ::setsockopt(socket.native_handle(), IPPROTO_IP, IP_TOS, &tos, sizeof tos);
        }
        const auto local = key.local;
        ec = asio::error::address_in_use;
        if (key.highPorts) {
            static thread_local std::mt19937 generator { std::random_device {}() };
            for (int attempt = 0; attempt < 16 && ec; ++attempt) {
                const auto port = static_cast<std::uint16_t>(highPortFirst + generator() % (65536 - highPortFirst));
                ec = {};
                socket.bind(udp::endpoint(local, port), ec);
            }
        }
        if (ec) {
            ec = {};
            socket.bind(udp::endpoint(local, 0), ec);
        }
        if (!ec)
            socket.connect(key.bridge, ec);
        if (!ec)
            waitReadable();
    }

    bool isOpen() const { return socket.is_open(); }

    // A flow number no other route on the socket has.
    std::uint32_t join(std::weak_ptr<UdpTransport> route)
    {
        auto flow = randomFlow();
        while (routes.count(flow))
            flow = randomFlow();
        routes.emplace(flow, std::move(route));
        return flow;
    }

    void leave(std::uint32_t flow)
    {
        routes.erase(flow);
        if (routes.empty()) {
            flush();
            closeIfUnused();
        }
    }

    // Adds a frame to the turn's datagrams. False, with nothing added, while the socket refuses
    // or `bound` bytes wait for the turn's end; the routes' own control frames pass no bound (0).
    bool gather(const std::uint8_t* header, const std::uint8_t* data, std::size_t size, std::size_t bound)
    {
        std::lock_guard held(*lock);
        if (bound && !sizes.empty() && (blocked || pending.size() + relay::headerSize + size > bound))
            return false;
        append(header, data, size);
        return true;
    }

    // A datagram of the game's on route `flow`, numbered as it is taken.
    bool gatherData(
        std::uint32_t flow, const std::uint8_t* data, std::size_t size, DatagramNumber& number, std::size_t bound)
    {
        std::lock_guard held(*lock);
        if (bound && !sizes.empty() && (blocked || pending.size() + relay::headerSize + size > bound))
            return false;
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(
            header, relay::Header { relay::Kind::Data, static_cast<std::uint16_t>(size), flow, number.take() });
        append(header, data, size);
        return true;
    }

    // After a route's call gathered its frames. The first call of a turn sends at once (a lone
    // datagram must not wait behind the turn's other handlers); the later ones wait for the turn's
    // end and leave together.
    void gathered()
    {
        {
            std::lock_guard held(*lock);
            if (turnOpen)
                return;
            turnOpen = true;
        }
        flush();
        asio::post(io, [self = shared_from_this()] {
            {
                std::lock_guard held(*self->lock);
                self->turnOpen = false;
            }
            self->flush();
        });
    }

    // The lock `sendNow` and `idle` need, one for all the I/O thread's sockets: a pool's routes
    // may be on several of them.
    std::mutex& sendLock() const { return *lock; }

    // Nothing waits to be sent, nor for the socket to take more: a frame sent now overtakes none.
    // Under sendLock.
    bool idle() const { return socket.is_open() && !blocked && sizes.empty(); }

    // Sends one frame at once from the calling thread; under sendLock, when idle. Should the
    // socket not take it now, it waits as a gathered one, and the I/O thread sends it (and meets
    // the refusal or error as a flush does).
    void sendNow(const std::uint8_t* header, const std::uint8_t* data, std::size_t size)
    {
        std::array<iovec, 2> parts { iovec { const_cast<std::uint8_t*>(header), relay::headerSize },
            iovec { const_cast<std::uint8_t*>(data), size } };
        msghdr message {};
        message.msg_iov = parts.data();
        message.msg_iovlen = size ? 2 : 1;
        for (;;) {
            if (::sendmsg(socket.native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL) >= 0)
                return;
            if (errno != EINTR)
                break;
        }
        append(header, data, size);
        asio::post(io, [self = shared_from_this()] { self->flush(); });
    }

    // `route` was refused a datagram: it hears when the socket took what waited.
    void tellWhenTaken(std::weak_ptr<UdpTransport> route) { refused.push_back(std::move(route)); }

private:
    void append(const std::uint8_t* header, const std::uint8_t* data, std::size_t size)
    {
        const auto at = pending.size();
        pending.resize(at + relay::headerSize + size);
        std::memcpy(pending.data() + at, header, relay::headerSize);
        if (size)
            std::memcpy(pending.data() + at + relay::headerSize, data, size);
        sizes.push_back(static_cast<std::uint32_t>(relay::headerSize + size));
    }

    void flush();
    void waitReadable();
    void take();
    void hand(const std::uint8_t* datagram, std::size_t size);
    void failAll(int error);
    void closeIfUnused();

    asio::io_context& io;
    udp::socket socket; // opened and read on the I/O thread; sent on and closed under the lock
    const std::shared_ptr<std::mutex> lock;
    std::unordered_map<std::uint32_t, std::weak_ptr<UdpTransport>> routes;
    // Under the lock: the turn's frames back to back, each one's size, and the two states.
    std::vector<std::uint8_t> pending;
    std::vector<std::uint32_t> sizes;
    bool turnOpen = false; // a call of this turn sent at once; the rest waits for the turn's end
    bool blocked = false; // the socket refused; the rest waits for it to take more
    std::vector<std::weak_ptr<UdpTransport>> refused;
    std::unique_ptr<std::uint8_t[]> slots;
    std::array<mmsghdr, receiveSlots> headers {};
    std::array<iovec, receiveSlots> vectors {};
};

class UdpTransport final : public RouteTransport {
public:
    UdpTransport(asio::io_context& io, std::shared_ptr<UdpUplinks> uplinks, std::weak_ptr<BridgePoolImpl> pool,
        std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges, const RelayTiming& timing,
        const RouteSwitches& switches)
        : RouteTransport(std::move(pool), std::move(socket), std::move(bridges), timing, switches)
        , io(io)
        , uplinks(std::move(uplinks))
        , repeatTimer(io)
        , deadline(io)
        , resumeTimer(io)
    {
    }

    void open(std::vector<std::uint8_t> openPayload, const std::uint8_t* first, std::size_t size,
        std::uint64_t sequence) override;

    int send(const std::uint8_t* data, std::size_t size, DatagramNumber& number) override
    {
        const int result = gather(data, size, number);
        if (uplink)
            uplink->gathered();
        return result;
    }

    void sendDatagrams(
        const BridgePool::Datagram* datagrams, std::size_t count, DatagramNumber* numbers, int* results) override
    {
        for (std::size_t i = 0; i < count; ++i)
            results[i] = gather(static_cast<const std::uint8_t*>(datagrams[i].data), datagrams[i].length, numbers[i]);
        if (uplink)
            uplink->gathered();
    }

    // Under the sockets' lock (sendLock), from any thread, while the pool's lock keeps the route
    // in its list (so not shut): whether a datagram may leave at once, and that datagram.
    bool readyNow() const { return uplink && !waiting.load() && uplink->idle(); }
    UdpUplink* socketNow() const { return uplink.get(); }
    void sendNow(const std::uint8_t* data, std::size_t size, std::uint64_t sequence)
    {
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(
            header, relay::Header { relay::Kind::Data, static_cast<std::uint16_t>(size), flow, sequence });
        uplink->sendNow(header, data, size);
        librarySocket->bytes_sent.fetch_add(size, std::memory_order_relaxed);
    }

    void ping(std::uint64_t sequence) override
    {
        if (done || !uplink)
            return;
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(header, relay::Header { relay::Kind::Ping, 0, flow, sequence });
        uplink->gather(header, nullptr, 0, 0);
        uplink->gathered();
    }

    void suspend(std::chrono::microseconds pause) override
    {
        suspendedUntil = std::chrono::steady_clock::now() + pause;
    }

    void shut(const std::string& reason) override
    {
        if (done)
            return;
        done = true;
        if (uplink) {
            const auto close = relay::textFrame(relay::Kind::Close, flow, reason);
            uplink->gather(close.data(), close.data() + relay::headerSize, close.size() - relay::headerSize, 0);
            uplink->gathered();
            uplink->leave(flow);
            uplink.reset();
        }
        repeatTimer.cancel();
        deadline.cancel();
        resumeTimer.cancel();
        held.clear();
    }

    // A datagram of this route's flow from the socket.
    [[gnu::hot]] void arrived(const std::uint8_t* datagram, std::size_t size)
    {
        if (done)
            return;
        if (held.empty() && !suspended()) {
            handle(datagram, size);
            return;
        }
        // While suspended the route's datagrams wait here, as they would in a socket of its own,
        // and as there, beyond its buffer's size they are lost.
        if (heldBytes + size > static_cast<std::size_t>(socketBuffer))
            return;
        held.emplace_back(datagram, datagram + size);
        heldBytes += size;
        resumeLater();
    }

    // The socket took what waited after refusing this route a datagram.
    void taken()
    {
        if (!waiting.exchange(false))
            return;
        report([&](BridgePoolImpl& p) { p.onWritable(*this, true); });
    }

    void receiveFailed(const boost::system::error_code& ec)
    {
        const auto text = ec == asio::error::connection_refused
            ? bridgeName() + " does not relay on its port"
            : "Cannot receive from " + bridgeName() + ": " + ec.message();
        report([&](BridgePoolImpl& p) { p.onUnreachable(*this, text); });
    }

private:
    template <class F> [[gnu::hot]] void report(F&& f)
    {
        if (done)
            return;
        if (auto p = pool.lock())
            f(*p);
    }

    // A datagram of the game's, as `send` answers it; sent once the call is done.
    int gather(const std::uint8_t* data, std::size_t size, DatagramNumber& number)
    {
        if (done)
            return BREVANO_ERROR_POOL_CLOSED;
        if (!uplink)
            return 1;
        if (!uplink->gatherData(flow, data, size, number, timing.upstreamHighWater)) {
            if (!waiting.exchange(true)) {
                uplink->tellWhenTaken(std::static_pointer_cast<UdpTransport>(shared_from_this()));
                report([&](BridgePoolImpl& p) { p.onWritable(*this, false); });
            }
            return BREVANO_ERROR_UPSTREAM_FULL;
        }
        librarySocket->bytes_sent.fetch_add(size, std::memory_order_relaxed);
        return 0;
    }

    void sendOpen()
    {
        uplink->gather(openFrame.data(), openFrame.data() + relay::headerSize, openFrame.size() - relay::headerSize, 0);
        uplink->gathered();
    }

    void repeatOpen()
    {
        repeatTimer.expires_after(timing.udpOpenRepeat);
        repeatTimer.async_wait([self = shared_from_this(), this](const boost::system::error_code& ec) {
            if (ec || done || accepted)
                return;
            sendOpen();
            repeatOpen();
        });
    }

    // Reads the clock only while a suspension was asked and not yet seen over (a read per
    // datagram was a visible share of a flood's work on the I/O thread).
    bool suspended()
    {
        if (suspendedUntil == std::chrono::steady_clock::time_point {})
            return false;
        if (std::chrono::steady_clock::now() < suspendedUntil)
            return true;
        suspendedUntil = {};
        return false;
    }

    void resumeLater()
    {
        if (resuming)
            return;
        resuming = true;
        resumeTimer.expires_at(suspendedUntil);
        resumeTimer.async_wait([self = shared_from_this(), this](const boost::system::error_code& ec) {
            resuming = false;
            if (!ec && !done)
                release();
        });
    }

    // Hands on what waited out a suspension, up to a turn's batch at a time; a suspension asked
    // among them holds the rest.
    void release()
    {
        for (int handed = 0; !held.empty() && !done; ++handed) {
            if (suspended() || handed == receiveBatch) {
                resumeLater();
                return;
            }
            const auto datagram = std::move(held.front());
            held.pop_front();
            heldBytes -= datagram.size();
            handle(datagram.data(), datagram.size());
        }
    }

    [[gnu::hot]] void handle(const std::uint8_t* datagram, std::size_t size)
    {
        std::string error;
        const auto header = relay::readDatagram(datagram, size, error);
        if (!header) {
            report([&](BridgePoolImpl& p) {
                p.onFailed(*this, "Malformed relay datagram from " + bridgeName() + ": " + error);
            });
            return;
        }
        const auto* payload = datagram + relay::headerSize;
        // Only the rare texts of Reject and Close are copied out.
        auto text = [&] { return std::string(reinterpret_cast<const char*>(payload), header->length); };
        switch (header->kind) {
        case relay::Kind::Accept:
            repeatTimer.cancel();
            deadline.cancel();
            report([&](BridgePoolImpl& p) { p.onAccepted(*this); });
            break;
        case relay::Kind::Reject: report([&](BridgePoolImpl& p) { p.onRefused(*this, text()); }); break;
        case relay::Kind::Data:
            report([&](BridgePoolImpl& p) { p.onPayload(*this, payload, header->length, header->sequence); });
            break;
        case relay::Kind::Pong: report([&](BridgePoolImpl& p) { p.onPong(*this, header->sequence); }); break;
        case relay::Kind::Close: report([&](BridgePoolImpl& p) { p.onClose(*this, text()); }); break;
        default:
            report([&](BridgePoolImpl& p) {
                p.onFailed(*this,
                    "Malformed relay datagram from " + bridgeName() + ": unexpected " + relay::kindName(header->kind)
                        + " frame");
            });
        }
    }

    asio::io_context& io;
    std::shared_ptr<UdpUplinks> uplinks; // until the route joined its socket
    std::shared_ptr<UdpUplink> uplink;
    asio::steady_timer repeatTimer;
    asio::steady_timer deadline;
    asio::steady_timer resumeTimer;
    std::uint32_t flow = 0;
    std::vector<std::uint8_t> openFrame;
    std::deque<std::vector<std::uint8_t>> held;
    std::size_t heldBytes = 0;
    std::chrono::steady_clock::time_point suspendedUntil;
    bool resuming = false;
    // Refused a datagram; the upstream state is false until the socket took the rest. Written on
    // the I/O thread, read by sends from others.
    std::atomic<bool> waiting { false };
};

} // namespace

// The I/O thread's shared sockets, by what makes them differ.
class UdpUplinks {
public:
    std::shared_ptr<UdpUplink> socketFor(asio::io_context& io, const UplinkKey& key, boost::system::error_code& ec)
    {
        auto& slot = uplinks[key];
        if (auto found = slot.lock(); found && found->isOpen())
            return found;
        auto made = std::make_shared<UdpUplink>(io, sendLock);
        made->open(key, ec);
        if (ec)
            return nullptr;
        slot = made;
        return made;
    }

private:
    std::map<UplinkKey, std::weak_ptr<UdpUplink>> uplinks;
    const std::shared_ptr<std::mutex> sendLock = std::make_shared<std::mutex>();
};

namespace {

void UdpTransport::open(
    std::vector<std::uint8_t> openPayload, const std::uint8_t* first, std::size_t size, std::uint64_t sequence)
{
    UplinkKey key;
    key.bridge = toUdp(bridges.front());
    if (librarySocket->network_interface)
        key.local = asio::ip::address_v4(librarySocket->network_interface->ipv4);
    key.qos = qos;
    key.highPorts = highUdpPorts;
    boost::system::error_code ec;
    uplink = uplinks->socketFor(io, key, ec);
    uplinks.reset();
    if (!uplink) {
        asio::post(io, [self = shared_from_this(), this, text = ec.message()] {
            report(
                [&](BridgePoolImpl& p) { p.onFailed(*this, "Cannot open a route to " + bridgeName() + ": " + text); });
        });
        return;
    }
    flow = uplink->join(std::static_pointer_cast<UdpTransport>(shared_from_this()));
    openFrame = relay::frame(relay::Kind::Open, flow, 0, openPayload.data(), openPayload.size());
    sendOpen();
    DatagramNumber number { nullptr, sequence };
    if (first)
        send(first, size, number);
    repeatOpen();
    deadline.expires_after(timing.openTimeout);
    deadline.async_wait([self = shared_from_this(), this](const boost::system::error_code& e) {
        if (!e && !done && !accepted)
            report(
                [&](BridgePoolImpl& p) { p.onUnreachable(*this, bridgeName() + " did not accept the route in time"); });
    });
}

void UdpUplink::flush()
{
    bool portRefused = false;
    std::vector<std::weak_ptr<UdpTransport>> nowTaken;
    {
        std::lock_guard held(*lock);
        if (blocked || !socket.is_open() || sizes.empty())
            return;
        std::array<iovec, sendSlots> parts;
        std::array<mmsghdr, sendSlots> messages;
        std::size_t next = 0;
        std::size_t at = 0; // where datagram `next` starts in `pending`
        while (next < sizes.size()) {
            const std::size_t n = std::min(sizes.size() - next, sendSlots);
            for (std::size_t i = 0, pos = at; i < n; pos += sizes[next + i], ++i) {
                parts[i] = iovec { pending.data() + pos, sizes[next + i] };
                messages[i] = mmsghdr {};
                messages[i].msg_hdr.msg_iov = &parts[i];
                messages[i].msg_hdr.msg_iovlen = 1;
            }
            const int sent = ::sendmmsg(socket.native_handle(), messages.data(), static_cast<unsigned>(n), 0);
            const int error = sent < 0 ? errno : 0;
            if (error == EINTR)
                continue;
            if (error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS) {
                blocked = true;
                break;
            }
            // A datagram the socket refuses otherwise is lost, as the network may lose one; a
            // bridge that does not relay on its port fails every route through it, once the rest
            // went.
            const auto taken = sent > 0 ? static_cast<std::size_t>(sent) : 1;
            for (std::size_t i = 0; i < taken; ++i)
                at += sizes[next + i];
            next += taken;
            portRefused = portRefused || error == ECONNREFUSED;
        }
        if (next == sizes.size()) {
            pending.clear();
            sizes.clear();
        } else {
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
            sizes.erase(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(next));
        }
        if (blocked) {
            socket.async_wait(
                udp::socket::wait_write, [self = shared_from_this()](const boost::system::error_code& ec) {
                    {
                        std::lock_guard again(*self->lock);
                        self->blocked = false;
                    }
                    if (!ec)
                        self->flush();
                });
        } else {
            nowTaken = std::move(refused);
            refused.clear();
        }
    }
    if (portRefused)
        failAll(ECONNREFUSED);
    for (auto& r : nowTaken)
        if (auto route = r.lock())
            route->taken();
    closeIfUnused();
}

void UdpUplink::closeIfUnused()
{
    if (!routes.empty() || !socket.is_open())
        return;
    std::lock_guard held(*lock);
    boost::system::error_code ignored;
    socket.close(ignored);
}

[[gnu::hot]] void UdpUplink::waitReadable()
{
    socket.async_wait(udp::socket::wait_read, [self = shared_from_this()](const boost::system::error_code& ec) {
        if (ec == asio::error::operation_aborted || !self->socket.is_open())
            return;
        if (ec) {
            self->failAll(ec.value());
            return;
        }
        self->take();
    });
}

// Takes what waits (up to receiveBatch datagrams, a slot batch per system call): one datagram
// per turn of the I/O thread lets a game's flood upstream starve its answers.
[[gnu::hot]] void UdpUplink::take()
{
    // The slots' headers are laid out once: the kernel writes only their lengths and flags back,
    // and laying out all of them anew cost a score of cache lines per datagram.
    if (!slots) {
        slots.reset(new std::uint8_t[receiveSlots * slotSize]);
        for (int i = 0; i < receiveSlots; ++i) {
            vectors[i] = iovec { slots.get() + i * slotSize, slotSize };
            headers[i] = mmsghdr {};
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
    }
    for (int handed = 0; handed < receiveBatch;) {
        if (!socket.is_open())
            return;
        const int got = ::recvmmsg(socket.native_handle(), headers.data(), receiveSlots, MSG_DONTWAIT, nullptr);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != EAGAIN && error != EWOULDBLOCK)
                failAll(error);
            if (socket.is_open())
                waitReadable();
            return;
        }
        for (int i = 0; i < got; ++i)
            hand(slots.get() + i * slotSize, headers[i].msg_len);
        handed += got;
        // A batch that came short emptied the socket: a further read would only fail. Arming the
        // wait re-registers the socket with the reactor, so a datagram that came after the read
        // still wakes it.
        if (got < receiveSlots) {
            if (socket.is_open())
                waitReadable();
            return;
        }
    }
    // The per-turn bound was reached: yield the thread.
    asio::post(io, [self = shared_from_this()] { self->take(); });
}

// Datagrams that name no route of the socket (a route just shut, or no frame at all) are dropped.
[[gnu::hot]] void UdpUplink::hand(const std::uint8_t* datagram, std::size_t size)
{
    if (size < relay::headerSize)
        return;
    std::string error;
    const auto header = relay::readHeader(datagram, error);
    if (!header)
        return;
    const auto found = routes.find(header->flow);
    if (found == routes.end())
        return;
    if (auto route = found->second.lock())
        route->arrived(datagram, size);
}

// A refusal of the bridge's port, or a socket error, is every route's.
void UdpUplink::failAll(int error)
{
    std::vector<std::shared_ptr<UdpTransport>> all;
    all.reserve(routes.size());
    for (const auto& [flow, route] : routes)
        if (auto r = route.lock())
            all.push_back(std::move(r));
    const boost::system::error_code ec(error, boost::system::system_category());
    for (const auto& route : all)
        route->receiveFailed(ec);
}

} // namespace

bool sendUdpDatagramNow(const std::vector<std::shared_ptr<RouteTransport>>& routes, const std::uint8_t* data,
    std::size_t size, std::atomic<std::uint64_t>& sequence)
{
    // A UDP pool makes UDP routes only.
    const auto* first = static_cast<const UdpTransport&>(*routes.front()).socketNow();
    if (!first)
        return false;
    std::lock_guard held(first->sendLock());
    for (const auto& route : routes)
        if (!static_cast<const UdpTransport&>(*route).readyNow())
            return false;
    const auto number = ++sequence;
    for (const auto& route : routes)
        static_cast<UdpTransport&>(*route).sendNow(data, size, number);
    return true;
}

std::shared_ptr<UdpUplinks> Routing::udpUplinks()
{
    if (!uplinks)
        uplinks = std::make_shared<UdpUplinks>();
    return uplinks;
}

std::shared_ptr<RouteTransport> makeUdpTransport(asio::io_context& io, std::shared_ptr<UdpUplinks> uplinks,
    std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges,
    const RelayTiming& timing, const RouteSwitches& switches)
{
    return std::make_shared<UdpTransport>(
        io, std::move(uplinks), std::move(pool), std::move(socket), std::move(bridges), timing, switches);
}

} // namespace libbrevano::detail
