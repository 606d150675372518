// A pool's route over UDP: one connected socket to the first bridge, one frame per datagram.
#include "bridge_pool_impl.h"

#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include <random>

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
// Datagrams handed to one sendmmsg.
constexpr std::size_t sendSlots = 16;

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

class UdpTransport final : public RouteTransport {
public:
    UdpTransport(asio::io_context& io, std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket,
        std::vector<relay::Endpoint> bridges, const RelayTiming& timing, const RouteSwitches& switches)
        : RouteTransport(std::move(pool), std::move(socket), std::move(bridges), timing, switches)
        , io(io)
        , udpSocket(io)
        , repeatTimer(io)
        , deadline(io)
        , resumeTimer(io)
        , flow(randomFlow())
    {
    }

    void open(std::vector<std::uint8_t> openPayload, const std::uint8_t* first, std::size_t size,
        std::uint64_t sequence) override
    {
        openFrame = relay::frame(relay::Kind::Open, flow, 0, openPayload.data(), openPayload.size());
        boost::system::error_code ec;
        setUp(ec);
        if (ec) {
            asio::post(io, [self = shared_from_this(), this, text = ec.message()] {
                report([&](BridgePoolImpl& p) {
                    p.onFailed(*this, "Cannot open a route to " + bridgeName() + ": " + text);
                });
            });
            return;
        }
        sendOpen();
        if (size)
            send(first, size, sequence);
        repeatOpen();
        deadline.expires_after(timing.openTimeout);
        deadline.async_wait([self = shared_from_this(), this](const boost::system::error_code& e) {
            if (!e && !done && !accepted)
                report(
                    [&](BridgePoolImpl& p) { p.onFailed(*this, bridgeName() + " did not accept the route in time"); });
        });
        receive();
    }

    int send(const std::uint8_t* data, std::size_t size, std::uint64_t sequence) override
    {
        if (done)
            return BREVANO_ERROR_POOL_CLOSED;
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(
            header, relay::Header { relay::Kind::Data, static_cast<std::uint16_t>(size), flow, sequence });
        const std::array<asio::const_buffer, 2> datagram { asio::buffer(header), asio::buffer(data, size) };
        boost::system::error_code ec;
        udpSocket.send(datagram, 0, ec);
        if (ec)
            return refused(ec.value());
        librarySocket->bytes_sent.fetch_add(size, std::memory_order_relaxed);
        return 0;
    }

    // One sendmmsg for the run; a datagram the socket refuses gets the result `send` gives it, and
    // the ones after it are tried again, as their own sends would be.
    void sendDatagrams(const BridgePool::Datagram* datagrams, std::size_t count, const std::uint64_t* sequences,
        int* results) override
    {
        std::array<std::uint8_t, sendSlots * relay::headerSize> frameHeaders;
        std::array<iovec, sendSlots * 2> parts;
        std::array<mmsghdr, sendSlots> messages;
        std::size_t next = 0;
        while (next < count) {
            if (done) {
                std::fill(results + next, results + count, BREVANO_ERROR_POOL_CLOSED);
                return;
            }
            const std::size_t n = std::min(count - next, sendSlots);
            for (std::size_t i = 0; i < n; ++i) {
                const auto& d = datagrams[next + i];
                auto* header = frameHeaders.data() + i * relay::headerSize;
                relay::writeHeader(header,
                    relay::Header { relay::Kind::Data, static_cast<std::uint16_t>(d.length), flow, sequences[next + i] });
                parts[2 * i] = iovec { header, relay::headerSize };
                parts[2 * i + 1] = iovec { const_cast<void*>(d.data), d.length };
                messages[i] = mmsghdr {};
                messages[i].msg_hdr.msg_iov = &parts[2 * i];
                messages[i].msg_hdr.msg_iovlen = 2;
            }
            const int sent = ::sendmmsg(udpSocket.native_handle(), messages.data(), static_cast<unsigned>(n), 0);
            if (sent > 0) {
                for (int i = 0; i < sent; ++i) {
                    results[next + i] = 0;
                    librarySocket->bytes_sent.fetch_add(datagrams[next + i].length, std::memory_order_relaxed);
                }
                next += static_cast<std::size_t>(sent);
                continue;
            }
            if (errno == EINTR)
                continue;
            results[next++] = refused(errno);
        }
    }

    void ping(std::uint64_t sequence) override
    {
        if (done)
            return;
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(header, relay::Header { relay::Kind::Ping, 0, flow, sequence });
        boost::system::error_code ec;
        udpSocket.send(asio::buffer(header), 0, ec);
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
        boost::system::error_code ec;
        if (udpSocket.is_open()) {
            const auto close = relay::textFrame(relay::Kind::Close, flow, reason);
            udpSocket.send(asio::buffer(close), 0, ec);
        }
        repeatTimer.cancel();
        deadline.cancel();
        resumeTimer.cancel();
        udpSocket.close(ec);
    }

private:
    template <class F> void report(F&& f)
    {
        if (done)
            return;
        if (auto p = pool.lock())
            f(*p);
    }

    void setUp(boost::system::error_code& ec)
    {
        udpSocket.open(udp::v4(), ec);
        if (ec)
            return;
        udpSocket.non_blocking(true, ec);
        // A fast game's burst must not overflow the default buffer (about 150 datagrams) in
        // either direction; the kernel caps the size, and a refusal leaves the default.
        boost::system::error_code ignored;
        udpSocket.set_option(udp::socket::receive_buffer_size(socketBuffer), ignored);
        udpSocket.set_option(udp::socket::send_buffer_size(socketBuffer), ignored);
        if (qos) {
            const int tos = expeditedTos;
            ::setsockopt(udpSocket.native_handle(), IPPROTO_IP, IP_TOS, &tos, sizeof tos);
        }
        asio::ip::address_v4 local;
        if (librarySocket->network_interface)
            local = asio::ip::address_v4(librarySocket->network_interface->ipv4);
        ec = asio::error::address_in_use;
        if (highUdpPorts) {
            static thread_local std::mt19937 generator { std::random_device {}() };
            for (int attempt = 0; attempt < 16 && ec; ++attempt) {
                const auto port = static_cast<std::uint16_t>(highPortFirst + generator() % (65536 - highPortFirst));
                ec = {};
                udpSocket.bind(udp::endpoint(local, port), ec);
            }
        }
        if (ec) {
            ec = {};
            udpSocket.bind(udp::endpoint(local, 0), ec);
        }
        if (!ec)
            udpSocket.connect(toUdp(bridges.front()), ec);
    }

    void sendOpen()
    {
        boost::system::error_code ec;
        udpSocket.send(asio::buffer(openFrame), 0, ec);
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

    // The result of a send the socket refused with `error` (an errno value).
    int refused(int error)
    {
        if (error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS) {
            waitWritable();
            return BREVANO_ERROR_UPSTREAM_FULL;
        }
        return error == ECONNREFUSED ? 2 : 1;
    }

    void waitWritable()
    {
        if (waiting)
            return;
        waiting = true;
        report([&](BridgePoolImpl& p) { p.onWritable(*this, false); });
        udpSocket.async_wait(
            udp::socket::wait_write, [self = shared_from_this(), this](const boost::system::error_code& ec) {
                waiting = false;
                if (!ec)
                    report([&](BridgePoolImpl& p) { p.onWritable(*this, true); });
            });
    }

    void receive()
    {
        if (done)
            return;
        udpSocket.async_receive(asio::buffer(buffer),
            [self = shared_from_this(), this](const boost::system::error_code& ec, std::size_t size) {
                if (done || ec == asio::error::operation_aborted)
                    return;
                if (ec) {
                    receiveFailed(ec);
                    return;
                }
                foundShort = false;
                deliver(size);
            });
    }

    void receiveFailed(const boost::system::error_code& ec)
    {
        const auto text = ec == asio::error::connection_refused
            ? bridgeName() + " does not relay on its port"
            : "Cannot receive from " + bridgeName() + ": " + ec.message();
        report([&](BridgePoolImpl& p) { p.onFailed(*this, text); });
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

    // Hands the datagram on once a suspension is over, then receives the next.
    void deliver(std::size_t size)
    {
        if (suspended()) {
            resumeTimer.expires_at(suspendedUntil);
            resumeTimer.async_wait([self = shared_from_this(), this, size](const boost::system::error_code& ec) {
                if (!ec && !done)
                    deliver(size);
            });
            return;
        }
        handle(buffer.data(), size);
        receiveWaiting();
    }

    // Takes what already waits in the socket in the same turn (up to receiveBatch datagrams, a slot
    // batch per system call): one datagram per turn of the I/O thread lets a game's flood upstream
    // starve its answers.
    void receiveWaiting()
    {
        bool drained = false;
        for (int handed = 0; handed < receiveBatch && !done; ++handed) {
            if (suspended()) {
                if (nextTaken < taken) {
                    resumeLater();
                    return;
                }
                break;
            }
            if (nextTaken == taken) {
                // A batch that came short emptied the socket: a further read would only fail
                // (a system call per wake-up at a flow's own pace).
                if (foundShort) {
                    drained = true;
                    break;
                }
                boost::system::error_code ec;
                if (!takeWaiting(receiveBatch - handed, ec)) {
                    drained = true;
                    break;
                }
                if (ec) {
                    receiveFailed(ec);
                    return;
                }
            }
            const auto slot = nextTaken++;
            handle(slots.get() + slot * slotSize, headers[slot].msg_len);
        }
        if (nextTaken < taken) {
            // The per-turn bound was reached with datagrams already taken: yield the thread.
            asio::post(io, [self = shared_from_this(), this] {
                if (!done)
                    receiveWaiting();
            });
            return;
        }
        if (drained && !done) {
            waitReadable();
            return;
        }
        receive();
    }

    // The socket was just found empty: a posted receive would first try a read that fails again
    // (one more per datagram at a single flow's pace). Arming the wait re-registers the socket
    // with the reactor, so a datagram that came after the empty read still wakes it.
    void waitReadable()
    {
        udpSocket.async_wait(
            udp::socket::wait_read, [self = shared_from_this(), this](const boost::system::error_code& ec) {
                if (done || ec == asio::error::operation_aborted)
                    return;
                if (ec) {
                    receiveFailed(ec);
                    return;
                }
                foundShort = false;
                receiveWaiting();
            });
    }

    // Datagrams taken by one recvmmsg stay in their slots through a suspension.
    void resumeLater()
    {
        resumeTimer.expires_at(suspendedUntil);
        resumeTimer.async_wait([self = shared_from_this(), this](const boost::system::error_code& ec) {
            if (!ec && !done)
                receiveWaiting();
        });
    }

    // False when nothing waits; otherwise fills the slots, or sets ec.
    bool takeWaiting(int most, boost::system::error_code& ec)
    {
        if (!slots)
            slots.reset(new std::uint8_t[receiveSlots * slotSize]);
        const int count = std::min(most, receiveSlots);
        for (int i = 0; i < count; ++i) {
            vectors[i] = iovec { slots.get() + i * slotSize, slotSize };
            headers[i] = mmsghdr {};
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        nextTaken = taken = 0;
        const int got = ::recvmmsg(udpSocket.native_handle(), headers.data(), count, MSG_DONTWAIT, nullptr);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return false;
            ec = boost::system::error_code(errno, boost::system::system_category());
            return true;
        }
        taken = got;
        foundShort = got < count;
        return got > 0;
    }

    void handle(const std::uint8_t* datagram, std::size_t size)
    {
        std::string error;
        const auto header = relay::readDatagram(datagram, size, error);
        if (header && header->flow != flow)
            error = "frame of another flow";
        if (!header || header->flow != flow) {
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
        case relay::Kind::Close:
            report([&](BridgePoolImpl& p) { p.onEnded(*this, bridgeName() + " ended the route: " + text()); });
            break;
        default:
            report([&](BridgePoolImpl& p) {
                p.onFailed(*this,
                    "Malformed relay datagram from " + bridgeName() + ": unexpected " + relay::kindName(header->kind)
                        + " frame");
            });
        }
    }

    asio::io_context& io;
    udp::socket udpSocket;
    asio::steady_timer repeatTimer;
    asio::steady_timer deadline;
    asio::steady_timer resumeTimer;
    const std::uint32_t flow;
    std::vector<std::uint8_t> openFrame;
    std::array<std::uint8_t, 65536> buffer {};
    std::unique_ptr<std::uint8_t[]> slots;
    std::array<mmsghdr, receiveSlots> headers {};
    std::array<iovec, receiveSlots> vectors {};
    int taken = 0;
    int nextTaken = 0;
    bool foundShort = false; // the last read took fewer than it had room for, and none since
    std::chrono::steady_clock::time_point suspendedUntil;
    bool waiting = false;
};

} // namespace

std::shared_ptr<RouteTransport> makeUdpTransport(asio::io_context& io, std::weak_ptr<BridgePoolImpl> pool,
    std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges, const RelayTiming& timing,
    const RouteSwitches& switches)
{
    return std::make_shared<UdpTransport>(io, std::move(pool), std::move(socket), std::move(bridges), timing, switches);
}

} // namespace libbrevano::detail
