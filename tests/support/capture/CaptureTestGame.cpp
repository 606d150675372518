// A stand-in game for the capture tests: plain socket calls, one line of output per thing it
// sees, so tests can check what the capture library did to it.
//
//   capture_test_game tcp HOST PORT MESSAGE [--nonblocking] [--fork] [--datagram-first]
//       connects, prints "local=ADDR" and "peer=ADDR" (getpeername), writes MESSAGE, reads the
//       echo, prints "echo=TEXT"; a failed connect prints "connect-error=ERRNO-NAME", a failed
//       write "write-error=ERRNO-NAME" and a failed read "read-error=ERRNO-NAME" before the echo. With --fork
//       the exchange runs in the process and then again in a child ("pid=N" first in each). With
//       --datagram-first it first sends "first" to HOST:PORT from a blocking UDP socket ("datagram=sent"),
//       so that a captured program has talked to the client before its connect.
//   capture_test_game udp HOST PORT MESSAGE... [--connected] [--send sendto|send|sendmsg|write|raw]
//       [--receive recvfrom|recv|recvmsg|recvmmsg|read] [--replies N] [--poll] [--bind ADDR] [--threads N]
//       [--sleep MS] [--then MESSAGE [--then-replies N] [--then-port PORT] [--send-then CALL]]
//       [--then-new MESSAGE] [--new MESSAGE] [--fork] [--repeat N] [--shut-write]
//       sends each MESSAGE (to HOST:PORT, or to the peer of a connect), prints "local=ADDR" after
//       the first; with --new, MESSAGE is sent to HOST:PORT next from a socket made only then
//       ("sent-new=MESSAGE"); it sleeps MS milliseconds (default none), then waits for N replies, printing
//       "reply from=ADDR data=TEXT" ("from=-" when the call gives no source); with --poll it
//       prints "waiting" and waits in poll() first.
//       With --threads N, N threads send every MESSAGE at once on the one socket. With --then,
//       MESSAGE is sent once more after the replies (so a test can time a send), to PORT of HOST
//       when given and with CALL when given, and N more replies are awaited after it; with
//       --shut-write the socket's sending side is shut before it ("shut" or "shut-error=ERRNO-NAME").
//       With --then-new, MESSAGE is sent to HOST:PORT after that from a socket made only then
//       ("sent-new=MESSAGE"). "raw" sends
//       with the sendmmsg system call itself, as libuv does, which no library can see;
//       "recvmmsg" reads without waiting once poll() said the socket is readable, as libuv does
//       (an empty socket then prints "receive-error=EAGAIN").
//   capture_test_game echo HOST PORT
//       TCP and UDP echo on HOST:PORT; prints "ready"; runs until it is killed.
//   capture_test_game play HOST PORT [--rounds N] [--interval MS]
//       a small game session against an echo server: one TCP connection and one UDP socket to
//       HOST:PORT, prints "peer=ADDR" (getpeername), then every interval (default 1000 ms) one
//       round trip on each: "round=N tcp=MS udp=MS from=ADDR" ("lost" for an answer that stays
//       away, "tcp=closed" once the connection ended). N rounds, or until killed when N is 0.
//   capture_test_game flood HOST PORT [--mbps N] [--seconds S] [--size B] [--sockets K]
//       bulk UDP to an echo server: K unconnected sockets (default 1) each wait for one answer,
//       then B-byte datagrams (default 1400) are offered at N Mbit/s in total (default 1000) for
//       S seconds (default 1), round robin over the sockets, reading answers in between; answers
//       that arrive up to half a second after the last send still count. Prints "received=M",
//       then "sent=N" ("warm-up=lost" when a socket never got its answer).
//   capture_test_game pace HOST PORT [--hz N] [--seconds S] [--size B] [--relay] [--connected]
//       a game's steady pace against an echo server: one UDP socket (connected to it with
//       --connected, sending without naming it; unconnected otherwise), one answer first,
//       then a B-byte datagram (default 100) every 1/N s (default 128) for S seconds (default 1),
//       each carrying its number and send time, answers read in between. Prints the round trips
//       of the answers in microseconds, one line each: "p50_us=X", "p99_us=Y", "p999_us=Z", then
//       the process's CPU seconds ("cpu_s=C") and voluntary context switches ("wakeups=W") over
//       the paced part, "received=M" and "sent=N".
//       With --relay, HOST PORT is a bridge: the program opens the relay session whose Open frame
//       (hex) is in CAPTURE_TEST_GAME_RELAY_OPEN (it carries a session token), its Accept being
//       the first answer, and sends and reads every datagram as a Data frame of it
//       ("relay-rejected=REASON" when the bridge refuses).
//   capture_test_game sink HOST PORT
//       connects over TCP and reads what the server sends until its end (or a silence of kWait);
//       prints "streaming" once a MiB came, then "read=N".
//   capture_test_game crowd udp|tcp HOST PORT [--threads N] [--connected] [--then MESSAGE]
//       N threads (default 16), released together, each open a socket of their own and send
//       "thread-T" (UDP: sendto, or connect and send with --connected; TCP: connect and write),
//       then read its echo; prints "thread=T WHAT-error=NAME" or "thread=T echo=TEXT" for each
//       that failed, then "slowest_ms=M" (the longest a thread took from its socket to its sent
//       message) and "echoed=K". With --then, each line read from stdin then has a socket of its
//       own send MESSAGE and read its echo ("then-echo=TEXT"), until stdin ends.
//   capture_test_game steps HOST PORT
//       one TCP connection and one UDP socket to HOST:PORT, "ready", then one step a line read
//       from stdin, each answered with one line: "tcp TEXT" writes TEXT and reads its echo
//       ("tcp=TEXT"), "udp TEXT" sends TEXT and reads until its echo ("udp=TEXT"), "send TEXT"
//       sends TEXT without reading ("sent=TEXT"), "new TEXT" sends TEXT from a UDP socket made
//       for it and kept ("new-sent=TEXT"), "connect TEXT" exchanges TEXT on a TCP connection made
//       for it ("connect=TEXT"), "receive" reads one datagram of the UDP socket ("received=TEXT"),
//       "udp-connect" connects the UDP socket to HOST:PORT ("udp-connect=ok"; "send" and "udp" use
//       send from then on); a failure says WHAT=error:NAME or WHAT=timeout. Ends with stdin.
//   capture_test_game reuse HOST PORT [--as pipe|stream|udp] [--receive recv|recvfrom|read] [--buffer N]
//       a UDP socket connected to HOST:PORT sends "hello"; then, with system calls the capture
//       library does not see, its number is closed and reused for a pipe, a Unix stream socket or
//       another UDP socket (default pipe), which gets "<as>-data" from elsewhere (then the end of a
//       stream). Receives of at most N bytes (default 65536) read it all: prints "got=DATA" (or
//       "receive-error=NAME"), "from=ADDR" of the first receive and "feed=ADDR" of the sender.
//   capture_test_game descriptors ROW HOST PORT_A PORT_B HOST_C PORT_C
//       one UDP socket exchanges a datagram with the echo server at HOST:PORT_A ("first"), then
//       ROW (the table in CaptureTestGameDescriptors.cpp; flood-*, nonblocking-first wait for a
//       line on stdin before and after their sends; ended-* send to HOST_C:PORT_C) makes, copies,
//       passes, disconnects or
//       closes descriptors, starts a process or floods, and every descriptor that names the
//       socket exchanges once more: "LABEL=ok from=ADDR" (or "LABEL=timeout", "LABEL=error:NAME", and
//       "LABEL-foreign=N bytes" for a datagram that is not the echo), "done" at the end.
//
// Every wait is bounded (kWait), so a broken capture fails a test instead of hanging it.

#include "CaptureTestGame.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace capturegame {

bool parseEndpoint(const char* host, const char* port, Endpoint& out)
{
    const auto p = static_cast<std::uint16_t>(std::atoi(port));
    auto* in = reinterpret_cast<sockaddr_in*>(&out.storage);
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
    if (inet_pton(AF_INET, host, &in->sin_addr) == 1) {
        in->sin_family = AF_INET;
        in->sin_port = htons(p);
        out.length = sizeof(sockaddr_in);
        out.family = AF_INET;
        return true;
    }
    if (inet_pton(AF_INET6, host, &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(p);
        out.length = sizeof(sockaddr_in6);
        out.family = AF_INET6;
        return true;
    }
    return false;
}

std::string text(const sockaddr* address, socklen_t length)
{
    if (!address || length == 0)
        return "-";
    char buffer[INET6_ADDRSTRLEN] {};
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &in->sin_addr, buffer, sizeof buffer);
        return std::string(buffer) + ":" + std::to_string(ntohs(in->sin_port));
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &in6->sin6_addr, buffer, sizeof buffer);
        return "[" + std::string(buffer) + "]:" + std::to_string(ntohs(in6->sin6_port));
    }
    return "?";
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p { fd, events, 0 };
    return poll(&p, 1, timeoutMs) == 1;
}

} // namespace capturegame

namespace {

using namespace capturegame;

std::string localOf(int fd)
{
    sockaddr_storage s {};
    socklen_t n = sizeof s;
    return getsockname(fd, reinterpret_cast<sockaddr*>(&s), &n) == 0 ? text(reinterpret_cast<sockaddr*>(&s), n) : "?";
}

std::string peerOf(int fd)
{
    sockaddr_storage s {};
    socklen_t n = sizeof s;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&s), &n) != 0)
        return std::string("error:") + strerrorname_np(errno);
    return text(reinterpret_cast<sockaddr*>(&s), n);
}

int tcpExchange(const Endpoint& to, const std::string& message, bool nonblocking)
{
    say("pid=" + std::to_string(getpid()));
    const int fd = socket(to.family, SOCK_STREAM | (nonblocking ? SOCK_NONBLOCK : 0), 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0) {
        if (!nonblocking || errno != EINPROGRESS) {
            say(std::string("connect-error=") + strerrorname_np(errno));
            close(fd);
            return 0;
        }
        int error = 0;
        socklen_t n = sizeof error;
        if (!waitFor(fd, POLLOUT) || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &n) != 0 || error != 0) {
            say(std::string("connect-error=") + (error ? strerrorname_np(error) : "timeout"));
            close(fd);
            return 0;
        }
    }
    say("local=" + localOf(fd));
    say("peer=" + peerOf(fd));
    if (write(fd, message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
        say(std::string("write-error=") + strerrorname_np(errno));
        return 1;
    }
    std::string echo;
    char buffer[4096];
    while (echo.size() < message.size() && waitFor(fd, POLLIN)) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0)
            say(std::string("read-error=") + strerrorname_np(errno));
        if (n <= 0)
            break;
        echo.append(buffer, static_cast<std::size_t>(n));
    }
    say("echo=" + echo);
    close(fd);
    return 0;
}

int runTcp(int argc, char** argv)
{
    Endpoint to;
    if (argc < 5 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    bool nonblocking = false, fork = false, datagramFirst = false;
    for (int i = 5; i < argc; ++i) {
        nonblocking |= std::strcmp(argv[i], "--nonblocking") == 0;
        fork |= std::strcmp(argv[i], "--fork") == 0;
        datagramFirst |= std::strcmp(argv[i], "--datagram-first") == 0;
    }
    if (datagramFirst) {
        const int udp = socket(to.family, SOCK_DGRAM, 0);
        const bool sent = sendto(udp, "first", 5, 0, reinterpret_cast<const sockaddr*>(&to.storage), to.length) == 5;
        say(sent ? std::string("datagram=sent") : std::string("datagram-error=") + strerrorname_np(errno));
        close(udp);
    }
    tcpExchange(to, argv[4], nonblocking);
    if (fork) {
        const pid_t child = ::fork();
        if (child == 0) {
            tcpExchange(to, argv[4], nonblocking);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}

int runUdp(int argc, char** argv)
{
    Endpoint to;
    if (argc < 5 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    std::vector<std::string> messages;
    std::string sendCall = "sendto", receiveCall = "recvfrom";
    bool connected = false, usePoll = false;
    int replies = 0;
    int threads = 1;
    int sleepMs = 0;
    const char* bindTo = nullptr;
    std::string then;
    int thenReplies = 0;
    const char* thenPort = nullptr;
    std::string thenCall;
    std::string thenNew;
    std::string early;
    bool forkAfter = false;
    bool shutWrite = false;
    int repeat = 1;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--connected")
            connected = true;
        else if (a == "--fork")
            forkAfter = true;
        else if (a == "--shut-write")
            shutWrite = true;
        else if (a == "--repeat" && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
        else if (a == "--poll")
            usePoll = true;
        else if (a == "--send" && i + 1 < argc)
            sendCall = argv[++i];
        else if (a == "--receive" && i + 1 < argc)
            receiveCall = argv[++i];
        else if (a == "--replies" && i + 1 < argc)
            replies = std::atoi(argv[++i]);
        else if (a == "--threads" && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (a == "--sleep" && i + 1 < argc)
            sleepMs = std::atoi(argv[++i]);
        else if (a == "--bind" && i + 1 < argc)
            bindTo = argv[++i];
        else if (a == "--then" && i + 1 < argc)
            then = argv[++i];
        else if (a == "--then-replies" && i + 1 < argc)
            thenReplies = std::atoi(argv[++i]);
        else if (a == "--then-port" && i + 1 < argc)
            thenPort = argv[++i];
        else if (a == "--send-then" && i + 1 < argc)
            thenCall = argv[++i];
        else if (a == "--then-new" && i + 1 < argc)
            thenNew = argv[++i];
        else if (a == "--new" && i + 1 < argc)
            early = argv[++i];
        else
            messages.push_back(a);
    }
    // The messages again and again, in order.
    for (const std::size_t once = messages.size(); repeat > 1; --repeat)
        messages.insert(messages.end(), messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(once));
    int fd = socket(to.family, SOCK_DGRAM, 0);
    if (bindTo) {
        Endpoint local;
        if (!parseEndpoint(bindTo, "0", local)
            || bind(fd, reinterpret_cast<sockaddr*>(&local.storage), local.length) != 0) {
            say(std::string("bind-error=") + strerrorname_np(errno));
            return 1;
        }
    }
    if (connected) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0) {
            say(std::string("connect-error=") + strerrorname_np(errno));
            return 1;
        }
        say("peer=" + peerOf(fd));
    }
    auto sendWith = [&](const std::string& m, const std::string& call, const Endpoint& target) -> ssize_t {
        if (call == "raw") {
            iovec iov { const_cast<char*>(m.data()), m.size() };
            mmsghdr message {};
            if (!connected) {
                message.msg_hdr.msg_name = const_cast<sockaddr_storage*>(&target.storage);
                message.msg_hdr.msg_namelen = target.length;
            }
            message.msg_hdr.msg_iov = &iov;
            message.msg_hdr.msg_iovlen = 1;
            return syscall(SYS_sendmmsg, fd, &message, 1, 0) == 1 ? static_cast<ssize_t>(message.msg_len) : -1;
        }
        if (call == "send")
            return send(fd, m.data(), m.size(), 0);
        if (call == "write")
            return write(fd, m.data(), m.size());
        if (call == "sendmsg") {
            iovec iov { const_cast<char*>(m.data()), m.size() };
            msghdr h {};
            if (!connected) {
                h.msg_name = const_cast<sockaddr_storage*>(&target.storage);
                h.msg_namelen = target.length;
            }
            h.msg_iov = &iov;
            h.msg_iovlen = 1;
            return sendmsg(fd, &h, 0);
        }
        return sendto(fd, m.data(), m.size(), 0, reinterpret_cast<const sockaddr*>(&target.storage), target.length);
    };
    auto sendOne = [&](const std::string& m) { return sendWith(m, sendCall, to); };
    if (threads > 1) {
        // Every thread sends every message at once on the same socket.
        std::vector<std::thread> senders;
        std::atomic<int> failures { 0 };
        for (int t = 0; t < threads; ++t) {
            senders.emplace_back([&] {
                for (const auto& m : messages) {
                    if (sendOne(m) != static_cast<ssize_t>(m.size()))
                        ++failures;
                }
            });
        }
        for (auto& t : senders)
            t.join();
        say("sent-by-threads failures=" + std::to_string(failures.load()));
        messages.clear();
    }
    bool first = true;
    for (const auto& m : messages) {
        const ssize_t n = sendOne(m);
        say(n == static_cast<ssize_t>(m.size()) ? "sent=" + m : std::string("send-error=") + strerrorname_np(errno));
        if (first)
            say("local=" + localOf(fd));
        first = false;
    }
    auto sendFromNewSocket = [&](const std::string& m) {
        const int other = socket(to.family, SOCK_DGRAM, 0);
        const ssize_t n
            = sendto(other, m.data(), m.size(), 0, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
        say(n == static_cast<ssize_t>(m.size()) ? "sent-new=" + m
                                                : std::string("send-error=") + strerrorname_np(errno));
        close(other);
    };
    if (!early.empty())
        sendFromNewSocket(early);
    // Waits for `count` replies, printing each; false when one stays away or fails.
    auto awaitReplies = [&](int count) {
        for (int r = 0; r < count; ++r) {
            if (usePoll) {
                say("waiting");
                if (!waitFor(fd, POLLIN)) {
                    say("timeout");
                    return false;
                }
            } else if (!waitFor(fd, POLLIN)) {
                // The receive itself would block forever on a broken capture.
                say("timeout");
                return false;
            }
            char buffer[65536];
            sockaddr_storage from {};
            socklen_t fromLength = sizeof from;
            ssize_t n = -1;
            if (receiveCall == "recv") {
                n = recv(fd, buffer, sizeof buffer, 0);
                fromLength = 0;
            } else if (receiveCall == "read") {
                n = read(fd, buffer, sizeof buffer);
                fromLength = 0;
            } else if (receiveCall == "recvmsg") {
                iovec iov { buffer, sizeof buffer };
                msghdr h {};
                h.msg_name = &from;
                h.msg_namelen = fromLength;
                h.msg_iov = &iov;
                h.msg_iovlen = 1;
                n = recvmsg(fd, &h, 0);
                fromLength = h.msg_namelen;
            } else if (receiveCall == "recvmmsg") {
                iovec iov { buffer, sizeof buffer };
                mmsghdr h {};
                h.msg_hdr.msg_name = &from;
                h.msg_hdr.msg_namelen = fromLength;
                h.msg_hdr.msg_iov = &iov;
                h.msg_hdr.msg_iovlen = 1;
                n = recvmmsg(fd, &h, 1, MSG_DONTWAIT, nullptr) == 1 ? static_cast<ssize_t>(h.msg_len) : -1;
                fromLength = h.msg_hdr.msg_namelen;
            } else {
                n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            }
            if (n < 0) {
                say(std::string("receive-error=") + strerrorname_np(errno));
                return false;
            }
            say("reply from=" + text(reinterpret_cast<sockaddr*>(&from), fromLength)
                + " data=" + std::string(buffer, static_cast<std::size_t>(n)));
        }
        return true;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    if (!awaitReplies(replies))
        return 1;
    if (shutWrite) {
        // The sending side is shut before the later datagram.
        const int shut = shutdown(fd, SHUT_WR);
        say(shut == 0 ? std::string("shut") : std::string("shut-error=") + strerrorname_np(errno));
    }
    if (!then.empty()) {
        Endpoint thenTo = to;
        if (thenPort && !parseEndpoint(argv[2], thenPort, thenTo))
            return 2;
        const ssize_t n = sendWith(then, thenCall.empty() ? sendCall : thenCall, thenTo);
        say(n == static_cast<ssize_t>(then.size()) ? "sent=" + then
                                                   : std::string("send-error=") + strerrorname_np(errno));
        if (!awaitReplies(thenReplies))
            return 1;
    }
    if (!thenNew.empty())
        sendFromNewSocket(thenNew);
    if (forkAfter) {
        // Parent and child ("pid=N" each) send every message again at once, prefixed "parent-"
        // and "child-", the child from a socket of its own (the shared one is the descriptor
        // walks' "fork-both").
        say("pid=" + std::to_string(getpid()));
        const pid_t child = fork();
        const std::string prefix = child == 0 ? "child-" : "parent-";
        if (child == 0) {
            say("pid=" + std::to_string(getpid()));
            fd = socket(to.family, SOCK_DGRAM, 0);
            if (connected)
                connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
        }
        int failures = 0;
        for (const auto& m : messages)
            failures += sendOne(prefix + m) == static_cast<ssize_t>(prefix.size() + m.size()) ? 0 : 1;
        say(prefix + "failures=" + std::to_string(failures));
        if (child == 0)
            _exit(0);
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(fd);
    return 0;
}

int runEcho(int argc, char** argv)
{
    Endpoint at;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], at))
        return 2;
    const int on = 1;
    const int listener = socket(at.family, SOCK_STREAM, 0);
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const int udp = socket(at.family, SOCK_DGRAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&at.storage), at.length) != 0 || listen(listener, 16) != 0
        || bind(udp, reinterpret_cast<sockaddr*>(&at.storage), at.length) != 0) {
        say(std::string("echo-error=") + strerrorname_np(errno));
        return 1;
    }
    std::thread([listener] {
        for (;;) {
            const int c = accept(listener, nullptr, nullptr);
            if (c < 0)
                return;
            std::thread([c] {
                char buffer[4096];
                for (;;) {
                    const ssize_t n = read(c, buffer, sizeof buffer);
                    if (n <= 0 || write(c, buffer, static_cast<std::size_t>(n)) != n)
                        break;
                }
                close(c);
            }).detach();
        }
    }).detach();
    std::thread([udp] {
        char buffer[65536];
        for (;;) {
            sockaddr_storage from {};
            socklen_t n = sizeof from;
            const ssize_t got = recvfrom(udp, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &n);
            if (got < 0)
                return;
            sendto(udp, buffer, static_cast<std::size_t>(got), 0, reinterpret_cast<sockaddr*>(&from), n);
        }
    }).detach();
    say("ready");
    for (;;)
        pause();
}

// How long one round trip of a play round may take before it counts as lost.
constexpr std::chrono::milliseconds kRoundWait { 2000 };

std::string millisecondsSince(std::chrono::steady_clock::time_point start)
{
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", elapsed.count());
    return buffer;
}

int remainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// "ok", "lost" or "closed".
std::string tcpRoundTrip(int fd, const std::string& message)
{
    if (write(fd, message.data(), message.size()) != static_cast<ssize_t>(message.size()))
        return "closed";
    const auto deadline = std::chrono::steady_clock::now() + kRoundWait;
    std::string echo;
    char buffer[4096];
    while (echo.size() < message.size()) {
        if (!waitFor(fd, POLLIN, remainingMs(deadline)))
            return "lost";
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, message.size() - echo.size()));
        if (n <= 0)
            return "closed";
        echo.append(buffer, static_cast<std::size_t>(n));
    }
    return echo == message ? "ok" : "lost";
}

int runPlay(int argc, char** argv)
{
    Endpoint to;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    long rounds = 0;
    int interval = 1000;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--interval") == 0)
            interval = std::atoi(argv[i + 1]);
        else
            return 2;
    }
    int tcp = socket(to.family, SOCK_STREAM, 0);
    if (connect(tcp, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0) {
        say(std::string("connect-error=") + strerrorname_np(errno));
        return 1;
    }
    say("peer=" + peerOf(tcp));
    const int udp = socket(to.family, SOCK_DGRAM, 0);
    for (long round = 1; rounds == 0 || round <= rounds; ++round) {
        const auto started = std::chrono::steady_clock::now();
        const std::string message = "round " + std::to_string(round);
        std::string line = "round=" + std::to_string(round);
        if (tcp >= 0) {
            const auto result = tcpRoundTrip(tcp, message);
            line += " tcp=" + (result == "ok" ? millisecondsSince(started) : result);
            if (result != "ok") {
                close(tcp);
                tcp = -1;
            }
        }
        const auto sent = std::chrono::steady_clock::now();
        sendto(udp, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
        const auto deadline = sent + kRoundWait;
        std::string from;
        while (from.empty() && waitFor(udp, POLLIN, remainingMs(deadline))) {
            char buffer[2048];
            sockaddr_storage source {};
            socklen_t sourceLength = sizeof source;
            // Readable may still leave nothing to read (a datagram lost on its way in, such as
            // one the capture held when its broker went away): the round waits no longer for it.
            const ssize_t n = recvfrom(
                udp, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&source), &sourceLength);
            // Late answers of earlier rounds are skipped.
            if (n == static_cast<ssize_t>(message.size())
                && message.compare(0, message.size(), buffer, static_cast<std::size_t>(n)) == 0)
                from = text(reinterpret_cast<sockaddr*>(&source), sourceLength);
        }
        line += from.empty() ? " udp=lost" : " udp=" + millisecondsSince(sent) + " from=" + from;
        say(line);
        if (rounds == 0 || round < rounds)
            std::this_thread::sleep_until(started + std::chrono::milliseconds(interval));
    }
    if (tcp >= 0)
        close(tcp);
    close(udp);
    return 0;
}

int runReuse(int argc, char** argv)
{
    Endpoint to;
    if (argc < 4 || !parseEndpoint(argv[2], argv[3], to))
        return 2;
    std::string as = "pipe", receiveCall = "recv";
    std::size_t size = 65536;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--as") == 0)
            as = argv[i + 1];
        else if (std::strcmp(argv[i], "--receive") == 0)
            receiveCall = argv[i + 1];
        else if (std::strcmp(argv[i], "--buffer") == 0)
            size = static_cast<std::size_t>(std::atol(argv[i + 1]));
        else
            return 2;
    }
    const int fd = socket(to.family, SOCK_DGRAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0 || send(fd, "hello", 5, 0) != 5) {
        say(std::string("send-error=") + strerrorname_np(errno));
        return 1;
    }
    say("sent=hello");
    // From here on behind the library's back.
    syscall(SYS_close, fd);
    int pair[2] = { -1, -1 };
    if (as == "pipe") {
        syscall(SYS_pipe2, pair, 0);
    } else if (as == "stream") {
        syscall(SYS_socketpair, AF_UNIX, SOCK_STREAM, 0, pair);
    } else if (as == "udp") {
        pair[0] = static_cast<int>(syscall(SYS_socket, AF_INET, SOCK_DGRAM, 0));
        pair[1] = static_cast<int>(syscall(SYS_socket, AF_INET, SOCK_DGRAM, 0));
        Endpoint loopback;
        parseEndpoint("127.0.0.1", "0", loopback);
        bind(pair[0], reinterpret_cast<sockaddr*>(&loopback.storage), loopback.length);
        bind(pair[1], reinterpret_cast<sockaddr*>(&loopback.storage), loopback.length);
    } else {
        return 2;
    }
    if (pair[0] < 0 || pair[1] < 0)
        return 1;
    if (pair[0] != fd) {
        syscall(SYS_dup3, pair[0], fd, 0);
        syscall(SYS_close, pair[0]);
    }
    const std::string data = as + "-data";
    if (as == "udp") {
        sockaddr_storage at {};
        socklen_t atLength = sizeof at;
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &atLength);
        syscall(SYS_sendto, pair[1], data.data(), data.size(), 0, &at, atLength);
        say("feed=" + localOf(pair[1]));
    } else {
        syscall(SYS_write, pair[1], data.data(), data.size());
        syscall(SYS_close, pair[1]);
    }
    std::string got;
    std::vector<char> buffer(size);
    for (int receives = 0; waitFor(fd, POLLIN); ++receives) {
        sockaddr_storage from {};
        socklen_t fromLength = sizeof from;
        ssize_t n = -1;
        if (receiveCall == "read") {
            n = read(fd, buffer.data(), buffer.size());
            fromLength = 0;
        } else if (receiveCall == "recvfrom") {
            n = recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        } else {
            n = recv(fd, buffer.data(), buffer.size(), 0);
            fromLength = 0;
        }
        if (n < 0) {
            say(std::string("receive-error=") + strerrorname_np(errno));
            return 0;
        }
        if (receives == 0)
            say("from=" + text(reinterpret_cast<sockaddr*>(&from), fromLength));
        got.append(buffer.data(), static_cast<std::size_t>(n));
        // A datagram is one receive; a stream is read to its end.
        if (n == 0 || as == "udp")
            break;
    }
    say("got=" + got);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "tcp") == 0)
        return runTcp(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "udp") == 0)
        return runUdp(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "echo") == 0)
        return runEcho(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "play") == 0)
        return runPlay(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "flood") == 0)
        return capturegame::runFlood(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "pace") == 0)
        return capturegame::runPace(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "sink") == 0)
        return capturegame::runSink(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "reuse") == 0)
        return runReuse(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "crowd") == 0)
        return capturegame::runCrowd(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "steps") == 0)
        return capturegame::runSteps(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "descriptors") == 0)
        return capturegame::runDescriptors(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "descriptors-child") == 0)
        return capturegame::runDescriptorsChild(argc, argv);
    std::fprintf(
        stderr, "usage: capture_test_game tcp|udp|echo|play|flood|pace|sink|reuse|crowd|steps|descriptors ...\n");
    return 2;
}
