#pragma once

// A packet-level delay line between this network namespace and another, for delayed runs where the
// kernel has no netem: two TUN devices, one on each side, joined only by this line. Every IP
// packet one side sends is read from its device, held for the line's one-way delay and written to
// the other device, where it enters that side's stack as received; both directions, in order.
// TCP ends on both sides see the delay in their round trips and must cover it with their windows.
//
//     testsupport::NetworkNamespace far;
//     DelayLine line(far.descriptor());
//     if (!line.valid()) ... line.error();
//     line.setDelay(2ms);
//     // sockets of this namespace reach DelayLine::farAddress through the line
//
// Each direction has a thread of its own that waits on its device and on the earliest due time
// (no sleep per packet); held packets sit back to back in a ring of `ringBytes`, and a packet that
// finds no room is dropped, as a router drops past its queue.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace relaybench {

class DelayLine {
public:
    // Addresses of the point-to-point link (host order): this side's and the far side's.
    static constexpr std::uint32_t nearAddress = 0x0A4D0001; // 10.77.0.1
    static constexpr std::uint32_t farAddress = 0xC0A84D02; // 192.168.77.2
    // As large as a TUN device takes, so that the line itself does not cap the rate.
    static constexpr int mtu = 65000;
    static constexpr std::size_t ringBytes = 64 * 1024 * 1024;

    // Makes the devices (`nearName` here, `farName` in the namespace `farNetns` names), gives them
    // their addresses and starts forwarding with no delay.
    DelayLine(int farNetns, const std::string& nearName = "brline0", const std::string& farName = "brline1");
    ~DelayLine();
    DelayLine(const DelayLine&) = delete;
    DelayLine& operator=(const DelayLine&) = delete;

    bool valid() const { return started; }
    const std::string& error() const { return failure; }

    // The one-way delay of both directions from now on; packets already held keep theirs.
    void setDelay(std::chrono::microseconds oneWay) { delay.store(oneWay.count()); }
    std::chrono::microseconds oneWayDelay() const { return std::chrono::microseconds(delay.load()); }

    struct Counters {
        std::atomic<std::uint64_t> packets { 0 };
        std::atomic<std::uint64_t> bytes { 0 };
        std::atomic<std::uint64_t> dropped { 0 }; // no room in the ring
        // The forwarding thread stopped on an error of its device or of waiting (said on
        // standard error): nothing passes this way any more.
        std::atomic<bool> dead { false };
    };
    // Whether either direction stopped forwarding.
    bool dead() const { return out.dead.load() || in.dead.load(); }
    // Towards the far side and back.
    const Counters& outbound() const { return out; }
    const Counters& inbound() const { return in; }

private:
    bool configure(int farNetns, const std::string& nearName, const std::string& farName);
    void forward(int from, int to, Counters& counters);

    std::string failure;
    bool started = false;
    int nearFd = -1;
    int farFd = -1;
    int stopFd = -1;
    std::atomic<long long> delay { 0 };
    Counters out;
    Counters in;
    std::thread outThread;
    std::thread inThread;
};

} // namespace relaybench
