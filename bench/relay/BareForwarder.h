#pragma once

// The least one UDP relay hop can be: a thread that sleeps in poll() and passes each datagram on
// with one receive and one send, nothing else. Two in a row stand for the captured path's two hops
// (the client and the bridge) done at no cost but the machine's: what they add to a round trip is
// the floor the client's path is read against.
//
// The client's hop has a thread for each direction: the capture driver's thread takes the game's
// datagrams up, the client's I/O thread takes the answers down. So each of them sleeps a whole
// period between two datagrams, where a one-thread hop is woken for the answer while it has
// hardly gone to sleep, which costs less on a virtual machine. A forwarder made with
// `Threads::PerDirection` has that shape.

#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <thread>

class BareForwarder {
public:
    enum class Threads { One, PerDirection };

    // Passes what reaches port() on to `next` (host order address and port), and the answers back
    // to whoever sent last. Its threads are named `name`, by which a benchmark finds their CPU.
    BareForwarder(std::uint32_t nextAddress, std::uint16_t nextPort, Threads threads = Threads::One,
        const char* name = threadName)
        : name(name)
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
        if (threads == Threads::One) {
            thread = std::thread([this] { run(); });
        } else {
            thread = std::thread([this] { runUp(); });
            downThread = std::thread([this] { runDown(); });
        }
    }
    ~BareForwarder()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop, &one, sizeof one);
        thread.join();
        if (downThread.joinable())
            downThread.join();
        ::close(front);
        ::close(back);
        ::close(stop);
    }
    BareForwarder(const BareForwarder&) = delete;
    BareForwarder& operator=(const BareForwarder&) = delete;

    std::uint16_t port() const { return frontPort; }

    // The threads' name unless one is given, by which the benchmark finds their CPU and wake-ups.
    static constexpr const char* threadName = "floor-hop";

private:
    void run()
    {
        ::pthread_setname_np(::pthread_self(), name);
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

    // The stop eventfd is never read, so it wakes both threads of a two-thread forwarder.
    bool wait(int fd)
    {
        std::array<pollfd, 2> waits { { { fd, POLLIN, 0 }, { stop, POLLIN, 0 } } };
        while (::poll(waits.data(), waits.size(), -1) < 0) { }
        return waits[1].revents == 0;
    }

    void runUp()
    {
        ::pthread_setname_np(::pthread_self(), name);
        std::array<std::uint8_t, 65536> buffer {};
        while (wait(front)) {
            sockaddr_storage from {};
            socklen_t length = sizeof from;
            const auto got
                = ::recvfrom(front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got < 0)
                continue;
            {
                std::lock_guard lock(clientMutex);
                sharedClient = from;
                sharedClientLength = length;
            }
            ::send(back, buffer.data(), static_cast<std::size_t>(got), 0);
        }
    }

    void runDown()
    {
        ::pthread_setname_np(::pthread_self(), name);
        std::array<std::uint8_t, 65536> buffer {};
        while (wait(back)) {
            const auto got = ::recv(back, buffer.data(), buffer.size(), 0);
            sockaddr_storage client {};
            socklen_t length = 0;
            {
                std::lock_guard lock(clientMutex);
                client = sharedClient;
                length = sharedClientLength;
            }
            if (got >= 0 && length)
                ::sendto(front, buffer.data(), static_cast<std::size_t>(got), 0, reinterpret_cast<sockaddr*>(&client),
                    length);
        }
    }

    const char* name;
    int front = -1;
    int back = -1;
    int stop = -1;
    std::uint16_t frontPort = 0;
    std::thread thread;
    std::thread downThread; // a two-thread forwarder's: the answers
    std::mutex clientMutex;
    sockaddr_storage sharedClient {};
    socklen_t sharedClientLength = 0;
};
