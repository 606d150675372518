// The broker against fake hooked processes that speak the channel's protocol directly: the
// messages, the replies, the posts and the broker's start.
#include "platform/BrokerFakes.h"
#include "platform/ProgramSocket.h"

#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

using namespace brokertest;

namespace {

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

struct RefusedFrame {
    const char* name;
    Message message;
    const char* reason; // part of the logged reason
    std::optional<Message> answer; // what the process is told, when it waits for an answer
};

void PrintTo(const RefusedFrame& frame, std::ostream* os)
{
    *os << frame.name;
}

class RefusedMessage : public BrokerTest, public ::testing::WithParamInterface<RefusedFrame> { };

// A message about one socket that cannot be taken is refused, logged, and what waits for it goes
// on unchanged; the process's other sockets stay captured on the same channel.
TEST_P(RefusedMessage, IsRefusedForThatSocketOnlyAndTheChannelStays)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4001) });
    process.send(GetParam().message);
    if (GetParam().answer) {
        const auto answer = process.next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(encode(*answer), encode(*GetParam().answer));
    }

    process.send(UdpSend { 7, 1, loopback4(9), { 1 } });
    const auto verdict = process.next();
    ASSERT_TRUE(verdict);
    ASSERT_TRUE(std::holds_alternative<UdpVerdict>(*verdict));
    EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, 7u);
    // Answered after the refused one was handled.
    EXPECT_TRUE(loggedWith(broker, GetParam().reason)) << "no log line with \"" << GetParam().reason << "\"";
    EXPECT_EQ(broker.all<UdpSendReported>().size(), 1u) << "the datagram of the open socket was the client's";
    EXPECT_TRUE(broker.all<UdpCloseReported>().empty());
    EXPECT_TRUE(broker.all<Detached>().empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, RefusedMessage,
    ::testing::Values(RefusedFrame { "MixedFamilies", TcpConnect { 1, 2, loopback4(1), *Address::parse("::1", 80) },
                          "families differ", TcpVerdict { 1, TcpAction::Allow, {} } },
        RefusedFrame { "TcpSocketIdInUse", TcpConnect { 1, 1, loopback4(1), loopback4(80) }, "is not new",
            TcpVerdict { 1, TcpAction::Allow, {} } },
        RefusedFrame { "UdpSocketIdInUse", UdpCreated { 1, loopback4(1) }, "is not new", std::nullopt },
        RefusedFrame { "NeverOpened", UdpSend { 1, 42, loopback4(9), { 1 } }, "never opened",
            UdpVerdict { 1, UdpAction::Post, loopback4(9) } },
        RefusedFrame { "OtherProtocol", TcpClosed { 1 }, "other protocol", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// The threads of a process take socket ids in one order and may report them in another: every id
// not in use opens a socket.
TEST_F(BrokerTest, SocketIdsOpenInAnyOrder)
{
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 11, loopback4(4011) });
    process.send(UdpCreated { 10, loopback4(4010) });
    process.send(TcpConnect { 1, 13, loopback4(4013), loopback4(80) });
    process.send(TcpConnect { 2, 12, loopback4(4012), loopback4(80) });
    for (const std::uint64_t request : { 1u, 2u }) {
        const auto verdict = process.next();
        ASSERT_TRUE(verdict);
        ASSERT_TRUE(std::holds_alternative<TcpVerdict>(*verdict));
        EXPECT_EQ(std::get<TcpVerdict>(*verdict).requestId, request);
    }
    process.send(UdpSend { 3, 10, loopback4(9), { 1 } });
    process.send(UdpSend { 4, 11, loopback4(9), { 2 } });
    for (const std::uint64_t request : { 3u, 4u }) {
        const auto verdict = process.next();
        ASSERT_TRUE(verdict);
        ASSERT_TRUE(std::holds_alternative<UdpVerdict>(*verdict));
        EXPECT_EQ(std::get<UdpVerdict>(*verdict).requestId, request);
    }
    EXPECT_EQ(broker.all<UdpCreateReported>().size(), 2u);
    EXPECT_EQ(broker.all<TcpConnectReported>().size(), 2u);
    EXPECT_EQ(broker.all<UdpSendReported>().size(), 2u);
    EXPECT_FALSE(loggedWith(broker, "malformed"));
}

// A process of another protocol version, whatever the layout of the rest of its Hello, is told
// the broker's version (every version reads a Welcome's version) and never attached; the log
// says so once a process, however often it asks again.
TEST_F(BrokerTest, AProcessOfAnotherProtocolVersionIsToldTheBrokersOnce)
{
    // The previous version's Hello had no field after the path; a later one may have more.
    auto older = encode(Hello { 5, 1, "/old/game" });
    older.resize(older.size() - 8);
    older[0] = static_cast<std::uint8_t>(older.size() - kHeaderSize);
    auto newer = encode(Hello { kProtocolVersion + 1, 1, "/new/game" });
    newer.insert(newer.end(), { 1, 2, 3 });
    newer[0] = static_cast<std::uint8_t>(newer.size() - kHeaderSize);
    for (const auto& [name, hello] :
        { std::pair { "older", older }, std::pair { "older, asking again", older }, std::pair { "newer", newer } }) {
        SCOPED_TRACE(name);
        FakeProcess process(folder.path());
        process.sendBytes(hello);
        const auto answer = process.next();
        ASSERT_TRUE(answer);
        ASSERT_TRUE(std::holds_alternative<Welcome>(*answer));
        EXPECT_EQ(std::get<Welcome>(*answer).version, kProtocolVersion);
    }
    EXPECT_TRUE(loggedWith(broker,
        "process " + std::to_string(::getpid()) + " speaks protocol version 5, not " + std::to_string(kProtocolVersion)
            + "; it runs uncaptured"));
    const auto lines = broker.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("speaks protocol version") != std::string::npos; }),
        1)
        << "said once a process: " << ::testing::PrintToString(lines);
    EXPECT_FALSE(loggedWith(broker, "malformed"));
    EXPECT_TRUE(broker.all<Attached>().empty());
}

// Channels connected by a child process and handed to the test, as a process hands a socket on:
// the child stays (in a network namespace of its own when asked), or is gone before the Hello.
class ChannelsOfAChild {
public:
    enum class Child { Stays, InItsOwnNetwork, Gone };
    static constexpr int kChannels = 2;

    ChannelsOfAChild(const std::string& path, Child kind)
    {
        int pair[2] = { -1, -1 };
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return;
        const sockaddr_un address = unixSocketAddress(path);
        // Only system calls in the child: the test's threads are not there.
        child = ::fork();
        if (child == 0) {
            ::close(pair[0]);
            if (kind == Child::InItsOwnNetwork && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
                ::_exit(3);
            int s[kChannels];
            for (int& one : s) {
                one = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (::connect(one, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                    ::_exit(4);
            }
            Passing passing;
            cmsghdr* c = CMSG_FIRSTHDR(&passing.message);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(sizeof s);
            std::memcpy(CMSG_DATA(c), s, sizeof s);
            if (::sendmsg(pair[1], &passing.message, 0) != 1)
                ::_exit(5);
            // Until the test lets go of its end.
            if (kind != Child::Gone)
                (void)!::read(pair[1], &passing.byte, 1);
            ::_exit(0);
        }
        ::close(pair[1]);
        hold = pair[0];
        Passing passing;
        if (child > 0 && ::recvmsg(hold, &passing.message, MSG_CMSG_CLOEXEC) == 1 && CMSG_FIRSTHDR(&passing.message))
            std::memcpy(channels, CMSG_DATA(CMSG_FIRSTHDR(&passing.message)), sizeof channels);
        if (kind == Child::Gone)
            reap();
    }
    ~ChannelsOfAChild()
    {
        for (const int fd : channels)
            ::close(fd);
        ::close(hold);
        reap();
    }
    // A channel for a FakeProcess to take; -1 when the child could not make them (its exit code
    // says why: 3, no network namespace of its own here).
    int take(int which) { return std::exchange(channels[which], -1); }
    int exitCode()
    {
        reap();
        return status;
    }

private:
    // One byte, with the channels' descriptors beside it.
    struct Passing {
        Passing()
        {
            message.msg_iov = &iov;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
        }
        char byte = 0;
        iovec iov { &byte, 1 };
        alignas(cmsghdr) char control[CMSG_SPACE(kChannels * sizeof(int))] {};
        msghdr message {};
    };

    void reap()
    {
        int raw = 0;
        if (child > 0 && ::waitpid(child, &raw, 0) == child)
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        child = -1;
    }
    pid_t child = -1;
    int hold = -1;
    int channels[kChannels] = { -1, -1 };
    int status = -1;
};

// The broker asks the kernel which network namespace a process runs in (by the credentials it
// connected with), whatever its Hello says: one of its own is welcomed, one of another is
// refused, and one it cannot tell (the process that connected is gone) is refused as such. A
// refusal is logged once a process, however often it asks. Both are a program of an earlier run
// knocking at a new client, which is expected: the log has them, the terminal does not (the
// program's own stderr says what to do; an unreadable /proc/<pid>/ns/net said "Permission
// denied" in the client's terminal).
TEST_F(BrokerTest, OnlyProcessesTheKernelPutsInItsOwnNetworkNamespaceAreWelcomed)
{
    using Child = ChannelsOfAChild::Child;
    struct Case {
        const char* name;
        Child child;
        std::optional<Refusal> refusal;
        const char* logged;
    };
    for (const Case& c : { Case { "its own", Child::Stays, std::nullopt, "" },
             Case { "another", Child::InItsOwnNetwork, Refusal::OtherNetwork, "it runs in another network namespace" },
             Case { "gone", Child::Gone, Refusal::UnknownNetwork,
                 "cannot tell which network namespace it runs in (/proc/" } }) {
        SCOPED_TRACE(c.name);
        ChannelsOfAChild opened(folder.path(), c.child);
        for (int ask = 0; ask < ChannelsOfAChild::kChannels; ++ask) {
            SCOPED_TRACE(ask == 0 ? "first" : "asking again");
            const auto attachedBefore = broker.all<Attached>().size();
            FakeProcess process(opened.take(ask));
            if (!process.connected && opened.exitCode() == 3)
                GTEST_SKIP() << "no network namespace of its own for a process here";
            ASSERT_TRUE(process.connected) << "the child's exit code " << opened.exitCode();
            // The process's own word, which the last version took, is not.
            process.send(Hello { kProtocolVersion, 1, "/fake/game", 0 });
            const auto answer = process.next();
            ASSERT_TRUE(answer);
            if (!c.refusal) {
                EXPECT_TRUE(std::holds_alternative<Welcome>(*answer));
                EXPECT_TRUE(broker.waitFor<Attached>());
                continue;
            }
            ASSERT_TRUE(std::holds_alternative<Refused>(*answer));
            EXPECT_EQ(std::get<Refused>(*answer).reason, *c.refusal);
            EXPECT_TRUE(loggedWith(broker, c.logged)) << ::testing::PrintToString(broker.logLines());
            EXPECT_EQ(broker.levelOf(c.logged), BrokerLogLevel::Info);
            // Asked anything now, it is a process the broker never took on.
            process.send(UdpCreated { 1, loopback4(4000) });
            EXPECT_TRUE(process.waitEnded());
            EXPECT_EQ(broker.all<Attached>().size(), attachedBefore);
            EXPECT_TRUE(broker.all<UdpCreateReported>().empty());
        }
    }
    const auto lines = broker.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("refused process") != std::string::npos; }),
        2)
        << "logged once a process: " << ::testing::PrintToString(lines);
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

// A request id the process already waits on ends its channel, also when the memory of answered
// requests is there to take; an id answered before may come again.
TEST_F(BrokerTest, ARequestIdTheProcessWaitsOnEndsItsChannelAndAnAnsweredOneMayComeAgain)
{
    broker.holdReplies();
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    const auto ask = [&](std::uint64_t request) {
        process.send(UdpSend { request, 1, loopback4(53), { static_cast<std::uint8_t>(request) } });
        return broker.nextUdpReply();
    };
    auto first = ask(1);
    auto second = ask(2);
    ASSERT_TRUE(first && second);
    first->post(loopback4(7000));
    second->post(loopback4(7000));
    auto again = ask(1);
    ASSERT_TRUE(again);
    for (const std::uint64_t request : { 1, 2 }) {
        const auto m = process.next();
        ASSERT_TRUE(m && std::holds_alternative<UdpVerdict>(*m));
        EXPECT_EQ(std::get<UdpVerdict>(*m).requestId, request);
    }

    process.send(UdpSend { 1, 1, loopback4(53), { 9 } });
    EXPECT_TRUE(process.waitEnded());
    EXPECT_TRUE(loggedWith(broker, "request id 1 is already waiting"));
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
    // The two channels are read in either order.
    for (const std::uint16_t port : { 4000, 4001 })
        ASSERT_TRUE(broker.waitFor<UdpCreateReported>([port](const auto& c) { return c.event.local.port == port; }));
    const auto created = broker.all<UdpCreateReported>();
    ASSERT_EQ(created.size(), 2u);
    // The broker's ids differ although the processes' own ids are the same.
    EXPECT_NE(created[0].event.socketId, created[1].event.socketId);
    const std::uint64_t id
        = created[1].event.local.port == 4001 ? created[1].event.socketId : created[0].event.socketId;
    const std::uint64_t otherId
        = created[0].event.socketId == id ? created[1].event.socketId : created[0].event.socketId;

    const std::uint8_t payload[] = { 'h', 'i' };
    ASSERT_TRUE(broker.broker().postSend(id, loopback4(54), payload));
    auto m = second.next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m));
    EXPECT_EQ(std::get<UdpPostSend>(*m).socketId, 5u);
    EXPECT_EQ(std::get<UdpPostSend>(*m).remote, loopback4(54));
    EXPECT_EQ(std::get<UdpPostSend>(*m).payload, std::vector<std::uint8_t>(payload, payload + 2));
    EXPECT_FALSE(first.anythingWaiting());

    second.send(UdpClosed { 5 });
    ASSERT_TRUE(broker.waitFor<UdpCloseReported>());
    const std::vector<std::uint8_t> tooLarge(kMaxPayload + 1);
    struct Refusal {
        const char* name;
        std::uint64_t socketId;
        Address address;
        std::span<const std::uint8_t> payload;
    };
    for (const Refusal& r :
        { Refusal { "closed", id, loopback4(53), payload }, Refusal { "never opened", 987654, loopback4(53), payload },
            // An address without a family would be refused by the process and end its channel.
            Refusal { "no family", otherId, Address {}, payload },
            Refusal { "too large", otherId, loopback4(53), tooLarge } }) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(broker.broker().postSend(r.socketId, r.address, r.payload));
        EXPECT_FALSE(broker.broker().postReceive(r.socketId, r.address, r.payload));
    }
    // A socket bound to an IPv4 address hears no IPv6 server.
    EXPECT_FALSE(broker.broker().postReceive(otherId, *Address::parse("::1", 53), payload));
}

struct DeliveredCase {
    const char* name;
    const char* bound; // where the program's socket is bound
    Address source; // the server postReceive names
    std::optional<Address> connectedTo; // the socket's kernel connect
};

void PrintTo(const DeliveredCase& c, std::ostream* os)
{
    *os << c.name;
}

class PostReceive : public BrokerTest, public ::testing::WithParamInterface<DeliveredCase> { };

// What the client delivers is written into the program's socket itself, not on the channel: the
// socket reads each datagram whole, in order, from the server's address and port. The socket is
// found where the process reported it bound, or where its connect bound it.
TEST_P(PostReceive, PutsTheDatagramInTheSocketFromTheClaimedSource)
{
    const auto& c = GetParam();
    ProgramSocket program(c.bound);
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    // Reported as the library reports it: bound before its first report, then connected.
    process.send(UdpCreated { 1, program.local() });
    if (c.connectedTo) {
        ASSERT_TRUE(program.connect(*c.connectedTo));
        process.send(UdpConnected { 1, *c.connectedTo, program.local() });
        ASSERT_TRUE(broker.waitFor<UdpConnectReported>());
    }
    const auto created = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(created);
    const std::vector<std::vector<std::uint8_t>> payloads { bytes("first"), std::vector<std::uint8_t>(1401, 0xA5), {},
        bytes("last") };
    for (const auto& payload : payloads)
        ASSERT_TRUE(broker.broker().postReceive(created->event.socketId, c.source, payload));
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        const auto got = program.receive();
        ASSERT_TRUE(got) << "datagram " << i;
        EXPECT_EQ(got->source, *c.source.forSocketFamily(program.family())) << "datagram " << i;
        EXPECT_EQ(got->payload, payloads[i]) << "datagram " << i;
    }
    // Nothing of it on the channel: the next frame the process reads answers its next question.
    process.send(TcpConnect { 9, 2, loopback4(4002), loopback4(80) });
    const auto m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<TcpVerdict>(*m));
    EXPECT_EQ(std::get<TcpVerdict>(*m).requestId, 9u);
}

INSTANTIATE_TEST_SUITE_P(Sockets, PostReceive,
    ::testing::Values(DeliveredCase { "Ipv4Loopback", "127.0.0.1", loopback4(7777) },
        DeliveredCase { "Ipv4FromAnotherAddress", "127.0.0.1", *Address::parse("127.0.0.9", 7777) },
        DeliveredCase { "Ipv4Wildcard", "0.0.0.0", *Address::parse("127.0.0.9", 7777) },
        DeliveredCase { "Ipv6Loopback", "::1", *Address::parse("::1", 7777) },
        DeliveredCase { "DualStackIpv4Source", "::", *Address::parse("127.0.0.9", 7777) },
        DeliveredCase { "DualStackIpv4MappedSource", "::", *Address::parse("::ffff:127.0.0.9", 7777) },
        DeliveredCase { "DualStackIpv6Source", "::", *Address::parse("::1", 7777) },
        DeliveredCase {
            "ConnectedToTheSource", "0.0.0.0", *Address::parse("127.0.0.9", 7777), *Address::parse("127.0.0.9", 7777) },
        DeliveredCase { "Ipv6ConnectedToTheSource", "::", *Address::parse("::1", 7777), *Address::parse("::1", 7777) }),
    [](const auto& info) { return std::string(info.param.name); });

struct ArrivalCase {
    const char* name;
    // How the client answers, when it is asked; none: it keeps the reply and lets it go unanswered.
    std::function<void(ArrivalReply&)> answer;
    ArrivalVerdict expected; // its request id aside
};

void PrintTo(const ArrivalCase& c, std::ostream* os)
{
    *os << c.name;
}

class Arrival : public BrokerTest, public ::testing::WithParamInterface<ArrivalCase> { };

// A reader that waits for the client's word on a datagram that arrived from the network gets the
// client's answer, or a Pass when the client lets the question go unanswered.
TEST_P(Arrival, IsAnsweredAsTheClientSays)
{
    std::vector<ArrivalReply> kept;
    broker.answerArrivals([&](const UdpDatagramEvent&, ArrivalReply& reply) {
        if (GetParam().answer)
            GetParam().answer(reply);
        else
            kept.push_back(reply);
    });
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, loopback4(4000) });
    process.send(UdpArrived { 41, 1, loopback4(53), bytes("query") });
    const auto reported = broker.waitFor<UdpArriveReported>();
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->source, loopback4(53));
    EXPECT_EQ(reported->payload, "query");
    EXPECT_TRUE(reported->awaited);
    if (!GetParam().answer) {
        // The broker's thread is done with the event once the next one is reported.
        process.send(UdpClosed { 1 });
        ASSERT_TRUE(broker.waitFor<UdpCloseReported>());
        broker.answerArrivals({});
        kept.clear();
    }
    const auto m = process.next();
    ASSERT_TRUE(m && std::holds_alternative<ArrivalVerdict>(*m));
    auto expected = GetParam().expected;
    expected.requestId = 41;
    EXPECT_EQ(encode(*m), encode(expected));
}

INSTANTIATE_TEST_SUITE_P(Answers, Arrival,
    ::testing::Values(
        ArrivalCase { "Pass", [](ArrivalReply& r) { r.pass(); }, { 0, ArrivalAction::Pass, false, {}, {} } },
        ArrivalCase { "Drop", [](ArrivalReply& r) { r.drop(); }, { 0, ArrivalAction::Drop, false, {}, {} } },
        ArrivalCase { "Replace",
            [](ArrivalReply& r) {
                const auto rewritten = bytes("rewritten");
                r.replace(*Address::parse("::1", 5353), rewritten);
            },
            { 0, ArrivalAction::Replace, false, *Address::parse("::1", 5353), bytes("rewritten") } },
        ArrivalCase { "AnsweredTwice",
            [](ArrivalReply& r) {
                r.drop();
                r.pass();
            },
            { 0, ArrivalAction::Drop, false, {}, {} } },
        ArrivalCase { "Unanswered", {}, { 0, ArrivalAction::Pass, false, {}, {} } }),
    [](const auto& info) { return std::string(info.param.name); });

// What the client does not ask about: a datagram from a source it delivered to the socket from is
// passed at once as carried (so that the reader asks no more about that source), named in either
// IPv4 form; a copy nobody waits for is reported and never answered; one of a socket closed
// meanwhile is the reader's.
TEST_F(BrokerTest, AnArrivalTheClientNeedNotJudgeIsNotAskedAbout)
{
    broker.answerArrivals([](const UdpDatagramEvent&, ArrivalReply& reply) { reply.drop(); });
    ProgramSocket program("::");
    FakeProcess process(folder.path());
    ASSERT_TRUE(process.hello());
    process.send(UdpCreated { 1, program.local() });
    process.send(UdpCreated { 2, loopback4(4001) });
    const auto created = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(created);
    const Address server = *Address::parse("127.0.0.9", 7777);
    ASSERT_TRUE(broker.broker().postReceive(created->event.socketId, server, bytes("delivered")));
    ASSERT_TRUE(program.receive());

    const auto verdictOf = [&](std::uint64_t requestId) -> std::optional<ArrivalVerdict> {
        const auto m = process.next();
        if (!m || !std::holds_alternative<ArrivalVerdict>(*m))
            return std::nullopt;
        EXPECT_EQ(std::get<ArrivalVerdict>(*m).requestId, requestId);
        return std::get<ArrivalVerdict>(*m);
    };
    for (const Address& named : { server, *server.forSocketFamily(AF_INET6) }) {
        SCOPED_TRACE(named.toString());
        process.send(UdpArrived { 7, 1, named, bytes("delivered") });
        const auto verdict = verdictOf(7);
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->action, ArrivalAction::Pass);
        EXPECT_TRUE(verdict->carried);
    }
    EXPECT_TRUE(broker.all<UdpArriveReported>().empty()) << "the client was not asked";

    // A copy: reported, and nothing comes back even though the client would drop it.
    process.send(UdpArrived { 0, 1, loopback4(53), bytes("copy") });
    process.send(UdpClosed { 2 });
    process.send(UdpArrived { 8, 2, loopback4(53), bytes("late") });
    const auto late = verdictOf(8);
    ASSERT_TRUE(late) << "the copy had no answer";
    EXPECT_EQ(late->action, ArrivalAction::Pass);
    EXPECT_FALSE(late->carried);
    const auto reported = broker.all<UdpArriveReported>();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().payload, "copy");
    EXPECT_FALSE(reported.front().awaited);
    EXPECT_FALSE(loggedWith(broker, "malformed"));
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
    while (taken < 4 * kAtLeast && broker.broker().postSend(created->event.socketId, loopback4(53), numbered(taken)))
        ++taken;
    ASSERT_GE(taken, kAtLeast);
    ASSERT_LT(taken, 4 * kAtLeast) << "never refused";
    const auto again = numbered(taken + 1);
    for (std::size_t n = 0; n <= taken; ++n) {
        if (n == taken)
            ASSERT_TRUE(broker.broker().postSend(created->event.socketId, loopback4(54), again));
        auto m = process.next();
        ASSERT_TRUE(m && std::holds_alternative<UdpPostSend>(*m)) << "datagram " << n;
        const auto& posted = std::get<UdpPostSend>(*m);
        EXPECT_EQ(posted.remote, loopback4(n == taken ? 54 : 53)) << "datagram " << n;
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
    // `socketId`, the thread then has the process send the datagram { i % 256 } to port 20000 + i.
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
                        && !broker.broker().postSend(
                            socketId, loopback4(static_cast<std::uint16_t>(20000 + i)), payload))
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
            const auto* posted = std::get_if<UdpPostSend>(&*m);
            ASSERT_TRUE(posted) << "message " << n;
            ASSERT_GE(posted->remote.port, 20000);
            ASSERT_LT(posted->remote.port, 20000 + kRequests);
            i = posted->remote.port - 20000u;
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
    const sockaddr_un address = unixSocketAddress(folder.path());
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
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
