// A bridge's TCP relay: one session per client connection. In the middle of a route the session
// passes bytes on unread once the Open went on; at the exit it reads the frames and talks to the
// game server.
#include "service/BridgeImpl.h"
#include "service/KeptFromChildren.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <cstring>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace service {

namespace relay = libbrevano::relay;
using asio::awaitable;
using namespace std::chrono_literals;

namespace {

constexpr auto openTimeout = 10s;
constexpr auto drainTimeout = 5s;
constexpr auto stallPoll = 5ms;
constexpr std::size_t frameRoom = 2 * (relay::headerSize + relay::maxPayload);
constexpr std::size_t pipeChunk = 64 * 1024;
// Bytes a direction holds for the bridge's delay before it stops reading: a delay's worth of a
// fast stream (2 ms at 4 Gbit/s, 10 ms at 800 Mbit/s). It caps a stream at this much per delay
// (about 33 MB/s at 30 ms); more only fills the bridge while many flows wait behind the client.
constexpr std::size_t delayedLimit = 1024 * 1024;
// What one held piece costs beyond its bytes (its vector and deque slot), counted against the
// limit so that a flood of small pieces (pongs, small reads) cannot hold many times the limit.
constexpr std::size_t heldOverhead = 64;

auto withError(boost::system::error_code& ec)
{
    return asio::redirect_error(asio::use_awaitable, ec);
}

tcp::endpoint toTcp(const relay::Endpoint& e)
{
    return tcp::endpoint(addressOf(e), e.port);
}

// One direction's bytes held for the bridge's delay, in the order they were read; a writer of
// their own writes each once due, while the reader goes on reading.
struct DelayQueue {
    explicit DelayQueue(asio::io_context& io)
        : changed(io, std::chrono::steady_clock::time_point::max())
        , due(io)
    {
    }
    struct Held {
        std::vector<std::uint8_t> bytes;
        std::chrono::steady_clock::time_point due;
    };
    std::deque<Held> held;
    std::size_t bytes = 0; // held bytes plus `heldOverhead` a piece
    std::uint64_t pushed = 0; // chunks ever held
    std::uint64_t written = 0; // of those, written (or given up)
    bool writing = false; // the writer runs
    bool failed = false; // a write failed: nothing more goes this way
    asio::steady_timer changed; // cancelled whenever the queue changes, to wake who waits
    asio::steady_timer due;

    void notify() { changed.cancel(); }
};

class TcpSession : public std::enable_shared_from_this<TcpSession> {
public:
    // `client` belongs to `io`, the event loop the whole session runs on.
    TcpSession(std::shared_ptr<Bridge::Impl> bridge, asio::io_context& io, tcp::socket client)
        : bridge(std::move(bridge))
        , io(io)
        , client(std::move(client))
        , server(io)
        , writerFree(io, std::chrono::steady_clock::time_point::max())
        , serverDone(io, std::chrono::steady_clock::time_point::max())
        , up(std::make_unique<std::uint8_t[]>(frameRoom))
        , toServer(io)
        , toClient(io)
    {
    }

    // What it relayed, for a person to see that traffic went through the bridge.
    ~TcpSession()
    {
        if (!flowText.empty())
            bridge->say(flowText + " ended: up " + std::to_string(upBytes) + " bytes, down " + std::to_string(downBytes)
                + " bytes");
    }

    asio::io_context& context() const { return io; }

    awaitable<void> run()
    {
        auto self = shared_from_this();
        boost::system::error_code ec;
        client.set_option(tcp::no_delay(true), ec);
        relay::Header header;
        std::optional<relay::OpenRequest> open;
        {
            auto guard = deadline(openTimeout, client);
            open = co_await readOpen(header);
            guard->cancel();
        }
        if (!open) {
            co_await finishClient();
            co_return;
        }
        // Named values only around co_await: GCC 12 mishandles some temporaries there.
        const auto refusal = bridge->admit(*open);
        if (refusal) {
            ++bridge->counters.refused;
            co_await refuse(header.flow, *refusal);
            co_return;
        }
        ++bridge->counters.tcpSessions;
        const auto target = open->nextBridges.empty() ? toTcp(open->destination) : toTcp(open->nextBridges.front());
        flowText = "TCP flow " + std::to_string(header.flow) + " to " + relay::toString(open->destination);
        if (!open->nextBridges.empty())
            flowText += " via " + relay::toString(open->nextBridges.front()) + " (relay stream)";
        {
            auto guard = deadline(openTimeout, server);
            server.open(target.protocol(), ec);
            if (!ec)
                keepFromChildren(server.native_handle());
            // The bridge's own address where it has one of the family; the system's choice otherwise.
            if (!ec && target.address().is_v4())
                server.bind(tcp::endpoint(asio::ip::address_v4(bridge->plan.ipv4), 0), ec);
            if (!ec)
                co_await server.async_connect(target, withError(ec));
            // A loopback source cannot leave through another interface: a game server reached
            // through one (in a namespace of a test) sees the system's choice.
            if (ec == asio::error::invalid_argument) {
                server.close(ec);
                server.open(target.protocol(), ec);
                if (!ec)
                    keepFromChildren(server.native_handle());
                if (!ec)
                    co_await server.async_connect(target, withError(ec));
            }
            guard->cancel();
        }
        if (ec) {
            std::string reason = finalServerOffline;
            if (!open->nextBridges.empty())
                reason = std::string(relay::nextBridgeUnreachable) + ": " + ec.message();
            co_await refuse(header.flow, reason);
            co_return;
        }
        server.set_option(tcp::no_delay(true), ec);
        if (open->nextBridges.empty())
            co_await exitRoute();
        else
            co_await middle(*open, header);
    }

    void abort()
    {
        boost::system::error_code ec;
        client.close(ec);
        server.close(ec);
        // Held data goes nowhere now: wake the writers and whoever waits on them, so the session
        // lets go at once rather than when the data falls due.
        for (auto* queue : { &toServer, &toClient }) {
            queue->due.cancel();
            queue->notify();
        }
    }

private:
    // Closes `socket` unless cancelled first.
    std::shared_ptr<asio::steady_timer> deadline(std::chrono::steady_clock::duration after, tcp::socket& socket)
    {
        auto timer = std::make_shared<asio::steady_timer>(io, after);
        timer->async_wait([timer, &socket, self = shared_from_this()](const boost::system::error_code& ec) {
            if (!ec) {
                boost::system::error_code ignored;
                socket.close(ignored);
            }
        });
        return timer;
    }

    awaitable<void> sleepFor(std::chrono::microseconds pause)
    {
        if (pause.count() <= 0)
            co_return;
        asio::steady_timer timer(io, pause);
        boost::system::error_code ec;
        co_await timer.async_wait(withError(ec));
    }

    awaitable<void> waitChange(DelayQueue& queue)
    {
        // The timer never expires: cancelling it wakes every waiter, each checks again.
        boost::system::error_code ec;
        co_await queue.changed.async_wait(withError(ec));
    }

    // Writes to the client one writer at a time, to the server directly.
    awaitable<bool> writeTo(tcp::socket& socket, const std::uint8_t* data, std::size_t size)
    {
        if (&socket == &client)
            co_return co_await writeClient(asio::buffer(data, size));
        boost::system::error_code ec;
        co_await asio::async_write(socket, asio::buffer(data, size), withError(ec));
        co_return !ec;
    }

    // Writes `data` after the bridge's passing hold without holding up the caller, which may read on:
    // a copy waits in `queue` (at most `delayedLimit` bytes counted with their overhead; beyond,
    // the caller waits for room) and is written to `to` once due. Without a delay and with nothing
    // held it is written at once. False once a write of this direction failed.
    awaitable<bool> delayed(DelayQueue& queue, tcp::socket& to, const std::uint8_t* data, std::size_t size)
    {
        const auto wait = bridge->passingHold();
        if (wait.count() <= 0 && queue.held.empty() && !queue.writing)
            co_return !queue.failed && co_await writeTo(to, data, size);
        const auto cost = size + heldOverhead;
        // A piece larger than the limit still goes, alone.
        while (!queue.held.empty() && queue.bytes + cost > delayedLimit && !queue.failed && !stopped())
            co_await waitChange(queue);
        if (queue.failed || stopped())
            co_return false;
        queue.held.push_back(
            DelayQueue::Held { std::vector<std::uint8_t>(data, data + size), std::chrono::steady_clock::now() + wait });
        queue.bytes += cost;
        ++queue.pushed;
        if (queue.bytes > bridge->counters.tcpHeldMost.load())
            bridge->counters.tcpHeldMost.store(queue.bytes);
        queue.notify();
        if (!queue.writing) {
            queue.writing = true;
            asio::co_spawn(io, writeDue(shared_from_this(), queue, to), asio::detached);
        }
        co_return true;
    }

    // `self` keeps the session alive from the start, before the first resume.
    awaitable<void> writeDue(std::shared_ptr<TcpSession> self, DelayQueue& queue, tcp::socket& to)
    {
        while (!queue.held.empty() && !queue.failed) {
            auto& first = queue.held.front();
            if (first.due > std::chrono::steady_clock::now()) {
                boost::system::error_code ec;
                queue.due.expires_at(first.due);
                co_await queue.due.async_wait(withError(ec));
                if (stopped())
                    queue.failed = true;
                continue;
            }
            const auto bytes = std::move(first.bytes);
            queue.held.pop_front();
            queue.bytes -= bytes.size() + heldOverhead;
            // Once the client's side is finished, what is still held for it (pongs) is moot.
            if (!co_await writeTo(to, bytes.data(), bytes.size()) && !(&to == &client && clientShut))
                queue.failed = true;
            ++queue.written;
            queue.notify();
        }
        const bool failed = queue.failed;
        if (failed) {
            queue.held.clear();
            queue.bytes = 0;
        }
        queue.writing = false;
        queue.notify();
        if (failed)
            co_await writeFailed(queue);
    }

    // A held write failed: the connection ends as broken, never as a clean finish. At the exit the
    // client learns of it by a reset; elsewhere both sides close.
    awaitable<void> writeFailed(DelayQueue& queue)
    {
        if (stopped())
            co_return;
        boost::system::error_code ec;
        if (!atExit || &queue == &toClient) {
            // The reader of that socket sees it, passes on what the other way holds, and ends
            // both sides (at the exit, with a reset of the game server's).
            socketOf(queue).close(ec);
            co_return;
        }
        server.close(ec);
        // What the game server had sent before goes first, as without a delay.
        co_await drained(toClient);
        co_await sendControl(relay::Kind::Rst, 0);
        if (!clientShut) {
            clientShut = true;
            client.shutdown(tcp::socket::shutdown_send, ec);
        }
        // The client's reader goes on until the client ends; a client that never does is closed.
        auto guard = deadline(drainTimeout, client);
    }

    // Waits until what `queue` holds now is written (or a write failed): ends of stream come after
    // the data. Pongs held later do not hold it up.
    awaitable<bool> drained(DelayQueue& queue)
    {
        const auto target = queue.pushed;
        while (queue.written < target && !queue.failed)
            co_await waitChange(queue);
        co_return !queue.failed;
    }

    // Passes a reset on to the game server after what came before it: a zero-linger close resets
    // the connection but discards what the socket has not yet delivered, so it waits (up to
    // drainTimeout) until the game server's side has acknowledged every byte written.
    awaitable<void> resetServer()
    {
        co_await drained(toServer);
        const auto until = std::chrono::steady_clock::now() + drainTimeout;
        int unacknowledged = 0;
        while (server.is_open() && ::ioctl(server.native_handle(), SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0
            && std::chrono::steady_clock::now() < until)
            co_await sleepFor(stallPoll);
        boost::system::error_code ec;
        server.set_option(asio::socket_base::linger(true, 0), ec);
        server.close(ec);
    }

    bool stopped() const { return !client.is_open() && !server.is_open(); }

    tcp::socket& socketOf(const DelayQueue& queue) { return &queue == &toClient ? client : server; }

    // Reads until the first frame is whole; it must be an Open.
    awaitable<std::optional<relay::OpenRequest>> readOpen(relay::Header& header)
    {
        for (;;) {
            if (have >= relay::headerSize) {
                std::string error;
                const auto h = relay::readHeader(up.get(), error);
                if (!h || h->kind != relay::Kind::Open) {
                    ++bridge->counters.malformed;
                    co_return std::nullopt;
                }
                if (have >= relay::headerSize + h->length) {
                    header = *h;
                    const auto open = relay::decodeOpen(up.get() + relay::headerSize, h->length, error);
                    consumed = relay::headerSize + h->length;
                    if (!open) {
                        ++bridge->counters.malformed;
                        const auto reject = relay::textFrame(relay::Kind::Reject, h->flow, "Malformed Open: " + error);
                        co_await writeFrame(reject);
                    }
                    co_return open;
                }
            }
            boost::system::error_code ec;
            const auto n
                = co_await client.async_read_some(asio::buffer(up.get() + have, frameRoom - have), withError(ec));
            if (ec)
                co_return std::nullopt;
            have += n;
        }
    }

    awaitable<bool> writeFrame(const std::vector<std::uint8_t>& frame)
    {
        co_return co_await writeClient(asio::buffer(frame));
    }

    // Writes to the client one writer at a time.
    template <class Buffers> awaitable<bool> writeClient(const Buffers& buffers)
    {
        boost::system::error_code ec;
        while (writerBusy)
            co_await writerFree.async_wait(withError(ec));
        if (clientShut)
            co_return false;
        writerBusy = true;
        co_await asio::async_write(client, buffers, withError(ec));
        writerBusy = false;
        writerFree.cancel();
        co_return !ec;
    }

    awaitable<void> refuse(std::uint32_t flow, const std::string& reason)
    {
        const auto reject = relay::textFrame(relay::Kind::Reject, flow, reason);
        co_await writeFrame(reject);
        co_await finishClient();
    }

    // Ends the client side: no more writes, then whatever still comes until its end. With
    // `untilServerEnds`, the game server's side stays open (read and dropped) until it ends too.
    awaitable<void> finishClient(bool untilServerEnds = false)
    {
        auto self = shared_from_this();
        boost::system::error_code ec;
        if (!clientShut) {
            clientShut = true;
            client.shutdown(tcp::socket::shutdown_send, ec);
        }
        auto guard = deadline(drainTimeout, client);
        std::array<std::uint8_t, 4096> sink {};
        while (!ec)
            co_await client.async_read_some(asio::buffer(sink), withError(ec));
        guard->cancel();
        client.close(ec);
        if (untilServerEnds && !serverReadDone) {
            serverDone.expires_after(drainTimeout);
            co_await serverDone.async_wait(withError(ec));
        }
        server.close(ec);
    }

    // The middle of a route: the Open goes on without this bridge, then bytes pass unread.
    awaitable<void> middle(relay::OpenRequest open, const relay::Header& header)
    {
        auto self = shared_from_this();
        open.nextBridges.erase(open.nextBridges.begin());
        const auto payload = relay::encodeOpen(open);
        auto onward = relay::frame(relay::Kind::Open, header.flow, 0, payload.data(), payload.size());
        onward.insert(onward.end(), up.get() + consumed, up.get() + have);
        boost::system::error_code ec;
        co_await asio::async_write(server, asio::buffer(onward), withError(ec));
        if (ec) {
            abort();
            co_return;
        }
        asio::co_spawn(io, pipe(server, client, false), asio::detached);
        co_await pipe(client, server, true);
    }

    awaitable<void> pipe(tcp::socket& from, tcp::socket& to, bool upstream)
    {
        auto self = shared_from_this();
        auto buffer = std::make_unique<std::uint8_t[]>(pipeChunk);
        for (;;) {
            while (upstream && bridge->faults.stall.load() && from.is_open())
                co_await sleepFor(stallPoll);
            boost::system::error_code ec;
            const auto n = co_await from.async_read_some(asio::buffer(buffer.get(), pipeChunk), withError(ec));
            if (ec == asio::error::eof) {
                if (co_await drained(upstream ? toServer : toClient))
                    to.shutdown(tcp::socket::shutdown_send, ec);
                co_return;
            }
            if (ec) {
                // What was read before the error goes on first, as it would without a delay.
                co_await drained(upstream ? toServer : toClient);
                abort();
                co_return;
            }
            if (bridge->faults.drop.load())
                continue;
            (upstream ? upBytes : downBytes) += n;
            if (!co_await delayed(upstream ? toServer : toClient, to, buffer.get(), n)) {
                co_await drained(upstream ? toClient : toServer);
                abort();
                co_return;
            }
        }
    }

    // The exit of a route: frames from the client, bytes to and from the game server.
    awaitable<void> exitRoute()
    {
        auto self = shared_from_this();
        atExit = true;
        std::uint8_t accept[relay::headerSize];
        relay::writeHeader(accept, relay::Header { relay::Kind::Accept, 0, 0, 0 });
        if (!co_await writeClient(asio::buffer(accept))) {
            abort();
            co_return;
        }
        asio::co_spawn(io, downstream(), asio::detached);
        co_await upstream();
    }

    awaitable<void> sendControl(relay::Kind kind, std::uint64_t sequence)
    {
        std::uint8_t frame[relay::headerSize];
        relay::writeHeader(frame, relay::Header { kind, 0, 0, sequence });
        co_await writeClient(asio::buffer(frame));
    }

    // Without a delay and with nothing held, a direction's bytes go out at once.
    bool undelayed(const DelayQueue& queue) const
    {
        return bridge->passingHold().count() <= 0 && queue.held.empty() && !queue.writing && !queue.failed;
    }

    // The payload of the data frames read in one go reaches the game server in one write, so it
    // sees the stream in the pieces the client's connection carried, not a write per frame.
    // False when the write failed.
    awaitable<bool> writeGathered()
    {
        if (gathered.empty())
            co_return true;
        boost::system::error_code ec;
        co_await asio::async_write(server, gathered, withError(ec));
        gathered.clear();
        co_return !ec;
    }

    // Client to game server.
    awaitable<void> upstream()
    {
        auto self = shared_from_this();
        // A partial frame stays where it is until the room behind it could not take a whole one.
        std::size_t at = consumed;
        for (;;) {
            while (have - at >= relay::headerSize) {
                std::string error;
                const auto h = relay::readHeader(up.get() + at, error);
                if (!h) {
                    co_await writeGathered();
                    ++bridge->counters.malformed;
                    const auto close = relay::textFrame(relay::Kind::Close, 0, "Malformed relay frame: " + error);
                    co_await writeFrame(close);
                    co_await finishClient();
                    co_return;
                }
                if (have - at < relay::headerSize + h->length)
                    break;
                const auto* payload = up.get() + at + relay::headerSize;
                at += relay::headerSize + h->length;
                if (h->kind == relay::Kind::Data && !bridge->faults.drop.load())
                    upBytes += h->length;
                if (h->kind == relay::Kind::Data && !bridge->faults.drop.load() && undelayed(toServer)) {
                    gathered.push_back(asio::buffer(payload, h->length));
                    continue;
                }
                if (!co_await writeGathered()) {
                    co_await sendControl(relay::Kind::Rst, 0);
                    co_await finishClient();
                    co_return;
                }
                boost::system::error_code ec;
                switch (h->kind) {
                case relay::Kind::Data:
                    if (bridge->faults.drop.load())
                        break;
                    if (!co_await delayed(toServer, server, payload, h->length)) {
                        co_await sendControl(relay::Kind::Rst, 0);
                        co_await finishClient();
                        co_return;
                    }
                    break;
                case relay::Kind::Fin:
                    // The end of stream waits for the held data; frames (pings, a reset) go on
                    // being read meanwhile.
                    clientFin = true;
                    asio::co_spawn(io, finishServer(shared_from_this()), asio::detached);
                    break;
                case relay::Kind::Rst:
                    co_await resetServer();
                    co_await finishClient();
                    co_return;
                case relay::Kind::Ping:
                    if (!bridge->faults.drop.load() && !clientShut)
                        asio::co_spawn(io, answerPing(shared_from_this(), h->sequence), asio::detached);
                    break;
                case relay::Kind::Close:
                    co_await drained(toServer);
                    // Only this way: closed with its echo unread, the socket would reset the game
                    // server before it reads the end of stream.
                    server.shutdown(tcp::socket::shutdown_send, ec);
                    co_await finishClient(true);
                    co_return;
                default: {
                    ++bridge->counters.malformed;
                    const auto close = relay::textFrame(
                        relay::Kind::Close, 0, std::string("Unexpected ") + relay::kindName(h->kind) + " frame");
                    co_await writeFrame(close);
                    co_await finishClient();
                    co_return;
                }
                }
            }
            if (!co_await writeGathered()) {
                co_await sendControl(relay::Kind::Rst, 0);
                co_await finishClient();
                co_return;
            }
            if (at == have) {
                at = have = 0;
            } else if (frameRoom - have < relay::headerSize + relay::maxPayload) {
                std::memmove(up.get(), up.get() + at, have - at);
                have -= at;
                at = 0;
            }
            while (bridge->faults.stall.load() && client.is_open())
                co_await sleepFor(stallPoll);
            boost::system::error_code ec;
            const auto n
                = co_await client.async_read_some(asio::buffer(up.get() + have, frameRoom - have), withError(ec));
            if (ec) {
                // The client went away: the game server's side goes too, after what was read
                // before, with a reset unless both sides had finished.
                if (clientFin && serverFin) {
                    co_await drained(toServer);
                    server.close(ec);
                } else {
                    co_await resetServer();
                }
                client.close(ec);
                co_return;
            }
            have += n;
        }
    }

    // A pong takes the bridge's whole delay, as over UDP: the Ping's way in, then the pong's way
    // out behind what the bridge holds for the client. Reading goes on meanwhile.
    awaitable<void> answerPing(std::shared_ptr<TcpSession> self, std::uint64_t sequence)
    {
        co_await sleepFor(bridge->passingHold());
        if (clientShut || stopped())
            co_return;
        std::uint8_t pong[relay::headerSize];
        relay::writeHeader(pong, relay::Header { relay::Kind::Pong, 0, 0, sequence });
        co_await delayed(toClient, client, pong, sizeof pong);
    }

    // The client's end of stream reaches the game server once what came before it is written.
    awaitable<void> finishServer(std::shared_ptr<TcpSession> self)
    {
        if (!co_await drained(toServer))
            co_return; // ended as a reset instead
        boost::system::error_code ec;
        server.shutdown(tcp::socket::shutdown_send, ec);
        if (serverFin && !clientShut) {
            clientShut = true;
            client.shutdown(tcp::socket::shutdown_send, ec);
        }
    }

    // The game server's side has nothing more to read (its end, an error, or no reader): wakes a
    // finishClient waiting for it.
    void serverReadEnded()
    {
        serverReadDone = true;
        serverDone.cancel();
    }

    // Game server to client.
    awaitable<void> downstream()
    {
        auto self = shared_from_this();
        struct Ended {
            TcpSession& session;
            ~Ended() { session.serverReadEnded(); }
        } ended { *this };
        auto buffer = std::make_unique<std::uint8_t[]>(relay::headerSize + relay::maxPayload);
        for (;;) {
            boost::system::error_code ec;
            const auto n = co_await server.async_read_some(
                asio::buffer(buffer.get() + relay::headerSize, relay::maxPayload), withError(ec));
            if (ec == asio::error::eof) {
                serverFin = true;
                serverReadEnded();
                if (!co_await drained(toClient))
                    co_return;
                co_await sendControl(relay::Kind::Fin, 0);
                if (clientFin && !clientShut) {
                    clientShut = true;
                    client.shutdown(tcp::socket::shutdown_send, ec);
                }
                co_return;
            }
            if (ec) {
                if (ec != asio::error::operation_aborted && ec != asio::error::bad_descriptor
                    && co_await drained(toClient))
                    co_await sendControl(relay::Kind::Rst, 0);
                co_return;
            }
            // Nothing more reaches a finished client: what still comes is read to its end.
            if (bridge->faults.drop.load() || clientShut)
                continue;
            downBytes += n;
            relay::writeHeader(buffer.get(), relay::Header { relay::Kind::Data, static_cast<std::uint16_t>(n), 0, 0 });
            auto& faults = bridge->faults;
            if (faults.garbleNext.load() > 0 && faults.garbleNext.fetch_sub(1) > 0)
                buffer[0] = 0;
            if (faults.cutNext.load() > 0 && faults.cutNext.fetch_sub(1) > 0) {
                if (co_await drained(toClient))
                    co_await writeClient(asio::buffer(buffer.get(), relay::headerSize + n / 2));
                abort();
                co_return;
            }
            if (!co_await delayed(toClient, client, buffer.get(), relay::headerSize + n))
                co_return;
        }
    }

    std::shared_ptr<Bridge::Impl> bridge;
    asio::io_context& io;
    tcp::socket client;
    tcp::socket server;
    asio::steady_timer writerFree;
    asio::steady_timer serverDone; // cancelled by serverReadEnded
    bool serverReadDone = false;
    bool writerBusy = false;
    std::unique_ptr<std::uint8_t[]> up;
    std::size_t have = 0;
    std::size_t consumed = 0;
    bool clientFin = false;
    bool serverFin = false;
    bool clientShut = false;
    bool atExit = false; // talks to the game server itself
    std::string flowText; // set once the route is admitted
    std::uint64_t upBytes = 0; // payload, or at a middle bridge the relay stream's bytes
    std::uint64_t downBytes = 0;
    // Data read from the client and not yet written to the game server (pointing into `up`).
    std::vector<asio::const_buffer> gathered;
    // What each direction holds for the bridge's delay.
    DelayQueue toServer;
    DelayQueue toClient;
};

awaitable<void> acceptLoop(std::shared_ptr<Bridge::Impl> bridge)
{
    for (;;) {
        boost::system::error_code ec;
        // Each connection runs on one of the bridges' session loops, so that many streams spread
        // over their threads; the UDP relay and the acceptor stay on the bridge's own loop.
        asio::io_context* const sessionIo = &bridge->sessionIo();
        tcp::socket socket = co_await bridge->acceptor.async_accept(*sessionIo, withError(ec));
        if (bridge->stopped || ec == asio::error::operation_aborted)
            co_return;
        if (ec) {
            bridge->say("Accept failed: " + ec.message());
            continue;
        }
        keepFromChildren(socket.native_handle());
        auto session = std::make_shared<TcpSession>(bridge, *sessionIo, std::move(socket));
        std::erase_if(bridge->tcpSessions, [](const std::weak_ptr<void>& w) { return w.expired(); });
        bridge->tcpSessions.push_back(session);
        // Started on another loop, so later: the spawn keeps the session until its run begins.
        asio::co_spawn(
            *sessionIo, [session] { return session->run(); }, asio::detached);
    }
}

} // namespace

void Bridge::Impl::startTcp()
{
    closeTcpSessions = [this] {
        for (auto& weak : tcpSessions)
            if (auto session = std::static_pointer_cast<TcpSession>(weak.lock())) {
                if (&session->context() == &io)
                    session->abort();
                else
                    asio::post(session->context(), [session] { session->abort(); });
            }
        tcpSessions.clear();
    };
    asio::co_spawn(io, acceptLoop(shared_from_this()), asio::detached);
}

void Bridge::Impl::stopTcp()
{
    boost::system::error_code ec;
    acceptor.close(ec);
    if (closeTcpSessions)
        closeTcpSessions();
}

} // namespace service
