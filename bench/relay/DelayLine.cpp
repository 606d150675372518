/*
 * Builds two TUN devices, one in the caller's namespace and one in another, and carries packets
 * between them after a delay. The constructor opens the devices, gives them addresses, then starts
 * two threads running the same loop with the descriptors swapped; a step that fails leaves its
 * reason in `failure` and no thread running. The threads share only the delay and the stop event,
 * and each keeps its own ring and counters. The destructor signals the stop event, joins the
 * threads and closes the descriptors, in that order.
 */
#include "DelayLine.h"

#include "ndisapi/NetworkNamespace.h"

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <boost/asio/ip/address_v4.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>

namespace relaybench {

namespace {

using Clock = std::chrono::steady_clock;

// Room for any packet the devices' MTU lets through.
constexpr std::size_t maxPacket = 65536;
// Packets read in one turn before the due ones are written.
constexpr int readBatch = 256;

// Returns the descriptor, or -1 with the reason in `error`. IFF_NO_PI makes each read and write
// one bare IP packet with no header before it, and O_NONBLOCK lets the read loop in `forward` end
// once the device is drained.
int openTun(const std::string& name, std::string& error)
{
    const int fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot open /dev/net/tun: ") + std::strerror(errno);
        return -1;
    }
    ifreq request {};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    // The request starts zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (::ioctl(fd, TUNSETIFF, &request) != 0) {
        error = "cannot make the TUN device " + name + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string dotted(std::uint32_t address)
{
    return boost::asio::ip::address_v4(address).to_string();
}

} // namespace

DelayLine::DelayLine(int farNetns, const std::string& nearName, const std::string& farName)
{
    stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Without it the threads could not be told to stop, and the destructor would wait for good.
    if (stopFd < 0) {
        failure = std::string("cannot make the line's stop event: ") + std::strerror(errno);
        return;
    }
    nearFd = openTun(nearName, failure);
    if (nearFd < 0)
        return;
    // A device belongs to the namespace of the thread that makes it.
    std::thread maker([&] {
        // setns moves only the calling thread, which is why a short-lived one does this: the
        // caller stays in its own namespace, while the descriptor works from any thread of the
        // process.
        if (::setns(farNetns, CLONE_NEWNET) != 0) {
            failure = std::string("cannot enter the far namespace: ") + std::strerror(errno);
            return;
        }
        farFd = openTun(farName, failure);
    });
    // The join must come before `farFd` and `failure` are read, as the maker thread writes both.
    maker.join();
    if (farFd < 0 || !configure(farNetns, nearName, farName))
        return;
    outThread = std::thread([this] { forward(nearFd, farFd, out); });
    inThread = std::thread([this] { forward(farFd, nearFd, in); });
    started = true;
}

DelayLine::~DelayLine()
{
    if (stopFd >= 0) {
        const std::uint64_t one = 1;
        // Nobody reads the event back, so it stays readable and this one write wakes both threads.
        [[maybe_unused]] const auto written = ::write(stopFd, &one, sizeof one);
    }
    // The descriptors may be closed only after both joins, since the threads use them until they
    // return. After a failed construction neither thread is joinable.
    if (outThread.joinable())
        outThread.join();
    if (inThread.joinable())
        inThread.join();
    // Closing a device that was not made persistent removes it.
    for (const int fd : { nearFd, farFd, stopFd })
        if (fd >= 0)
            ::close(fd);
}

bool DelayLine::configure(int farNetns, const std::string& nearName, const std::string& farName)
{
    using testsupport::NetworkNamespace;
    const std::string mtuText = std::to_string(mtu);
    // A long transmit queue: bursts of 64 flows wait for the line's thread instead of being dropped.
    const std::vector<std::vector<std::string>> nearSide {
        { "ip", "addr", "add", dotted(nearAddress), "peer", dotted(farAddress), "dev", nearName },
        { "ip", "link", "set", nearName, "mtu", mtuText, "txqueuelen", "10000", "up" },
    };
    const std::vector<std::vector<std::string>> farSide {
        { "ip", "link", "set", "lo", "up" },
        { "ip", "addr", "add", dotted(farAddress), "peer", dotted(nearAddress), "dev", farName },
        { "ip", "link", "set", farName, "mtu", mtuText, "txqueuelen", "10000", "up" },
    };
    for (const auto& [netns, commands] : { std::pair { -1, &nearSide }, std::pair { farNetns, &farSide } })
        for (const auto& command : *commands) {
            std::string output;
            // The first command that fails ends the setup, with its whole text and output kept as
            // the error.
            if (NetworkNamespace::executeIn(netns, command, &output) != 0) {
                failure = "`" + command[0];
                for (std::size_t i = 1; i < command.size(); ++i)
                    failure += " " + command[i];
                failure += "` failed: " + output;
                return false;
            }
        }
    return true;
}

void DelayLine::forward(int from, int to, Counters& counters)
{
    struct Held {
        std::size_t offset;
        std::size_t length;
        Clock::time_point due;
    };
    // Held packets lie back to back in the ring, in the order they came; the delay is the same
    // for all, so the oldest is always the first due.
    const std::unique_ptr<std::uint8_t[]> ring(new std::uint8_t[ringBytes]);
    const std::unique_ptr<std::uint8_t[]> discard(new std::uint8_t[maxPacket]);
    std::deque<Held> held;
    // Finds where a packet of up to `maxPacket` bytes fits in one piece, or nothing. Unwrapped,
    // the free space is the tail after `end` and the part before `first`; wrapped, it is only the
    // gap between `end` and `first`. With `end` at 67,050,000 of 67,108,864 bytes the tail has
    // 58,864, under 65,536, so the next packet goes to 0 if `first` is at least 65,536.
    auto room = [&]() -> std::optional<std::size_t> {
        if (held.empty())
            return 0;
        const std::size_t first = held.front().offset;
        const std::size_t end = held.back().offset + held.back().length;
        if (held.back().offset >= first) {
            if (ringBytes - end >= maxPacket)
                return end;
            if (first >= maxPacket)
                return 0;
            return std::nullopt;
        }
        if (first - end >= maxPacket)
            return end;
        return std::nullopt;
    };

    // A line that stops says so, rather than reading as a merely slow one.
    auto die = [&](const std::string& why) {
        std::fprintf(stderr, "delay line: forwarding stopped: %s\n", why.c_str());
        counters.dead.store(true);
    };
    pollfd polls[2] = { { from, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
    for (;;) {
        timespec wait {};
        // A null timeout waits without limit, right when nothing is held.
        timespec* waitFor = nullptr;
        if (!held.empty()) {
            // An overdue packet would give a negative time, which ppoll rejects as invalid, and
            // that would end the thread; zero makes it return at once. A wait of 1.5 s becomes 1 s
            // and 500,000,000 ns.
            const auto left = std::max(Clock::duration::zero(), held.front().due - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            waitFor = &wait;
        }
        if (::ppoll(polls, 2, waitFor, nullptr) < 0 && errno != EINTR) {
            die(std::string("waiting failed: ") + std::strerror(errno));
            return;
        }
        // Packets still held at a stop are not sent.
        if (polls[1].revents)
            return;
        // A device gone or broken would wake every wait at once, with nothing to read.
        if ((polls[0].revents & (POLLERR | POLLHUP | POLLNVAL)) && !(polls[0].revents & POLLIN)) {
            die("the device reported an error or hang-up");
            return;
        }
        if (polls[0].revents & POLLIN) {
            // One due time serves the whole batch. With no delay it has already passed when the
            // writes below begin, so the batch leaves in the same turn.
            const auto due = Clock::now() + std::chrono::microseconds(delay.load());
            for (int i = 0; i < readBatch; ++i) {
                const auto at = room();
                // With no room the packet is still read, into `discard`; left in the device, it
                // would keep waking ppoll.
                const ssize_t n = ::read(from, at ? ring.get() + *at : discard.get(), maxPacket);
                if (n <= 0)
                    break;
                if (!at) {
                    counters.dropped.fetch_add(1, std::memory_order_relaxed);
                    continue;
                }
                held.push_back({ *at, static_cast<std::size_t>(n), due });
            }
        }
        const auto now = Clock::now();
        // Only the front is checked, which keeps the order even when the delay is lowered: a
        // packet given 2 ms behind one given 40 ms waits for it.
        while (!held.empty() && held.front().due <= now) {
            const auto& packet = held.front();
            // A failed or short write is not retried; the packet counts as dropped.
            if (::write(to, ring.get() + packet.offset, packet.length) == static_cast<ssize_t>(packet.length)) {
                counters.packets.fetch_add(1, std::memory_order_relaxed);
                counters.bytes.fetch_add(packet.length, std::memory_order_relaxed);
            } else {
                counters.dropped.fetch_add(1, std::memory_order_relaxed);
            }
            // Popping frees the packet's bytes for `room`, so it follows the last use of `packet`.
            held.pop_front();
        }
    }
}

} // namespace relaybench
