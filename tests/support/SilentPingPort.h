#pragma once

// In the place of a bridge's port while the bridge is gone (the relay port, where the client asks
// a bridge that went away whether it answers): a UDP socket on its address and port that counts
// the client's bridge pings and answers none, as a port that is closed answers none. Tests count
// with it how often a client asks a bridge that went away.
#include "support/TestSupport.h"

#include <libbrevano/relay.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

class SilentPingPort {
public:
    using Clock = std::chrono::system_clock;

    // `ipv4` in host order.
    SilentPingPort(std::uint32_t ipv4, std::uint16_t port)
        : fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        sockaddr_in at {};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(ipv4);
        at.sin_port = htons(port);
        // The system's time of arrival: the test may read the pings long after they came.
        const int on = 1;
        // Beside the stopped bridge's holder of the number, which takes no datagram of ours.
        bound = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) == 0
            && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
            && ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    }
    ~SilentPingPort()
    {
        if (fd >= 0)
            ::close(fd);
    }
    SilentPingPort(const SilentPingPort&) = delete;
    SilentPingPort& operator=(const SilentPingPort&) = delete;

    // Takes the pings that came, without waiting; their times of arrival join `arrivals`.
    void take()
    {
        for (;;) {
            std::uint8_t datagram[64];
            iovec part { datagram, sizeof datagram };
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
            msghdr message {};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const auto size = ::recvmsg(fd, &message, 0);
            if (size < 0)
                return;
            if (!libbrevano::relay::isPing(datagram, static_cast<std::size_t>(size)))
                continue;
            auto when = Clock::now();
            for (auto* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp {};
                    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                    when = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                        std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
                }
            arrivals.push_back(when);
        }
    }

    // Waits (as waitUntil does, events handled) until `count` pings came in all.
    bool waitForPings(std::size_t count, std::chrono::milliseconds wait = walkStepBound)
    {
        return waitUntil(
            [&] {
                take();
                return arrivals.size() >= count;
            },
            wait);
    }

    bool bound = false;
    std::vector<Clock::time_point> arrivals;

private:
    int fd;
};

} // namespace testsupport
