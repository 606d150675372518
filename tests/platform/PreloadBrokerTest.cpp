// The broker against fake hooked processes that speak the channel's protocol directly.

#include "nfapi/preload/Protocol.h"
#include "nfapi/preload/Ring.h"
#include "support/capture/TestBroker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

using namespace capturetest;
using namespace nfapi::preload;

namespace {

// One end of a channel, as a hooked process holds it.
class FakeProcess {
public:
    explicit FakeProcess(const std::string& path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~FakeProcess() { ::close(fd); }

    bool connected = false;

    void sendBytes(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void send(const Message& message) { sendBytes(encode(message)); }
    // Bytes with descriptors passed alongside, as a ring offer goes.
    void sendWithDescriptors(const std::vector<std::uint8_t>& bytes, const std::vector<int>& fds)
    {
        iovec iov { const_cast<std::uint8_t*>(bytes.data()), bytes.size() };
        alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))] {};
        msghdr m {};
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        if (!fds.empty()) {
            m.msg_control = control;
            m.msg_controllen = CMSG_SPACE(fds.size() * sizeof(int));
            cmsghdr* c = CMSG_FIRSTHDR(&m);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(fds.size() * sizeof(int));
            std::memcpy(CMSG_DATA(c), fds.data(), fds.size() * sizeof(int));
        }
        ASSERT_EQ(::sendmsg(fd, &m, 0), static_cast<ssize_t>(bytes.size()));
    }
    void closeChannel()
    {
        ::close(fd);
        fd = -1;
    }
    bool hello()
    {
        send(Hello { kProtocolVersion, 1, "/fake/game" });
        auto m = next();
        return m && std::holds_alternative<Welcome>(*m);
    }
    // The next message from the broker; none on time-out or end of channel.
    std::optional<Message> next()
    {
        for (;;) {
            auto got = reader.next();
            if (auto* m = std::get_if<Message>(&got))
                return *m;
            if (std::holds_alternative<DecodeError>(got))
                return std::nullopt;
            pollfd p { fd, POLLIN, 0 };
            if (::poll(&p, 1, 10000) != 1)
                return std::nullopt;
            std::uint8_t buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                ended = true;
                return std::nullopt;
            }
            reader.append({ buffer, static_cast<std::size_t>(n) });
        }
    }
    // True once the broker closed the channel.
    bool waitEnded()
    {
        while (!ended && next()) { }
        return ended;
    }

private:
    int fd = -1;
    bool ended = false;
    FrameReader reader;
};

std::vector<std::uint8_t> frame(std::uint16_t type, std::vector<std::uint8_t> body, std::uint16_t reserved = 0)
{
    std::vector<std::uint8_t> out(8);
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(n >> (8 * i));
    out[4] = static_cast<std::uint8_t>(type);
    out[5] = static_cast<std::uint8_t>(type >> 8);
    out[6] = static_cast<std::uint8_t>(reserved);
    out[7] = static_cast<std::uint8_t>(reserved >> 8);
    for (const auto b : body)
        out.push_back(b);
    return out;
}

std::vector<std::uint8_t> withFamily(Message message, std::uint8_t family, std::size_t offset)
{
    auto bytes = encode(message);
    bytes[8 + offset] = family;
    return bytes;
}

// A ring as the capture library makes it, with what a case changes about it.
struct FakeRing {
    explicit FakeRing(std::uint32_t capacity = kRingCapacity, bool sealed = true, std::size_t size = 0)
        : capacity(capacity)
    {
        memory = ::memfd_create("test-ring", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        mappedSize = size ? size : ringBytes(capacity);
        EXPECT_EQ(::ftruncate(memory, static_cast<off_t>(mappedSize)), 0);
        if (sealed)
            EXPECT_EQ(::fcntl(memory, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW), 0);
        mapped = ::mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
        wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (mappedSize >= ringBytes(capacity))
            writer.emplace(mapped, capacity);
    }
    ~FakeRing()
    {
        ::munmap(mapped, mappedSize);
        ::close(memory);
        ::close(wake);
    }
    void offer(FakeProcess& process) { process.sendWithDescriptors(encode(RingOffer { capacity }), { memory, wake }); }
    // Writes a frame as the library does; `signal` false leaves a sleeping broker asleep. True
    // when the broker had said it sleeps.
    bool put(const std::vector<std::uint8_t>& frame, bool signal = true)
    {
        const bool sleeping = writer->put(frame);
        if (sleeping && signal)
            wakeReader();
        return sleeping;
    }
    bool put(const Message& message) { return put(encode(message)); }
    // Until the broker has read everything and said it sleeps.
    bool waitUntilAsleep()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::atomic_ref<std::uint32_t>(word(128)).load() == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void wakeReader()
    {
        const std::uint64_t one = 1;
        EXPECT_EQ(::write(wake, &one, sizeof one), 8);
    }
    std::uint32_t& word(std::size_t offset)
    {
        return *reinterpret_cast<std::uint32_t*>(static_cast<char*>(mapped) + offset);
    }

    std::uint32_t capacity;
    int memory = -1;
    int wake = -1;
    void* mapped = nullptr;
    std::size_t mappedSize = 0;
    std::optional<RingWriter> writer;
};

class BrokerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.start()); }

    SocketFolder folder;
    TestBroker broker { folder.path() };
};

struct BadFrame {
    const char* name;
    bool hello; // said hello first
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* reason; // part of the logged reason
};

void PrintTo(const BadFrame& frame, std::ostream* os)
{
    *os << frame.name;
}

class MalformedMessage : public BrokerTest, public ::testing::WithParamInterface<BadFrame> { };

TEST_P(MalformedMessage, EndsOnlyThatChannelWithTheReasonLogged)
{
    FakeProcess good(folder.path());
    ASSERT_TRUE(good.hello());
    good.send(UdpCreated { 1, loopback4(4000) });

    FakeProcess bad(folder.path());
    if (GetParam().hello) {
        ASSERT_TRUE(bad.hello());
        bad.send(UdpCreated { 1, loopback4(4001) });
    }
    bad.sendBytes(GetParam().bytes());
    EXPECT_TRUE(bad.waitEnded());

    bool logged = false;
    for (const auto& line : broker.logLines())
        logged
            |= line.find("malformed message") != std::string::npos && line.find(GetParam().reason) != std::string::npos;
    EXPECT_TRUE(logged) << "no log line with \"" << GetParam().reason << "\"";
    if (GetParam().hello) {
        EXPECT_TRUE(broker.waitFor<UdpCloseReported>());
    }

    // The other process is still served.
    good.send(TcpConnect { 7, 2, loopback4(4002), loopback4(80) });
    const auto verdict = good.next();
    ASSERT_TRUE(verdict);
    ASSERT_TRUE(std::holds_alternative<TcpVerdict>(*verdict));
    EXPECT_EQ(std::get<TcpVerdict>(*verdict).requestId, 7u);
}

INSTANTIATE_TEST_SUITE_P(Frames, MalformedMessage,
    ::testing::Values(BadFrame { "Oversized", true,
                          [] {
                              auto f = frame(6, {});
                              f[0] = f[1] = f[2] = 0xff;
                              return f;
                          },
                          "exceeds the limit" },
        BadFrame { "UnknownType", true, [] { return frame(999, {}); }, "unknown message type 999" },
        BadFrame { "ReservedBits", true, [] { return frame(3, std::vector<std::uint8_t>(8), 1); }, "reserved" },
        BadFrame { "TruncatedBody", true, [] { return frame(3, std::vector<std::uint8_t>(5)); }, "truncated" },
        BadFrame { "TrailingBytes", true, [] { return frame(3, std::vector<std::uint8_t>(9)); }, "trailing" },
        BadFrame { "BadFamily", true,
            [] {
                return withFamily(TcpConnect { 1, 2, loopback4(1), loopback4(2) }, 9, 16);
            },
            "bad address family 9" },
        BadFrame { "MixedFamilies", true,
            [] {
                return encode(TcpConnect { 1, 2, loopback4(1), *Address::parse("::1", 80) });
            },
            "families differ" },
        BadFrame { "SocketIdReused", true,
            [] {
                return encode(UdpCreated { 1, loopback4(1) });
            },
            "is not new" },
        BadFrame { "NeverOpened", true,
            [] {
                return encode(UdpSend { 1, 42, loopback4(9), { 1 } });
            },
            "never opened" },
        BadFrame { "OtherProtocol", true, [] { return encode(TcpClosed { 1 }); }, "other protocol" },
        BadFrame { "ForTheProcess", true, [] { return encode(Welcome {}); }, "not for the broker" },
        BadFrame { "SecondHello", true,
            [] {
                return encode(Hello { kProtocolVersion, 1, "x" });
            },
            "second hello" },
        BadFrame { "BeforeHello", false,
            [] {
                return encode(UdpCreated { 1, loopback4(1) });
            },
            "expected hello" },
        BadFrame { "PathWithZero", false,
            [] {
                return encode(Hello { kProtocolVersion, 1, std::string("a\0b", 3) });
            },
            "zero byte" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokerTest, OtherProtocolVersionIsRefused)
{
    FakeProcess process(folder.path());
    process.send(Hello { kProtocolVersion + 1, 1, "/fake" });
    EXPECT_TRUE(process.waitEnded());
    EXPECT_TRUE(broker.all<Attached>().empty());
}

TEST_F(BrokerTest, ProcessIsNamedByItsCredentialsNotItsWord)
{
    FakeProcess process(folder.path());
    process.send(Hello { kProtocolVersion, 4242, "/claimed/path" });
    ASSERT_TRUE(process.next());
    const auto attached = broker.waitFor<Attached>();
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->pid, static_cast<std::uint32_t>(::getpid()));
    char self[4096] {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(attached->path, self);
}

TEST_F(BrokerTest, GoneProcessClosesItsSocketsThenDetaches)
{
    {
        FakeProcess process(folder.path());
        ASSERT_TRUE(process.hello());
        process.send(UdpCreated { 1, loopback4(4000) });
        broker.holdReplies();
        process.send(TcpConnect { 1, 2, loopback4(4001), loopback4(80) });
        ASSERT_TRUE(broker.waitFor<TcpConnectReported>());
    }
    ASSERT_TRUE(broker.waitFor<Detached>());
    // Every close before the detach.
    const auto closedUdp = broker.all<UdpCloseReported>();
    const auto closedTcp = broker.all<TcpCloseReported>();
    EXPECT_EQ(closedUdp.size(), 1u);
    EXPECT_EQ(closedTcp.size(), 1u);
}

TEST_F(BrokerTest, DroppedRepliesAnswerTheDefaults)
{
    broker.answerTcp([](const TcpConnectEvent&, TcpConnectReply&) {});
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply&) {});
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(TcpConnect { 1, 1, loopback4(4001), loopback4(80) });
    auto tcp = process.next();
    ASSERT_TRUE(tcp && std::holds_alternative<TcpVerdict>(*tcp));
    EXPECT_EQ(std::get<TcpVerdict>(*tcp).action, TcpAction::Allow);

    process.send(UdpCreated { 2, loopback4(4000) });
    process.send(UdpSend { 2, 2, loopback4(53), { 1, 2, 3 } });
    auto udp = process.next();
    ASSERT_TRUE(udp && std::holds_alternative<UdpVerdict>(*udp));
    EXPECT_EQ(std::get<UdpVerdict>(*udp).requestId, 2u);
    EXPECT_EQ(std::get<UdpVerdict>(*udp).action, UdpAction::Keep);
}

TEST_F(BrokerTest, SecondAnswerIsIgnored)
{
    broker.answerTcp([](const TcpConnectEvent&, TcpConnectReply& reply) {
        reply.block();
        reply.allow();
    });
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(TcpConnect { 1, 1, loopback4(4001), loopback4(80) });
    process.send(TcpConnect { 2, 2, loopback4(4002), loopback4(80) });
    for (std::uint64_t request : { 1u, 2u }) {
        auto verdict = process.next();
        ASSERT_TRUE(verdict && std::holds_alternative<TcpVerdict>(*verdict));
        EXPECT_EQ(std::get<TcpVerdict>(*verdict).requestId, request);
        EXPECT_EQ(std::get<TcpVerdict>(*verdict).action, TcpAction::Block);
    }
}

TEST_F(BrokerTest, PostsReachTheProcessUnderItsOwnSocketId)
{
    FakeProcess first(folder.path());
    FakeProcess second(folder.path());
    ASSERT_TRUE(first.hello());
    ASSERT_TRUE(second.hello());
    first.send(UdpCreated { 5, loopback4(4000) });
    second.send(UdpCreated { 5, loopback4(4001) });
    ASSERT_TRUE(broker.waitFor<UdpCreateReported>([](const auto& c) { return c.event.local.port == 4001; }));
    const auto created = broker.all<UdpCreateReported>();
    ASSERT_EQ(created.size(), 2u);
    // The broker's ids differ although the processes' own ids are the same.
    EXPECT_NE(created[0].event.socketId, created[1].event.socketId);
    const std::uint64_t id
        = created[1].event.local.port == 4001 ? created[1].event.socketId : created[0].event.socketId;

    const std::uint8_t payload[] = { 'h', 'i' };
    ASSERT_TRUE(broker.broker().postReceive(id, loopback4(53), payload));
    auto m = second.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostReceive>(*m));
    EXPECT_EQ(std::get<UdpPostReceive>(*m).socketId, 5u);
    EXPECT_EQ(std::get<UdpPostReceive>(*m).source, loopback4(53));
    ASSERT_TRUE(broker.broker().postSend(id, loopback4(54), payload));
    m = second.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m));
    EXPECT_EQ(std::get<UdpPostSend>(*m).remote, loopback4(54));

    second.send(UdpClosed { 5 });
    ASSERT_TRUE(broker.waitFor<UdpCloseReported>());
    EXPECT_FALSE(broker.broker().postReceive(id, loopback4(53), payload));
    EXPECT_FALSE(broker.broker().postSend(id, loopback4(53), payload));
    EXPECT_FALSE(broker.broker().postReceive(987654, loopback4(53), payload));
    // An address without a family would be refused by the process and end its channel.
    EXPECT_FALSE(broker.broker().postReceive(created[0].event.socketId, Address {}, payload));
    const std::vector<std::uint8_t> tooLarge(kMaxPayload + 1);
    EXPECT_FALSE(broker.broker().postReceive(created[0].event.socketId, loopback4(53), tooLarge));
}

// Past 8 MiB waiting for a process that stopped reading, posts are refused; what was taken
// reaches it whole and in order once it reads, the refused never, and it is taken again then.
TEST_F(BrokerTest, AProcessThatStopsReadingIsRefusedPastTheBoundAndGetsWhatWasTakenInOrder)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    const auto created = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(created);
    const auto numbered = [](std::size_t n) {
        std::vector<std::uint8_t> payload(kMaxPayload, static_cast<std::uint8_t>(n * 7));
        payload[0] = static_cast<std::uint8_t>(n);
        payload[1] = static_cast<std::uint8_t>(n >> 8);
        return payload;
    };
    constexpr std::size_t kAtLeast = 8 * 1024 * 1024 / (kHeaderSize + kMaxBodySize);
    std::size_t taken = 0;
    while (taken < 4 * kAtLeast && broker.broker().postReceive(created->event.socketId, loopback4(53), numbered(taken)))
        ++taken;
    ASSERT_GE(taken, kAtLeast);
    ASSERT_LT(taken, 4 * kAtLeast) << "never refused";
    const auto again = numbered(taken + 1);
    for (std::size_t n = 0; n <= taken; ++n) {
        if (n == taken)
            ASSERT_TRUE(broker.broker().postReceive(created->event.socketId, loopback4(54), again));
        auto m = process.next();
        ASSERT_TRUE(m && std::holds_alternative<UdpPostReceive>(*m)) << "datagram " << n;
        const auto& posted = std::get<UdpPostReceive>(*m);
        EXPECT_EQ(posted.source, loopback4(n == taken ? 54 : 53)) << "datagram " << n;
        ASSERT_EQ(posted.payload, n == taken ? again : numbered(n)) << "datagram " << n;
    }
}

TEST_F(BrokerTest, LateDatagramOfAClosedSocketGoesOutUnreported)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    process.send(UdpClosed { 1 });
    process.send(UdpSend { 9, 1, loopback4(53), { 1 } });
    auto m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpVerdict>(*m));
    EXPECT_EQ(std::get<UdpVerdict>(*m).action, UdpAction::Post);
    EXPECT_EQ(std::get<UdpVerdict>(*m).address, loopback4(53));
    EXPECT_TRUE(broker.all<UdpSendReported>().empty());
}

TEST_F(BrokerTest, AnswersAndFramesFromSeveralThreadsAtOnceReachTheProcessInOrderPerThread)
{
    constexpr std::size_t kThreads = 4;
    constexpr std::size_t kRequests = 400;
    broker.holdReplies();
    // Request i is answered by thread i % kThreads with port 10000 + i, in increasing i; with
    // `socketId`, the thread then posts the datagram { i % 256 } from port 20000 + i to it.
    const auto answerAll = [&](std::size_t count, std::uint64_t socketId) {
        std::vector<UdpSendReply> replies;
        for (std::size_t i = 0; i < count; ++i) {
            auto reply = broker.nextUdpReply();
            if (!reply)
                return false;
            replies.push_back(*reply);
        }
        std::atomic<bool> refused { false };
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (std::size_t i = t; i < replies.size(); i += kThreads) {
                    replies[i].post(loopback4(static_cast<std::uint16_t>(10000 + i)));
                    const std::uint8_t payload[] = { static_cast<std::uint8_t>(i) };
                    if (socketId
                        && !broker.broker().postReceive(socketId, loopback4(static_cast<std::uint16_t>(20000 + i)), payload))
                        refused = true;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        return !refused;
    };

    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    const auto created = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(created);
    for (std::uint64_t i = 0; i < kRequests; ++i)
        process.send(UdpSend { i + 1, 1, loopback4(53), { 1 } });
    ASSERT_TRUE(answerAll(kRequests, created->event.socketId));
    // Each thread's answers and datagrams arrive as it handed them over: answer, datagram, next
    // answer, and so on, none missing and none twice.
    std::array<std::size_t, kThreads> stepsOfThread {};
    for (std::size_t n = 0; n < 2 * kRequests; ++n) {
        auto m = process.next();
        ASSERT_TRUE(m) << "message " << n;
        std::size_t i = 0;
        std::size_t step = 0;
        if (const auto* verdict = std::get_if<UdpVerdict>(&*m)) {
            ASSERT_GE(verdict->requestId, 1u);
            ASSERT_LE(verdict->requestId, kRequests);
            i = verdict->requestId - 1;
            step = 2 * (i / kThreads);
            EXPECT_EQ(verdict->action, UdpAction::Post);
            EXPECT_EQ(verdict->address, loopback4(static_cast<std::uint16_t>(10000 + i)));
        } else {
            const auto* posted = std::get_if<UdpPostReceive>(&*m);
            ASSERT_TRUE(posted) << "message " << n;
            ASSERT_GE(posted->source.port, 20000);
            ASSERT_LT(posted->source.port, 20000 + kRequests);
            i = posted->source.port - 20000u;
            step = 2 * (i / kThreads) + 1;
            EXPECT_EQ(posted->socketId, 1u);
            EXPECT_EQ(posted->payload, std::vector<std::uint8_t> { static_cast<std::uint8_t>(i) });
        }
        EXPECT_EQ(stepsOfThread[i % kThreads], step) << "thread " << i % kThreads << " at message " << n;
        stepsOfThread[i % kThreads] = step + 1;
    }

    // A channel that ends while answers are on their way takes them with it; the next one is
    // answered as before.
    FakeProcess leaving(folder.path());
    ASSERT_TRUE(leaving.hello());
    leaving.send(UdpCreated { 1, loopback4(4001) });
    for (std::uint64_t i = 0; i < kRequests; ++i)
        leaving.send(UdpSend { i + 1, 1, loopback4(53), { 1 } });
    std::vector<UdpSendReply> replies;
    for (std::size_t i = 0; i < kRequests; ++i) {
        auto reply = broker.nextUdpReply();
        ASSERT_TRUE(reply);
        replies.push_back(*reply);
    }
    std::thread closer([&] { leaving.closeChannel(); });
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&replies, t] {
            for (std::size_t i = t; i < replies.size(); i += kThreads)
                replies[i].keep();
        });
    }
    closer.join();
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(broker.waitFor<UdpCloseReported>());

    FakeProcess next(folder.path());
    ASSERT_TRUE(next.hello());
    next.send(UdpCreated { 1, loopback4(4002) });
    next.send(UdpSend { 7, 1, loopback4(53), { 1 } });
    ASSERT_TRUE(answerAll(1, 0));
    auto m = next.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpVerdict>(*m));
    EXPECT_EQ(std::get<UdpVerdict>(*m).requestId, 7u);
}

bool loggedWith(TestBroker& broker, const std::string& text)
{
    for (const auto& line : broker.logLines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The kinds of the events so far, attaches and detaches left out.
std::vector<std::size_t> socketEventKinds(TestBroker& broker)
{
    std::vector<std::size_t> kinds;
    for (const auto& e : broker.history()) {
        if (!std::holds_alternative<Attached>(e) && !std::holds_alternative<Detached>(e))
            kinds.push_back(e.index());
    }
    return kinds;
}

const std::size_t kCreated = Event(UdpCreateReported {}).index();
const std::size_t kConnected = Event(UdpConnectReported {}).index();
const std::size_t kSent = Event(UdpSendReported {}).index();
const std::size_t kClosed = Event(UdpCloseReported {}).index();

TEST_F(BrokerTest, AfterItsOfferTheProcessesFramesComeFromTheRingInOrder)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    ring.put(UdpConnected { 1, loopback4(53) });
    ring.put(UdpSend { 5, 1, loopback4(53), { 1, 2, 3 } });
    // Answers still come over the socket.
    const auto verdict = process.next();
    ASSERT_TRUE(verdict && std::holds_alternative<UdpVerdict>(*verdict));
    EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, 5u);
    // With nothing left to read the broker sleeps; the next frame wakes it.
    ASSERT_TRUE(ring.waitUntilAsleep());
    EXPECT_TRUE(ring.put(UdpClosed { 1 }));
    ASSERT_TRUE(broker.waitFor<UdpCloseReported>());
    EXPECT_EQ(socketEventKinds(broker), (std::vector<std::size_t> { kCreated, kConnected, kSent, kClosed }));
    EXPECT_TRUE(loggedWith(broker, "writes through a ring"));
}

TEST_F(BrokerTest, WhatTheRingHeldWhenTheProcessWentIsStillHandled)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    ASSERT_TRUE(ring.waitUntilAsleep());
    // Never signalled: only the end of the channel makes the broker look.
    ring.put(encode(UdpConnected { 1, loopback4(53) }), false);
    process.closeChannel();
    ASSERT_TRUE(broker.waitFor<Detached>());
    EXPECT_EQ(socketEventKinds(broker), (std::vector<std::size_t> { kCreated, kConnected, kClosed }));
}

// While the broker's thread is busy the ring fills up; the writer waiting for room is woken as
// soon as the broker reads on, and every frame is answered, in order.
TEST_F(BrokerTest, AWriterWaitingForRoomIsWokenWhenTheBrokerReadsOn)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false, release = false;
    broker.answerUdp([&](const UdpDatagramEvent& event, UdpSendReply& reply) {
        if (event.payload.front() == 0) {
            std::unique_lock lock(mutex);
            busy = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        }
        reply.keep();
    });
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    FakeRing ring;
    ring.offer(process);
    ring.put(UdpSend { 1, 1, loopback4(53), { 0 } });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return busy; }));
    }
    const std::vector<std::uint8_t> payload(1000, 1);
    std::uint64_t request = 2;
    const auto size = static_cast<std::uint32_t>(encodeUdpSend(request, 1, loopback4(53), payload).size());
    for (; ring.writer->room() >= size; ++request)
        ring.put(encodeUdpSend(request, 1, loopback4(53), payload));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    });
    const auto before = std::chrono::steady_clock::now();
    ring.writer->waitForRoom(size, std::chrono::seconds(20));
    const auto waited = std::chrono::steady_clock::now() - before;
    releaser.join();
    ASSERT_GE(ring.writer->room(), size);
    EXPECT_LT(waited, std::chrono::seconds(10)) << "woken when the broker read, not at the wait's end";
    ring.put(encodeUdpSend(request, 1, loopback4(53), payload));
    for (std::uint64_t expected = 1; expected <= request; ++expected) {
        const auto verdict = process.next();
        ASSERT_TRUE(verdict && std::holds_alternative<UdpVerdict>(*verdict)) << expected;
        EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, expected);
    }
}

struct BadRing {
    const char* name;
    std::function<void(FakeProcess&)> offer;
    const char* reason; // part of the logged reason
};

void PrintTo(const BadRing& ring, std::ostream* os)
{
    *os << ring.name;
}

class MalformedRing : public BrokerTest, public ::testing::WithParamInterface<BadRing> { };

// The ring's memory and descriptors are the process's to make: whatever it offers or writes
// there, the broker checks before it maps or believes it, and ends only that channel.
TEST_P(MalformedRing, EndsOnlyThatChannelWithTheReasonLogged)
{
    FakeProcess good(folder.path());
    ASSERT_TRUE(good.hello());
    FakeRing goodRing;
    goodRing.offer(good);

    FakeProcess bad(folder.path());
    ASSERT_TRUE(bad.hello());
    bad.send(UdpCreated { 1, loopback4(4001) });
    GetParam().offer(bad);
    EXPECT_TRUE(bad.waitEnded());
    EXPECT_TRUE(loggedWith(broker, GetParam().reason)) << "no log line with \"" << GetParam().reason << "\"";
    EXPECT_TRUE(loggedWith(broker, "malformed message"));
    EXPECT_TRUE(broker.waitFor<UdpCloseReported>());

    goodRing.put(TcpConnect { 7, 2, loopback4(4002), loopback4(80) });
    const auto verdict = good.next();
    ASSERT_TRUE(verdict);
    ASSERT_TRUE(std::holds_alternative<TcpVerdict>(*verdict));
    EXPECT_EQ(std::get<TcpVerdict>(*verdict).requestId, 7u);
}

INSTANTIATE_TEST_SUITE_P(Offers, MalformedRing,
    ::testing::Values(BadRing { "NoDescriptors", [](FakeProcess& p) { p.send(RingOffer { kRingCapacity }); },
                          "without its memory and eventfd" },
        BadRing { "OnlyTheMemory",
            [](FakeProcess& p) {
                FakeRing ring;
                p.sendWithDescriptors(encode(RingOffer { kRingCapacity }), { ring.memory });
            },
            "without its memory and eventfd" },
        BadRing { "UnusableCapacity",
            [](FakeProcess& p) {
                FakeRing ring;
                p.sendWithDescriptors(encode(RingOffer { 1000 }), { ring.memory, ring.wake });
            },
            "capacity 1000 is not usable" },
        BadRing { "CanShrink",
            [](FakeProcess& p) {
                FakeRing ring(kRingCapacity, false);
                ring.offer(p);
            },
            "not sealed against shrinking" },
        BadRing { "SmallerThanOffered",
            [](FakeProcess& p) {
                FakeRing ring(kRingCapacity, true, ringBytes(kRingCapacity) - 4096);
                ring.offer(p);
            },
            "not of the offered size" },
        BadRing { "WakeUpIsAPipe",
            [](FakeProcess& p) {
                FakeRing ring;
                int pipe[2];
                ASSERT_EQ(::pipe(pipe), 0);
                p.sendWithDescriptors(encode(RingOffer { kRingCapacity }), { ring.memory, pipe[0] });
                ::close(pipe[0]);
                ::close(pipe[1]);
            },
            "not an eventfd" },
        BadRing { "SecondOffer",
            [](FakeProcess& p) {
                FakeRing first, second;
                first.offer(p);
                second.offer(p);
            },
            "second ring offer" },
        BadRing { "WriterPositionBeyondTheCapacity",
            [](FakeProcess& p) {
                FakeRing ring;
                ring.offer(p);
                std::atomic_ref<std::uint32_t>(ring.word(0)).store(kRingCapacity + 1);
                ring.wakeReader();
            },
            "ring position beyond its capacity" },
        BadRing { "OversizedFrameInTheRing",
            [](FakeProcess& p) {
                FakeRing ring;
                ring.offer(p);
                auto f = frame(6, {});
                f[0] = f[1] = f[2] = 0xff;
                ring.put(f);
                ring.wakeReader();
            },
            "exceeds the limit" },
        BadRing { "MessageForTheProcessInTheRing",
            [](FakeProcess& p) {
                FakeRing ring;
                ring.offer(p);
                ring.put(Welcome {});
                ring.wakeReader();
            },
            "not for the broker" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokerStart, ReplacesAStaleSocketAndRefusesALiveOneOrAFile)
{
    SocketFolder folder;
    {
        TestBroker first(folder.path());
        ASSERT_TRUE(first.start());
        TestBroker second(folder.path());
        EXPECT_FALSE(second.start());
        struct stat st { };
        ASSERT_EQ(::stat(folder.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // A socket file that nobody listens on any more.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, folder.path().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    {
        TestBroker broker(folder.path());
        EXPECT_TRUE(broker.start());
    }
    std::ofstream(folder.path("file")) << "keep";
    TestBroker broker(folder.path("file"));
    EXPECT_FALSE(broker.start());
    std::ifstream kept(folder.path("file"));
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "keep");
}

} // namespace
