// The capture test game's descriptor walks (usage in CaptureTestGame.cpp): one UDP socket, taken
// into the capture by a first exchange, then one thing a program does with descriptors; after it,
// every descriptor that names the socket, in whichever process holds it, exchanges a datagram with
// the echo servers. Each exchange says one line, so that a run with the capture library and one
// without it can be compared line by line.
#include "CaptureTestGameWalks.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace capturegame::walks {

bool parseText(const std::string& text, Endpoint& out)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return parseEndpoint(host.c_str(), text.substr(colon + 1).c_str(), out);
}

std::string failed(const std::string& what)
{
    return what + "=error:" + (errno ? strerrorname_np(errno) : "short");
}

// Sends the label's datagram on `fd` (to `to`, or to the socket's peer) and reads until its echo:
// "LABEL=ok from=ADDR", "LABEL=timeout" or "LABEL=error:NAME"; a datagram other than the echo is
// said on a line of its own ("LABEL-foreign=N bytes"), unless its payload starts with `passedOver`,
// and the reading goes on. The reads never block, so a capture that makes a readable socket give
// nothing cannot hold the walk.
void exchange(const Walk& walk, int fd, const std::string& label, const Endpoint* to, const std::string& passedOver)
{
    const std::string payload = walk.row + " " + label;
    errno = 0;
    const ssize_t sent = to
        ? sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to->storage), to->length)
        : send(fd, payload.data(), payload.size(), 0);
    if (sent != static_cast<ssize_t>(payload.size()))
        return say(failed(label));
    awaitEcho(fd, label, payload, passedOver);
}

// Reads until the echo of `payload` came, as `exchange` says.
void awaitEcho(int fd, const std::string& label, const std::string& payload, const std::string& passedOver)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWait);
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitFor(fd, POLLIN, static_cast<int>(left.count())))
            return say(label + "=timeout");
        static char buffer[65536];
        sockaddr_storage from {};
        socklen_t length = sizeof from;
        const ssize_t n
            = recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n < 0)
            return say(failed(label));
        const std::string came(buffer, static_cast<std::size_t>(n));
        if (came == payload)
            return say(label + "=ok from=" + text(reinterpret_cast<sockaddr*>(&from), length));
        if (passedOver.empty() || came.rfind(passedOver, 0) != 0)
            say(label + "-foreign=" + std::to_string(n) + " bytes");
    }
}

// A UDP socket whose first exchange with A took it into the capture (connected to A first).
int captured(const Walk& walk, bool connected)
{
    const int fd = socket(walk.a.family, SOCK_DGRAM, 0);
    if (connected && connect(fd, reinterpret_cast<const sockaddr*>(&walk.a.storage), walk.a.length) != 0)
        say(failed("connect"));
    exchange(walk, fd, "first", connected ? nullptr : &walk.a);
    return fd;
}

// A message of one byte with room for one descriptor (SCM_RIGHTS).
struct DescriptorMessage {
    DescriptorMessage()
    {
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
    }
    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;

    char byte = 'd';
    iovec iov { &byte, 1 };
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] {};
    msghdr m {};
};

bool sendDescriptor(int channel, int fd)
{
    DescriptorMessage message;
    cmsghdr* c = CMSG_FIRSTHDR(&message.m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
    return sendmsg(channel, &message.m, 0) == 1;
}

int receiveDescriptor(int channel)
{
    if (!waitFor(channel, POLLIN))
        return -1;
    DescriptorMessage message;
    if (recvmsg(channel, &message.m, 0) != 1)
        return -1;
    const cmsghdr* c = CMSG_FIRSTHDR(&message.m);
    if (!c || c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
        return -1;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
    return fd;
}

void awaitChild(pid_t pid)
{
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, __WALL) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        say("child=failed");
}

std::string self()
{
    char path[PATH_MAX] {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// This program again as "descriptors-child ARGS...".
std::vector<std::string> childCommand(std::vector<std::string> args)
{
    args.insert(args.begin(), { self(), "descriptors-child" });
    return args;
}

std::vector<char*> argvOf(std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (auto& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// The row's descriptors each exchange once after `copy` made the second from the first.
// `readFirst`: before that the copy reads the echo of a datagram the original sent, so that the
// copy's first use is a read.
void copied(const Walk& walk, const std::function<int(int)>& copy, bool readFirst = false)
{
    const int fd = captured(walk, false);
    const int second = copy(fd);
    if (second < 0)
        return say(failed("copy"));
    if (readFirst) {
        const std::string payload = walk.row + " copy-read";
        if (sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&walk.a.storage),
                walk.a.length)
            != static_cast<ssize_t>(payload.size()))
            return say(failed("copy-read"));
        awaitEcho(second, "copy-read", payload, {});
    }
    exchange(walk, second, "copy", &walk.a);
    exchange(walk, fd, "original", &walk.a);
}

// Each way of copying a number, as a row, and as one whose copy reads first ("-read").
std::vector<std::pair<std::string, std::function<void(const Walk&)>>> copyRows()
{
    const std::vector<std::pair<std::string, std::function<int(int)>>> copies = {
        { "dup", [](int fd) { return dup(fd); } },
        { "dup2", [](int fd) { return dup2(fd, 40); } },
        { "dup3", [](int fd) { return dup3(fd, 41, O_CLOEXEC); } },
        { "fcntl-dupfd", [](int fd) { return fcntl(fd, F_DUPFD, 42); } },
        // As Python's os.dup does it: programs built with 64-bit file offsets call fcntl64.
        { "fcntl-dupfd-cloexec", [](int fd) { return fcntl64(fd, F_DUPFD_CLOEXEC, 43); } },
    };
    std::vector<std::pair<std::string, std::function<void(const Walk&)>>> rows;
    for (const auto& entry : copies) {
        const auto copy = entry.second;
        rows.emplace_back(entry.first, [copy](const Walk& w) { copied(w, copy); });
        rows.emplace_back(entry.first + "-read", [copy](const Walk& w) { copied(w, copy, true); });
    }
    return rows;
}

// The socket goes to a child over a Unix socket; the child exchanges on what it received, the
// parent on its own descriptor after the child ended. `exec`: the child is this program again.
void passed(const Walk& walk, bool connected, bool exec)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return say(failed("socketpair"));
    // The child exists before the socket does: it gets it only by being sent it.
    const pid_t pid = fork();
    if (pid == 0) {
        close(pair[0]);
        if (exec) {
            auto command = childCommand({ "receive", std::to_string(pair[1]), connected ? "connected" : "unconnected",
                walk.row, text(reinterpret_cast<const sockaddr*>(&walk.a.storage), walk.a.length) });
            execv(command[0].c_str(), argvOf(command).data());
            _exit(127);
        }
        const int received = receiveDescriptor(pair[1]);
        exchange(walk, received, "receiver", connected ? nullptr : &walk.a);
        std::exit(0);
    }
    close(pair[1]);
    const int fd = captured(walk, connected);
    if (!sendDescriptor(pair[0], fd))
        say(failed("pass"));
    awaitChild(pid);
    exchange(walk, fd, "sender", connected ? nullptr : &walk.a);
}

// A child that shares the parent's memory closes descriptors, as Python's subprocess does before
// its exec; the parent's connected socket goes on.
void vforked(const Walk& walk, bool exec)
{
    const int fd = captured(walk, true);
    auto command = childCommand({ "exit" });
    auto argv = argvOf(command);
    const pid_t pid = vfork();
    if (pid == 0) {
        if (exec) {
            close_range(3, ~0U, 0);
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        close(fd);
        _exit(0);
    }
    awaitChild(pid);
    exchange(walk, fd, "parent", nullptr);
}

int closeInClone(void* fd)
{
    close(*static_cast<int*>(fd));
    return 0;
}

void cloned(const Walk& walk)
{
    int fd = captured(walk, true);
    static char stack[64 * 1024];
    const pid_t pid = clone(closeInClone, stack + sizeof stack, CLONE_VM | SIGCHLD, &fd);
    awaitChild(pid);
    exchange(walk, fd, "parent", nullptr);
}

void spawned(const Walk& walk)
{
    const int fd = captured(walk, true);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fd);
    auto command = childCommand({ "exit" });
    pid_t pid = -1;
    if (posix_spawn(&pid, command[0].c_str(), &actions, nullptr, argvOf(command).data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    awaitChild(pid);
    exchange(walk, fd, "parent", nullptr);
}

// A child after fork exchanges on the socket it shares with its parent, then the parent does.
// `raw`: the child is made by _Fork, which runs no fork handlers.
void forked(const Walk& walk, bool connected, bool raw = false)
{
    const int fd = captured(walk, connected);
    const pid_t pid = raw ? _Fork() : fork();
    if (pid == 0) {
        exchange(walk, fd, "child", connected ? nullptr : &walk.a);
        std::exit(0);
    }
    awaitChild(pid);
    exchange(walk, fd, "parent", connected ? nullptr : &walk.a);
}

// A daemon's socket: the parent's child forks the grandchild and exits, the parent closes its own
// descriptor, and then the grandchild, the socket's one user by then, exchanges on it.
void daemonized(const Walk& walk, bool connected)
{
    const int fd = captured(walk, connected);
    int closed[2]; // the parent says it closed the socket
    int ended[2]; // the grandchild's end closes its end of this
    if (pipe(closed) != 0 || pipe(ended) != 0)
        return say(failed("pipe"));
    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            close(closed[1]);
            close(ended[0]);
            char byte = 0;
            if (!waitFor(closed[0], POLLIN) || read(closed[0], &byte, 1) != 1)
                _exit(1);
            exchange(walk, fd, "grandchild", connected ? nullptr : &walk.a);
            std::exit(0);
        }
        _exit(0);
    }
    close(closed[0]);
    close(ended[1]);
    awaitChild(child);
    close(fd);
    if (write(closed[1], "c", 1) != 1)
        return say(failed("closed"));
    char byte = 0;
    if (!waitFor(ended[0], POLLIN) || read(ended[0], &byte, 1) != 0)
        say("grandchild=failed");
}

void reconnected(const Walk& walk)
{
    const int fd = captured(walk, true);
    for (const auto& [label, to] : { std::pair { "b", &walk.b }, std::pair { "a-again", &walk.a } }) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&to->storage), to->length) != 0)
            say(failed(std::string("connect-") + label));
        exchange(walk, fd, label, nullptr);
    }
}

void disconnected(const Walk& walk)
{
    const int fd = captured(walk, true);
    sockaddr unspecified {};
    unspecified.sa_family = AF_UNSPEC;
    if (connect(fd, &unspecified, sizeof unspecified) != 0)
        say(failed("disconnect"));
    sockaddr_storage peer {};
    socklen_t length = sizeof peer;
    errno = 0;
    say(getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0
            ? "peer=" + text(reinterpret_cast<sockaddr*>(&peer), length)
            : failed("peer"));
    exchange(walk, fd, "to-a", &walk.a);
    exchange(walk, fd, "to-b", &walk.b);
}

// What waits is asked for, and a read of that size takes it whole.
void queueAsked(const Walk& walk)
{
    const int fd = captured(walk, false);
    const std::string payload = walk.row + " sized";
    std::string padded = payload + std::string(300 - payload.size(), '.');
    if (sendto(fd, padded.data(), padded.size(), 0, reinterpret_cast<const sockaddr*>(&walk.a.storage), walk.a.length)
        != static_cast<ssize_t>(padded.size()))
        return say(failed("sized"));
    if (!waitFor(fd, POLLIN))
        return say("sized=timeout");
    int waiting = -1;
    if (ioctl(fd, FIONREAD, &waiting) != 0)
        return say(failed("fionread"));
    say("fionread=" + std::to_string(waiting));
    std::vector<char> buffer(static_cast<std::size_t>(std::max(waiting, 1)));
    iovec iov { buffer.data(), buffer.size() };
    msghdr m {};
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    const ssize_t n = recvmsg(fd, &m, MSG_DONTWAIT);
    if (n < 0)
        return say(failed("read"));
    const bool same = std::string(buffer.data(), static_cast<std::size_t>(n)) == padded;
    say("read=" + std::to_string(n) + ((m.msg_flags & MSG_TRUNC) ? " truncated" : "") + (same ? " whole" : ""));
}

// The process at its descriptor limit, one descriptor free when the library first needs its own.
void atLimit(const Walk& walk)
{
    const rlimit limit { 64, 64 };
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return say(failed("limit"));
    std::vector<int> filler;
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        filler.push_back(fd);
    close(filler.back());
    filler.pop_back();
    close(filler.back());
    filler.pop_back();
    const int fd = captured(walk, false);
    for (const char* label : { "second", "third" })
        exchange(walk, fd, label, &walk.a);
}

// Past the bound of datagrams the client leaves unanswered (1 024; the test stops the client
// between "flood-ready" and the first line it tells, and lets it go on at the second), from a
// non-blocking socket or with MSG_DONTWAIT: "flood=N sent" once every send returned. The flood's
// echoes are read as they come, unsaid, into a buffer that holds them all should the server answer
// late; then, blocking again (a non-blocking send would leave directly while the client has not
// answered the flood yet), one exchange, which passes over those that came later. `other`: a
// second non-blocking socket sends one datagram after the flood, and reads its echo last.
void flooded(const Walk& walk, bool dontwait, bool other = false)
{
    constexpr int kFlood = 1024 + 64;
    const int fd = captured(walk, false);
    const int size = 4 << 20;
    // Beyond the machine's rmem_max where the user may (root), else as far as it allows.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    if (!dontwait)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    say("flood-ready");
    std::string line;
    if (!readLine(line))
        return say("flood=timeout");
    int sent = 0;
    for (int i = 0; i < kFlood; ++i) {
        const std::string payload = walk.row + " m" + std::to_string(i);
        sent += sendto(fd, payload.data(), payload.size(), dontwait ? MSG_DONTWAIT : 0,
                    reinterpret_cast<const sockaddr*>(&walk.a.storage), walk.a.length)
            == static_cast<ssize_t>(payload.size());
        static char echo[65536];
        while (recv(fd, echo, sizeof echo, MSG_DONTWAIT) >= 0) { }
    }
    const int second = other ? socket(walk.a.family, SOCK_DGRAM | SOCK_NONBLOCK, 0) : -1;
    const std::string otherPayload = walk.row + " other";
    if (other)
        sent += sendto(second, otherPayload.data(), otherPayload.size(), 0,
                    reinterpret_cast<const sockaddr*>(&walk.a.storage), walk.a.length)
            == static_cast<ssize_t>(otherPayload.size());
    say("flood=" + std::to_string(sent) + " sent");
    if (!readLine(line))
        return say("flood=timeout");
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    exchange(walk, fd, "after", &walk.a, walk.row + " m");
    if (other)
        awaitEcho(second, "other", otherPayload, {});
}

// A new non-blocking socket's first datagram while the client is stopped (the test stops it
// between "nonblocking-ready" and the first line it tells, and lets it go on at the second):
// "nonblocking=sent" once the send returned, then its echo.
void nonblockingFirst(const Walk& walk)
{
    captured(walk, false);
    const int fd = socket(walk.a.family, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    say("nonblocking-ready");
    std::string line;
    if (!readLine(line))
        return say("nonblocking=timeout");
    const std::string payload = walk.row + " second";
    errno = 0;
    const bool sent = sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&walk.a.storage),
                          walk.a.length)
        == static_cast<ssize_t>(payload.size());
    say(sent ? "nonblocking=sent" : failed("nonblocking"));
    if (!readLine(line))
        return say("nonblocking=timeout");
    awaitEcho(fd, "second", payload, {});
}

// A datagram the client has not answered yet when its socket's number ends: a new non-blocking
// socket's first one, to a server the client lets go, then the number ended by `end`. It still
// reaches the server, as without the library (and before the exchange that follows).
void endedUnanswered(const Walk& walk, const std::function<void(int)>& end)
{
    captured(walk, false);
    const int fd = socket(walk.c.family, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const std::string payload = walk.row + " unanswered";
    errno = 0;
    if (sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&walk.c.storage), walk.c.length)
        != static_cast<ssize_t>(payload.size()))
        return say(failed("unanswered"));
    end(fd);
    // Its server reads in order: this echo comes once the server had the first datagram.
    exchange(walk, socket(walk.c.family, SOCK_DGRAM, 0), "after", &walk.c);
}

namespace {

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = [] {
        std::vector<Row> all;
        for (auto& [name, run] : copyRows())
            all.push_back({ name, run });
        all.insert(all.end(),
            {
                { "closed-original",
                    [](const Walk& w) {
                        const int fd = captured(w, false);
                        const int copy = dup(fd);
                        close(fd);
                        exchange(w, copy, "copy", &w.a);
                    } },
                { "pass-to-fork", [](const Walk& w) { passed(w, false, false); } },
                { "pass-to-fork-connected", [](const Walk& w) { passed(w, true, false); } },
                { "pass-to-exec", [](const Walk& w) { passed(w, false, true); } },
                { "pass-to-exec-connected", [](const Walk& w) { passed(w, true, true); } },
                { "fork", [](const Walk& w) { forked(w, false); } },
                { "fork-connected", [](const Walk& w) { forked(w, true); } },
                { "raw-fork", [](const Walk& w) { forked(w, false, true); } },
                { "raw-fork-connected", [](const Walk& w) { forked(w, true, true); } },
                { "vfork-close-range-exec", [](const Walk& w) { vforked(w, true); } },
                { "vfork-close-exit", [](const Walk& w) { vforked(w, false); } },
                { "clone-vm-close", cloned },
                { "spawn-close", spawned },
                { "daemon", [](const Walk& w) { daemonized(w, false); } },
                { "daemon-connected", [](const Walk& w) { daemonized(w, true); } },
                { "reconnect", reconnected },
                { "disconnect", disconnected },
                { "fionread", queueAsked },
                { "descriptor-limit", atLimit },
                { "flood-nonblocking", [](const Walk& w) { flooded(w, false); } },
                { "flood-dontwait", [](const Walk& w) { flooded(w, true); } },
                { "flood-other-socket", [](const Walk& w) { flooded(w, false, true); } },
                { "nonblocking-first", nonblockingFirst },
                { "ended-close", [](const Walk& w) { endedUnanswered(w, [](int fd) { close(fd); }); } },
                { "ended-dup2-onto",
                    [](const Walk& w) {
                        endedUnanswered(w, [](int fd) {
                            const int other = socket(AF_INET, SOCK_DGRAM, 0);
                            dup2(other, fd);
                            close(other);
                        });
                    } },
                { "ended-close-range",
                    [](const Walk& w) { endedUnanswered(w, [](int fd) { close_range(fd, fd, 0); }); } },
                { "ended-closefrom", [](const Walk& w) { endedUnanswered(w, [](int fd) { closefrom(fd); }); } },
            });
        for (auto& row : handOverRows())
            all.push_back(std::move(row));
        return all;
    }();
    return table;
}

} // namespace

} // namespace capturegame::walks

namespace capturegame {

using namespace walks;

int runDescriptors(int argc, char** argv)
{
    Walk walk;
    if (argc < 8 || !parseEndpoint(argv[3], argv[4], walk.a) || !parseEndpoint(argv[3], argv[5], walk.b)
        || !parseEndpoint(argv[6], argv[7], walk.c))
        return 2;
    walk.row = argv[2];
    for (const auto& row : rows()) {
        if (walk.row == row.name) {
            row.run(walk);
            say("done");
            return 0;
        }
    }
    say("unknown-row=" + walk.row);
    return 2;
}

int runDescriptorsChild(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[2], "exit") == 0)
        return 0;
    if (const int handed = runHandOverChild(argc, argv); handed >= 0)
        return handed;
    // receive FD connected|unconnected ROW HOST:PORT
    if (argc < 7 || std::strcmp(argv[2], "receive") != 0)
        return 2;
    Walk walk;
    walk.row = argv[5];
    if (!parseText(argv[6], walk.a))
        return 2;
    const bool connected = std::strcmp(argv[4], "connected") == 0;
    const int received = receiveDescriptor(std::atoi(argv[3]));
    exchange(walk, received, "receiver", connected ? nullptr : &walk.a);
    return 0;
}

} // namespace capturegame
