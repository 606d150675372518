#include "diagnostics/dns/DomainNameServer.h"

#include "app/log/Log.h"
#include "diagnostics/dns/DnsMessage.h"

#include <win/dns_settings.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace domain_name_server {

bool checkDomainTemplate(const std::string& text)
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

// An address seen again moves to the newest end: the cap drops what answers stopped naming, never
// an address still in use. (At most `maxAddresses` to look through, under the writer's lock.)
void SniffedRecord::addIpv4(std::uint32_t address)
{
    std::unique_lock guard(ipv4Lock);
    if (!ipv4.insert(address).second)
        ipv4Order.erase(std::find(ipv4Order.begin(), ipv4Order.end(), address));
    ipv4Order.push_back(address);
    if (ipv4Order.size() > maxAddresses) {
        ipv4.erase(ipv4Order.front());
        ipv4Order.pop_front();
    }
}

bool SniffedRecord::containsIpv4(std::uint32_t address) const
{
    std::shared_lock guard(ipv4Lock);
    return ipv4.count(address) != 0;
}

void SniffedRecord::addIpv6(const std::array<std::uint8_t, 16>& address)
{
    std::unique_lock guard(ipv6Lock);
    if (!ipv6.insert({ address, 0 }).second)
        ipv6Order.erase(std::find(ipv6Order.begin(), ipv6Order.end(), address));
    ipv6Order.push_back(address);
    if (ipv6Order.size() > maxAddresses) {
        ipv6.erase({ ipv6Order.front(), 0 });
        ipv6Order.pop_front();
    }
}

bool SniffedRecord::containsIpv6(const std::array<std::uint8_t, 16>& address) const
{
    std::shared_lock guard(ipv6Lock);
    return ipv6.count({ address, 0 }) != 0;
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

constexpr std::size_t maxNotedQueries = 4096;
constexpr std::uint16_t dnsServerPort = 53;

std::optional<std::uint32_t> systemResolve(const std::string& host)
{
    try {
        boost::asio::io_context context;
        boost::asio::ip::udp::resolver resolver(context);
        const auto results = resolver.resolve(boost::asio::ip::udp::v4(), host, "");
        if (results.empty() || !results.begin()->endpoint().address().is_v4())
            return std::nullopt;
        return htonl(results.begin()->endpoint().address().to_v4().to_uint());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::array<std::uint8_t, 16> addressKey(const boost::asio::ip::address& address)
{
    if (address.is_v6())
        return address.to_v6().to_bytes();
    return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, address.to_v4()).to_bytes();
}

std::string addressText(const std::uint8_t* bytes, int family)
{
    char text[INET6_ADDRSTRLEN] {};
    ::inet_ntop(family, bytes, text, sizeof text);
    return text;
}

} // namespace

DomainNameServer::DomainNameServer(Resolve resolver)
    : resolve(resolver ? std::move(resolver) : Resolve(systemResolve))
{
    flushWindowsDnsCache();
}

DomainNameServer::~DomainNameServer()
{
    stop_requested = true;
    if (resolver_thread.joinable()) {
        if (resolver_thread.get_id() == std::this_thread::get_id())
            resolver_thread.detach();
        else
            resolver_thread.join();
    }
}

std::shared_ptr<domain_name_server::SniffedRecord> DomainNameServer::compile_domain_template(
    const std::string& domainTemplate)
{
    std::lock_guard guard(templates_mutex);
    return templates.add(domainTemplate);
}

std::shared_ptr<domain_name_server::SimpleRecord> DomainNameServer::add_simple_record(const std::string& host)
{
    // A server already stopped starts no thread: its records are never resolved.
    if (!stop_requested.load())
        std::call_once(thread_once, [this] {
            resolver_thread = std::thread([self = shared_from_this()] {
                self->resolver_loop();
                {
                    std::lock_guard guard(self->finished_mutex);
                    self->finished = true;
                }
                self->finished_wake.notify_all();
            });
        });
    auto record = std::make_shared<domain_name_server::SimpleRecord>(host);
    {
        std::lock_guard guard(pending_mutex);
        pending.push_back(record);
        woken = true;
    }
    wake.notify_one();
    return record;
}

void DomainNameServer::stop()
{
    if (stop_requested.exchange(true))
        return;
    {
        std::lock_guard guard(pending_mutex);
        woken = true;
    }
    wake.notify_all();
    try {
        if (!resolver_thread.joinable() || resolver_thread.get_id() == std::this_thread::get_id())
            return;
        std::unique_lock guard(finished_mutex);
        if (finished_wake.wait_for(guard, stop_wait, [this] { return finished; })) {
            guard.unlock();
            resolver_thread.join();
        } else {
            guard.unlock();
            LOG(warning, "DNS-resolver is still in a look-up; it ends on its own");
            resolver_thread.detach();
        }
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot stop DNS-resolver: ") + e.what());
    }
}

void DomainNameServer::resolver_loop()
{
    LOG(debug, "DNS-resolver started");
    while (!stop_requested.load()) {
        try {
            const auto now = std::chrono::steady_clock::now();
            auto deadline = std::chrono::steady_clock::time_point::max();
            std::shared_ptr<domain_name_server::SimpleRecord> candidate;
            std::vector<std::shared_ptr<domain_name_server::SimpleRecord>> live;
            {
                std::lock_guard guard(pending_mutex);
                woken = false;
                for (auto it = pending.begin(); it != pending.end();) {
                    if (auto record = it->lock()) {
                        live.push_back(std::move(record));
                        ++it;
                    } else {
                        it = pending.erase(it);
                    }
                }
            }
            for (auto& record : live) {
                std::lock_guard guard(record->lock);
                if (record->expires_at <= now) {
                    candidate = record;
                    break;
                }
                deadline = std::min(deadline, record->expires_at);
            }
            if (candidate) {
                {
                    // The records take turns: the one resolved now goes to the end.
                    std::lock_guard guard(pending_mutex);
                    pending.remove_if([&](const auto& weak) { return weak.lock() == candidate; });
                    pending.push_back(candidate);
                }
                const auto address = resolve(candidate->host);
                std::lock_guard guard(candidate->lock);
                if (address) {
                    candidate->ipv4 = *address;
                    candidate->expires_at = std::chrono::steady_clock::now() + reresolve_after;
                    LOG(debug,
                        "[DNS] Resolved: " + candidate->host + " -> "
                            + addressText(reinterpret_cast<const std::uint8_t*>(&*address), AF_INET));
                } else {
                    candidate->expires_at = std::chrono::steady_clock::now() + retry_pause;
                }
                continue;
            }
            live.clear();
            std::unique_lock guard(pending_mutex);
            if (deadline == std::chrono::steady_clock::time_point::max())
                wake.wait(guard, [this] { return woken || stop_requested.load(); });
            else
                wake.wait_until(guard, deadline, [this] { return woken || stop_requested.load(); });
        } catch (const std::exception& e) {
            LOG(error, std::string("DNS resolver: ") + e.what());
        }
    }
    LOG(debug, "DNS-resolver finished");
}

std::optional<UdpVerdict> DomainNameServer::filter_outbound(const UdpFlow& flow, std::span<const std::uint8_t> payload)
{
    if (flow.remote_port != dnsServerPort)
        return std::nullopt;
    const dns::MessageReader reader(payload);
    const auto header = reader.header();
    if (!header || header->isResponse() || header->opcode() != 0 || header->questions != 1)
        return std::nullopt;
    const auto question = reader.question(dns::headerSize);
    if (!question)
        return std::nullopt;
    const QueryKey key { flow.local_port, addressKey(flow.remote), header->id };
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard guard(queries_mutex);
    while (!query_order.empty()
        && (query_order.size() >= maxNotedQueries || now - query_order.front().second > query_lifetime)) {
        const auto it = queries.find(query_order.front().first);
        if (it != queries.end() && it->second.noted == query_order.front().second)
            queries.erase(it);
        query_order.pop_front();
    }
    queries[key] = Query { dns::joinLabels(question->name), now };
    query_order.emplace_back(key, now);
    return std::nullopt;
}

std::optional<UdpVerdict> DomainNameServer::filter_inbound(const UdpFlow& flow, std::span<std::uint8_t> payload)
{
    if (flow.remote_port != dnsServerPort || payload.size() <= dns::headerSize)
        return std::nullopt;
    const dns::MessageReader reader(payload);
    const auto header = reader.header();
    if (!header || !header->isResponse() || header->questions != 1 || header->answers == 0)
        return std::nullopt;
    const auto question = reader.question(dns::headerSize);
    if (!question)
        return std::nullopt;
    const std::string name = dns::joinLabels(question->name);
    {
        // Only the resolver the query went to may answer it, once, for the name it was asked.
        std::lock_guard guard(queries_mutex);
        const auto it = queries.find(QueryKey { flow.local_port, addressKey(flow.remote), header->id });
        if (it == queries.end() || it->second.name != name
            || std::chrono::steady_clock::now() - it->second.noted > query_lifetime)
            return std::nullopt;
        queries.erase(it);
    }

    std::optional<std::vector<std::shared_ptr<domain_name_server::SniffedRecord>>> matched;
    std::size_t offset = question->end;
    for (unsigned i = 0; i < header->answers; ++i) {
        const auto record = reader.record(offset);
        if (!record)
            return std::nullopt;
        offset = record->end;
        const bool v4 = record->type == dns::typeA && record->dataLength == 4;
        const bool v6 = record->type == dns::typeAaaa && record->dataLength == 16;
        if (record->klass != dns::classIn || (!v4 && !v6))
            continue;
        if (!matched) {
            std::lock_guard guard(templates_mutex);
            matched = match(question->name);
        }
        if (matched->empty())
            return std::nullopt;
        const std::uint8_t* data = payload.data() + record->data;
        LOG(debug,
            std::string(v4 ? "[DNS] Sniffed IPv4: " : "[DNS] Sniffed IPv6: ") + name + " -> "
                + addressText(data, v4 ? AF_INET : AF_INET6));
        for (const auto& sniffed : *matched) {
            if (v4) {
                std::uint32_t address = 0;
                std::memcpy(&address, data, 4);
                sniffed->addIpv4(address);
            } else {
                std::array<std::uint8_t, 16> address {};
                std::memcpy(address.data(), data, 16);
                sniffed->addIpv6(address);
            }
        }
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<domain_name_server::SniffedRecord>> DomainNameServer::match(
    std::span<const std::string_view> labels) const
{
    return templates.find(labels);
}

void flushWindowsDnsCache()
{
    try {
        if (win::dnsFlushResolverCache())
            LOG(debug, "Windows DNS Cache cleared");
        else
            LOG(error, makeFormat("Cannot flush Windows DNS Cache (error %1%)") % static_cast<unsigned>(EIO));
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot flush Windows DNS Cache") + e.what());
    }
}
