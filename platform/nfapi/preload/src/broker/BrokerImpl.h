#pragma once

#include "nfapi/preload/Broker.h"
#include "nfapi/preload/Delivery.h"
#include "nfapi/preload/OneSpare.h"
#include "nfapi/preload/Protocol.h"
#include "nfapi/preload/Ring.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <variant>

namespace nfapi::preload {

class BrokerChannel;

// One turn of the I/O thread takes at most four reads of a ring or of the socket, so that a busy
// process does not hold up the other channels.
inline constexpr std::size_t kTurnReads = 4;

// A process's ring as the broker maps it; unmapped with the channel.
class SharedRing {
public:
    SharedRing(void* memory, std::uint32_t capacity);
    ~SharedRing();
    SharedRing(const SharedRing&) = delete;
    SharedRing& operator=(const SharedRing&) = delete;

    RingReader reader;
    RingClaims claims;
    const std::uint32_t capacity;

private:
    void* memory;
    std::size_t size;
};

// The network namespace /proc shows for a process ("self" or a pid): its inode, or why it shows
// none.
struct NetworkNamespace {
    std::uint64_t inode = 0;
    std::string unreadable;
};
NetworkNamespace networkNamespaceOf(const std::string& process);

// One answer owed to a process. Answered once; answered with the default when dropped: a TCP
// connect allowed, a datagram sent kept, a datagram that arrived passed on as it came.
enum class Asked : std::uint8_t { TcpConnect, UdpSend, Arrival };
class ReplyState {
public:
    ReplyState(std::weak_ptr<BrokerChannel> channel, std::uint64_t requestId, Asked asked);
    ~ReplyState();
    ReplyState(const ReplyState&) = delete;
    ReplyState& operator=(const ReplyState&) = delete;

    void answer(Message verdict);

private:
    std::weak_ptr<BrokerChannel> channel;
    std::uint64_t requestId;
    Asked asked;
    std::atomic<bool> answered { false };
};

// The broker's state, shared with its channels and the I/O thread.
class BrokerHub : public std::enable_shared_from_this<BrokerHub> {
public:
    BrokerHub(BrokerEvents& events, BrokerOptions options);

    void log(BrokerLogLevel level, const std::string& text) const;

    // I/O thread.
    void acceptNext();
    void channelClosed(const std::shared_ptr<BrokerChannel>& channel);
    // A channel said hello / an attached channel ended. A pid may hold two channels for a moment
    // (the image before and after exec); it is detached when its last channel ends.
    void processAttached(std::uint32_t pid, const std::string& path);
    void processDetached(std::uint32_t pid);
    // Whether `pid` is refused for the first time (I/O thread).
    bool refusedOnce(std::uint32_t pid) { return refused.insert(pid).second; }

    // Any thread.
    std::uint64_t registerSocket(const std::shared_ptr<BrokerChannel>& channel, std::uint64_t localId, bool udp);
    void unregisterSocket(std::uint64_t globalId);
    // Finds the live UDP socket and its process's local id.
    std::shared_ptr<BrokerChannel> udpRoute(std::uint64_t globalId, std::uint64_t& localId);

    BrokerEvents& events;
    BrokerOptions options;
    // Writes what the client delivers into the programs' sockets.
    const Delivery delivery;
    // The network namespace the broker serves; a broker that cannot tell its own serves no process.
    const NetworkNamespace network;
    // Run by the broker's one thread (other threads only post to it): told so, Asio queues what
    // that thread posts and completes without taking its scheduler's lock each time.
    boost::asio::io_context io { 1 };
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
    boost::asio::local::stream_protocol::acceptor acceptor { io };
    std::thread thread;
    bool started = false;

private:
    struct SocketRoute {
        std::weak_ptr<BrokerChannel> channel;
        std::uint64_t localId = 0;
        bool udp = false;
    };

    std::mutex mutex; // guards sockets and nextSocketId
    std::unordered_map<std::uint64_t, SocketRoute> sockets;
    std::uint64_t nextSocketId = 1;

    // I/O thread only.
    std::set<std::shared_ptr<BrokerChannel>> channels;
    std::unordered_map<std::uint32_t, int> channelsOfPid;
    std::set<std::uint32_t> refused;

public:
    void closeAllChannels(const std::string& reason);
};

// One hooked process's channel. Lives on the broker's I/O thread; send() from anywhere.
class BrokerChannel : public std::enable_shared_from_this<BrokerChannel> {
public:
    // Frames waiting to be written to one process, beyond which posts are refused.
    static constexpr std::size_t kMaxQueuedBytes = 8 * 1024 * 1024;
    // Keep answers of streamed datagrams held back at most: well inside the capture library's
    // bound on datagrams awaiting an answer (1024). (The hold time is BrokerOptions::keepHold.)
    static constexpr std::size_t kMaxHeldKeeps = 64;
    // The longest a held Keep answer waits once its flow stopped (unless the hold time is longer).
    static constexpr std::chrono::milliseconds kFlushAtMost { 500 };
    // Destinations per socket the capture library streams to, the latest ones.
    static constexpr std::size_t kKeptDestinations = 16;

    BrokerChannel(BrokerHub& broker, boost::asio::local::stream_protocol::socket socket, std::uint32_t peerPid);
    ~BrokerChannel();

    void start();
    // Ends the channel: closes the socket, reports the open sockets closed and the process
    // detached. I/O thread.
    void close(BrokerLogLevel level, const std::string& reason);
    // Queues a frame; false when the channel is closed or its queue is full.
    bool send(std::vector<std::uint8_t> frame);
    // Queues the answer to a pending request. Any thread.
    void answer(std::uint64_t requestId, Message verdict);
    // Delivers a datagram to the process's socket `localId` as one from `source` (Delivery.h);
    // false when the socket is not open or it cannot be written. Any thread.
    bool postReceive(std::uint64_t localId, const Address& source, std::span<const std::uint8_t> payload);

    std::uint32_t pid() const { return peerPid; }
    bool isAttached() const { return attached; }

private:
    struct Answer;
    using Queued = std::variant<Answer, std::vector<std::uint8_t>>;

    struct OpenSocket {
        std::uint64_t globalId = 0;
        bool udp = false;
    };

    void readMore();
    // Reads what the socket holds (keeping descriptors passed with it for a ring offer), then
    // waits for more.
    void readAvailable();
    // Handles every whole frame read so far; false once the channel is closed.
    bool handleFrames();
    // Handled where it was decoded: a message is moved on (its payload lent) only where it is kept.
    void handle(Message& message);
    void handleRingOffer(const RingOffer& m);
    void handleUdpArrived(UdpArrived& m);
    // Handles what the ring holds, a bounded amount per turn of the I/O thread, then sleeps on
    // its eventfd. `untilEmpty` drains it whole (the process is gone).
    void drainRing(bool untilEmpty = false);
    void waitForRing();
    // Runs `step` on a later turn of the channel's thread, unless the channel is closed by then.
    template <class Step> void onNextTurn(Step step)
    {
        boost::asio::post(socket.get_executor(), [self = shared_from_this(), step] {
            if (!self->closed)
                step(*self);
        });
    }
    void handleHello(const Hello& hello);
    void handleTcpConnect(const TcpConnect& m);
    void handleUdpSend(UdpSend& m);
    // Logs how many reports of datagrams the process had already sent itself were dropped since
    // the last such line, if any were; `back`: and that its reports come in time again.
    void reportSentByProcess(bool back);
    std::shared_ptr<ReplyState> makeReply(std::uint64_t requestId, Asked asked);
    // The socket's global id when `localId` is open with the given kind. For an id the process
    // opened and has since closed (a late report racing its close) returns 0 and leaves
    // `problem` empty; for an id never opened sets `problem`.
    std::uint64_t lookup(std::uint64_t localId, bool udp, std::string& problem) const;
    bool opensNew(std::uint64_t localId, std::string& problem) const;
    void closeSocket(std::uint64_t localId);
    struct PendingRequest {
        bool udp = false;
        // A UDP send's socket (the process's id) and destination.
        std::uint64_t socketId = 0;
        Address remote;
        // Asked before the process said it waits (Settle): its answer is not held back.
        bool settling = false;
    };
    // Notes a request the process now waits on; false when it already waits on that id.
    bool awaitAnswer(std::uint64_t requestId, PendingRequest request);
    // With the write lock held: whether an answer is a Keep of a datagram the process streamed
    // (sent without waiting for it), which may be held back. Notes a destination kept.
    bool holdsBack(const PendingRequest& request, const Message& verdict);
    // With the write lock held and nothing queued: holds back a Keep answer, encoded.
    void hold(const Message& verdict);
    // With the write lock held: the held answers are on their way.
    void heldTaken();
    // Channel's thread: writes the held answers when the time for them is up.
    void waitForFlush();
    void flushHeld();
    // Channel's thread: the process waits for the answers to everything it asked so far; it
    // gets them, then Settled.
    void settle();
    // Any thread: writes an answer or a counted frame to the socket at once when nothing is ahead
    // of it, else queues it behind what is, for the channel's thread.
    void hand(Queued item);
    // With the write lock held and nothing ahead: writes `frame` from the calling thread without
    // waiting; what the socket does not take is queued for the channel's thread. `counted`: the
    // frame's bytes are already in `queuedBytes`.
    void writeAtOnce(std::vector<std::uint8_t> frame, bool counted);
    // Channel's thread: writes what is queued, in order.
    void writeNext();
    // A fault of the channel itself: logged, and the channel ends.
    void protocolError(const std::string& reason);
    // A message about one socket that cannot be taken: logged and refused, the channel kept.
    void refuse(const std::string& reason);

    BrokerHub& broker;
    boost::asio::local::stream_protocol::socket socket;
    std::uint32_t peerPid;
    std::string path;
    bool attached = false;
    std::atomic<bool> closed { false };
    FrameReader reader;
    std::array<std::uint8_t, 16384> readBuffer {};
    // Descriptors passed with the socket's bytes, held for a ring offer (at most two).
    static constexpr std::size_t kMaxPassed = 2;
    std::vector<int> passed;
    std::unique_ptr<SharedRing> ring;
    boost::asio::posix::stream_descriptor ringWake;
    std::uint64_t ringWakeCount = 0;
    std::unordered_map<std::uint64_t, OpenSocket> open;
    std::uint64_t highestLocalId = 0;
    // Reports dropped because the process had sent their datagrams itself, not yet logged.
    std::uint64_t sentByProcess = 0;
    struct Answer {
        std::uint64_t requestId = 0;
        // Written at once, it is encoded and freed on the answering thread; one that must wait is
        // encoded by the channel's thread, which writes and frees it: a frame allocated on one
        // thread and freed on another costs glibc's allocator a lock of the other thread's arena.
        Message verdict;
    };
    // The socket's descriptor, for writes from any thread: the socket object itself is the
    // channel's thread's only (it is read there at the same time).
    const int descriptor;
    // Guards what follows, and the descriptor's life: the channel's thread closes the socket with
    // it held, so that no other thread writes to a number reused since.
    std::mutex writeMutex;
    // Where each open UDP socket takes what the client delivers, from any thread (under the
    // write lock): the address it is bound at, where datagrams of each source reach it, and the
    // sources delivered from lately, whose datagrams its readers need not ask about.
    struct Delivered {
        Address local;
        // Source, and where its datagrams reach the socket; the latest kDeliveredSources.
        std::vector<std::pair<Address, Address>> sources;
    };
    static constexpr std::size_t kDeliveredSources = 16;
    std::unordered_map<std::uint64_t, Delivered> delivered;
    // Requests the process waits on; erased by their answer. Each datagram is one, erased before
    // the next comes at a game's pace: a request takes the memory of the last one.
    std::unordered_map<std::uint64_t, PendingRequest, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
        OneSpare<std::pair<const std::uint64_t, PendingRequest>>>
        pending;
    // The destinations each open UDP socket had a datagram kept to, the latest as many as the
    // capture library streams to: further datagrams to them the process sends without waiting.
    std::unordered_map<std::uint64_t, std::vector<Address>> keptTo;
    // Keep answers of streamed datagrams, encoded, held back to go with the next write to the
    // process, so that they cost it few wake-ups: written with any frame, with the first datagram
    // past the hold time, at kMaxHeldKeeps of them, when the process says it waits (Settle), or by
    // the timer `flushTimer` once the flow stopped. They only let the process drop its copies of
    // datagrams the client has: nothing waits on them, and the order among answers is free.
    std::vector<std::uint8_t> heldKeeps;
    std::size_t heldCount = 0;
    // When the last first one was held, and when the timer runs out (in the past once it ran out).
    std::chrono::steady_clock::time_point heldFirstAt {};
    std::chrono::steady_clock::time_point flushDue {};
    // A timerfd, set and stopped from any thread; -1 without one (nothing is held then).
    const int flushTimer;
    boost::asio::posix::stream_descriptor flushWake;
    std::uint64_t flushExpiries = 0;
    // Answers and frames behind a write under way, in the order handed over, so that what one
    // thread hands over is written in its order and nothing overtakes what was queued before it.
    std::deque<Queued> writeQueue;
    // The channel's thread holds the writing: a write under way, or one posted to it. Set while
    // anything is queued; a hand-over writes at once only while it is clear.
    bool threadWrites = false;
    // One write takes at most this many waiting messages, or bytes (but always one message).
    static constexpr std::size_t kWriteBatchFrames = 64;
    static constexpr std::size_t kWriteBatchBytes = 256 * 1024;
    // The buffers of the write under way (a member, so that a write allocates none).
    std::array<boost::asio::const_buffer, kWriteBatchFrames> gathered;
    std::atomic<std::size_t> queuedBytes { 0 };
};

} // namespace nfapi::preload
