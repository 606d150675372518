#include "shaper/FlowControl.h"

namespace {

class NfFlowControl final : public FlowControl {
public:
    nfapi::NF_STATUS add(const nfapi::NF_FLOWCTL_DATA& data, std::uint32_t& handle) override
    {
        return nfapi::nf_addFlowCtl(&data, &handle);
    }
    nfapi::NF_STATUS setQueueParams(std::uint32_t handle, const nfapi::NF_FCQUEUE_PARAMS& params) override
    {
        return nfapi::nf_setFlowCtlQueueParams(handle, &params);
    }
    nfapi::NF_STATUS modify(std::uint32_t handle, const nfapi::NF_FLOWCTL_DATA& data) override
    {
        return nfapi::nf_modifyFlowCtl(handle, &data);
    }
    nfapi::NF_STATUS setTcp(std::uint64_t endpointId, std::uint32_t handle) override
    {
        return nfapi::nf_setTCPFlowCtl(endpointId, handle);
    }
    nfapi::NF_STATUS setUdp(std::uint64_t endpointId, std::uint32_t handle) override
    {
        return nfapi::nf_setUDPFlowCtl(endpointId, handle);
    }
    nfapi::NF_STATUS remove(std::uint32_t handle) override { return nfapi::nf_deleteFlowCtl(handle); }
    nfapi::NF_STATUS stat(std::uint32_t handle, nfapi::NF_FLOWCTL_STAT& stat) override
    {
        return nfapi::nf_getFlowCtlStat(handle, &stat);
    }
};

} // namespace

std::shared_ptr<FlowControl> systemFlowControl()
{
    return std::make_shared<NfFlowControl>();
}
