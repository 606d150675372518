#pragma once

#include <nfapi/nfapi.h>

#include <cstdint>
#include <memory>

// The driver's flow control as the traffic shaper uses it: contexts with limits, nested through
// their queue parameters, endpoints attached to them and byte counters read back. This machine's
// is the NetFilter stand-in (`systemFlowControl`); tests hand the shaper a recording one.
//
// What the shaper relies on: a limit of 0 is no limit; `add` gives a non-zero handle on success;
// attaching an endpoint to handle 0 detaches it; `remove(0)` discards every context; the counters
// of a context only grow. Any thread; every call returns the driver's status.
class FlowControl {
public:
    virtual ~FlowControl() = default;

    virtual nfapi::NF_STATUS add(const nfapi::NF_FLOWCTL_DATA& data, std::uint32_t& handle) = 0;
    virtual nfapi::NF_STATUS setQueueParams(std::uint32_t handle, const nfapi::NF_FCQUEUE_PARAMS& params) = 0;
    virtual nfapi::NF_STATUS modify(std::uint32_t handle, const nfapi::NF_FLOWCTL_DATA& data) = 0;
    virtual nfapi::NF_STATUS setTcp(std::uint64_t endpointId, std::uint32_t handle) = 0;
    virtual nfapi::NF_STATUS setUdp(std::uint64_t endpointId, std::uint32_t handle) = 0;
    virtual nfapi::NF_STATUS remove(std::uint32_t handle) = 0;
    virtual nfapi::NF_STATUS stat(std::uint32_t handle, nfapi::NF_FLOWCTL_STAT& stat) = 0;
};

// The driver's own calls.
std::shared_ptr<FlowControl> systemFlowControl();
