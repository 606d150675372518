#include <libbrevano/relay.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace libbrevano::relay {

namespace {

void put16(std::uint8_t* out, std::uint16_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 8);
    out[1] = static_cast<std::uint8_t>(value);
}

void put32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void put64(std::uint8_t* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

std::uint16_t get16(const std::uint8_t* in)
{
    return static_cast<std::uint16_t>(in[0] << 8 | in[1]);
}

std::uint32_t get32(const std::uint8_t* in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | in[i];
    return value;
}

std::uint64_t get64(const std::uint8_t* in)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | in[i];
    return value;
}

constexpr std::size_t endpointSize = 19;
constexpr std::size_t openFixedSize = 43;

void putEndpoint(std::uint8_t* out, const Endpoint& e)
{
    out[0] = e.version;
    std::memcpy(out + 1, e.address.data(), 16);
    put16(out + 17, e.port);
}

bool getEndpoint(const std::uint8_t* in, Endpoint& e, std::string& error, const char* what)
{
    e.version = in[0];
    std::memcpy(e.address.data(), in + 1, 16);
    e.port = get16(in + 17);
    if (e.version != 4 && e.version != 6) {
        error = std::string(what) + " has IP version " + std::to_string(e.version);
        return false;
    }
    return true;
}

// Message kinds of the bridge ping datagram (byte 7).
constexpr std::uint8_t pingKind = 1;
constexpr std::uint8_t pongKind = 2;

} // namespace

void writeHeader(std::uint8_t* out, const Header& header)
{
    out[0] = magic;
    out[1] = static_cast<std::uint8_t>(header.kind);
    put16(out + 2, header.length);
    put32(out + 4, header.flow);
    put64(out + 8, header.sequence);
}

[[gnu::hot]] std::optional<Header> readHeader(const std::uint8_t* in, std::string& error)
{
    if (in[0] != magic) {
        error = "no frame marker";
        return std::nullopt;
    }
    if (in[1] < static_cast<std::uint8_t>(Kind::Open) || in[1] > static_cast<std::uint8_t>(Kind::Close)) {
        error = "unknown frame kind " + std::to_string(in[1]);
        return std::nullopt;
    }
    Header h;
    h.kind = static_cast<Kind>(in[1]);
    h.length = get16(in + 2);
    h.flow = get32(in + 4);
    h.sequence = get64(in + 8);
    return h;
}

[[gnu::hot]] std::optional<Header> readDatagram(const std::uint8_t* in, std::size_t size, std::string& error)
{
    if (size < headerSize) {
        error = "datagram of " + std::to_string(size) + " bytes is shorter than a frame header";
        return std::nullopt;
    }
    auto header = readHeader(in, error);
    if (header && header->length != size - headerSize) {
        error = "frame length " + std::to_string(header->length) + " does not match the datagram's "
            + std::to_string(size - headerSize) + " payload bytes";
        return std::nullopt;
    }
    return header;
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Open: return "Open";
    case Kind::Accept: return "Accept";
    case Kind::Reject: return "Reject";
    case Kind::Data: return "Data";
    case Kind::Fin: return "Fin";
    case Kind::Rst: return "Rst";
    case Kind::Ping: return "Ping";
    case Kind::Pong: return "Pong";
    case Kind::Close: return "Close";
    }
    return "?";
}

std::uint32_t ipv4Of(const Endpoint& endpoint)
{
    const auto& a = endpoint.address;
    return (std::uint32_t(a[0]) << 24) | (std::uint32_t(a[1]) << 16) | (std::uint32_t(a[2]) << 8) | a[3];
}

std::string toString(const Endpoint& endpoint)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (endpoint.version == 4) {
        inet_ntop(AF_INET, endpoint.address.data(), text, sizeof text);
        return std::string(text) + ":" + std::to_string(endpoint.port);
    }
    inet_ntop(AF_INET6, endpoint.address.data(), text, sizeof text);
    return "[" + std::string(text) + "]:" + std::to_string(endpoint.port);
}

std::vector<std::uint8_t> encodeOpen(const OpenRequest& request)
{
    const auto token = request.token.substr(0, 0xFFFF);
    std::vector<std::uint8_t> out(openFixedSize + endpointSize * request.nextBridges.size() + 2 + token.size());
    out[0] = 1;
    out[1] = request.protocol;
    out[2] = static_cast<std::uint8_t>(request.nextBridges.size());
    std::memcpy(out.data() + 4, request.poolUuid.data(), 16);
    put32(out.data() + 20, request.finalServerId);
    putEndpoint(out.data() + 24, request.destination);
    std::size_t at = openFixedSize;
    for (const auto& hop : request.nextBridges) {
        putEndpoint(out.data() + at, hop);
        at += endpointSize;
    }
    put16(out.data() + at, static_cast<std::uint16_t>(token.size()));
    std::memcpy(out.data() + at + 2, token.data(), token.size());
    return out;
}

std::optional<OpenRequest> decodeOpen(const std::uint8_t* p, std::size_t size, std::string& error)
{
    if (size < openFixedSize + 2) {
        error = "Open of " + std::to_string(size) + " bytes is too short";
        return std::nullopt;
    }
    if (p[0] != 1) {
        error = "Open version " + std::to_string(p[0]) + " is not supported";
        return std::nullopt;
    }
    OpenRequest r;
    r.protocol = p[1];
    if (r.protocol != protocolTcp && r.protocol != protocolUdp) {
        error = "Open names protocol " + std::to_string(r.protocol);
        return std::nullopt;
    }
    const std::size_t hops = p[2];
    if (hops >= maxBridges) {
        error = "Open names " + std::to_string(hops) + " further bridges";
        return std::nullopt;
    }
    std::memcpy(r.poolUuid.data(), p + 4, 16);
    r.finalServerId = get32(p + 20);
    if (!getEndpoint(p + 24, r.destination, error, "the game server"))
        return std::nullopt;
    std::size_t at = openFixedSize;
    if (size < at + hops * endpointSize + 2) {
        error = "Open ends inside its bridge list";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < hops; ++i, at += endpointSize) {
        Endpoint hop;
        if (!getEndpoint(p + at, hop, error, "a further bridge"))
            return std::nullopt;
        r.nextBridges.push_back(hop);
    }
    const std::size_t tokenSize = get16(p + at);
    at += 2;
    if (size != at + tokenSize) {
        error = "Open's token length " + std::to_string(tokenSize) + " does not match its " + std::to_string(size - at)
            + " remaining bytes";
        return std::nullopt;
    }
    r.token.assign(reinterpret_cast<const char*>(p + at), tokenSize);
    return r;
}

std::vector<std::uint8_t> frame(
    Kind kind, std::uint32_t flow, std::uint64_t sequence, const std::uint8_t* payload, std::size_t size)
{
    size = std::min(size, maxPayload);
    std::vector<std::uint8_t> out(headerSize + size);
    writeHeader(out.data(), Header { kind, static_cast<std::uint16_t>(size), flow, sequence });
    if (size)
        std::memcpy(out.data() + headerSize, payload, size);
    return out;
}

std::vector<std::uint8_t> textFrame(Kind kind, std::uint32_t flow, const std::string& text)
{
    const auto cut = std::min(text.size(), maxReasonSize);
    return frame(kind, flow, 0, reinterpret_cast<const std::uint8_t*>(text.data()), cut);
}

std::array<std::uint8_t, pingSize> makePing(std::uint8_t sequence)
{
    return { 0x01, 0x08, 0x00, 0x00, 0x05, 0x01, 0x01, pingKind, 0x05, 0x1E, 0x01, sequence };
}

bool isPing(const std::uint8_t* data, std::size_t size)
{
    if (size != pingSize)
        return false;
    const auto expected = makePing(data[11]);
    return std::equal(expected.begin(), expected.end(), data);
}

std::array<std::uint8_t, pingSize> pongFor(const std::uint8_t* ping)
{
    std::array<std::uint8_t, pingSize> pong {};
    std::memcpy(pong.data(), ping, pingSize);
    pong[7] = pongKind;
    return pong;
}

std::optional<std::uint8_t> pongSequence(const std::uint8_t* d, std::size_t size)
{
    if (size != pingSize || d[0] != 0x01 || d[1] != 0x08 || d[5] != 0x01 || d[7] != pongKind || d[9] != 0x1E)
        return std::nullopt;
    return d[11];
}

} // namespace libbrevano::relay
