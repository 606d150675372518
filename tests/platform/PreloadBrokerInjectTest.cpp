// The broker delivering datagrams through the inject ring a process offers: into the ring with
// the marker sent from the process's own injector; over the channel wherever the socket's slot
// does not allow it; the order across the two ways; the Keep answers it held back riding along;
// and bad offers.
#include "platform/BrokerFakes.h"

#include "nfapi/preload/InjectRing.h"

#include <netinet/in.h>

using namespace brokertest;

namespace {

constexpr std::uint64_t kToken = 0x1122334455667788;

// A UDP socket bound to a loopback address.
struct BoundUdp {
    explicit BoundUdp(int family = AF_INET, int type = SOCK_DGRAM)
    {
        fd = ::socket(family, type | SOCK_CLOEXEC, 0);
        const Address any = family == AF_INET ? loopback4(0) : *Address::parse("::1", 0);
        sockaddr_storage storage {};
        socklen_t length = any.toSockaddr(storage);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&storage), length), 0);
        length = sizeof storage;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
        address = *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    }
    ~BoundUdp() { ::close(fd); }
    // The next datagram and its source, within `ms`.
    std::optional<std::pair<Address, std::vector<std::uint8_t>>> receive(int ms = 5000)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, ms) != 1)
            return std::nullopt;
        std::vector<std::uint8_t> bytes(2048);
        sockaddr_storage from {};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0)
            return std::nullopt;
        bytes.resize(static_cast<std::size_t>(n));
        return std::pair { *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), length), bytes };
    }
    int fd = -1;
    Address address;
};

std::vector<std::uint8_t> markerOf(std::uint64_t sequence)
{
    std::vector<std::uint8_t> marker;
    for (const std::uint64_t word : { kToken, sequence | kDirectSequence })
        for (int i = 0; i < 8; ++i)
            marker.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    return marker;
}

// An inject ring as the capture library makes it, the process's injector, and the game's socket
// the markers are for.
struct FakeInjectRing {
    explicit FakeInjectRing(bool sealed = true, std::size_t size = injectBytes(kInjectCapacity))
        : size(size)
    {
        memory = ::memfd_create("test-inject-ring", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        EXPECT_EQ(::ftruncate(memory, static_cast<off_t>(size)), 0);
        if (sealed)
            EXPECT_EQ(::fcntl(memory, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW), 0);
        mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
        if (size >= injectBytes(kInjectCapacity))
            reader.emplace(injectRingMemory(mapped), kInjectCapacity);
    }
    ~FakeInjectRing()
    {
        ::munmap(mapped, size);
        ::close(memory);
    }
    void offer(FakeProcess& process)
    {
        process.sendWithDescriptors(encode(InjectOffer { kInjectCapacity, kToken, 1 }), { memory, injector.fd });
    }
    InjectSlot slot(std::uint64_t id) { return InjectSlot(mapped, id); }
    void claim(std::uint64_t id, std::uint32_t room)
    {
        slot(id).claim(id, room);
        slot(id).setTarget(game.address);
    }
    // The datagrams the broker wrote into the ring since last asked; the answers it wrote there go
    // to `keeps` (their request ids).
    std::vector<UdpInjected> taken()
    {
        while (reader->take(frames, 1 << 20) == RingReader::Taken::Bytes) { }
        std::vector<UdpInjected> all;
        for (auto next = frames.next(); std::holds_alternative<Message>(next); next = frames.next()) {
            if (const auto* verdict = std::get_if<UdpVerdict>(&std::get<Message>(next))) {
                EXPECT_EQ(verdict->action, UdpAction::Keep);
                keeps.push_back(verdict->requestId);
            } else {
                all.push_back(std::get<UdpInjected>(std::get<Message>(next)));
            }
        }
        EXPECT_TRUE(std::holds_alternative<std::monostate>(frames.next()));
        return all;
    }
    // Where the process says it read up to.
    std::uint32_t& readPosition()
    {
        return *reinterpret_cast<std::uint32_t*>(static_cast<char*>(injectRingMemory(mapped)) + 64);
    }

    std::size_t size;
    int memory = -1;
    void* mapped = nullptr;
    std::optional<RingReader> reader;
    FrameReader frames;
    std::vector<std::uint64_t> keeps;
    BoundUdp injector;
    BoundUdp game;
};

class BrokerInjectTest : public ::testing::Test {
protected:
    explicit BrokerInjectTest(std::chrono::milliseconds keepHold = BrokerOptions {}.keepHold)
        : broker(folder.path(), keepHold)
    {
    }
    // A process with UDP socket 1 reported and its inject ring offered.
    void SetUp() override
    {
        ASSERT_TRUE(broker.start());
        process.emplace(folder.path());
        ASSERT_TRUE(process->hello());
        process->send(UdpCreated { 1, loopback4(4000) });
        ring.offer(*process);
        // The channel's frames are handled in order: once this is answered, the offer was.
        process->send(TcpConnect { 7, 2, loopback4(4002), loopback4(80) });
        const auto verdict = process->next();
        ASSERT_TRUE(verdict && std::holds_alternative<TcpVerdict>(*verdict));
        const auto created = broker.waitFor<UdpCreateReported>();
        ASSERT_TRUE(created);
        id = created->event.socketId;
    }
    bool post(const std::string& text)
    {
        return broker.broker().postReceive(
            id, source, { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
    }
    // The datagrams posted over the channel so far: a question asked now is answered after them.
    std::vector<std::string> overTheChannel()
    {
        const std::uint64_t asked = ++lastId;
        process->send(TcpConnect { asked, asked, loopback4(4002), loopback4(80) });
        std::vector<std::string> posted;
        while (const auto m = process->next()) {
            if (const auto* p = std::get_if<UdpPostReceive>(&*m))
                posted.emplace_back(p->payload.begin(), p->payload.end());
            else if (const auto* v = std::get_if<TcpVerdict>(&*m); v && v->requestId == asked)
                break;
        }
        return posted;
    }

    SocketFolder folder;
    TestBroker broker;
    std::optional<FakeProcess> process;
    FakeInjectRing ring;
    std::uint64_t id = 0;
    std::uint64_t lastId = 7;
    const Address source = *Address::parse("10.1.2.3", 77);
};

TEST_F(BrokerInjectTest, ADatagramGoesIntoTheRingAndItsMarkerFromTheProcesssInjector)
{
    ring.claim(1, 4);
    ASSERT_TRUE(post("abc"));
    const auto marker = ring.game.receive();
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->first.sameEndpoint(ring.injector.address)) << marker->first.toString();
    EXPECT_EQ(marker->second, markerOf(1));
    const auto taken = ring.taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].socketId, 1u);
    EXPECT_EQ(taken[0].sequence, 1u);
    EXPECT_EQ(taken[0].source, source);
    EXPECT_EQ(std::string(taken[0].payload.begin(), taken[0].payload.end()), "abc");
    EXPECT_EQ(ring.slot(1).sent(), 1u);
    EXPECT_TRUE(overTheChannel().empty());
    EXPECT_TRUE(loggedWith(broker, "takes injections through a ring"));
}

struct Fallback {
    const char* name;
    std::function<void(FakeInjectRing&)> prepare;
};

void PrintTo(const Fallback& f, std::ostream* os)
{
    *os << f.name;
}

class InjectFallback : public BrokerInjectTest, public ::testing::WithParamInterface<Fallback> { };

// Wherever the slot does not say that a marker reaches the socket now, the datagrams go over the
// channel, none lost and none in the ring.
TEST_P(InjectFallback, CarriesTheDatagramsOverTheChannel)
{
    GetParam().prepare(ring);
    ASSERT_TRUE(post("x"));
    ASSERT_TRUE(post("y"));
    EXPECT_EQ(overTheChannel(), (std::vector<std::string> { "x", "y" }));
    EXPECT_FALSE(ring.game.receive(0)) << "a marker goes within the post, or not at all";
    // A datagram whose marker could not go stays in the ring, where the next marker passes it over.
    if (std::string(GetParam().name) != "MarkerCannotBeSent")
        EXPECT_TRUE(ring.taken().empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, InjectFallback,
    ::testing::Values(Fallback { "NoSlot", [](FakeInjectRing&) {} },
        Fallback { "SlotOfAnotherSocket", [](FakeInjectRing& r) { r.claim(1 + kInjectSlots, 4); } },
        Fallback { "ConnectedToItsPeer",
            [](FakeInjectRing& r) {
                r.claim(1, 4);
                r.slot(1).setTarget(std::nullopt);
            } },
        Fallback { "NoRoom", [](FakeInjectRing& r) { r.claim(1, 0); } },
        Fallback { "HelperMarkersFillTheShare",
            [](FakeInjectRing& r) {
                r.claim(1, 2);
                r.slot(1).setHelperBuffered(2);
            } },
        Fallback { "NoInjectorOfTheTargetsFamily",
            [](FakeInjectRing& r) {
                r.claim(1, 4);
                r.slot(1).setTarget(*Address::parse("::1", r.game.address.port));
            } },
        // Port 0 takes no datagram: the one written into the ring is passed over by the next
        // marker, the channel carries it.
        Fallback { "MarkerCannotBeSent",
            [](FakeInjectRing& r) {
                r.claim(1, 4);
                r.slot(1).setTarget(loopback4(0));
            } }),
    [](const auto& info) { return std::string(info.param.name); });

// A datagram that went over the channel is ahead of every later one: the broker goes direct again
// only once the socket read its markers and the helper marked what the channel carried.
TEST_F(BrokerInjectTest, TheWaysTakeTurnsWithoutOvertaking)
{
    ring.claim(1, 1);
    ASSERT_TRUE(post("a")); // direct
    ASSERT_TRUE(post("b")); // its marker unread: over the channel
    ring.slot(1).setRead(1);
    ASSERT_TRUE(post("c")); // "b" not marked yet: over the channel
    ring.slot(1).setMarked(2);
    ASSERT_TRUE(post("d")); // direct again
    EXPECT_EQ(overTheChannel(), (std::vector<std::string> { "b", "c" }));
    std::vector<std::pair<std::uint64_t, std::string>> direct;
    for (const auto& d : ring.taken())
        direct.emplace_back(d.sequence, std::string(d.payload.begin(), d.payload.end()));
    EXPECT_EQ(direct, (std::vector<std::pair<std::uint64_t, std::string>> { { 1, "a" }, { 2, "d" } }));
    for (const std::uint64_t sequence : { 1, 2 }) {
        const auto marker = ring.game.receive();
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->second, markerOf(sequence));
    }
}

namespace {

// Keep answers of streamed datagrams held for an hour: only a write to the process lets them go.
class KeepsInTheRing : public BrokerInjectTest {
protected:
    KeepsInTheRing()
        : BrokerInjectTest(std::chrono::hours(1))
    {
    }
    void SetUp() override
    {
        BrokerInjectTest::SetUp();
        broker.holdReplies();
        ring.claim(1, 8);
    }
    // The process streams datagram `request` to `to` and the client keeps it.
    void keep(std::uint64_t request, const Address& to = loopback4(53))
    {
        process->send(UdpSend { request, 1, to, { 1 } });
        auto reply = broker.nextUdpReply();
        ASSERT_TRUE(reply) << "request " << request;
        reply->keep();
    }
    // The next message over the channel, as its request id (0 for Settled) or -1 for anything else.
    std::int64_t next()
    {
        const auto m = process->next();
        if (const auto* v = m ? std::get_if<UdpVerdict>(&*m) : nullptr)
            return static_cast<std::int64_t>(v->requestId);
        return m && std::holds_alternative<Settled>(*m) ? 0 : -1;
    }
};

} // namespace

// Held answers ride into the ring with the next datagram for a process that read all it held
// there, and cost it nothing over the channel; while it leaves something unread they stay held
// (one batch unread at most), and its Settle gets them, then Settled, over the channel.
TEST_F(KeepsInTheRing, HeldKeepsRideWithADatagramIntoARingTheProcessReadWhole)
{
    keep(1);
    EXPECT_EQ(next(), 1) << "the first Keep to a destination goes at once";
    keep(2);
    keep(3);
    ASSERT_TRUE(post("x"));
    ASSERT_TRUE(ring.game.receive());
    EXPECT_FALSE(process->anythingWaiting()) << "nothing over the channel";

    keep(4);
    ASSERT_TRUE(post("y"));
    ASSERT_TRUE(ring.game.receive());
    EXPECT_FALSE(process->anythingWaiting()) << "the held Keep waits; the datagram went into the ring";
    std::vector<std::string> direct;
    for (const auto& d : ring.taken())
        direct.emplace_back(d.payload.begin(), d.payload.end());
    EXPECT_EQ(direct, (std::vector<std::string> { "x", "y" }));
    EXPECT_EQ(ring.keeps, (std::vector<std::uint64_t> { 2, 3 }));

    process->send(Settle {});
    EXPECT_EQ(next(), 4);
    EXPECT_EQ(next(), 0);
    // Read whole again: the next ones ride along once more.
    keep(5);
    ASSERT_TRUE(post("z"));
    ASSERT_EQ(ring.taken().size(), 1u);
    EXPECT_EQ(ring.keeps, (std::vector<std::uint64_t> { 2, 3, 5 }));
    EXPECT_FALSE(process->anythingWaiting());
}

// The read position is the process's to write: one past what the broker wrote leaves no room, and
// the datagram and the answers held go over the channel.
TEST_F(KeepsInTheRing, AReadPositionBeyondTheWrittenOneSendsAllOverTheChannel)
{
    keep(1);
    ASSERT_EQ(next(), 1);
    keep(2);
    ring.readPosition() = 0x10000;
    ASSERT_TRUE(post("x"));
    EXPECT_EQ(next(), 2);
    const auto m = process->next();
    ASSERT_TRUE(m && std::holds_alternative<UdpPostReceive>(*m));
    EXPECT_FALSE(ring.game.receive(0));
}

struct BadInjectOffer {
    const char* name;
    std::function<void(FakeProcess&)> offer;
    const char* reason;
};

void PrintTo(const BadInjectOffer& b, std::ostream* os)
{
    *os << b.name;
}

class MalformedInjectOffer : public BrokerTest, public ::testing::WithParamInterface<BadInjectOffer> { };

// The memory and the injectors are the process's to pass: the broker checks them before it maps
// or sends from them, and ends only that channel.
TEST_P(MalformedInjectOffer, EndsTheChannelWithTheReasonLogged)
{
    FakeProcess bad(folder.path());
    ASSERT_TRUE(bad.hello());
    GetParam().offer(bad);
    EXPECT_TRUE(bad.waitEnded());
    EXPECT_TRUE(loggedWith(broker, GetParam().reason)) << "no log line with \"" << GetParam().reason << "\"";
}

INSTANTIATE_TEST_SUITE_P(Offers, MalformedInjectOffer,
    ::testing::Values(
        BadInjectOffer { "WithoutItsInjector",
            [](FakeProcess& p) {
                FakeInjectRing ring;
                p.sendWithDescriptors(encode(InjectOffer { kInjectCapacity, kToken, 1 }), { ring.memory });
            },
            "without its memory and injectors" },
        BadInjectOffer { "InjectorIsAStreamSocket",
            [](FakeProcess& p) {
                FakeInjectRing ring;
                BoundUdp stream(AF_INET, SOCK_STREAM);
                p.sendWithDescriptors(encode(InjectOffer { kInjectCapacity, kToken, 1 }), { ring.memory, stream.fd });
            },
            "not a UDP socket of its family" },
        BadInjectOffer { "InjectorOfTheOtherFamily",
            [](FakeProcess& p) {
                FakeInjectRing ring;
                BoundUdp v6(AF_INET6);
                p.sendWithDescriptors(encode(InjectOffer { kInjectCapacity, kToken, 1 }), { ring.memory, v6.fd });
            },
            "not a UDP socket of its family" },
        BadInjectOffer { "CanShrink",
            [](FakeProcess& p) {
                FakeInjectRing ring(false);
                ring.offer(p);
            },
            "not sealed against shrinking" },
        BadInjectOffer { "SmallerThanOffered",
            [](FakeProcess& p) {
                FakeInjectRing ring(true, injectBytes(kInjectCapacity) - 4096);
                ring.offer(p);
            },
            "not of the offered size" },
        BadInjectOffer { "SecondOffer",
            [](FakeProcess& p) {
                FakeInjectRing first, second;
                first.offer(p);
                second.offer(p);
            },
            "second inject offer" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
