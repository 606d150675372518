// The descriptor walks whose socket goes to a reader the capture library does not own, or not
// alone: a new image of the program (after execve, with the library or without it), a raw system
// call, a child or a process it was passed to while a reply waits in it, a child and its parent at
// once, several replies read at once; and what a non-blocking socket does while the client is
// stopped. Each reader must get the server's own datagram, as without the library.
#include "CaptureTestGameWalks.h"

#include <fcntl.h>
#include <linux/sock_diag.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace capturegame::walks {

namespace {

// The environment of a new image: this one's, without the capture library when `bare`.
std::vector<char*> environmentOf(bool bare)
{
    std::vector<char*> kept;
    for (char** entry = environ; *entry; ++entry)
        if (!bare || std::strncmp(*entry, "LD_PRELOAD=", 11) != 0)
            kept.push_back(*entry);
    kept.push_back(nullptr);
    return kept;
}

// Runs this program again in this process (the socket `fd` kept open across the exec).
void execSelf(std::vector<std::string> args, int fd, bool bare)
{
    ::fcntl(fd, F_SETFD, 0);
    auto command = childCommand(std::move(args));
    auto argv = argvOf(command);
    auto environment = environmentOf(bare);
    ::execve(argv[0], argv.data(), environment.data());
    say(failed("exec"));
    std::exit(1);
}

std::string textOf(const Endpoint& endpoint)
{
    return text(reinterpret_cast<const sockaddr*>(&endpoint.storage), endpoint.length);
}

// The datagram `payload` sent on the connected socket, its echo left to wait in the socket.
bool sendAndLeave(const Walk& walk, int fd, const std::string& label)
{
    const std::string payload = walk.row + " " + label;
    if (send(fd, payload.data(), payload.size(), 0) != static_cast<ssize_t>(payload.size())) {
        say(failed(label));
        return false;
    }
    // Readable once the echo is there; nothing is read.
    if (!waitFor(fd, POLLIN)) {
        say(label + "=timeout");
        return false;
    }
    return true;
}

// A connected socket kept across execve: the new image (`images` of them in a row, each execs
// the next) exchanges on it, with the library or (`bare`) without it.
void execKept(const Walk& walk, bool bare, int images)
{
    const int fd = captured(walk, true);
    execSelf({ "keep", std::to_string(fd), walk.row, textOf(walk.a), "1", std::to_string(images) }, fd, bare);
}

// A connected socket's reply read with the system call itself, the library's hooks passed by.
void rawRead(const Walk& walk)
{
    const int fd = captured(walk, true);
    const std::string payload = walk.row + " raw";
    if (send(fd, payload.data(), payload.size(), 0) != static_cast<ssize_t>(payload.size()))
        return say(failed("raw"));
    for (;;) {
        if (!waitFor(fd, POLLIN))
            return say("raw=timeout");
        static char buffer[65536];
        sockaddr_storage from {};
        socklen_t length = sizeof from;
        const long n = ::syscall(
            SYS_recvfrom, fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0 && errno == EAGAIN)
            continue;
        if (n < 0)
            return say(failed("raw"));
        if (std::string(buffer, static_cast<std::size_t>(n)) == payload)
            return say("raw=ok from=" + text(reinterpret_cast<sockaddr*>(&from), length));
        say("raw-foreign=" + std::to_string(n) + " bytes");
    }
}

enum class HandedTo { PassedToBareImage, ForkedChild, RawForkedChild, NewImage };

// A reply left waiting in the connected socket when another reader takes it over: the reader
// reads it; then the first holder, where it is still there, exchanges once more.
void unreadHanded(const Walk& walk, HandedTo to)
{
    const int fd = captured(walk, true);
    if (!sendAndLeave(walk, fd, "unread"))
        return;
    const std::string payload = walk.row + " unread";
    switch (to) {
    case HandedTo::NewImage: return execSelf({ "read", std::to_string(fd), walk.row, "unread" }, fd, false);
    case HandedTo::PassedToBareImage: {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
            return say(failed("socketpair"));
        const pid_t pid = fork();
        if (pid == 0) {
            close(pair[0]);
            ::fcntl(pair[1], F_SETFD, 0);
            auto command = childCommand({ "read-passed", std::to_string(pair[1]), walk.row, "unread" });
            auto argv = argvOf(command);
            auto environment = environmentOf(true);
            ::execve(argv[0], argv.data(), environment.data());
            _exit(127);
        }
        close(pair[1]);
        if (!sendDescriptor(pair[0], fd))
            say(failed("pass"));
        awaitChild(pid);
        break;
    }
    case HandedTo::ForkedChild:
    case HandedTo::RawForkedChild: {
        const pid_t pid = to == HandedTo::RawForkedChild ? _Fork() : fork();
        if (pid == 0) {
            awaitEcho(fd, "unread", payload, {});
            std::exit(0);
        }
        awaitChild(pid);
        break;
    }
    }
    exchange(walk, fd, "after", nullptr);
}

// The memory the kernel counts for the datagrams waiting in the socket.
std::uint32_t queuedMemory(int fd)
{
    std::uint32_t memory[SK_MEMINFO_VARS] {};
    socklen_t length = sizeof memory;
    return ::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &length) == 0 ? memory[SK_MEMINFO_RMEM_ALLOC] : 0u;
}

// Waits until the socket holds `count` datagrams of `each` bytes of the kernel's memory; false
// past the game's bound.
bool waitQueued(int fd, std::uint32_t each, unsigned count)
{
    for (int waited = 0; queuedMemory(fd) < each * count; ++waited) {
        if (waited * 2 > kWait)
            return false;
        ::usleep(2000);
    }
    return true;
}

// Reads `count` replies "ROW many-N" with recvmmsg, as many at once as wait: "many=ok from=SERVER"
// once each came whole from the server.
void readMany(int fd, const std::string& row, unsigned count)
{
    std::set<std::string> due;
    for (unsigned i = 0; i < count; ++i)
        due.insert(row + " many-" + std::to_string(i));
    std::string from;
    constexpr unsigned kMost = 8;
    while (!due.empty()) {
        if (!waitFor(fd, POLLIN))
            return say("many=timeout");
        static char buffers[kMost][65536];
        sockaddr_storage sources[kMost] {};
        iovec iovs[kMost];
        mmsghdr messages[kMost] {};
        for (unsigned i = 0; i < kMost; ++i) {
            iovs[i] = { buffers[i], sizeof buffers[i] };
            messages[i].msg_hdr.msg_iov = &iovs[i];
            messages[i].msg_hdr.msg_iovlen = 1;
            messages[i].msg_hdr.msg_name = &sources[i];
            messages[i].msg_hdr.msg_namelen = sizeof sources[i];
        }
        const int n = recvmmsg(fd, messages, kMost, MSG_DONTWAIT, nullptr);
        if (n < 0 && errno == EAGAIN)
            continue;
        if (n < 0)
            return say(failed("many"));
        for (int i = 0; i < n; ++i) {
            const std::string came(buffers[i], messages[i].msg_len);
            if (!due.erase(came))
                say("many-foreign=" + std::to_string(messages[i].msg_len) + " bytes");
            from = text(reinterpret_cast<sockaddr*>(&sources[i]), messages[i].msg_hdr.msg_namelen);
        }
    }
    say("many=ok from=" + from);
}

// Several replies that wait together in the connected socket, read with recvmmsg by a new image
// without the library: each the server's, each once.
void manyAtOnce(const Walk& walk)
{
    constexpr unsigned kMany = 3;
    const int fd = captured(walk, true);
    // What one small datagram takes in the socket, from an echo of the same size left waiting.
    if (!sendAndLeave(walk, fd, "sizing"))
        return;
    const std::uint32_t each = queuedMemory(fd);
    static char scratch[65536];
    if (each == 0 || recv(fd, scratch, sizeof scratch, 0) < 0)
        return say(failed("sizing"));
    for (unsigned i = 0; i < kMany; ++i) {
        const std::string payload = walk.row + " many-" + std::to_string(i);
        if (send(fd, payload.data(), payload.size(), 0) != static_cast<ssize_t>(payload.size()))
            return say(failed("many"));
    }
    if (!waitQueued(fd, each, kMany))
        return say("many=timeout");
    execSelf({ "many", std::to_string(fd), walk.row, std::to_string(kMany) }, fd, true);
}

// A forked child and its parent send on one socket at once (the child exits without reading);
// the parent reads every echo.
void bothAtOnce(const Walk& walk)
{
    constexpr int kEach = 20;
    const int fd = captured(walk, false);
    const auto sendAll = [&](const std::string& who) {
        for (int i = 0; i < kEach; ++i) {
            const std::string payload = walk.row + " " + who + "-" + std::to_string(i);
            sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&walk.a.storage),
                walk.a.length);
        }
    };
    const pid_t pid = fork();
    if (pid == 0) {
        sendAll("child");
        std::exit(0);
    }
    sendAll("parent");
    awaitChild(pid);
    int echoes = 0;
    while (echoes < 2 * kEach && waitFor(fd, POLLIN)) {
        static char buffer[65536];
        if (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0)
            ++echoes;
    }
    say("both=" + std::to_string(echoes) + " of " + std::to_string(2 * kEach));
}

// A non-blocking socket while the client is stopped (the test stops it between "frozen-ready" and
// the first line it tells, and lets it go on at the second): its sends and its close return at
// once, and so does a new process's first send; "frozen=done" once all did. Then, the client
// running again, the new process reads its echo, and a socket of this process is captured again.
void frozenNonBlocking(const Walk& walk)
{
    constexpr int kSends = 10;
    const int fd = captured(walk, false);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    say("frozen-ready");
    std::string line;
    if (!readLine(line))
        return say("frozen=timeout");
    int sent = 0;
    for (int i = 0; i < kSends; ++i) {
        const std::string payload = walk.row + " nb-" + std::to_string(i);
        sent += sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&walk.a.storage),
                    walk.a.length)
            == static_cast<ssize_t>(payload.size());
    }
    close(fd);
    say("nb=" + std::to_string(sent) + " sent, closed");
    int ready[2];
    if (pipe(ready) != 0)
        return say(failed("pipe"));
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        ::fcntl(ready[1], F_SETFD, 0);
        auto command = childCommand({ "fresh", walk.row, textOf(walk.a), std::to_string(ready[1]) });
        auto argv = argvOf(command);
        ::execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    close(ready[1]);
    char byte = 0;
    if (!waitFor(ready[0], POLLIN) || read(ready[0], &byte, 1) != 1)
        say("fresh=failed");
    say("frozen=done");
    if (!readLine(line))
        return say("frozen=timeout");
    // The new process's echo, said in this order whenever it came.
    std::string echoed;
    char piece[256];
    for (ssize_t n; waitFor(ready[0], POLLIN) && (n = read(ready[0], piece, sizeof piece)) > 0;)
        echoed.append(piece, static_cast<std::size_t>(n));
    awaitChild(pid);
    std::printf("%s", echoed.c_str());
    exchange(walk, socket(walk.a.family, SOCK_DGRAM, 0), "after", &walk.a);
}

} // namespace

std::vector<Row> handOverRows()
{
    return {
        { "exec-bare-connected", [](const Walk& w) { execKept(w, true, 1); } },
        { "exec-kept-connected", [](const Walk& w) { execKept(w, false, 1); } },
        { "exec-again", [](const Walk& w) { execKept(w, false, 3); } },
        { "raw-read", rawRead },
        { "unread-pass", [](const Walk& w) { unreadHanded(w, HandedTo::PassedToBareImage); } },
        { "unread-fork", [](const Walk& w) { unreadHanded(w, HandedTo::ForkedChild); } },
        { "unread-raw-fork", [](const Walk& w) { unreadHanded(w, HandedTo::RawForkedChild); } },
        { "unread-exec", [](const Walk& w) { unreadHanded(w, HandedTo::NewImage); } },
        { "recvmmsg", manyAtOnce },
        { "fork-both", bothAtOnce },
        { "nonblocking-frozen", frozenNonBlocking },
    };
}

int runHandOverChild(int argc, char** argv)
{
    const std::string mode = argc >= 3 ? argv[2] : "";
    // keep FD ROW HOST:PORT IMAGE IMAGES: this image exchanges on the kept socket, then execs the
    // next one, the last says the walk is done.
    if (mode == "keep" && argc >= 8) {
        Walk walk;
        walk.row = argv[4];
        if (!parseText(argv[5], walk.a))
            return 2;
        const int fd = std::atoi(argv[3]);
        const int image = std::atoi(argv[6]);
        const int images = std::atoi(argv[7]);
        exchange(walk, fd, "image-" + std::to_string(image), nullptr);
        if (image < images)
            execSelf({ "keep", argv[3], walk.row, argv[5], std::to_string(image + 1), argv[7] }, fd, false);
        say("done");
        return 0;
    }
    // many FD ROW COUNT: reads the COUNT replies that wait in the socket with recvmmsg.
    if (mode == "many" && argc >= 6) {
        readMany(std::atoi(argv[3]), argv[4], static_cast<unsigned>(std::atoi(argv[5])));
        say("done");
        return 0;
    }
    // read FD ROW LABEL: reads the echo of "ROW LABEL" that waits in the socket.
    if (mode == "read" && argc >= 6) {
        awaitEcho(std::atoi(argv[3]), argv[5], std::string(argv[4]) + " " + argv[5], {});
        say("done");
        return 0;
    }
    // read-passed CHANNEL ROW LABEL: the same on the socket the parent passes over CHANNEL.
    if (mode == "read-passed" && argc >= 6) {
        const int fd = receiveDescriptor(std::atoi(argv[3]));
        if (fd < 0)
            return 1;
        awaitEcho(fd, argv[5], std::string(argv[4]) + " " + argv[5], {});
        return 0;
    }
    // fresh ROW HOST:PORT READY: a new process's first datagram, from a non-blocking socket; a byte
    // on READY once the send returned, then its echo.
    if (mode == "fresh" && argc >= 6) {
        Endpoint to;
        if (!parseText(argv[4], to))
            return 2;
        const int fd = socket(to.family, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        const std::string payload = std::string(argv[3]) + " fresh";
        const bool sent
            = sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to.storage), to.length)
            == static_cast<ssize_t>(payload.size());
        say(sent ? "fresh=sent" : failed("fresh"));
        const int ready = std::atoi(argv[5]);
        if (write(ready, "s", 1) != 1)
            return 1;
        // What it says of the echo goes to the parent, which says it in its own order.
        std::fflush(stdout);
        dup2(ready, STDOUT_FILENO);
        close(ready);
        awaitEcho(fd, "fresh", payload, {});
        return 0;
    }
    return -1;
}

} // namespace capturegame::walks
