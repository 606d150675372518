#include "routes/network/Datacenter.h"

#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// More subnets than this in one datacenter means the record is damaged, not large.
constexpr std::uint64_t subnetLimit = 1u << 16;
constexpr std::size_t payloadLimit = 64 * 1024;

QString recordText(const libbrevano::Text& text)
{
    return text.data && text.size ? QString::fromUtf8(text.data, static_cast<qsizetype>(text.size)) : QString();
}

} // namespace

std::vector<libbrevano::BridgeServerID> Datacenter::bridgeServerIds() const
{
    std::lock_guard lock(listMutex);
    return bridges;
}

void Datacenter::setBridgeServerIds(std::vector<libbrevano::BridgeServerID> ids)
{
    std::lock_guard lock(listMutex);
    bridges = std::move(ids);
}

std::vector<libbrevano::Ping> Datacenter::remotePings() const
{
    std::lock_guard lock(listMutex);
    return pings;
}

void Datacenter::setRemotePings(std::vector<libbrevano::Ping> values)
{
    std::lock_guard lock(listMutex);
    pings = std::move(values);
}

Datacenter::Latencies Datacenter::latencies() const
{
    return *fsLatencies.load();
}

void Datacenter::setLatencies(Latencies values)
{
    fsLatencies.store(std::make_shared<const Latencies>(std::move(values)));
}

void insertDatacenter(Datacenters& datacenters, const libbrevano::DatacenterRecord& record)
{
    const std::string which = "Datacenter #" + std::to_string(record.id);
    if (record.subnet_count > subnetLimit)
        throw std::invalid_argument(which + " has an implausible subnet count " + std::to_string(record.subnet_count));
    if (record.subnet_count && !record.subnets)
        throw std::invalid_argument(
            which + " has " + std::to_string(record.subnet_count) + " subnets but no subnet list");
    if (record.latency_payload_size > payloadLimit)
        throw std::invalid_argument(which + " has an implausible latency payload size");
    if (record.latency_payload_size && !record.latency_payload)
        throw std::invalid_argument(which + " has a latency payload size but no payload");

    auto datacenter = std::make_shared<Datacenter>();
    datacenter->id = record.id;
    datacenter->cityId = record.city_id;
    datacenter->name = recordText(record.name);
    datacenter->lowestAddress = 0xffffffffu;
    datacenter->highestAddress = 0;
    datacenter->subnets.reserve(static_cast<std::size_t>(record.subnet_count));
    for (std::uint64_t i = 0; i < record.subnet_count; ++i) {
        const Datacenter::Subnet subnet { record.subnets[i].mask, record.subnets[i].address };
        datacenter->subnets.push_back(subnet);
        // An all-ones mask with address 0 matches every address inside the range the other
        // entries give (the capture's rule); it opens the range only down to 0, not to the whole
        // space.
        datacenter->lowestAddress = std::min(datacenter->lowestAddress, subnet.address);
        datacenter->highestAddress = std::max(datacenter->highestAddress, subnet.address + ~subnet.mask);
    }
    datacenter->latencyAddress = boost::endian::native_to_big(record.latency_address);
    datacenter->latencyProtocol = record.latency_protocol;
    datacenter->latencyPort = record.latency_port;
    if (record.latency_payload_size)
        datacenter->latencyPayload.assign(record.latency_payload, record.latency_payload + record.latency_payload_size);
    datacenters[record.id] = std::move(datacenter);
}
