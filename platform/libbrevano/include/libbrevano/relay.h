#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The relay protocol between this library and the service's bridges, read by both sides.
//
// Everything a bridge relays travels in frames: a 16-byte header, then `length` payload bytes.
// Over UDP one datagram is one frame; over TCP the frames follow each other in the stream. A relay
// session starts with Open, which names the game server, the bridges still to pass and the
// session's pool; the last bridge of the route (the exit) answers Accept or Reject and talks to the
// game server. A bridge in the middle passes frames on without reading them. Exits answer Ping with
// Pong, so a Pong measures the whole route. In a TCP stream a Ping waits behind the stream's data:
// there the library measures the round trip with the bridge ping datagram, and takes the Pong only
// as a sign of life once a datagram was answered.
//
// Header, numbers in network byte order:
//   0  magic 0xB7
//   1  kind
//   2  payload length (uint16)
//   4  flow: the sender's session number; a UDP bridge tells sessions apart by sender and flow
//   8  sequence: Data over UDP: the datagram's number within its pool (copies sent over several
//      routes carry the same number); Ping and Pong: the ping's number; otherwise 0
//
// The bridge ping datagram (12 bytes, kind 1 ping, kind 2 pong, last byte the sequence number) is
// answered by every bridge on each of its UDP ports; it never starts with the frame magic.
namespace libbrevano::relay {

inline constexpr std::uint8_t magic = 0xB7;
inline constexpr std::size_t headerSize = 16;
inline constexpr std::size_t maxPayload = 0xFFFF;
// The largest payload of one UDP frame (the largest UDP payload less the header).
inline constexpr std::size_t maxDatagramPayload = 65507 - headerSize;
// Texts of Reject and Close are cut to this many bytes.
inline constexpr std::size_t maxReasonSize = 512;
// A route passes at most this many bridges.
inline constexpr std::size_t maxBridges = 4;

enum class Kind : std::uint8_t {
    Open = 1,
    Accept = 2,
    Reject = 3,
    Data = 4,
    Fin = 5, // TCP: the sender will send nothing more
    Rst = 6, // TCP: the connection was reset
    Ping = 7,
    Pong = 8,
    Close = 9, // the session ends; the payload is the reason
};

struct Header {
    Kind kind = Kind::Data;
    std::uint16_t length = 0;
    std::uint32_t flow = 0;
    std::uint64_t sequence = 0;
};

void writeHeader(std::uint8_t* out, const Header& header);

// Reads the header at `in`, which must hold at least `headerSize` bytes. Fails, with a text naming
// what is wrong, on a wrong magic or an unknown kind.
std::optional<Header> readHeader(const std::uint8_t* in, std::string& error);

// Reads one UDP frame: the header, and a length that is exactly what follows it.
std::optional<Header> readDatagram(const std::uint8_t* in, std::size_t size, std::string& error);

const char* kindName(Kind kind);

// An address and port on the wire: version 4 (first four bytes) or 6.
struct Endpoint {
    std::uint8_t version = 4;
    std::array<std::uint8_t, 16> address {}; // network order
    std::uint16_t port = 0;

    bool operator==(const Endpoint&) const = default;
};

std::string toString(const Endpoint& endpoint);
// The IPv4 address of an endpoint, in host order (the first four address bytes).
std::uint32_t ipv4Of(const Endpoint& endpoint);

// The payload of Open:
//   0   version 1
//   1   game protocol: 2 TCP, 4 UDP
//   2   number of further bridges n (at most maxBridges - 1)
//   3   reserved, 0
//   4   pool UUID (16 bytes)
//   20  final server id (uint32)
//   24  game server: version (1), address (16), port (2)
//   43  n further bridges, each version (1), address (16), port (2), in the order to pass
//   ..  session token: length (uint16), bytes
struct OpenRequest {
    std::uint8_t protocol = 0;
    std::array<std::uint8_t, 16> poolUuid {};
    std::uint32_t finalServerId = 0;
    Endpoint destination;
    std::vector<Endpoint> nextBridges;
    std::string token;
};

// Reasons of Reject and Close that the library acts on beyond ending the route: the session's
// token is one the service no longer honours (the client must sign in again), and a bridge in the
// middle of a route cannot reach the next one (the text goes on with what failed).
inline constexpr const char* notSignedIn = "The session is not signed in";
inline constexpr const char* nextBridgeUnreachable = "Cannot reach the next bridge";

inline constexpr std::uint8_t protocolTcp = 2;
inline constexpr std::uint8_t protocolUdp = 4;

std::vector<std::uint8_t> encodeOpen(const OpenRequest& request);
std::optional<OpenRequest> decodeOpen(const std::uint8_t* payload, std::size_t size, std::string& error);

// A whole frame (header and payload) in one buffer; for frames off the hot path.
std::vector<std::uint8_t> frame(
    Kind kind, std::uint32_t flow, std::uint64_t sequence, const std::uint8_t* payload, std::size_t size);
std::vector<std::uint8_t> textFrame(Kind kind, std::uint32_t flow, const std::string& text);

// The bridge ping datagram and its pong.
inline constexpr std::size_t pingSize = 12;
std::array<std::uint8_t, pingSize> makePing(std::uint8_t sequence);
// A bridge ping datagram: 12 bytes, the fixed bytes as sent and message kind 1.
bool isPing(const std::uint8_t* data, std::size_t size);
// The pong a bridge sends for `ping`: the ping with message kind 2.
std::array<std::uint8_t, pingSize> pongFor(const std::uint8_t* ping);
// Whether `data` is a pong as the client accepts it, and for which sequence number.
std::optional<std::uint8_t> pongSequence(const std::uint8_t* data, std::size_t size);

} // namespace libbrevano::relay
