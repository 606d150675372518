#pragma once

// The frame driver's user-mode interface the WinpkFilter back-end programs against: its records
// and the calls of `CNdisApi`, with an implementation for this machine. Which frames the calls
// see depends on the source behind the driver instance (ndisapi/driver.h): adapters in memory
// that tests feed, or a pair of TAP devices between two network namespaces.
//
// Calls answer as the Windows library does: non-zero for success, 0 for failure.

#include "ndisapi/event.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ndisapi {

class Driver;

// The driver's opaque name of an adapter; 0 in a filter entry means every adapter.
using ADAPTER_HANDLE = void*;

constexpr std::size_t MAX_ETHER_FRAME = 1514;
constexpr std::size_t ADAPTER_NAME_SIZE = 256;
constexpr std::size_t ADAPTER_LIST_SIZE = 32;
constexpr std::size_t ETHER_ADDR_LENGTH = 6;

// The direction flags of a caught frame.
constexpr std::uint32_t PACKET_FLAG_ON_SEND = 1; // sent by this machine (outbound)
constexpr std::uint32_t PACKET_FLAG_ON_RECEIVE = 2; // received by it (inbound)

// Adapter mode flags: which frames of the adapter the driver queues for the program.
constexpr std::uint32_t MSTCP_FLAG_SENT_TUNNEL = 1;
constexpr std::uint32_t MSTCP_FLAG_RECV_TUNNEL = 2;

// One frame with the driver's header: 1566 bytes, room for one Ethernet frame.
#pragma pack(push, 1)
struct INTERMEDIATE_BUFFER {
    std::uint8_t link[16]; // the driver's own queue link
    std::uint32_t deviceFlags; // PACKET_FLAG_ON_SEND or PACKET_FLAG_ON_RECEIVE
    std::uint32_t length; // frame bytes in `buffer`
    std::uint32_t flags;
    std::uint32_t vlanTag;
    std::uint32_t filterId;
    std::uint32_t reserved[4];
    std::uint8_t buffer[MAX_ETHER_FRAME];
};
#pragma pack(pop)
static_assert(sizeof(INTERMEDIATE_BUFFER) == 1566);

struct NDISRD_ETH_Packet {
    INTERMEDIATE_BUFFER* buffer;
};

// One frame for a single read or send.
struct ETH_REQUEST {
    ADAPTER_HANDLE adapter;
    NDISRD_ETH_Packet packet;
};

// A batch: `packetsNumber` slots follow the header (allocate with `ethMRequestSize`).
struct ETH_M_REQUEST {
    ADAPTER_HANDLE adapter;
    std::uint32_t packetsNumber; // slots
    std::uint32_t packetsSuccess; // frames read or sent
    NDISRD_ETH_Packet packets[1];
};
constexpr std::size_t ethMRequestSize(std::uint32_t slots)
{
    return sizeof(ETH_M_REQUEST) + (slots > 0 ? slots - 1 : 0) * sizeof(NDISRD_ETH_Packet);
}

struct ADAPTER_MODE {
    ADAPTER_HANDLE adapter;
    std::uint32_t flags;
};

// The adapters bound to the system's TCP/IP stack.
struct TCP_AdapterList {
    std::uint32_t adapterCount;
    char adapterName[ADAPTER_LIST_SIZE][ADAPTER_NAME_SIZE];
    ADAPTER_HANDLE adapterHandle[ADAPTER_LIST_SIZE];
    std::uint32_t adapterMedium[ADAPTER_LIST_SIZE];
    std::uint8_t currentAddress[ADAPTER_LIST_SIZE][ETHER_ADDR_LENGTH];
    std::uint16_t mtu[ADAPTER_LIST_SIZE];
};

// --- Static filter table: entries applied in order, the first match decides ---

// Entry directions.
constexpr std::uint32_t PACKET_FLAG_ON_SEND_RECEIVE = PACKET_FLAG_ON_SEND | PACKET_FLAG_ON_RECEIVE;
// Entry actions.
constexpr std::uint32_t FILTER_PACKET_PASS = 1; // goes on, not shown to the program
constexpr std::uint32_t FILTER_PACKET_DROP = 2;
constexpr std::uint32_t FILTER_PACKET_REDIRECT = 5; // handed to the program, which decides alone
// Entry valid fields.
constexpr std::uint32_t NETWORK_LAYER_VALID = 2;
constexpr std::uint32_t TRANSPORT_LAYER_VALID = 4;

// Network-layer conditions.
constexpr std::uint32_t IPV4 = 1;
constexpr std::uint32_t IPV6 = 2;
constexpr std::uint32_t IP_SUBNET_TYPE = 1; // address and mask
constexpr std::uint32_t IP_FILTER_SRC_ADDRESS = 1;
constexpr std::uint32_t IP_FILTER_DEST_ADDRESS = 2;
constexpr std::uint32_t IP_FILTER_PROTOCOL = 4;

struct IP_ADDRESS_V4 {
    std::uint32_t type; // IP_SUBNET_TYPE
    std::uint8_t address[4];
    std::uint8_t mask[4];
};
struct IP_ADDRESS_V6 {
    std::uint32_t type;
    std::uint8_t address[16];
    std::uint8_t mask[16];
};
struct IP_V4_FILTER {
    std::uint32_t validFields;
    IP_ADDRESS_V4 source;
    IP_ADDRESS_V4 destination;
    std::uint8_t protocol;
};
struct IP_V6_FILTER {
    std::uint32_t validFields;
    IP_ADDRESS_V6 source;
    IP_ADDRESS_V6 destination;
    std::uint8_t protocol;
};
struct NETWORK_LAYER_FILTER {
    std::uint32_t selector; // IPV4 or IPV6
    IP_V4_FILTER ipv4;
    IP_V6_FILTER ipv6;
};

// Transport-layer conditions (TCP and UDP ports, host order, both ends included).
constexpr std::uint32_t TCPUDP = 1;
constexpr std::uint32_t TCPUDP_SRC_PORT = 1;
constexpr std::uint32_t TCPUDP_DEST_PORT = 2;

struct PORT_RANGE {
    std::uint16_t start;
    std::uint16_t end;
};
struct TCPUDP_FILTER {
    std::uint32_t validFields;
    PORT_RANGE sourcePort;
    PORT_RANGE destinationPort;
};
struct TRANSPORT_LAYER_FILTER {
    std::uint32_t selector; // TCPUDP
    TCPUDP_FILTER tcpUdp;
};

struct STATIC_FILTER {
    ADAPTER_HANDLE adapter; // 0: every adapter
    std::uint32_t direction;
    std::uint32_t action;
    std::uint32_t validFields;
    NETWORK_LAYER_FILTER network;
    TRANSPORT_LAYER_FILTER transport;
};

// `tableSize` entries follow the header (allocate with `staticFilterTableSize`).
struct STATIC_FILTER_TABLE {
    std::uint32_t tableSize;
    STATIC_FILTER entries[1];
};
constexpr std::size_t staticFilterTableSize(std::uint32_t entries)
{
    return sizeof(STATIC_FILTER_TABLE) + (entries > 0 ? entries - 1 : 0) * sizeof(STATIC_FILTER);
}

// The driver's version the stand-in reports.
constexpr std::uint32_t standInDriverVersion = 0x03060200;

class CNdisApi {
public:
    // Binds to the driver instance of that name; whether it is loaded is `IsDriverLoaded`.
    explicit CNdisApi(const std::wstring& instanceName);
    ~CNdisApi();
    CNdisApi(const CNdisApi&) = delete;
    CNdisApi& operator=(const CNdisApi&) = delete;

    int IsDriverLoaded() const;
    std::uint32_t GetVersion() const;

    int GetTcpipBoundAdaptersInfo(TCP_AdapterList* list) const;
    int SetAdapterMode(const ADAPTER_MODE* mode) const;
    // The driver keeps a reference to the event, as to a kernel event object; null unregisters.
    int SetPacketEvent(ADAPTER_HANDLE adapter, std::shared_ptr<Event> event) const;
    int SetAdapterListChangeEvent(std::shared_ptr<Event> event) const;
    int FlushAdapterPacketQueue(ADAPTER_HANDLE adapter) const;
    int SetPacketFilterTable(const STATIC_FILTER_TABLE* table) const;

    // Takes up to `packetsNumber` queued frames of the adapter; `packetsSuccess` tells how many.
    int ReadPackets(ETH_M_REQUEST* request) const;
    int SendPacketsToAdapter(const ETH_M_REQUEST* request) const;
    int SendPacketsToMstcp(const ETH_M_REQUEST* request) const;
    int SendPacketToAdapter(const ETH_REQUEST* request) const;
    int SendPacketToMstcp(const ETH_REQUEST* request) const;

    // Checksums of the frame's IPv4 header, or of its TCP or UDP segment with the IPv4 pseudo
    // header; 0 for a frame that is not IPv4 with that protocol.
    static int RecalculateIPChecksum(INTERMEDIATE_BUFFER* frame);
    static int RecalculateTCPChecksum(INTERMEDIATE_BUFFER* frame);
    static int RecalculateUDPChecksum(INTERMEDIATE_BUFFER* frame);

private:
    std::shared_ptr<Driver> driver; // null when no instance of that name is loaded
};

} // namespace ndisapi
