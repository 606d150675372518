#pragma once

// What the broker reports of hooked processes, and how the stand-in's core answers.
//
// Threads: every BrokerEvents call is made on the broker's own I/O thread, one at a time, in the
// order the process reported (per process; processes interleave). A call must return quickly: a
// slow one delays every hooked process. The core may answer inside the call or later from any
// thread. An event lives for its call only: a payload kept past it is copied (the broker decodes
// the next datagram into its memory).
//
// Ids: socket ids are the broker's own, unique across every process of the broker's life
// (a TCP id names one connect attempt, a UDP id one socket). A process's events are bracketed by
// processAttached and processDetached; when a process goes away (exit, exec, lost channel) the
// broker first reports tcpClosed/udpClosed for every socket still open, then processDetached.
// A process that starts a new image (exec) may be attached again before its old image's sockets
// are reported closed: the later path replaces the earlier, and processDetached comes once, when
// no image of the pid is left.
// The pid and path come from the kernel (peer credentials and /proc/<pid>/exe), not from what
// the process says of itself.
//
// Answers: a TcpConnectReply or UdpSendReply must be answered once; later answers are ignored.
// The hooked process waits for the answer, but only for a bounded time, after which it goes on
// unchanged (the connect goes where it was meant to, the datagram is sent as it was). An answer
// to a process that has gone is dropped. When the last copy of a reply is destroyed unanswered,
// the broker answers for it: a TCP connect is allowed unchanged, a datagram sent is kept (not
// sent) and one that arrived is read as it came, as a connect record left alone, a datagram never
// posted and an arrival the driver does not filter behave with the driver.

#include "nfapi/preload/Address.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace nfapi::preload {

class ReplyState;

// The socket's family is that of `local` (and `remote`, always the same).
struct TcpConnectEvent {
    std::uint64_t socketId = 0;
    std::uint32_t pid = 0;
    Address local; // the port the connection will use; the game's socket is bound before this report
    Address remote; // where the game asked to connect (IPv4-mapped on a dual-stack IPv6 socket)
};

struct UdpSocketEvent {
    std::uint64_t socketId = 0;
    std::uint32_t pid = 0;
    Address local; // bound before this report, so the port is the one its datagrams leave from
    // The kernel's socket, as the process says: another process that holds it too (passed, or
    // inherited after fork) reports it with the same, each with an id of its own.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct UdpDatagramEvent {
    std::uint64_t socketId = 0;
    std::uint32_t pid = 0;
    Address remote; // the destination the game named, or its connected peer
    std::vector<std::uint8_t> payload;
};

class TcpConnectReply {
public:
    explicit TcpConnectReply(std::shared_ptr<ReplyState> state);
    // The connect goes where the game asked.
    void allow();
    // The connect goes to `to`; the game's getpeername still shows the address it asked for.
    // An address without a family allows the connect unchanged.
    void redirect(const Address& to);
    // The connect fails (EACCES).
    void block();

private:
    std::shared_ptr<ReplyState> state;
};

class UdpSendReply {
public:
    explicit UdpSendReply(std::shared_ptr<ReplyState> state);
    // The datagram leaves from the game's own socket towards `to` (towards the destination the
    // game named when `to` has no family).
    void post(const Address& to);
    // Nothing is sent; the game's send call reports success.
    void keep();

private:
    std::shared_ptr<ReplyState> state;
};

// What becomes of a datagram that reached a socket from the network and that its reader took: the
// reader waits for this answer, unless it read without waiting (then the datagram is its as it
// came, whatever the answer).
class ArrivalReply {
public:
    // For an arrival nobody waits for: every answer is let be.
    ArrivalReply() = default;
    explicit ArrivalReply(std::shared_ptr<ReplyState> state);
    // Whether the reader waits for the answer (false: it already has the datagram as it came).
    bool awaited() const { return static_cast<bool>(state); }
    // The reader reads it as it came.
    void pass();
    // The reader reads nothing of it (its next datagram instead).
    void drop();
    // The reader reads `payload` from `source` instead.
    void replace(const Address& source, std::span<const std::uint8_t> payload);

private:
    std::shared_ptr<ReplyState> state;
};

class BrokerEvents {
public:
    virtual ~BrokerEvents() = default;

    virtual void processAttached(std::uint32_t pid, const std::string& path) = 0;
    virtual void processDetached(std::uint32_t pid) = 0;

    // Before the real connect; the process waits for `reply`.
    virtual void tcpConnectRequest(const TcpConnectEvent& event, TcpConnectReply reply) = 0;
    // The game closed the socket, or the connect was blocked, or the process went away.
    virtual void tcpClosed(std::uint64_t socketId, std::uint32_t pid) = 0;

    // Before the socket's first other event.
    virtual void udpCreated(const UdpSocketEvent& event) = 0;
    // The game connected the socket to `remote`; its later datagrams report that destination.
    virtual void udpConnected(std::uint64_t socketId, std::uint32_t pid, const Address& remote) = 0;
    // A datagram held in the game's send call until `reply` is answered.
    virtual void udpSend(const UdpDatagramEvent& event, UdpSendReply reply) = 0;
    virtual void udpClosed(std::uint64_t socketId, std::uint32_t pid) = 0;
    // A datagram from `event.remote` reached the socket from the network (not one the client
    // delivered) and its reader took it; what the reader gets of it is `reply`'s.
    virtual void udpArrived(const UdpDatagramEvent& event, ArrivalReply reply) { }
};

} // namespace nfapi::preload
