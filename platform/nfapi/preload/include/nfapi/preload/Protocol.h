#pragma once

// The capture channel between a hooked process and the broker: a stream Unix socket carrying
// frames. A frame is an 8-byte header (body length u32, message type u16, reserved u16 = 0, all
// little-endian) followed by the body. Bodies are fixed layouts of little-endian integers,
// addresses (family u8, port u16, 16 address bytes, scope id u32) and, where a message carries
// one, a length-prefixed text or payload. Every message has one exact size rule; anything else
// is malformed, and a malformed frame ends the channel. Hello and Welcome begin with the protocol
// version in every version: one of another version is read that far and no further, so that each
// side can say which version the other speaks whatever the rest of its layout.
//
// Process -> broker: Hello (first and once), TcpConnect (answered by TcpVerdict), TcpClosed,
// UdpCreated (before any other message of that socket), UdpConnected, UdpSend (answered by
// UdpVerdict), UdpClosed, UdpArrived (a datagram from the network that the socket's reader took:
// answered by ArrivalVerdict unless its request id is 0, a copy the reader did not wait for),
// RingOffer (right after Welcome, at most once, with the ring's memory and eventfd as SCM_RIGHTS:
// the process's later frames go into the ring, see Ring.h), Settle (the process waits for the
// answers to what it asked so far, at a socket's close or its exit: none of them is held back for
// a later write).
// Broker -> process: Welcome (answers Hello; of another version than the Hello's, it ends the
// channel: the process runs uncaptured), Refused (answers Hello instead, then the channel ends:
// the process is not one the broker serves), TcpVerdict, UdpVerdict, ArrivalVerdict, UdpPostSend,
// UdpFiltering, UdpExempt, Settled (answers Settle, after every answer the broker held back).
//
// What the client delivers to a socket does not pass here: the broker writes it into the socket's
// receive queue as the server's own datagram (Delivery.h), so the kernel hands it to whoever
// reads the socket. A broker that cannot (its process lacks the network privilege) says so in
// its Welcome, and the process then leaves its UDP sockets to the kernel.
//
// Socket ids are the process's own (unique within one channel, increasing); request ids pair
// a question with its answer.

#include "nfapi/preload/Address.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace nfapi::preload {

inline constexpr std::uint16_t kProtocolVersion = 8;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kMaxPayload = 65535;
inline constexpr std::size_t kMaxPathLength = 4096;
// The largest body: a datagram with its addresses and ids.
inline constexpr std::size_t kMaxBodySize = kMaxPayload + 64;

enum class MessageType : std::uint16_t {
    Hello = 1,
    TcpConnect = 2,
    TcpClosed = 3,
    UdpCreated = 4,
    UdpConnected = 5,
    UdpSend = 6,
    UdpClosed = 7,
    UdpArrived = 8,
    RingOffer = 9,
    Settle = 10,
    Welcome = 64,
    TcpVerdict = 65,
    UdpVerdict = 66,
    UdpPostSend = 67,
    UdpFiltering = 69,
    UdpExempt = 70,
    Settled = 72,
    Refused = 73,
    ArrivalVerdict = 74,
};

enum class TcpAction : std::uint8_t { Allow = 0, Redirect = 1, Block = 2 };
enum class UdpAction : std::uint8_t { Post = 0, Keep = 1 };
// What becomes of a datagram the reader took: it reads it as it came, reads nothing of it, or reads
// the broker's datagram instead.
enum class ArrivalAction : std::uint8_t { Pass = 0, Drop = 1, Replace = 2 };
// Why a broker serves no process of this kind.
enum class Refusal : std::uint8_t {
    OtherNetwork = 1, // the process runs in another network namespace than the broker
    UnknownNetwork = 2, // the broker cannot tell which network namespace the process runs in
};

struct Hello {
    std::uint16_t version = kProtocolVersion;
    std::uint32_t pid = 0;
    std::string path;
    // Not read: the broker asks the kernel which network namespace the process runs in. Kept in
    // the layout so that a broker of version 6, which took the process's word here, reads this
    // Hello and says that the versions differ.
    std::uint64_t unused = 0;
};
struct TcpConnect {
    std::uint64_t requestId = 0;
    std::uint64_t socketId = 0;
    Address local;
    Address remote;
};
struct TcpClosed {
    std::uint64_t socketId = 0;
};
struct UdpCreated {
    std::uint64_t socketId = 0;
    Address local;
    // The kernel's socket (its device and inode): one socket that two processes hold, each
    // reporting it, is one socket to the client.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};
struct UdpConnected {
    std::uint64_t socketId = 0;
    Address remote;
    // Where the kernel bound the socket by the connect: where datagrams from `remote` reach it.
    Address local;
};
struct UdpSend {
    std::uint64_t requestId = 0;
    std::uint64_t socketId = 0;
    Address remote;
    std::vector<std::uint8_t> payload;
};
struct UdpClosed {
    std::uint64_t socketId = 0;
};
struct UdpArrived {
    std::uint64_t requestId = 0; // 0: a copy; nobody waits for an answer
    std::uint64_t socketId = 0;
    Address source;
    std::vector<std::uint8_t> payload;
};
struct RingOffer {
    std::uint32_t capacity = 0; // data bytes, after the control block
};
struct Settle { };
struct Settled { };
struct Welcome {
    std::uint16_t version = kProtocolVersion;
    // Whether the broker delivers datagrams to the process's sockets; without that its UDP
    // sockets are not reported.
    bool delivers = true;
};
struct Refused {
    Refusal reason = Refusal::OtherNetwork;
};
struct TcpVerdict {
    std::uint64_t requestId = 0;
    TcpAction action = TcpAction::Allow;
    Address address; // the redirect target; ignored otherwise
};
struct UdpVerdict {
    std::uint64_t requestId = 0;
    UdpAction action = UdpAction::Post;
    Address address; // where a posted datagram goes
};
struct UdpPostSend {
    std::uint64_t socketId = 0;
    Address remote;
    std::vector<std::uint8_t> payload;
};
struct ArrivalVerdict {
    std::uint64_t requestId = 0;
    ArrivalAction action = ArrivalAction::Pass;
    // The broker delivers this source's datagrams to the socket itself: the reader asks about
    // none of them any more.
    bool carried = false;
    Address source; // Replace: the datagram read instead (its source and bytes); else unused
    std::vector<std::uint8_t> payload;
};
struct UdpFiltering {
    std::uint64_t socketId = 0;
    bool enabled = true;
};
struct UdpExempt {
    std::uint64_t socketId = 0;
    Address remote;
};

using Message = std::variant<Hello, TcpConnect, TcpClosed, UdpCreated, UdpConnected, UdpSend, UdpClosed, Welcome,
    TcpVerdict, UdpVerdict, UdpPostSend, UdpFiltering, UdpExempt, UdpArrived, RingOffer, Settle, Settled, Refused,
    ArrivalVerdict>;

MessageType typeOf(const Message& message);
// Whole frame: header and body.
std::vector<std::uint8_t> encode(const Message& message);
// Appends the same frame to `out`, after what it holds: frames gathered in one buffer, or made
// over and over in one kept buffer, cost no allocation each.
void encodeTo(const Message& message, std::vector<std::uint8_t>& out);
// The frame of a UdpSend, the same bytes as encode() makes of one, from a payload held elsewhere
// (a datagram sent at a high rate is not copied into a message first).
std::vector<std::uint8_t> encodeUdpSend(
    std::uint64_t requestId, std::uint64_t socketId, const Address& remote, std::span<const std::uint8_t> payload);
// Likewise the frame of a UdpPostSend, whose body is the socket's id, the other end's address and
// the payload.
std::vector<std::uint8_t> encodePostSend(
    std::uint64_t socketId, const Address& remote, std::span<const std::uint8_t> payload);
// Likewise the frame of a UdpArrived.
std::vector<std::uint8_t> encodeArrived(
    std::uint64_t requestId, std::uint64_t socketId, const Address& source, std::span<const std::uint8_t> payload);

struct DecodeError {
    std::string reason;
};

// Parses one body of the given type; every length and value is checked.
std::variant<Message, DecodeError> decodeBody(std::uint16_t type, std::span<const std::uint8_t> body);

// Cuts a byte stream into frames. After an error it stays failed.
class FrameReader {
public:
    void append(std::span<const std::uint8_t> bytes);
    // A message, nothing yet (need more bytes), or the reason the stream is malformed.
    std::variant<std::monostate, Message, DecodeError> next();
    std::size_t buffered() const { return buffer.size() - start; }
    // Takes back a decoded message's payload its reader is done with: the next payload decoded
    // fills its memory, so a stream of datagrams is decoded without an allocation each.
    void recycle(std::vector<std::uint8_t> payload);

private:
    std::vector<std::uint8_t> buffer;
    std::vector<std::uint8_t> spare;
    std::size_t start = 0;
    std::optional<DecodeError> failed;
};

} // namespace nfapi::preload
