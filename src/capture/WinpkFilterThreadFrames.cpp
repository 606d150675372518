// The WinpkFilter back-end's packet thread: the driver, the filter table, the adapters' events
// and the batches of frames read and sent on.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/packet/MacAddress.h"
#include "capture/winpkf/FirewallDetector.h"
#include "capture/winpkf/FrameBatch.h"
#include "capture/winpkf/PacketFilterTable.h"
#include "capture/winpkf/WinpkFilter.h"
#include "proxy/redirection/RequestedDestinationTable.h"

#include <ndisapi/ndisapi.h>

#include <QCoreApplication>

#include <cerrno>
#include <exception>
#include <utility>

namespace {

// Sets the finished flag and wakes the stop sequence however the body ends.
class PacketThreadFinish {
public:
    PacketThreadFinish(std::mutex& mutex, std::condition_variable& condition, bool& finished)
        : mutex(mutex)
        , condition(condition)
        , finished(finished)
    {
    }
    ~PacketThreadFinish()
    {
        std::lock_guard lock(mutex);
        finished = true;
        condition.notify_all();
    }

private:
    std::mutex& mutex;
    std::condition_variable& condition;
    bool& finished;
};

std::uint16_t frameEtherType(const ndisapi::INTERMEDIATE_BUFFER& frame)
{
    if (frame.length < 14)
        return 0;
    return std::uint16_t((frame.buffer[12] << 8) | frame.buffer[13]);
}

} // namespace

bool WinpkFilterThread::update_packet_filter_table(const ndisapi::CNdisApi& api)
{
    const std::uint32_t dnsOverride = dns_override_address.load();
    LOG(debug, dnsOverride != 0 ? "[Proxy] Enable DnsOverride rules" : "[Proxy] Disable DnsOverride rules");
    const bool keep192168 = context.hasOption("dont-ignore-19216800");
    if (keep192168)
        LOG(debug, "[Proxy] Do not ignore 192.168.0.0/16");
    const int result = installPacketFilterTable(api, buildPacketFilterTable(dnsOverride, !keep192168));
    tcp_requested_destinations = dnsOverride != 0 ? std::make_unique<RequestedDestinationTable>() : nullptr;
    if (!result)
        LOG(error, "[Proxy] Cannot set packet filter table");
    return result != 0;
}

void WinpkFilterThread::post_firewall_detector(
    const std::shared_ptr<ndisapi::CNdisApi>& api, const QList<WinpkFilterAdapter*>& adapters)
{
    // The adapter objects stay with the packet thread: the detector gets copies of what it uses.
    std::vector<FirewallDetector::AdapterRef> refs;
    for (const WinpkFilterAdapter* adapter : adapters)
        refs.push_back({ adapter->macAddress(), adapter->handle() });
    const auto [host, port] = context.firewallTestHost();
    // Queued to the engine's own (GUI) thread, and dropped with the engine when it is gone first.
    QMetaObject::invokeMethod(
        this,
        [this, api, refs = std::move(refs), host = host, port = port] {
            if (firewall_detector)
                return;
            firewall_detector = new FirewallDetector(local_tcp_port_v4(), local_server_reply);
            connect(firewall_detector, &FirewallDetector::firewall_detected, this,
                [this] { Q_EMIT specific_error_occurred(ProxyErrorCode::FirewallBlocked); });
            firewall_detector->start(api, host, port, refs);
        },
        Qt::QueuedConnection);
}

void WinpkFilterThread::run_winpktfilter()
{
    const PacketThreadFinish finish(finish_mutex, finish_condition, packet_thread_finished);
    // A body that ends on a failure would leave the engine "running" with nothing capturing:
    // it asks for the stop itself, so `stopped` tells the proxy.
    struct StopOnFailure {
        WinpkFilterThread& engine;
        ~StopOnFailure()
        {
            if (!engine.stop_requested.load())
                engine.stop(false);
        }
    } stopOnFailure { *this };
    try {
        WinpkFilter filter;
        const std::shared_ptr<ndisapi::CNdisApi> api = filter.api();
        if (!api) {
            Q_EMIT generic_error_occurred(QStringLiteral("WinpkFilter API is not available"));
            return;
        }
        if (!api->IsDriverLoaded()) {
            LOG(error, "[winpkf_thread] WinpkFilter driver is not loaded");
            Q_EMIT specific_error_occurred(ProxyErrorCode::DriverNotLoaded);
            return;
        }
        LOG(debug, (makeFormat("[Proxy] Driver version: %08X") % api->GetVersion()).str());
        auto listChanged = std::make_shared<ndisapi::Event>();
        if (!listChanged->valid() || !api->SetAdapterListChangeEvent(listChanged)) {
            Q_EMIT generic_error_occurred(QStringLiteral("Cannot subscribe to network adapter list changed event"));
            return;
        }
        if (!update_packet_filter_table(*api)) {
            Q_EMIT generic_error_occurred(QStringLiteral("Cannot update filter rules"));
            return;
        }
        LOG(debug, "[Proxy] Enter: WinpkFilter thread");
        struct LeaveLog {
            ~LeaveLog() { LOG(debug, "[Proxy] Leave: WinpkFilter thread"); }
        } leaveLog;
        {
            std::lock_guard lock(stop_event_mutex);
            stop_event = std::make_shared<ndisapi::Event>();
        }

        bool detectorPosted = false;
        while (!stop_requested.load()) {
            const Adapters adapters = filter.adapters();
            if (adapters.isEmpty()) {
                LOG(error, "[Proxy] No adapters found: " + filter.errorText().toStdString());
                return;
            }
            if (!std::exchange(detectorPosted, true))
                post_firewall_detector(api, adapters);
            std::vector<ndisapi::Event*> waitArray { listChanged.get(), stop_event.get() };
            for (WinpkFilterAdapter* adapter : adapters)
                waitArray.push_back(adapter->packetEvent());

            FrameReadBatch readBatch;
            FrameSendBatch stackBatch(FrameSendBatch::ToStack);
            FrameSendBatch adapterBatch(FrameSendBatch::ToAdapter);
            bool enumerateAgain = false;
            while (!enumerateAgain && !stop_requested.load()) {
                if (dns_override_changed.exchange(false)) {
                    LOG(info, "[Proxy] DnsOverride changed, updating rules");
                    update_packet_filter_table(*api);
                }
                const int signalled = ndisapi::waitForAny(waitArray.data(), waitArray.size());
                if (signalled == 0) {
                    LOG(debug, "[Proxy] Received notification about network adapters list changing");
                    listChanged->reset();
                    enumerateAgain = true;
                } else if (signalled == 1) {
                    return;
                } else if (signalled >= 2) {
                    WinpkFilterAdapter* adapter = adapters[signalled - 2];
                    adapter->packetEvent()->reset();
                    while (!stop_requested.load()) {
                        if (!readBatch.read(*api, adapter->handle()) || readBatch.count() == 0)
                            break;
                        std::optional<std::chrono::steady_clock::time_point> readTime;
                        if (Log::exists())
                            readTime = std::chrono::steady_clock::now();
                        for (std::uint32_t i = 0; i < readBatch.count(); ++i) {
                            ndisapi::INTERMEDIATE_BUFFER& frame = readBatch.frame(i);
                            frames_read_count.fetch_add(1);
                            const std::uint16_t etherType = frameEtherType(frame);
                            const bool ip = etherType == 0x0800 || etherType == 0x86DD;
                            const ndisapi::ETH_REQUEST request { adapter->handle(), { &frame } };
                            bool handled = false;
                            try {
                                if (ip && frame.deviceFlags == ndisapi::PACKET_FLAG_ON_SEND)
                                    handled = process_outbound_frame(*api, request, stackBatch, readTime);
                                else if (ip && frame.deviceFlags == ndisapi::PACKET_FLAG_ON_RECEIVE)
                                    handled = process_inbound_frame(*api, request);
                            } catch (const std::exception& error) {
                                LOG(error, std::string("[Proxy] Cannot process frame: ") + error.what());
                                handled = false;
                            }
                            if (!handled) {
                                (frame.deviceFlags == ndisapi::PACKET_FLAG_ON_SEND ? adapterBatch : stackBatch)
                                    .enqueue(&frame);
                            }
                        }
                        adapterBatch.flush(*api, adapter->handle());
                        stackBatch.flush(*api, adapter->handle());
                    }
                } else if (signalled == ndisapi::waitFailed) {
                    const int code = errno;
                    LOG(error, "Cannot wait for adapter events: error " + std::to_string(code));
                    auto* application = QCoreApplication::instance();
                    if (application) {
                        QMetaObject::invokeMethod(
                            application,
                            [&context = context, code] {
                                context.showError(QCoreApplication::translate("WinpkFilterThread", "Error"),
                                    QStringLiteral("[winpkf_thread] Cannot wait for adapter events: error %1")
                                        .arg(code));
                            },
                            Qt::QueuedConnection);
                    }
                    return;
                }
            }
        }
    } catch (const std::exception& error) {
        LOG(error, std::string("[Proxy] WinpkFilter thread interrupted: ") + error.what());
    }
}
