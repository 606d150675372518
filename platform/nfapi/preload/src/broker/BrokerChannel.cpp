#include "BrokerImpl.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace nfapi::preload {

namespace {

// The executable as the kernel knows it; what the process said only when /proc cannot tell.
std::string executablePath(std::uint32_t pid, const std::string& claimed)
{
    char buffer[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return claimed;
    return std::string(buffer, static_cast<std::size_t>(n));
}

} // namespace

ReplyState::ReplyState(std::weak_ptr<BrokerChannel> channel, std::uint64_t requestId, Asked asked)
    : channel(std::move(channel))
    , requestId(requestId)
    , asked(asked)
{
}

ReplyState::~ReplyState()
{
    // The last copy is gone: no answer can race this look.
    if (answered.load(std::memory_order_relaxed))
        return;
    switch (asked) {
    case Asked::TcpConnect: answer(TcpVerdict { requestId, TcpAction::Allow, {} }); return;
    case Asked::UdpSend: answer(UdpVerdict { requestId, UdpAction::Keep, {} }); return;
    case Asked::Arrival: answer(ArrivalVerdict { requestId, ArrivalAction::Pass, false, {}, {} }); return;
    }
}

void ReplyState::answer(Message verdict)
{
    if (answered.exchange(true))
        return;
    std::visit(
        [this](auto& m) {
            if constexpr (requires { m.requestId; })
                m.requestId = requestId;
        },
        verdict);
    if (auto c = channel.lock())
        c->answer(requestId, std::move(verdict));
}

TcpConnectReply::TcpConnectReply(std::shared_ptr<ReplyState> state)
    : state(std::move(state))
{
}

void TcpConnectReply::allow()
{
    state->answer(TcpVerdict { 0, TcpAction::Allow, {} });
}

void TcpConnectReply::redirect(const Address& to)
{
    if (to.family != Address::kIpv4 && to.family != Address::kIpv6)
        allow();
    else
        state->answer(TcpVerdict { 0, TcpAction::Redirect, to });
}

void TcpConnectReply::block()
{
    state->answer(TcpVerdict { 0, TcpAction::Block, {} });
}

UdpSendReply::UdpSendReply(std::shared_ptr<ReplyState> state)
    : state(std::move(state))
{
}

void UdpSendReply::post(const Address& to)
{
    state->answer(UdpVerdict { 0, UdpAction::Post, to });
}

void UdpSendReply::keep()
{
    state->answer(UdpVerdict { 0, UdpAction::Keep, {} });
}

ArrivalReply::ArrivalReply(std::shared_ptr<ReplyState> state)
    : state(std::move(state))
{
}

void ArrivalReply::pass()
{
    if (state)
        state->answer(ArrivalVerdict { 0, ArrivalAction::Pass, false, {}, {} });
}

void ArrivalReply::drop()
{
    if (state)
        state->answer(ArrivalVerdict { 0, ArrivalAction::Drop, false, {}, {} });
}

void ArrivalReply::replace(const Address& source, std::span<const std::uint8_t> payload)
{
    if (state)
        state->answer(ArrivalVerdict {
            0, ArrivalAction::Replace, false, source, std::vector<std::uint8_t>(payload.begin(), payload.end()) });
}

BrokerChannel::BrokerChannel(
    BrokerHub& broker, boost::asio::local::stream_protocol::socket socket, std::uint32_t peerPid)
    : broker(broker)
    , socket(std::move(socket))
    , peerPid(peerPid)
    , ringWake(this->socket.get_executor())
    , descriptor(this->socket.native_handle())
    , flushTimer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    , flushWake(this->socket.get_executor())
{
}

BrokerChannel::~BrokerChannel()
{
    for (const int fd : passed)
        ::close(fd);
}

void BrokerChannel::start()
{
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    if (flushTimer >= 0) {
        flushWake.assign(flushTimer, ignored);
        waitForFlush();
    }
    readAvailable();
}

void BrokerChannel::readMore()
{
    auto self = shared_from_this();
    socket.async_wait(boost::asio::socket_base::wait_read, [self](const boost::system::error_code& error) {
        if (self->closed)
            return;
        if (error) {
            self->close(BrokerLogLevel::Debug, "channel read failed: " + error.message());
            return;
        }
        self->readAvailable();
    });
}

void BrokerChannel::readAvailable()
{
    for (std::size_t reads = 0;; ++reads) {
        if (reads == kTurnReads) {
            onNextTurn([](BrokerChannel& c) { c.readAvailable(); });
            return;
        }
        iovec iov { readBuffer.data(), readBuffer.size() };
        alignas(cmsghdr) char control[CMSG_SPACE(kMaxPassed * sizeof(int))];
        msghdr m {};
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(socket.native_handle(), &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            readMore();
            return;
        }
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int fd = -1;
                std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                if (passed.size() < kMaxPassed)
                    passed.push_back(fd);
                else
                    ::close(fd);
            }
        }
        if (n <= 0) {
            const bool ordinary = n == 0 || errno == ECONNRESET;
            const std::string reason
                = ordinary ? "process closed its channel" : std::string("channel read failed: ") + std::strerror(errno);
            // What the process wrote into its ring before it went is still its to say.
            if (ring)
                drainRing(true);
            close(BrokerLogLevel::Debug, reason);
            return;
        }
        reader.append({ readBuffer.data(), static_cast<std::size_t>(n) });
        if (!handleFrames())
            return;
    }
}

bool BrokerChannel::handleFrames()
{
    for (;;) {
        auto next = reader.next();
        if (std::holds_alternative<std::monostate>(next))
            return !closed;
        if (auto* problem = std::get_if<DecodeError>(&next)) {
            protocolError(problem->reason);
            return false;
        }
        handle(std::get<Message>(next));
        if (closed)
            return false;
    }
}

void BrokerChannel::protocolError(const std::string& reason)
{
    close(BrokerLogLevel::Warning, "malformed message from process " + std::to_string(peerPid) + ": " + reason);
}

void BrokerChannel::refuse(const std::string& reason)
{
    broker.log(BrokerLogLevel::Warning,
        "malformed message from process " + std::to_string(peerPid) + ": " + reason
            + "; refused, its other sockets stay captured");
}

bool BrokerChannel::opensNew(std::uint64_t localId, std::string& problem) const
{
    // Any id not open is new, whatever the order the reports of the process's threads come in.
    if (localId == 0 || open.contains(localId)) {
        problem = "socket id " + std::to_string(localId) + " is not new";
        return false;
    }
    return true;
}

std::uint64_t BrokerChannel::lookup(std::uint64_t localId, bool udp, std::string& problem) const
{
    auto it = open.find(localId);
    if (it != open.end()) {
        if (it->second.udp != udp) {
            problem = "socket id " + std::to_string(localId) + " is of the other protocol";
            return 0;
        }
        return it->second.globalId;
    }
    if (localId == 0 || localId > highestLocalId)
        problem = "socket id " + std::to_string(localId) + " was never opened";
    return 0;
}

void BrokerChannel::closeSocket(std::uint64_t localId)
{
    auto it = open.find(localId);
    if (it == open.end())
        return;
    const auto socket = it->second;
    open.erase(it);
    if (socket.udp) {
        std::lock_guard lock(writeMutex);
        keptTo.erase(localId);
        delivered.erase(localId);
    }
    broker.unregisterSocket(socket.globalId);
    if (socket.udp)
        broker.events.udpClosed(socket.globalId, peerPid);
    else
        broker.events.tcpClosed(socket.globalId, peerPid);
}

void BrokerChannel::handle(Message& message)
{
    if (!attached) {
        if (auto* hello = std::get_if<Hello>(&message))
            handleHello(*hello);
        else
            protocolError("expected hello first");
        return;
    }
    // A problem about one socket refuses that message only; a fault of the channel ends it.
    std::string problem;
    std::string fault;
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, TcpConnect>) {
                handleTcpConnect(m);
            } else if constexpr (std::is_same_v<T, UdpSend>) {
                handleUdpSend(m);
            } else if constexpr (std::is_same_v<T, TcpClosed>) {
                if (lookup(m.socketId, false, problem))
                    closeSocket(m.socketId);
            } else if constexpr (std::is_same_v<T, UdpClosed>) {
                if (lookup(m.socketId, true, problem))
                    closeSocket(m.socketId);
            } else if constexpr (std::is_same_v<T, UdpCreated>) {
                if (opensNew(m.socketId, problem)) {
                    highestLocalId = std::max(highestLocalId, m.socketId);
                    {
                        std::lock_guard lock(writeMutex);
                        keptTo[m.socketId];
                        delivered[m.socketId] = Delivered { m.local, {} };
                    }
                    const auto id = broker.registerSocket(shared_from_this(), m.socketId, true);
                    open[m.socketId] = OpenSocket { id, true };
                    broker.events.udpCreated(UdpSocketEvent { id, peerPid, m.local, m.device, m.inode });
                }
            } else if constexpr (std::is_same_v<T, UdpArrived>) {
                handleUdpArrived(m);
            } else if constexpr (std::is_same_v<T, UdpConnected>) {
                if (const auto id = lookup(m.socketId, true, problem)) {
                    {
                        // The connect bound the socket where datagrams of its peer reach it.
                        std::lock_guard lock(writeMutex);
                        if (auto it = delivered.find(m.socketId); it != delivered.end())
                            it->second = Delivered { m.local, {} };
                    }
                    broker.events.udpConnected(id, peerPid, m.remote);
                }
            } else if constexpr (std::is_same_v<T, RingOffer>) {
                handleRingOffer(m);
            } else if constexpr (std::is_same_v<T, Settle>) {
                settle();
            } else if constexpr (std::is_same_v<T, Hello>) {
                fault = "second hello";
            } else {
                fault = "message type " + std::to_string(static_cast<int>(typeOf(m))) + " is not for the broker";
            }
        },
        message);
    if (!fault.empty())
        protocolError(fault);
    else if (!problem.empty())
        refuse(problem);
}

void BrokerChannel::handleHello(const Hello& hello)
{
    // Every refusal is logged once a process: it asks again at every retry interval while it runs.
    // The process ends the channel once it read the answer.
    if (hello.version != kProtocolVersion) {
        if (broker.refusedOnce(peerPid))
            broker.log(BrokerLogLevel::Warning,
                "process " + std::to_string(peerPid) + " speaks protocol version " + std::to_string(hello.version)
                    + ", not " + std::to_string(kProtocolVersion) + "; it runs uncaptured");
        // A Welcome is read up to its version by a process of any version.
        send(encode(Welcome {}));
        return;
    }
    // A socket path reaches every network namespace, the client's answers do not: its proxy's
    // ports and routes are its own namespace's, so a program left running in another one (its
    // client killed and started again in a namespace of its own) would be redirected where
    // nothing listens. The kernel says where the process runs (by the credentials it connected
    // with), not the process, which may not see its own /proc.
    NetworkNamespace network;
    std::string unreadable;
    // The client's own namespace unreadable is a fault of its set-up, which the terminal shows. A
    // process's unreadable is one the kernel hides from the client (a program of an earlier run,
    // in a user namespace of its own, or gone already): told by the program itself, as below.
    const bool ownUnreadable = !broker.network.unreadable.empty();
    if (ownUnreadable) {
        unreadable = "the client's " + broker.network.unreadable;
    } else {
        network = networkNamespaceOf(std::to_string(peerPid));
        unreadable = network.unreadable;
    }
    if (!unreadable.empty()) {
        if (broker.refusedOnce(peerPid))
            broker.log(ownUnreadable ? BrokerLogLevel::Warning : BrokerLogLevel::Info,
                "refused process " + std::to_string(peerPid) + ": cannot tell which network namespace it runs in ("
                    + unreadable + ")");
        send(encode(Refused { Refusal::UnknownNetwork }));
        return;
    }
    if (network.inode != broker.network.inode) {
        // Said once a process: it asks again at every retry interval while it runs. Expected (a
        // program of an earlier run), and told by the program itself: the log's, not the terminal's.
        if (broker.refusedOnce(peerPid))
            broker.log(BrokerLogLevel::Info,
                "refused process " + std::to_string(peerPid) + ": it runs in another network namespace (net:["
                    + std::to_string(network.inode) + "], the client's net:[" + std::to_string(broker.network.inode)
                    + "])");
        send(encode(Refused { Refusal::OtherNetwork }));
        return;
    }
    if (hello.pid != peerPid)
        broker.log(BrokerLogLevel::Debug,
            "process " + std::to_string(peerPid) + " calls itself " + std::to_string(hello.pid)
                + " (another pid namespace)");
    path = executablePath(peerPid, hello.path);
    attached = true;
    broker.log(BrokerLogLevel::Debug, "process " + std::to_string(peerPid) + " attached: " + path);
    broker.processAttached(peerPid, path);
    send(encode(Welcome { kProtocolVersion, broker.delivery.available() }));
}

void BrokerChannel::handleTcpConnect(const TcpConnect& m)
{
    std::string problem;
    if (opensNew(m.socketId, problem) && m.local.family != m.remote.family)
        problem = "local and remote address families differ";
    if (!awaitAnswer(m.requestId, PendingRequest {}))
        return protocolError("request id " + std::to_string(m.requestId) + " is already waiting");
    if (!problem.empty()) {
        // The connect goes where the process asked, unseen by the client.
        refuse(problem);
        return makeReply(m.requestId, Asked::TcpConnect)->answer(TcpVerdict { 0, TcpAction::Allow, {} });
    }
    highestLocalId = std::max(highestLocalId, m.socketId);
    const auto id = broker.registerSocket(shared_from_this(), m.socketId, false);
    open[m.socketId] = OpenSocket { id, false };
    auto state = makeReply(m.requestId, Asked::TcpConnect);
    broker.events.tcpConnectRequest(TcpConnectEvent { id, peerPid, m.local, m.remote }, TcpConnectReply(state));
}

std::shared_ptr<ReplyState> BrokerChannel::makeReply(std::uint64_t requestId, Asked asked)
{
    // One a datagram, answered and freed before the next comes at a game's pace.
    return std::allocate_shared<ReplyState>(OneSpare<ReplyState> {}, weak_from_this(), requestId, asked);
}

void BrokerChannel::handleUdpSend(UdpSend& m)
{
    std::string problem;
    // A datagram of a socket it never opened leaves unchanged (below, as one of a closed socket).
    const auto id = lookup(m.socketId, true, problem);
    if (!problem.empty())
        refuse(problem);
    // A report read after its datagram's answer time ran out (the client was stopped meanwhile):
    // the process sent that datagram itself, and a second copy must not leave through the client.
    if (ring && ring->claims.takeForBroker(m.requestId) == RingClaims::Claim::SentByProcess) {
        if (sentByProcess++ == 0)
            broker.log(BrokerLogLevel::Warning,
                "process " + std::to_string(peerPid) + " goes on directly: the client did not answer in time");
        // Answered all the same, with nothing left to do for it: the process has asked nothing
        // since, going on unchanged until it hears from the broker, and this tells it to ask again.
        send(encode(UdpVerdict { m.requestId, UdpAction::Keep, {} }));
        return;
    }
    reportSentByProcess(true);
    if (!awaitAnswer(m.requestId, PendingRequest { true, m.socketId, m.remote }))
        return protocolError("request id " + std::to_string(m.requestId) + " is already waiting");
    auto state = makeReply(m.requestId, Asked::UdpSend);
    if (!id) {
        // Sent while another thread of the process closed the socket: nobody owns it any more.
        state->answer(UdpVerdict { 0, UdpAction::Post, m.remote });
        return;
    }
    UdpDatagramEvent event { id, peerPid, m.remote, std::move(m.payload) };
    broker.events.udpSend(event, UdpSendReply(std::move(state)));
    // An event is lent for the call only; its payload's memory takes the next datagram.
    reader.recycle(std::move(event.payload));
}

void BrokerChannel::handleUdpArrived(UdpArrived& m)
{
    std::string problem;
    const auto id = lookup(m.socketId, true, problem);
    if (!problem.empty())
        refuse(problem);
    // A question the process took back (the client was stopped past its claim time): the reader
    // has read the datagram as it came.
    if (ring && m.requestId && ring->claims.takeForBroker(m.requestId) == RingClaims::Claim::SentByProcess)
        return;
    const bool awaited = m.requestId != 0;
    if (awaited && !awaitAnswer(m.requestId, PendingRequest {}))
        return protocolError("request id " + std::to_string(m.requestId) + " is already waiting");
    if (!id) {
        // Read while another thread of the process closed the socket: it is the reader's.
        if (awaited)
            makeReply(m.requestId, Asked::Arrival);
        return;
    }
    bool carried = false;
    {
        std::lock_guard lock(writeMutex);
        if (auto it = delivered.find(m.socketId); it != delivered.end()) {
            const auto& sources = it->second.sources;
            carried = std::any_of(
                sources.begin(), sources.end(), [&](const auto& known) { return known.first.sameEndpoint(m.source); });
        }
    }
    if (carried) {
        // What the client delivers from there was read before the process learnt that it comes so:
        // the client has seen it already.
        if (awaited)
            makeReply(m.requestId, Asked::Arrival)->answer(ArrivalVerdict { 0, ArrivalAction::Pass, true, {}, {} });
        return;
    }
    UdpDatagramEvent event { id, peerPid, m.source, std::move(m.payload) };
    broker.events.udpArrived(event, awaited ? ArrivalReply(makeReply(m.requestId, Asked::Arrival)) : ArrivalReply());
    reader.recycle(std::move(event.payload));
}

void BrokerChannel::reportSentByProcess(bool back)
{
    if (sentByProcess == 0)
        return;
    // In the words of the program's own terminal, and at the level of the line that it went on
    // directly, so that a log showing one shows the other. The datagrams left directly, none lost.
    const std::string process = "process " + std::to_string(peerPid);
    const std::string sent = std::to_string(sentByProcess) + (sentByProcess == 1 ? " datagram" : " datagrams");
    if (back)
        broker.log(BrokerLogLevel::Warning,
            process + " goes through the client again; it sent " + sent + " directly meanwhile");
    else
        broker.log(BrokerLogLevel::Warning, process + " sent " + sent + " directly while the client did not answer");
    sentByProcess = 0;
}

void BrokerChannel::close(BrokerLogLevel level, const std::string& reason)
{
    if (closed.exchange(true))
        return;
    auto self = shared_from_this();
    reportSentByProcess(false);
    broker.log(level, reason);
    boost::system::error_code ignored;
    {
        std::lock_guard lock(writeMutex);
        socket.close(ignored);
        flushWake.close(ignored);
        pending.clear();
        keptTo.clear();
        heldKeeps.clear();
    }
    ringWake.close(ignored);
    ring.reset();
    {
        std::lock_guard lock(writeMutex);
        delivered.clear();
    }
    // Every socket of the process is gone with it.
    std::vector<std::uint64_t> ids;
    for (const auto& [localId, socket] : open)
        ids.push_back(localId);
    std::sort(ids.begin(), ids.end());
    for (const auto localId : ids)
        closeSocket(localId);
    if (attached)
        broker.processDetached(peerPid);
    broker.channelClosed(self);
}

} // namespace nfapi::preload
