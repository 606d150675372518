#pragma once

#include <cstdint>
#include <string_view>

// One IP prefix as the Patricia trie stores it. Reference-counted by hand because a trie node
// and the code that made the prefix share it; a prefix in caller storage (on the stack) has a
// count of 0 and is copied when a node wants to keep it.
struct ip_prefix {
    std::uint16_t family = 0; // prefix_family::ipv4 or prefix_family::ipv6
    std::uint16_t bitlen = 0; // 0..32 or 0..128
    std::int32_t ref_count = 0;
    // Network byte order; bits past bitlen are kept as given and never compared.
    std::uint8_t address[16] = {};
};

// The address-family numbers the prefix code uses (those of the platform it was written for, kept
// so that stored values and messages stay the same everywhere).
namespace prefix_family {
constexpr std::uint16_t ipv4 = 2;
constexpr std::uint16_t ipv6 = 23;
} // namespace prefix_family

// Family's full length in bits: 32, 128, or 0 for an unknown family.
unsigned maxPrefixBits(std::uint16_t family);

// Parses "address" or "address/length". Family 0 decides from the text (IPv6 when it holds ':').
// Returns false for anything that is not a valid prefix of that family; never reads past the text.
bool parsePrefixInto(std::uint16_t family, std::string_view text, ip_prefix& out);

// A new prefix with count 1, or null when the text is not valid.
ip_prefix* parse_prefix(std::uint16_t family, const char* text);
ip_prefix* parse_prefix(std::uint16_t family, std::string_view text);

// A prefix of the family from its address bytes (4 or 16); a negative length means the full
// length. With storage the prefix is written there with count 0, otherwise allocated with count 1.
// Null for an unknown family or a length past the family's maximum.
ip_prefix* make_prefix(std::uint16_t family, const std::uint8_t* address, int bitlen, ip_prefix* storage = nullptr);

// Takes a reference; a prefix in caller storage is copied into a new allocated one instead.
ip_prefix* ref_prefix(ip_prefix* prefix);
// Drops a reference; frees the prefix when no reference is left. Null and stack prefixes are left alone.
void unref_prefix(ip_prefix* prefix);

// Whether the first `bits` bits of both addresses are equal.
bool samePrefixBits(const std::uint8_t* a, const std::uint8_t* b, unsigned bits);

// Bit n counted from the most significant bit of the first byte.
inline bool prefixBitSet(const std::uint8_t* address, unsigned n)
{
    return (address[n >> 3] & (0x80u >> (n & 7u))) != 0;
}
