#include "capture/prefix/IpPrefix.h"

#include <arpa/inet.h>

#include <cctype>
#include <climits>
#include <cstring>

namespace {

// The address part is copied into a buffer of this size before it is parsed; a longer part is
// refused rather than cut.
constexpr std::size_t addressBufferSize = 1024;

// Decimal number at the start of the text in the manner of atoi: leading blanks and a sign are
// allowed, anything after the digits is ignored, no digits read as 0. Saturates instead of
// overflowing, so an absurd length is simply too long.
long long leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value > (LLONG_MAX - 9) / 10 ? LLONG_MAX : value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// One to four dot-separated decimal parts of at most 255; missing trailing parts are 0.
bool parseIpv4(std::string_view text, std::uint8_t* out)
{
    std::memset(out, 0, 4);
    std::size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        unsigned value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            if (value > 255)
                return false;
            ++i;
        }
        out[part] = static_cast<std::uint8_t>(value);
        if (i == text.size())
            return true;
        if (text[i] != '.')
            return false;
        ++i;
    }
    return false; // a fifth part
}

} // namespace

unsigned maxPrefixBits(std::uint16_t family)
{
    switch (family) {
    case prefix_family::ipv4: return 32;
    case prefix_family::ipv6: return 128;
    default: return 0;
    }
}

bool parsePrefixInto(std::uint16_t family, std::string_view text, ip_prefix& out)
{
    if (family == 0)
        family = text.find(':') != std::string_view::npos ? prefix_family::ipv6 : prefix_family::ipv4;
    const unsigned maxBits = maxPrefixBits(family);
    if (maxBits == 0)
        return false;

    std::string_view addressText = text;
    long long bitlen = maxBits;
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        const std::string_view lengthText = text.substr(slash + 1);
        if (lengthText.empty() || lengthText.find('/') != std::string_view::npos)
            return false;
        bitlen = leadingNumber(lengthText);
        if (bitlen < 0 || bitlen > static_cast<long long>(maxBits))
            return false;
        addressText = text.substr(0, slash);
    }
    if (addressText.size() >= addressBufferSize)
        return false;

    ip_prefix result;
    result.family = family;
    result.bitlen = static_cast<std::uint16_t>(bitlen);
    if (family == prefix_family::ipv4) {
        if (!parseIpv4(addressText, result.address))
            return false;
    } else {
        char buffer[addressBufferSize];
        std::memcpy(buffer, addressText.data(), addressText.size());
        buffer[addressText.size()] = '\0';
        // An embedded NUL would end the text early and let a shorter address through.
        if (std::strlen(buffer) != addressText.size() || ::inet_pton(AF_INET6, buffer, result.address) != 1)
            return false;
    }
    out = result;
    return true;
}

ip_prefix* parse_prefix(std::uint16_t family, std::string_view text)
{
    ip_prefix parsed;
    if (!parsePrefixInto(family, text, parsed))
        return nullptr;
    auto* prefix = new ip_prefix(parsed);
    prefix->ref_count = 1;
    return prefix;
}

ip_prefix* parse_prefix(std::uint16_t family, const char* text)
{
    return text ? parse_prefix(family, std::string_view(text)) : nullptr;
}

ip_prefix* make_prefix(std::uint16_t family, const std::uint8_t* address, int bitlen, ip_prefix* storage)
{
    const unsigned maxBits = maxPrefixBits(family);
    if (maxBits == 0 || bitlen > static_cast<int>(maxBits))
        return nullptr;
    ip_prefix* prefix = storage ? storage : new ip_prefix;
    prefix->family = family;
    prefix->bitlen = static_cast<std::uint16_t>(bitlen < 0 ? maxBits : static_cast<unsigned>(bitlen));
    prefix->ref_count = storage ? 0 : 1;
    std::memset(prefix->address, 0, sizeof prefix->address);
    std::memcpy(prefix->address, address, maxBits / 8);
    return prefix;
}

ip_prefix* ref_prefix(ip_prefix* prefix)
{
    if (!prefix)
        return nullptr;
    if (prefix->ref_count == 0) {
        // Caller storage does not outlive the call: keep a copy of our own.
        auto* copy = new ip_prefix(*prefix);
        copy->ref_count = 1;
        return copy;
    }
    ++prefix->ref_count;
    return prefix;
}

void unref_prefix(ip_prefix* prefix)
{
    if (!prefix || prefix->ref_count == 0)
        return;
    if (--prefix->ref_count <= 0)
        delete prefix;
}

bool samePrefixBits(const std::uint8_t* a, const std::uint8_t* b, unsigned bits)
{
    const unsigned whole = bits / 8;
    if (std::memcmp(a, b, whole) != 0)
        return false;
    const unsigned rest = bits % 8;
    if (rest == 0)
        return true;
    const auto mask = static_cast<std::uint8_t>(0xFFu << (8 - rest));
    return ((a[whole] ^ b[whole]) & mask) == 0;
}
