#pragma once

// The least one UDP relay hop can be: a thread that sleeps in poll() and passes each datagram on
// with one receive and one send, nothing else. Two in a row stand for the captured path's two hops
// (the client and the bridge) done at no cost but the machine's: what they add to a round trip is
// the floor the client's path is read against.

#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <thread>

class BareForwarder {
public:
    // Passes what reaches port() on to `next` (host order address and port), and the answers back
    // to whoever sent last.
    BareForwarder(std::uint32_t nextAddress, std::uint16_t nextPort)
    {
        front = ::socket(AF_INET, SOCK_DGRAM, 0);
        back = ::socket(AF_INET, SOCK_DGRAM, 0);
        stop = ::eventfd(0, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(front, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(front, reinterpret_cast<sockaddr*>(&address), &length);
        frontPort = ntohs(address.sin_port);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(nextAddress);
        to.sin_port = htons(nextPort);
        ::connect(back, reinterpret_cast<sockaddr*>(&to), sizeof to);
        thread = std::thread([this] { run(); });
    }
    ~BareForwarder()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop, &one, sizeof one);
        thread.join();
        ::close(front);
        ::close(back);
        ::close(stop);
    }
    BareForwarder(const BareForwarder&) = delete;
    BareForwarder& operator=(const BareForwarder&) = delete;

    std::uint16_t port() const { return frontPort; }

    // The thread's name, by which the benchmark finds its CPU and wake-ups.
    static constexpr const char* threadName = "floor-hop";

private:
    void run()
    {
        ::pthread_setname_np(::pthread_self(), threadName);
        std::array<std::uint8_t, 65536> buffer {};
        sockaddr_storage client {};
        socklen_t clientLength = 0;
        for (;;) {
            std::array<pollfd, 3> waits { { { front, POLLIN, 0 }, { back, POLLIN, 0 }, { stop, POLLIN, 0 } } };
            if (::poll(waits.data(), waits.size(), -1) < 0)
                continue;
            if (waits[2].revents)
                return;
            if (waits[0].revents & POLLIN) {
                socklen_t length = sizeof client;
                const auto got
                    = ::recvfrom(front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&client), &length);
                if (got >= 0) {
                    clientLength = length;
                    ::send(back, buffer.data(), static_cast<std::size_t>(got), 0);
                }
            }
            if (waits[1].revents & POLLIN) {
                const auto got = ::recv(back, buffer.data(), buffer.size(), 0);
                if (got >= 0 && clientLength)
                    ::sendto(front, buffer.data(), static_cast<std::size_t>(got), 0,
                        reinterpret_cast<sockaddr*>(&client), clientLength);
            }
        }
    }

    int front = -1;
    int back = -1;
    int stop = -1;
    std::uint16_t frontPort = 0;
    std::thread thread;
};
