#include "ndisapi/driver.h"
#include "ndisapi/ndisapi.h"

#include "filter.h"

#include <cstring>

namespace ndisapi {

CNdisApi::CNdisApi(const std::wstring& instanceName)
    : driver(Driver::find(instanceName))
{
}

CNdisApi::~CNdisApi()
{
    if (driver)
        driver->release(this);
}

int CNdisApi::IsDriverLoaded() const
{
    return driver ? 1 : 0;
}

std::uint32_t CNdisApi::GetVersion() const
{
    return driver ? standInDriverVersion : 0;
}

int CNdisApi::GetTcpipBoundAdaptersInfo(TCP_AdapterList* list) const
{
    if (!driver || list == nullptr || !driver->enter(Call::GetTcpipBoundAdaptersInfo))
        return 0;
    driver->adapterList(*list);
    return 1;
}

int CNdisApi::SetAdapterMode(const ADAPTER_MODE* mode) const
{
    if (!driver || mode == nullptr || !driver->enter(Call::SetAdapterMode))
        return 0;
    return driver->setAdapterMode(mode->adapter, mode->flags, this) ? 1 : 0;
}

int CNdisApi::SetPacketEvent(ADAPTER_HANDLE adapter, std::shared_ptr<Event> event) const
{
    if (!driver || !driver->enter(Call::SetPacketEvent))
        return 0;
    return driver->setPacketEvent(adapter, std::move(event)) ? 1 : 0;
}

int CNdisApi::SetAdapterListChangeEvent(std::shared_ptr<Event> event) const
{
    if (!driver || !driver->enter(Call::SetAdapterListChangeEvent))
        return 0;
    driver->setAdapterListChangeEvent(std::move(event));
    return 1;
}

int CNdisApi::FlushAdapterPacketQueue(ADAPTER_HANDLE adapter) const
{
    if (!driver || !driver->enter(Call::FlushAdapterPacketQueue))
        return 0;
    return driver->flush(adapter) ? 1 : 0;
}

int CNdisApi::SetPacketFilterTable(const STATIC_FILTER_TABLE* table) const
{
    if (!driver || table == nullptr || !driver->enter(Call::SetPacketFilterTable))
        return 0;
    driver->setFilterTable(std::vector<STATIC_FILTER>(table->entries, table->entries + table->tableSize));
    return 1;
}

int CNdisApi::ReadPackets(ETH_M_REQUEST* request) const
{
    if (!driver || request == nullptr || !driver->enter(Call::ReadPackets))
        return 0;
    request->packetsSuccess = 0;
    while (request->packetsSuccess < request->packetsNumber) {
        INTERMEDIATE_BUFFER* buffer = request->packets[request->packetsSuccess].buffer;
        if (buffer == nullptr || !driver->read(request->adapter, buffer))
            break;
        ++request->packetsSuccess;
    }
    return 1;
}

int CNdisApi::SendPacketsToAdapter(const ETH_M_REQUEST* request) const
{
    if (!driver || request == nullptr || !driver->enter(Call::SendToAdapter))
        return 0;
    bool all = true;
    for (std::uint32_t i = 0; i < request->packetsNumber; ++i)
        all = driver->sendToWire(request->adapter, request->packets[i].buffer) && all;
    return all ? 1 : 0;
}

int CNdisApi::SendPacketsToMstcp(const ETH_M_REQUEST* request) const
{
    if (!driver || request == nullptr || !driver->enter(Call::SendToMstcp))
        return 0;
    bool all = true;
    for (std::uint32_t i = 0; i < request->packetsNumber; ++i)
        all = driver->sendToStack(request->adapter, request->packets[i].buffer) && all;
    return all ? 1 : 0;
}

int CNdisApi::SendPacketToAdapter(const ETH_REQUEST* request) const
{
    if (!driver || request == nullptr || !driver->enter(Call::SendToAdapter))
        return 0;
    return driver->sendToWire(request->adapter, request->packet.buffer) ? 1 : 0;
}

int CNdisApi::SendPacketToMstcp(const ETH_REQUEST* request) const
{
    if (!driver || request == nullptr || !driver->enter(Call::SendToMstcp))
        return 0;
    return driver->sendToStack(request->adapter, request->packet.buffer) ? 1 : 0;
}

namespace {

std::uint32_t ipv4PseudoSum(const std::uint8_t* ip, std::uint8_t protocol, std::size_t length)
{
    std::uint32_t sum = 0;
    for (int i = 12; i < 20; i += 2)
        sum += std::uint32_t((ip[i] << 8) | ip[i + 1]);
    return sum + protocol + std::uint32_t(length);
}

int recalculateTransport(INTERMEDIATE_BUFFER* frame, std::uint8_t protocol, std::size_t checksumAt)
{
    detail::Ipv4Parts parts;
    if (frame == nullptr || !detail::ipv4Parts(frame->buffer, frame->length, parts) || parts.ip[9] != protocol)
        return 0;
    std::uint8_t* segment = parts.ip + parts.headerLength;
    const std::size_t length = parts.totalLength - parts.headerLength;
    if (length < checksumAt + 2)
        return 0;
    segment[checksumAt] = segment[checksumAt + 1] = 0;
    std::uint16_t sum = detail::internetChecksum(segment, length, ipv4PseudoSum(parts.ip, protocol, length));
    if (protocol == 17 && sum == 0)
        sum = 0xFFFF; // zero would mean "no checksum"
    segment[checksumAt] = std::uint8_t(sum >> 8);
    segment[checksumAt + 1] = std::uint8_t(sum);
    return 1;
}

} // namespace

int CNdisApi::RecalculateIPChecksum(INTERMEDIATE_BUFFER* frame)
{
    detail::Ipv4Parts parts;
    if (frame == nullptr || !detail::ipv4Parts(frame->buffer, frame->length, parts))
        return 0;
    parts.ip[10] = parts.ip[11] = 0;
    const std::uint16_t sum = detail::internetChecksum(parts.ip, parts.headerLength, 0);
    parts.ip[10] = std::uint8_t(sum >> 8);
    parts.ip[11] = std::uint8_t(sum);
    return 1;
}

int CNdisApi::RecalculateTCPChecksum(INTERMEDIATE_BUFFER* frame)
{
    return recalculateTransport(frame, 6, 16);
}

int CNdisApi::RecalculateUDPChecksum(INTERMEDIATE_BUFFER* frame)
{
    return recalculateTransport(frame, 17, 6);
}

} // namespace ndisapi
