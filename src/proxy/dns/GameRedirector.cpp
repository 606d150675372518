#include "proxy/dns/GameRedirector.h"

#include "diagnostics/dns/DomainNameServer.h"

#include <arpa/inet.h>

#include <utility>

GameRedirector::GameRedirector(std::string appName, std::string domainTemplate, std::string targetHost)
    : app_name(std::move(appName))
    , domain_template(std::move(domainTemplate))
    , target_host(std::move(targetHost))
{
}

void GameRedirector::set_redirections(const std::shared_ptr<DomainNameServer>& server)
{
    // Without a server there is nothing to take: it stays inactive, so that an activation with a
    // server takes the records.
    if (!server || active.exchange(true))
        return;
    // A refused template (logged by the server) leaves it active without effect until the next
    // invalidation.
    auto record = server->compile_domain_template(domain_template);
    if (!record)
        return;
    {
        std::lock_guard guard(templateMutex);
        std::swap(templateRecord, record);
    }
    auto target = server->add_simple_record(target_host);
    std::lock_guard guard(targetMutex);
    std::swap(targetRecord, target);
    // The records of an earlier activation go when `record` and `target` leave scope, outside
    // the locks.
}

std::optional<std::uint32_t> GameRedirector::find_address(std::uint32_t hostOrderAddress) const
{
    {
        std::lock_guard guard(templateMutex);
        if (!templateRecord || !templateRecord->containsIpv4(htonl(hostOrderAddress)))
            return std::nullopt;
    }
    std::lock_guard guard(targetMutex);
    if (!targetRecord)
        return std::nullopt;
    return targetRecord->address();
}
