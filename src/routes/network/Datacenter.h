#pragma once

#include <libbrevano/records.h>
#include <libbrevano/types.h>

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

// One datacenter of the service: where it is, which addresses it owns, how its latency is
// measured, and the lists the sign-in, the remote pings and the latency delivery keep up to date.
//
// Threads: the plain fields are set once, when the record arrives on the I/O thread, before the
// datacenter is published; afterwards they are only read. The lists are replaced whole, on
// the I/O thread, while other threads may read them: readers get a copy, never a list being
// replaced.
class Datacenter {
public:
    struct Subnet {
        std::uint32_t mask = 0; // host order
        std::uint32_t address = 0; // host order
    };

    libbrevano::DatacenterID id = 0;
    libbrevano::CityID cityId = 0;
    QString name;
    std::vector<Subnet> subnets;
    // The range of addresses the subnets cover (host order, both ends included): from the lowest
    // subnet address to the highest last address of a subnet. Without subnets it is empty
    // (lowest above highest); a subnet matching every address opens it to the whole space.
    std::uint32_t lowestAddress = 0;
    std::uint32_t highestAddress = 0xffffffffu;
    // Network byte order (the first octet first in memory), as the pingers take it; 0: none.
    std::uint32_t latencyAddress = 0;
    std::uint32_t latencyProtocol = 0;
    libbrevano::Port latencyPort = 0;
    std::vector<std::uint8_t> latencyPayload;

    // The relay servers of the datacenter; empty at first.
    std::vector<libbrevano::BridgeServerID> bridgeServerIds() const;
    void setBridgeServerIds(std::vector<libbrevano::BridgeServerID> ids);

    // The service's pings from this datacenter; empty at first.
    std::vector<libbrevano::Ping> remotePings() const;
    void setRemotePings(std::vector<libbrevano::Ping> pings);

    // The service's latency (ms) from each final server to the datacenter, ascending by final
    // server; empty until the routing library delivers it. Each delivery replaces the table whole
    // through an atomic shared pointer, so a reader keeps the table it took, never a half-replaced one.
    using Latencies = std::vector<std::pair<libbrevano::FinalServerID, std::int32_t>>;
    Latencies latencies() const;
    std::shared_ptr<const Latencies> latencyTable() const { return fsLatencies.load(); }
    void setLatencies(Latencies values);

private:
    mutable std::mutex listMutex;
    std::vector<libbrevano::BridgeServerID> bridges;
    std::vector<libbrevano::Ping> pings;
    std::atomic<std::shared_ptr<const Latencies>> fsLatencies { std::make_shared<const Latencies>() };
};

// The datacenters by identifier. Held by shared pointer; a published map is not changed again.
using Datacenters = std::unordered_map<libbrevano::DatacenterID, std::shared_ptr<Datacenter>>;

// Builds a datacenter from the library's record and stores it under its identifier, replacing
// an earlier one with the same identifier. A record that is inconsistent (a subnet or payload
// count without its data, or an implausible count) throws std::invalid_argument and changes
// nothing.
void insertDatacenter(Datacenters& datacenters, const libbrevano::DatacenterRecord& record);
