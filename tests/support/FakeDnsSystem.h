#pragma once

// Adapters, DNS settings and refusals the test writes down, for the DNS settings back-end and
// the DNS optimizer; and a DNS pinger whose answers the test scripts per address.
#include "diagnostics/pingers/DnsPinger.h"
#include "tweaks/processes/DnsSettings.h"

#include <QTimer>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class FakeDnsSystem : public DnsSystem {
public:
    std::vector<win::AdapterAddresses> adapterList;
    int overflowCalls = 0; // the next calls of `adapters` that ask for another call
    std::uint32_t adaptersError = 0;
    std::set<std::uint64_t> unconvertibleLuids;
    std::map<std::uint64_t, std::wstring> nameServers; // by LUID (the GUID's first byte)
    std::set<std::uint64_t> unreadable; // LUIDs whose settings cannot be read
    std::set<std::uint64_t> refusing; // LUIDs whose settings cannot be written
    std::vector<std::string> networkServers;
    std::uint32_t networkError = 0;
    bool doh = false;
    int adapterCalls = 0;
    std::vector<std::pair<std::uint64_t, std::wstring>> written;

    // An adapter that is up with a gateway unless told otherwise.
    void addAdapter(std::uint64_t luid, std::wstring servers = {}, bool up = true, bool gateway = true)
    {
        win::AdapterAddresses adapter;
        adapter.luid = luid;
        adapter.adapterName = "{adapter-" + std::to_string(luid) + "}";
        adapter.operStatus = up ? win::OperStatus::Up : win::OperStatus::Down;
        if (gateway)
            adapter.gateways = { "10.0.0.1" };
        adapterList.push_back(adapter);
        if (!servers.empty())
            nameServers[luid] = std::move(servers);
    }
    static std::uint64_t luidOf(const win::Guid& guid) { return guid.bytes[0]; }

    std::uint32_t adapters(std::vector<win::AdapterAddresses>& out) override
    {
        ++adapterCalls;
        if (overflowCalls > 0) {
            --overflowCalls;
            return 111;
        }
        if (adaptersError)
            return adaptersError;
        out = adapterList;
        return 0;
    }
    std::uint32_t luidToGuid(std::uint64_t luid, win::Guid& guid) override
    {
        if (unconvertibleLuids.count(luid))
            return 87;
        guid = {};
        guid.bytes[0] = static_cast<std::uint8_t>(luid);
        return 0;
    }
    std::uint32_t getInterfaceDnsSettings(const win::Guid& guid, win::DnsInterfaceSettings& settings) override
    {
        if (unreadable.count(luidOf(guid)))
            return 1168;
        settings = {};
        if (const auto found = nameServers.find(luidOf(guid)); found != nameServers.end())
            settings.nameServer = found->second;
        return 0;
    }
    std::uint32_t setInterfaceDnsSettings(const win::Guid& guid, const std::wstring& nameServer) override
    {
        if (refusing.count(luidOf(guid)))
            return 5;
        written.emplace_back(luidOf(guid), nameServer);
        if (nameServer.empty())
            nameServers.erase(luidOf(guid));
        else
            nameServers[luidOf(guid)] = nameServer;
        return 0;
    }
    std::uint32_t networkDnsServers(std::vector<std::string>& out) override
    {
        if (networkError)
            return networkError;
        out = networkServers;
        return 0;
    }
    bool dohSupported() const override { return doh; }
};

// Sends nothing: each query to an address takes the next answer time of that address's list
// (nothing, or an empty list: silence) and reports it from the event loop, as an answer would.
class FakeDnsPinger : public DnsPinger {
public:
    using DnsPinger::DnsPinger;
    std::map<QString, std::deque<int>> answers;
    std::vector<QString> targets;
    std::vector<QString> queryNames;

    void ping(const QHostAddress& server, std::chrono::milliseconds) override
    {
        targets.push_back(server.toString());
        queryNames.push_back(queryName);
        auto& list = answers[server.toString()];
        if (list.empty())
            return;
        const int rtt = list.front();
        list.pop_front();
        QTimer::singleShot(0, this, [this, server, rtt] { Q_EMIT dnsReply(server, true, rtt); });
    }
};

} // namespace testsupport
