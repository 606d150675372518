// Longest-prefix lookup in a set of 100 000 IPv4 prefixes: the Patricia trie of IpPrefixSet
// against a sorted vector per prefix length searched by binary search, and against a linear scan.
#include "capture/prefix/IpPrefixSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds one random prefix set in three forms and times the same lookups in each. The Fixture is
// made on first use and then shared read-only by the benchmarks; its constructor fills all forms
// from the same prefixes, draws the addresses and compares the three answers for each address. A
// lookup returns the value stored with the longest matching prefix, or 0 for no match, which works
// because stored values start at 1. Two further benchmarks time a set of special-purpose ranges
// and the building of the full set from text.
constexpr int prefixCount = 100000;
constexpr int addressCount = 4096;

struct Prefix {
    std::uint32_t network; // host order, masked
    std::uint32_t mask;
    unsigned length;
    std::uint64_t value;
};

std::uint32_t maskOf(unsigned length)
{
    // Length 0 needs its own case, as shifting a 32-bit value by 32 is undefined. Length 24 shifts
    // by 8 and gives 0xFFFFFF00.
    return length == 0 ? 0 : ~std::uint32_t(0) << (32 - length);
}

// Lengths shaped like a routing table: mostly /24, then /16 to /23, few short ones, some hosts.
unsigned randomLength(std::mt19937& random)
{
    // One roll from 0 to 99 picks the band: 55% are /24, 30% /16 to /23, 7% /8 to /15 and 8% /25
    // to /32. Nothing shorter than /8 comes out.
    const unsigned roll = random() % 100;
    if (roll < 55)
        return 24;
    if (roll < 85)
        return 16 + random() % 8;
    if (roll < 92)
        return 8 + random() % 8;
    return 25 + random() % 8;
}

struct Fixture {
    std::vector<Prefix> prefixes;
    IpPrefixSet set;
    // Indexed by prefix length, 0 to 32, hence 33 lists.
    std::array<std::vector<std::pair<std::uint32_t, std::uint64_t>>, 33> byLength; // sorted per length
    std::vector<std::uint32_t> addresses; // host order

    Fixture()
    {
        std::mt19937 random(100000);
        std::vector<bool> seen;
        // Counts the prefixes stored, not the draws, so duplicates cost extra rounds but the set
        // still ends with exactly prefixCount entries.
        while (static_cast<int>(prefixes.size()) < prefixCount) {
            const unsigned length = randomLength(random);
            // Host bits are cleared here, since the lookups compare a masked address with the
            // network for equality.
            const std::uint32_t network = static_cast<std::uint32_t>(random()) & maskOf(length);
            // Starts at 1 to keep 0 free for "no match". A rejected duplicate doesn't use up its
            // number.
            const auto value = static_cast<std::uint64_t>(prefixes.size() + 1);
            char text[32];
            std::snprintf(text, sizeof text, "%u.%u.%u.%u/%u", network >> 24, (network >> 16) & 255,
                (network >> 8) & 255, network & 255, length);
            // The set decides what is a duplicate, and the other two forms take just what it
            // added, so all three hold the same prefixes.
            if (set.add(text, value) != IpPrefixSet::Added)
                continue; // a duplicate
            prefixes.push_back({ network, maskOf(length), length, value });
            byLength[length].emplace_back(network, value);
        }
        // sortedVector searches by binary search, so the lists must be sorted before the
        // comparison at the end of this constructor.
        for (auto& list : byLength)
            std::sort(list.begin(), list.end());
        // Half the addresses fall inside a stored prefix, half are random.
        for (int i = 0; i < addressCount; ++i) {
            if (i % 2) {
                const Prefix& p = prefixes[random() % prefixes.size()];
                addresses.push_back(p.network | (static_cast<std::uint32_t>(random()) & ~maskOf(p.length)));
            } else {
                addresses.push_back(static_cast<std::uint32_t>(random()));
            }
        }
        // The three methods must agree before their speed means anything.
        for (const std::uint32_t address : addresses) {
            const std::uint64_t a = trie(address), b = sortedVector(address), c = linearScan(address);
            if (a != b || b != c) {
                std::fprintf(stderr, "lookup methods disagree\n");
                std::abort();
            }
        }
    }

    std::uint64_t trie(std::uint32_t address) const
    {
        // The set takes the address in network byte order, the fixture keeps it in host order.
        const std::uint8_t bytes[4]
            = { static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
                  static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address) };
        std::uint64_t value = 0;
        return set.findIpv4(bytes, &value) ? value : 0;
    }

    std::uint64_t sortedVector(std::uint32_t address) const
    {
        // Goes from the longest length down, so the first hit is the longest match and the search
        // can stop there.
        for (int length = 32; length >= 0; --length) {
            const auto& list = byLength[length];
            if (list.empty())
                continue;
            const std::uint32_t network = address & maskOf(static_cast<unsigned>(length));
            // Pairs are ordered by network, then value. As stored values are at least 1, searching
            // with value 0 lands on the entry of this network if there is one, else on the next
            // higher network or the end.
            const auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(network, std::uint64_t(0)));
            if (it != list.end() && it->first == network)
                return it->second;
        }
        return 0;
    }

    std::uint64_t linearScan(std::uint32_t address) const
    {
        // Pointers and a stored mask: the same scan, and unoptimised (the smoke run checks it
        // against the other two for every address) no longer four calls per prefix.
        unsigned bestLength = 0;
        std::uint64_t best = 0;
        const Prefix* const end = prefixes.data() + prefixes.size();
        for (const Prefix* p = prefixes.data(); p != end; ++p) {
            // `best == 0` accepts the first match whatever its length. Two different prefixes of
            // equal length can't both match, so a strict comparison is enough.
            if ((address & p->mask) == p->network && (best == 0 || p->length > bestLength)) {
                best = p->value;
                bestLength = p->length;
            }
        }
        return best;
    }
};

const Fixture& fixture()
{
    // Built once, on the first call. The benchmarks call this before their timed loop, so building
    // and checking stay out of the figures.
    static const Fixture f;
    return f;
}

void BM_PatriciaTrieLookup(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::size_t i = 0;
    // Walks the 4096 addresses in a circle, so hits and random addresses alternate.
    for (auto _ : state)
        benchmark::DoNotOptimize(f.trie(f.addresses[i++ % f.addresses.size()]));
    state.SetItemsProcessed(state.iterations());
}

void BM_SortedVectorBinarySearch(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.sortedVector(f.addresses[i++ % f.addresses.size()]));
    state.SetItemsProcessed(state.iterations());
}

void BM_LinearScan(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.linearScan(f.addresses[i++ % f.addresses.size()]));
    state.SetItemsProcessed(state.iterations());
}

void BM_SpecialPurposeRangesLookup(benchmark::State& state)
{
    // A small set of its own, looked up with the shared addresses; the 100 000 prefixes play no
    // part here.
    IpPrefixSet set;
    set.add_special_purpose_ranges(true);
    const Fixture& f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::uint32_t address = f.addresses[i++ % f.addresses.size()];
        const std::uint8_t bytes[4]
            = { static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
                  static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address) };
        benchmark::DoNotOptimize(set.findIpv4(bytes));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BuildSetOf100000(benchmark::State& state)
{
    const Fixture& f = fixture();
    // The texts are formatted beforehand, so the loop times parsing and inserting but not
    // snprintf.
    std::vector<std::string> texts;
    for (const Prefix& p : f.prefixes) {
        char text[32];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u/%u", p.network >> 24, (p.network >> 16) & 255,
            (p.network >> 8) & 255, p.network & 255, p.length);
        texts.emplace_back(text);
    }
    for (auto _ : state) {
        // A new set per iteration; its destruction at the end of the body is timed as well.
        IpPrefixSet set;
        for (const std::string& text : texts)
            set.add(text);
        benchmark::DoNotOptimize(set.nodeCount());
    }
    // Counts prefixes, not sets, so the rate reads as insertions per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

} // namespace

BENCHMARK(BM_PatriciaTrieLookup);
BENCHMARK(BM_SortedVectorBinarySearch);
BENCHMARK(BM_LinearScan);
BENCHMARK(BM_SpecialPurposeRangesLookup);
BENCHMARK(BM_BuildSetOf100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
