#pragma once

#include "proxy/redirection/RequestedDestinationTable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class DomainNameServer;
namespace domain_name_server {
struct SniffedRecord;
struct SimpleRecord;
} // namespace domain_name_server

// One `[cdn] redirect <template> to <host>` rule of an app: while the app is enabled, TCP
// connections to addresses that DNS answers gave for the template go to the host instead.
// Shared between the app (which switches it) and the capture back-end (which asks it).
class GameRedirector {
public:
    GameRedirector(std::string appName, std::string domainTemplate, std::string targetHost);
    GameRedirector(const GameRedirector&) = delete;
    GameRedirector& operator=(const GameRedirector&) = delete;

    // GUI thread. Activates once per invalidation: takes the template's record of sniffed
    // addresses and a new record of the target host from the DNS server. Without a server it
    // stays inactive; a template the server refuses leaves it active without effect.
    void set_redirections(const std::shared_ptr<DomainNameServer>& server);
    void invalidate() { active.store(false); }
    bool is_active() const { return active.load(); }

    // Capture threads. For an IPv4 address in host order that DNS gave for the template: the
    // target's address (network order), once the target has resolved.
    std::optional<std::uint32_t> find_address(std::uint32_t hostOrderAddress) const;

    // (redirected-to address, client port) -> the address asked for; the WinpkFilter packet
    // thread's alone.
    RequestedDestinationTable destination_table;
    const std::string app_name;
    const std::string domain_template;
    const std::string target_host;

private:
    std::atomic<bool> active { false };
    mutable std::mutex templateMutex;
    std::shared_ptr<domain_name_server::SniffedRecord> templateRecord;
    mutable std::mutex targetMutex;
    std::shared_ptr<domain_name_server::SimpleRecord> targetRecord;
};
