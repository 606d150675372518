// The NetFilter back-end: its start (driver, version, traffic shaper, rules), its rule list and
// its TCP callbacks.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/EndpointShaper.h"
#include "capture/PacketSniffer.h"
#include "catalogue/App.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>

namespace {

const char* nfStatusName(int status)
{
    switch (status) {
    case nfapi::NF_STATUS_SUCCESS: return "SUCCESS";
    case nfapi::NF_STATUS_FAIL: return "FAIL";
    case nfapi::NF_STATUS_INVALID_ENDPOINT_ID: return "INVALID_ENDPOINT_ID";
    case nfapi::NF_STATUS_NOT_INITIALIZED: return "NOT_INITIALIZED";
    case nfapi::NF_STATUS_IO_ERROR: return "IO_ERROR";
    case nfapi::NF_STATUS_REBOOT_REQUIRED: return "REBOOT_REQUIRED";
    }
    return "UNKNOWN";
}

nfapi::NF_RULE_EX makeRule(std::int32_t protocol, std::uint8_t direction, std::uint16_t family, std::uint32_t flag)
{
    nfapi::NF_RULE_EX rule;
    std::memset(&rule, 0, sizeof rule);
    rule.protocol = protocol;
    rule.direction = direction;
    rule.ip_family = family;
    rule.filteringFlag = flag;
    return rule;
}

// Launchers and anti-cheat programs whose TCP must never be touched.
constexpr const char16_t* untouchedPrograms[]
    = { u"fc24.exe", u"eacefsubprocess.exe", u"eaanticheat.installer.exe", u"eaanticheat.gameservicelauncher.exe",
          u"eaanticheat.gameservice.exe", u"fc26.exe", u"fc26_trial.exe", u"eadesktop.exe", u"ealocalhostsvc.exe" };

} // namespace

bool WinpkFilterThread::start_nfsdk()
{
    if (const auto status = nfapi::nf_init(nfsdkDriverName, this); status != nfapi::NF_STATUS_SUCCESS) {
        LOG(error, makeFormat("Failed to connect to nfsdk driver: %1% / %2%") % int(status) % errno);
        Q_EMIT specific_error_occurred(ProxyErrorCode::DriverNotLoaded);
        return false;
    }
    nfsdk_started = true;
    const auto version = check_nfsdk_driver_version();
    if (!version.present || !version.accepted) {
        Q_EMIT specific_error_occurred(ProxyErrorCode::BadDriverVersion);
        nfsdk_started = false;
        nfapi::nf_free();
        return false;
    }
    if (traffic_shaper && !traffic_shaper->reinitialize()) {
        Q_EMIT generic_error_occurred(QStringLiteral("Cannot set up traffic shaper"));
        nfsdk_started = false;
        nfapi::nf_free();
        return false;
    }
    dns_override_changed.store(true);
    if (!set_nfsdk_rules()) {
        Q_EMIT generic_error_occurred(QStringLiteral("Cannot update filter rules"));
        if (traffic_shaper)
            traffic_shaper->reset();
        nfsdk_started = false;
        nfapi::nf_free();
        return false;
    }
    // Games already connected directly reconnect through the filter.
    close_active_tcp_connections_to_proxify(nullptr);
    LOG(debug, "Nfsdk started");
    return true;
}

WinpkFilterThread::DriverVersion WinpkFilterThread::check_nfsdk_driver_version() const
{
    DriverVersion result;
    const auto version = context.fileVersion(nfsdkDriverFile);
    if (version.empty()) {
        LOG(warning, "Nfsdk empty version: was the driver moved?");
        return result;
    }
    result.present = true;
    const auto extensions = nfapi::nf_getExtensionsVersion();
    LOG(debug, makeFormat("Nfsdk driver version: %1% (extensions v%2%)") % version % extensions);
    result.accepted = version == nfsdkDriverVersion && extensions == nfsdkExtensionsVersion;
    if (!result.accepted)
        LOG(warning,
            makeFormat("Nfsdk bad driver version detected. Expected %1% (extensions v%2%)") % nfsdkDriverVersion
                % nfsdkExtensionsVersion);
    return result;
}

std::vector<nfapi::NF_RULE_EX> WinpkFilterThread::nfsdk_rules()
{
    std::vector<nfapi::NF_RULE_EX> rules;
    auto loopback4 = makeRule(0, nfapi::NF_D_ANY, nfapi::NF_AF_INET, nfapi::NF_ALLOW);
    const std::uint32_t local = htonl(INADDR_LOOPBACK);
    std::memcpy(loopback4.remoteIpAddress, &local, 4);
    rules.push_back(loopback4);
    auto loopback6 = makeRule(0, nfapi::NF_D_ANY, nfapi::NF_AF_INET6, nfapi::NF_ALLOW);
    loopback6.remoteIpAddress[15] = 1;
    rules.push_back(loopback6);
    auto mapped = makeRule(0, nfapi::NF_D_ANY, nfapi::NF_AF_INET6, nfapi::NF_ALLOW);
    mapped.remoteIpAddress[10] = mapped.remoteIpAddress[11] = 0xff;
    std::memcpy(mapped.remoteIpAddress + 12, &local, 4);
    rules.push_back(mapped);
    for (const char16_t* name : untouchedPrograms) {
        auto passed = makeRule(IPPROTO_TCP, nfapi::NF_D_OUT, 0, nfapi::NF_ALLOW);
        std::char_traits<char16_t>::copy(passed.processName, name, std::char_traits<char16_t>::length(name));
        rules.push_back(passed);
    }
    rules.push_back(makeRule(IPPROTO_TCP, nfapi::NF_D_OUT, 0, nfapi::NF_INDICATE_CONNECT_REQUESTS));
    rules.push_back(makeRule(IPPROTO_UDP, nfapi::NF_D_OUT, 0, nfapi::NF_INDICATE_CONNECT_REQUESTS | nfapi::NF_FILTER));
    rules.push_back(makeRule(IPPROTO_UDP, nfapi::NF_D_IN, 0, nfapi::NF_FILTER));
    return rules;
}

bool WinpkFilterThread::set_nfsdk_rules()
{
    auto rules = nfsdk_rules();
    // While packet notifications are on, the packet sniffer sees a copy of every packet first.
    if (packet_notifications.load()) {
        rules.insert(
            rules.begin(), makeRule(0, nfapi::NF_D_ANY, 0, nfapi::NF_FILTER_AS_IP_PACKETS | nfapi::NF_READONLY));
        nfapi::nf_setIPEventHandler(packet_sniffer.get());
    } else {
        nfapi::nf_setIPEventHandler(nullptr);
    }
    const auto status = nfapi::nf_setRulesEx(rules.data(), static_cast<int>(rules.size()));
    if (status != nfapi::NF_STATUS_SUCCESS) {
        LOG(error, makeFormat("Nfsdk %1% (#%2%) failed: %3%") % "set rules" % 0 % nfStatusName(status));
        return false;
    }
    return true;
}

void WinpkFilterThread::tcpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO info)
{
    if (info->processId == own_process_id)
        return;
    bool fromKernel = false;
    auto owner = std::make_shared<ProxyConnOwner>();
    owner->processId = info->processId;
    owner->processName = process_name(info->processId, &fromKernel);
    LOG(debug,
        makeFormat("TCP #%1% connection from PID %2% (%3%) - from_kernel=%4%") % id % info->processId
            % narrowString(owner->processName) % (fromKernel ? 1 : 0));
    const auto connection = ConnectionTuple::fromTcpConnInfo(info);

    // Destinations learnt from DNS answers go to the redirector's target, directly.
    if (redirect_by_dns_rules(connection, info))
        return;

    App* app = nullptr;
    std::shared_ptr<ProxyRule> rule;
    bool special = false;
    const Verdict verdict = decide_verdict(connection, *owner, app, rule, special);
    LOG(info,
        makeFormat("%1% [%2% / %3%] -> %4%") % connection.toString() % owner_text(*owner)
            % (app ? app->m_name.toStdString() : std::string("<no-app>")) % ProxyRule::type_name(verdict));
    if (verdict == ProxyRule::Drop) {
        info->filteringFlag |= nfapi::NF_BLOCK;
        return;
    }
    if (!special && traffic_shaper) {
        const auto shapingClass = traffic_shaper->bindEndpoint(id, EndpointShaper::Tcp, info->processId);
        if (shapingClass && shapingClass->policy() == ShapingPolicy::Block && traffic_shaper->isEnabled()) {
            info->filteringFlag |= nfapi::NF_BLOCK;
            return;
        }
        if (shapingClass
            && traffic_shaper->shapeEndpoint(id, EndpointShaper::Tcp, shapingClass, verdict != ProxyRule::Proxify,
                verdict == ProxyRule::Proxify, app)) {
            info->filteringFlag |= nfapi::NF_CONTROL_FLOW;
            if (verdict != ProxyRule::Proxify && traffic_shaper->isShapingActive())
                LOG(debug,
                    makeFormat("[TrafficShaper] shape connection: %1% (%2%)") % connection.toString()
                        % shapingClass->name.toStdString());
        }
    }
    if (verdict == ProxyRule::Proxify) {
        TcpControlBlock block;
        block.app = app;
        block.tuple = connection;
        block.owner = owner;
        block.rule = rule;
        block.endpoint_id = id;
        const TcpControlBlockKey key { static_cast<std::uint8_t>(connection.remoteAddress.is_v4() ? 1 : 0),
            connection.localPort };
        std::unique_lock lock(control_blocks->tcp_lock);
        control_blocks->tcp_table[key] = std::move(block);
        redirect_to_local_server(info);
        return;
    }
    redirect_tcp_dns(connection, info);
}

void WinpkFilterThread::redirect_to_local_server(nfapi::PNF_TCP_CONN_INFO info) const
{
    auto* remote = info->remoteAddress;
    if (info->ip_family == nfapi::NF_AF_INET) {
        const std::uint16_t port = tcp_port_v4.load();
        const std::uint32_t loopback = htonl(INADDR_LOOPBACK);
        std::memcpy(remote + 2, &port, 2);
        std::memcpy(remote + 4, &loopback, 4);
        return;
    }
    // sockaddr_in6: family, port, flow label, 16 address bytes, scope id; the flow label and the
    // scope id stay.
    const std::uint16_t port = tcp_port_v6.load();
    std::memcpy(remote + 2, &port, 2);
    std::memset(remote + 8, 0, 16);
    remote[8 + 15] = 1;
}

void WinpkFilterThread::tcpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_TCP_CONN_INFO)
{
    if (traffic_shaper)
        traffic_shaper->releaseEndpoint(id, EndpointShaper::Tcp);
}
