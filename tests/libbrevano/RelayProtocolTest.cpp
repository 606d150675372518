// The relay frames and the bridge ping datagram, as both ends read them.
#include <libbrevano/relay.h>

#include <gtest/gtest.h>

#include <cstring>

namespace relay = libbrevano::relay;

TEST(RelayProtocol, BridgePingAndPong)
{
    // The whole datagram is pinned byte for byte, so a change to any field of the ping shows here
    // even if both ends of the library were changed alike.
    const auto first = relay::makePing(1);
    const std::array<std::uint8_t, 12> expected { 0x01, 0x08, 0x00, 0x00, 0x05, 0x01, 0x01, 0x01, 0x05, 0x1E, 0x01,
        0x01 };
    EXPECT_EQ(first, expected);
    EXPECT_TRUE(relay::isPing(first.data(), first.size()));

    for (const int sequence : { 0, 1, 255 }) {
        const auto ping = relay::makePing(static_cast<std::uint8_t>(sequence));
        // pongFor gets a bare pointer and no length, so its caller has to know that 12 bytes are
        // there; answering a received datagram therefore means checking it with isPing first.
        const auto pong = relay::pongFor(ping.data());
        // Only the message kind differs.
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_EQ(pong[i], i == 7 ? 0x02 : ping[i]) << i;
        EXPECT_EQ(relay::pongSequence(pong.data(), pong.size()), sequence);
        EXPECT_FALSE(relay::isPing(pong.data(), pong.size()));
    }

    auto pong = relay::pongFor(first.data());
    // The length must be exactly 12. One byte fewer is refused, and so is a 13-byte buffer whose
    // first 12 bytes are a valid pong.
    EXPECT_FALSE(relay::pongSequence(pong.data(), 11));
    std::array<std::uint8_t, 13> longer {};
    std::memcpy(longer.data(), pong.data(), 12);
    EXPECT_FALSE(relay::pongSequence(longer.data(), longer.size()));
    EXPECT_FALSE(relay::pongSequence(first.data(), first.size()));
    // Bytes the client does not examine may differ.
    pong[2] = 0x7F;
    pong[10] = 0x00;
    EXPECT_EQ(relay::pongSequence(pong.data(), pong.size()), 1);
    // Bytes 2 and 10 keep their altered values from above, which were accepted, so this refusal
    // comes from byte 9 alone.
    pong[9] = 0x1F;
    EXPECT_FALSE(relay::pongSequence(pong.data(), pong.size()));
    // A ping datagram never passes for a frame.
    std::string error;
    // It fails on two counts: 12 bytes are fewer than a header, and it starts with 0x01 where a
    // frame has 0xB7.
    EXPECT_FALSE(relay::readDatagram(first.data(), first.size(), error));
}

TEST(RelayProtocol, HeadersAndDatagrams)
{
    std::uint8_t frame[relay::headerSize + 3] = {};
    // writeHeader fills in the header alone. The payload is copied behind it separately, and the
    // length given here, 3, has to match it.
    relay::writeHeader(frame, relay::Header { relay::Kind::Data, 3, 0xA1B2C3D4, 0x0102030405060708ULL });
    std::memcpy(frame + relay::headerSize, "abc", 3);
    std::string error;
    const auto header = relay::readDatagram(frame, sizeof frame, error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->kind, relay::Kind::Data);
    EXPECT_EQ(header->length, 3);
    EXPECT_EQ(header->flow, 0xA1B2C3D4u);
    EXPECT_EQ(header->sequence, 0x0102030405060708ULL);
    // The flow starts at byte 4 with its high byte first. Copied raw on a little-endian machine,
    // 0xD4 would stand here.
    EXPECT_EQ(frame[4], 0xA1); // network byte order

    struct Case {
        std::size_t size;
        std::uint8_t byte0, byte1;
        const char* error;
    };
    // Each case spoils one thing in a valid frame: the size, byte 0 or byte 1. In the first, the
    // header still says 3 but one byte is cut off, which leaves 2.
    const Case cases[] = {
        { sizeof frame - 1, 0xB7, 4, "frame length 3 does not match the datagram's 2 payload bytes" },
        { sizeof frame, 0x00, 4, "no frame marker" },
        { sizeof frame, 0xB7, 0, "unknown frame kind 0" },
        { sizeof frame, 0xB7, 10, "unknown frame kind 10" },
        { 15, 0xB7, 4, "datagram of 15 bytes is shorter than a frame header" },
    };
    for (const auto& c : cases) {
        std::uint8_t copy[sizeof frame];
        std::memcpy(copy, frame, sizeof frame);
        copy[0] = c.byte0;
        copy[1] = c.byte1;
        std::string text;
        EXPECT_FALSE(relay::readDatagram(copy, c.size, text));
        EXPECT_EQ(text, c.error);
    }
}

TEST(RelayProtocol, OpenRoundTripAndBadOpens)
{
    relay::OpenRequest open;
    open.protocol = relay::protocolUdp;
    open.poolUuid.fill(0x5A);
    open.finalServerId = 101;
    open.destination = relay::Endpoint { 4, { 127, 0, 1, 1 }, 27015 };
    open.nextBridges
        = { relay::Endpoint { 4, { 127, 0, 0, 11 }, 47001 }, relay::Endpoint { 4, { 127, 0, 0, 12 }, 47001 } };
    open.token = "session-token";
    const auto bytes = relay::encodeOpen(open);
    std::string error;
    const auto back = relay::decodeOpen(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->protocol, open.protocol);
    EXPECT_EQ(back->poolUuid, open.poolUuid);
    EXPECT_EQ(back->finalServerId, 101u);
    EXPECT_EQ(back->destination, open.destination);
    EXPECT_EQ(back->nextBridges, open.nextBridges);
    EXPECT_EQ(back->token, "session-token");
    EXPECT_EQ(relay::toString(open.destination), "127.0.1.1:27015");

    struct Case {
        std::size_t offset;
        std::uint8_t value;
        std::size_t size;
        const char* error;
    };
    // The offsets follow the encoded layout: the destination starts at 24 and the first further
    // bridge 19 bytes later, at 43. A count of 4 is refused outright. A count of 3 is allowed, but
    // with two entries encoded the third reaches into the token and the bytes run out. The last
    // two cases write 1, which passes the version check, so just the size is wrong.
    const Case cases[] = {
        { 0, 2, bytes.size(), "Open version 2 is not supported" },
        { 1, 3, bytes.size(), "Open names protocol 3" },
        { 2, 4, bytes.size(), "Open names 4 further bridges" },
        { 24, 5, bytes.size(), "the game server has IP version 5" },
        { 43, 9, bytes.size(), "a further bridge has IP version 9" },
        { 2, 3, bytes.size(), "Open ends inside its bridge list" },
        { 0, 1, bytes.size() - 1, "Open's token length 13 does not match its 12 remaining bytes" },
        { 0, 1, 20, "Open of 20 bytes is too short" },
    };
    for (const auto& c : cases) {
        auto copy = bytes;
        copy[c.offset] = c.value;
        std::string text;
        EXPECT_FALSE(relay::decodeOpen(copy.data(), c.size, text)) << c.error;
        EXPECT_EQ(text, c.error);
    }
}
