#pragma once

// Paths a test builds inside a network namespace of its own (RUN_IN_OWN_NETWORK_NAMESPACE): a
// tunnel device whose packets a thread of the test reads and answers, so the kernel's sockets
// meet routers and delays that no loopback has.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A layer-3 tunnel device, up, whose every outgoing IPv4 packet goes to `handler` on a thread
// of its own; what the handler returns is written back into the device (the kernel receives it
// from there) once its delay has passed, in the order of their due times. Closing (the
// destructor) stops the thread and removes the device.
class TunnelDevice {
public:
    struct Packet {
        std::vector<std::uint8_t> bytes;
        std::chrono::milliseconds after { 0 };
    };
    using Handler = std::function<std::vector<Packet>(const std::vector<std::uint8_t>& packet)>;

    TunnelDevice(std::string name, Handler handler);
    ~TunnelDevice();
    TunnelDevice(const TunnelDevice&) = delete;
    TunnelDevice& operator=(const TunnelDevice&) = delete;

    // Empty when the device is up and served; else why not.
    const std::string& error() const { return failure; }
    const std::string& name() const { return deviceName; }

private:
    struct Loop;
    std::string deviceName;
    std::string failure;
    std::unique_ptr<Loop> loop;
};

// Writes a value under /proc/sys/net (the namespace's own); true when it took.
bool writeNetSysctl(const std::string& path, const std::string& value);

// IPv4 routers in a row: an echo request towards `server` that a tunnel reads is answered
// with an ICMP time-exceeded from router n (`routerAddress(n)`) while its TTL n is below
// `hops`, and with the echo reply from the server from TTL `hops` on, after `delay` either way.
// Anything else is dropped.
TunnelDevice::Handler hopsTo(std::uint32_t server, int hops, std::function<std::uint32_t(int)> routerAddress,
    std::chrono::milliseconds delay = std::chrono::milliseconds(1));

// Every TCP segment that this machine sends to a local `port` takes the tunnel (called
// "delay0") and arrives `delay` later; the answers take the direct way back. Policy routing
// moves the local table behind a rule for that port. Empty when it is in place; else why not.
// `setDelay` changes the delay of the segments sent from then on.
struct DelayedTcpPort {
    DelayedTcpPort(std::uint16_t port, std::chrono::milliseconds delay);
    void setDelay(std::chrono::milliseconds delay) const { *delayMs = delay.count(); }
    std::shared_ptr<std::atomic<std::int64_t>> delayMs;
    std::unique_ptr<TunnelDevice> device;
    std::string error;
};

// The IPv4 address a.b.c.d as a number.
constexpr std::uint32_t ipv4(int a, int b, int c, int d)
{
    return std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8 | std::uint32_t(d);
}

} // namespace testsupport
