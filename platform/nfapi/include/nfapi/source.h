#pragma once

// The seam between the driver core and where its events come from.
//
// The core (nf_init ... nf_free, the rule list, the callback threads, the endpoint tables) does
// not see processes itself. Sources do: a source watches some processes' TCP connects and UDP
// sockets, reports each event to the core through the process-wide EventSink, and carries out
// the answers the core gives. Two sources exist:
//   - the in-process source (nfapi/inprocess.h): simulated processes inside the test program
//     that open real loopback sockets;
//   - real programs with the capture library preloaded, reporting over a Unix socket to a broker
//     that the core runs from nf_init to nf_free (nfapi/capture.h).
// Neither changes the core: a source only needs this header.
//
// Contract for a source:
//   - Addresses are this system's socket addresses (sockaddr_in / sockaddr_in6 in a
//     sockaddr_storage). The core converts them to the records' layout; sources never see it.
//   - Call `eventSink().process` for a process before its first event (its image path is what
//     rules match by name and what nf_getProcessNameFromKernel answers), and `processGone` when
//     it ends.
//   - Each event call may come from any thread and returns at once; the core decides on its own
//     threads. Events of one flow must be reported in the order they happened, from one thread
//     at a time.
//   - A source whose events come from a thread of its own that only reports (an I/O thread, not
//     a process's own call) marks that thread with `ReportingThread` while it reports. The core
//     then handles a datagram (udpSend, udpSendHeld, udpReceive) on that thread when the flow's
//     callback thread has nothing to do, instead of waking that thread: the call returns once
//     the handler is done with it. Such a thread must not hold what the handler's calls need.
//   - TCP: report a connect before it is made, with the local address the socket is bound to,
//     and wait for the answer: connect to `target` (possibly rewritten) from that same local
//     address, or fail the connect when `blocked`. Then report `tcpConnected` or `tcpClosed`.
//   - UDP: report the socket once bound (`udpSocket` gives its id), every datagram the process
//     sends (`udpSend`) and every datagram that arrives for it (`udpReceive`) INSTEAD of sending
//     or delivering it: the core calls back `Source::sendDatagram` / `Source::deliverDatagram`
//     for the datagrams that go on, at once or when the handler posts them. Report `udpClosed`
//     when the socket is closed; the core then forgets the id.
//   - A source whose process waits in its send call for the answer may report with
//     `udpSendHeld` instead: the datagram then leaves from that call when the core lets it go on
//     at once, so a process that closes its socket right after sending loses nothing. Likewise
//     a datagram that arrived and whose reader waits for it may be reported with
//     `udpReceiveHeld`: the core's first delivery to the socket while it handles it is what the
//     reader reads (the datagram as it came, or another in its place); none, nothing of it.
//   - Before a source goes away it calls `eventSink().detach(source)`: the core stops calling
//     it and waits for calls in flight.
//   - Without nf_init, or after nf_free, every event is answered at once, unfiltered, on the
//     reporting thread.

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace nfapi::source {

// The core's answer to a TCP connect.
struct TcpConnectAnswer {
    bool blocked = false;
    sockaddr_storage target {}; // where to connect (the reported remote unless rewritten)
};

// The core's answer to a UDP connect.
struct UdpConnectAnswer {
    bool blocked = false;
    sockaddr_storage target {};
};

// Implemented by each source; the core calls it from its own threads and from any thread that
// posts a datagram.
class Source {
public:
    virtual ~Source() = default;
    // Sends `payload` from the socket to `remote` as the process would have. False when the
    // socket is gone or the send failed.
    virtual bool sendDatagram(
        std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload)
        = 0;
    // Hands `payload` to the process's socket as if it came from `from`.
    virtual bool deliverDatagram(
        std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload)
        = 0;
};

// How the core answers a datagram whose process waits in its send call, or in its receive call for
// one that arrived. Exactly one of the two runs, once, on the thread that handled the datagram (the
// reporting thread when the driver is off or the datagram was handled there), before the core
// handles the socket's next event. A source implements it with what it needs to answer, so that a
// held datagram costs one allocation (a busy program holds one every few microseconds).
class HeldDatagram {
public:
    virtual ~HeldDatagram() = default;
    // A datagram sent: the core's first send of this very datagram (same payload) made while it
    // handles it: let through, or posted by the handler from inside its callback. Sends it from the
    // waiting call to `to`; false when it cannot go.
    virtual bool sendNow(const sockaddr_storage& to) = 0;
    // A datagram that arrived: the core's first delivery to the socket made while it handles it
    // (let through, or posted by the handler from inside its callback), which the waiting reader
    // reads in its place; false when it cannot.
    virtual bool deliverNow(const sockaddr_storage& from, std::span<const std::uint8_t> payload) { return false; }
    // The core is done with it without such a send or delivery: dropped, held by the handler
    // (later posts go through the Source), or the socket is gone. A waiting send call returns as if
    // sent; a waiting reader reads nothing of it.
    virtual void taken() = 0;
};

// Implemented by the core; sources call it.
class EventSink {
public:
    virtual ~EventSink() = default;

    virtual void process(std::uint32_t processId, const std::string& imagePath) = 0;
    virtual void processGone(std::uint32_t processId) = 0;

    // Returns the connection's id; `answer` runs once, on any thread (possibly before the call
    // returns).
    virtual std::uint64_t tcpConnect(Source& source, std::uint32_t processId, const sockaddr_storage& local,
        const sockaddr_storage& remote, std::function<void(const TcpConnectAnswer&)> answer)
        = 0;
    virtual void tcpConnected(std::uint64_t id) = 0;
    virtual void tcpClosed(std::uint64_t id) = 0;

    // Returns the socket's id.
    virtual std::uint64_t udpSocket(Source& source, std::uint32_t processId, const sockaddr_storage& local) = 0;
    virtual void udpConnect(
        std::uint64_t socketId, const sockaddr_storage& remote, std::function<void(const UdpConnectAnswer&)> answer)
        = 0;
    virtual void udpSend(std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload)
        = 0;
    virtual void udpSendHeld(std::uint64_t socketId, const sockaddr_storage& remote,
        std::span<const std::uint8_t> payload, std::unique_ptr<HeldDatagram> held)
        = 0;
    virtual void udpReceive(std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload)
        = 0;
    virtual void udpReceiveHeld(std::uint64_t socketId, const sockaddr_storage& from,
        std::span<const std::uint8_t> payload, std::unique_ptr<HeldDatagram> held)
        = 0;
    virtual void udpClosed(std::uint64_t socketId) = 0;

    // The core stops calling `source` and waits until no call to it runs; its flows are dropped.
    virtual void detach(Source& source) = 0;
};

// Marks the calling thread, while it lives, as a source's own reporting thread (see above).
class ReportingThread {
public:
    ReportingThread();
    ~ReportingThread();
    ReportingThread(const ReportingThread&) = delete;
    ReportingThread& operator=(const ReportingThread&) = delete;

private:
    bool outer;
};

// The process-wide driver core.
EventSink& eventSink();

} // namespace nfapi::source
