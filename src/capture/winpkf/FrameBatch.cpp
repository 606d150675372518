#include "capture/winpkf/FrameBatch.h"

#include <cstring>
#include <stdexcept>

namespace {

ndisapi::ETH_M_REQUEST* requestIn(std::vector<std::uint8_t>& storage)
{
    if (storage.empty())
        throw std::logic_error("Not initialized");
    return reinterpret_cast<ndisapi::ETH_M_REQUEST*>(storage.data());
}

} // namespace

FrameReadBatch::FrameReadBatch()
    : storage(ndisapi::ethMRequestSize(slots))
    , buffers(new ndisapi::INTERMEDIATE_BUFFER[slots]())
{
    auto* req = request();
    req->packetsNumber = slots;
    for (std::uint32_t i = 0; i < slots; ++i)
        req->packets[i].buffer = &buffers[i];
}

ndisapi::ETH_M_REQUEST* FrameReadBatch::request()
{
    return requestIn(storage);
}

bool FrameReadBatch::read(const ndisapi::CNdisApi& api, ndisapi::ADAPTER_HANDLE adapter)
{
    auto* req = request();
    req->adapter = adapter;
    req->packetsNumber = slots;
    req->packetsSuccess = 0;
    if (api.ReadPackets(req))
        return true;
    req->packetsSuccess = 0;
    return false;
}

std::uint32_t FrameReadBatch::count() const
{
    return const_cast<FrameReadBatch*>(this)->request()->packetsSuccess;
}

ndisapi::INTERMEDIATE_BUFFER& FrameReadBatch::frame(std::uint32_t index)
{
    auto* req = request();
    if (index >= req->packetsSuccess)
        throw std::logic_error("No such packet (out of range)");
    return *req->packets[index].buffer;
}

FrameSendBatch::FrameSendBatch(Destination destination)
    : target(destination)
    , storage(ndisapi::ethMRequestSize(capacity))
{
}

ndisapi::ETH_M_REQUEST* FrameSendBatch::request()
{
    return requestIn(storage);
}

const ndisapi::ETH_M_REQUEST* FrameSendBatch::request() const
{
    return const_cast<FrameSendBatch*>(this)->request();
}

std::uint32_t FrameSendBatch::size() const
{
    return request()->packetsNumber;
}

void FrameSendBatch::enqueue(ndisapi::INTERMEDIATE_BUFFER* frame)
{
    auto* req = request();
    if (req->packetsNumber >= capacity)
        throw std::runtime_error("No free space in the buffer to enqueue packet");
    req->packets[req->packetsNumber++].buffer = frame;
}

int FrameSendBatch::flush(const ndisapi::CNdisApi& api, ndisapi::ADAPTER_HANDLE adapter)
{
    auto* req = request();
    if (req->packetsNumber == 0)
        return 1;
    req->adapter = adapter;
    const int result = target == ToStack ? api.SendPacketsToMstcp(req) : api.SendPacketsToAdapter(req);
    req->packetsNumber = 0;
    return result;
}
