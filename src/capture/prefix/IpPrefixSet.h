#pragma once

#include <boost/asio/ip/address.hpp>

#include <cstdint>
#include <string_view>

struct ip_prefix;
struct patricia_tree_t;

// A set of IPv4 and IPv6 prefixes, each with a 64-bit value, answering longest-prefix matches.
// One Patricia trie per family, created with the family's first prefix.
//
// No lock of its own: lookups change nothing and allocate nothing, so any number of threads may
// look up while nobody adds. An owner that adds while others look up guards the set itself.
class IpPrefixSet {
public:
    // Results of add().
    enum AddResult : int {
        Added = 0, // stored as a new prefix
        AlreadyPresent = 1, // its value is overwritten only when `replace` is set
        InvalidText = 2, // nothing changed
        NotStored = 3, // the trie did not take the prefix
    };

    IpPrefixSet() = default;
    IpPrefixSet(const IpPrefixSet& other);
    IpPrefixSet(IpPrefixSet&& other) noexcept;
    IpPrefixSet& operator=(const IpPrefixSet& other);
    IpPrefixSet& operator=(IpPrefixSet&& other) noexcept;
    ~IpPrefixSet();

    // "address" or "address/length"; IPv6 when the text holds ':' anywhere, else IPv4.
    int add(std::string_view text, std::uint64_t value = 0, bool replace = false);

    // Longest-prefix match of the full address; on a match writes that prefix's value to `value`
    // when given. An IPv4-mapped IPv6 address is looked up as IPv6.
    bool find(const boost::asio::ip::address& address, std::uint64_t* value = nullptr) const;
    bool find(const boost::asio::ip::address_v4& address, std::uint64_t* value = nullptr) const;
    bool find(const boost::asio::ip::address_v6& address, std::uint64_t* value = nullptr) const;
    // Raw address bytes in network order, straight from a packet header.
    bool findIpv4(const std::uint8_t* address4, std::uint64_t* value = nullptr) const;
    bool findIpv6(const std::uint8_t* address16, std::uint64_t* value = nullptr) const;
    // An address or prefix text, parsed as add() does; false when it does not parse.
    bool find(std::string_view text, std::uint64_t* value = nullptr) const;
    bool find(const char* text, std::uint64_t* value = nullptr) const
    {
        return text && find(std::string_view(text), value);
    }

    // The special-purpose blocks that are never redirected; 192.168.0.0/16 only when asked, the
    // unique-local fc00::/7 unless left out.
    void add_special_purpose_ranges(bool include192168, bool includeUniqueLocal = true);

    // Adds every prefix of `other` with its value, replacing values already present. True when
    // every prefix was stored or already there; copying a set into itself does nothing and gives false.
    bool copy_from(const IpPrefixSet& other);

    // True while no prefix has been added.
    bool empty() const { return !v4 && !v6; }
    void clear();
    void swap(IpPrefixSet& other) noexcept;

    // Number of trie nodes (prefix and glue), for tests and measurements.
    int nodeCount() const;

private:
    int addPrefix(const ip_prefix& prefix, std::uint64_t value, bool replace);
    bool findPrefix(const ip_prefix& prefix, std::uint64_t* value) const;

    patricia_tree_t* v4 = nullptr;
    patricia_tree_t* v6 = nullptr;
};
