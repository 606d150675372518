#include "nfapi/preload/Protocol.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace nfapi::preload {

namespace {

constexpr std::size_t kAddressSize = 1 + 2 + 16 + 4;

template <class> inline constexpr bool kAlwaysFalse = false;

// Appends one frame to `out`, after what it holds.
class Writer {
public:
    // `body` is the body's size where known, or a bound of it: the frame is then sized once (in a
    // buffer used again, not even allocated) and its fields written in place, not appended one by
    // one (a resize each made a Keep answer's encoding a visible share of a datagram's handling).
    [[gnu::hot]] Writer(std::vector<std::uint8_t>& out, MessageType type, std::size_t body)
        : out(out)
        , begin(out.size())
        , at(begin + kHeaderSize)
    {
        const std::size_t needed = at + body;
        if (out.capacity() < needed)
            out.reserve(std::max(needed, 2 * out.capacity()));
        out.resize(needed);
        const auto t = static_cast<std::uint16_t>(type);
        out[begin + 4] = static_cast<std::uint8_t>(t);
        out[begin + 5] = static_cast<std::uint8_t>(t >> 8);
        out[begin + 6] = 0;
        out[begin + 7] = 0;
    }
    [[gnu::hot]] void u8(std::uint8_t v) { *room(1) = v; }
    [[gnu::hot]] void u16(std::uint16_t v) { uint(v, 2); }
    [[gnu::hot]] void u32(std::uint32_t v) { uint(v, 4); }
    [[gnu::hot]] void u64(std::uint64_t v) { uint(v, 8); }
    [[gnu::hot]] void address(const Address& a)
    {
        u8(a.family);
        u16(a.port);
        std::memcpy(room(a.bytes.size()), a.bytes.data(), a.bytes.size());
        u32(a.scopeId);
    }
    [[gnu::hot]] void bytes(std::span<const std::uint8_t> data)
    {
        u32(static_cast<std::uint32_t>(data.size()));
        if (!data.empty())
            std::memcpy(room(data.size()), data.data(), data.size());
    }
    [[gnu::hot]] void finish()
    {
        out.resize(at);
        const auto length = static_cast<std::uint32_t>(at - begin - kHeaderSize);
        for (int i = 0; i < 4; ++i)
            out[begin + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }

private:
    // The next `size` bytes of the body, the frame grown when the size given was short.
    [[gnu::hot]] std::uint8_t* room(std::size_t size)
    {
        if (out.size() < at + size)
            out.resize(at + size);
        auto* p = out.data() + at;
        at += size;
        return p;
    }
    [[gnu::hot]] void uint(std::uint64_t v, std::size_t size)
    {
        auto* p = room(size);
        for (std::size_t i = 0; i < size; ++i)
            p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::vector<std::uint8_t>& out;
    const std::size_t begin;
    std::size_t at;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> body)
        : data(body)
    {
    }

    bool u8(std::uint8_t& v) { return uint(v, 1); }
    bool u16(std::uint16_t& v) { return uint(v, 2); }
    bool u32(std::uint32_t& v) { return uint(v, 4); }
    bool u64(std::uint64_t& v) { return uint(v, 8); }
    bool address(Address& a)
    {
        if (!u8(a.family) || !u16(a.port) || !take(a.bytes.data(), a.bytes.size()) || !u32(a.scopeId))
            return false;
        if (a.family != Address::kIpv4 && a.family != Address::kIpv6) {
            error = "bad address family " + std::to_string(a.family);
            return false;
        }
        return true;
    }
    bool bytes(std::vector<std::uint8_t>& v, std::size_t limit)
    {
        std::uint32_t n = 0;
        if (!u32(n))
            return false;
        if (n > limit) {
            error = "field of " + std::to_string(n) + " bytes exceeds " + std::to_string(limit);
            return false;
        }
        if (n > data.size() - offset)
            return fail();
        v.assign(
            data.begin() + static_cast<std::ptrdiff_t>(offset), data.begin() + static_cast<std::ptrdiff_t>(offset + n));
        offset += n;
        return true;
    }
    bool flag(bool& v)
    {
        std::uint8_t b = 0;
        if (!u8(b))
            return false;
        if (b > 1) {
            error = "bad flag " + std::to_string(b);
            return false;
        }
        v = b == 1;
        return true;
    }
    // The whole body was used and nothing failed.
    bool done()
    {
        if (!error.empty())
            return false;
        if (offset != data.size()) {
            error = std::to_string(data.size() - offset) + " unexpected trailing bytes";
            return false;
        }
        return true;
    }
    std::string reason() const { return error.empty() ? "truncated body" : error; }

private:
    template <class T> bool uint(T& v, std::size_t size)
    {
        if (!error.empty() || size > data.size() - offset)
            return fail();
        std::uint64_t r = 0;
        for (std::size_t i = 0; i < size; ++i)
            r |= std::uint64_t(data[offset + i]) << (8 * i);
        offset += size;
        v = static_cast<T>(r);
        return true;
    }
    bool take(std::uint8_t* to, std::size_t size)
    {
        if (!error.empty() || size > data.size() - offset)
            return fail();
        std::memcpy(to, data.data() + offset, size);
        offset += size;
        return true;
    }
    bool fail()
    {
        if (error.empty())
            error = "truncated body";
        return false;
    }

    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
    std::string error;
};

// A datagram's socket, its other end and its bytes: the body of UdpPostSend, and the end of
// UdpSend's and UdpArrived's.
void datagramBody(Writer& w, std::uint64_t socketId, const Address& address, std::span<const std::uint8_t> payload)
{
    w.u64(socketId);
    w.address(address);
    w.bytes(payload);
}

void udpSendBody(Writer& w, std::uint64_t requestId, std::uint64_t socketId, const Address& remote,
    std::span<const std::uint8_t> payload)
{
    w.u64(requestId);
    datagramBody(w, socketId, remote, payload);
}

} // namespace

MessageType typeOf(const Message& message)
{
    return std::visit(
        [](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Hello>)
                return MessageType::Hello;
            else if constexpr (std::is_same_v<T, TcpConnect>)
                return MessageType::TcpConnect;
            else if constexpr (std::is_same_v<T, TcpClosed>)
                return MessageType::TcpClosed;
            else if constexpr (std::is_same_v<T, UdpCreated>)
                return MessageType::UdpCreated;
            else if constexpr (std::is_same_v<T, UdpConnected>)
                return MessageType::UdpConnected;
            else if constexpr (std::is_same_v<T, UdpSend>)
                return MessageType::UdpSend;
            else if constexpr (std::is_same_v<T, UdpClosed>)
                return MessageType::UdpClosed;
            else if constexpr (std::is_same_v<T, Welcome>)
                return MessageType::Welcome;
            else if constexpr (std::is_same_v<T, TcpVerdict>)
                return MessageType::TcpVerdict;
            else if constexpr (std::is_same_v<T, UdpVerdict>)
                return MessageType::UdpVerdict;
            else if constexpr (std::is_same_v<T, UdpPostSend>)
                return MessageType::UdpPostSend;
            else if constexpr (std::is_same_v<T, UdpArrived>)
                return MessageType::UdpArrived;
            else if constexpr (std::is_same_v<T, UdpFiltering>)
                return MessageType::UdpFiltering;
            else if constexpr (std::is_same_v<T, UdpExempt>)
                return MessageType::UdpExempt;
            else if constexpr (std::is_same_v<T, RingOffer>)
                return MessageType::RingOffer;
            else if constexpr (std::is_same_v<T, Settle>)
                return MessageType::Settle;
            else if constexpr (std::is_same_v<T, Settled>)
                return MessageType::Settled;
            else if constexpr (std::is_same_v<T, Refused>)
                return MessageType::Refused;
            else if constexpr (std::is_same_v<T, ArrivalVerdict>)
                return MessageType::ArrivalVerdict;
            else
                static_assert(kAlwaysFalse<T>);
        },
        message);
}

void encodeTo(const Message& message, std::vector<std::uint8_t>& out)
{
    // Every body is its fixed fields (at most two addresses and two ids) and at most one text or
    // payload.
    const std::size_t variable = std::visit(
        [](const auto& m) -> std::size_t {
            if constexpr (requires { m.payload; })
                return m.payload.size();
            else if constexpr (requires { m.path; })
                return std::min(m.path.size(), kMaxPathLength);
            else
                return 0;
        },
        message);
    Writer w(out, typeOf(message), 2 * (kAddressSize + 8) + 4 + variable);
    std::visit(
        [&w](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Hello>) {
                w.u16(m.version);
                w.u32(m.pid);
                const auto n = std::min(m.path.size(), kMaxPathLength);
                w.bytes({ reinterpret_cast<const std::uint8_t*>(m.path.data()), n });
                w.u64(m.unused);
            } else if constexpr (std::is_same_v<T, TcpConnect>) {
                w.u64(m.requestId);
                w.u64(m.socketId);
                w.address(m.local);
                w.address(m.remote);
            } else if constexpr (std::is_same_v<T, TcpClosed> || std::is_same_v<T, UdpClosed>) {
                w.u64(m.socketId);
            } else if constexpr (std::is_same_v<T, UdpCreated>) {
                w.u64(m.socketId);
                w.address(m.local);
                w.u64(m.device);
                w.u64(m.inode);
            } else if constexpr (std::is_same_v<T, UdpConnected>) {
                w.u64(m.socketId);
                w.address(m.remote);
                w.address(m.local);
            } else if constexpr (std::is_same_v<T, UdpExempt>) {
                w.u64(m.socketId);
                w.address(m.remote);
            } else if constexpr (std::is_same_v<T, UdpSend>) {
                udpSendBody(w, m.requestId, m.socketId, m.remote, m.payload);
            } else if constexpr (std::is_same_v<T, Welcome>) {
                w.u16(m.version);
                w.u8(m.delivers ? 1 : 0);
            } else if constexpr (std::is_same_v<T, Refused>) {
                w.u8(static_cast<std::uint8_t>(m.reason));
            } else if constexpr (std::is_same_v<T, RingOffer>) {
                w.u32(m.capacity);
            } else if constexpr (std::is_same_v<T, TcpVerdict> || std::is_same_v<T, UdpVerdict>) {
                w.u64(m.requestId);
                w.u8(static_cast<std::uint8_t>(m.action));
                w.address(m.address.family ? m.address : Address::ipv4(0, 0));
            } else if constexpr (std::is_same_v<T, UdpPostSend>) {
                datagramBody(w, m.socketId, m.remote, m.payload);
            } else if constexpr (std::is_same_v<T, UdpArrived>) {
                w.u64(m.requestId);
                datagramBody(w, m.socketId, m.source, m.payload);
            } else if constexpr (std::is_same_v<T, ArrivalVerdict>) {
                w.u64(m.requestId);
                w.u8(static_cast<std::uint8_t>(m.action));
                w.u8(m.carried ? 1 : 0);
                w.address(m.source.family ? m.source : Address::ipv4(0, 0));
                w.bytes(m.payload);
            } else if constexpr (std::is_same_v<T, UdpFiltering>) {
                w.u64(m.socketId);
                w.u8(m.enabled ? 1 : 0);
            } else if constexpr (std::is_same_v<T, Settle> || std::is_same_v<T, Settled>) {
                // No body.
            } else {
                static_assert(kAlwaysFalse<T>);
            }
        },
        message);
    w.finish();
}

std::vector<std::uint8_t> encode(const Message& message)
{
    std::vector<std::uint8_t> out;
    encodeTo(message, out);
    return out;
}

std::vector<std::uint8_t> encodeUdpSend(
    std::uint64_t requestId, std::uint64_t socketId, const Address& remote, std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> out;
    Writer w(out, MessageType::UdpSend, 8 + 8 + kAddressSize + 4 + payload.size());
    udpSendBody(w, requestId, socketId, remote, payload);
    w.finish();
    return out;
}

std::vector<std::uint8_t> encodePostSend(
    std::uint64_t socketId, const Address& remote, std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> out;
    Writer w(out, MessageType::UdpPostSend, 8 + kAddressSize + 4 + payload.size());
    datagramBody(w, socketId, remote, payload);
    w.finish();
    return out;
}

std::vector<std::uint8_t> encodeArrived(
    std::uint64_t requestId, std::uint64_t socketId, const Address& source, std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> out;
    Writer w(out, MessageType::UdpArrived, 8 + 8 + kAddressSize + 4 + payload.size());
    w.u64(requestId);
    datagramBody(w, socketId, source, payload);
    w.finish();
    return out;
}

namespace {

// `spare`, when given, is memory a payload read may take over instead of allocating its own.
std::variant<Message, DecodeError> decode(
    std::uint16_t type, std::span<const std::uint8_t> body, std::vector<std::uint8_t>* spare)
{
    Reader r(body);
    auto result = [&r](Message m) -> std::variant<Message, DecodeError> {
        if (!r.done())
            return DecodeError { r.reason() };
        return m;
    };
    auto payloadMemory = [spare] { return spare ? std::exchange(*spare, {}) : std::vector<std::uint8_t> {}; };
    switch (static_cast<MessageType>(type)) {
    case MessageType::Hello: {
        Hello m;
        if (r.u16(m.version) && m.version != kProtocolVersion)
            return m;
        std::vector<std::uint8_t> path;
        r.u32(m.pid) && r.bytes(path, kMaxPathLength) && r.u64(m.unused);
        if (std::find(path.begin(), path.end(), 0) != path.end())
            return DecodeError { "path holds a zero byte" };
        m.path.assign(path.begin(), path.end());
        return result(std::move(m));
    }
    case MessageType::TcpConnect: {
        TcpConnect m;
        r.u64(m.requestId) && r.u64(m.socketId) && r.address(m.local) && r.address(m.remote);
        return result(m);
    }
    case MessageType::TcpClosed: {
        TcpClosed m;
        r.u64(m.socketId);
        return result(m);
    }
    case MessageType::UdpCreated: {
        UdpCreated m;
        r.u64(m.socketId) && r.address(m.local) && r.u64(m.device) && r.u64(m.inode);
        return result(m);
    }
    case MessageType::UdpConnected: {
        UdpConnected m;
        r.u64(m.socketId) && r.address(m.remote) && r.address(m.local);
        return result(m);
    }
    case MessageType::UdpSend: {
        UdpSend m;
        m.payload = payloadMemory();
        r.u64(m.requestId) && r.u64(m.socketId) && r.address(m.remote) && r.bytes(m.payload, kMaxPayload);
        return result(std::move(m));
    }
    case MessageType::UdpClosed: {
        UdpClosed m;
        r.u64(m.socketId);
        return result(m);
    }
    case MessageType::Welcome: {
        Welcome m;
        if (r.u16(m.version) && m.version != kProtocolVersion)
            return m;
        r.flag(m.delivers);
        return result(m);
    }
    case MessageType::Refused: {
        std::uint8_t reason = 0;
        r.u8(reason);
        if (reason < static_cast<std::uint8_t>(Refusal::OtherNetwork)
            || reason > static_cast<std::uint8_t>(Refusal::UnknownNetwork))
            return DecodeError { "bad refusal " + std::to_string(reason) };
        return result(Refused { static_cast<Refusal>(reason) });
    }
    case MessageType::RingOffer: {
        RingOffer m;
        r.u32(m.capacity);
        return result(m);
    }
    case MessageType::Settle: return result(Settle {});
    case MessageType::Settled: return result(Settled {});
    case MessageType::TcpVerdict: {
        TcpVerdict m;
        std::uint8_t action = 0;
        r.u64(m.requestId) && r.u8(action) && r.address(m.address);
        if (action > static_cast<std::uint8_t>(TcpAction::Block))
            return DecodeError { "bad TCP action " + std::to_string(action) };
        m.action = static_cast<TcpAction>(action);
        return result(m);
    }
    case MessageType::UdpVerdict: {
        UdpVerdict m;
        std::uint8_t action = 0;
        r.u64(m.requestId) && r.u8(action) && r.address(m.address);
        if (action > static_cast<std::uint8_t>(UdpAction::Keep))
            return DecodeError { "bad UDP action " + std::to_string(action) };
        m.action = static_cast<UdpAction>(action);
        return result(m);
    }
    case MessageType::UdpPostSend: {
        UdpPostSend m;
        m.payload = payloadMemory();
        r.u64(m.socketId) && r.address(m.remote) && r.bytes(m.payload, kMaxPayload);
        return result(std::move(m));
    }
    case MessageType::UdpArrived: {
        UdpArrived m;
        m.payload = payloadMemory();
        r.u64(m.requestId) && r.u64(m.socketId) && r.address(m.source) && r.bytes(m.payload, kMaxPayload);
        return result(std::move(m));
    }
    case MessageType::ArrivalVerdict: {
        ArrivalVerdict m;
        std::uint8_t action = 0;
        r.u64(m.requestId) && r.u8(action) && r.flag(m.carried) && r.address(m.source)
            && r.bytes(m.payload, kMaxPayload);
        if (action > static_cast<std::uint8_t>(ArrivalAction::Replace))
            return DecodeError { "bad arrival action " + std::to_string(action) };
        m.action = static_cast<ArrivalAction>(action);
        return result(std::move(m));
    }
    case MessageType::UdpFiltering: {
        UdpFiltering m;
        r.u64(m.socketId) && r.flag(m.enabled);
        return result(m);
    }
    case MessageType::UdpExempt: {
        UdpExempt m;
        r.u64(m.socketId) && r.address(m.remote);
        return result(m);
    }
    }
    return DecodeError { "unknown message type " + std::to_string(type) };
}

} // namespace

std::variant<Message, DecodeError> decodeBody(std::uint16_t type, std::span<const std::uint8_t> body)
{
    return decode(type, body, nullptr);
}

void FrameReader::append(std::span<const std::uint8_t> bytes)
{
    if (start > 0 && start == buffer.size()) {
        buffer.clear();
        start = 0;
    }
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

void FrameReader::recycle(std::vector<std::uint8_t> payload)
{
    spare = std::move(payload);
}

std::variant<std::monostate, Message, DecodeError> FrameReader::next()
{
    if (failed)
        return *failed;
    if (buffered() < kHeaderSize)
        return std::monostate {};
    const std::uint8_t* h = buffer.data() + start;
    const std::uint32_t length
        = std::uint32_t(h[0]) | std::uint32_t(h[1]) << 8 | std::uint32_t(h[2]) << 16 | std::uint32_t(h[3]) << 24;
    const std::uint16_t type = static_cast<std::uint16_t>(h[4] | h[5] << 8);
    const std::uint16_t reserved = static_cast<std::uint16_t>(h[6] | h[7] << 8);
    if (length > kMaxBodySize) {
        failed = DecodeError { "frame of " + std::to_string(length) + " bytes exceeds the limit of "
            + std::to_string(kMaxBodySize) };
        return *failed;
    }
    if (reserved != 0) {
        failed = DecodeError { "reserved header bits set" };
        return *failed;
    }
    if (buffered() < kHeaderSize + length)
        return std::monostate {};
    auto decoded = decode(type, { h + kHeaderSize, length }, &spare);
    start += kHeaderSize + length;
    // Keep the buffer from growing without bound while frames keep arriving.
    if (start > 2 * kMaxBodySize) {
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(start));
        start = 0;
    }
    if (auto* error = std::get_if<DecodeError>(&decoded)) {
        failed = *error;
        return *failed;
    }
    return std::get<Message>(std::move(decoded));
}

} // namespace nfapi::preload
