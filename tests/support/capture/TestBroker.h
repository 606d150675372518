#pragma once

// A broker whose answers the test scripts: it records every event of the hooked processes and
// answers as the test says (default: allow, post unchanged).
#include "support/capture/CaptureTestSupport.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace capturetest {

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
struct UdpArriveReported {
    std::uint64_t socketId;
    Address source;
    std::string payload;
    bool awaited = false; // the reader waits for the answer
};
using Event = std::variant<Attached, Detached, TcpConnectReported, TcpCloseReported, UdpCreateReported,
    UdpConnectReported, UdpSendReported, UdpCloseReported, UdpArriveReported>;

class TestBroker : public nfapi::preload::BrokerEvents {
public:
    explicit TestBroker(
        const std::string& socketPath, std::chrono::milliseconds keepHold = nfapi::preload::BrokerOptions {}.keepHold);
    ~TestBroker() override;

    nfapi::preload::Broker& broker() { return server; }
    bool start() { return server.start(); }

    using TcpAnswer = std::function<void(const nfapi::preload::TcpConnectEvent&, nfapi::preload::TcpConnectReply&)>;
    using UdpAnswer = std::function<void(const nfapi::preload::UdpDatagramEvent&, nfapi::preload::UdpSendReply&)>;
    using ArrivalAnswer = std::function<void(const nfapi::preload::UdpDatagramEvent&, nfapi::preload::ArrivalReply&)>;
    // How the broker answers from now on (set from the test's thread while the broker runs).
    void answerTcp(TcpAnswer answer);
    void answerUdp(UdpAnswer answer);
    void answerArrivals(ArrivalAnswer answer);

    // The first event of type T that satisfies `match`, waiting up to the step bound.
    template <class T> std::optional<T> waitFor(const std::function<bool(const T&)>& match = {})
    {
        std::unique_lock lock(mutex);
        std::optional<T> found;
        changed.wait_for(lock, testsupport::walkStepBound, [&] {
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
    // Every event so far, in the order the broker reported them.
    std::vector<Event> history()
    {
        std::lock_guard lock(mutex);
        return events;
    }
    std::vector<std::string> logLines();
    // The level of the first log line holding `text`; none without one.
    std::optional<nfapi::preload::BrokerLogLevel> levelOf(const std::string& text);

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
    // Recorded and let through unanswered (the reader reads it as it came), as a driver that lets
    // it through; answered as answerArrivals() says; or, from dropArrivals() on, dropped, as the
    // client drops what reaches a flow it carries over the direct path.
    void udpArrived(const nfapi::preload::UdpDatagramEvent& event, nfapi::preload::ArrivalReply reply) override;
    void dropArrivals() { droppingArrivals = true; }

private:
    void add(Event event);

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Event> events;
    std::vector<std::string> log;
    std::vector<nfapi::preload::BrokerLogLevel> levels;
    std::atomic<bool> hold { false };
    std::atomic<bool> droppingArrivals { false };
    TcpAnswer onTcp;
    UdpAnswer onUdp;
    ArrivalAnswer onArrival;
    std::vector<nfapi::preload::TcpConnectReply> heldTcp;
    std::vector<nfapi::preload::UdpSendReply> heldUdp;
    std::size_t takenTcp = 0;
    std::size_t takenUdp = 0;
    nfapi::preload::Broker server;
};

} // namespace capturetest
