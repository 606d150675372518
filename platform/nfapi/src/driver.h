#pragma once

// The driver core: the handler and its threads, the rule list, the endpoint tables, and the
// events of every source decided as the filter driver would.

#include "rules.h"

#include <nfapi/nfapi.h>
#include <nfapi/source.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace nfapi::detail {

class PreloadSource;

class Driver final : public source::EventSink {
public:
    // The callback threads; flows are spread over them by id, one flow always on one thread.
    static constexpr int workerThreads = 4;

    static Driver& instance();

    NF_STATUS init(NF_EventHandler* handler);
    void free();
    NF_STATUS setRules(const NF_RULE_EX* rules, int count);
    void setIpHandler(NF_IPEventHandler* handler);

    NF_STATUS postSend(ENDPOINT_ID id, const std::uint8_t* remote, const char* buf, int len);
    NF_STATUS postReceive(ENDPOINT_ID id, const std::uint8_t* remote, const char* buf, int len);
    NF_STATUS setUdpFiltering(ENDPOINT_ID id, bool enabled);
    NF_STATUS addRemoteAddrRule(ENDPOINT_ID id, const NF_UDP_REMOTE_ADDR_RULE& rule);
    bool processImagePath(std::uint32_t processId, std::string& path) const;

    NF_STATUS addFlowCtl(const NF_FLOWCTL_DATA& data, std::uint32_t& handle);
    NF_STATUS deleteFlowCtl(std::uint32_t handle);
    NF_STATUS modifyFlowCtl(std::uint32_t handle, const NF_FLOWCTL_DATA& data);
    NF_STATUS setEndpointFlowCtl(ENDPOINT_ID id, std::uint32_t handle, bool tcp);
    NF_STATUS setFlowCtlQueueParams(std::uint32_t handle, const NF_FCQUEUE_PARAMS& params);
    NF_STATUS flowCtlStat(std::uint32_t handle, NF_FLOWCTL_STAT& stat);

    // --- EventSink ---
    void process(std::uint32_t processId, const std::string& imagePath) override;
    void processGone(std::uint32_t processId) override;
    std::uint64_t tcpConnect(source::Source& source, std::uint32_t processId, const sockaddr_storage& local,
        const sockaddr_storage& remote, std::function<void(const source::TcpConnectAnswer&)> answer) override;
    void tcpConnected(std::uint64_t id) override;
    void tcpClosed(std::uint64_t id) override;
    std::uint64_t udpSocket(source::Source& source, std::uint32_t processId, const sockaddr_storage& local) override;
    void udpConnect(std::uint64_t socketId, const sockaddr_storage& remote,
        std::function<void(const source::UdpConnectAnswer&)> answer) override;
    void udpSend(
        std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload) override;
    void udpSendHeld(std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload,
        std::unique_ptr<source::HeldDatagram> held) override;
    void udpReceive(
        std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload) override;
    void udpReceiveHeld(std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload,
        std::unique_ptr<source::HeldDatagram> held) override;
    void udpClosed(std::uint64_t socketId) override;
    void detach(source::Source& source) override;

private:
    enum class State { Off, Running, Stopping };

    struct Process {
        std::string path;
        std::u16string pathLower;
        std::u16string nameLower;
    };

    struct TcpFlow {
        source::Source* source = nullptr;
        std::uint32_t processId = 0;
        sockaddr_storage local {};
        sockaddr_storage remote {};
        bool indicated = false;
        NF_TCP_CONN_INFO info {};
        std::uint32_t flowCtl = 0;
    };

    struct UdpSocket {
        source::Source* source = nullptr;
        std::uint32_t processId = 0;
        sockaddr_storage local {};
        bool created = false; // udpCreated was called for the current handler
        bool filteringDisabled = false;
        std::vector<NF_UDP_REMOTE_ADDR_RULE> exempt;
        std::uint32_t flowCtl = 0;
        // The flow verdict for the last remote each way (inbound, outbound), good while the
        // decision generation is the one it was decided under.
        struct Decided {
            std::uint64_t generation = 0; // none yet
            RuleAddress remote;
            std::uint32_t flag = 0;
        };
        Decided decided[2];
    };

    // What handing a datagram on reads of its socket: read at once, without the exempt list.
    struct UdpRoute {
        source::Source* source = nullptr;
        std::uint32_t processId = 0;
        sockaddr_storage local {};
        std::uint32_t flowCtl = 0;
    };

    struct FlowCtl {
        NF_FLOWCTL_DATA limits {};
        NF_FLOWCTL_STAT stat {};
        NF_FCQUEUE_PARAMS queue {};
    };

    // One allocation a task, with what it holds: the broker's thread dispatches one a datagram.
    class Task {
    public:
        virtual ~Task() = default;
        virtual void run() = 0; // on a driver thread while running
        virtual void fallback() = 0; // when the driver is off or stopping: the unfiltered answer
    };

    template <class Run, class Fallback> class TaskOf final : public Task {
    public:
        TaskOf(Run run, Fallback fallback)
            : runStep(std::move(run))
            , fallbackStep(std::move(fallback))
        {
        }
        void run() override { runStep(); }
        void fallback() override { fallbackStep(); }

    private:
        Run runStep;
        Fallback fallbackStep;
    };

    template <class Run, class Fallback> static std::unique_ptr<Task> task(Run run, Fallback fallback)
    {
        return std::make_unique<TaskOf<Run, Fallback>>(std::move(run), std::move(fallback));
    }

    // A datagram with its own copy of the payload (and the waiting call's answer when held).
    class DatagramTask;

    // Under stateMutex but the thread. One flow's events run one at a time, in order: on the
    // worker, or on the thread that reports a datagram while the worker has nothing to do.
    struct Worker {
        std::thread thread;
        std::deque<std::unique_ptr<Task>> queue;
        std::condition_variable wake;
        bool running = false; // the worker runs what it took from the queue
        bool reporterRuns = false; // a reporting thread runs a datagram of one of its flows
    };

    // Holds off nf_free while an nf_ call from outside the driver threads uses the handler or a
    // source; false when the driver does not run.
    class ActiveCall {
    public:
        explicit ActiveCall(Driver& driver);
        ~ActiveCall();
        explicit operator bool() const { return active; }

    private:
        void release();

        Driver& driver;
        bool active = false;
    };

    Driver();
    ~Driver() override;

    void dispatch(std::uint64_t flowId, std::unique_ptr<Task> task);
    void workerLoop(int index);
    // A datagram event: handled here at once when the flow's worker is idle and this thread may
    // carry it, otherwise queued for the worker.
    void datagramEvent(std::uint64_t socketId, const sockaddr_storage& peer, std::span<const std::uint8_t> payload,
        bool outbound, std::unique_ptr<source::HeldDatagram> held);
    // The flow's worker, taken for this thread (a driver thread until it gives the worker back);
    // none when the event must go through the queue.
    Worker* claimIdleWorker(std::uint64_t flowId);
    // Gives the worker back and wakes it for what was queued meanwhile.
    void releaseWorker(Worker& worker);
    // Decides a datagram (passes it on as is when `unfiltered`); a held one is answered before
    // the return.
    void handleDatagram(std::uint64_t socketId, const sockaddr_storage& peer, std::span<const std::uint8_t> payload,
        bool outbound, source::HeldDatagram* held, bool unfiltered);
    std::shared_ptr<const std::vector<NF_RULE_EX>> currentRules() const;
    // `lasting`, when given, is set when the facts hold until the decision generation moves: the
    // process is known to the table, or there is none.
    FlowFacts facts(std::int32_t protocol, std::uint8_t direction, std::uint32_t processId,
        const sockaddr_storage& local, const sockaddr_storage& remote, bool* lasting = nullptr) const;
    bool exempted(const UdpSocket& socket, const sockaddr_storage& remote, const RuleAddress& address) const;

    // Hands a datagram on for real and counts it; any thread.
    // `copies`: show the datagram to the IP event handler (never from a fallback).
    bool sendOut(
        std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload, bool copies)
    {
        return passOn(socketId, remote, payload, copies, true);
    }
    bool deliverIn(
        std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload, bool copies)
    {
        return passOn(socketId, from, payload, copies, false);
    }
    // `peer`: where an outbound datagram goes, or where an inbound one comes from.
    bool passOn(std::uint64_t socketId, const sockaddr_storage& peer, std::span<const std::uint8_t> payload,
        bool copies, bool outbound);
    // The same for a socket already found; the caller holds sourceMutex's shared side.
    bool passOn(std::uint64_t socketId, const UdpRoute& socket, const sockaddr_storage& peer,
        std::span<const std::uint8_t> payload, bool copies, bool outbound);
    // An nf_ call's datagram: an unknown socket is told apart from one that could not pass.
    NF_STATUS post(ENDPOINT_ID id, const std::uint8_t* remote, const char* buf, int len, bool outbound);
    std::optional<UdpRoute> findRoute(std::uint64_t id) const;
    void onUdpDatagram(
        std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload, bool outbound);
    NF_EventHandler* currentHandler() const;
    std::shared_ptr<TcpFlow> findTcp(std::uint64_t id) const;
    // Adds to the byte counts of a flow-control context (a negative size in two's complement
    // takes a count back).
    void count(std::uint32_t flowCtl, std::size_t bytes, bool outbound);
    void copyToIpHandler(
        const UdpRoute& socket, const sockaddr_storage& remote, bool outbound, std::span<const std::uint8_t> payload);
    // Calls udpCreated once per socket and handler; on the socket's thread.
    void ensureCreated(std::uint64_t socketId);
    std::shared_ptr<UdpSocket> findUdp(std::uint64_t id) const;

    // Guards the handler, the queues and the changes of state. The state, the handler, the IP
    // handler and the counter of active calls are atomic besides: an nf_ call (one a datagram
    // injected) and each event's callback read them without the lock the workers and the
    // dispatching thread contend for.
    mutable std::mutex stateMutex;
    std::condition_variable idle;
    std::atomic<State> state = State::Off;
    std::atomic<NF_EventHandler*> handler = nullptr;
    std::atomic<NF_IPEventHandler*> ipHandler = nullptr;
    std::atomic<int> activeCalls = 0;
    std::vector<std::unique_ptr<Worker>> workers;

    mutable std::mutex rulesMutex;
    std::shared_ptr<const std::vector<NF_RULE_EX>> rules = std::make_shared<std::vector<NF_RULE_EX>>();
    // Moves on (after the change) whenever a flow verdict may change: the rule list, the driver's
    // stop, the processes' images. A socket's kept verdict holds only under the generation it
    // was decided under.
    std::atomic<std::uint64_t> decisionGeneration = 1;

    // Guards the endpoint tables, the processes and the flow-control contexts. Look-ups take the
    // shared side, so the workers and the nf_ calls read the tables side by side.
    mutable std::shared_mutex tableMutex;
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint32_t, Process> processes;
    std::unordered_map<std::uint64_t, std::shared_ptr<TcpFlow>> tcpFlows;
    std::unordered_map<std::uint64_t, std::shared_ptr<UdpSocket>> udpSockets;
    std::uint32_t nextFlowCtl = 1;
    std::unordered_map<std::uint32_t, FlowCtl> flowCtls;

    // Calls into sources run under the shared side; detach takes the exclusive side and removes
    // the source's flows, so no later call finds the source.
    mutable std::shared_mutex sourceMutex;

    // Serialises nf_init and nf_free; never taken on a driver thread or in a source's event.
    std::mutex lifecycleMutex;
    // Real programs, heard from while the driver runs. Declared last: it leaves the core first.
    std::unique_ptr<PreloadSource> realPrograms;
};

// Read-only IP packet copy of one UDP datagram (IPv4 or IPv6 header, UDP header, payload).
std::vector<std::uint8_t> udpPacketCopy(
    const sockaddr_storage& source, const sockaddr_storage& destination, std::span<const std::uint8_t> payload);

} // namespace nfapi::detail
