// The capture test game's crowd: the threads of one program each open a socket of their own at
// the same moment, as a game's threads do (usage in CaptureTestGame.cpp).
#include "CaptureTestGame.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace capturegame {

namespace {

std::string failure(const char* step)
{
    return std::string(step) + "-error=" + (errno ? strerrorname_np(errno) : "short");
}

// One thread's round trip on a socket of its own: empty when its echo came back whole, else
// what failed. `took`: from the socket to the message sent.
std::string exchange(
    const Endpoint& to, bool tcp, bool connected, const std::string& message, std::chrono::milliseconds& took)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = socket(to.family, tcp ? SOCK_STREAM : SOCK_DGRAM, 0);
    if (fd < 0)
        return failure("socket");
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer { fd };
    const auto* address = reinterpret_cast<const sockaddr*>(&to.storage);
    errno = 0;
    if ((tcp || connected) && connect(fd, address, to.length) != 0)
        return failure("connect");
    const ssize_t sent = tcp || connected ? send(fd, message.data(), message.size(), MSG_NOSIGNAL)
                                          : sendto(fd, message.data(), message.size(), 0, address, to.length);
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (sent != static_cast<ssize_t>(message.size()))
        return failure("send");
    std::string echo;
    do {
        if (!waitFor(fd, POLLIN))
            return "echo=timeout";
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 || (tcp && n == 0))
            return failure("receive");
        echo.append(buffer, static_cast<std::size_t>(n));
    } while (tcp && echo.size() < message.size());
    return echo == message ? std::string() : "echo=" + echo;
}

} // namespace

int runCrowd(int argc, char** argv)
{
    Endpoint to;
    if (argc < 5 || (std::strcmp(argv[2], "udp") != 0 && std::strcmp(argv[2], "tcp") != 0)
        || !parseEndpoint(argv[3], argv[4], to))
        return 2;
    const bool tcp = std::strcmp(argv[2], "tcp") == 0;
    int threads = 16;
    bool connected = false;
    std::string then;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--connected") == 0)
            connected = true;
        else if (std::strcmp(argv[i], "--then") == 0 && i + 1 < argc)
            then = argv[++i];
    }
    // Every thread is ready before any opens its socket: they all open and send at once.
    std::latch start(threads);
    std::vector<std::string> results(static_cast<std::size_t>(threads));
    std::vector<std::chrono::milliseconds> took(static_cast<std::size_t>(threads));
    std::vector<std::thread> crowd;
    for (int t = 0; t < threads; ++t) {
        crowd.emplace_back([&, t] {
            const auto i = static_cast<std::size_t>(t);
            start.arrive_and_wait();
            results[i] = exchange(to, tcp, connected, "thread-" + std::to_string(t), took[i]);
        });
    }
    for (auto& thread : crowd)
        thread.join();
    int echoed = 0;
    for (int t = 0; t < threads; ++t) {
        if (results[static_cast<std::size_t>(t)].empty())
            ++echoed;
        else
            say("thread=" + std::to_string(t) + " " + results[static_cast<std::size_t>(t)]);
    }
    const auto slowest = took.empty() ? std::chrono::milliseconds {} : *std::max_element(took.begin(), took.end());
    say("slowest_ms=" + std::to_string(slowest.count()));
    say("echoed=" + std::to_string(echoed));
    std::string line;
    while (!then.empty() && readLine(line)) {
        std::chrono::milliseconds ignored {};
        const auto failed = exchange(to, tcp, connected, then, ignored);
        say("then-echo=" + (failed.empty() ? then : failed));
    }
    return 0;
}

} // namespace capturegame
