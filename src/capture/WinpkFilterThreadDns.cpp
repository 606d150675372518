// The engine's DNS steps: answers shown to the UDP packet filters (the DNS server's watch) and
// rewritten by the apps' DNS redirection, connections redirected by sniffed names, and the DNS
// override's redirection of queries and restoring of answers. Shared by both back-ends where the
// step is the same; the NetFilter callbacks call them from WinpkFilterThreadUdp.cpp and
// WinpkFilterThreadNfsdk.cpp.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/DnsPackets.h"
#include "capture/NfAddress.h"
#include "catalogue/App.h"
#include "proxy/dns/DnsRedirector.h"
#include "proxy/dns/GameRedirector.h"
#include "proxy/redirection/RequestedDestinationTable.h"

#include <arpa/inet.h>

#include <cstring>

namespace {

std::string dnsAddressText(std::uint32_t networkOrder)
{
    char text[INET_ADDRSTRLEN] {};
    ::inet_ntop(AF_INET, &networkOrder, text, sizeof text);
    return text;
}

// The IPv4 address and port of a driver record (Windows layout: family, port, address).
bool dnsRecordIpv4(const unsigned char* record, std::uint32_t& address, std::uint16_t& portNetworkOrder)
{
    if (recordFamily(record) != nfapi::NF_AF_INET)
        return false;
    std::memcpy(&portNetworkOrder, record + 2, 2);
    std::memcpy(&address, record + 4, 4);
    return true;
}

UdpFlow dnsFlowOf(const ConnectionTuple& connection)
{
    UdpFlow flow;
    flow.protocol = connection.protocol;
    flow.remote = connection.remoteAddress;
    // An IPv6 socket talking to an IPv4 resolver: the resolver's own address.
    if (flow.remote.is_v6() && flow.remote.to_v6().is_v4_mapped())
        flow.remote = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, flow.remote.to_v6());
    flow.remote_port = connection.remotePort;
    flow.local_port = connection.localPort;
    return flow;
}

} // namespace

void WinpkFilterThread::add_app_to_dns_redirector(App* app)
{
    if (!app)
        return;
    if (!dns_redirector)
        dns_redirector = std::make_unique<DnsRedirector>();
    dns_redirector->add_app(
        app, [app] { return app->is_enabled(); }, app->m_dns_redirections);
}

void WinpkFilterThread::on_dns_override_changed()
{
    LOG(debug, "[Proxy] DnsOverride changed");
    dns_override_address.store(context.dnsOverrideAddress());
    dns_override_changed.store(true);
}

bool WinpkFilterThread::redirect_by_dns_rules(const ConnectionTuple& connection, nfapi::PNF_TCP_CONN_INFO info)
{
    auto remote = connection.remoteAddress;
    if (remote.is_v6() && remote.to_v6().is_v4_mapped())
        remote = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, remote.to_v6());
    if (!remote.is_v4())
        return false;
    const std::uint32_t requested = remote.to_v4().to_uint();
    for (const auto& redirector : game_redirectors) {
        if (!redirector->is_active())
            continue;
        const auto target = redirector->find_address(requested);
        if (!target)
            continue;
        if (info->ip_family == nfapi::NF_AF_INET) {
            std::memcpy(info->remoteAddress + 4, &*target, 4);
        } else {
            // An IPv6 socket asking for an IPv4-mapped address keeps its family.
            std::memset(info->remoteAddress + 8, 0, 10);
            std::memset(info->remoteAddress + 18, 0xff, 2);
            std::memcpy(info->remoteAddress + 20, &*target, 4);
        }
        LOG(info,
            makeFormat("Redirected connection %1% to %2% (%3%)") % connection.toString() % dnsAddressText(*target)
                % redirector->app_name);
        return true;
    }
    return false;
}

void WinpkFilterThread::redirect_tcp_dns(const ConnectionTuple& connection, nfapi::PNF_TCP_CONN_INFO info) const
{
    const std::uint32_t override = dns_override_address.load();
    std::uint32_t remote = 0;
    std::uint16_t port = 0;
    if (override == 0 || !dnsRecordIpv4(info->remoteAddress, remote, port) || ntohs(port) != dns_packets::port
        || remote == override)
        return;
    LOG(debug,
        makeFormat("[Proxy] DnsOverride: redirect TCP connection from %1% to %2%") % connection.toString()
            % dnsAddressText(override));
    std::memcpy(info->remoteAddress + 4, &override, 4);
}

void WinpkFilterThread::redirect_udp_dns_connect(nfapi::PNF_UDP_CONN_REQUEST request) const
{
    const std::uint32_t override = dns_override_address.load();
    std::uint32_t remote = 0;
    std::uint16_t port = 0;
    if (override == 0 || !dnsRecordIpv4(request->remoteAddress, remote, port) || ntohs(port) != dns_packets::port
        || remote == override)
        return;
    LOG(debug,
        makeFormat("[Proxy] DnsOverride: redirect socket from %1% to %2%") % dnsAddressText(remote)
            % dnsAddressText(override));
    std::memcpy(request->remoteAddress + 4, &override, 4);
}

std::shared_ptr<RequestedDestinationTable> WinpkFilterThread::udp_dns_table()
{
    // Follows the address itself, not the changed flag: with WinpkFilter the packet thread takes
    // the flag to reinstall its filter table.
    std::lock_guard lock(dns_table_mutex);
    const std::uint32_t address = dns_override_address.load();
    if (address != udp_requested_for) {
        udp_requested_for = address;
        udp_requested_destinations = address != 0 ? std::make_shared<RequestedDestinationTable>() : nullptr;
    }
    return udp_requested_destinations;
}

std::optional<std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH>> WinpkFilterThread::redirect_dns_query(
    const ConnectionTuple& connection, bool connectedSocket, const unsigned char* destination)
{
    const auto table = udp_dns_table();
    const std::uint32_t override = dns_override_address.load();
    std::uint32_t remote = 0;
    std::uint16_t port = 0;
    if (!table || override == 0 || connectedSocket || !dnsRecordIpv4(destination, remote, port) || remote == override)
        return std::nullopt;
    LOG(debug,
        makeFormat("[Proxy] DnsOverride: redirect DNS query from %1% to %2%") % connection.toString()
            % dnsAddressText(override));
    {
        std::lock_guard lock(dns_table_mutex);
        table->insert(remote, connection.localPortNetworkOrder, override);
    }
    std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> changed {};
    std::memcpy(changed.data(), destination, changed.size());
    std::memcpy(changed.data() + 4, &override, 4);
    return changed;
}

std::optional<std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH>> WinpkFilterThread::restore_dns_source(
    const ConnectionTuple& connection, const unsigned char* source)
{
    std::shared_ptr<RequestedDestinationTable> table;
    {
        std::lock_guard lock(dns_table_mutex);
        table = udp_requested_destinations;
    }
    std::uint32_t remote = 0;
    std::uint16_t port = 0;
    if (!table || !dnsRecordIpv4(source, remote, port))
        return std::nullopt;
    std::uint32_t requested = 0;
    {
        // A replaced table stays alive through `table` until this lookup is done.
        std::lock_guard lock(dns_table_mutex);
        if (!table->find(remote, connection.localPortNetworkOrder, requested))
            return std::nullopt;
    }
    LOG(debug,
        makeFormat("[Proxy] DnsOverride: fixed DNS response from %1% to %2%") % dnsAddressText(remote)
            % dnsAddressText(requested));
    std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> fixed {};
    std::memcpy(fixed.data(), source, fixed.size());
    std::memcpy(fixed.data() + 4, &requested, 4);
    return fixed;
}

void WinpkFilterThread::note_outbound_dns(const ConnectionTuple& connection, const std::uint8_t* payload,
    std::size_t length, std::optional<std::uint32_t> sentTo)
{
    if (udp_packet_filters.empty())
        return;
    UdpFlow flow = dnsFlowOf(connection);
    if (sentTo)
        flow.remote = boost::asio::ip::address_v4(ntohl(*sentTo));
    for (const auto& filter : udp_packet_filters)
        filter->filter_outbound(flow, { payload, length });
}

void WinpkFilterThread::watch_inbound_dns(
    const ConnectionTuple& connection, const std::uint8_t* payload, std::size_t length)
{
    if (udp_packet_filters.empty())
        return;
    // The filters see a copy: the datagram itself belongs to the driver.
    std::vector<std::uint8_t> copy(payload, payload + length);
    const UdpFlow flow = dnsFlowOf(connection);
    for (const auto& filter : udp_packet_filters)
        filter->filter_inbound(flow, copy);
}

std::optional<UdpVerdict> WinpkFilterThread::redirect_dns_answer(
    std::uint8_t* payload, std::size_t length, std::vector<std::uint8_t>& fakeAnswer, std::uint8_t** changed)
{
    if (!dns_redirector)
        return std::nullopt;
    return dns_redirector->process_answer(payload, length, fakeAnswer, changed);
}
