// A pool's route over TCP: one connection to the first bridge carrying the frames in order.
#include "bridge_pool_impl.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <netinet/in.h>

#include <cstring>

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
    TcpTransport(asio::io_context& io, std::weak_ptr<BridgePoolImpl> pool, std::shared_ptr<BridgePoolSocket> socket,
        std::vector<relay::Endpoint> bridges, const RelayTiming& timing, const RouteSwitches& switches)
        : RouteTransport(std::move(pool), std::move(socket), std::move(bridges), timing, switches)
        , io(io)
        , tcpSocket(io)
        , deadline(io)
        , resumeTimer(io)
        , received(std::make_unique<std::uint8_t[]>(receiveSize))
    {
    }

    void open(std::vector<std::uint8_t> openPayload, const std::uint8_t*, std::size_t, std::uint64_t) override
    {
        append(relay::Kind::Open, openPayload.data(), openPayload.size(), 0);
        boost::system::error_code ec;
        tcpSocket.open(tcp::v4(), ec);
        if (!ec && librarySocket->network_interface)
            tcpSocket.bind(tcp::endpoint(asio::ip::address_v4(librarySocket->network_interface->ipv4), 0), ec);
        if (ec) {
            asio::post(io, [self = shared_from_this(), this, text = ec.message()] {
                report([&](BridgePoolImpl& p) {
                    p.onFailed(*this, "Cannot open a route to " + bridgeName() + ": " + text);
                });
            });
            return;
        }
        if (qos) {
            const int tos = expeditedTos;
            ::setsockopt(tcpSocket.native_handle(), IPPROTO_IP, IP_TOS, &tos, sizeof tos);
        }
        tcpSocket.async_connect(
            toTcp(bridges.front()), [self = shared_from_this(), this](const boost::system::error_code& e) {
                if (done)
                    return;
                if (e) {
                    report([&](BridgePoolImpl& p) {
                        p.onFailed(*this, "Cannot connect to " + bridgeName() + ": " + e.message());
                    });
                    return;
                }
                boost::system::error_code ignored;
                tcpSocket.set_option(tcp::no_delay(true), ignored);
                connected = true;
                write();
                read();
            });
        deadline.expires_after(timing.openTimeout);
        deadline.async_wait([self = shared_from_this(), this](const boost::system::error_code& e) {
            if (!e && !accepted)
                report(
                    [&](BridgePoolImpl& p) { p.onFailed(*this, bridgeName() + " did not accept the route in time"); });
        });
    }

    int send(const std::uint8_t* data, std::size_t size, std::uint64_t) override
    {
        if (done || finQueued)
            return BREVANO_ERROR_POOL_CLOSED;
        const std::size_t frames = (size + relay::maxPayload - 1) / relay::maxPayload;
        if (buffered() + size + frames * relay::headerSize > timing.upstreamLimit)
            return BREVANO_ERROR_UPSTREAM_FULL;
        for (std::size_t at = 0; at < size; at += relay::maxPayload) {
            const auto piece = std::min(relay::maxPayload, size - at);
            append(relay::Kind::Data, data + at, piece, 0);
        }
        pendingPayload += size;
        write();
        watermarks();
        return 0;
    }

    void sendFin() override
    {
        if (done || finQueued)
            return;
        finQueued = true;
        append(relay::Kind::Fin, nullptr, 0, 0);
        write();
    }

    void sendRst() override
    {
        if (done)
            return;
        // What the game had not yet sent is moot once it reset the connection.
        pending.clear();
        pendingPayload = 0;
        append(relay::Kind::Rst, nullptr, 0, 0);
        resetting = true;
        write();
    }

    void ping(std::uint64_t sequence) override
    {
        if (done)
            return;
        append(relay::Kind::Ping, nullptr, 0, sequence);
        write();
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
        resumeTimer.cancel();
        if (!connected) {
            boost::system::error_code ec;
            deadline.cancel();
            tcpSocket.close(ec);
            return;
        }
        // Tell the bridge why, after what it must still get, then wait for its end of the
        // stream (or the time-out) so the frames are not lost to a reset.
        if (!resetting) {
            pending.clear();
            pendingPayload = 0;
            const auto close = relay::textFrame(relay::Kind::Close, 0, reason);
            pending.insert(pending.end(), close.begin(), close.end());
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

private:
    template <class F> void report(F&& f)
    {
        if (done)
            return;
        if (auto p = pool.lock())
            f(*p);
    }

    std::size_t buffered() const { return pending.size() + inFlight.size(); }

    void append(relay::Kind kind, const std::uint8_t* data, std::size_t size, std::uint64_t sequence)
    {
        std::uint8_t header[relay::headerSize];
        relay::writeHeader(header, relay::Header { kind, static_cast<std::uint16_t>(size), 0, sequence });
        pending.insert(pending.end(), header, header + relay::headerSize);
        if (size)
            pending.insert(pending.end(), data, data + size);
    }

    void watermarks()
    {
        const auto bytes = buffered();
        if (writableState && bytes > timing.upstreamHighWater) {
            writableState = false;
            report([&](BridgePoolImpl& p) { p.onWritable(*this, false); });
        } else if (!writableState && bytes < timing.upstreamLowWater) {
            writableState = true;
            report([&](BridgePoolImpl& p) { p.onWritable(*this, true); });
        }
    }

    void write()
    {
        if (!connected || writing || pending.empty() || closed)
            return;
        inFlight.swap(pending);
        inFlightPayload = pendingPayload;
        pendingPayload = 0;
        writing = true;
        asio::async_write(tcpSocket, asio::buffer(inFlight),
            [self = shared_from_this(), this](const boost::system::error_code& ec, std::size_t) {
                writing = false;
                if (ec) {
                    if (done)
                        closeSocket();
                    else
                        report([&](BridgePoolImpl& p) {
                            p.onFailed(*this, "Cannot send to " + bridgeName() + ": " + ec.message());
                        });
                    return;
                }
                librarySocket->bytes_sent.fetch_add(inFlightPayload, std::memory_order_relaxed);
                inFlight.clear();
                inFlightPayload = 0;
                if (draining && pending.empty()) {
                    boost::system::error_code ignored;
                    tcpSocket.shutdown(tcp::socket::shutdown_send, ignored);
                    return;
                }
                write();
                watermarks();
            });
    }

    void read()
    {
        if (reading || closed)
            return;
        reading = true;
        tcpSocket.async_read_some(asio::buffer(received.get() + have, receiveSize - have),
            [self = shared_from_this(), this](const boost::system::error_code& ec, std::size_t size) {
                reading = false;
                if (draining) {
                    // Only waiting for the bridge's end now.
                    first = have = 0;
                    if (ec)
                        closeSocket();
                    else
                        read();
                    return;
                }
                if (done || ec == asio::error::operation_aborted)
                    return;
                if (ec == asio::error::eof) {
                    const auto text = have > first ? bridgeName() + " closed the connection in the middle of a frame"
                        : finReceived              ? std::string("Connection finished")
                                                   : bridgeName() + " closed the connection";
                    report([&](BridgePoolImpl& p) { p.onEnded(*this, text); });
                    return;
                }
                if (ec) {
                    report([&](BridgePoolImpl& p) {
                        p.onFailed(*this, "Connection to " + bridgeName() + " failed: " + ec.message());
                    });
                    return;
                }
                have += size;
                deliver();
            });
    }

    // Hands on what was read, once a suspension is over, then reads on.
    void deliver()
    {
        if (std::chrono::steady_clock::now() < suspendedUntil) {
            resumeTimer.expires_at(suspendedUntil);
            resumeTimer.async_wait([self = shared_from_this(), this](const boost::system::error_code& ec) {
                if (!ec && !done)
                    deliver();
            });
            return;
        }
        if (parse())
            read();
    }

    // Hands every whole frame on; false when the route ended on the way. A partial frame stays
    // where it is until the room behind it could not take a whole frame.
    bool parse()
    {
        std::size_t& at = first;
        while (!done && have - at >= relay::headerSize) {
            std::string error;
            const auto header = relay::readHeader(received.get() + at, error);
            if (!header) {
                report([&](BridgePoolImpl& p) {
                    p.onFailed(*this, "Malformed relay frame from " + bridgeName() + ": " + error);
                });
                return false;
            }
            if (have - at < relay::headerSize + header->length)
                break;
            dispatch(*header, received.get() + at + relay::headerSize);
            at += relay::headerSize + header->length;
        }
        if (done)
            return false;
        if (at == have) {
            at = have = 0;
        } else if (receiveSize - have < relay::headerSize + relay::maxPayload) {
            std::memmove(received.get(), received.get() + at, have - at);
            have -= at;
            at = 0;
        }
        return true;
    }

    void dispatch(const relay::Header& header, const std::uint8_t* payload)
    {
        auto text = [&] { return std::string(reinterpret_cast<const char*>(payload), header.length); };
        switch (header.kind) {
        case relay::Kind::Accept:
            deadline.cancel();
            report([&](BridgePoolImpl& p) { p.onAccepted(*this); });
            break;
        case relay::Kind::Reject: report([&](BridgePoolImpl& p) { p.onRefused(*this, text()); }); break;
        case relay::Kind::Data:
            report([&](BridgePoolImpl& p) { p.onPayload(*this, payload, header.length, 0); });
            break;
        case relay::Kind::Fin:
            finReceived = true;
            report([&](BridgePoolImpl& p) { p.onFin(*this); });
            break;
        case relay::Kind::Rst: report([&](BridgePoolImpl& p) { p.onReset(*this); }); break;
        case relay::Kind::Pong: report([&](BridgePoolImpl& p) { p.onPong(*this, header.sequence); }); break;
        case relay::Kind::Close:
            report([&](BridgePoolImpl& p) { p.onEnded(*this, bridgeName() + " ended the route: " + text()); });
            break;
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
        boost::system::error_code ec;
        deadline.cancel();
        resumeTimer.cancel();
        tcpSocket.close(ec);
    }

    asio::io_context& io;
    tcp::socket tcpSocket;
    asio::steady_timer deadline;
    asio::steady_timer resumeTimer;
    std::vector<std::uint8_t> pending;
    std::vector<std::uint8_t> inFlight;
    std::size_t pendingPayload = 0;
    std::size_t inFlightPayload = 0;
    std::unique_ptr<std::uint8_t[]> received;
    std::size_t first = 0; // where the first unread frame starts
    std::size_t have = 0; // where the bytes read end
    std::chrono::steady_clock::time_point suspendedUntil;
    bool connected = false;
    bool writing = false;
    bool reading = false;
    bool finQueued = false;
    bool finReceived = false;
    bool resetting = false;
    bool draining = false;
    bool closed = false;
    bool writableState = true;
};

} // namespace

std::shared_ptr<RouteTransport> makeTcpTransport(asio::io_context& io, std::weak_ptr<BridgePoolImpl> pool,
    std::shared_ptr<BridgePoolSocket> socket, std::vector<relay::Endpoint> bridges, const RelayTiming& timing,
    const RouteSwitches& switches)
{
    return std::make_shared<TcpTransport>(io, std::move(pool), std::move(socket), std::move(bridges), timing, switches);
}

} // namespace libbrevano::detail
