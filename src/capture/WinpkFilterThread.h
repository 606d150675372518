#pragma once

#include "app/core/Countable.h"
#include "app/storage/DivertDriver.h"
#include "capture/CaptureContext.h"
#include "capture/NfEventHandler.h"
#include "capture/packet/PacketHeaders.h"
#include "capture/packet/UdpPacketFilter.h"
#include "capture/prefix/IpPrefixSet.h"
#include "capture/winpkf/FragmentFlows.h"
#include "capture/winpkf/FragmentGroups.h"
#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "proxy/closers/ProxyConnOwnerCache.h"
#include "proxy/redirection/PacketFilter.h"
#include "proxy/redirection/ProtocolControlBlocks.h"
#include "proxy/rules/FilePattern.h"
#include "proxy/rules/ProxyRule.h"

#include <libbrevano/bridge_pool.h>
#include <libbrevano/types.h>

#include <QObject>
#include <QPointer>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class App;
class ClientBase;
class FirewallDetector;
class PacketSniffer;
class FrameSendBatch;
class WinpkFilterAdapter;
namespace ndisapi {
class CNdisApi;
class Event;
struct ETH_REQUEST;
} // namespace ndisapi
class Connection;
class GameRedirector;
class DnsRedirector;
class RequestedDestinationTable;
class EndpointShaper;
class ShapingClass;

// The packet-capture engine of one proxy run: it catches the enabled games' connections with
// the chosen driver and decides for each whether it goes through the local proxy, is dropped,
// or passes. It is the proxy's `PacketFilter`.
//
// Built on the GUI thread, always owned by a shared pointer. The decision tables are built once,
// in the constructor, from the apps registry, the network map and the command line, and only
// read afterwards, so the driver's callback threads decide concurrently without a lock; an app's
// enabled flag is read at every decision.
//
// Its life: Created -> `start` -> Running -> `stop` -> Stopping -> `stopped` -> Stopped. A
// stopped engine is never started again. From a successful start until the end of its stop
// sequence it holds a reference to itself, so it outlives its owner's while a back-end still
// runs; a stop thread hands its references back to the GUI thread, so the engine is always
// destroyed there, where it lives, whichever reference goes last. With WinpkFilter one packet
// thread reads the adapters' frames from start until the stop handshake.
//
// Threads: the GUI thread constructs, configures, starts, stops synchronously and reports app
// changes; the driver's threads run the callbacks, several at once, from `nf_init` until
// `nf_free` returns in the stop sequence; an asynchronous stop runs on a stop thread of its own;
// the client runtime's I/O thread drains the datagram queue and closes bridge pools. Locks, in
// the only order they may nest: the UDP socket table's, the UDP lock of `ProtocolControlBlocks`,
// the detached table's. The TCP lock of `ProtocolControlBlocks` is held while proxied TCP
// connections are closed through the system table.
class WinpkFilterThread : public PacketFilter,
                          public Countable<WinpkFilterThread>,
                          public std::enable_shared_from_this<WinpkFilterThread>,
                          public NfEventHandler {
    Q_OBJECT
public:
    // The words of the verdicts are the rule kinds' names: "proxify", "drop", "pass".
    using Verdict = std::uint8_t;

    // The interception driver: its name for `nf_init`, its file, and the version it must have.
    static constexpr const char* nfsdkDriverName = "davizevi";
    static constexpr const char* nfsdkDriverFile = "\\drivers\\davizevi.sys";
    static constexpr const char* nfsdkDriverVersion = "1.7.1.6";
    static constexpr unsigned long nfsdkExtensionsVersion = 7;
    // Datagrams longer than this are not carried to the local proxy.
    static constexpr std::size_t maxUpstreamDatagram = ProtocolControlBlocks::maxDatagramPayload;

    // The close predicate's bits (system TCP table entries).
    static constexpr std::uint8_t closeEntry = 2;
    static constexpr std::uint8_t stopEnumeration = 1;

    // The cached decision of one destination of one UDP socket.
    struct UdpRuleInfo {
        Verdict verdict = 0; // 0: not decided yet
        App* app = nullptr;
        std::shared_ptr<ProxyRule> rule;
        // Proxified datagrams over the upstream size cap, discarded (under the table mutex). The
        // first is logged, the count when the socket's decisions go.
        std::uint64_t oversized = 0;
        std::string oversized_flow;
        // The proxified flow's connection once it was found attached: while it runs, a datagram
        // goes to it without asking the control-block table. The socket's own callbacks only.
        std::weak_ptr<Connection> flow;
        // The flow was handed to the local proxy once (its first decision asked whether it could
        // be relayed): a later datagram that finds no connection running asks again, also when the
        // one asked for failed before any datagram found it. The socket's own callbacks only.
        bool opened = false;
        // No route could carry the flow when it was last asked (`direct_asked`): its datagrams go
        // directly, and it is asked again at the recheck pace, going back through a bridge once
        // one carries. Unlike a Pass verdict this is never for the socket's life, and the driver
        // keeps handing its datagrams here. The socket's own callbacks only.
        bool direct = false;
        std::chrono::steady_clock::time_point direct_asked;
    };
    // How often a flow that goes directly asks again whether a route would carry it: well inside
    // the capture's answer time, as cheap as a look at the library's map.
    static constexpr std::chrono::milliseconds directRecheck { 100 };

    WinpkFilterThread(DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> controlBlocks);
    ~WinpkFilterThread() override;
    WinpkFilterThread(const WinpkFilterThread&) = delete;
    WinpkFilterThread& operator=(const WinpkFilterThread&) = delete;

    DivertDriver divert_driver() const { return driver; }

    // --- Lifecycle and configuration (GUI thread) ---

    // Host order; stored in network order. Refused (logged) while running.
    void set_local_tcp_ports(std::uint16_t ipv4Port, std::uint16_t ipv6Port) override;
    // Refused while running with WinpkFilter only.
    void set_local_udp_port(std::uint16_t port) override;
    // Asked before an IPv6 connection is proxified; refused (logged) while running.
    void set_relay_check(RelayCheck check) override;
    // The packet notifications of the game-request monitor: with NetFilter the packet sniffer
    // sees every packet the driver copies (the stand-in copies UDP datagrams only); with
    // WinpkFilter the frame handlers report the frames they see.
    void set_packet_notifications(bool on);
    bool packet_notifications_enabled() const { return packet_notifications.load(); }
    // True when the engine runs (also when it already ran); false with `generic_error_occurred`
    // or `specific_error_occurred` for what failed.
    bool start() override;
    // Ends the run once: synchronously on this thread, or on a stop thread of its own that emits
    // `stopped` when done. A stop of an engine that is not running does nothing.
    void stop(bool synchronous) override;
    // The stop sequence itself (from `stop`).
    void stopNow();
    // Waits until no asynchronous stop of any engine of the process runs, for `bound` at most;
    // true when none runs. A stop thread holds its engine, so nothing else ends it: a quit waits
    // here before it takes down what the stop uses, the process's statics among them.
    static bool awaitAsynchronousStops(std::chrono::milliseconds bound);
    // An app was enabled or disabled: its existing connections are brought in line.
    void on_app_status_changed(App* app);

    bool is_running() const { return running.load(); }
    bool is_stopping() const { return stop_requested.load(); }
    std::uint16_t local_tcp_port_v4() const; // host order
    std::uint16_t local_tcp_port_v6() const;
    std::uint16_t local_udp_port() const; // host order
    std::uint64_t dropped_datagrams() const;

    // --- Redirection decision; any thread ---

    // Proxify, drop or pass for a connection of `owner`, with the app and rule that decided (both
    // empty for pass without a matching app and for a drop the app asked for itself) and whether
    // the destination is special-purpose (then always pass). `relayRefused`, when given, says that
    // a proxify rule matched but the relay check refused it (the pass is for now only).
    Verdict decide_verdict(const ConnectionTuple& connection, const ProxyConnOwner& owner, App*& app,
        std::shared_ptr<ProxyRule>& rule, bool& special, bool* relayRefused = nullptr) const;
    // The enabled apps for a process name: by exact name, else every matching pattern (longest
    // pattern first). The vector is cleared first; true when it is not empty.
    bool find_candidate_apps(const std::wstring& processName, std::vector<App*>& apps) const;
    // The app's (or its selected community server's) first rule that matches; empty when none.
    std::shared_ptr<ProxyRule> find_matching_rule(
        const App* app, const ConnectionTuple& connection, const std::wstring& processName) const;
    // Whether the app's final server can carry IPv6.
    bool fs_supports_ipv6(const App* app) const;
    // The lower-cased image file name of the process; `fromKernel` tells that the driver gave it.
    std::wstring process_name(std::uint32_t processId, bool* fromKernel = nullptr) const;
    // "name (pid 123)".
    static std::string owner_text(const ProxyConnOwner& owner);

    // --- NetFilter back-end: start, rules, TCP (WinpkFilterThreadNfsdk.cpp) ---

    struct DriverVersion {
        bool present = false;
        bool accepted = false;
    };
    bool start_nfsdk();
    DriverVersion check_nfsdk_driver_version() const;
    bool set_nfsdk_rules();
    // The rule list `set_nfsdk_rules` installs, in the driver's order (the same for every run).
    static std::vector<nfapi::NF_RULE_EX> nfsdk_rules();
    void tcpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info) override;
    void tcpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info) override;
    void redirect_to_local_server(nfapi::PNF_TCP_CONN_INFO info) const;

    // --- NetFilter back-end: UDP (WinpkFilterThreadUdp.cpp) ---

    void udpCreated(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info) override;
    void udpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_REQUEST request) override;
    void udpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info) override;
    void udpReceive(nfapi::ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len,
        nfapi::PNF_UDP_OPTIONS options) override;
    void udpSend(nfapi::ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len,
        nfapi::PNF_UDP_OPTIONS options) override;
    // Hands a proxified datagram to the local proxy; `destination` in the driver's layout, `flow`
    // the flow's connection when it was found attached.
    void enqueue_upstream_datagram(const ConnectionTuple& connection, const unsigned char* destination,
        const char* payload, int length, Connection* flow = nullptr);

    // --- DNS (WinpkFilterThreadDns.cpp) ---

    // The DNS override's address changed (GUI thread): taken, and the changed flag raised.
    void on_dns_override_changed();
    // A TCP connect to an address a game redirector learnt from DNS goes to its target instead;
    // true when the record's remote address was rewritten.
    bool redirect_by_dns_rules(const ConnectionTuple& connection, nfapi::PNF_TCP_CONN_INFO info);
    // The DNS override's steps for a passing TCP connect to port 53 and a UDP connect.
    void redirect_tcp_dns(const ConnectionTuple& connection, nfapi::PNF_TCP_CONN_INFO info) const;
    void redirect_udp_dns_connect(nfapi::PNF_UDP_CONN_REQUEST request) const;
    // The UDP requested-destination table of the override, replaced first when the override
    // address changed; none while it is off.
    std::shared_ptr<RequestedDestinationTable> udp_dns_table();
    // A passing DNS query of an unconnected socket: the destination record pointed at the
    // override server (the requested destination noted), or none when it goes as it is.
    std::optional<std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH>> redirect_dns_query(
        const ConnectionTuple& connection, bool connectedSocket, const unsigned char* destination);
    // A DNS answer's source record put back to the address its query was sent to; none when it
    // was not redirected.
    std::optional<std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH>> restore_dns_source(
        const ConnectionTuple& connection, const unsigned char* source);
    // A DNS query leaving (to `sentTo`, network order, when the override changed it) and a DNS
    // answer arriving, shown to the UDP packet filters (the DNS server notes queries and learns
    // from their answers). Their verdicts are not used.
    void note_outbound_dns(const ConnectionTuple& connection, const std::uint8_t* payload, std::size_t length,
        std::optional<std::uint32_t> sentTo);
    void watch_inbound_dns(const ConnectionTuple& connection, const std::uint8_t* payload, std::size_t length);
    // The apps' DNS redirection of an answer (none without redirections); see
    // `DnsRedirector::process_answer`. With `changed`, the NetFilter back-end holds
    // `dns_answer_mutex` until the result has been delivered; the frame path calls from its one
    // thread.
    std::optional<UdpVerdict> redirect_dns_answer(
        std::uint8_t* payload, std::size_t length, std::vector<std::uint8_t>& fakeAnswer, std::uint8_t** changed);

    // --- Detached flows and bookkeeping (WinpkFilterThreadDetached.cpp) ---

    // Records the flow's control block unless its connection runs (then `attached` is it) or is
    // being built (the datagram then waits in the queue behind the one that builds it).
    void attach_udp_flow(const ConnectionTuple& connection, const ProxyConnOwner& owner, const UdpRuleInfo& decision,
        std::uint64_t socketId, const nfapi::NF_UDP_OPTIONS* options, std::shared_ptr<Connection>& attached);
    // Whether the local server is building the flow's connection (its creation lock is held);
    // under the UDP lock. Neither back-end drops a datagram for it: the local server serves the
    // flow's datagrams in order, so one that arrives meanwhile goes out on the new connection.
    static bool flow_being_built(const UdpControlBlock& block);
    std::shared_ptr<Connection> find_detached_connection(
        const UdpRuleInfo& decision, const ConnectionTuple& connection);
    // Takes the flow out of those waiting for reuse; under the UDP lock (then the detached one).
    void forget_detached(const Connection& flow);
    void detach_or_close_udp_flows(std::uint64_t socketId);
    void expire_detached_connections();
    // Runs the expiry on the client runtime's I/O thread just after `expiry`.
    void expire_detached_at(std::chrono::steady_clock::time_point expiry);
    // Cancels the expiries still waiting: the stop has ended their flows, and a pending one would
    // hold the runtime's I/O thread, and a stop of the client that joins it, until its time.
    void cancel_detached_expiries();
    void reset_udp_sockets();
    // The number of detached flows waiting for reuse.
    std::size_t detached_count() const;

    // --- Closing connections on app changes (WinpkFilterThreadClosing.cpp) ---

    void close_active_tcp_connections_to_proxify(const App* app);
    void close_tcp_connections(const App* app);
    void close_udp_flows(const App* app);

    // --- WinpkFilter back-end: the packet thread (WinpkFilterThreadFrames.cpp) ---

    // The packet thread's body, from start until the stop event or a failure.
    void run_winpktfilter();
    // Installs the driver's static filter table for the current DNS override address; true when
    // the driver took it.
    bool update_packet_filter_table(const ndisapi::CNdisApi& api);
    // Has the GUI thread make and start the run's firewall detector for these adapters.
    void post_firewall_detector(
        const std::shared_ptr<ndisapi::CNdisApi>& api, const QList<WinpkFilterAdapter*>& adapters);
    // The frame handlers: true when the frame was dealt with (sent, held or dropped), false when
    // it must go on unchanged. `view` is the frame's IP packet.
    bool process_outbound_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
        FrameSendBatch& stackBatch, std::optional<std::chrono::steady_clock::time_point> readTime);
    bool process_inbound_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request);

    // --- WinpkFilter back-end: rewriting (WinpkFilterThreadOutbound.cpp, WinpkFilterThreadInbound.cpp) ---

    // A proxified game's TCP frame turned towards the local proxy, and the local proxy's turned
    // back towards the game; both queued up into the stack batch.
    bool process_app_to_proxy_tcp(App* app, const ConnectionTuple& connection,
        const std::shared_ptr<ProxyConnOwner>& owner, const std::shared_ptr<ProxyRule>& rule,
        const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp, FrameSendBatch& stackBatch);
    bool process_proxy_to_app_tcp(
        const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp, FrameSendBatch& stackBatch);
    // A proxified game's datagram turned towards the local proxy's UDP socket, and the local
    // proxy's turned back as from the server; sent up one at a time. `udp` is null for a later
    // IPv4 fragment.
    bool process_app_udp(App* app, const ConnectionTuple& connection, const std::shared_ptr<ProxyConnOwner>& owner,
        const std::shared_ptr<ProxyRule>& rule, const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
        const IpPacketView& view, UdpHeader udp, std::optional<std::chrono::steady_clock::time_point> readTime);
    void process_proxy_to_app_udp(
        const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, UdpHeader udp);
    std::optional<UdpVerdict> process_inbound_udp(const IpPacketView& view, UdpHeader udp);
    // The DNS override of frames (outbound queries, inbound answers) and the DNS answer rewriting
    // of inbound frames: true when it dealt with the frame (WinpkFilterThreadDnsFrames.cpp).
    bool process_dns_frame(
        const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, bool outbound);
    bool process_dns_query_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
        const IpPacketView& view, UdpHeader udp, const std::uint8_t* payload, std::size_t length);
    bool process_dns_answer_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
        const IpPacketView& view, UdpHeader udp, std::uint8_t* payload, std::size_t length);
    // An outbound IPv4 TCP frame to an address an active game redirector learnt, turned to its
    // target and sent out, asked before the frame's owner or any app rule (as the NetFilter
    // connect path does): none when no redirector knows the address; else whether it was sent
    // (when not, the rewritten frame goes on through the adapter batch).
    std::optional<bool> redirect_tcp_frame(
        const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp);
    // The DNS override of a passing TCP frame to port 53 (DNS over TCP), sent out towards the
    // override server.
    bool redirect_tcp_dns_frame(
        const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp);
    // An inbound TCP frame of a redirected connection (a game redirector's, then the override's
    // DNS over TCP) given back the address asked for and sent up.
    bool restore_tcp_frame(
        const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp);
    // Whether an outbound frame from the local proxy's TCP port was seen since the start: the
    // firewall detector's reply.
    bool local_server_replied() const { return local_server_reply->load(); }
    // IPv4 fragment groups and fragment flows still open.
    std::size_t open_fragment_groups() const { return fragment_groups.size() + fragment_flows.size(); }
    // Frames the packet thread read and frames it let go on unchanged, since the start.
    std::uint64_t frames_read() const { return frames_read_count.load(); }

Q_SIGNALS:
    // Packet notifications: a TCP or UDP packet of another process, its flow, owner and payload.
    void outbound_packet_intercepted(ProxyConn connection, std::shared_ptr<ProxyConnOwner> owner, int size);
    void inbound_packet_intercepted(ProxyConn connection, std::shared_ptr<ProxyConnOwner> owner, int size);

private:
    // One UDP socket of the driver. Shared, so that a callback can use it after the table's
    // mutex is released; the fields outside the mutex are only touched by the socket's own
    // callbacks, which the driver runs one at a time.
    struct UdpSocket {
        std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> local_address {};
        std::uint16_t family = 0;
        // Under the table mutex.
        std::map<std::pair<std::array<std::uint8_t, 16>, std::uint16_t>, std::shared_ptr<UdpRuleInfo>> decisions;
        // The destination record of the socket's last datagram, its flow and its decision: a game
        // sends to one server, and making the flow and finding its decision again were a share
        // of every datagram's work. Under the table mutex, forgotten with the decisions.
        std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> last_remote {};
        ConnectionTuple last_connection;
        std::shared_ptr<UdpRuleInfo> last_decision;
        bool reset = false;
        // The socket's own callbacks.
        ProxyConnOwner owner;
        bool owner_resolved = false;
        bool proxified = false;
        bool special = false;
        bool shaping = false;
        bool connected = false;
        std::shared_ptr<ShapingClass> shaping_class;

        void forget_decisions()
        {
            decisions.clear();
            last_decision.reset();
        }
    };

    struct DetachedFlow {
        std::weak_ptr<Connection> connection;
        std::chrono::steady_clock::time_point expiry;
        std::uint16_t local_port = 0;
    };

    // Drops `engine` on the engine's own thread (the GUI thread): posted there from any other.
    static void releaseOnOwnThread(std::shared_ptr<WinpkFilterThread> engine);
    ConnectionTuple makeUdpConnectionInfo(const UdpSocket& socket, const unsigned char* remoteAddress) const;
    // Counts a proxified datagram over the size cap against its flow; logs the first.
    void discard_oversized(UdpRuleInfo& decision, const ConnectionTuple& connection, std::size_t size);
    // One flow of `app` began (true) or ceased (false) to go directly; the app's first and last
    // such flow are announced with app_goes_directly_changed.
    void count_direct_flow(const App* app, bool direct);
    // Logs how many datagrams of each of the socket's flows were discarded for their size. Under
    // the table mutex.
    static void report_oversized(const UdpSocket& socket);
    // Closes `pools` on the client runtime's I/O thread.
    void close_pools(std::vector<std::shared_ptr<libbrevano::BridgePool>> pools, const char* reason) const;

    struct PatternEntry {
        FilePattern pattern;
        std::shared_ptr<std::vector<App*>> apps;
    };

    // --- Building the decision tables (constructor, GUI thread) ---
    void recache_app_file_names();
    void register_app_file_name(App* app, const std::wstring& name);
    // Hands the app's DNS redirections to the engine's redirector, made on first use.
    void add_app_to_dns_redirector(App* app);

    bool datacenter_matches(const App* app, const ProxyRule& rule, std::uint32_t destination) const;

    // --- Set at construction ---
    const std::uint32_t own_process_id;
    const DivertDriver driver;
    const std::shared_ptr<ProtocolControlBlocks> control_blocks;
    CaptureContext& context;
    const std::shared_ptr<ClientBase> client_base;
    const std::shared_ptr<EndpointShaper> traffic_shaper;
    std::vector<std::shared_ptr<GameRedirector>> game_redirectors;
    // The DNS server's answer watch, and any other object that inspects datagrams.
    std::vector<std::shared_ptr<UdpPacketFilter>> udp_packet_filters;
    // Built in the constructor, read-only afterwards; none when no app redirects DNS.
    std::unique_ptr<DnsRedirector> dns_redirector;
    // Held from a redirected answer's rewriting until it has been delivered: the redirector has
    // one buffer for changed answers.
    std::mutex dns_answer_mutex;
    // The DNS override's UDP requested destinations (NetFilter): replaced and used under the
    // mutex; a lookup keeps the table it found alive.
    std::mutex dns_table_mutex;
    std::shared_ptr<RequestedDestinationTable> udp_requested_destinations;
    std::uint32_t udp_requested_for = 0; // the override address the table was made for

    // --- Lifecycle ---
    std::atomic<bool> running { false };
    std::atomic<bool> stop_requested { false };
    std::atomic<bool> packet_notifications { false };
    std::atomic<bool> nfsdk_started { false }; // nf_init succeeded and nf_free is still to come
    std::atomic<std::uint16_t> tcp_port_v4 { 0 }; // network order
    std::atomic<std::uint16_t> tcp_port_v6 { 0 };
    RelayCheck relay_check; // set before start, only read afterwards
    std::atomic<std::uint16_t> udp_port { 0 };
    std::shared_ptr<WinpkFilterThread> self;
    std::uint64_t dropped_datagram_count = 0; // under the queue lock of the control blocks

    // --- NetFilter tables ---
    std::mutex direct_flows_mutex;
    std::unordered_map<int, int> direct_flows; // app id -> its flows that go directly now
    mutable std::mutex udp_sockets_mutex;
    std::unordered_map<std::uint64_t, std::shared_ptr<UdpSocket>> udp_sockets;
    mutable std::mutex detached_mutex;
    std::unordered_map<UdpFlowKey, DetachedFlow, AddressPortHash> detached; // key: remote endpoint
    // The expiries' timers (Asio's steady timers, kept out of this header), under the same mutex.
    std::vector<std::weak_ptr<void>> expiry_timers;
    // Serialises the owner cache's lookups of the callback threads.
    std::mutex owner_cache_mutex;

    // --- Decision tables, read-only once built ---
    std::unordered_map<std::wstring, std::shared_ptr<std::vector<App*>>> exact_names;
    std::vector<PatternEntry> patterns;
    std::vector<libbrevano::FinalServerID> ipv6_final_servers; // sorted
    IpPrefixSet special_purpose;

    // --- WinpkFilter packet thread ---
    std::atomic<std::uint64_t> frames_read_count { 0 };
    // The DNS override's address (IPv4, network order, 0 when off) and whether it changed since
    // the filter table was installed.
    std::atomic<std::uint32_t> dns_override_address { 0 };
    std::atomic<bool> dns_override_changed { false };
    // The stop event exists from the packet thread's creating it; the mutex orders its creation
    // against the stop flag, so a stop in between is seen either way.
    std::mutex stop_event_mutex;
    std::shared_ptr<ndisapi::Event> stop_event;
    // The stop handshake: the packet thread sets `packet_thread_finished` as its very last act;
    // a stop waits for it only when the thread was launched.
    std::mutex finish_mutex;
    std::condition_variable finish_condition;
    bool packet_thread_launched = false;
    bool packet_thread_finished = false;
    // The packet thread and an asynchronous stop's thread hold the engine while they run and are
    // joined by whoever ends it last (never by themselves): a process that quits right after a
    // stop must not have them still running while its statics go.
    // A thread that fails at once stops the engine from itself, so the handles are set and taken
    // on several threads: always under `threads_mutex`, and joined once taken out.
    std::mutex threads_mutex;
    std::thread packet_thread;
    std::thread stop_thread;
    void joinUnlessSelf(std::thread& thread);

    // Frame handlers' state, packet thread only.
    std::uint64_t outbound_frame_number = 0;
    std::vector<App*> candidate_apps;
    // The DNS override's TCP requested destinations: made empty at each install of the filter
    // table while the override is on, none while it is off.
    std::unique_ptr<RequestedDestinationTable> tcp_requested_destinations;
    FragmentFlows fragment_flows;
    FragmentGroups fragment_groups;
    // Shared with the firewall detector, which lives on the GUI thread.
    const std::shared_ptr<std::atomic<bool>> local_server_reply = std::make_shared<std::atomic<bool>>(false);
    QPointer<FirewallDetector> firewall_detector; // GUI thread

    // Owners the driver does not report; module_name alone may be used from any thread.
    ProxyConnOwnerCache owner_cache;
    // The NetFilter back-end's watcher of every packet while notifications are on.
    std::unique_ptr<PacketSniffer> packet_sniffer;
};
