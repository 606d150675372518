// The engine's construction, configuration, start and stop.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/EndpointShaper.h"
#include "capture/PacketSniffer.h"
#include "capture/winpkf/FirewallDetector.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "proxy/dns/DnsRedirector.h"
#include "proxy/redirection/RequestedDestinationTable.h"
#include "routes/network/NetworkMap.h"

#include <ndisapi/event.h>

#include <QCoreApplication>
#include <QThread>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// The registry keeps its apps by id in a hash; its order is the order of the ids.
std::vector<App*> registryOrder(const AppsRegistry& registry)
{
    std::vector<std::pair<std::int32_t, App*>> keyed;
    for (auto it = registry.apps.cbegin(); it != registry.apps.cend(); ++it)
        if (it.value())
            keyed.emplace_back(it.key(), it.value());
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<App*> apps;
    for (const auto& [key, app] : keyed)
        apps.push_back(app);
    return apps;
}

std::wstring wide(const std::u16string& text)
{
    std::wstring result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000) {
            result.push_back(wchar_t(0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00)));
            ++i;
        } else {
            result.push_back(wchar_t(c));
        }
    }
    return result;
}

// The asynchronous stops under way in the process. Never destroyed: a stop thread that outlived
// the quit's wait still finds it while the statics go.
struct StopsUnderWay {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

StopsUnderWay& stopsUnderWay()
{
    static auto* const stops = new StopsUnderWay;
    return *stops;
}

void stopBegins()
{
    auto& stops = stopsUnderWay();
    const std::lock_guard lock(stops.mutex);
    ++stops.running;
}

void stopEnded()
{
    auto& stops = stopsUnderWay();
    {
        const std::lock_guard lock(stops.mutex);
        --stops.running;
    }
    stops.ended.notify_all();
}

} // namespace

WinpkFilterThread::WinpkFilterThread(DivertDriver divertDriver, std::shared_ptr<ProtocolControlBlocks> controlBlocks)
    : own_process_id(static_cast<std::uint32_t>(::getpid()))
    , driver(divertDriver)
    , control_blocks(std::move(controlBlocks))
    , context(CaptureContext::current())
    , client_base(context.clientBase())
    , traffic_shaper(context.trafficShaper())
    , owner_cache(context.ownerTables())
    , packet_sniffer(std::make_unique<PacketSniffer>(*this, context.ownerTables()))
{
    qRegisterMetaType<ProxyConn>("ProxyConn");
    udp_packet_filters = context.udpPacketFilters();
    if (auto* registry = context.appsRegistry())
        for (App* app : registryOrder(*registry))
            game_redirectors.insert(
                game_redirectors.end(), app->m_cdn_redirectors.begin(), app->m_cdn_redirectors.end());

    recache_app_file_names();

    if (const auto map = context.networkMap()) {
        for (const auto& server : map->finalServers())
            if (server && server->supports_ipv6)
                ipv6_final_servers.push_back(server->id);
        std::sort(ipv6_final_servers.begin(), ipv6_final_servers.end());
    }

    const bool keep192168 = context.hasOption("dont-ignore-19216800");
    if (keep192168)
        LOG(debug, "[Proxy] Do not ignore 192.168.0.0/16");
    const bool keepUniqueLocal = context.hasOption("dont-ignore-fc00");
    if (keepUniqueLocal)
        LOG(debug, "[Proxy] Do not ignore fc00::/7");
    special_purpose = context.specialPurposeRanges(!keep192168, !keepUniqueLocal);
}

WinpkFilterThread::~WinpkFilterThread()
{
    joinUnlessSelf(packet_thread);
    joinUnlessSelf(stop_thread);
    // Destroyed on its own thread, so the detector goes at once; a deferred delete could not be
    // posted while the application itself is being torn down.
    if (firewall_detector) {
        if (firewall_detector->thread() == QThread::currentThread())
            delete firewall_detector.data();
        else
            firewall_detector->deleteLater();
    }
}

void WinpkFilterThread::set_local_tcp_ports(std::uint16_t ipv4Port, std::uint16_t ipv6Port)
{
    if (running.load()) {
        LOG(error, "[Proxy] Port of local TCP server must be set before thread start");
        return;
    }
    tcp_port_v4 = htons(ipv4Port);
    tcp_port_v6 = htons(ipv6Port);
}

void WinpkFilterThread::set_local_udp_port(std::uint16_t port)
{
    if (running.load() && driver == DivertDriver::WinpkFilter) {
        LOG(error, "[Proxy] Port of local UDP server must be added before thread start");
        return;
    }
    udp_port = htons(port);
}

void WinpkFilterThread::set_relay_check(RelayCheck check)
{
    if (running.load()) {
        LOG(error, "[Proxy] The relay check must be set before thread start");
        return;
    }
    relay_check = std::move(check);
}

std::uint16_t WinpkFilterThread::local_tcp_port_v4() const
{
    return ntohs(tcp_port_v4.load());
}

std::uint16_t WinpkFilterThread::local_tcp_port_v6() const
{
    return ntohs(tcp_port_v6.load());
}

std::uint16_t WinpkFilterThread::local_udp_port() const
{
    return ntohs(udp_port.load());
}

std::uint64_t WinpkFilterThread::dropped_datagrams() const
{
    if (!control_blocks)
        return dropped_datagram_count;
    std::lock_guard lock(control_blocks->queue_lock);
    return dropped_datagram_count;
}

void WinpkFilterThread::set_packet_notifications(bool on)
{
    packet_notifications = on;
    LOG(debug, std::string("[Proxy] Notifications about intercepted packets is ") + (on ? "enabled" : "disabled"));
    if (running.load() && driver == DivertDriver::NetFilter && nfsdk_started.load())
        set_nfsdk_rules();
}

bool WinpkFilterThread::start()
{
    if (running.load()) {
        LOG(warning, "[Proxy] Already started");
        return true;
    }
    if (tcp_port_v4.load() == 0) {
        Q_EMIT generic_error_occurred(QStringLiteral("Port of local TCP server is not defined"));
        return false;
    }
    if (udp_port.load() == 0 && driver == DivertDriver::WinpkFilter) {
        Q_EMIT generic_error_occurred(QStringLiteral("Port of local UDP server is not defined"));
        return false;
    }
    // The client has no traffic shaper yet: the engine runs without one and shapes nothing.
    if (!traffic_shaper)
        LOG(info, "[Proxy] Traffic shaper is not set, connections are not shaped");
    if (context.watchDnsOverride(this, [this] { on_dns_override_changed(); }))
        dns_override_address.store(context.dnsOverrideAddress());
    else
        LOG(error, "[Proxy] DnsOverride is null");

    running = true;
    if (driver == DivertDriver::NetFilter) {
        if (!start_nfsdk())
            return false;
        self = shared_from_this();
        return true;
    }
    self = shared_from_this();
    {
        std::lock_guard lock(finish_mutex);
        packet_thread_launched = true;
    }
    try {
        // The thread holds the engine, so the finish handshake never meets a destroyed object.
        joinUnlessSelf(packet_thread); // an earlier run's, already finished
        std::lock_guard lock(threads_mutex);
        packet_thread = std::thread([keep = shared_from_this()]() mutable {
            keep->run_winpktfilter();
            releaseOnOwnThread(std::move(keep));
        });
    } catch (...) {
        std::lock_guard lock(finish_mutex);
        packet_thread_launched = false;
        throw;
    }
    return true;
}

void WinpkFilterThread::stop(bool synchronous)
{
    // A synchronous stop returns only when an earlier asynchronous one has ended too.
    if (synchronous)
        joinUnlessSelf(stop_thread);
    if (!running.exchange(false))
        return;
    stop_requested = true;
    LOG(debug, "[Proxy] Stopping thread...");
    if (synchronous) {
        stopNow();
        return;
    }
    // The stop thread holds the engine until the sequence has ended, then hands its reference
    // back to the engine's own thread; counted until then, it touches nothing after.
    joinUnlessSelf(stop_thread);
    std::lock_guard lock(threads_mutex);
    stopBegins();
    try {
        stop_thread = std::thread([keep = shared_from_this()]() mutable {
            keep->stopNow();
            releaseOnOwnThread(std::move(keep));
            stopEnded();
        });
    } catch (...) {
        stopEnded();
        throw;
    }
}

bool WinpkFilterThread::awaitAsynchronousStops(std::chrono::milliseconds bound)
{
    auto& stops = stopsUnderWay();
    std::unique_lock lock(stops.mutex);
    return stops.ended.wait_for(lock, bound, [&stops] { return stops.running == 0; });
}

void WinpkFilterThread::joinUnlessSelf(std::thread& thread)
{
    std::thread taken;
    {
        std::lock_guard lock(threads_mutex);
        taken = std::move(thread);
    }
    if (!taken.joinable())
        return;
    if (taken.get_id() == std::this_thread::get_id())
        taken.detach();
    else
        taken.join();
}

void WinpkFilterThread::releaseOnOwnThread(std::shared_ptr<WinpkFilterThread> engine)
{
    if (!engine || engine->thread() == QThread::currentThread())
        return;
    // A QObject ends on its own thread, where its owner and its connections live; a reference
    // dropped here could be the last one. The posted call holds it until that thread runs it (or
    // drops it unrun with the application's event queue, on that same thread).
    auto* application = QCoreApplication::instance();
    if (!application || application->thread() != engine->thread())
        return;
    QMetaObject::invokeMethod(
        application, [engine = std::move(engine)]() mutable { engine.reset(); }, Qt::QueuedConnection);
}

void WinpkFilterThread::stopNow()
{
    if (driver == DivertDriver::NetFilter && nfsdk_started.exchange(false)) {
        if (traffic_shaper)
            traffic_shaper->reset();
        reset_udp_sockets();
        close_tcp_connections(nullptr);
        nfapi::nf_free();
        nfapi::nf_setIPEventHandler(nullptr);
        {
            std::lock_guard lock(udp_sockets_mutex);
            udp_sockets.clear();
        }
        LOG(debug, "Nfsdk stopped");
    }
    if (driver == DivertDriver::WinpkFilter) {
        {
            std::lock_guard lock(stop_event_mutex);
            if (stop_event)
                stop_event->set();
        }
        LOG(debug, "WinpkFilter wait termination...");
        std::unique_lock lock(finish_mutex);
        finish_condition.wait(lock, [this] { return !packet_thread_launched || packet_thread_finished; });
        lock.unlock();
        // The thread has handed its reference on by the time it ends: joined, it can no longer
        // outlive a process that quits right after this stop.
        joinUnlessSelf(packet_thread);
        LOG(debug, "WinpkFilter stopped");
    }
    expire_detached_connections();
    cancel_detached_expiries();
    Q_EMIT stopped();
    if (const auto dropped = dropped_datagrams())
        LOG(warning, makeFormat("[Proxy] Total dropped upstream datagrams: %1%") % dropped);
    releaseOnOwnThread(std::move(self));
}

void WinpkFilterThread::recache_app_file_names()
{
    auto* registry = context.appsRegistry();
    if (!registry) {
        LOG(warning, "[Proxy] Apps registry is unavailable");
        return;
    }
    LOG(debug, "[Proxy] Re-cache apps file names...");
    for (App* app : registryOrder(*registry)) {
        for (const auto& name : app->m_file_patterns)
            register_app_file_name(app, wide(name));
        if (!app->m_dns_redirections.empty())
            add_app_to_dns_redirector(app);
    }
    // Longest first: a more specific pattern is tried before a general one.
    std::stable_sort(patterns.begin(), patterns.end(),
        [](const PatternEntry& a, const PatternEntry& b) { return a.pattern.text().size() > b.pattern.text().size(); });
}

void WinpkFilterThread::register_app_file_name(App* app, const std::wstring& name)
{
    std::shared_ptr<std::vector<App*>> apps;
    if (name.find(L'*') != std::wstring::npos) {
        std::u16string text;
        for (const wchar_t c : name) {
            if (c >= 0x10000) {
                text.push_back(char16_t(0xd800 + ((c - 0x10000) >> 10)));
                text.push_back(char16_t(0xdc00 + ((c - 0x10000) & 0x3ff)));
            } else {
                text.push_back(char16_t(c));
            }
        }
        const auto it = std::find_if(
            patterns.begin(), patterns.end(), [&](const PatternEntry& entry) { return entry.pattern.text() == text; });
        if (it != patterns.end()) {
            apps = it->apps;
        } else {
            try {
                patterns.push_back({ FilePattern(text), std::make_shared<std::vector<App*>>() });
            } catch (const std::exception& e) {
                LOG(error, makeFormat("[WinpkFilterThread] error: %1%") % e.what());
                context.showError(QCoreApplication::translate("WinpkFilterThread", "Error"),
                    QStringLiteral("[WinpkFilterThread] error: %1").arg(QString::fromUtf8(e.what())));
                return;
            }
            apps = patterns.back().apps;
        }
    } else {
        auto& entry = exact_names[name];
        if (!entry)
            entry = std::make_shared<std::vector<App*>>();
        apps = entry;
    }
    apps->push_back(app);
}
