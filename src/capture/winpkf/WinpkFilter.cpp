#include "capture/winpkf/WinpkFilter.h"

#include "app/log/Log.h"
#include "capture/packet/MacAddress.h"

#include <algorithm>
#include <cstring>

WinpkFilter::WinpkFilter(QObject* parent)
    : QObject(parent)
    , ndisApi(std::make_shared<ndisapi::CNdisApi>(instanceName))
{
}

WinpkFilter::~WinpkFilter()
{
    ndisApi.reset();
}

Adapters WinpkFilter::adapters()
{
    Adapters result;
    // About 9 kB: kept off the packet thread's stack.
    auto list = std::make_unique<ndisapi::TCP_AdapterList>();
    if (!ndisApi || !ndisApi->GetTcpipBoundAdaptersInfo(list.get())) {
        error = QStringLiteral("Cannot enumerate network adapters");
        return result;
    }
    const std::uint32_t count = std::min<std::uint32_t>(list->adapterCount, ndisapi::ADAPTER_LIST_SIZE);
    LOG(debug, makeFormat("[Proxy] Found %1% network adapters") % count);
    for (std::uint32_t i = 0; i < count; ++i) {
        WinpkFilterAdapter::MacAddress mac;
        std::memcpy(mac.data(), list->currentAddress[i], mac.size());
        const std::string name(list->adapterName[i], strnlen(list->adapterName[i], ndisapi::ADAPTER_NAME_SIZE));
        LOG(debug,
            makeFormat("[Proxy] Network adapter %1%: [%2%] [%3%] [MTU=%4%]") % i % name % macAddressToString(mac)
                % list->mtu[i]);
        if (std::all_of(mac.begin(), mac.end(), [](std::uint8_t byte) { return byte == 0; })) {
            LOG(debug, makeFormat("[Proxy] Network adapter %1% won't be processed because MAC is not configured") % i);
            continue;
        }
        auto* adapter = new WinpkFilterAdapter(this);
        if (adapter->init(
                mac, list->adapterHandle[i], ndisapi::MSTCP_FLAG_SENT_TUNNEL | ndisapi::MSTCP_FLAG_RECV_TUNNEL))
            result.append(adapter);
        else
            LOG(error,
                "Cannot initialize adapter " + macAddressToString(mac) + " : " + adapter->errorText().toStdString());
    }
    return result;
}

WinpkFilterAdapter::WinpkFilterAdapter(WinpkFilter* parent)
    : QObject(parent)
    , api(parent->api())
{
}

WinpkFilterAdapter::~WinpkFilterAdapter()
{
    close();
}

bool WinpkFilterAdapter::init(const MacAddress& address, ndisapi::ADAPTER_HANDLE handle, std::uint32_t mode)
{
    adapterHandle = handle;
    mac = address;
    event = std::make_shared<ndisapi::Event>();
    if (!event->valid()) {
        event.reset();
        error = QStringLiteral("Cannot create notification event");
        return false;
    }
    const auto driver = api.lock();
    if (!driver) {
        error = QStringLiteral("WinpkFilter API is not available");
        return false;
    }
    if (!driver->SetPacketEvent(handle, event)) {
        error = QStringLiteral("Cannot set notification event");
        return false;
    }
    const ndisapi::ADAPTER_MODE adapterMode { handle, mode };
    if (!driver->SetAdapterMode(&adapterMode)) {
        error = QStringLiteral("Cannot set mode adapter mode");
        return false;
    }
    return true;
}

void WinpkFilterAdapter::close()
{
    const auto driver = api.lock();
    if (event) {
        if (driver)
            driver->SetPacketEvent(adapterHandle, nullptr);
        event.reset();
    }
    if (!released) {
        if (driver) {
            const ndisapi::ADAPTER_MODE plain { adapterHandle, 0 };
            driver->SetAdapterMode(&plain);
            driver->FlushAdapterPacketQueue(adapterHandle);
        }
        released = true;
    }
}
