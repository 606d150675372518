#pragma once

// What the driver stand-in's tests share: a recording handler whose callbacks a test can
// script, and plain loopback peers.

#include "CaptureTestSupport.h"

#include <nfapi/inprocess.h>
#include <nfapi/nfapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nfapitest {

using namespace std::chrono_literals;
using nfapi::inprocess::endpoint;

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
    bool waitFor(const std::string& name, std::size_t count = 1, std::chrono::milliseconds timeout = 5s);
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

// Record-layout address from a text address and port.
std::vector<std::uint8_t> record(const std::string& address, std::uint16_t port);
sockaddr_storage fromRecord(const unsigned char* record);

// The driver forgets a socket right after the handler's udpClosed has returned; waits for that.
bool waitUntilForgotten(nfapi::ENDPOINT_ID id, std::chrono::milliseconds timeout = 5s);

// One rule, everything else zero.
nfapi::NF_RULE_EX rule(std::int32_t protocol, std::uint8_t direction, std::uint32_t flag);
void setAddress(std::uint8_t* field, const std::string& address);

// A plain UDP socket of the test on loopback.
class UdpPeer {
public:
    explicit UdpPeer(const std::string& address = "127.0.0.1");
    ~UdpPeer();
    sockaddr_storage address() const { return local; }
    std::uint16_t port() const { return nfapi::inprocess::portOf(local); }
    void sendTo(const sockaddr_storage& to, const std::string& payload);
    std::optional<nfapi::inprocess::Datagram> receive(std::chrono::milliseconds timeout = 5s);

private:
    int fd = -1;
    sockaddr_storage local {};
};

// A listening TCP socket of the test on loopback.
class TcpListener {
public:
    explicit TcpListener(const std::string& address = "127.0.0.1");
    ~TcpListener();
    sockaddr_storage address() const { return local; }
    // The peer address of the next accepted connection, or none within `timeout`.
    std::optional<sockaddr_storage> accept(std::chrono::milliseconds timeout = 5s);

private:
    int fd = -1;
    sockaddr_storage local {};
    std::vector<int> accepted;
};

// Points this process's capture socket (where nf_init listens for real programs) into a folder of
// its own, so that test processes running at once never meet on the default path; restores the
// variable after.
class CaptureSocketOfTest {
public:
    CaptureSocketOfTest();
    ~CaptureSocketOfTest();
    std::string path() const { return folder.path(); }

private:
    capturetest::SocketFolder folder;
    std::optional<std::string> before;
};

// Starts the driver with a fresh handler and stops it after the test.
class DriverTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS); }
    void TearDown() override { nfapi::nf_free(); }
    void setRules(const std::vector<nfapi::NF_RULE_EX>& rules)
    {
        ASSERT_EQ(nfapi::nf_setRulesEx(rules.data(), int(rules.size())), nfapi::NF_STATUS_SUCCESS);
    }

    CaptureSocketOfTest captureSocket;
    RecordingHandler handler;
};

} // namespace nfapitest
