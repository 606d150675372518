#pragma once

// The source of real programs: what the broker hears from programs running with the capture
// library preloaded goes to the driver core as events, and what the core sends or delivers for
// their sockets goes back through the broker.
//
// - Ids: the broker's socket ids and the core's flow ids are separate spaces, mapped both ways
//   here from a socket's first report until its close (or its process's detach).
// - TCP: the connect waits in the program for the core's answer, given as block, redirect (when
//   the target differs from the address asked for) or allow; "connected" is reported once the
//   answer lets the connect go on (the library does not tell whether it then succeeds).
// - UDP: every datagram the program sends waits in its send call while the core handles it. When
//   the core lets it go at once (unfiltered, or posted by the handler inside its callback) it
//   leaves from that very call; otherwise the call returns as if sent and the datagram leaves
//   only when the handler posts it, through the broker, from the program's own socket. So a
//   program that closes its socket (or exits) right after sending loses nothing the core let
//   through. Datagrams the core delivers reach the program's socket as the servers' own
//   (Delivery.h). What arrives from the network on a filtered socket, from a source the core does
//   not deliver from, the reader takes and the core decides (udpReceiveHeld): the first delivery
//   to the socket while the handler runs is what the reader reads; one whose reader did not wait
//   is a copy, which the core sees but cannot change.
// - A UDP connect is reported after the library kept it; the core's answer is applied to the
//   datagrams that then leave for the connected peer (to the answer's target, or not at all
//   when the connect was refused).

#include <nfapi/preload/Broker.h>
#include <nfapi/preload/BrokerEvents.h>
#include <nfapi/source.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nfapi::detail {

class PreloadSource final : public source::Source, public preload::BrokerEvents {
public:
    PreloadSource(source::EventSink& sink, std::string socketPath);
    ~PreloadSource() override;
    PreloadSource(const PreloadSource&) = delete;
    PreloadSource& operator=(const PreloadSource&) = delete;

    // Listens; false with the reason logged.
    bool start();
    // Ends every program's channel (their sockets are reported closed), then leaves the core.
    // Not from a core callback or a broker event.
    void stop();

    // Source; any thread.
    bool sendDatagram(
        std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload) override;
    bool deliverDatagram(
        std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload) override;

    // BrokerEvents; the broker's thread.
    void processAttached(std::uint32_t pid, const std::string& path) override;
    void processDetached(std::uint32_t pid) override;
    void tcpConnectRequest(const preload::TcpConnectEvent& event, preload::TcpConnectReply reply) override;
    void tcpClosed(std::uint64_t socketId, std::uint32_t pid) override;
    void udpCreated(const preload::UdpSocketEvent& event) override;
    void udpConnected(std::uint64_t socketId, std::uint32_t pid, const preload::Address& remote) override;
    void udpSend(const preload::UdpDatagramEvent& event, preload::UdpSendReply reply) override;
    void udpClosed(std::uint64_t socketId, std::uint32_t pid) override;
    // Reported as the driver's receive path reports a datagram for the socket.
    void udpArrived(const preload::UdpDatagramEvent& event, preload::ArrivalReply reply) override;

private:
    // A connect of a UDP socket, and the core's answer once it came.
    struct UdpConnect {
        std::uint64_t sequence = 0;
        preload::Address peer;
        bool answered = false;
        bool blocked = false;
        preload::Address target;
    };

    // A datagram the program holds in its send call, answered through its reply.
    class HeldSend final : public source::HeldDatagram {
    public:
        HeldSend(PreloadSource& source, std::uint64_t coreId, preload::UdpSendReply reply);
        // One a datagram, freed before the next comes at a game's pace (on whichever thread the
        // core was done with it): its memory is the last one's.
        static void* operator new(std::size_t size);
        static void operator delete(void* memory);
        bool sendNow(const sockaddr_storage& to) override;
        void taken() override;

    private:
        PreloadSource& source;
        std::uint64_t coreId;
        preload::UdpSendReply reply;
    };

    // A datagram that arrived, which its reader takes as the core's first delivery says.
    class HeldArrival final : public source::HeldDatagram {
    public:
        HeldArrival(const preload::UdpDatagramEvent& event, preload::ArrivalReply reply);
        bool sendNow(const sockaddr_storage&) override { return false; }
        bool deliverNow(const sockaddr_storage& from, std::span<const std::uint8_t> payload) override;
        void taken() override;

    private:
        preload::Address source;
        std::vector<std::uint8_t> payload;
        preload::ArrivalReply reply;
    };

    // A flow by the broker's id.
    struct Flow {
        std::uint64_t coreId = 0;
        std::uint32_t pid = 0;
        bool udp = false;
        bool connectAllowed = false; // TCP: the answer came before the flow was mapped
    };

    // A UDP socket by the core's id: the broker's ids of every process that holds it (one
    // socket passed or inherited is one socket to the core, closed when its last holder closes
    // it), the latest last.
    struct UdpRoute {
        std::vector<std::uint64_t> holders;
        std::optional<UdpConnect> connect;
        std::pair<std::uint64_t, std::uint64_t> kernelSocket;
    };

    // Forgets the flow and reports its close; under `mutex`.
    void closeFlow(std::uint64_t brokerId);
    // The broker's ids of every process that holds the core's UDP socket, the latest last.
    std::vector<std::uint64_t> holdersOf(std::uint64_t socketId);
    // The broker's id of a UDP socket of the core and where a datagram to `remote` goes (after the
    // answer to the socket's connect); none when the socket is unknown or its connect was refused.
    std::optional<std::pair<std::uint64_t, preload::Address>> routeOf(
        std::uint64_t socketId, const sockaddr_storage& remote);

    source::EventSink& sink;
    preload::Broker broker;

    // Never held across a call into the core that can call back here (tcpConnect, udpConnect:
    // their answers come at once when the driver is off; udpSendHeld, udpReceive: the handler may
    // run on this thread); held across the others so that one flow's events reach the core in
    // order.
    std::mutex mutex;
    std::unordered_map<std::uint64_t, Flow> flows;
    std::unordered_map<std::uint64_t, UdpRoute> udpSockets;
    // The core's id of each kernel socket (device, inode) a process reported.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> kernelSockets;
    std::uint64_t nextConnect = 1;
};

} // namespace nfapi::detail
