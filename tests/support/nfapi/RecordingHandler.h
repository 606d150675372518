#pragma once

// A driver event handler that records every callback with its thread, and whose reactions a test
// can script.
#include "support/nfapi/NfapiTestSupport.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nfapitest {

// One callback as the handler saw it.
struct Event {
    std::string name; // "udpCreated", "udpSend", ...
    nfapi::ENDPOINT_ID id = 0;
    std::thread::id thread;
    std::string payload;
    sockaddr_storage address {}; // remote (or local for udpCreated / udpClosed)
    std::uint32_t processId = 0;
};

class RecordingHandler : public nfapi::NF_EventHandler {
public:
    // Scripted reactions; each runs inside the callback, on the driver's thread.
    std::function<void(nfapi::ENDPOINT_ID, nfapi::NF_TCP_CONN_INFO*)> onConnect;
    std::function<void(nfapi::ENDPOINT_ID, nfapi::NF_UDP_CONN_REQUEST*)> onUdpConnect;
    std::function<void(nfapi::ENDPOINT_ID, const unsigned char*, const char*, int)> onUdpSend;
    std::function<void(nfapi::ENDPOINT_ID, const unsigned char*, const char*, int)> onUdpReceive;

    std::vector<Event> events() const;
    std::vector<std::string> names(nfapi::ENDPOINT_ID id) const;
    // Waits until `count` events named `name` were seen.
    bool waitFor(
        const std::string& name, std::size_t count = 1, std::chrono::milliseconds timeout = testsupport::walkStepBound);
    int count(const std::string& name) const;

    std::atomic<int> threadStarts { 0 };
    std::atomic<int> threadEnds { 0 };

    void threadStart() override { ++threadStarts; }
    void threadEnd() override { ++threadEnds; }
    void tcpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info) override;
    void tcpConnected(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info) override;
    void tcpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info) override;
    void tcpReceive(nfapi::ENDPOINT_ID, const char*, int) override { }
    void tcpSend(nfapi::ENDPOINT_ID, const char*, int) override { }
    void tcpCanReceive(nfapi::ENDPOINT_ID) override { }
    void tcpCanSend(nfapi::ENDPOINT_ID) override { }
    void udpCreated(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info) override;
    void udpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_REQUEST request) override;
    void udpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info) override;
    void udpReceive(nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len,
        nfapi::PNF_UDP_OPTIONS options) override;
    void udpSend(nfapi::ENDPOINT_ID id, const unsigned char* remote, const char* buf, int len,
        nfapi::PNF_UDP_OPTIONS options) override;
    void udpCanReceive(nfapi::ENDPOINT_ID) override { }
    void udpCanSend(nfapi::ENDPOINT_ID) override { }

private:
    void add(Event event);
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Event> seen;
};

} // namespace nfapitest
