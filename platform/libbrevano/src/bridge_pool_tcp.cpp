// A pool's route over TCP: one connection to the first bridge carrying the frames in order.
//
// The connection runs where the routing side placed it (RoutePlace: one of the library's route
// threads, or the I/O thread itself), the pool on the I/O thread. What the pool hands in (`send`, `ping`, ...) is
// queued under the route's mutex and the route thread writes it (a connection on the I/O thread itself takes a
// payload straight from the caller while nothing waits ahead of it). Whole frames read from the bridge are handed to
// the I/O thread in place, in one of two receive buffers, while the route thread reads on into the other; the next
// frames follow once the I/O thread is through with those, so a suspension they caused holds. Every report to the pool
// runs on the I/O thread, and none after `shut`.
#include "bridge_pool_impl.h"
#include "routing.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace libbrevano::detail {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Room for two whole frames, so a partial frame left at the front never blocks the next read.
constexpr std::size_t receiveSize = 2 * (relay::headerSize + relay::maxPayload);

tcp::endpoint toTcp(const relay::Endpoint& e)
{
    return tcp::endpoint(asio::ip::address_v4(relay::ipv4Of(e)), e.port);
}

class TcpTransport final : public RouteTransport {
public:
    TcpTransport(std::weak_ptr<asio::io_context> io, RoutePlace place, std::weak_ptr<BridgePoolImpl> pool,
        std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges, const RelayTiming& timing,
        const RouteSwitches& switches)
        : RouteTransport(std::move(pool), std::move(socket), std::move(bridges), timing, switches)
        , io(std::move(io))
        , place(std::move(place))
        , net(*this->place.context)
        , tcpSocket(net)
        , deadline(net)
    {
        for (auto& b : buffers)
            b = std::make_unique<std::uint8_t[]>(receiveSize);
    }

    // The pool's side, on the I/O thread.

    void open(std::vector<std::uint8_t> openPayload, const std::uint8_t*, std::size_t, std::uint64_t) override
    {
        {
            std::lock_guard lock(mutex);
            append(relay::Kind::Open, openPayload.data(), openPayload.size(), 0);
        }
        asio::post(net, [self = shared_from_this(), this] { connect(); });
    }

    int send(const std::uint8_t* data, std::size_t size, DatagramNumber&) override
    {
        if (done)
            return BREVANO_ERROR_POOL_CLOSED;
        bool full = false;
        bool queued = false;
        {
            std::lock_guard lock(mutex);
            if (finQueued)
                return BREVANO_ERROR_POOL_CLOSED;
            const std::size_t frames = (size + relay::maxPayload - 1) / relay::maxPayload;
            if (buffered() + size + frames * relay::headerSize > timing.upstreamLimit)
                return BREVANO_ERROR_UPSTREAM_FULL;
            if (!writeDirectly(data, size)) {
                for (std::size_t at = 0; at < size; at += relay::maxPayload) {
                    const auto piece = std::min(relay::maxPayload, size - at);
                    append(relay::Kind::Data, data + at, piece, 0);
                }
                pendingPayload += size;
            }
            if (writableState && buffered() > timing.upstreamHighWater) {
                writableState = false;
                full = true;
            }
            queued = !pending.empty();
        }
        if (queued)
            kick();
        if (full)
            report([&](BridgePoolImpl& p) { p.onWritable(*this, false); });
        return 0;
    }

    void sendFin() override
    {
        if (done)
            return;
        {
            std::lock_guard lock(mutex);
            if (finQueued)
                return;
            finQueued = true;
            append(relay::Kind::Fin, nullptr, 0, 0);
        }
        kick();
    }

    void sendRst() override
    {
        if (done)
            return;
        {
            std::lock_guard lock(mutex);
            // What the game had not yet sent is moot once it reset the connection.
            pending.clear();
            pendingPayload = 0;
            append(relay::Kind::Rst, nullptr, 0, 0);
            resetting = true;
        }
        kick();
    }

    void ping(std::uint64_t sequence) override
    {
        if (done)
            return;
        {
            std::lock_guard lock(mutex);
            append(relay::Kind::Ping, nullptr, 0, sequence);
        }
        kick();
    }

    void suspend(std::chrono::microseconds pause) override
    {
        suspendedUntil.store((std::chrono::steady_clock::now() + pause).time_since_epoch().count());
    }

    void shut(const std::string& reason) override
    {
        if (done)
            return;
        done = true;
        // Its wait ends now; the timer belongs to the I/O context, which may go before the route.
        pauseTimer.reset();
        asio::post(net, [self = shared_from_this(), this, reason] { shutHere(reason); });
    }

private:
    // On the I/O thread: reports while the route is not shut.
    template <class F> void report(F&& f)
    {
        if (done)
            return;
        if (auto p = pool.lock())
            f(*p);
    }

    // From the route thread: `f` runs on the I/O thread as a report, after the frames handed on
    // before it (which may still wait out a suspension there).
    template <class F> void reportLater(F f)
    {
        auto context = io.lock();
        if (!context)
            return;
        std::function<void()> later = [self = shared_from_this(), this, f = std::move(f)] { report(f); };
        {
            std::lock_guard lock(mutex);
            if (held[0] || held[1]) {
                afterHeld.push_back(std::move(later));
                return;
            }
        }
        asio::post(*context, std::move(later));
    }

    void fail(std::string text)
    {
        reportLater([this, text = std::move(text)](BridgePoolImpl& p) { p.onFailed(*this, text); });
    }

    // The bridge could not be reached, or its connection broke.
    void lose(std::string text)
    {
        reportLater([this, text = std::move(text)](BridgePoolImpl& p) { p.onUnreachable(*this, text); });
    }

    // Under `mutex`.
    std::size_t buffered() const { return pending.size() + inFlight.size(); }

    // Under `mutex`.
    void append(relay::Kind kind, const std::uint8_t* data, std::size_t size, std::uint64_t sequence)
    {
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(header, relay::Header { kind, static_cast<std::uint16_t>(size), 0, sequence });
        pending.insert(pending.end(), header, header + relay::headerSize);
        if (size)
            pending.insert(pending.end(), data, data + size);
    }

    // Under `mutex`, for a connection on the I/O thread: writes a one-frame payload straight from
    // the caller's buffer while nothing is queued or being written ahead of it, so the socket's own
    // order is the frames' order; false when nothing went. What a partial write left is queued here;
    // a full socket or an error leaves the whole frame to the caller's queue, where the write meets
    // the error as before. The copy into the queue and a posted write per payload are saved.
    bool writeDirectly(const std::uint8_t* data, std::size_t size)
    {
        if (directSocket < 0 || writing || !pending.empty() || size == 0 || size > relay::maxPayload)
            return false;
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(header, relay::Header { relay::Kind::Data, static_cast<std::uint16_t>(size), 0, 0 });
        std::array<iovec, 2> parts { iovec { header, sizeof header }, iovec { const_cast<std::uint8_t*>(data), size } };
        msghdr message {};
        message.msg_iov = parts.data();
        message.msg_iovlen = parts.size();
        const auto sent = ::sendmsg(directSocket, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        const auto wrote = static_cast<std::size_t>(sent);
        const std::size_t payloadSent = wrote > sizeof header ? wrote - sizeof header : 0;
        librarySocket->bytes_sent.fetch_add(payloadSent, std::memory_order_relaxed);
        if (wrote < sizeof header)
            pending.insert(pending.end(), header + wrote, header + sizeof header);
        pending.insert(pending.end(), data + payloadSent, data + size);
        pendingPayload += size - payloadSent;
        return true;
    }

    // A route thread's connection is left to its thread: written from the I/O thread, its
    // socket's kernel work (on loopback the receiving side's too) measured slower than the copy.
    bool onIoThread() const
    {
        const auto context = io.lock();
        return context.get() == place.context;
    }

    // Any thread: has the route thread write what is pending, unless a write is on its way.
    void kick()
    {
        {
            std::lock_guard lock(mutex);
            if (writing || writeKicked)
                return;
            writeKicked = true;
        }
        asio::post(net, [self = shared_from_this(), this] {
            {
                std::lock_guard lock(mutex);
                writeKicked = false;
            }
            write();
        });
    }

    // The connection's side, on the route thread.

    void connect()
    {
        boost::system::error_code ec;
        tcpSocket.open(tcp::v4(), ec);
        if (!ec && librarySocket->network_interface)
            tcpSocket.bind(tcp::endpoint(asio::ip::address_v4(librarySocket->network_interface->ipv4), 0), ec);
        if (ec) {
            fail("Cannot open a route to " + bridgeName() + ": " + ec.message());
            return;
        }
        if (qos) {
            const int tos = expeditedTos;
            ::setsockopt(tcpSocket.native_handle(), IPPROTO_IP, IP_TOS, &tos, sizeof tos);
        }
        tcpSocket.async_connect(
            toTcp(bridges.front()), [self = shared_from_this(), this](const boost::system::error_code& e) {
                if (shutSeen)
                    return;
                if (e) {
                    lose("Cannot connect to " + bridgeName() + ": " + e.message());
                    return;
                }
                boost::system::error_code ignored;
                tcpSocket.set_option(tcp::no_delay(true), ignored);
                connected = true;
                if (onIoThread()) {
                    std::lock_guard lock(mutex);
                    directSocket = tcpSocket.native_handle();
                }
                write();
                read();
            });
        deadline.expires_after(timing.openTimeout);
        deadline.async_wait([self = shared_from_this(), this](const boost::system::error_code& e) {
            if (!e && !acceptSeen)
                lose(bridgeName() + " did not accept the route in time");
        });
    }

    void shutHere(const std::string& reason)
    {
        shutSeen = true;
        if (!connected) {
            boost::system::error_code ec;
            deadline.cancel();
            tcpSocket.close(ec);
            return;
        }
        // Tell the bridge why, after what it must still get, then wait for its end of the
        // stream (or the time-out) so the frames are not lost to a reset.
        {
            std::lock_guard lock(mutex);
            directSocket = -1;
            if (!resetting) {
                pending.clear();
                pendingPayload = 0;
                const auto close = relay::textFrame(relay::Kind::Close, 0, reason);
                pending.insert(pending.end(), close.begin(), close.end());
            }
        }
        draining = true;
        deadline.expires_after(timing.openTimeout);
        deadline.async_wait([self = shared_from_this(), this](const boost::system::error_code& e) {
            if (!e)
                closeSocket();
        });
        write();
        read();
    }

    void write()
    {
        {
            std::lock_guard lock(mutex);
            if (!connected || writing || pending.empty() || closed)
                return;
            inFlight.swap(pending);
            inFlightPayload = pendingPayload;
            pendingPayload = 0;
            writing = true;
        }
        asio::async_write(tcpSocket, asio::buffer(inFlight),
            [self = shared_from_this(), this](const boost::system::error_code& ec, std::size_t) { written(ec); });
    }

    void written(const boost::system::error_code& ec)
    {
        bool nowWritable = false;
        bool nothingLeft = false;
        {
            std::lock_guard lock(mutex);
            writing = false;
            if (!ec) {
                inFlight.clear();
                if (!writableState && buffered() < timing.upstreamLowWater)
                    writableState = nowWritable = true;
                nothingLeft = pending.empty();
            }
        }
        if (ec) {
            if (shutSeen)
                closeSocket();
            else
                lose("Cannot send to " + bridgeName() + ": " + ec.message());
            return;
        }
        librarySocket->bytes_sent.fetch_add(inFlightPayload, std::memory_order_relaxed);
        inFlightPayload = 0;
        if (draining && nothingLeft) {
            boost::system::error_code ignored;
            tcpSocket.shutdown(tcp::socket::shutdown_send, ignored);
            return;
        }
        write();
        if (nowWritable)
            // The state as it is when the report runs: the pool may have filled the buffer again.
            reportLater([this](BridgePoolImpl& p) {
                bool state;
                {
                    std::lock_guard lock(mutex);
                    state = writableState;
                }
                p.onWritable(*this, state);
            });
    }

    void read()
    {
        if (reading || closed)
            return;
        reading = true;
        // Once shut, what the bridge still sends is only read to see its end, never into a buffer
        // the I/O thread may hold.
        const auto into
            = draining ? asio::buffer(scratch) : asio::buffer(buffers[current].get() + have, receiveSize - have);
        tcpSocket.async_read_some(
            into, [self = shared_from_this(), this](const boost::system::error_code& ec, std::size_t size) {
                reading = false;
                if (draining) {
                    if (ec)
                        closeSocket();
                    else
                        read();
                    return;
                }
                if (shutSeen || ec == asio::error::operation_aborted)
                    return;
                if (ec == asio::error::eof) {
                    // Without its Close frame, a bridge that ends the stream between frames has
                    // gone (its process ended, say).
                    if (have == first && !finReceived) {
                        lose(bridgeName() + " closed the connection");
                        return;
                    }
                    auto text = have > first ? bridgeName() + " closed the connection in the middle of a frame"
                                             : std::string("Connection finished");
                    reportLater([this, text = std::move(text)](BridgePoolImpl& p) { p.onEnded(*this, text); });
                    return;
                }
                if (ec) {
                    lose("Connection to " + bridgeName() + " failed: " + ec.message());
                    return;
                }
                have += size;
                deliver();
            });
    }

    // Hands on what was read once the I/O thread is through with the frames handed on before,
    // then reads on.
    void deliver()
    {
        {
            std::lock_guard lock(mutex);
            if (held[1 - current]) {
                waitingForBuffer = true;
                return;
            }
        }
        if (handOn())
            read();
    }

    // Hands every whole frame read to the I/O thread, which reads them in place while this thread
    // reads on into the other buffer; false when the route failed. A partial frame stays where it
    // is until the room behind it could not take a whole frame, or moves with the next read.
    bool handOn()
    {
        auto* base = buffers[current].get();
        std::size_t at = first;
        std::string error;
        while (have - at >= relay::headerSize) {
            const auto header = relay::readHeader(base + at, error);
            if (!header)
                break;
            if (have - at < relay::headerSize + header->length)
                break;
            if (header->kind == relay::Kind::Accept) {
                deadline.cancel();
                acceptSeen = true;
            } else if (header->kind == relay::Kind::Fin) {
                finReceived = true;
            }
            at += relay::headerSize + header->length;
        }
        if (at > first)
            handToPool(current, first, at);
        if (!error.empty()) {
            fail("Malformed relay frame from " + bridgeName() + ": " + error);
            return false;
        }
        if (at == first) {
            if (receiveSize - have < relay::headerSize + relay::maxPayload) {
                std::memmove(base, base + first, have - first);
                have -= first;
                first = 0;
            }
            return true;
        }
        // The other buffer is free: `deliver` saw it given back.
        const int other = 1 - current;
        std::memcpy(buffers[other].get(), base + at, have - at);
        have -= at;
        first = 0;
        current = other;
        return true;
    }

    void handToPool(int slot, std::size_t from, std::size_t to)
    {
        auto context = io.lock();
        if (!context)
            return;
        {
            std::lock_guard lock(mutex);
            held[slot] = true;
        }
        asio::post(*context, [self = shared_from_this(), this, slot, from, to] { handOnHeld(slot, from, to); });
    }

    // On the I/O thread: the frames of `slot`, once a suspension is over. The pause is waited
    // here, where the frames already are, so they go on the moment it ends.
    void handOnHeld(int slot, std::size_t from, std::size_t to)
    {
        const auto until
            = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(suspendedUntil.load()));
        if (!done && std::chrono::steady_clock::now() < until) {
            if (!pauseTimer) {
                auto context = io.lock();
                if (!context)
                    return;
                pauseTimer.emplace(*context);
            }
            pauseTimer->expires_at(until);
            pauseTimer->async_wait([self = shared_from_this(), this, slot, from, to](
                                       const boost::system::error_code&) { handOnHeld(slot, from, to); });
            return;
        }
        const auto* base = buffers[slot].get();
        std::string error;
        for (std::size_t at = from; at < to && !done;) {
            const auto header = relay::readHeader(base + at, error);
            dispatch(*header, base + at + relay::headerSize);
            at += relay::headerSize + header->length;
        }
        giveBack(slot);
    }

    // On the I/O thread, once the frames of `slot` were handed on.
    void giveBack(int slot)
    {
        bool resume = false;
        std::vector<std::function<void()>> reports;
        {
            std::lock_guard lock(mutex);
            held[slot] = false;
            resume = std::exchange(waitingForBuffer, false);
            if (!held[1 - slot])
                reports.swap(afterHeld);
        }
        for (auto& r : reports)
            r();
        if (resume)
            asio::post(net, [self = shared_from_this(), this] {
                if (!shutSeen)
                    deliver();
            });
    }

    // On the I/O thread.
    void dispatch(const relay::Header& header, const std::uint8_t* payload)
    {
        auto text = [&] { return std::string(reinterpret_cast<const char*>(payload), header.length); };
        switch (header.kind) {
        case relay::Kind::Accept: report([&](BridgePoolImpl& p) { p.onAccepted(*this); }); break;
        case relay::Kind::Reject: report([&](BridgePoolImpl& p) { p.onRefused(*this, text()); }); break;
        case relay::Kind::Data:
            report([&](BridgePoolImpl& p) { p.onPayload(*this, payload, header.length, 0); });
            break;
        case relay::Kind::Fin: report([&](BridgePoolImpl& p) { p.onFin(*this); }); break;
        case relay::Kind::Rst: report([&](BridgePoolImpl& p) { p.onReset(*this); }); break;
        case relay::Kind::Pong: report([&](BridgePoolImpl& p) { p.onPong(*this, header.sequence); }); break;
        case relay::Kind::Close: report([&](BridgePoolImpl& p) { p.onClose(*this, text()); }); break;
        default:
            report([&](BridgePoolImpl& p) {
                p.onFailed(*this,
                    "Malformed relay frame from " + bridgeName() + ": unexpected " + relay::kindName(header.kind)
                        + " frame");
            });
        }
    }

    void closeSocket()
    {
        if (closed)
            return;
        closed = true;
        {
            std::lock_guard lock(mutex);
            directSocket = -1;
        }
        boost::system::error_code ec;
        deadline.cancel();
        tcpSocket.close(ec);
    }

    const std::weak_ptr<asio::io_context> io;
    const RoutePlace place;
    asio::io_context& net;
    tcp::socket tcpSocket;
    asio::steady_timer deadline;
    std::atomic<std::chrono::steady_clock::rep> suspendedUntil { 0 };
    std::optional<asio::steady_timer> pauseTimer; // the I/O thread's, while frames wait out a suspension

    // Shared by both threads, under `mutex`.
    std::mutex mutex;
    std::vector<std::uint8_t> pending;
    std::vector<std::uint8_t> inFlight; // written by the route thread; only its size is read elsewhere
    std::size_t pendingPayload = 0;
    bool writing = false;
    bool writeKicked = false;
    bool finQueued = false;
    bool resetting = false;
    bool writableState = true;
    int directSocket = -1; // the connection's descriptor while the I/O thread may write to it
    std::array<bool, 2> held {}; // the I/O thread has frames of that buffer to hand on
    bool waitingForBuffer = false; // the route thread waits for `held` to clear
    std::vector<std::function<void()>> afterHeld; // reports that follow the held frames

    // The route thread's own.
    std::array<std::unique_ptr<std::uint8_t[]>, 2> buffers;
    std::array<std::uint8_t, 4096> scratch {};
    int current = 0; // the buffer read into
    std::size_t first = 0; // where the first unread frame starts
    std::size_t have = 0; // where the bytes read end
    std::size_t inFlightPayload = 0;
    bool connected = false;
    bool reading = false;
    bool finReceived = false;
    bool acceptSeen = false;
    bool draining = false;
    bool closed = false;
    bool shutSeen = false;
};

} // namespace

std::shared_ptr<RouteTransport> makeTcpTransport(std::weak_ptr<asio::io_context> io, RoutePlace place,
    std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges,
    const RelayTiming& timing, const RouteSwitches& switches)
{
    return std::make_shared<TcpTransport>(
        std::move(io), std::move(place), std::move(pool), std::move(socket), std::move(bridges), timing, switches);
}

} // namespace libbrevano::detail
