#pragma once

// Helpers for the capture tests: a broker whose answers the test scripts, the stand-in game run
// with the capture library preloaded, and small loopback peers.

#include "nfapi/preload/Broker.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace capturetest {

using nfapi::preload::Address;

constexpr std::chrono::seconds kEventWait { 10 };

// Short bound on waits for the broker for tests that make the broker fail to answer.
constexpr int kShortTimeoutMs = 300;

struct Attached {
    std::uint32_t pid;
    std::string path;
};
struct Detached {
    std::uint32_t pid;
};
struct TcpConnectReported {
    nfapi::preload::TcpConnectEvent event;
};
struct TcpCloseReported {
    std::uint64_t socketId;
};
struct UdpCreateReported {
    nfapi::preload::UdpSocketEvent event;
};
struct UdpConnectReported {
    std::uint64_t socketId;
    Address remote;
};
struct UdpSendReported {
    nfapi::preload::UdpDatagramEvent event;
};
struct UdpCloseReported {
    std::uint64_t socketId;
};
using Event = std::variant<Attached, Detached, TcpConnectReported, TcpCloseReported, UdpCreateReported,
    UdpConnectReported, UdpSendReported, UdpCloseReported>;

// Records every event and answers as the test says (default: allow, post unchanged).
class TestBroker : public nfapi::preload::BrokerEvents {
public:
    explicit TestBroker(const std::string& socketPath);
    ~TestBroker() override;

    nfapi::preload::Broker& broker() { return server; }
    bool start() { return server.start(); }

    using TcpAnswer = std::function<void(const nfapi::preload::TcpConnectEvent&, nfapi::preload::TcpConnectReply&)>;
    using UdpAnswer = std::function<void(const nfapi::preload::UdpDatagramEvent&, nfapi::preload::UdpSendReply&)>;
    // How the broker answers from now on (set from the test's thread while the broker runs).
    void answerTcp(TcpAnswer answer);
    void answerUdp(UdpAnswer answer);

    // The first event of type T that satisfies `match`, waiting up to kEventWait.
    template <class T> std::optional<T> waitFor(const std::function<bool(const T&)>& match = {})
    {
        std::unique_lock lock(mutex);
        std::optional<T> found;
        changed.wait_for(lock, kEventWait, [&] {
            for (const auto& e : events) {
                if (const auto* t = std::get_if<T>(&e); t && (!match || match(*t))) {
                    found = *t;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    template <class T> std::vector<T> all()
    {
        std::lock_guard lock(mutex);
        std::vector<T> out;
        for (const auto& e : events) {
            if (const auto* t = std::get_if<T>(&e))
                out.push_back(*t);
        }
        return out;
    }
    std::vector<std::string> logLines();

    // Replies wait for the test (or stay unanswered until the broker is destroyed) instead of
    // going to onTcp/onUdp.
    void holdReplies() { hold = true; }
    std::optional<nfapi::preload::TcpConnectReply> nextTcpReply();
    std::optional<nfapi::preload::UdpSendReply> nextUdpReply();

    void processAttached(std::uint32_t pid, const std::string& path) override;
    void processDetached(std::uint32_t pid) override;
    void tcpConnectRequest(
        const nfapi::preload::TcpConnectEvent& event, nfapi::preload::TcpConnectReply reply) override;
    void tcpClosed(std::uint64_t socketId, std::uint32_t pid) override;
    void udpCreated(const nfapi::preload::UdpSocketEvent& event) override;
    void udpConnected(std::uint64_t socketId, std::uint32_t pid, const Address& remote) override;
    void udpSend(const nfapi::preload::UdpDatagramEvent& event, nfapi::preload::UdpSendReply reply) override;
    void udpClosed(std::uint64_t socketId, std::uint32_t pid) override;

private:
    void add(Event event);

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Event> events;
    std::vector<std::string> log;
    std::atomic<bool> hold { false };
    TcpAnswer onTcp;
    UdpAnswer onUdp;
    std::vector<nfapi::preload::TcpConnectReply> heldTcp;
    std::vector<nfapi::preload::UdpSendReply> heldUdp;
    std::size_t takenTcp = 0;
    std::size_t takenUdp = 0;
    nfapi::preload::Broker server;
};

// The stand-in game with the capture library preloaded.
class Game {
public:
    // `socketPath` empty: the variable is not set at all.
    Game(const std::string& socketPath, QStringList args, int timeoutMs = 0);
    // Any program with the environment given (for games started inside a namespace).
    Game(const QString& program, QStringList args, const QProcessEnvironment& environment);
    ~Game();

    qint64 pid() const { return startedPid; }
    // Waits for a line starting with `prefix` and returns it whole; empty on time-out or exit.
    std::string waitLine(const std::string& prefix, std::chrono::milliseconds wait = kEventWait);
    // Waits for the exit; true when it ended by itself with code 0.
    bool finish();
    std::vector<std::string> lines() const { return out; }
    // Reads what the program has written so far (without waiting), then gives every line.
    std::vector<std::string> linesSoFar()
    {
        readAvailable();
        return out;
    }
    // The value after "key=" of the first line that starts so, or empty.
    std::string value(const std::string& key) const;
    std::string errors() const { return err; }

private:
    void start(const QString& program, QStringList args, const QProcessEnvironment& environment);
    void readAvailable();

    QProcess process;
    qint64 startedPid = 0;
    std::vector<std::string> out;
    std::string partial;
    std::string err;
};

// Accepts TCP connections on a loopback address and echoes; remembers each client's port.
class EchoServer {
public:
    explicit EchoServer(const std::string& host);
    ~EchoServer();
    std::uint16_t port() const { return boundPort; }
    std::vector<std::uint16_t> clientPorts();

private:
    int listener = -1;
    std::uint16_t boundPort = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::uint16_t> clients;
    std::vector<std::thread> sessions;
};

// A UDP socket on a loopback address that the test reads from.
class UdpPeer {
public:
    explicit UdpPeer(const std::string& host);
    ~UdpPeer();
    Address address() const { return bound; }
    struct Datagram {
        std::string data;
        Address source;
    };
    // The next datagram, waiting up to `wait`.
    std::optional<Datagram> receive(std::chrono::milliseconds wait = std::chrono::seconds(10));
    bool sendTo(const Address& to, const std::string& data);

private:
    int fd = -1;
    Address bound;
};

std::string preloadLibrary();
std::string gameProgram();
// A fresh socket path in a folder of its own, removed with the object.
class SocketFolder {
public:
    SocketFolder();
    ~SocketFolder();
    std::string path(const std::string& name = "capture.sock") const { return folder + "/" + name; }

private:
    std::string folder;
};

Address loopback4(std::uint16_t port);

// Empty when this user may make a network namespace with 192.168.77.1/24 on its loopback
// (unshare -rn); else why not (the system's refusal).
std::string networkNamespaceRefusal();

} // namespace capturetest
