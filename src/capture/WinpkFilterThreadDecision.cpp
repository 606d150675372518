// The redirection decision: special-purpose destinations, candidate apps by executable name,
// the first matching rule of each, and whether the final server can carry IPv6 and the routing
// library relays it.

#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "routes/network/Datacenter.h"

#include <libbrevano/records.h>
#include <nfapi/nfapi.h>

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <shared_mutex>

namespace {

using boost::asio::ip::address;

std::u16string utf16(const std::wstring& text)
{
    std::u16string result;
    result.reserve(text.size());
    for (const wchar_t c : text) {
        if (static_cast<std::uint32_t>(c) >= 0x10000) {
            result.push_back(char16_t(0xd800 + ((c - 0x10000) >> 10)));
            result.push_back(char16_t(0xdc00 + ((c - 0x10000) & 0x3ff)));
        } else {
            result.push_back(char16_t(c));
        }
    }
    return result;
}

std::wstring lowered(std::wstring text)
{
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

bool portAllowed(const std::vector<PortRangeValue>& ranges, std::uint16_t port)
{
    return std::any_of(
        ranges.begin(), ranges.end(), [port](const PortRangeValue& range) { return range.contains(port); });
}

bool sniffedContains(const domain_name_server::SniffedRecord& record, const address& destination)
{
    if (destination.is_v4())
        return record.containsIpv4(htonl(destination.to_v4().to_uint()));
    const auto v6 = destination.to_v6();
    std::shared_lock guard(record.ipv6Lock);
    return record.ipv6.count({ v6.to_bytes(), v6.scope_id() }) != 0;
}

// An entry with an all-ones mask names one address, or every address when that address is 0.
bool inDatacenter(const Datacenter& datacenter, std::uint32_t destination)
{
    if (destination < datacenter.lowestAddress || destination > datacenter.highestAddress)
        return false;
    return std::any_of(datacenter.subnets.begin(), datacenter.subnets.end(), [&](const Datacenter::Subnet& subnet) {
        if (subnet.mask == 0xffffffffu)
            return subnet.address == 0 || subnet.address == destination;
        return (subnet.mask & subnet.address) == (subnet.mask & destination);
    });
}

std::array<std::uint8_t, 16> sixteenBytes(const address& destination)
{
    if (destination.is_v6())
        return destination.to_v6().to_bytes();
    return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, destination.to_v4()).to_bytes();
}

} // namespace

WinpkFilterThread::Verdict WinpkFilterThread::decide_verdict(const ConnectionTuple& connection,
    const ProxyConnOwner& owner, App*& app, std::shared_ptr<ProxyRule>& rule, bool& special, bool* relayRefused) const
{
    app = nullptr;
    if (relayRefused)
        *relayRefused = false;
    rule.reset();
    const auto destination = connection.destination();
    special = special_purpose.find(destination);
    if (special)
        return ProxyRule::Pass;

    std::vector<App*> candidates;
    if (!find_candidate_apps(owner.processName, candidates))
        return ProxyRule::Pass;

    for (App* candidate : candidates) {
        if (candidate->owns_udp_session(sixteenBytes(destination), connection.protocol)) {
            LOG(debug,
                makeFormat("[Proxy] Dropped outbound connection of \"%1%\" (PID: %2%)")
                    % narrowString(owner.processName) % owner.processId);
            return ProxyRule::Drop;
        }
        auto matching = find_matching_rule(candidate, connection, owner.processName);
        if (!matching
            || (matching->kind != ProxyRule::Proxify && matching->kind != ProxyRule::Drop
                && matching->kind != ProxyRule::Pass))
            continue;
        Verdict verdict = matching->kind;
        if (verdict == ProxyRule::Proxify && destination.is_v6() && !fs_supports_ipv6(candidate)) {
            LOG(warning,
                makeFormat("[Proxy] Connection %1% of %2% won't be proxified because FS cannot proxify IPv6")
                    % connection.toString() % owner_text(owner));
            verdict = ProxyRule::Pass;
        }
        // Redirected, a connection the routing library will not relay (no route to the chosen
        // server, as when the service has gone) would only fail: a UDP flow's datagrams dropped, a
        // TCP connection reset, an IPv6 game reaching [::1]. It goes direct.
        if (verdict == ProxyRule::Proxify && relay_check) {
            if (const auto refusal = relay_check(candidate, matching, connection); !refusal.empty()) {
                LOG(warning,
                    makeFormat("[Proxy] Connection %1% of %2% won't be proxified: %3%") % connection.toString()
                        % owner_text(owner) % refusal);
                verdict = ProxyRule::Pass;
                if (relayRefused)
                    *relayRefused = true;
            }
        }
        app = candidate;
        rule = std::move(matching);
        return verdict;
    }
    return ProxyRule::Pass;
}

bool WinpkFilterThread::find_candidate_apps(const std::wstring& processName, std::vector<App*>& apps) const
{
    apps.clear();
    if (const auto it = exact_names.find(processName); it != exact_names.end())
        for (App* app : *it->second)
            if (app->is_enabled())
                apps.push_back(app);
    if (!apps.empty())
        return true;
    if (patterns.empty())
        return false;
    const auto name = utf16(processName);
    for (const auto& entry : patterns)
        if (entry.pattern.matches(name))
            for (App* app : *entry.apps)
                if (app->is_enabled())
                    apps.push_back(app);
    return !apps.empty();
}

std::shared_ptr<ProxyRule> WinpkFilterThread::find_matching_rule(
    const App* app, const ConnectionTuple& connection, const std::wstring& processName) const
{
    const auto communityServer = app->route_choice().community_server;
    const auto rules = communityServer ? communityServer->rule_list : app->m_rule_list;
    if (!rules)
        return nullptr;
    const auto destination = connection.destination();
    const bool destinationV4 = destination.is_v4();
    const bool unspecified = destinationV4 && destination.to_v4().is_unspecified();
    const bool remoteV4 = connection.remoteAddress.is_v4();
    std::u16string name16;
    bool nameConverted = false;

    for (const auto& rule : *rules) {
        if (!rule || rule->kind == ProxyRule::LogError)
            continue;
        if (rule->has_protocol && rule->protocol != connection.protocol)
            continue;
        if (remoteV4 ? !rule->allows_ipv4 : !rule->allows_ipv6)
            continue;
        if (rule->launcher && !app->proxify_launcher())
            continue;
        if (rule->local_ports && !rule->local_ports->empty() && !portAllowed(*rule->local_ports, connection.localPort))
            continue;
        if (!rule->remote_ports.empty() && !portAllowed(rule->remote_ports, connection.remotePort))
            continue;
        if (rule->remote_ips && !rule->remote_ips->empty() && !unspecified && !rule->remote_ips->find(destination))
            continue;
        if (rule->domain_names && !rule->domain_names->empty()) {
            const bool found = !unspecified
                && std::any_of(rule->domain_names->begin(), rule->domain_names->end(), [&](const std::string& domain) {
                       const auto group = app->find_ip_group(domain);
                       return group && sniffedContains(*group, destination);
                   });
            if (!found)
                continue;
        }
        if (!rule->files.empty()) {
            if (!nameConverted) {
                name16 = utf16(processName);
                nameConverted = true;
            }
            if (std::none_of(rule->files.begin(), rule->files.end(),
                    [&](const FilePattern& file) { return file.matches(name16); }))
                continue;
        }
        if (!destinationV4 || unspecified)
            return rule;

        const std::uint32_t hostOrder = destination.to_v4().to_uint();
        if (rule->all_ip_groups || !rule->ip_groups.empty()) {
            LOG(debug, "[Proxy] Check IpGroup match");
            bool owned = std::any_of(rule->ip_groups.begin(), rule->ip_groups.end(),
                [&](const auto& group) { return group && group->owns_ipv4(hostOrder); });
            if (!owned && rule->all_ip_groups)
                if (const auto groups = context.ipGroups())
                    owned = std::any_of(groups->begin(), groups->end(),
                        [&](const auto& entry) { return entry.second && entry.second->owns_ipv4(hostOrder); });
            if (owned)
                return rule;
            continue;
        }
        if (datacenter_matches(app, *rule, hostOrder))
            return rule;
    }
    return nullptr;
}

bool WinpkFilterThread::datacenter_matches(const App* app, const ProxyRule& rule, std::uint32_t destination) const
{
    if (rule.remote_datacenters.empty() && !rule.all_datacenters)
        return true;
    for (const auto& datacenter : rule.remote_datacenters)
        if (datacenter && inDatacenter(*datacenter, destination))
            return true;
    if (!rule.all_datacenters)
        return false;
    for (const auto& datacenter : app->m_datacenters) {
        if (!datacenter
            || std::find(rule.remote_datacenters.begin(), rule.remote_datacenters.end(), datacenter)
                != rule.remote_datacenters.end())
            continue;
        if (inDatacenter(*datacenter, destination))
            return true;
    }
    return false;
}

bool WinpkFilterThread::fs_supports_ipv6(const App* app) const
{
    const auto choice = app->route_choice();
    if (choice.automatic)
        return app->m_any_fs_supports_ipv6;
    if (!choice.static_fs)
        return true;
    return std::binary_search(ipv6_final_servers.begin(), ipv6_final_servers.end(), *choice.static_fs);
}

std::wstring WinpkFilterThread::process_name(std::uint32_t processId, bool* fromKernel) const
{
    if (fromKernel)
        *fromKernel = false;
    if (processId == 0)
        return {};
    wchar_t buffer[nfapi::NF_MAX_PROCESS_NAME];
    if (nfapi::nf_getProcessNameFromKernel(processId, buffer, nfapi::NF_MAX_PROCESS_NAME) && buffer[0]) {
        if (fromKernel)
            *fromKernel = true;
        std::wstring path(buffer);
        // The file name follows the last separator; a root name ("C:") is never part of it.
        const auto separator = path.find_last_of(L"\\/");
        if (separator != std::wstring::npos)
            path.erase(0, separator + 1);
        else if (path.size() >= 2 && path[1] == L':')
            path.erase(0, 2);
        return lowered(std::move(path));
    }
    return lowered(owner_cache.module_name(processId));
}

std::string WinpkFilterThread::owner_text(const ProxyConnOwner& owner)
{
    return (makeFormat("%1% (pid %2%)") % narrowString(owner.processName) % owner.processId).str();
}
