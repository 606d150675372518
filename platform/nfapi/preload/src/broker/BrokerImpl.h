#pragma once

#include "nfapi/preload/Broker.h"
#include "nfapi/preload/InjectRing.h"
#include "nfapi/preload/Protocol.h"
#include "nfapi/preload/Ring.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace nfapi::preload {

class BrokerChannel;

// A process's ring as the broker maps it; unmapped with the channel.
class SharedRing {
public:
    SharedRing(void* memory, std::uint32_t capacity);
    ~SharedRing();
    SharedRing(const SharedRing&) = delete;
    SharedRing& operator=(const SharedRing&) = delete;

    RingReader reader;
    const std::uint32_t capacity;

private:
    void* memory;
    std::size_t size;
};

// A process's inject ring (InjectRing.h) as the broker maps it, with the process's injector sockets
// it sends markers from; unmapped and closed with the channel.
class BrokerInjectRing {
public:
    BrokerInjectRing(void* memory, std::uint32_t capacity, std::uint64_t token, int injector4, int injector6);
    ~BrokerInjectRing();
    BrokerInjectRing(const BrokerInjectRing&) = delete;
    BrokerInjectRing& operator=(const BrokerInjectRing&) = delete;

    // What the broker knows of one socket's direct injections.
    struct Socket {
        std::uint64_t sent = 0; // the last sequence sent
        std::uint64_t handed = 0; // injections handed to the channel instead
        bool broken = false; // a marker could not be sent: the channel carries the rest
    };
    // Writes the datagram into the ring and sends its marker, when the socket's slot allows it;
    // false: nothing was done (the caller sends it over the channel).
    bool inject(std::uint64_t localId, Socket& socket, const Address& source, std::span<const std::uint8_t> payload);

private:
    void* memory;
    std::size_t size;
    RingWriter writer;
    std::uint64_t token;
    int injector4;
    int injector6;
};

// One answer owed to a process. Answered once; answered with the default when dropped.
class ReplyState {
public:
    ReplyState(std::weak_ptr<BrokerChannel> channel, std::uint64_t requestId, bool tcp);
    ~ReplyState();
    ReplyState(const ReplyState&) = delete;
    ReplyState& operator=(const ReplyState&) = delete;

    void answer(Message verdict);

private:
    std::weak_ptr<BrokerChannel> channel;
    std::uint64_t requestId;
    bool tcp;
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

    // Any thread.
    std::uint64_t registerSocket(const std::shared_ptr<BrokerChannel>& channel, std::uint64_t localId, bool udp);
    void unregisterSocket(std::uint64_t globalId);
    // Finds the live UDP socket and its process's local id.
    std::shared_ptr<BrokerChannel> udpRoute(std::uint64_t globalId, std::uint64_t& localId);

    BrokerEvents& events;
    BrokerOptions options;
    boost::asio::io_context io;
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

public:
    void closeAllChannels(const std::string& reason);
};

// One hooked process's channel. Lives on the broker's I/O thread; send() from anywhere.
class BrokerChannel : public std::enable_shared_from_this<BrokerChannel> {
public:
    // Frames waiting to be written to one process, beyond which posts are refused.
    static constexpr std::size_t kMaxQueuedBytes = 8 * 1024 * 1024;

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
    // Delivers a datagram to the process's socket `localId`: through the inject ring where it
    // can, else as a frame (false as send() is). Any thread.
    bool postReceive(std::uint64_t localId, const Address& source, std::span<const std::uint8_t> payload);

    std::uint32_t pid() const { return peerPid; }
    bool isAttached() const { return attached; }

private:
    struct Answer;
    using Handed = std::variant<Answer, std::vector<std::uint8_t>>;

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
    void handle(Message message);
    void handleRingOffer(const RingOffer& m);
    void handleInjectOffer(const InjectOffer& m);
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
    void handleUdpSend(UdpSend m);
    // The socket's global id when `localId` is open with the given kind. For an id the process
    // opened and has since closed (a late report racing its close) returns 0 and leaves
    // `problem` empty; for an id never opened sets `problem`.
    std::uint64_t lookup(std::uint64_t localId, bool udp, std::string& problem) const;
    bool opensNew(std::uint64_t localId, std::string& problem) const;
    void closeSocket(std::uint64_t localId);
    // Any thread: hands an answer or a counted frame to the channel's thread.
    void hand(Handed item);
    // On the channel's thread: queues every answer and frame handed over so far, in the order given.
    void takeHanded();
    void writeNext();
    void protocolError(const std::string& reason);

    BrokerHub& broker;
    boost::asio::local::stream_protocol::socket socket;
    std::uint32_t peerPid;
    std::string path;
    bool attached = false;
    std::atomic<bool> closed { false };
    FrameReader reader;
    std::array<std::uint8_t, 16384> readBuffer {};
    // Descriptors passed with the socket's bytes, held for a ring or inject offer (at most three).
    static constexpr std::size_t kMaxPassed = 3;
    std::vector<int> passed;
    std::unique_ptr<SharedRing> ring;
    boost::asio::posix::stream_descriptor ringWake;
    std::uint64_t ringWakeCount = 0;
    // The inject ring and what is known of each socket's injections, from any thread.
    std::mutex injectMutex;
    std::unique_ptr<BrokerInjectRing> injectRing;
    bool injectOffered = false;
    std::unordered_map<std::uint64_t, BrokerInjectRing::Socket> injected;
    std::unordered_map<std::uint64_t, OpenSocket> open;
    std::uint64_t highestLocalId = 0;
    std::unordered_set<std::uint64_t> pending;
    struct Answer {
        std::uint64_t requestId = 0;
        // Encoded on the channel's thread, which also frees the frame: a frame allocated on one
        // thread and freed on another costs glibc's allocator a lock of the other thread's arena.
        Message verdict;
    };
    // Answers from the deciding threads and frames from any thread wait here for the channel's
    // thread, which is woken once per batch instead of once per message; one queue, so that what
    // one thread hands over is written in its order.
    std::mutex handedMutex;
    std::vector<Handed> handed;
    // The channel's thread swaps this with `handed`, so neither vector is allocated again.
    std::vector<Handed> takenHanded;
    std::deque<std::vector<std::uint8_t>> writeQueue;
    // One write takes at most this many waiting messages, or bytes (but always one message).
    static constexpr std::size_t kWriteBatchFrames = 64;
    static constexpr std::size_t kWriteBatchBytes = 256 * 1024;
    // The buffers of the write under way (a member, so that a write allocates none).
    std::array<boost::asio::const_buffer, kWriteBatchFrames> gathered;
    std::atomic<std::size_t> queuedBytes { 0 };
    bool writing = false;
};

} // namespace nfapi::preload
