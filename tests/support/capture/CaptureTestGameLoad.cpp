// The capture test game's bulk modes: a flood of datagrams and a game's steady pace against an
// echo server, and a sink of a TCP stream (usage in CaptureTestGame.cpp).
#include "CaptureTestGame.h"

#include <libbrevano/relay.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace capturegame {

// Datagrams sent at most between two reads of the answers.
constexpr std::size_t kFloodBurst = 64;

int runFlood(int argc, char** argv)
{
    Endpoint to;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    double mbps = 1000, seconds = 1;
    std::size_t size = 1400;
    int sockets = 1;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mbps") == 0)
            mbps = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--size") == 0)
            size = static_cast<std::size_t>(std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--sockets") == 0)
            sockets = std::atoi(argv[i + 1]);
        else
            return 2;
    }
    if (sockets < 1 || size < 1 || size > 65000)
        return 2;
    std::vector<pollfd> polls;
    for (int i = 0; i < sockets; ++i)
        polls.push_back({ socket(to.family, SOCK_DGRAM, 0), POLLIN, 0 });
    const auto* target = reinterpret_cast<const sockaddr*>(&to.storage);
    std::vector<char> out(size, 'F');
    char in[65536];
    // One answer on every socket first, so that the flows are open before the clock runs.
    const auto warmDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWait);
    for (auto& p : polls) {
        bool answered = false;
        while (!answered && std::chrono::steady_clock::now() < warmDeadline) {
            sendto(p.fd, "w", 1, 0, target, to.length);
            answered = waitFor(p.fd, POLLIN, 200) && recv(p.fd, in, sizeof in, 0) > 0;
        }
        if (!answered) {
            say("warm-up=lost");
            return 1;
        }
    }
    std::size_t sent = 0, received = 0, next = 0;
    auto drain = [&](int timeoutMs) {
        if (poll(polls.data(), polls.size(), timeoutMs) <= 0)
            return;
        for (const auto& p : polls)
            if (p.revents & POLLIN)
                for (ssize_t n; (n = recv(p.fd, in, sizeof in, MSG_DONTWAIT)) > 0;)
                    received += n == static_cast<ssize_t>(size) ? 1 : 0; // warm-up repeats do not count
    };
    const double perSecond = mbps * 1e6 / 8 / static_cast<double>(size);
    const auto start = std::chrono::steady_clock::now();
    const auto sendEnd = start
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    for (auto now = start; now < sendEnd; now = std::chrono::steady_clock::now()) {
        const auto due = static_cast<std::size_t>(std::chrono::duration<double>(now - start).count() * perSecond);
        // A program behind its schedule still reads between bursts, as a game does.
        for (std::size_t burst = 0; sent < due && burst < kFloodBurst;
             ++sent, ++burst, next = (next + 1) % polls.size())
            sendto(polls[next].fd, out.data(), out.size(), 0, target, to.length);
        drain(0);
    }
    const auto lateEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < lateEnd)
        drain(5);
    say("received=" + std::to_string(received));
    say("sent=" + std::to_string(sent));
    for (const auto& p : polls)
        close(p.fd);
    return 0;
}

namespace {

namespace relay = libbrevano::relay;

// The Open frame of the relay session a paced run speaks through (--relay), from the environment
// as it carries a session token; empty when missing or malformed.
std::vector<std::uint8_t> relayOpenFrame()
{
    const char* hex = std::getenv(kRelayOpenVariable);
    std::vector<std::uint8_t> frame;
    if (!hex || std::strlen(hex) % 2 != 0)
        return frame;
    const auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                    : -1;
    };
    for (std::size_t i = 0; hex[i]; i += 2) {
        const int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        if (high < 0 || low < 0)
            return {};
        frame.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    std::string error;
    const auto header
        = frame.size() >= relay::headerSize ? relay::readDatagram(frame.data(), frame.size(), error) : std::nullopt;
    return header && header->kind == relay::Kind::Open ? frame : std::vector<std::uint8_t> {};
}

} // namespace

// A game's pace: each datagram carries its sequence number and send time, so an answer gives its
// own round trip whatever order answers come in.
int runPace(int argc, char** argv)
{
    Endpoint to;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    double hz = 128, seconds = 1;
    std::size_t size = 100;
    std::vector<std::uint8_t> open;
    bool connected = false;
    for (int i = 4; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--relay") == 0) {
            if ((open = relayOpenFrame()).empty())
                return 2;
            --i;
        } else if (std::strcmp(argv[i], "--connected") == 0) {
            connected = true;
            --i;
        } else if (i + 1 >= argc)
            return 2;
        else if (std::strcmp(argv[i], "--hz") == 0)
            hz = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--size") == 0)
            size = static_cast<std::size_t>(std::atol(argv[i + 1]));
        else
            return 2;
    }
    using Clock = std::chrono::steady_clock;
    struct Stamp {
        std::uint64_t sequence;
        std::int64_t sentNs;
    };
    if (hz <= 0 || hz > 100000 || seconds <= 0 || size < sizeof(Stamp) || size > 65000)
        return 2;
    const int fd = socket(to.family, SOCK_DGRAM, 0);
    const auto* target = reinterpret_cast<const sockaddr*>(&to.storage);
    if (connected && connect(fd, target, to.length) != 0)
        return 1;
    // A connected socket sends without naming its peer, as such games do.
    const auto sendOut = [&](const void* data, std::size_t length) {
        return connected ? send(fd, data, length, 0) : sendto(fd, data, length, 0, target, to.length);
    };
    char in[65536];
    // Through a relay every datagram is a Data frame of the session, and so is every answer.
    const std::size_t header = open.empty() ? 0 : relay::headerSize;
    relay::Header data { relay::Kind::Data, static_cast<std::uint16_t>(size), 0, 0 };
    if (!open.empty()) {
        std::string error;
        data.flow = relay::readDatagram(open.data(), open.size(), error)->flow;
    }
    const auto warmDeadline = Clock::now() + std::chrono::milliseconds(kWait);
    bool answered = false;
    while (!answered && Clock::now() < warmDeadline) {
        if (open.empty())
            sendOut("w", 1);
        else
            sendOut(open.data(), open.size());
        const ssize_t n = waitFor(fd, POLLIN, 200) ? recv(fd, in, sizeof in, 0) : -1;
        std::string error;
        const auto answer
            = header && n > 0 ? relay::readDatagram(reinterpret_cast<std::uint8_t*>(in), n, error) : std::nullopt;
        if (answer && answer->kind == relay::Kind::Reject) {
            say("relay-rejected=" + std::string(in + header, in + n));
            return 1;
        }
        answered = header ? answer && answer->kind == relay::Kind::Accept : n > 0;
    }
    if (!answered) {
        say("warm-up=lost");
        return 1;
    }
    const auto count = static_cast<std::size_t>(hz * seconds);
    std::vector<double> trips;
    trips.reserve(count);
    std::vector<char> out(header + size, 'P');
    const auto now = [] { return Clock::now().time_since_epoch().count(); };
    auto readAnswers = [&] {
        for (ssize_t n; (n = recv(fd, in, sizeof in, MSG_DONTWAIT)) > 0;) {
            if (n != static_cast<ssize_t>(header + size))
                continue; // a late warm-up answer
            Stamp stamp;
            std::memcpy(&stamp, in + header, sizeof stamp);
            trips.push_back(static_cast<double>(now() - stamp.sentNs) / 1e3);
        }
    };
    // Waits in the kernel until `until` or an answer, never spinning.
    auto waitUntil = [&](Clock::time_point until) {
        for (auto left = until - Clock::now(); left > Clock::duration::zero(); left = until - Clock::now()) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec wait { static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000) };
            pollfd p { fd, POLLIN, 0 };
            if (ppoll(&p, 1, &wait, nullptr) > 0)
                readAnswers();
        }
    };
    // The process's own cost over the paced part, the capture library's threads in it.
    auto usage = [] {
        rusage u {};
        getrusage(RUSAGE_SELF, &u);
        return u;
    };
    const rusage usageBefore = usage();
    const auto start = Clock::now();
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    for (std::size_t i = 0; i < count; ++i) {
        waitUntil(start + interval * static_cast<long>(i));
        const Stamp stamp { i, now() };
        if (header) {
            data.sequence = i + 1;
            relay::writeHeader(reinterpret_cast<std::uint8_t*>(out.data()), data);
        }
        std::memcpy(out.data() + header, &stamp, sizeof stamp);
        sendOut(out.data(), out.size());
        readAnswers();
    }
    waitUntil(Clock::now() + std::chrono::milliseconds(500));
    const rusage usageAfter = usage();
    close(fd);
    std::sort(trips.begin(), trips.end());
    auto at = [&](double q) {
        return trips.empty()
            ? 0.0
            : trips[std::min(trips.size() - 1, static_cast<std::size_t>(q * static_cast<double>(trips.size())))];
    };
    for (const auto& [name, q] : { std::pair { "p50_us", 0.5 }, { "p99_us", 0.99 }, { "p999_us", 0.999 } })
        say(std::string(name) + "=" + std::to_string(at(q)));
    const auto inSeconds
        = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    say("cpu_s="
        + std::to_string(inSeconds(usageAfter.ru_utime) + inSeconds(usageAfter.ru_stime)
            - inSeconds(usageBefore.ru_utime) - inSeconds(usageBefore.ru_stime)));
    say("wakeups=" + std::to_string(usageAfter.ru_nvcsw - usageBefore.ru_nvcsw));
    say("received=" + std::to_string(trips.size()));
    say("sent=" + std::to_string(count));
    return 0;
}

int runSink(int argc, char** argv)
{
    Endpoint to;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    const int fd = socket(to.family, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0) {
        say(std::string("connect-error=") + strerrorname_np(errno));
        return 1;
    }
    std::vector<char> buffer(256 * 1024);
    std::uint64_t total = 0;
    bool told = false;
    while (waitFor(fd, POLLIN)) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        total += static_cast<std::uint64_t>(n);
        // Once, so that a test knows the stream flows before it ends the program.
        if (!told && total >= 1024 * 1024) {
            say("streaming");
            told = true;
        }
    }
    say("read=" + std::to_string(total));
    close(fd);
    return 0;
}

} // namespace capturegame
