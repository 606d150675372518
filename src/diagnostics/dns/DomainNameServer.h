#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace domain_name_server {

// The addresses DNS answers gave for names that match one domain template. Filled by the
// server's answer sniffer under the writer lock; readers take the reader lock.
struct SniffedRecord {
    mutable std::shared_mutex ipv4Lock;
    std::set<std::uint32_t> ipv4; // network order
    mutable std::shared_mutex ipv6Lock;
    std::set<std::pair<std::array<std::uint8_t, 16>, std::uint32_t>> ipv6; // address, scope id

    void addIpv4(std::uint32_t address);
    bool containsIpv4(std::uint32_t address) const;
};

// One host name the server's resolver looks up; the address stays empty until it resolved.
struct SimpleRecord {
    explicit SimpleRecord(std::string host)
        : host(std::move(host))
    {
    }
    const std::string host;
    mutable std::mutex lock;
    std::optional<std::uint32_t> ipv4; // network order

    void setIpv4(std::uint32_t address);
    std::optional<std::uint32_t> address() const;
};

} // namespace domain_name_server

// The session's DNS service: keeps one record of sniffed addresses per domain template of the
// apps' rules and the host records its resolver fills. One per login, shared by pointer; every
// operation may be called from any thread.
class DomainNameServer {
public:
    // The template's record, created on first use (the same record for the same template); none
    // for a template the rules refuse: "*." only as the first two characters, never empty.
    std::shared_ptr<domain_name_server::SniffedRecord> compile_domain_template(const std::string& domainTemplate);

    // A new record of `host`, queued for resolution.
    std::shared_ptr<domain_name_server::SimpleRecord> add_simple_record(const std::string& host);

    // The host records queued and not yet handed to a resolver, oldest first.
    std::vector<std::shared_ptr<domain_name_server::SimpleRecord>> takePendingRecords();

private:
    std::mutex lock;
    std::map<std::string, std::shared_ptr<domain_name_server::SniffedRecord>> templates;
    std::vector<std::shared_ptr<domain_name_server::SimpleRecord>> pending;
};
