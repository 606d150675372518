#include "diagnostics/dns/DomainNameServer.h"

#include "app/log/Log.h"

namespace domain_name_server {

void SniffedRecord::addIpv4(std::uint32_t address)
{
    std::unique_lock guard(ipv4Lock);
    ipv4.insert(address);
}

bool SniffedRecord::containsIpv4(std::uint32_t address) const
{
    std::shared_lock guard(ipv4Lock);
    return ipv4.count(address) != 0;
}

void SimpleRecord::setIpv4(std::uint32_t address)
{
    std::lock_guard guard(lock);
    ipv4 = address;
}

std::optional<std::uint32_t> SimpleRecord::address() const
{
    std::lock_guard guard(lock);
    return ipv4;
}

} // namespace domain_name_server

namespace {

bool acceptableTemplate(const std::string& text)
{
    if (text.empty()) {
        LOG(error, "No domain name defined");
        return false;
    }
    if (text.find('*') == std::string::npos)
        return true;
    // "*." then at least one more character, and no other asterisk.
    if (text.size() > 2 && text.starts_with("*.") && text.find('*', 2) == std::string::npos)
        return true;
    LOG(error, "Asterisk (*) in domain name template may be used only for subdomains");
    return false;
}

} // namespace

std::shared_ptr<domain_name_server::SniffedRecord> DomainNameServer::compile_domain_template(
    const std::string& domainTemplate)
{
    std::lock_guard guard(lock);
    if (!acceptableTemplate(domainTemplate))
        return nullptr;
    auto& record = templates[domainTemplate];
    if (!record)
        record = std::make_shared<domain_name_server::SniffedRecord>();
    return record;
}

std::shared_ptr<domain_name_server::SimpleRecord> DomainNameServer::add_simple_record(const std::string& host)
{
    auto record = std::make_shared<domain_name_server::SimpleRecord>(host);
    std::lock_guard guard(lock);
    pending.push_back(record);
    return record;
}

std::vector<std::shared_ptr<domain_name_server::SimpleRecord>> DomainNameServer::takePendingRecords()
{
    std::lock_guard guard(lock);
    return std::exchange(pending, {});
}
