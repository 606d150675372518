// The nf_ functions: thin calls into the driver core.

#include "driver.h"
#include "text.h"

#include <nfapi/nfapi.h>

namespace nfapi {

using detail::Driver;

NF_STATUS nf_init(const char* driverName, NF_EventHandler* pHandler)
{
    if (!driverName || !*driverName)
        return NF_STATUS_FAIL;
    return Driver::instance().init(pHandler);
}

void nf_free()
{
    Driver::instance().free();
}

NF_STATUS nf_setRulesEx(const NF_RULE_EX* pRules, int count)
{
    return Driver::instance().setRules(pRules, count);
}

void nf_setIPEventHandler(NF_IPEventHandler* pHandler)
{
    Driver::instance().setIpHandler(pHandler);
}

NF_STATUS nf_udpPostSend(ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, PNF_UDP_OPTIONS)
{
    return Driver::instance().postSend(id, remoteAddress, buf, len);
}

[[gnu::hot]] NF_STATUS nf_udpPostReceive(
    ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, PNF_UDP_OPTIONS)
{
    return Driver::instance().postReceive(id, remoteAddress, buf, len);
}

NF_STATUS nf_udpDisableFiltering(ENDPOINT_ID id)
{
    return Driver::instance().setUdpFiltering(id, false);
}

NF_STATUS nf_udpEnableFiltering(ENDPOINT_ID id)
{
    return Driver::instance().setUdpFiltering(id, true);
}

NF_STATUS nf_udpAddRemoteAddrRule(ENDPOINT_ID id, const NF_UDP_REMOTE_ADDR_RULE* pRule)
{
    if (!pRule)
        return NF_STATUS_FAIL;
    return Driver::instance().addRemoteAddrRule(id, *pRule);
}

int nf_getProcessNameFromKernel(std::uint32_t processId, wchar_t* buf, std::uint32_t len)
{
    std::string path;
    if (!buf || len == 0 || !Driver::instance().processImagePath(processId, path))
        return 0;
    const auto wide = detail::utf8ToWide(path);
    if (wide.size() + 1 > len)
        return 0;
    std::copy(wide.begin(), wide.end(), buf);
    buf[wide.size()] = 0;
    return 1;
}

unsigned long nf_getExtensionsVersion()
{
    return 7;
}

NF_STATUS nf_addFlowCtl(const NF_FLOWCTL_DATA* pData, std::uint32_t* pFcHandle)
{
    if (!pData || !pFcHandle)
        return NF_STATUS_FAIL;
    return Driver::instance().addFlowCtl(*pData, *pFcHandle);
}

NF_STATUS nf_deleteFlowCtl(std::uint32_t fcHandle)
{
    return Driver::instance().deleteFlowCtl(fcHandle);
}

NF_STATUS nf_modifyFlowCtl(std::uint32_t fcHandle, const NF_FLOWCTL_DATA* pData)
{
    if (!pData)
        return NF_STATUS_FAIL;
    return Driver::instance().modifyFlowCtl(fcHandle, *pData);
}

NF_STATUS nf_setTCPFlowCtl(ENDPOINT_ID id, std::uint32_t fcHandle)
{
    return Driver::instance().setEndpointFlowCtl(id, fcHandle, true);
}

NF_STATUS nf_setUDPFlowCtl(ENDPOINT_ID id, std::uint32_t fcHandle)
{
    return Driver::instance().setEndpointFlowCtl(id, fcHandle, false);
}

NF_STATUS nf_setFlowCtlQueueParams(std::uint32_t fcHandle, const NF_FCQUEUE_PARAMS* pParams)
{
    if (!pParams)
        return NF_STATUS_FAIL;
    return Driver::instance().setFlowCtlQueueParams(fcHandle, *pParams);
}

NF_STATUS nf_getFlowCtlStat(std::uint32_t fcHandle, NF_FLOWCTL_STAT* pStat)
{
    if (!pStat)
        return NF_STATUS_FAIL;
    return Driver::instance().flowCtlStat(fcHandle, *pStat);
}

} // namespace nfapi
