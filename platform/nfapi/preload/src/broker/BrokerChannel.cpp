#include "BrokerImpl.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <span>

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

// One turn of the I/O thread takes at most four reads of a ring or of the socket, so that a busy
// process does not hold up the other channels.
constexpr std::size_t kRingTakeBytes = 64 * 1024;
constexpr std::size_t kTurnReads = 4;

bool isEventFd(int fd)
{
    char link[64];
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(name.c_str(), link, sizeof link - 1);
    return n > 0 && std::string_view(link, static_cast<std::size_t>(n)) == "anon_inode:[eventfd]";
}

} // namespace

SharedRing::SharedRing(void* memory, std::uint32_t capacity)
    : reader(memory, capacity)
    , capacity(capacity)
    , memory(memory)
    , size(ringBytes(capacity))
{
}

SharedRing::~SharedRing()
{
    ::munmap(memory, size);
}

BrokerInjectRing::BrokerInjectRing(
    void* memory, std::uint32_t capacity, std::uint64_t token, int injector4, int injector6)
    : memory(memory)
    , size(injectBytes(capacity))
    , writer(injectRingMemory(memory), capacity)
    , token(token)
    , injector4(injector4)
    , injector6(injector6)
{
}

BrokerInjectRing::~BrokerInjectRing()
{
    ::munmap(memory, size);
    for (const int fd : { injector4, injector6 })
        if (fd >= 0)
            ::close(fd);
}

bool BrokerInjectRing::inject(
    std::uint64_t localId, Socket& socket, const Address& source, std::span<const std::uint8_t> payload)
{
    if (socket.broken)
        return false;
    const auto slot = InjectSlot(memory, localId).view();
    if (!slot || slot->socketId != localId || !slot->target || slot->room == 0)
        return false;
    // Injections still on their way through the channel go first: the helper marks them.
    if (slot->marked < socket.handed)
        return false;
    // The socket's buffer holds a share of markers at most, the helper's and these together.
    const std::uint64_t unread = socket.sent - std::min(socket.sent, slot->read);
    if (unread + slot->helperBuffered >= slot->room)
        return false;
    const int injector = slot->target->family == Address::kIpv4 ? injector4 : injector6;
    if (injector < 0)
        return false;
    const std::uint64_t sequence = socket.sent + 1;
    const auto frame = encodeInjected(localId, sequence, source, payload);
    if (writer.room() < frame.size())
        return false;
    // The process reads the ring when the marker comes, and never sleeps on it.
    writer.put(frame);
    socket.sent = sequence;
    InjectSlot(memory, localId).setSent(sequence);
    std::uint8_t marker[16];
    const std::uint64_t marked = sequence | kDirectSequence;
    for (std::size_t i = 0; i < 8; ++i) {
        marker[i] = static_cast<std::uint8_t>(token >> (8 * i));
        marker[8 + i] = static_cast<std::uint8_t>(marked >> (8 * i));
    }
    sockaddr_storage storage {};
    const socklen_t length = slot->target->toSockaddr(storage);
    ssize_t n = -1;
    do
        n = ::sendto(injector, marker, sizeof marker, MSG_DONTWAIT | MSG_NOSIGNAL,
            reinterpret_cast<const sockaddr*>(&storage), length);
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof marker))
        return true;
    // The datagram in the ring stays unread (a later marker passes over it); the channel carries
    // this one and the socket's next.
    socket.broken = true;
    return false;
}

ReplyState::ReplyState(std::weak_ptr<BrokerChannel> channel, std::uint64_t requestId, bool tcp)
    : channel(std::move(channel))
    , requestId(requestId)
    , tcp(tcp)
{
}

ReplyState::~ReplyState()
{
    if (tcp)
        answer(TcpVerdict { requestId, TcpAction::Allow, {} });
    else
        answer(UdpVerdict { requestId, UdpAction::Keep, {} });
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
        handle(std::get<Message>(std::move(next)));
        if (closed)
            return false;
    }
}

void BrokerChannel::handleRingOffer(const RingOffer& m)
{
    if (ring)
        return protocolError("second ring offer");
    if (passed.size() != 2)
        return protocolError("ring offer without its memory and eventfd");
    const int memory = passed[0];
    const int wake = passed[1];
    passed.clear();
    struct Closer {
        int fd;
        ~Closer()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } memoryCloser { memory }, wakeCloser { wake };
    if (!usableRingCapacity(m.capacity))
        return protocolError("ring capacity " + std::to_string(m.capacity) + " is not usable");
    // Memory the process could shrink would fault the broker's reads past its new end.
    struct stat st { };
    if (::fstat(memory, &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<std::uint64_t>(st.st_size) != ringBytes(m.capacity))
        return protocolError("ring memory is not of the offered size");
    const int seals = ::fcntl(memory, F_GET_SEALS);
    if (seals < 0 || !(seals & F_SEAL_SHRINK))
        return protocolError("ring memory is not sealed against shrinking");
    if (!isEventFd(wake))
        return protocolError("ring wake-up is not an eventfd");
    void* mapped = ::mmap(nullptr, ringBytes(m.capacity), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    if (mapped == MAP_FAILED)
        return protocolError(std::string("ring memory cannot be mapped: ") + std::strerror(errno));
    ring = std::make_unique<SharedRing>(mapped, m.capacity);
    boost::system::error_code error;
    ringWake.assign(wake, error);
    if (error)
        return protocolError("ring wake-up cannot be watched: " + error.message());
    wakeCloser.fd = -1;
    broker.log(BrokerLogLevel::Debug,
        "process " + std::to_string(peerPid) + " writes through a ring of " + std::to_string(m.capacity) + " bytes");
    // Frames that follow the offer come from the ring; the socket's own bytes are done with first,
    // so the ring is read on the next turn.
    onNextTurn([](BrokerChannel& c) { c.drainRing(); });
}

void BrokerChannel::handleInjectOffer(const InjectOffer& m)
{
    std::vector<int> fds;
    fds.swap(passed);
    struct Closer {
        std::vector<int>& fds;
        ~Closer()
        {
            for (const int fd : fds)
                if (fd >= 0)
                    ::close(fd);
        }
    } closer { fds };
    bool second = false;
    {
        std::lock_guard lock(injectMutex);
        second = std::exchange(injectOffered, true);
    }
    // Not under the lock: ending the channel takes it.
    if (second)
        return protocolError("second inject offer");
    const std::size_t injectors = (m.injectors & 1) + ((m.injectors >> 1) & 1);
    if (fds.size() != 1 + injectors)
        return protocolError("inject offer without its memory and injectors");
    if (!usableRingCapacity(m.capacity))
        return protocolError("inject ring capacity " + std::to_string(m.capacity) + " is not usable");
    const int memory = fds[0];
    struct stat st { };
    if (::fstat(memory, &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<std::uint64_t>(st.st_size) != injectBytes(m.capacity))
        return protocolError("inject ring memory is not of the offered size");
    const int seals = ::fcntl(memory, F_GET_SEALS);
    if (seals < 0 || !(seals & F_SEAL_SHRINK))
        return protocolError("inject ring memory is not sealed against shrinking");
    // The markers go from the process's own injectors: the source its sockets know.
    int injector[2] = { -1, -1 };
    std::size_t next = 1;
    for (int family = 0; family < 2; ++family) {
        if (!(m.injectors & (1 << family)))
            continue;
        const int fd = fds[next++];
        int type = 0, domain = 0;
        socklen_t length = sizeof type;
        ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length);
        length = sizeof domain;
        ::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length);
        if (type != SOCK_DGRAM || domain != (family == 0 ? AF_INET : AF_INET6))
            return protocolError("inject offer's injector is not a UDP socket of its family");
        injector[family] = fd;
    }
    void* mapped = ::mmap(nullptr, injectBytes(m.capacity), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    if (mapped == MAP_FAILED)
        return protocolError(std::string("inject ring memory cannot be mapped: ") + std::strerror(errno));
    for (auto& fd : fds)
        if (fd == injector[0] || fd == injector[1])
            fd = -1;
    auto made = std::make_unique<BrokerInjectRing>(mapped, m.capacity, m.token, injector[0], injector[1]);
    {
        std::lock_guard lock(injectMutex);
        injectRing = std::move(made);
    }
    broker.log(BrokerLogLevel::Debug,
        "process " + std::to_string(peerPid) + " takes injections through a ring of " + std::to_string(m.capacity)
            + " bytes");
}

bool BrokerChannel::postReceive(std::uint64_t localId, const Address& source, std::span<const std::uint8_t> payload)
{
    if (closed)
        return false;
    bool counted = false;
    {
        std::lock_guard lock(injectMutex);
        if (injectRing) {
            auto& socket = injected[localId];
            if (injectRing->inject(localId, socket, source, payload))
                return true;
            // Counted before it is handed over, so that no later datagram goes direct before the
            // helper marked this one.
            ++socket.handed;
            counted = true;
        }
    }
    // Not under the lock: a failed write ends the channel, which takes it.
    if (send(encodeDatagram(MessageType::UdpPostReceive, localId, source, payload)))
        return true;
    if (counted) {
        std::lock_guard lock(injectMutex);
        if (auto it = injected.find(localId); it != injected.end() && it->second.handed > 0)
            --it->second.handed;
    }
    return false;
}

void BrokerChannel::drainRing(bool untilEmpty)
{
    // Emptied at most once over, even if something else keeps writing into the memory.
    const std::size_t most = untilEmpty ? ring->capacity / kRingTakeBytes + 1 : kTurnReads;
    for (std::size_t takes = 1;; ++takes) {
        const auto result = ring->reader.take(reader, kRingTakeBytes);
        if (result == RingReader::Taken::Malformed)
            return protocolError("ring position beyond its capacity");
        if (!handleFrames())
            return;
        if (result == RingReader::Taken::Bytes) {
            if (takes < most)
                continue;
            if (untilEmpty)
                return;
            onNextTurn([](BrokerChannel& c) { c.drainRing(); });
            return;
        }
        if (untilEmpty)
            return;
        if (ring->reader.sleep()) {
            waitForRing();
            return;
        }
    }
}

void BrokerChannel::waitForRing()
{
    auto self = shared_from_this();
    ringWake.async_read_some(boost::asio::buffer(&ringWakeCount, sizeof ringWakeCount),
        [self](const boost::system::error_code& error, std::size_t) {
            if (self->closed)
                return;
            if (error) {
                self->close(BrokerLogLevel::Debug, "ring wake-up failed: " + error.message());
                return;
            }
            self->ring->reader.wake();
            self->drainRing();
        });
}

void BrokerChannel::protocolError(const std::string& reason)
{
    close(BrokerLogLevel::Warning, "malformed message from process " + std::to_string(peerPid) + ": " + reason);
}

bool BrokerChannel::opensNew(std::uint64_t localId, std::string& problem) const
{
    if (localId == 0 || localId <= highestLocalId) {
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
    }
    broker.unregisterSocket(socket.globalId);
    if (socket.udp) {
        std::lock_guard lock(injectMutex);
        injected.erase(localId);
    }
    if (socket.udp)
        broker.events.udpClosed(socket.globalId, peerPid);
    else
        broker.events.tcpClosed(socket.globalId, peerPid);
}

void BrokerChannel::handle(Message message)
{
    if (!attached) {
        if (auto* hello = std::get_if<Hello>(&message))
            handleHello(*hello);
        else
            protocolError("expected hello first");
        return;
    }
    std::string problem;
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, TcpConnect>) {
                handleTcpConnect(m);
            } else if constexpr (std::is_same_v<T, UdpSend>) {
                handleUdpSend(std::move(m));
            } else if constexpr (std::is_same_v<T, TcpClosed>) {
                if (lookup(m.socketId, false, problem))
                    closeSocket(m.socketId);
            } else if constexpr (std::is_same_v<T, UdpClosed>) {
                if (lookup(m.socketId, true, problem))
                    closeSocket(m.socketId);
            } else if constexpr (std::is_same_v<T, UdpCreated>) {
                if (opensNew(m.socketId, problem)) {
                    highestLocalId = m.socketId;
                    {
                        std::lock_guard lock(writeMutex);
                        keptTo[m.socketId];
                    }
                    const auto id = broker.registerSocket(shared_from_this(), m.socketId, true);
                    open[m.socketId] = OpenSocket { id, true };
                    broker.events.udpCreated(UdpSocketEvent { id, peerPid, m.local });
                }
            } else if constexpr (std::is_same_v<T, UdpArrived>) {
                if (const auto id = lookup(m.socketId, true, problem)) {
                    UdpDatagramEvent event { id, peerPid, m.source, std::move(m.payload) };
                    broker.events.udpArrived(event);
                    reader.recycle(std::move(event.payload));
                }
            } else if constexpr (std::is_same_v<T, UdpConnected>) {
                if (const auto id = lookup(m.socketId, true, problem))
                    broker.events.udpConnected(id, peerPid, m.remote);
            } else if constexpr (std::is_same_v<T, RingOffer>) {
                handleRingOffer(m);
            } else if constexpr (std::is_same_v<T, Settle>) {
                settle();
            } else if constexpr (std::is_same_v<T, InjectOffer>) {
                handleInjectOffer(m);
            } else if constexpr (std::is_same_v<T, Hello>) {
                problem = "second hello";
            } else {
                problem = "message type " + std::to_string(static_cast<int>(typeOf(m))) + " is not for the broker";
            }
        },
        message);
    if (!problem.empty())
        protocolError(problem);
}

void BrokerChannel::handleHello(const Hello& hello)
{
    if (hello.version != kProtocolVersion) {
        close(BrokerLogLevel::Warning,
            "process " + std::to_string(peerPid) + " speaks protocol version " + std::to_string(hello.version)
                + ", not " + std::to_string(kProtocolVersion));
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
    send(encode(Welcome {}));
}

void BrokerChannel::handleTcpConnect(const TcpConnect& m)
{
    std::string problem;
    if (!opensNew(m.socketId, problem))
        return protocolError(problem);
    if (m.local.family != m.remote.family)
        return protocolError("local and remote address families differ");
    if (!awaitAnswer(m.requestId, PendingRequest {}))
        return protocolError("request id " + std::to_string(m.requestId) + " is already waiting");
    highestLocalId = m.socketId;
    const auto id = broker.registerSocket(shared_from_this(), m.socketId, false);
    open[m.socketId] = OpenSocket { id, false };
    auto state = std::make_shared<ReplyState>(weak_from_this(), m.requestId, true);
    broker.events.tcpConnectRequest(TcpConnectEvent { id, peerPid, m.local, m.remote }, TcpConnectReply(state));
}

void BrokerChannel::handleUdpSend(UdpSend m)
{
    std::string problem;
    const auto id = lookup(m.socketId, true, problem);
    if (!problem.empty())
        return protocolError(problem);
    if (!awaitAnswer(m.requestId, PendingRequest { true, m.socketId, m.remote }))
        return protocolError("request id " + std::to_string(m.requestId) + " is already waiting");
    auto state = std::make_shared<ReplyState>(weak_from_this(), m.requestId, false);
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

void BrokerChannel::answer(std::uint64_t requestId, Message verdict)
{
    if (closed)
        return;
    hand(Answer { requestId, std::move(verdict) });
}

bool BrokerChannel::send(std::vector<std::uint8_t> frame)
{
    if (closed)
        return false;
    const auto size = frame.size();
    if (queuedBytes.fetch_add(size) + size > kMaxQueuedBytes) {
        queuedBytes.fetch_sub(size);
        return false;
    }
    hand(std::move(frame));
    return true;
}

bool BrokerChannel::awaitAnswer(std::uint64_t requestId, PendingRequest request)
{
    std::lock_guard lock(writeMutex);
    return pending.emplace(requestId, std::move(request)).second;
}

void BrokerChannel::hand(Queued item)
{
    std::lock_guard lock(writeMutex);
    if (closed)
        return;
    auto* answer = std::get_if<Answer>(&item);
    if (answer) {
        const auto it = pending.find(answer->requestId);
        if (it == pending.end())
            return;
        const auto request = std::move(it->second);
        pending.erase(it);
        // Behind a write under way it goes with what is queued anyway.
        if (holdsBack(request, answer->verdict) && !threadWrites) {
            hold(encode(answer->verdict));
            return;
        }
    }
    if (threadWrites) {
        writeQueue.push_back(std::move(item));
        return;
    }
    if (answer)
        writeAtOnce(encode(answer->verdict), false);
    else
        writeAtOnce(std::move(std::get<std::vector<std::uint8_t>>(item)), true);
}

bool BrokerChannel::holdsBack(const PendingRequest& request, const Message& verdict)
{
    const auto* udp = std::get_if<UdpVerdict>(&verdict);
    if (!request.udp || !udp || udp->action != UdpAction::Keep || request.settling)
        return false;
    const auto socket = keptTo.find(request.socketId);
    if (socket == keptTo.end())
        return false;
    auto& kept = socket->second;
    if (std::any_of(kept.begin(), kept.end(), [&](const Address& a) { return a.sameEndpoint(request.remote); }))
        return flushTimer >= 0;
    // The first datagram kept to a destination is one the process waits on; it streams the
    // ones after it.
    if (kept.size() >= kKeptDestinations)
        kept.erase(kept.begin());
    kept.push_back(request.remote);
    return false;
}

void BrokerChannel::hold(const std::vector<std::uint8_t>& frame)
{
    heldKeeps.insert(heldKeeps.end(), frame.begin(), frame.end());
    if (++heldCount >= kMaxHeldKeeps) {
        writeAtOnce({}, false);
        return;
    }
    if (flushArmed)
        return;
    const auto hold = std::chrono::nanoseconds(broker.options.keepHold);
    itimerspec due {};
    due.it_value.tv_sec = static_cast<time_t>(hold.count() / 1'000'000'000);
    due.it_value.tv_nsec = static_cast<long>(hold.count() % 1'000'000'000);
    if (due.it_value.tv_sec == 0 && due.it_value.tv_nsec == 0)
        due.it_value.tv_nsec = 1; // zero would disarm it
    ::timerfd_settime(flushTimer, 0, &due, nullptr);
    flushArmed = true;
}

void BrokerChannel::waitForFlush()
{
    auto self = shared_from_this();
    flushWake.async_read_some(boost::asio::buffer(&flushExpiries, sizeof flushExpiries),
        [self](const boost::system::error_code& error, std::size_t) {
            if (self->closed)
                return;
            if (error) {
                self->close(BrokerLogLevel::Debug, "channel timer failed: " + error.message());
                return;
            }
            {
                std::lock_guard lock(self->writeMutex);
                self->flushArmed = false;
            }
            self->flushHeld();
            self->waitForFlush();
        });
}

void BrokerChannel::flushHeld()
{
    std::lock_guard lock(writeMutex);
    // Held answers mean nothing is queued: each write takes them first.
    if (!closed && !heldKeeps.empty())
        writeAtOnce({}, false);
}

void BrokerChannel::settle()
{
    std::lock_guard lock(writeMutex);
    // Answers still to come of what it asked before are written as they come.
    for (auto& [requestId, request] : pending)
        request.settling = true;
    if (!closed && !heldKeeps.empty())
        writeAtOnce({}, false);
}

void BrokerChannel::writeAtOnce(std::vector<std::uint8_t> frame, bool counted)
{
    // A game's datagram and its answers find the channel idle nearly always: written here, they
    // cost no wake-up of the channel's thread. Answers held back go first, in the same write.
    std::array<iovec, 2> parts {};
    std::size_t count = 0;
    if (!heldKeeps.empty())
        parts[count++] = iovec { heldKeeps.data(), heldKeeps.size() };
    if (!frame.empty())
        parts[count++] = iovec { frame.data(), frame.size() };
    const std::size_t held = heldKeeps.size();
    const std::size_t size = held + frame.size();
    if (held > 0) {
        heldCount = 0;
        if (flushArmed) {
            const itimerspec off {};
            ::timerfd_settime(flushTimer, 0, &off, nullptr);
            flushArmed = false;
        }
    }
    msghdr message {};
    message.msg_iov = parts.data();
    message.msg_iovlen = count;
    ssize_t n = -1;
    do
        n = ::sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(size)) {
        if (counted)
            queuedBytes.fetch_sub(frame.size());
        heldKeeps.clear();
        return;
    }
    threadWrites = true;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        heldKeeps.clear();
        onNextTurn([reason = std::string("channel write failed: ") + std::strerror(errno)](
                       BrokerChannel& c) { c.close(BrokerLogLevel::Debug, reason); });
        return;
    }
    // The rest of a frame begun must follow whole, past the bound or not.
    const auto written = static_cast<std::size_t>(std::max<ssize_t>(n, 0));
    std::vector<std::uint8_t> rest;
    if (written < held) {
        rest.reserve(size - written);
        rest.assign(heldKeeps.begin() + static_cast<long>(written), heldKeeps.end());
        rest.insert(rest.end(), frame.begin(), frame.end());
    } else {
        rest = std::move(frame);
        rest.erase(rest.begin(), rest.begin() + static_cast<long>(written - held));
    }
    heldKeeps.clear();
    queuedBytes.fetch_add(rest.size());
    if (counted)
        queuedBytes.fetch_sub(size - held);
    writeQueue.push_back(std::move(rest));
    onNextTurn([](BrokerChannel& c) { c.writeNext(); });
}

void BrokerChannel::writeNext()
{
    std::unique_lock lock(writeMutex);
    if (closed)
        return;
    if (writeQueue.empty()) {
        threadWrites = false;
        return;
    }
    // Every message waiting goes in one write (up to a bound): a busy game's answers and datagrams
    // would otherwise cost a system call each here and a wake-up each in the process.
    std::size_t frames = 0;
    std::size_t bytes = 0;
    for (auto& item : writeQueue) {
        if (auto* answer = std::get_if<Answer>(&item)) {
            auto encoded = encode(answer->verdict);
            const auto size = encoded.size();
            // An answer refused here leaves the process to its time-out, as a full channel does.
            if (queuedBytes.fetch_add(size) + size > kMaxQueuedBytes) {
                queuedBytes.fetch_sub(size);
                encoded.clear();
            }
            item = std::move(encoded);
        }
        const auto& frame = std::get<std::vector<std::uint8_t>>(item);
        if (frames > 0 && (frames == kWriteBatchFrames || bytes + frame.size() > kWriteBatchBytes))
            break;
        gathered[frames++] = boost::asio::buffer(frame);
        bytes += frame.size();
    }
    // Other threads append meanwhile; the frames being written stay where they are.
    lock.unlock();
    auto self = shared_from_this();
    boost::asio::async_write(socket, std::span<const boost::asio::const_buffer>(gathered.data(), frames),
        [self, frames, bytes](const boost::system::error_code& error, std::size_t) {
            if (self->closed)
                return;
            self->queuedBytes.fetch_sub(bytes);
            {
                std::lock_guard lock(self->writeMutex);
                self->writeQueue.erase(self->writeQueue.begin(), self->writeQueue.begin() + static_cast<long>(frames));
            }
            if (error) {
                self->close(BrokerLogLevel::Debug, "channel write failed: " + error.message());
                return;
            }
            self->writeNext();
        });
}

void BrokerChannel::close(BrokerLogLevel level, const std::string& reason)
{
    if (closed.exchange(true))
        return;
    auto self = shared_from_this();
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
        std::lock_guard lock(injectMutex);
        injectRing.reset();
        injected.clear();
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
