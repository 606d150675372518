// The capture test game's steps: a game session that does one thing at a time as the test says on
// stdin, so that a test can put each of its sends before, during or after what it does to the
// client (usage in CaptureTestGame.cpp).
#include "CaptureTestGame.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace capturegame {

namespace {

std::string failed(const char* what)
{
    return std::string(what) + "=error:" + (errno ? strerrorname_np(errno) : "short");
}

// Writes `text` whole on the stream and reads until its echo came back whole.
std::string streamEcho(int fd, const std::string& text, const char* what)
{
    errno = 0;
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return failed(what);
    std::string echo;
    while (echo.size() < text.size()) {
        if (!waitFor(fd, POLLIN))
            return std::string(what) + "=timeout";
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return n == 0 ? std::string(what) + "=closed" : failed(what);
        echo.append(buffer, static_cast<std::size_t>(n));
    }
    return std::string(what) + "=" + echo;
}

int connected(const Endpoint& to, int type)
{
    const int fd = socket(to.family, type, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool readLine(std::string& line, int timeoutMs)
{
    // Read a byte at a time: what follows the line stays for the next call.
    line.clear();
    for (;;) {
        if (!waitFor(STDIN_FILENO, POLLIN, timeoutMs))
            return false;
        char c = 0;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (c == '\n')
            return true;
        line.push_back(c);
    }
}

int runSteps(int argc, char** argv)
{
    Endpoint to;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    const int tcp = connected(to, SOCK_STREAM);
    const int udp = socket(to.family, SOCK_DGRAM, 0);
    if (tcp < 0 || udp < 0) {
        say(failed("start"));
        return 1;
    }
    std::vector<int> made;
    bool udpConnected = false;
    say("ready");
    std::string line;
    // A step waits at most this long for a line: the test's own waits are shorter.
    while (readLine(line, 6 * kWait)) {
        const auto space = line.find(' ');
        const std::string step = line.substr(0, space);
        const std::string text = space == std::string::npos ? std::string() : line.substr(space + 1);
        const auto* server = reinterpret_cast<const sockaddr*>(&to.storage);
        errno = 0;
        if (step == "tcp") {
            say(streamEcho(tcp, text, "tcp"));
        } else if (step == "send" || step == "udp") {
            const ssize_t sent = udpConnected ? send(udp, text.data(), text.size(), 0)
                                              : sendto(udp, text.data(), text.size(), 0, server, to.length);
            if (sent != static_cast<ssize_t>(text.size())) {
                say(failed(step.c_str()));
                continue;
            }
            if (step == "send") {
                say("sent=" + text);
                continue;
            }
            // Echoes of earlier sends may come first.
            std::string echo;
            while (echo != text && waitFor(udp, POLLIN)) {
                char buffer[65536];
                const ssize_t n = recv(udp, buffer, sizeof buffer, 0);
                echo = n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
            }
            say(echo == text ? "udp=" + text : std::string("udp=timeout"));
        } else if (step == "receive") {
            if (!waitFor(udp, POLLIN)) {
                say("received=timeout");
                continue;
            }
            char buffer[65536];
            const ssize_t n = recv(udp, buffer, sizeof buffer, MSG_DONTWAIT);
            say(n < 0 ? failed("received") : "received=" + std::string(buffer, static_cast<std::size_t>(n)));
        } else if (step == "udp-connect") {
            udpConnected = connect(udp, server, to.length) == 0;
            say(udpConnected ? std::string("udp-connect=ok") : failed("udp-connect"));
        } else if (step == "new") {
            const int fd = socket(to.family, SOCK_DGRAM, 0);
            made.push_back(fd);
            const bool sent
                = sendto(fd, text.data(), text.size(), 0, server, to.length) == static_cast<ssize_t>(text.size());
            say(sent ? "new-sent=" + text : failed("new-sent"));
        } else if (step == "connect") {
            const int fd = connected(to, SOCK_STREAM);
            say(fd < 0 ? failed("connect") : streamEcho(fd, text, "connect"));
            if (fd >= 0)
                close(fd);
        } else {
            say("unknown-step=" + step);
        }
    }
    for (const int fd : made)
        close(fd);
    close(udp);
    close(tcp);
    return 0;
}

} // namespace capturegame
