#pragma once

#include "capture/packet/UdpPacketFilter.h"
#include "diagnostics/dns/DomainTemplateTree.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace domain_name_server {

// The addresses DNS answers gave for names that match one domain template. Filled by the
// server's answer watch under the writer lock; readers take the reader lock. Nothing expires by
// time, but each family keeps at most `maxAddresses`: a new address beyond that pushes out the
// oldest, so a template that matches a busy CDN cannot grow without end.
struct SniffedRecord {
    static constexpr std::size_t maxAddresses = 1024;

    mutable std::shared_mutex ipv4Lock;
    std::set<std::uint32_t> ipv4; // network order
    std::deque<std::uint32_t> ipv4Order; // least recently seen first
    mutable std::shared_mutex ipv6Lock;
    std::set<std::pair<std::array<std::uint8_t, 16>, std::uint32_t>> ipv6; // address, scope id
    std::deque<std::array<std::uint8_t, 16>> ipv6Order; // least recently seen first

    void addIpv4(std::uint32_t address);
    bool containsIpv4(std::uint32_t address) const;
    void addIpv6(const std::array<std::uint8_t, 16>& address);
    bool containsIpv6(const std::array<std::uint8_t, 16>& address) const;
};

// One host name the server's resolver looks up; the address stays empty until it resolved, and
// a later failed resolution keeps it.
struct SimpleRecord {
    explicit SimpleRecord(std::string host)
        : host(std::move(host))
    {
    }
    const std::string host;
    mutable std::mutex lock;
    std::optional<std::uint32_t> ipv4; // network order
    std::chrono::steady_clock::time_point expires_at {};

    void setIpv4(std::uint32_t address);
    std::optional<std::uint32_t> address() const;
};

} // namespace domain_name_server

// The session's DNS service: the sniffed addresses of the domain templates of the apps' rules,
// and host names resolved in the background. Made after sign-in, owned by a shared pointer (the
// resolver thread holds one until `stop`), stopped at logout.
//
// As a UDP packet filter it watches DNS traffic the capture intercepts: `filter_outbound` notes
// each query (the application's port, the resolver it went to, its id and name), and
// `filter_inbound` learns addresses only from an answer that comes from that resolver to that
// port with that id and name, once; an answer nobody asked for teaches nothing. It never changes
// or drops a datagram.
//
// Threads: any thread for `compile_domain_template`, `add_simple_record` and the filters; the
// GUI thread for construction and `stop`. Locks are taken one at a time, never nested.
class DomainNameServer : public UdpPacketFilter, public std::enable_shared_from_this<DomainNameServer> {
public:
    using Resolve = std::function<std::optional<std::uint32_t>(const std::string& host)>;

    // `resolve` replaces the system resolver (tests); it runs on the resolver thread.
    explicit DomainNameServer(Resolve resolve = {});
    ~DomainNameServer() override;

    // The template's record, created on first use (the same record for the same template); none
    // for a template that `checkDomainTemplate` refuses.
    std::shared_ptr<domain_name_server::SniffedRecord> compile_domain_template(const std::string& domainTemplate);

    // A new record of `host`, resolved by the resolver thread (started by the first call) and
    // again every `reresolve_after` while somebody holds it; a failure is retried after
    // `retry_pause`.
    std::shared_ptr<domain_name_server::SimpleRecord> add_simple_record(const std::string& host);

    // Ends the resolver thread; records stay as they are. Twice is once. Waits at most
    // `stop_wait` for the thread: one that sits in a system look-up is left to finish on its own
    // (it holds its own reference to this object, and resolves nothing more).
    void stop();

    std::optional<UdpVerdict> filter_outbound(const UdpFlow& flow, std::span<const std::uint8_t> payload) override;
    std::optional<UdpVerdict> filter_inbound(const UdpFlow& flow, std::span<std::uint8_t> payload) override;

    // Time between a failed resolution and the next try.
    std::chrono::milliseconds retry_pause { 3000 };
    // How long a noted query waits for its answer.
    std::chrono::milliseconds query_lifetime { 10000 };
    // Time between a resolution and the next one of the same record.
    std::chrono::milliseconds reresolve_after { std::chrono::hours(3) };
    // How long `stop` (on the GUI thread, at logout) waits for the resolver thread.
    std::chrono::milliseconds stop_wait { 500 };

private:
    // (local port, resolver address as text-free bytes, id): the query's name, lower-cased
    // nowhere (names compare byte for byte), and when it was noted.
    using QueryKey = std::tuple<std::uint16_t, std::array<std::uint8_t, 16>, std::uint16_t>;
    struct Query {
        std::string name;
        std::chrono::steady_clock::time_point noted;
    };

    void resolver_loop();
    std::vector<std::shared_ptr<domain_name_server::SniffedRecord>> match(
        std::span<const std::string_view> labels) const;

    Resolve resolve;
    std::atomic<bool> stop_requested { false };
    std::once_flag thread_once;
    std::thread resolver_thread;
    std::mutex finished_mutex;
    std::condition_variable finished_wake;
    bool finished = false;

    std::mutex pending_mutex;
    std::condition_variable wake;
    bool woken = false;
    std::list<std::weak_ptr<domain_name_server::SimpleRecord>> pending;

    mutable std::mutex templates_mutex;
    domain_name_server::DomainTemplateTree<domain_name_server::SniffedRecord> templates;

    std::mutex queries_mutex;
    std::map<QueryKey, Query> queries;
    std::deque<std::pair<QueryKey, std::chrono::steady_clock::time_point>> query_order;
};

// Empties the system's DNS client cache, so that later look-ups go to the wire (where the
// session's DNS service sees their answers). Logs its outcome; any thread. Here the flush is
// recorded in the stand-in store (win/dns_settings.h), since the host's cache is not ours.
void flushWindowsDnsCache();
