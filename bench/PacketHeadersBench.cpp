// Header parsing and checksum update of a 1500-byte frame: the in-place views and word-wise
// checksums against a straightforward reference that copies the headers into a struct and sums
// big-endian 16-bit words one byte pair at a time.
#include "capture/packet/Checksum.h"
#include "capture/packet/PacketHeaders.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Times two ways of parsing an Ethernet frame and rewriting its checksums, on a frame built before
// the timed loop. The views work on the frame where it lies; the reference fills a ParsedHeaders
// and then uses its offsets to gather the summed bytes in a vector. Argument 4 gives an IPv4 frame
// with TCP, 6 an IPv6 frame with UDP. Three more benchmarks sum 1480 bytes without parsing. main
// first compares both ways on both frames and aborts on a difference, so no speed is printed for
// results that disagree.
constexpr std::size_t frameLength = 1500;

std::vector<std::uint8_t> makeFrame(bool ipv6)
{
    // The fixed seed gives the same bytes on every call, so all benchmarks and the agreement check
    // work on equal frames.
    std::mt19937 random(1500);
    std::vector<std::uint8_t> frame(frameLength);
    for (auto& b : frame)
        b = static_cast<std::uint8_t>(random());
    storeBigEndian16(frame.data() + 12, ipv6 ? etherTypeIpv6 : etherTypeIpv4);
    std::uint8_t* ip = frame.data() + 14;
    const std::size_t ipLength = frameLength - 14;
    if (ipv6) {
        ip[0] = 0x60;
        // The IPv6 payload length leaves out the 40-byte header: 1500 - 14 - 40 = 1446. The UDP
        // length below is the same number, as no extension header stands between the two.
        storeBigEndian16(ip + 4, static_cast<std::uint16_t>(ipLength - 40));
        ip[6] = ip_protocol::udp;
        storeBigEndian16(ip + 40 + 4, static_cast<std::uint16_t>(ipLength - 40));
    } else {
        ip[0] = 0x45;
        // The IPv4 total length includes its own header, so it is 1486 here, unlike the IPv6 field
        // above.
        storeBigEndian16(ip + 2, static_cast<std::uint16_t>(ipLength));
        // Sets "don't fragment" and clears the fragment offset; the random fill would otherwise
        // make the packet look like a fragment.
        ip[6] = 0x40;
        ip[7] = 0;
        ip[9] = ip_protocol::tcp;
        // The high four bits are the TCP header length in 32-bit words: 5 * 4 = 20 bytes, so no
        // options.
        ip[20 + 12] = 0x50;
    }
    return frame;
}

// ---- the reference

struct ParsedHeaders {
    bool ipv6 = false;
    std::uint8_t protocol = 0;
    // Wide enough for IPv6; an IPv4 address fills just the first 4 bytes, and referenceUpdate
    // reads back no more than that.
    std::uint8_t source[16] = {};
    std::uint8_t destination[16] = {};
    std::size_t transportOffset = 0;
    std::size_t transportLength = 0;
};

// Checks every length before the first write to `out`, so a false result leaves it untouched.
// Offsets count from the start of the frame, Ethernet header included.
bool referenceParse(const std::vector<std::uint8_t>& frame, ParsedHeaders& out)
{
    if (frame.size() < 14)
        return false;
    const unsigned etherType = (frame[12] << 8) | frame[13];
    if (etherType == 0x0800 && frame.size() >= 34) {
        const std::size_t ihl = (frame[14] & 0x0F) * 4u;
        const std::size_t total = (frame[16] << 8) | frame[17];
        // The total length may be less than what follows the Ethernet header, as in a padded
        // frame, but never more: here 14 + 1486 = 1500 just fits.
        if (ihl < 20 || total < ihl || 14 + total > frame.size())
            return false;
        out.ipv6 = false;
        out.protocol = frame[14 + 9];
        std::memcpy(out.source, &frame[14 + 12], 4);
        std::memcpy(out.destination, &frame[14 + 16], 4);
        out.transportOffset = 14 + ihl;
        out.transportLength = total - ihl;
        return true;
    }
    if (etherType == 0x86DD && frame.size() >= 54) {
        const std::size_t payload = (frame[18] << 8) | frame[19];
        if (54 + payload > frame.size())
            return false;
        out.ipv6 = true;
        // The next-header byte is taken as the transport protocol and no extension headers are
        // walked, which suits the frames built above.
        out.protocol = frame[14 + 6];
        std::memcpy(out.source, &frame[14 + 8], 16);
        std::memcpy(out.destination, &frame[14 + 24], 16);
        out.transportOffset = 54;
        out.transportLength = payload;
        return true;
    }
    return false;
}

// Internet checksum: the ones' complement of the ones'-complement sum of 16-bit words. The 32-bit
// sum can't overflow below 65537 words, far more than a frame holds.
std::uint16_t referenceChecksum(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        sum += static_cast<std::uint32_t>(bytes[i]) << 8;
        // An odd last byte counts as the high half of a word whose low half is zero.
        if (i + 1 < bytes.size())
            sum += bytes[i + 1];
    }
    // One fold may carry again, hence the loop: 0x1FFFF becomes 0x10000, then 1.
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

void referenceUpdate(std::vector<std::uint8_t>& frame, const ParsedHeaders& h)
{
    const std::size_t checksumAt = h.transportOffset + (h.protocol == ip_protocol::tcp ? 16 : 6);
    // The field must be zero while it is summed. It also makes the update repeatable: each timed
    // iteration meets the checksum written by the one before and still arrives at the same bytes.
    frame[checksumAt] = frame[checksumAt + 1] = 0;
    std::vector<std::uint8_t> data;
    const std::size_t addressLength = h.ipv6 ? 16 : 4;
    // The pseudo-header goes first: 12 bytes for IPv4, 40 for IPv6. Both are even, so the segment
    // after it keeps its division into 16-bit words.
    data.insert(data.end(), h.source, h.source + addressLength);
    data.insert(data.end(), h.destination, h.destination + addressLength);
    const auto length = static_cast<std::uint32_t>(h.transportLength);
    if (h.ipv6)
        data.insert(data.end(),
            { std::uint8_t(length >> 24), std::uint8_t(length >> 16), std::uint8_t(length >> 8), std::uint8_t(length),
                0, 0, 0, h.protocol });
    else
        data.insert(data.end(), { 0, h.protocol, std::uint8_t(length >> 8), std::uint8_t(length) });
    data.insert(data.end(), frame.begin() + static_cast<long>(h.transportOffset),
        frame.begin() + static_cast<long>(h.transportOffset + h.transportLength));
    std::uint16_t checksum = referenceChecksum(data);
    // In UDP a zero field means that no checksum was sent, so a computed zero goes out as 0xFFFF,
    // which is equal in ones'-complement arithmetic. TCP keeps its zero.
    if (h.protocol == ip_protocol::udp && checksum == 0)
        checksum = 0xFFFF;
    frame[checksumAt] = static_cast<std::uint8_t>(checksum >> 8);
    frame[checksumAt + 1] = static_cast<std::uint8_t>(checksum);
    // Only IPv4 has a header checksum. It covers the header alone, whose own field is again zeroed
    // before the sum.
    if (!h.ipv6) {
        frame[14 + 10] = frame[14 + 11] = 0;
        const std::size_t ihl = (frame[14] & 0x0F) * 4u;
        const std::uint16_t header = referenceChecksum(
            std::vector<std::uint8_t>(frame.begin() + 14, frame.begin() + 14 + static_cast<long>(ihl)));
        frame[14 + 10] = static_cast<std::uint8_t>(header >> 8);
        frame[14 + 11] = static_cast<std::uint8_t>(header);
    }
}

// ---- benchmarks

void BM_ViewsParseAndChecksum(benchmark::State& state)
{
    const bool ipv6 = state.range(0) == 6;
    std::vector<std::uint8_t> frame = makeFrame(ipv6);
    for (auto _ : state) {
        const IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
        if (ipv6) {
            view.ipv6.updateUdpChecksum(view.udpHeader());
        } else {
            view.ipv4.updateTcpAndIpChecksums(view.tcpHeader());
        }
        benchmark::DoNotOptimize(frame.data());
        // Makes the compiler treat the frame as read here, so the checksum writes can't be dropped
        // as dead stores.
        benchmark::ClobberMemory();
    }
    // Counts the whole frame, Ethernet header included, as the reference does, so the two
    // throughputs compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frameLength));
}

void BM_ReferenceParseAndChecksum(benchmark::State& state)
{
    const bool ipv6 = state.range(0) == 6;
    std::vector<std::uint8_t> frame = makeFrame(ipv6);
    for (auto _ : state) {
        // Made anew in each iteration, so clearing the struct is part of the reference's measured
        // cost.
        ParsedHeaders headers;
        if (referenceParse(frame, headers))
            referenceUpdate(frame, headers);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frameLength));
}

void BM_ViewsParseOnly(benchmark::State& state)
{
    const bool ipv6 = state.range(0) == 6;
    std::vector<std::uint8_t> frame = makeFrame(ipv6);
    for (auto _ : state) {
        const IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
        benchmark::DoNotOptimize(ipv6 ? static_cast<bool>(view.udpHeader()) : static_cast<bool>(view.tcpHeader()));
    }
}

void BM_InternetChecksum1480(benchmark::State& state)
{
    const std::vector<std::uint8_t> frame = makeFrame(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(internetChecksum(frame.data() + 20, 1480));
    state.SetBytesProcessed(state.iterations() * 1480);
}

void BM_WideChecksum1480(benchmark::State& state)
{
    const std::vector<std::uint8_t> frame = makeFrame(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(wideChecksum(frame.data() + 20, 1480));
    state.SetBytesProcessed(state.iterations() * 1480);
}

void BM_ReferenceChecksum1480(benchmark::State& state)
{
    const std::vector<std::uint8_t> frame = makeFrame(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            referenceChecksum(std::vector<std::uint8_t>(frame.begin() + 20, frame.begin() + 1500)));
    state.SetBytesProcessed(state.iterations() * 1480);
}

// The two ways must write the same bytes.
void checkAgreement()
{
    for (const bool ipv6 : { false, true }) {
        // `b` is copied before either way has run, so both start from the same bytes.
        std::vector<std::uint8_t> a = makeFrame(ipv6), b = a;
        const IpPacketView view = IpPacketView::fromFrame(a.data(), a.size());
        if (ipv6)
            view.ipv6.updateUdpChecksum(view.udpHeader());
        else
            view.ipv4.updateTcpAndIpChecksums(view.tcpHeader());
        ParsedHeaders headers;
        if (!referenceParse(b, headers))
            std::abort();
        referenceUpdate(b, headers);
        // Compares whole frames, so a stray write outside the checksum fields is caught as well.
        if (a != b)
            std::abort();
    }
}

} // namespace

BENCHMARK(BM_ViewsParseAndChecksum)->Arg(4)->Arg(6);
BENCHMARK(BM_ReferenceParseAndChecksum)->Arg(4)->Arg(6);
BENCHMARK(BM_ViewsParseOnly)->Arg(4)->Arg(6);
BENCHMARK(BM_InternetChecksum1480);
BENCHMARK(BM_WideChecksum1480);
BENCHMARK(BM_ReferenceChecksum1480);

int main(int argc, char** argv)
{
    // Runs before the benchmark options are read, so no filter can skip it.
    checkAgreement();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
