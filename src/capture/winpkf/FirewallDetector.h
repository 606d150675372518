#pragma once

#include "capture/packet/MacAddress.h"
#include "capture/winpkf/WinpkFilter.h"

#include <ndisapi/ndisapi.h>

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Finds out once per run of the WinpkFilter back-end whether a firewall drops unsolicited
// inbound TCP to the local proxy's port, which would break every rewritten connection: it hands
// the stack a forged SYN from a public host to that port (through each adapter that carries the
// address towards that host) and waits for the local proxy's port to answer. Without an answer
// in time it emits `firewall_detected`.
//
// Lives on the GUI thread. The packet thread reports a reply through the shared flag, which is
// all it touches. The adapters' hardware addresses and handles are copied at `start`, so the
// test never reaches an adapter object after the packet thread let it go; the driver API is held
// weakly and stops the test once it is gone.
class FirewallDetector : public QObject {
    Q_OBJECT
public:
    struct AdapterRef {
        MacAddress mac {};
        ndisapi::ADAPTER_HANDLE handle = nullptr;
    };

    static constexpr std::size_t testFrameLength = 54;
    static constexpr MacAddress fallbackMac { 0xac, 0x22, 0x0b, 0x4f, 0x57, 0x89 };

    FirewallDetector(std::uint16_t localProxyPort, std::shared_ptr<std::atomic<bool>> replied,
        QObject* parent = nullptr, std::chrono::milliseconds verdictDelay = std::chrono::seconds(5));

    // A hardware address that none of `adapters` has: the first adapter's with the last byte
    // counted up (255 wraps to 1), in at most 255 checks; the fixed fallback for no adapters.
    static std::optional<MacAddress> generate_unique_mac(const std::vector<MacAddress>& adapters);
    // The forged SYN from `source` to `destination` (IPv4) in a driver buffer marked received.
    static ndisapi::INTERMEDIATE_BUFFER testFrame(const MacAddress& destinationMac, const MacAddress& sourceMac,
        const QHostAddress& source, std::uint16_t sourcePort, const QHostAddress& destination,
        std::uint16_t destinationPort);

public Q_SLOTS:
    void start(std::shared_ptr<ndisapi::CNdisApi> api, QString test_host, std::uint16_t test_port,
        std::vector<AdapterRef> adapters);
    void on_local_server_replied();

Q_SIGNALS:
    void firewall_detected();

private:
    void send_test_packets(const std::vector<AdapterRef>& adapters);
    void check_reply();

    const std::uint16_t localProxyPort;
    const std::shared_ptr<std::atomic<bool>> replied;
    const std::chrono::milliseconds verdictDelay;
    std::weak_ptr<ndisapi::CNdisApi> api;
    QPointer<QUdpSocket> socket;
};
