#include "capture/prefix/IpPrefixSet.h"

#include "capture/prefix/IpPrefix.h"
#include "capture/prefix/PatriciaTree.h"

#include <string_view>
#include <utility>

namespace {

const char* const specialPurposeRanges[] = { "0.0.0.0/8", "10.0.0.0/8", "100.64.0.0/10", "127.0.0.0/8",
    "169.254.0.0/16", "172.16.0.0/12", "192.0.0.0/24", "192.0.2.0/24", "192.88.99.0/24",
    nullptr, // 192.168.0.0/16 goes here when asked for
    "198.18.0.0/15", "198.51.100.0/24", "203.0.113.0/24", "224.0.0.0/4", "233.252.0.0/24", "240.0.0.0/4",
    "255.255.255.255/32", "::/128", "::1/128", "::ffff:127.0.0.1/128", "64:ff9b:1::/48", "100::/64", "2001:0000::/32",
    "2001:20::/28", "2001:db8::/32", "2002::/16", "fc00::/7", "fe80::/10", "ff00::/8" };
constexpr std::string_view uniqueLocalRange = "fc00::/7";

} // namespace

IpPrefixSet::IpPrefixSet(const IpPrefixSet& other)
{
    *this = other;
}

IpPrefixSet::IpPrefixSet(IpPrefixSet&& other) noexcept
    : v4(std::exchange(other.v4, nullptr))
    , v6(std::exchange(other.v6, nullptr))
{
}

IpPrefixSet& IpPrefixSet::operator=(const IpPrefixSet& other)
{
    if (this != &other) {
        clear();
        copy_from(other);
    }
    return *this;
}

IpPrefixSet& IpPrefixSet::operator=(IpPrefixSet&& other) noexcept
{
    if (this != &other) {
        clear();
        swap(other);
    }
    return *this;
}

IpPrefixSet::~IpPrefixSet()
{
    clear();
}

void IpPrefixSet::clear()
{
    if (v4)
        Destroy_Patricia(std::exchange(v4, nullptr));
    if (v6)
        Destroy_Patricia(std::exchange(v6, nullptr));
}

void IpPrefixSet::swap(IpPrefixSet& other) noexcept
{
    std::swap(v4, other.v4);
    std::swap(v6, other.v6);
}

int IpPrefixSet::nodeCount() const
{
    return (v4 ? v4->node_count : 0) + (v6 ? v6->node_count : 0);
}

int IpPrefixSet::add(std::string_view text, std::uint64_t value, bool replace)
{
    ip_prefix prefix;
    if (!parsePrefixInto(0, text, prefix))
        return InvalidText;
    return addPrefix(prefix, value, replace);
}

int IpPrefixSet::addPrefix(const ip_prefix& prefix, std::uint64_t value, bool replace)
{
    patricia_tree_t*& tree = prefix.family == prefix_family::ipv6 ? v6 : v4;
    if (!tree)
        tree = Create_Patricia(maxPrefixBits(prefix.family));
    ip_prefix local = prefix;
    local.ref_count = 0; // caller storage: the trie takes a copy of its own
    if (patricia_node* existing = patricia_find_exact(tree, &local)) {
        if (replace)
            existing->value = value;
        return AlreadyPresent;
    }
    patricia_node* node = patricia_insert(tree, &local);
    if (!node)
        return NotStored;
    node->value = value;
    return Added;
}

bool IpPrefixSet::findPrefix(const ip_prefix& prefix, std::uint64_t* value) const
{
    const patricia_tree_t* tree = prefix.family == prefix_family::ipv6 ? v6 : v4;
    const patricia_node* node = tree ? patricia_find_best(tree, &prefix, true) : nullptr;
    if (!node)
        return false;
    if (value)
        *value = node->value;
    return true;
}

bool IpPrefixSet::findIpv4(const std::uint8_t* address4, std::uint64_t* value) const
{
    if (!v4)
        return false;
    ip_prefix prefix;
    make_prefix(prefix_family::ipv4, address4, -1, &prefix);
    return findPrefix(prefix, value);
}

bool IpPrefixSet::findIpv6(const std::uint8_t* address16, std::uint64_t* value) const
{
    if (!v6)
        return false;
    ip_prefix prefix;
    make_prefix(prefix_family::ipv6, address16, -1, &prefix);
    return findPrefix(prefix, value);
}

bool IpPrefixSet::find(const boost::asio::ip::address_v4& address, std::uint64_t* value) const
{
    const auto bytes = address.to_bytes();
    return findIpv4(bytes.data(), value);
}

bool IpPrefixSet::find(const boost::asio::ip::address_v6& address, std::uint64_t* value) const
{
    const auto bytes = address.to_bytes();
    return findIpv6(bytes.data(), value);
}

bool IpPrefixSet::find(const boost::asio::ip::address& address, std::uint64_t* value) const
{
    return address.is_v4() ? find(address.to_v4(), value) : find(address.to_v6(), value);
}

bool IpPrefixSet::find(std::string_view text, std::uint64_t* value) const
{
    ip_prefix prefix;
    return parsePrefixInto(0, text, prefix) && findPrefix(prefix, value);
}

void IpPrefixSet::add_special_purpose_ranges(bool include192168, bool includeUniqueLocal)
{
    for (const char* range : specialPurposeRanges) {
        if (!range) {
            if (include192168)
                add("192.168.0.0/16");
        } else if (includeUniqueLocal || range != uniqueLocalRange) {
            add(range);
        }
    }
}

bool IpPrefixSet::copy_from(const IpPrefixSet& other)
{
    if (this == &other)
        return false;
    bool allStored = true;
    for (const patricia_tree_t* tree : { other.v4, other.v6 }) {
        patricia_walk(tree, [&](const patricia_node* node) {
            if (node->prefix) {
                const int result = addPrefix(*node->prefix, node->value, true);
                allStored = allStored && (result == Added || result == AlreadyPresent);
            }
        });
    }
    return allStored;
}
