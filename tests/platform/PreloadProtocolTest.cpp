// The capture channel's frames and addresses.

#include "nfapi/preload/Protocol.h"
#include "nfapi/preload/Ring.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <optional>

using namespace nfapi::preload;

namespace {

Address v4(const char* text, std::uint16_t port)
{
    return *Address::parse(text, port);
}

std::vector<Message> everyMessage()
{
    Address v6 = *Address::parse("fe80::1", 9);
    v6.scopeId = 3;
    return {
        Hello { kProtocolVersion, 77, "/usr/games/game", 4026531992 },
        TcpConnect { 1, 2, v4("10.0.0.1", 5000), v4("127.0.0.1", 80) },
        TcpClosed { 2 },
        UdpCreated { 3, v6, 0x0102030405060708u, 4026532001u },
        UdpConnected { 3, v4("127.0.0.1", 53), v4("127.0.0.1", 40000) },
        UdpSend { 4, 3, v4("127.0.0.1", 53), { 1, 2, 3 } },
        UdpClosed { 3 },
        Welcome {},
        Welcome { kProtocolVersion, false },
        TcpVerdict { 1, TcpAction::Redirect, v4("127.0.0.1", 4444) },
        UdpVerdict { 4, UdpAction::Keep, {} },
        UdpPostSend { 3, v4("127.0.0.2", 9), std::vector<std::uint8_t>(kMaxPayload, 7) },
        UdpFiltering { 3, false },
        UdpExempt { 3, v4("127.0.0.3", 1) },
        UdpArrived { 0, 3, v6, {} },
        UdpArrived { 5, 3, v4("127.0.0.5", 8), std::vector<std::uint8_t>(kMaxPayload, 9) },
        RingOffer { kRingCapacity },
        Settle {},
        Settled {},
        Refused { Refusal::OtherNetwork },
        ArrivalVerdict { 5, ArrivalAction::Pass, true, {}, {} },
        ArrivalVerdict { 6, ArrivalAction::Drop, false, {}, {} },
        ArrivalVerdict { 7, ArrivalAction::Replace, false, v6, std::vector<std::uint8_t>(kMaxPayload, 4) },
    };
}

TEST(PreloadProtocol, EveryMessageSurvivesTheWireWholeOrByteByByte)
{
    std::vector<std::uint8_t> stream;
    for (const auto& m : everyMessage()) {
        const auto bytes = encode(m);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    for (const bool byteByByte : { false, true }) {
        FrameReader reader;
        std::vector<Message> decoded;
        auto drain = [&] {
            for (;;) {
                auto next = reader.next();
                if (std::holds_alternative<std::monostate>(next))
                    return;
                ASSERT_TRUE(std::holds_alternative<Message>(next)) << std::get<DecodeError>(next).reason;
                decoded.push_back(std::get<Message>(next));
            }
        };
        if (byteByByte) {
            for (const auto b : stream) {
                reader.append({ &b, 1 });
                drain();
            }
        } else {
            reader.append(stream);
            drain();
        }
        const auto expected = everyMessage();
        ASSERT_EQ(decoded.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(encode(decoded[i]), encode(expected[i])) << "message " << i;
        EXPECT_EQ(reader.buffered(), 0u);
    }
}

TEST(PreloadProtocol, FramesMadeFromAPayloadHeldElsewhereAreTheMessagesOwn)
{
    Address v6 = *Address::parse("fe80::1", 9);
    v6.scopeId = 3;
    const std::vector<std::uint8_t> full(kMaxPayload, 7);
    const std::vector<Message> datagrams {
        UdpSend { 4, 3, v4("127.0.0.1", 53), { 1, 2, 3 } },
        UdpSend { 5, 3, v6, {} },
        UdpPostSend { 3, v4("127.0.0.2", 9), full },
        UdpPostSend { 6, v6, {} },
        UdpArrived { 0, 3, v4("127.0.0.5", 8), full },
        UdpArrived { 9, 6, v6, { 9 } },
    };
    for (const auto& message : datagrams) {
        const auto frame = std::visit(
            [](const auto& m) {
                using T = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<T, UdpSend>)
                    return encodeUdpSend(m.requestId, m.socketId, m.remote, m.payload);
                else if constexpr (std::is_same_v<T, UdpPostSend>)
                    return encodePostSend(m.socketId, m.remote, m.payload);
                else if constexpr (std::is_same_v<T, UdpArrived>)
                    return encodeArrived(m.requestId, m.socketId, m.source, m.payload);
                else
                    return std::vector<std::uint8_t> {};
            },
            message);
        EXPECT_EQ(frame, encode(message)) << "type " << static_cast<int>(typeOf(message));
    }
}

// The bytes themselves, as the header of Protocol.h lays them out: the other side of the channel
// may be a library built before this encoder.
TEST(PreloadProtocol, FramesHoldTheirFieldsInTheWireLayout)
{
    auto address = [](std::vector<std::uint8_t> bytes, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                       std::uint16_t port) {
        const std::vector<std::uint8_t> field { 4, static_cast<std::uint8_t>(port),
            static_cast<std::uint8_t>(port >> 8), a, b, c, d, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        bytes.insert(bytes.end(), field.begin(), field.end());
        return bytes;
    };
    const std::vector<std::uint8_t> id { 8, 7, 6, 5, 4, 3, 2, 1 };
    const std::uint64_t idValue = 0x0102030405060708u;
    struct Case {
        Message message;
        std::vector<std::uint8_t> frame;
    };
    std::vector<std::uint8_t> keepBody = id;
    keepBody.push_back(1);
    keepBody = address(keepBody, 0, 0, 0, 0, 0);
    std::vector<std::uint8_t> sendBody = id;
    sendBody.insert(sendBody.end(), { 3, 0, 0, 0, 0, 0, 0, 0 });
    sendBody = address(sendBody, 127, 0, 0, 1, 0x1235);
    sendBody.insert(sendBody.end(), { 2, 0, 0, 0, 0xAA, 0xBB });
    // The question about a datagram that arrived, and its answer: the reader reads another.
    std::vector<std::uint8_t> arrivedBody = id;
    arrivedBody.insert(arrivedBody.end(), { 3, 0, 0, 0, 0, 0, 0, 0 });
    arrivedBody = address(arrivedBody, 127, 0, 0, 1, 0x1235);
    arrivedBody.insert(arrivedBody.end(), { 1, 0, 0, 0, 0xCC });
    std::vector<std::uint8_t> replaceBody = id;
    replaceBody.insert(replaceBody.end(), { 2, 1 });
    replaceBody = address(replaceBody, 10, 0, 0, 2, 53);
    replaceBody.insert(replaceBody.end(), { 2, 0, 0, 0, 0xAA, 0xBB });
    // The peer a connect named, then where the kernel bound the socket by it.
    std::vector<std::uint8_t> connectedBody { 3, 0, 0, 0, 0, 0, 0, 0 };
    connectedBody = address(connectedBody, 127, 0, 0, 1, 53);
    connectedBody = address(connectedBody, 127, 0, 0, 2, 0x9c40);
    const std::uint8_t now = static_cast<std::uint8_t>(kProtocolVersion);
    const std::vector<Case> cases {
        { UdpVerdict { idValue, UdpAction::Keep, {} }, keepBody },
        { UdpSend { idValue, 3, v4("127.0.0.1", 0x1235), { 0xAA, 0xBB } }, sendBody },
        { UdpArrived { idValue, 3, v4("127.0.0.1", 0x1235), { 0xCC } }, arrivedBody },
        { ArrivalVerdict { idValue, ArrivalAction::Replace, true, v4("10.0.0.2", 53), { 0xAA, 0xBB } }, replaceBody },
        { UdpConnected { 3, v4("127.0.0.1", 53), v4("127.0.0.2", 0x9c40) }, connectedBody },
        { Welcome { kProtocolVersion, true }, { now, 0, 1 } },
        { Welcome { kProtocolVersion, false }, { now, 0, 0 } },
        { Settled {}, {} },
    };
    for (const auto& c : cases) {
        const auto type = static_cast<std::uint16_t>(typeOf(c.message));
        const auto length = static_cast<std::uint32_t>(c.frame.size());
        std::vector<std::uint8_t> expected { static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
            static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8), 0, 0 };
        expected.insert(expected.end(), c.frame.begin(), c.frame.end());
        EXPECT_EQ(encode(c.message), expected) << "type " << type;
    }
}

// Frames appended to a buffer go after what it holds, each the frame encode() makes, whatever
// room the buffer had.
TEST(PreloadProtocol, FramesAppendedToABufferFollowWhatItHolds)
{
    const std::vector<std::uint8_t> full(kMaxPayload, 7);
    const std::vector<Message> messages {
        UdpVerdict { 1, UdpAction::Keep, {} },
        ArrivalVerdict { 3, ArrivalAction::Replace, false, v4("127.0.0.6", 9), full },
        Hello { kProtocolVersion, 4, "/a/game" },
        UdpVerdict { 2, UdpAction::Post, v4("127.0.0.1", 53) },
        Settled {},
    };
    for (const std::size_t room : { std::size_t { 0 }, std::size_t { 2 * kMaxPayload } }) {
        std::vector<std::uint8_t> out { 0xEE, 0xEF };
        out.reserve(room);
        std::vector<std::uint8_t> expected = out;
        for (const auto& message : messages) {
            encodeTo(message, out);
            const auto frame = encode(message);
            expected.insert(expected.end(), frame.begin(), frame.end());
            ASSERT_EQ(out, expected) << "room " << room << ", type " << static_cast<int>(typeOf(message));
        }
    }
}

// The reader decodes a payload into the memory of one given back; what it decodes there is the
// new datagram's alone, whatever the memory held and whatever size it had.
TEST(PreloadProtocol, APayloadGivenBackHoldsTheNextDatagramAlone)
{
    const std::vector<std::uint8_t> full(kMaxPayload, 7);
    const std::vector<Message> datagrams {
        UdpSend { 1, 3, v4("127.0.0.1", 53), full },
        UdpSend { 2, 3, v4("127.0.0.1", 53), { 1, 2, 3 } },
        UdpArrived { 0, 3, v4("127.0.0.5", 8), {} },
        UdpArrived { 7, 3, v4("127.0.0.4", 7), std::vector<std::uint8_t>(1400, 9) },
        UdpSend { 3, 3, v4("127.0.0.1", 53), {} },
        UdpPostSend { 3, v4("127.0.0.2", 9), { 4 } },
        UdpSend { 4, 3, v4("127.0.0.1", 53), full },
    };
    FrameReader reader;
    const std::uint8_t* firstMemory = nullptr;
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        reader.append(encode(datagrams[i]));
        auto next = reader.next();
        ASSERT_TRUE(std::holds_alternative<Message>(next)) << "datagram " << i;
        auto& message = std::get<Message>(next);
        EXPECT_EQ(encode(message), encode(datagrams[i])) << "datagram " << i;
        std::visit(
            [&](auto& m) {
                if constexpr (requires { m.payload; }) {
                    if (i == 0)
                        firstMemory = m.payload.data();
                    else if (!m.payload.empty())
                        EXPECT_EQ(m.payload.data(), firstMemory) << "datagram " << i << " was given new memory";
                    reader.recycle(std::move(m.payload));
                }
            },
            message);
    }
}

// A Hello or a Welcome of another version is read up to its version, whatever follows it (a
// layout of that version); one of this version holds its whole layout, as every message does.
TEST(PreloadProtocol, AGreetingOfAnotherVersionIsReadUpToItsVersion)
{
    struct Case {
        const char* name;
        std::uint16_t type;
        std::vector<std::uint8_t> body;
        std::optional<std::uint16_t> version; // none: malformed
    };
    const std::uint16_t hello = static_cast<std::uint16_t>(MessageType::Hello);
    const std::uint16_t welcome = static_cast<std::uint16_t>(MessageType::Welcome);
    const std::uint8_t now = static_cast<std::uint8_t>(kProtocolVersion);
    for (const Case& c :
        {
            Case { "an older Hello, no field after its path", hello, { 5, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'g' }, 5 },
            Case { "a later Hello, more fields", hello, { 9, 0, 1, 2, 3 }, 9 },
            Case { "a later Welcome, more fields", welcome, { 9, 0, 7, 7 }, 9 },
            Case { "a Hello cut in its version", hello, { 5 }, std::nullopt },
            Case { "a Hello of this version without the last field", hello, { now, 0, 1, 0, 0, 0, 0, 0, 0, 0 },
                std::nullopt },
            Case { "a Welcome of this version, more fields", welcome, { now, 0, 1, 7 }, std::nullopt },
            Case { "a Welcome of this version without whether the broker delivers", welcome, { now, 0 }, std::nullopt },
            Case { "a Welcome of the version before, without that flag", welcome, { 7, 0 }, 7 },
        }) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeBody(c.type, c.body);
        if (!c.version) {
            EXPECT_TRUE(std::holds_alternative<DecodeError>(decoded));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Message>(decoded)) << std::get<DecodeError>(decoded).reason;
        const auto& message = std::get<Message>(decoded);
        const auto version = std::visit(
            [](const auto& m) -> std::uint16_t {
                if constexpr (requires { m.version; })
                    return m.version;
                return 0;
            },
            message);
        EXPECT_EQ(version, *c.version);
    }
}

struct Malformed {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// A frame with `bodyLength` zero bytes of body.
std::vector<std::uint8_t> headerFrame(std::uint32_t bodyLength, std::uint16_t type, std::uint16_t reserved = 0)
{
    std::vector<std::uint8_t> bytes { static_cast<std::uint8_t>(bodyLength), static_cast<std::uint8_t>(bodyLength >> 8),
        static_cast<std::uint8_t>(bodyLength >> 16), static_cast<std::uint8_t>(bodyLength >> 24),
        static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8), static_cast<std::uint8_t>(reserved),
        static_cast<std::uint8_t>(reserved >> 8) };
    if (bodyLength <= kMaxBodySize)
        bytes.resize(bytes.size() + bodyLength);
    return bytes;
}

std::vector<std::uint8_t> patched(Message m, std::size_t offset, std::uint8_t value)
{
    auto bytes = encode(m);
    bytes[kHeaderSize + offset] = value;
    return bytes;
}

std::vector<std::uint8_t> payloadLongerThanBody()
{
    auto bytes = encode(UdpPostSend { 1, Address::ipv4(0x7f000001, 1), { 1, 2 } });
    bytes[kHeaderSize + 8 + 23] = 3; // claims three payload bytes, two follow
    return bytes;
}

// An arrival whose payload claims one byte more than a datagram holds.
std::vector<std::uint8_t> arrivalLongerThanAnyDatagram()
{
    auto bytes = encode(UdpArrived { 1, 1, Address::ipv4(0x7f000001, 1), {} });
    const std::uint32_t claimed = kMaxPayload + 1;
    for (int i = 0; i < 4; ++i)
        bytes[kHeaderSize + 16 + 23 + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
    return bytes;
}

// A UdpConnected of the layout before the kernel's local address joined it.
std::vector<std::uint8_t> connectedWithoutLocal()
{
    auto bytes = encode(UdpConnected { 1, Address::ipv4(0x7f000001, 53), Address::ipv4(0x7f000001, 4000) });
    bytes.resize(bytes.size() - 23);
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - kHeaderSize);
    return bytes;
}

// A UdpCreated of the layout before the kernel's socket joined it.
std::vector<std::uint8_t> createdWithoutInode()
{
    auto bytes = encode(UdpCreated { 1, Address::ipv4(0x7f000001, 4000), 1, 2 });
    bytes.resize(bytes.size() - 8);
    bytes[0] = static_cast<std::uint8_t>(bytes.size() - kHeaderSize);
    return bytes;
}

void PrintTo(const Malformed& m, std::ostream* os)
{
    *os << m.name;
}

class FrameErrors : public ::testing::TestWithParam<Malformed> { };

TEST_P(FrameErrors, StopTheReaderWithTheirReason)
{
    FrameReader reader;
    reader.append(GetParam().bytes);
    auto next = reader.next();
    ASSERT_TRUE(std::holds_alternative<DecodeError>(next));
    EXPECT_NE(std::get<DecodeError>(next).reason.find(GetParam().reason), std::string::npos)
        << std::get<DecodeError>(next).reason;
    // Whatever comes next, the stream stays failed.
    const auto fine = encode(Welcome {});
    reader.append(fine);
    EXPECT_TRUE(std::holds_alternative<DecodeError>(reader.next()));
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameErrors,
    ::testing::Values(Malformed { "Oversized", headerFrame(kMaxBodySize + 1, 6), "exceeds the limit" },
        Malformed { "Reserved", headerFrame(0, 64, 2), "reserved" },
        Malformed { "UnknownType", headerFrame(0, 5000), "unknown message type 5000" },
        Malformed { "Truncated", headerFrame(4, 3), "truncated" },
        Malformed { "Trailing", headerFrame(9, 3), "1 unexpected trailing bytes" },
        Malformed { "BadFamily", patched(UdpCreated { 1, Address::ipv4(1, 1) }, 8, 5), "bad address family 5" },
        Malformed { "BadTcpAction", patched(TcpVerdict { 1, TcpAction::Allow, {} }, 8, 3), "bad TCP action 3" },
        Malformed { "BadUdpAction", patched(UdpVerdict { 1, UdpAction::Post, {} }, 8, 2), "bad UDP action 2" },
        Malformed { "BadFlag", patched(UdpFiltering { 1, true }, 8, 2), "bad flag 2" },
        Malformed { "UnknownRefusal", patched(Refused {}, 0, 9), "bad refusal 9" },
        Malformed { "BadArrivalAction", patched(ArrivalVerdict { 1, ArrivalAction::Pass, false, {}, {} }, 8, 3),
            "bad arrival action 3" },
        Malformed {
            "BadCarriedFlag", patched(ArrivalVerdict { 1, ArrivalAction::Pass, false, {}, {} }, 9, 2), "bad flag 2" },
        Malformed { "BadDeliversFlag", patched(Welcome {}, 2, 2), "bad flag 2" },
        Malformed { "ArrivalBeyondItsLimit", arrivalLongerThanAnyDatagram(), "exceeds 65535" },
        Malformed { "ConnectedWithoutItsLocalAddress", connectedWithoutLocal(), "truncated" },
        Malformed { "CreatedWithoutItsKernelSocket", createdWithoutInode(), "truncated" },
        Malformed { "PayloadBeyondBody", payloadLongerThanBody(), "truncated" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreloadAddress, ConvertsBetweenSocketFamilies)
{
    const Address plain = v4("192.0.2.1", 80);
    const Address mapped = *Address::parse("::ffff:192.0.2.1", 80);
    const Address v6 = *Address::parse("2001:db8::1", 80);

    EXPECT_EQ(plain.forSocketFamily(AF_INET6), mapped);
    EXPECT_EQ(mapped.forSocketFamily(AF_INET), plain);
    EXPECT_EQ(plain.forSocketFamily(AF_INET), plain);
    EXPECT_FALSE(v6.forSocketFamily(AF_INET));
    EXPECT_TRUE(mapped.isIpv4Mapped());
    EXPECT_TRUE(plain.sameEndpoint(mapped));
    EXPECT_FALSE(plain.sameEndpoint(v4("192.0.2.1", 81)));
    EXPECT_TRUE(v4("0.0.0.0", 1).isUnspecified());
    EXPECT_TRUE(Address::parse("::", 1)->isUnspecified());
    EXPECT_EQ(plain.toString(), "192.0.2.1:80");
    EXPECT_EQ(v6.toString(), "[2001:db8::1]:80");
    EXPECT_FALSE(Address::parse("localhost", 1));

    sockaddr_storage storage {};
    for (const auto& a : { plain, v6 }) {
        const socklen_t length = a.toSockaddr(storage);
        EXPECT_EQ(Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length), a);
        EXPECT_FALSE(Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length - 1));
    }
}

} // namespace
