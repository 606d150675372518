// The traffic shaper's flow-control calls. The stand-in shapes nothing: it keeps the limits, the
// contexts' nesting, the endpoints' handles and the byte counts that the statistics call reports.
#include "driver.h"

namespace nfapi::detail {

[[gnu::hot]] void Driver::count(std::uint32_t flowCtl, std::size_t bytes, bool outbound)
{
    // Handles start at 1: a socket without flow control counts nowhere, and takes no lock.
    if (flowCtl == 0)
        return;
    std::lock_guard lock(tableMutex);
    if (const auto it = flowCtls.find(flowCtl); it != flowCtls.end())
        (outbound ? it->second.stat.outBytes : it->second.stat.inBytes) += bytes;
}

NF_STATUS Driver::addFlowCtl(const NF_FLOWCTL_DATA& data, std::uint32_t& handle)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    handle = nextFlowCtl++;
    flowCtls[handle].limits = data;
    return NF_STATUS_SUCCESS;
}

NF_STATUS Driver::deleteFlowCtl(std::uint32_t handle)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    // 0 discards every context; a deleted context's endpoints pass unshaped.
    if (handle == 0)
        flowCtls.clear();
    else if (!flowCtls.erase(handle))
        return NF_STATUS_FAIL;
    for (auto& [id, flow] : tcpFlows)
        if (handle == 0 || flow->flowCtl == handle)
            flow->flowCtl = 0;
    for (auto& [id, socket] : udpSockets)
        if (handle == 0 || socket->flowCtl == handle)
            socket->flowCtl = 0;
    for (auto& [other, context] : flowCtls)
        if (context.queue.parentHandle == handle)
            context.queue.parentHandle = 0;
    return NF_STATUS_SUCCESS;
}

NF_STATUS Driver::modifyFlowCtl(std::uint32_t handle, const NF_FLOWCTL_DATA& data)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    const auto it = flowCtls.find(handle);
    if (it == flowCtls.end())
        return NF_STATUS_FAIL;
    it->second.limits = data;
    return NF_STATUS_SUCCESS;
}

NF_STATUS Driver::setEndpointFlowCtl(ENDPOINT_ID id, std::uint32_t handle, bool tcp)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    if (handle != 0 && !flowCtls.contains(handle))
        return NF_STATUS_FAIL;
    if (tcp) {
        const auto it = tcpFlows.find(id);
        if (it == tcpFlows.end())
            return NF_STATUS_INVALID_ENDPOINT_ID;
        it->second->flowCtl = handle;
    } else {
        const auto it = udpSockets.find(id);
        if (it == udpSockets.end())
            return NF_STATUS_INVALID_ENDPOINT_ID;
        it->second->flowCtl = handle;
    }
    return NF_STATUS_SUCCESS;
}

NF_STATUS Driver::setFlowCtlQueueParams(std::uint32_t handle, const NF_FCQUEUE_PARAMS& params)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    const auto it = flowCtls.find(handle);
    if (it == flowCtls.end())
        return NF_STATUS_FAIL;
    // The enclosing context must exist, and nesting must not come back to this context.
    for (auto parent = params.parentHandle; parent != 0;) {
        const auto enclosing = flowCtls.find(parent);
        if (parent == handle || enclosing == flowCtls.end())
            return NF_STATUS_FAIL;
        parent = enclosing->second.queue.parentHandle;
    }
    it->second.queue = params;
    return NF_STATUS_SUCCESS;
}

NF_STATUS Driver::flowCtlStat(std::uint32_t handle, NF_FLOWCTL_STAT& stat)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    const auto it = flowCtls.find(handle);
    if (it == flowCtls.end())
        return NF_STATUS_FAIL;
    stat = it->second.stat;
    return NF_STATUS_SUCCESS;
}

} // namespace nfapi::detail
