#include "support/TunnelDevice.h"

#include "support/OwnNetworkNamespace.h"

#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

std::uint16_t checksum(const std::uint8_t* data, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2)
        sum += std::uint32_t(data[i]) << 8 | data[i + 1];
    if (length % 2)
        sum += std::uint32_t(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return std::uint16_t(~sum);
}

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}
void put32(std::uint8_t* at, std::uint32_t value)
{
    put16(at, std::uint16_t(value >> 16));
    put16(at + 2, std::uint16_t(value));
}
std::uint32_t get32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// An IPv4 packet from `source` to `destination` around an ICMP message.
std::vector<std::uint8_t> icmpPacket(std::uint32_t source, std::uint32_t destination, std::vector<std::uint8_t> icmp)
{
    put16(icmp.data() + 2, 0);
    put16(icmp.data() + 2, checksum(icmp.data(), icmp.size()));
    std::vector<std::uint8_t> packet(20);
    packet[0] = 0x45;
    put16(packet.data() + 2, std::uint16_t(20 + icmp.size()));
    packet[8] = 64;
    packet[9] = 1;
    put32(packet.data() + 12, source);
    put32(packet.data() + 16, destination);
    put16(packet.data() + 10, checksum(packet.data(), 20));
    packet.insert(packet.end(), icmp.begin(), icmp.end());
    return packet;
}

} // namespace

struct TunnelDevice::Loop {
    int fd = -1;
    Handler handler;
    std::atomic<bool> stopping { false };
    std::thread thread;

    void run()
    {
        std::multimap<Clock::time_point, std::vector<std::uint8_t>> due;
        std::vector<std::uint8_t> buffer(65536);
        while (!stopping) {
            int waitMs = 20;
            if (!due.empty()) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(due.begin()->first - Clock::now());
                waitMs = int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 20));
            }
            pollfd p { fd, POLLIN, 0 };
            if (::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
                const ssize_t n = ::read(fd, buffer.data(), buffer.size());
                if (n > 0)
                    for (Packet& out : handler(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)))
                        due.emplace(Clock::now() + out.after, std::move(out.bytes));
            }
            const auto now = Clock::now();
            while (!due.empty() && due.begin()->first <= now) {
                const auto& bytes = due.begin()->second;
                [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
                due.erase(due.begin());
            }
        }
    }
};

TunnelDevice::TunnelDevice(std::string name, Handler handler)
    : deviceName(std::move(name))
    , loop(std::make_unique<Loop>())
{
    loop->handler = std::move(handler);
    loop->fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (loop->fd < 0) {
        failure = std::string("cannot open /dev/net/tun: ") + std::strerror(errno);
        return;
    }
    ifreq request {};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, deviceName.c_str(), IFNAMSIZ - 1);
    if (::ioctl(loop->fd, TUNSETIFF, &request) < 0) {
        failure = std::string("cannot make the tunnel device: ") + std::strerror(errno);
        return;
    }
    if (!ipCommand({ "link", "set", QString::fromStdString(deviceName), "up" })) {
        failure = "cannot bring " + deviceName + " up";
        return;
    }
    loop->thread = std::thread([l = loop.get()] { l->run(); });
}

TunnelDevice::~TunnelDevice()
{
    loop->stopping = true;
    if (loop->thread.joinable())
        loop->thread.join();
    if (loop->fd >= 0)
        ::close(loop->fd);
}

bool writeNetSysctl(const std::string& path, const std::string& value)
{
    std::ofstream out("/proc/sys/net/" + path);
    out << value;
    out.close();
    return bool(out);
}

TunnelDevice::Handler hopsTo(
    std::uint32_t server, int hops, std::function<std::uint32_t(int)> routerAddress, std::chrono::milliseconds delay)
{
    return [=](const std::vector<std::uint8_t>& packet) -> std::vector<TunnelDevice::Packet> {
        if (packet.size() < 28 || (packet[0] >> 4) != 4 || packet[9] != 1)
            return {};
        const std::size_t headerLength = std::size_t(packet[0] & 0x0f) * 4;
        if (packet.size() < headerLength + 8 || get32(packet.data() + 16) != server || packet[headerLength] != 8)
            return {};
        const int ttl = packet[8];
        const std::uint32_t sender = get32(packet.data() + 12);
        if (ttl >= hops) {
            std::vector<std::uint8_t> reply(packet.begin() + std::ptrdiff_t(headerLength), packet.end());
            reply[0] = 0; // echo reply, same identifier, sequence and payload
            return { { icmpPacket(server, sender, std::move(reply)), delay } };
        }
        // Type 11, code 0, four unused bytes, then the expired datagram's header and eight bytes.
        std::vector<std::uint8_t> exceeded { 11, 0, 0, 0, 0, 0, 0, 0 };
        exceeded.insert(exceeded.end(), packet.begin(), packet.begin() + std::ptrdiff_t(headerLength + 8));
        return { { icmpPacket(routerAddress(ttl), sender, std::move(exceeded)), delay } };
    };
}

DelayedTcpPort::DelayedTcpPort(std::uint16_t port, std::chrono::milliseconds delay)
    : delayMs(std::make_shared<std::atomic<std::int64_t>>(delay.count()))
{
    device = std::make_unique<TunnelDevice>("delay0", [delayMs = delayMs](const std::vector<std::uint8_t>& packet) {
        return std::vector<TunnelDevice::Packet> { { packet, std::chrono::milliseconds(delayMs->load()) } };
    });
    if (!device->error().empty()) {
        error = device->error();
        return;
    }
    // Loopback packets that come back in through the tunnel are the machine's own: let them in.
    for (const char* where : { "all", "delay0", "lo" })
        for (const auto& [name, value] :
            { std::pair { "route_localnet", "1" }, { "accept_local", "1" }, { "rp_filter", "0" } })
            if (!writeNetSysctl(std::string("ipv4/conf/") + where + "/" + name, value)) {
                error = std::string("cannot set ") + where + "/" + name;
                return;
            }
    const QString portText = QString::number(port);
    const bool routed = ipCommand({ "link", "set", "lo", "up" })
        && ipCommand({ "link", "set", "delay0", "mtu", "65000" })
        && ipCommand({ "route", "add", "127.0.0.0/8", "dev", "delay0", "table", "100" })
        && ipCommand({ "rule", "add", "pref", "10", "iif", "lo", "ipproto", "tcp", "dport", portText, "lookup", "100" })
        && ipCommand({ "rule", "add", "pref", "100", "lookup", "local" }) && ipCommand({ "rule", "del", "pref", "0" });
    if (!routed)
        error = "cannot route the port through the tunnel";
}

} // namespace testsupport
