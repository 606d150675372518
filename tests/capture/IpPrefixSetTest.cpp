#include "capture/prefix/IpPrefixSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using boost::asio::ip::make_address;

namespace {

struct Lookup {
    const char* address;
    bool found;
    std::uint64_t value = 0;
};

void expectLookups(const IpPrefixSet& set, const std::vector<Lookup>& lookups)
{
    for (const auto& [address, found, value] : lookups) {
        std::uint64_t got = 12345;
        EXPECT_EQ(set.find(make_address(address), &got), found) << address;
        EXPECT_EQ(set.find(address), found) << "as text: " << address;
        if (found) {
            EXPECT_EQ(got, value) << address;
        } else {
            EXPECT_EQ(got, 12345u) << address << ": no match must leave the value alone";
        }
    }
}

} // namespace

TEST(IpPrefixSet, LongestPrefixWinsAcrossOverlapsHostRoutesAndFamilies)
{
    IpPrefixSet set;
    const std::vector<std::pair<const char*, std::uint64_t>> prefixes = {
        { "10.0.0.0/8", 1 },
        { "10.1.0.0/16", 2 },
        { "10.1.2.0/24", 3 },
        { "10.1.2.3/32", 4 }, // host route
        { "192.0.2.7", 5 }, // host route written without length
        { "0.0.0.0/1", 6 },
        { "2001:db8::/32", 7 },
        { "2001:db8:1::/48", 8 },
        { "2001:db8:1::1/128", 9 },
        { "::/0", 10 },
    };
    for (const auto& [text, value] : prefixes)
        EXPECT_EQ(set.add(text, value), IpPrefixSet::Added) << text;

    expectLookups(set,
        {
            { "10.1.2.3", true, 4 }, { "10.1.2.4", true, 3 }, { "10.1.3.1", true, 2 }, { "10.2.0.1", true, 1 },
            { "11.0.0.1", true, 6 }, // only 0.0.0.0/1 covers it
            { "127.255.255.255", true, 6 }, { "128.0.0.1", false }, { "192.0.2.7", true, 5 }, { "192.0.2.8", false },
            { "2001:db8:1::1", true, 9 }, { "2001:db8:1::2", true, 8 }, { "2001:db8:2::1", true, 7 },
            { "2606:4700::1111", true, 10 }, { "::ffff:10.1.2.3", true, 10 }, // mapped addresses are IPv6 only
        });
}

TEST(IpPrefixSet, SpecifiedSampleCases)
{
    IpPrefixSet set;
    EXPECT_EQ(set.add("10.0.0.0/8", 1), IpPrefixSet::Added);
    EXPECT_EQ(set.add("10.1.0.0/16", 2), IpPrefixSet::Added);
    expectLookups(set, { { "10.1.2.3", true, 2 }, { "10.2.0.1", true, 1 }, { "11.0.0.1", false } });

    IpPrefixSet twice;
    EXPECT_EQ(twice.add("10.0.0.0/8"), IpPrefixSet::Added);
    EXPECT_EQ(twice.add("10.0.0.0/8"), IpPrefixSet::AlreadyPresent);
    EXPECT_EQ(twice.add("10.1.2.3/8", 9), IpPrefixSet::AlreadyPresent); // the same prefix
    std::uint64_t value = 0;
    ASSERT_TRUE(twice.find("10.9.9.9", &value));
    EXPECT_EQ(value, 0u) << "without replace the value stays";
    EXPECT_EQ(twice.add("10.1.2.3/8", 9, true), IpPrefixSet::AlreadyPresent);
    ASSERT_TRUE(twice.find("10.9.9.9", &value));
    EXPECT_EQ(value, 9u);
}

TEST(IpPrefixSet, InvalidTextsChangeNothing)
{
    const std::string longAddress(1100, '1');
    for (const std::string& text :
        std::vector<std::string> { "1.2.3.4/33", "::/129", "1.2.3.4/", "1.2.3.4/8/9", "256.0.0.1", "1..2.3", " 1.2.3.4",
            "1.2.3.4 ", "", "/8", "1.2.3.4.5", "1.2.3.", ".1.2.3", "a.b.c.d", "0x1.2.3.4", "1.2.3.4/-1", "::1::2",
            "fe80::1%1", "1.2.3.4/8/", "12345::", ":::", "1.2.3.4/99999999999999999999999", std::string("1.2.3.4\0", 8),
            longAddress, longAddress + "/8", std::string(1100, ':') + "/8" }) {
        IpPrefixSet set;
        EXPECT_EQ(set.add(text), IpPrefixSet::InvalidText) << "'" << text << "'";
        EXPECT_TRUE(set.empty()) << text;
        EXPECT_FALSE(set.find(text)) << text;
    }
}

TEST(IpPrefixSet, ShortAndOddTextForms)
{
    IpPrefixSet set;
    ASSERT_EQ(set.add("10", 1), IpPrefixSet::Added);
    ASSERT_EQ(set.add("1.2.3", 2), IpPrefixSet::Added);
    ASSERT_EQ(set.add("::1", 3), IpPrefixSet::Added);
    ASSERT_EQ(set.add("010.001.0.0/ +16", 4), IpPrefixSet::Added); // blanks and a sign before the length
    expectLookups(set,
        {
            { "10.0.0.0", true, 1 },
            { "10.0.0.1", false },
            { "10.1.0.1", true, 4 }, // 010.001 is 10.1: leading zeros are not octal
            { "1.2.3.0", true, 2 },
            { "1.2.3.1", false },
            { "::1", true, 3 },
            { "::2", false },
        });
    EXPECT_EQ(set.add("10.0.0.0/32"), IpPrefixSet::AlreadyPresent);

    IpPrefixSet all;
    ASSERT_EQ(all.add("10.0.0.0/x", 5), IpPrefixSet::Added); // no number reads as 0
    expectLookups(all, { { "8.8.8.8", true, 5 }, { "255.255.255.255", true, 5 }, { "::1", false } });

    IpPrefixSet zero;
    ASSERT_EQ(zero.add("0.0.0.0/0"), IpPrefixSet::Added);
    expectLookups(zero, { { "0.0.0.0", true }, { "203.0.113.9", true }, { "2001:db8::1", false } });
}

TEST(IpPrefixSet, LookupInNewSetFindsNothingAndCreatesNothing)
{
    const IpPrefixSet set;
    EXPECT_FALSE(set.find(make_address("1.2.3.4")));
    EXPECT_FALSE(set.find(make_address("::1")));
    EXPECT_FALSE(set.find("1.2.3.4"));
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.nodeCount(), 0);
}

TEST(IpPrefixSet, SpecialPurposeRanges)
{
    IpPrefixSet set;
    set.add_special_purpose_ranges(false);
    const std::vector<Lookup> common = {
        { "0.1.2.3", true },
        { "10.0.0.1", true },
        { "100.64.0.1", true },
        { "100.127.0.1", true },
        { "100.128.0.1", false },
        { "127.0.0.1", true },
        { "169.254.1.1", true },
        { "172.16.0.1", true },
        { "172.31.255.255", true },
        { "172.32.0.1", false },
        { "192.0.0.1", true },
        { "192.0.2.1", true },
        { "192.88.99.1", true },
        { "198.18.0.1", true },
        { "198.19.255.255", true },
        { "198.20.0.1", false },
        { "198.51.100.1", true },
        { "203.0.113.1", true },
        { "224.0.0.1", true },
        { "233.252.0.5", true },
        { "239.255.255.255", true },
        { "240.0.0.1", true },
        { "255.255.255.255", true },
        { "8.8.8.8", false },
        { "1.1.1.1", false },
        { "::", true },
        { "::1", true },
        { "::2", false },
        { "::ffff:127.0.0.1", true },
        { "::ffff:8.8.8.8", false },
        { "::ffff:10.0.0.1", false },
        { "64:ff9b:1::1", true },
        { "64:ff9b::1", false },
        { "100::1", true },
        { "2001::1", true },
        { "2001:20::1", true },
        { "2001:db8::1", true },
        { "2002::1", true },
        { "fc00::1", true },
        { "fdff::1", true },
        { "fe80::1", true },
        { "febf::1", true },
        { "fec0::1", false },
        { "ff02::1", true },
        { "2606:4700::1111", false },
    };
    expectLookups(set, common);
    expectLookups(set, { { "192.168.1.1", false } });

    IpPrefixSet with192;
    with192.add_special_purpose_ranges(true);
    expectLookups(with192, common);
    expectLookups(with192, { { "192.168.1.1", true }, { "192.169.0.1", false } });
    EXPECT_EQ(with192.nodeCount() > set.nodeCount(), true);

    // Left out, the unique-local block alone passes to the rules; its neighbours stay.
    IpPrefixSet withoutUniqueLocal;
    withoutUniqueLocal.add_special_purpose_ranges(true, false);
    expectLookups(withoutUniqueLocal,
        { { "fc00::1", false }, { "fd00:192:168:77::17", false }, { "fdff::1", false }, { "fe80::1", true },
            { "fbff::1", false }, { "ff02::1", true }, { "::1", true }, { "192.168.1.1", true } });
}

TEST(IpPrefixSet, CopyMoveAndSwapKeepEveryPrefixAndValue)
{
    IpPrefixSet source;
    source.add("10.0.0.0/8", 1);
    source.add("10.1.0.0/16", 2);
    source.add("2001:db8::/32", 3);
    source.add("::1", 4);
    const std::vector<Lookup> expected = { { "10.1.0.1", true, 2 }, { "10.2.0.1", true, 1 }, { "2001:db8::5", true, 3 },
        { "::1", true, 4 }, { "11.0.0.1", false } };

    IpPrefixSet target;
    target.add("10.0.0.0/8", 99); // replaced by the copy
    target.add("172.16.0.0/12", 5); // kept
    EXPECT_TRUE(target.copy_from(source));
    expectLookups(target, expected);
    expectLookups(target, { { "172.16.0.1", true, 5 } });

    EXPECT_FALSE(target.copy_from(target));
    expectLookups(target, expected);

    IpPrefixSet copied(source);
    expectLookups(copied, expected);
    IpPrefixSet assigned;
    assigned.add("172.16.0.0/12", 5);
    assigned = source;
    expectLookups(assigned, expected);
    expectLookups(assigned, { { "172.16.0.1", false } }); // assignment replaces
    assigned = *&assigned;
    expectLookups(assigned, expected);

    IpPrefixSet moved(std::move(copied));
    expectLookups(moved, expected);
    EXPECT_TRUE(copied.empty()); // NOLINT(bugprone-use-after-move)

    IpPrefixSet other;
    other.add("192.0.2.0/24", 7);
    other.swap(moved);
    expectLookups(other, expected);
    expectLookups(moved, { { "192.0.2.1", true, 7 }, { "10.0.0.1", false } });

    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(moved.find("192.0.2.1"));
    EXPECT_TRUE(IpPrefixSet().copy_from(IpPrefixSet()));
}

// Random prefixes and addresses against a plain scan for the longest covering prefix.
TEST(IpPrefixSet, MatchesBruteForceOnRandomPrefixes)
{
    std::mt19937_64 random(20240611);
    for (const int family : { 4, 6 }) {
        const unsigned bits = family == 4 ? 32 : 128;
        const unsigned bytes = bits / 8;
        // Plain arrays and pointers: unoptimised, the scan of 3000 entries per lookup is the
        // test's whole cost, and container calls would be most of it.
        struct Entry {
            std::uint8_t address[16];
            unsigned length;
            std::uint64_t value;
        };
        std::vector<Entry> entries;
        IpPrefixSet set;

        // Whole bytes, then the bits of the last partial byte.
        const auto covers = [](const Entry& entry, const std::uint8_t* address) {
            const unsigned whole = entry.length / 8;
            for (unsigned b = 0; b < whole; ++b) {
                if (entry.address[b] != address[b])
                    return false;
            }
            const unsigned rest = entry.length % 8;
            return rest == 0 || ((entry.address[whole] ^ address[whole]) & (0xff00u >> rest) & 0xffu) == 0;
        };
        const auto text = [&](const std::uint8_t* address, unsigned length) {
            std::string out;
            if (family == 4) {
                boost::asio::ip::address_v4::bytes_type b;
                std::copy(address, address + bytes, b.begin());
                out = boost::asio::ip::address_v4(b).to_string();
            } else {
                boost::asio::ip::address_v6::bytes_type b;
                std::copy(address, address + bytes, b.begin());
                out = boost::asio::ip::address_v6(b).to_string();
            }
            return out + "/" + std::to_string(length);
        };

        // Few distinct leading bytes so that prefixes overlap and share paths.
        for (int i = 0; i < 3000; ++i) {
            Entry entry { {}, static_cast<unsigned>(random() % (bits + 1)), static_cast<std::uint64_t>(i + 1) };
            for (unsigned b = 0; b < bytes; ++b)
                entry.address[b] = static_cast<std::uint8_t>(b < 2 ? random() % 4 : random());
            const int result = set.add(text(entry.address, entry.length), entry.value, true);
            bool known = false;
            for (Entry *existing = entries.data(), *end = existing + entries.size(); existing != end; ++existing) {
                if (existing->length == entry.length && covers(*existing, entry.address)) {
                    existing->value = entry.value;
                    known = true;
                }
            }
            EXPECT_EQ(result, known ? IpPrefixSet::AlreadyPresent : IpPrefixSet::Added);
            if (!known)
                entries.push_back(entry);
        }

        for (int i = 0; i < 20000; ++i) {
            std::uint8_t address[16] = {};
            if (i % 2) {
                // Near a stored prefix: its bits, then noise.
                const Entry& near = entries[random() % entries.size()];
                std::memcpy(address, near.address, bytes);
                address[random() % bytes] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            } else {
                for (unsigned b = 0; b < bytes; ++b)
                    address[b] = static_cast<std::uint8_t>(b < 2 ? random() % 4 : random());
            }
            const Entry* best = nullptr;
            for (const Entry *entry = entries.data(), *end = entry + entries.size(); entry != end; ++entry) {
                if (covers(*entry, address) && (!best || entry->length > best->length))
                    best = entry;
            }
            std::uint64_t value = 0;
            const bool found = family == 4 ? set.findIpv4(address, &value) : set.findIpv6(address, &value);
            ASSERT_EQ(found, best != nullptr) << text(address, bits);
            if (best) {
                ASSERT_EQ(value, best->value)
                    << text(address, bits) << " expected " << text(best->address, best->length);
            }
        }

        IpPrefixSet copy;
        EXPECT_TRUE(copy.copy_from(set));
        EXPECT_EQ(copy.nodeCount(), set.nodeCount()) << "the same prefixes build the same trie";
    }
}
