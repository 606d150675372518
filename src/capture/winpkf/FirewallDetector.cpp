#include "capture/winpkf/FirewallDetector.h"

#include "app/log/Log.h"
#include "capture/packet/PacketHeaders.h"
#include "capture/winpkf/HardwareAddressCache.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

FirewallDetector::FirewallDetector(std::uint16_t localProxyPort, std::shared_ptr<std::atomic<bool>> replied,
    QObject* parent, std::chrono::milliseconds verdictDelay)
    : QObject(parent)
    , localProxyPort(localProxyPort)
    , replied(replied ? std::move(replied) : std::make_shared<std::atomic<bool>>(false))
    , verdictDelay(verdictDelay)
{
}

std::optional<MacAddress> FirewallDetector::generate_unique_mac(const std::vector<MacAddress>& adapters)
{
    LOG(debug, "[FirewallDetector] Generate unique MAC...");
    if (adapters.empty()) {
        LOG(warning,
            "[FirewallDetector] No network adapters, use predefined unique MAC: " + macAddressToString(fallbackMac));
        return fallbackMac;
    }
    MacAddress candidate = adapters.front();
    for (int check = 0; check < 255; ++check) {
        if (std::find(adapters.begin(), adapters.end(), candidate) == adapters.end()) {
            LOG(debug, "[FirewallDetector] Generated new MAC: " + macAddressToString(candidate));
            return candidate;
        }
        candidate[5] = candidate[5] == 255 ? 1 : std::uint8_t(candidate[5] + 1);
    }
    LOG(error, "[FirewallDetector] Excedeed maximum number of attempts to generate an unique MAC to detect firewall");
    return std::nullopt;
}

ndisapi::INTERMEDIATE_BUFFER FirewallDetector::testFrame(const MacAddress& destinationMac, const MacAddress& sourceMac,
    const QHostAddress& source, std::uint16_t sourcePort, const QHostAddress& destination,
    std::uint16_t destinationPort)
{
    ndisapi::INTERMEDIATE_BUFFER frame;
    std::memset(&frame, 0, sizeof frame);
    frame.deviceFlags = ndisapi::PACKET_FLAG_ON_RECEIVE;
    frame.length = testFrameLength;
    std::uint8_t* b = frame.buffer;
    std::memcpy(b, destinationMac.data(), 6);
    std::memcpy(b + 6, sourceMac.data(), 6);
    storeBigEndian16(b + 12, etherTypeIpv4);
    std::uint8_t* ip = b + 14;
    ip[0] = 0x45;
    storeBigEndian16(ip + 2, 40);
    ip[8] = 64;
    ip[9] = 6;
    storeBigEndian32(ip + 12, source.toIPv4Address());
    storeBigEndian32(ip + 16, destination.toIPv4Address());
    std::uint8_t* tcp = ip + 20;
    storeBigEndian16(tcp, sourcePort);
    storeBigEndian16(tcp + 2, destinationPort);
    tcp[12] = 0x50;
    tcp[13] = 0x02;
    storeBigEndian16(tcp + 14, 0xFFFF);
    const Ipv4Header header(ip);
    header.updateTcpAndIpChecksums(TcpHeader(tcp));
    return frame;
}

void FirewallDetector::start(std::shared_ptr<ndisapi::CNdisApi> driverApi, QString test_host, std::uint16_t test_port,
    std::vector<AdapterRef> refs)
{
    if (socket) {
        LOG(error, "[FirewallDetector] Has been already started");
        return;
    }
    api = driverApi;
    socket = new QUdpSocket(this);
    connect(socket, &QUdpSocket::connected, this, [this, refs] { send_test_packets(refs); });
    // Connecting a UDP socket sends nothing: it resolves the host and lets the system pick the
    // route, whose addresses the test frame uses.
    socket->connectToHost(test_host, test_port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void FirewallDetector::on_local_server_replied()
{
    replied->store(true);
}

void FirewallDetector::send_test_packets(const std::vector<AdapterRef>& adapters)
{
    const QHostAddress local = socket->localAddress();
    const QHostAddress peer = socket->peerAddress();
    const std::uint16_t peerPort = socket->peerPort();

    HardwareAddressCache cache;
    cache.refresh(false);
    MacAddress localMac {};
    if (!cache.lookupLocal(local, localMac))
        return;
    std::vector<MacAddress> macs;
    for (const AdapterRef& adapter : adapters)
        macs.push_back(adapter.mac);
    const auto unique = generate_unique_mac(macs);
    if (!unique)
        return;
    const auto driver = api.lock();
    if (!driver) {
        LOG(error, "[FirewallDetector] WinpkFilter API is not available");
        return;
    }
    bool timerStarted = false;
    for (const AdapterRef& adapter : adapters) {
        if (adapter.mac != localMac) {
            LOG(debug,
                "[FirewallDetector] Test packet will not be sent via adapter " + macAddressToString(adapter.mac)
                    + " because it has no access to Internet");
            continue;
        }
        LOG(debug, "[FirewallDetector] Send test packet via adapter " + macAddressToString(adapter.mac));
        ndisapi::INTERMEDIATE_BUFFER frame = testFrame(adapter.mac, *unique, peer, peerPort, local, localProxyPort);
        const ndisapi::ETH_REQUEST request { adapter.handle, { &frame } };
        driver->SendPacketToMstcp(&request);
        if (!timerStarted) {
            timerStarted = true;
            QTimer::singleShot(verdictDelay, this, &FirewallDetector::check_reply);
        }
    }
}

void FirewallDetector::check_reply()
{
    if (replied->load()) {
        LOG(debug, "[FirewallDetector] Received reply from LS (firewall is not blocking us)");
        return;
    }
    LOG(warning, "[FirewallDetector] Reply from LS has not been received. Perhaps firewall is blocking us");
    Q_EMIT firewall_detected();
}
