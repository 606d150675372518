// A bridge: its answers to the bridge ping datagram and its UDP relay (its ports: BridgePorts.cpp).
#include "service/BridgeImpl.h"
#include "service/KeptFromChildren.h"
#include "service/UdpBuffers.h"

#include <boost/asio/post.hpp>

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace service {

namespace relay = libbrevano::relay;

// Datagrams taken per recvmmsg; each slot has room for a relay header in front of the largest
// datagram, but only the pages a datagram lands on are touched.
struct Bridge::Impl::RelaySlots {
    static constexpr int count = 16;
    static constexpr std::size_t size = relay::headerSize + 65536;
    // Plain new leaves the bytes uninitialised. make_unique would zero them and so touch all of a
    // little more than 1 MiB.
    std::unique_ptr<std::uint8_t[]> bytes { new std::uint8_t[count * size] };
    std::array<mmsghdr, count> headers {};
    std::array<iovec, count> vectors {};
    std::array<sockaddr_storage, count> senders {};
    // The system's receive time of each datagram, on sockets that give it.
    std::array<std::array<char, CMSG_SPACE(sizeof(timespec))>, count> controls {};
};

// Relay datagrams of one turn, waiting to leave together. Entries hold offsets and not pointers
// because `bytes` may move as it grows; the vectors and headers are filled in only by
// sendGathered, when nothing more is added.
struct Bridge::Impl::Gathered {
    static constexpr std::size_t most = 64;
    struct Entry {
        udp::endpoint to;
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<Entry> entries;
    std::vector<std::uint8_t> bytes;
    std::array<mmsghdr, most> headers {};
    std::array<iovec, most> vectors {};
};

// An empty optional takes the refusal back. The text is read and replaced under the mutex, as a
// string cannot be swapped atomically.
void BridgeFaults::refuse(std::optional<std::string> text)
{
    std::lock_guard lock(mutex);
    reason = std::move(text);
}

std::optional<std::string> BridgeFaults::refusal() const
{
    std::lock_guard lock(mutex);
    return reason;
}

// Decides by a draw whether a relay datagram is lost. waitRelay asks for each arriving datagram
// and sendDatagram for each leaving one, so at 10 percent a ping and its pong both get through in
// about 81 of 100 cases. The generator's state must not be zero, as it would then stay zero.
bool BridgeFaults::losesOne()
{
    const int percent = loseRelayPercent.load();
    if (percent <= 0)
        return false;
    std::lock_guard lock(mutex);
    // A fixed generator: the share is what the test sets, not what the seed makes of it.
    draws ^= draws << 13;
    draws ^= draws >> 7;
    draws ^= draws << 17;
    // The remainder is 0 to 99, so 100 percent loses everything and 25 loses the draws 0 to 24.
    return static_cast<int>(draws % 100) < percent;
}

std::size_t Bridge::Impl::SessionHash::operator()(const SessionKey& k) const
{
    // A peer that is not IPv4 contributes 0 for its address. Such keys only collide more often;
    // equality of the whole key still decides.
    std::size_t h = k.peer.address().is_v4() ? k.peer.address().to_v4().to_uint() : 0;
    h = h * 1'000'003u ^ k.peer.port();
    return h * 1'000'003u ^ k.flow;
}

// Tells whether a datagram from the client is seen for the first time, as several routes may carry
// copies. Bit n of seenUp stands for the sequence highestUp - n. With highestUp 10, a 12 shifts
// the bits by two and sets bit 0; an 11 after it finds bit 1 clear, passes and sets it; a second
// 11 is refused.
bool UdpExitFlow::firstCopy(std::uint64_t sequence)
{
    if (sequence > highestUp) {
        const auto shift = sequence - highestUp;
        // Shifting a 64-bit value by 64 or more is undefined, so a jump that far clears the window
        // explicitly.
        seenUp = (shift >= 64 ? 0 : seenUp << shift) | 1;
        highestUp = sequence;
        return true;
    }
    const auto age = highestUp - sequence;
    // A sequence 64 or more behind has left the window and cannot be told from a copy, so it is
    // treated as one.
    if (age >= 64 || (seenUp >> age & 1))
        return false;
    seenUp |= std::uint64_t(1) << age;
    return true;
}

Bridge::Impl::Impl(asio::io_context& io, NetworkPlan::BridgePlan plan, std::shared_ptr<const RelayContext> context)
    : io(io)
    , plan(std::move(plan))
    , context(std::move(context))
    , acceptor(io)
{
}

void Bridge::Impl::say(const std::string& text) const
{
    if (context->log)
        context->log(name() + text);
}

// The first check that fails gives the text for the refusal; an empty optional means admitted.
// Without a sessionValid function nobody is admitted.
std::optional<std::string> Bridge::Impl::admit(const relay::OpenRequest& open) const
{
    if (auto reason = faults.refusal())
        return reason;
    if (!context->sessionValid || !context->sessionValid(open.token))
        return std::string(relay::notSignedIn);
    const auto destination = addressOf(open.destination);
    if (!context->plan->relaysTo(destination))
        return "The service does not relay to " + destination.to_string();
    // The whole remaining route is checked, not just the next bridge, so a wrong address further
    // on is refused here before any socket is opened.
    for (const auto& hop : open.nextBridges) {
        const auto address = relay::ipv4Of(hop);
        const bool known = hop.version == 4
            && std::any_of(context->plan->bridges.begin(), context->plan->bridges.end(),
                [&](const NetworkPlan::BridgePlan& b) { return b.ipv4 == address; });
        if (!known)
            return "No bridge of the service at " + relay::toString(hop);
    }
    return std::nullopt;
}

void Bridge::Impl::sendDatagram(const std::shared_ptr<udp::socket>& socket, const std::optional<udp::endpoint>& to,
    const std::uint8_t* data, std::size_t size, Hold hold)
{
    // The loss fault applies to the relay socket alone; the ping socket and the sockets towards
    // bridges and game servers are spared.
    if (socket == relaySocket && faults.losesOne())
        return;
    // Each kind of hold has a queue of its own, so an answer still being held does not keep back
    // datagrams passing through.
    auto& line = delayLines[static_cast<std::size_t>(hold)];
    const std::chrono::microseconds wait = hold == Hold::Passing ? passingHold() : delay();
    // A datagram without a wait still queues behind those already held; otherwise lowering the
    // delay would let it overtake them.
    if (wait.count() <= 0 && line.held.empty()) {
        if (to && socket == relaySocket) {
            sendOnRelay(*to, data, size);
            return;
        }
        // A full socket buffer loses the datagram, as the network would.
        boost::system::error_code ec;
        if (to)
            socket->send_to(asio::buffer(data, size), *to, 0, ec);
        else
            socket->send(asio::buffer(data, size), 0, ec);
        return;
    }
    std::vector<std::uint8_t> bytes;
    // Buffers that sendDue has finished with are taken again, which saves an allocation per
    // delayed datagram.
    if (!spare.empty()) {
        bytes = std::move(spare.back());
        spare.pop_back();
    }
    bytes.assign(data, data + size);
    line.held.push_back(Delayed { socket, to, std::move(bytes), std::chrono::steady_clock::now() + wait });
    // Only the first datagram of a line arms the timer. Later ones are reached by sendDue, which
    // arms it again while something is left.
    if (line.held.size() == 1)
        waitDue(line);
}

void Bridge::Impl::waitDue(DelayLine& line)
{
    if (!line.timer)
        line.timer.emplace(io);
    // Only the front is timed, so a line is strictly first in, first out: after the delay drops
    // from 50 to 10 ms, a newer datagram that is due earlier still leaves after the older ones.
    line.timer->expires_at(line.held.front().due);
    line.timer->async_wait([self = shared_from_this(), &line](const boost::system::error_code& ec) {
        if (!ec && !self->stopped)
            self->sendDue(line);
    });
}

// Sends the first relay datagram of a turn at once and gathers those that follow until the posted
// handler runs. If one batch leads to ten datagrams, the first leaves alone and the other nine
// share one sendmmsg.
void Bridge::Impl::sendOnRelay(const udp::endpoint& to, const std::uint8_t* data, std::size_t size)
{
    if (!turnOpen) {
        // A lone datagram does not wait for the turn's other handlers.
        turnOpen = true;
        boost::system::error_code ec;
        relaySocket->send_to(asio::buffer(data, size), to, 0, ec);
        asio::post(io, [self = shared_from_this()] {
            self->sendGathered();
            self->turnOpen = false;
        });
        return;
    }
    if (!gathered)
        gathered = std::make_unique<Gathered>();
    auto& g = *gathered;
    // The entry is made before the bytes are added, because its offset is the size reached so far.
    g.entries.push_back(Gathered::Entry { to, g.bytes.size(), size });
    g.bytes.insert(g.bytes.end(), data, data + size);
    // Sending at the limit keeps the entries within the fixed arrays of headers and vectors.
    if (g.entries.size() == Gathered::most)
        sendGathered();
}

void Bridge::Impl::sendGathered()
{
    if (!gathered || gathered->entries.empty())
        return;
    auto& g = *gathered;
    const auto count = g.entries.size();
    if (!stopped) {
        for (std::size_t i = 0; i < count; ++i) {
            auto& e = g.entries[i];
            // Pointers into `bytes` and `entries` are taken only now, when neither grows any more
            // before the send.
            g.vectors[i] = iovec { g.bytes.data() + e.offset, e.size };
            g.headers[i] = mmsghdr {};
            g.headers[i].msg_hdr.msg_name = e.to.data();
            g.headers[i].msg_hdr.msg_namelen = static_cast<socklen_t>(e.to.size());
            g.headers[i].msg_hdr.msg_iov = &g.vectors[i];
            g.headers[i].msg_hdr.msg_iovlen = 1;
        }
        // Each datagram is tried once: one the socket refuses (full, or an ICMP report about an
        // earlier send) is lost, as with a send of its own.
        for (std::size_t i = 0; i < count;) {
            // The call reports an error only when the first datagram of its range fails. If the
            // third of five is refused, the first call returns 2, the second fails and skips that
            // one, and the third call sends the last two.
            const int sent = ::sendmmsg(
                relaySocket->native_handle(), g.headers.data() + i, static_cast<unsigned>(count - i), MSG_DONTWAIT);
            if (sent > 0)
                i += static_cast<std::size_t>(sent);
            else if (sent < 0 && errno == EINTR)
                continue;
            else
                ++i;
        }
    }
    g.entries.clear();
    g.bytes.clear();
}

void Bridge::Impl::sendDue(DelayLine& line)
{
    const auto now = std::chrono::steady_clock::now();
    while (!line.held.empty() && line.held.front().due <= now) {
        // A reference into the queue, so the bytes are moved out before pop_front ends its life.
        auto& d = line.held.front();
        boost::system::error_code ec;
        // Held past its time while the service was stopped: stale.
        if (stale(now - d.due))
            ++counters.stale;
        else if (d.to)
            d.socket->send_to(asio::buffer(d.bytes), *d.to, 0, ec);
        else
            d.socket->send(asio::buffer(d.bytes), 0, ec);
        // The cap bounds the memory kept after a burst; past 256 buffers, the pop below frees
        // them.
        if (spare.size() < 256)
            spare.push_back(std::move(d.bytes));
        line.held.pop_front();
    }
    if (!line.held.empty())
        waitDue(line);
}

// Starts the loops of the UDP side, each of which posts its own next round. The relay socket must
// be open by now, while the ping socket may be missing.
void Bridge::Impl::startUdp()
{
    waitRelay();
    if (pingSocket)
        receivePings();
    sweepTimer.emplace(io);
    sweep();
}

void Bridge::Impl::receivePings()
{
    // Buffer and sender are members shared by all rounds, so the next receive is posted only after
    // sendDatagram has sent or copied the pong. Errors other than an abort do not end the loop.
    pingSocket->async_receive_from(asio::buffer(pingBuffer), pingSender,
        [self = shared_from_this()](const boost::system::error_code& ec, std::size_t size) {
            if (self->stopped || ec == asio::error::operation_aborted)
                return;
            if (!ec && !self->faults.drop.load() && !self->faults.ignorePingDatagrams.load()
                && relay::isPing(self->pingBuffer.data(), size)) {
                const auto pong = relay::pongFor(self->pingBuffer.data());
                ++self->counters.pongs;
                self->sendDatagram(self->pingSocket, self->pingSender, pong.data(), pong.size(), Hold::Answer);
            }
            self->receivePings();
        });
}

// The relay socket is read only once it is readable, and then with recvmmsg: a receive posted
// after a batch would first try a read that finds the socket empty, one system call more per
// datagram at a game's pace. Arming the wait re-registers the socket with the reactor, so a
// datagram that came after the batch's empty read still wakes it.
void Bridge::Impl::waitRelay()
{
    relaySocket->async_wait(udp::socket::wait_read, [self = shared_from_this()](const boost::system::error_code& ec) {
        if (self->stopped || ec)
            return;
        // Errors here are ICMP reports about earlier sends; the socket goes on.
        self->takeWaiting(*self->relaySocket, true, RelaySlots::size - relay::headerSize,
            [&](std::uint8_t* slot, std::size_t length, const udp::endpoint* sender, std::chrono::nanoseconds age) {
                // What a fault drops here leaves no trace: it is not counted, gets no answer and
                // does not refresh its session.
                if (self->faults.drop.load() || self->faults.dropRelay.load() || self->faults.losesOne())
                    return;
                // The slot starts with the spare room for a header; the received frame, with a
                // header of its own, begins after it.
                const auto* frame = slot + relay::headerSize;
                // Read late (the service was stopped): a game's datagram goes no further.
                if (length >= relay::headerSize && frame[0] == relay::magic
                    && frame[1] == static_cast<std::uint8_t>(relay::Kind::Data) && self->stale(age)) {
                    // Only Data is dropped for its age. An Open, Ping or Close that is read late
                    // is still handled.
                    ++self->counters.stale;
                    return;
                }
                self->handleRelayDatagram(*sender, frame, length);
            });
        if (!self->stopped)
            self->waitRelay();
    });
}

// Hands on at most 64 datagrams already waiting on `socket`, a slot batch per recvmmsg. Each
// datagram lands past room for a relay header; one longer than `room` is cut. A socket error (an
// ICMP report about an earlier send) is consumed by the read that finds it, so it is returned for
// the caller to act on.
boost::system::error_code Bridge::Impl::takeWaiting(udp::socket& socket, bool withSenders, std::size_t room,
    const std::function<void(std::uint8_t*, std::size_t, const udp::endpoint*, std::chrono::nanoseconds)>& handle)
{
    // The limit gives other handlers a turn on a busy socket; what is left makes the caller's next
    // wait finish at once. As a multiple of the 16 slots it is not overshot.
    constexpr int most = 64;
    // The relay socket and all game sockets share these slots. `handle` must therefore be done
    // with its slot when it returns and must not call takeWaiting itself.
    if (!relaySlots)
        relaySlots = std::make_unique<RelaySlots>();
    auto& r = *relaySlots;
    for (int handed = 0; handed < most && !stopped;) {
        // Set up anew for each call, because recvmmsg overwrites the lengths of names and control
        // data with what it received.
        for (int i = 0; i < RelaySlots::count; ++i) {
            // Starting behind the header room lets relayDown write a header in front of the
            // payload without copying it.
            r.vectors[i] = iovec { r.bytes.get() + i * RelaySlots::size + relay::headerSize, room };
            r.headers[i] = mmsghdr {};
            if (withSenders) {
                r.headers[i].msg_hdr.msg_name = &r.senders[i];
                r.headers[i].msg_hdr.msg_namelen = sizeof r.senders[i];
            }
            r.headers[i].msg_hdr.msg_iov = &r.vectors[i];
            r.headers[i].msg_hdr.msg_iovlen = 1;
            r.headers[i].msg_hdr.msg_control = r.controls[i].data();
            r.headers[i].msg_hdr.msg_controllen = r.controls[i].size();
        }
        const int got = ::recvmmsg(socket.native_handle(), r.headers.data(), RelaySlots::count, MSG_DONTWAIT, nullptr);
        // An empty socket or an interrupted call is no error to the caller; the next wait picks up
        // whatever is left.
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return { errno, boost::system::system_category() };
        if (got <= 0)
            return {};
        // The system stamps datagrams with the real-time clock, so a steady clock could not be
        // compared with them. One reading serves the whole batch.
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        for (int i = 0; i < got && !stopped; ++i) {
            // Without a time stamp the age stays 0.
            std::chrono::nanoseconds age { 0 };
            for (auto* c = CMSG_FIRSTHDR(&r.headers[i].msg_hdr); c; c = CMSG_NXTHDR(&r.headers[i].msg_hdr, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec arrived {};
                    std::memcpy(&arrived, CMSG_DATA(c), sizeof arrived);
                    // The nanosecond part may be negative and the sum still holds: 5 s 100 ns less
                    // 4 s 900 ns is 1 s minus 800 ns.
                    age = std::chrono::seconds(now.tv_sec - arrived.tv_sec)
                        + std::chrono::nanoseconds(now.tv_nsec - arrived.tv_nsec);
                }
            udp::endpoint sender;
            if (withSenders) {
                const auto length = r.headers[i].msg_hdr.msg_namelen;
                // An address too long for the endpoint's storage would be copied past its end, so
                // its datagram is skipped.
                if (length > sender.capacity())
                    continue;
                std::memcpy(sender.data(), &r.senders[i], length);
                sender.resize(length);
            }
            handle(r.bytes.get() + i * RelaySlots::size, r.headers[i].msg_len, withSenders ? &sender : nullptr, age);
        }
        handed += got;
        // Fewer datagrams than slots means the socket was drained, so the read that would only
        // find it empty is saved.
        if (got < RelaySlots::count)
            return {};
    }
    return {};
}

namespace {

std::string relayedText(const Relayed& up, const Relayed& down)
{
    const auto one = [](const char* way, const Relayed& r) {
        return std::string(way) + " " + std::to_string(r.datagrams) + " datagrams (" + std::to_string(r.bytes)
            + " bytes)";
    };
    return one("up", up) + ", " + one("down", down);
}

// Takes a session out of the tables and, with the last route of its flow, ends the flow too. The
// flag makes a second call harmless. Callers pass a pointer of their own and not the one inside
// udpSessions, since the erase destroys that one while `session` is still in use. No Close is sent
// to the peer here.
void closeSession(Bridge::Impl& bridge, const std::shared_ptr<UdpSession>& session)
{
    if (session->closed)
        return;
    session->closed = true;
    bridge.udpSessions.erase(session->key);
    boost::system::error_code ec;
    if (session->next) {
        const auto next = session->next->remote_endpoint(ec);
        bridge.say("UDP flow " + std::to_string(session->key.flow) + " of " + session->key.peer.address().to_string()
            + ":" + std::to_string(session->key.peer.port()) + " via " + next.address().to_string() + ":"
            + std::to_string(next.port()) + " ended: " + relayedText(session->up, session->down));
        // Closing ends the receive that receiveNext has pending, and with it that loop's hold on
        // the session.
        session->next->close(ec);
    }
    if (auto flow = session->flow) {
        std::erase(flow->members, session->key);
        if (flow->members.empty() && !flow->closed) {
            flow->closed = true;
            bridge.say(
                "UDP flow to " + relay::toString(flow->destination) + " ended: " + relayedText(flow->up, flow->down));
            // The first one was logged by receiveGame when it came, so a total is worth a line
            // only from the second on.
            if (flow->oversized > 1)
                bridge.say("UDP flow to " + relay::toString(flow->destination) + ": dropped "
                    + std::to_string(flow->oversized) + " datagrams of the game server longer than "
                    + std::to_string(relay::maxDatagramPayload) + " bytes");
            // What the bridge's delay still holds for the game server goes on, as a datagram
            // already on its way over a network would: the socket closes once the last is sent.
            flow->game->cancel(ec);
            // The local copy of the pointer keeps the flow, and the uuid passed here, alive while
            // the table lets go of it.
            bridge.exitFlows.erase(flow->uuid);
        }
    }
}

void reply(Bridge::Impl& bridge, const udp::endpoint& to, relay::Kind kind, std::uint32_t flow, const std::string& text)
{
    const auto frame = relay::textFrame(kind, flow, text);
    bridge.sendDatagram(bridge.relaySocket, to, frame.data(), frame.size(), Bridge::Impl::Hold::Answer);
}

// Counts a relay datagram passed on unread in the middle of a route when it carries data.
void countData(Relayed& relayed, const std::uint8_t* data, std::size_t size)
{
    std::string error;
    // A datagram shorter than a header is passed on all the same; it is just not counted.
    if (size >= relay::headerSize)
        if (const auto header = relay::readHeader(data, error); header && header->kind == relay::Kind::Data)
            relayed.add(header->length);
}

// Passes what the next bridge sends back to the peer, unread. The flow number fits without
// rewriting because openUdp sent the onward Open under the same number. This is also how the
// Accept or Reject of a later bridge reaches the client.
void receiveNext(const std::shared_ptr<Bridge::Impl>& bridge, const std::shared_ptr<UdpSession>& session)
{
    session->next->async_receive(
        asio::buffer(*session->nextBuffer), [bridge, session](const boost::system::error_code& ec, std::size_t size) {
            if (bridge->stopped || session->closed || ec == asio::error::operation_aborted)
                return;
            // On a connected UDP socket this is the report that nothing listens on the other
            // side's port.
            if (ec == asio::error::connection_refused) {
                reply(*bridge, session->key.peer, relay::Kind::Close, session->key.flow,
                    std::string(relay::nextBridgeUnreachable) + ": it does not relay on its port");
                closeSession(*bridge, session);
                return;
            }
            if (!ec && !bridge->faults.drop.load()) {
                // In the middle of a route, traffic in either direction keeps the session from
                // being swept.
                session->lastSeen = std::chrono::steady_clock::now();
                countData(session->down, session->nextBuffer->data(), size);
                bridge->sendDatagram(bridge->relaySocket, session->key.peer, session->nextBuffer->data(), size);
            }
            receiveNext(bridge, session);
        });
}

// Sends a datagram of the game server to every route of its flow; `buffer` has room for the
// header in front of the `size` bytes.
void relayDown(Bridge::Impl& bridge, UdpExitFlow& flow, std::uint8_t* buffer, std::size_t size)
{
    // One sequence for all routes lets the receiver recognise copies, while the flow number is
    // each route's own. The header is rewritten in the same buffer for each member, which works
    // because sendDatagram sends or copies the bytes before it returns.
    const auto sequence = ++flow.downSequence;
    flow.down.add(size);
    for (const auto& member : flow.members) {
        relay::Header header { relay::Kind::Data, static_cast<std::uint16_t>(size), member.flow, sequence };
        // fetch_sub gives the value before the step, so a setting of 2 spoils the next two frames:
        // their header claims one byte more than follows.
        if (bridge.faults.garbleNext.load() > 0 && bridge.faults.garbleNext.fetch_sub(1) > 0)
            header.length = static_cast<std::uint16_t>(size + 1);
        relay::writeHeader(buffer, header);
        bridge.sendDatagram(bridge.relaySocket, member.peer, buffer, relay::headerSize + size);
    }
}

// Read as the relay socket is (waitRelay). A game server's datagram longer than a relay datagram
// carries cannot go on: it is dropped, the first of a flow logged and the rest counted, never
// passed on cut.
void receiveGame(const std::shared_ptr<Bridge::Impl>& bridge, const std::shared_ptr<UdpExitFlow>& flow)
{
    flow->game->async_wait(udp::socket::wait_read, [bridge, flow](const boost::system::error_code& ec) {
        if (bridge->stopped || flow->closed || ec)
            return;
        // The one byte of extra room is what reveals a datagram that is too long: it arrives cut
        // to the limit plus one. With room for the limit alone it would look like one that just
        // fits.
        const auto batchError = bridge->takeWaiting(*flow->game, false, relay::maxDatagramPayload + 1,
            [&](std::uint8_t* slot, std::size_t length, const udp::endpoint*, std::chrono::nanoseconds) {
                if (length > relay::maxDatagramPayload) {
                    ++bridge->counters.oversized;
                    if (flow->oversized++ == 0)
                        bridge->say("UDP flow to " + relay::toString(flow->destination)
                            + ": dropping a datagram of the game server longer than "
                            + std::to_string(relay::maxDatagramPayload)
                            + " bytes, which a relay datagram cannot carry (more of this flow are only counted)");
                    return;
                }
                if (!flow->closed && !bridge->faults.drop.load())
                    relayDown(*bridge, *flow, slot, length);
            });
        // Nothing listens at the game server's port: tell the routes and end.
        if (batchError == asio::error::connection_refused && !flow->closed) {
            for (const auto& member : std::vector(flow->members))
                reply(*bridge, member.peer, relay::Kind::Close, member.flow, finalServerOffline);
            // closeSession removes each key from flow->members, so the loop walks a copy. Closing
            // the last session ends the flow as well, and no further wait is posted.
            for (const auto& member : std::vector(flow->members))
                if (auto it = bridge->udpSessions.find(member); it != bridge->udpSessions.end()) {
                    // A copy: the close takes the session out of the table that holds `it`.
                    const auto session = it->second;
                    closeSession(*bridge, session);
                }
            return;
        }
        if (!flow->closed)
            receiveGame(bridge, flow);
    });
}

} // namespace

// Sorts a datagram from the relay port: bare pings are answered without a session, an Open goes to
// openUdp, and anything else needs a known session. A session with a next bridge passes frames on
// whole; one at the end of the route unpacks them for the game server.
void Bridge::Impl::handleRelayDatagram(const udp::endpoint& sender, const std::uint8_t* data, std::size_t size)
{
    if (relay::isPing(data, size)) {
        if (faults.ignorePingDatagrams.load())
            return;
        const auto pong = relay::pongFor(data);
        ++counters.pongs;
        sendDatagram(relaySocket, sender, pong.data(), pong.size(), Hold::Answer);
        return;
    }
    std::string error;
    const auto header = relay::readDatagram(data, size, error);
    if (!header) {
        ++counters.malformed;
        return;
    }
    if (header->kind == relay::Kind::Open) {
        openUdp(sender, *header, data + relay::headerSize);
        return;
    }
    // The sender is part of the key, so two clients may use the same flow number. A frame from an
    // unknown pair is dropped without an answer.
    auto it = udpSessions.find(SessionKey { sender, header->flow });
    if (it == udpSessions.end())
        return;
    // A copy, because closeSession takes the table's entry away while the session is still in use.
    auto session = it->second;
    // At the end of a route only this refreshes the session, as relayDown does not. A client that
    // just listens has to send something, such as a Ping, within the idle timeout.
    session->lastSeen = std::chrono::steady_clock::now();
    if (session->next) {
        // In the middle of a route frames pass unread.
        if (header->kind == relay::Kind::Data)
            session->up.add(header->length);
        sendDatagram(session->next, std::nullopt, data, size);
        if (header->kind == relay::Kind::Close)
            closeSession(*this, session);
        return;
    }
    const auto& flow = session->flow;
    switch (header->kind) {
    case relay::Kind::Data:
        // Routes of one pool share the flow, so the game server gets a datagram once however many
        // routes brought it. Later copies are neither sent nor counted.
        if (flow->firstCopy(header->sequence)) {
            flow->up.add(header->length);
            ++counters.udpDatagrams;
            sendDatagram(flow->game, std::nullopt, data + relay::headerSize, header->length);
        }
        break;
    case relay::Kind::Ping: {
        // The Pong returns the flow and sequence of its Ping, so the sender can tell which one it
        // answers.
        std::uint8_t pong[relay::headerSize];
        relay::writeHeader(pong, relay::Header { relay::Kind::Pong, 0, header->flow, header->sequence });
        sendDatagram(relaySocket, sender, pong, sizeof pong, Hold::Answer);
        break;
    }
    // Ends this route alone; the flow to the game server goes on while other routes are members.
    case relay::Kind::Close: closeSession(*this, session); break;
    default: ++counters.malformed;
    }
}

// Opens a session, or answers for one that exists. With further bridges in the request it connects
// to the next one and sends the Open on; without any, this bridge is the exit and joins or creates
// the pool's flow. Only the exit sends Accept, and a bridge in the middle passes that back through
// receiveNext.
void Bridge::Impl::openUdp(const udp::endpoint& sender, const relay::Header& header, const std::uint8_t* payload)
{
    const SessionKey key { sender, header.flow };
    std::string error;
    const auto open = relay::decodeOpen(payload, header.length, error);
    if (!open) {
        ++counters.malformed;
        reply(*this, sender, relay::Kind::Reject, header.flow, "Malformed Open: " + error);
        return;
    }
    // Looked up before admit, so a session already open is not refused when its Open comes again.
    // The repeat is neither counted nor compared with the first one.
    if (auto it = udpSessions.find(key); it != udpSessions.end()) {
        // A repeated Open: its answer was lost, or is still on the way.
        auto& session = it->second;
        session->lastSeen = std::chrono::steady_clock::now();
        if (session->next)
            sendDatagram(session->next, std::nullopt, session->onwardOpen.data(), session->onwardOpen.size());
        else
            reply(*this, sender, relay::Kind::Accept, header.flow, {});
        return;
    }
    if (auto refusal = admit(*open)) {
        ++counters.refused;
        reply(*this, sender, relay::Kind::Reject, header.flow, *refusal);
        return;
    }
    auto session = std::make_shared<UdpSession>();
    session->key = key;
    session->lastSeen = std::chrono::steady_clock::now();
    boost::system::error_code ec;
    const auto local = asio::ip::address_v4(plan.ipv4);
    if (!open->nextBridges.empty()) {
        const auto& hop = open->nextBridges.front();
        session->next = std::make_shared<udp::socket>(io);
        // Each step below runs only while ec is clear, so the error reported is that of the first
        // step that failed.
        session->next->open(udp::v4(), ec);
        if (!ec)
            keepFromChildren(session->next->native_handle());
        if (!ec)
            session->next->bind(udp::endpoint(local, 0), ec);
        if (!ec)
            session->next->connect(udp::endpoint(asio::ip::address_v4(relay::ipv4Of(hop)), hop.port), ec);
        if (!ec)
            session->next->non_blocking(true, ec);
        if (!ec)
            roomForBursts(*session->next);
        // Nothing has been entered in udpSessions yet, so returning here leaves no half-open
        // session behind.
        if (ec) {
            reply(*this, sender, relay::Kind::Reject, header.flow,
                std::string(relay::nextBridgeUnreachable) + ": " + ec.message());
            return;
        }
        auto onward = *open;
        // Each bridge removes the hop it sends to. On a route over three bridges the first reads
        // two hops, the second one, and the third none, which makes it the exit.
        onward.nextBridges.erase(onward.nextBridges.begin());
        const auto onwardPayload = relay::encodeOpen(onward);
        // Kept with the session so that a repeated Open can be sent on without being encoded
        // again.
        session->onwardOpen
            = relay::frame(relay::Kind::Open, header.flow, 0, onwardPayload.data(), onwardPayload.size());
        session->nextBuffer = std::make_unique<std::array<std::uint8_t, 65536>>();
        udpSessions[key] = session;
        ++counters.udpSessions;
        sendDatagram(session->next, std::nullopt, session->onwardOpen.data(), session->onwardOpen.size());
        receiveNext(shared_from_this(), session);
        return;
    }
    // The lookup creates an empty entry for a new pool, and `flow` refers to that entry in the
    // table.
    auto& flow = exitFlows[open->poolUuid];
    if (!flow) {
        auto made = std::make_shared<UdpExitFlow>();
        made->uuid = open->poolUuid;
        made->destination = open->destination;
        made->game = std::make_shared<udp::socket>(io);
        const udp::endpoint gameServer(addressOf(open->destination), open->destination.port);
        made->game->open(gameServer.protocol(), ec);
        if (!ec)
            keepFromChildren(made->game->native_handle());
        // The bridge's own address where it has one of the family; the system's choice otherwise.
        if (!ec && gameServer.address().is_v4())
            made->game->bind(udp::endpoint(local, 0), ec);
        if (!ec && gameServer.address().is_v6() && plan.exitIpv6) {
            // A missing address is turned into the same error as a connect refused for its source,
            // so the single retry below covers both.
            made->game->bind(udp::endpoint(*plan.exitIpv6, 0), ec);
            // Not an address of this machine here (outside the namespace it was meant for).
            if (ec == boost::system::errc::address_not_available)
                ec = asio::error::invalid_argument;
        }
        if (!ec)
            made->game->connect(gameServer, ec);
        // A loopback source cannot leave through another interface: a game server reached
        // through one (in a namespace of a test) sees the system's choice.
        if (ec == asio::error::invalid_argument) {
            // A bound socket cannot be unbound, so a new one is opened and connected without a
            // bind. ec is overwritten on the way, so the checks below see the retry's result.
            made->game->close(ec);
            made->game->open(gameServer.protocol(), ec);
            if (!ec)
                keepFromChildren(made->game->native_handle());
            if (!ec)
                made->game->connect(gameServer, ec);
        }
        if (!ec)
            made->game->non_blocking(true, ec);
        if (!ec)
            roomForBursts(*made->game);
        if (ec) {
            // Takes out the empty entry the lookup made. `flow` refers to it and must not be used
            // after this.
            exitFlows.erase(open->poolUuid);
            reply(*this, sender, relay::Kind::Reject, header.flow, finalServerOffline);
            return;
        }
        flow = made;
        // Reading starts before the first member is added, yet its handler runs only after this
        // function has returned, so it finds the route in place.
        receiveGame(shared_from_this(), flow);
    } else if (!(flow->destination == open->destination)) {
        // A flow has one game socket and one window of sequences for all its routes, so a route to
        // another destination cannot join it.
        ++counters.refused;
        reply(*this, sender, relay::Kind::Reject, header.flow, "The pool's routes lead to different game servers");
        return;
    }
    flow->members.push_back(key);
    session->flow = flow;
    udpSessions[key] = session;
    ++counters.udpSessions;
    reply(*this, sender, relay::Kind::Accept, header.flow, {});
}

void Bridge::Impl::sweep()
{
    // With an idle timeout of 30 s it looks every 15 s, so a quiet session ends roughly 30 to 45 s
    // after it was last seen. The floor of 10 ms keeps a tiny timeout from turning this into a
    // busy loop.
    const auto period = std::max(context->idleTimeout / 2, std::chrono::milliseconds(10));
    sweepTimer->expires_after(period);
    sweepTimer->async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
        if (ec || self->stopped)
            return;
        const auto oldest = std::chrono::steady_clock::now() - self->context->idleTimeout;
        // Collected first, because closing a session erases it from the table being walked.
        std::vector<std::shared_ptr<UdpSession>> idle;
        for (const auto& [key, session] : self->udpSessions)
            if (session->lastSeen < oldest)
                idle.push_back(session);
        for (const auto& session : idle)
            closeSession(*self, session);
        self->sweep();
    });
}

void Bridge::Impl::stopUdp()
{
    boost::system::error_code ec;
    // Walks a copy of the table, since each close erases from the original.
    for (auto& [key, session] : std::unordered_map(udpSessions))
        closeSession(*this, session);
    if (relaySocket)
        relaySocket->close(ec);
    if (pingSocket)
        pingSocket->close(ec);
    if (sweepTimer)
        sweepTimer->cancel();
    // Held datagrams are dropped, not sent. They own their sockets too, so clearing the lines
    // releases the game sockets of the flows just ended.
    for (auto& line : delayLines) {
        if (line.timer)
            line.timer->cancel();
        line.held.clear();
    }
    if (gathered) {
        gathered->entries.clear();
        gathered->bytes.clear();
    }
}

Bridge::Bridge(asio::io_context& io, NetworkPlan::BridgePlan plan, std::shared_ptr<const RelayContext> context)
    : impl(std::make_shared<Impl>(io, std::move(plan), std::move(context)))
{
}

Bridge::~Bridge()
{
    // Pending handlers share ownership of the implementation and post themselves again, so without
    // the stop they would go on running after the bridge is gone.
    stop();
}

void Bridge::runSessionsOn(std::vector<asio::io_context*> loops)
{
    // The loops are kept as plain pointers and stay the caller's, who must keep them alive while
    // the bridge uses them.
    impl->sessionContexts = std::move(loops);
}

const NetworkPlan::BridgePlan& Bridge::plan() const
{
    return impl->plan;
}

libbrevano::Port Bridge::relayPort() const
{
    return impl->relayPort;
}

libbrevano::Port Bridge::pingPort() const
{
    return impl->pingPort;
}

BridgeFaults& Bridge::faults()
{
    return impl->faults;
}

void Bridge::setStaleAfter(std::chrono::milliseconds age)
{
    impl->staleAfterMs.store(age.count());
}

const Bridge::Counters& Bridge::counters() const
{
    // A view of the live counters and not a snapshot: values go on changing while the bridge runs,
    // and the reference ends with the implementation.
    return impl->counters;
}

} // namespace service
