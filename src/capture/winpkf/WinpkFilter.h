#pragma once

#include <ndisapi/ndisapi.h>

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class WinpkFilterAdapter;

// The usable adapters of one enumeration, in the driver's order; the objects belong to their
// `WinpkFilter` (QObject children), not to the list.
using Adapters = QList<WinpkFilterAdapter*>;

// Opens the frame driver's instance for one run of the packet thread and lists the adapters
// bound to TCP/IP, putting each usable one into tunnel mode. Packet-thread only.
class WinpkFilter : public QObject {
public:
    static constexpr const wchar_t* instanceName = L"NDBREVNO";

    explicit WinpkFilter(QObject* parent = nullptr);
    ~WinpkFilter() override;

    std::shared_ptr<ndisapi::CNdisApi> api() const { return ndisApi; }
    // Fresh adapter objects on every call; earlier ones stay children until this object goes.
    Adapters adapters();
    // The last failure's text; later successes leave it.
    QString errorText() const { return error; }
    void releaseApi() { ndisApi.reset(); }

private:
    QString error;
    std::shared_ptr<ndisapi::CNdisApi> ndisApi;
};

// One adapter in tunnel mode: its packet event is registered with the driver. Destroying it
// takes it out of tunnel mode again (when the driver is still reachable).
class WinpkFilterAdapter : public QObject {
public:
    using MacAddress = std::array<std::uint8_t, 6>;

    explicit WinpkFilterAdapter(WinpkFilter* parent);
    ~WinpkFilterAdapter() override;

    bool init(const MacAddress& mac, ndisapi::ADAPTER_HANDLE handle, std::uint32_t mode);
    void close();

    ndisapi::ADAPTER_HANDLE handle() const { return adapterHandle; }
    const MacAddress& macAddress() const { return mac; }
    ndisapi::Event* packetEvent() const { return event.get(); }
    QString errorText() const { return error; }

private:
    std::weak_ptr<ndisapi::CNdisApi> api;
    MacAddress mac {};
    QString error;
    ndisapi::ADAPTER_HANDLE adapterHandle = nullptr;
    std::shared_ptr<ndisapi::Event> event;
    bool released = false;
};
