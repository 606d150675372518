#pragma once

// The connection and datagram interception interface the capture engine programs against: the
// calls, records and callback interfaces of the Windows filter driver's user-mode library, with
// an implementation for this machine (see nfapi/source.h for where its events come from).
//
// Records keep the Windows layout byte for byte: packed, socket addresses of 28 bytes in the
// sockaddr_in / sockaddr_in6 layout with the Windows family values (2 IPv4, 23 IPv6), wide
// process names of 16-bit characters. Only the driver core converts them to this system's socket
// addresses, in one place.

#include <cstdint>

namespace nfapi {

using ENDPOINT_ID = std::uint64_t;

enum NF_STATUS : int {
    NF_STATUS_SUCCESS = 0,
    NF_STATUS_FAIL = -1,
    NF_STATUS_INVALID_ENDPOINT_ID = -2,
    NF_STATUS_NOT_INITIALIZED = -3,
    NF_STATUS_IO_ERROR = -4,
    NF_STATUS_REBOOT_REQUIRED = -5,
};

// Address families inside the records.
constexpr std::uint16_t NF_AF_INET = 2;
constexpr std::uint16_t NF_AF_INET6 = 23;

// Socket address size inside the records (a sockaddr_in6).
constexpr int NF_MAX_ADDRESS_LENGTH = 28;
constexpr int NF_MAX_IP_ADDRESS_LENGTH = 16;
constexpr int NF_MAX_PROCESS_NAME = 260;

// Directions of a rule or a flow.
enum NF_DIRECTION : std::uint8_t { NF_D_ANY = 0, NF_D_IN = 1, NF_D_OUT = 2 };

// Filtering flags of a rule, and of a TCP connect or UDP connect record that the handler may
// extend (block, flow control).
enum NF_FILTERING_FLAG : std::uint32_t {
    NF_ALLOW = 0, // let through, no callback
    NF_BLOCK = 1,
    NF_FILTER = 2, // hand the flow's data (UDP datagrams) to the handler, held until posted
    NF_INDICATE_CONNECT_REQUESTS = 16, // call tcpConnectRequest / udpConnectRequest first
    NF_FILTER_AS_IP_PACKETS = 128, // hand copies of the IP packets to the IP event handler
    NF_READONLY = 256, // with NF_FILTER_AS_IP_PACKETS: the packets go on by themselves
    NF_CONTROL_FLOW = 512, // the flow is under flow control
};

#pragma pack(push, 1)

struct NF_TCP_CONN_INFO {
    std::uint32_t filteringFlag;
    std::uint32_t processId;
    std::uint8_t direction;
    std::uint16_t ip_family;
    std::uint8_t localAddress[NF_MAX_ADDRESS_LENGTH];
    std::uint8_t remoteAddress[NF_MAX_ADDRESS_LENGTH]; // writable in tcpConnectRequest: the target
};
using PNF_TCP_CONN_INFO = NF_TCP_CONN_INFO*;

struct NF_UDP_CONN_INFO {
    std::uint32_t processId;
    std::uint16_t ip_family;
    std::uint8_t localAddress[NF_MAX_ADDRESS_LENGTH];
};
using PNF_UDP_CONN_INFO = NF_UDP_CONN_INFO*;

struct NF_UDP_CONN_REQUEST {
    std::uint32_t filteringFlag;
    std::uint32_t processId;
    std::uint16_t ip_family;
    std::uint8_t localAddress[NF_MAX_ADDRESS_LENGTH];
    std::uint8_t remoteAddress[NF_MAX_ADDRESS_LENGTH]; // writable: the address the socket connects to
};
using PNF_UDP_CONN_REQUEST = NF_UDP_CONN_REQUEST*;

// Port range of a rule, host byte order, both ends included; 0..0 means any port.
struct NF_PORT_RANGE {
    std::uint16_t valueLow;
    std::uint16_t valueHigh;
};

// One filter rule. Every field left zero matches anything. Single ports are in network byte
// order like the socket addresses; an IPv4 address or mask takes the first 4 of its 16 bytes.
// A zero mask with a non-zero address matches that address exactly. The process name matches
// the image's file name, or its full path when it holds a separator, ignoring case.
struct NF_RULE_EX {
    std::int32_t protocol; // 0 any, 6 TCP, 17 UDP
    std::uint32_t processId;
    std::uint8_t direction;
    std::uint16_t localPort;
    std::uint16_t remotePort;
    std::uint16_t ip_family;
    std::uint8_t localIpAddress[NF_MAX_IP_ADDRESS_LENGTH];
    std::uint8_t localIpAddressMask[NF_MAX_IP_ADDRESS_LENGTH];
    std::uint8_t remoteIpAddress[NF_MAX_IP_ADDRESS_LENGTH];
    std::uint8_t remoteIpAddressMask[NF_MAX_IP_ADDRESS_LENGTH];
    std::uint32_t filteringFlag;
    char16_t processName[NF_MAX_PROCESS_NAME];
    NF_PORT_RANGE localPortRange;
    NF_PORT_RANGE remotePortRange;
    std::uint8_t redirectTo[NF_MAX_ADDRESS_LENGTH]; // not supported: a rule that sets it is refused
    std::uint32_t localProxyProcessId;
};
using PNF_RULE_EX = NF_RULE_EX*;

// Per-datagram options; the record is optionsLength + 9 bytes long and is copied whole.
struct NF_UDP_OPTIONS {
    std::uint32_t flags;
    std::int32_t optionsLength;
    std::uint8_t options[1];
};
using PNF_UDP_OPTIONS = NF_UDP_OPTIONS*;

// A destination whose datagrams stop being handed to the handler for one socket.
struct NF_UDP_REMOTE_ADDR_RULE {
    // IPv4: the address in host byte order in the first 4 bytes; IPv6: the 16 bytes.
    std::uint8_t remoteAddress[NF_MAX_IP_ADDRESS_LENGTH];
    std::uint16_t remotePort; // network byte order
    std::uint8_t flag; // NF_UDP_REMOTE_ADDR_RULE_ALLOW
};
constexpr std::uint8_t NF_UDP_REMOTE_ADDR_RULE_ALLOW = 1;

// Options of an IP packet copy; callers read the family.
struct NF_IP_PACKET_OPTIONS {
    std::uint16_t ip_family;
    std::uint32_t ipHeaderSize;
    std::uint32_t compartmentId;
    std::uint32_t interfaceIndex;
    std::uint32_t subInterfaceIndex;
    std::uint32_t flags;
};
using PNF_IP_PACKET_OPTIONS = NF_IP_PACKET_OPTIONS*;

// Limits of a flow-control context, bytes per second each way; 0 is no limit.
struct NF_FLOWCTL_DATA {
    std::uint64_t inLimit;
    std::uint64_t outLimit;
};

// Queue parameters of a flow-control context. `parentHandle` places the context inside another
// one (0: at the top); the other values tune the driver's queue and are kept as given.
struct NF_FCQUEUE_PARAMS {
    std::uint32_t parentHandle;
    std::uint32_t shared;
    std::uint32_t mode;
    std::uint32_t maxQueueMs;
    std::uint32_t maxDelayMs;
    std::uint32_t reserved1;
    std::uint32_t reserved2;
};

// What passed through the endpoints of a flow-control context.
struct NF_FLOWCTL_STAT {
    std::uint64_t inBytes;
    std::uint64_t outBytes;
};

#pragma pack(pop)

static_assert(sizeof(NF_RULE_EX) == 643);
static_assert(sizeof(NF_TCP_CONN_INFO) == 67);
static_assert(sizeof(NF_UDP_OPTIONS) == 9);
static_assert(sizeof(NF_UDP_REMOTE_ADDR_RULE) == 19);

// The connection and datagram callbacks. They run on the driver's threads, several at once;
// one flow's callbacks come in order on one thread. A callback may call any nf_ function
// except nf_init and nf_free.
class NF_EventHandler {
public:
    virtual void threadStart() = 0;
    virtual void threadEnd() = 0;
    virtual void tcpConnectRequest(ENDPOINT_ID id, PNF_TCP_CONN_INFO pConnInfo) = 0;
    virtual void tcpConnected(ENDPOINT_ID id, PNF_TCP_CONN_INFO pConnInfo) = 0;
    virtual void tcpClosed(ENDPOINT_ID id, PNF_TCP_CONN_INFO pConnInfo) = 0;
    virtual void tcpReceive(ENDPOINT_ID id, const char* buf, int len) = 0;
    virtual void tcpSend(ENDPOINT_ID id, const char* buf, int len) = 0;
    virtual void tcpCanReceive(ENDPOINT_ID id) = 0;
    virtual void tcpCanSend(ENDPOINT_ID id) = 0;
    virtual void udpCreated(ENDPOINT_ID id, PNF_UDP_CONN_INFO pConnInfo) = 0;
    virtual void udpConnectRequest(ENDPOINT_ID id, PNF_UDP_CONN_REQUEST pConnReq) = 0;
    virtual void udpClosed(ENDPOINT_ID id, PNF_UDP_CONN_INFO pConnInfo) = 0;
    virtual void udpReceive(
        ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, PNF_UDP_OPTIONS options)
        = 0;
    virtual void udpSend(
        ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, PNF_UDP_OPTIONS options)
        = 0;
    virtual void udpCanReceive(ENDPOINT_ID id) = 0;
    virtual void udpCanSend(ENDPOINT_ID id) = 0;

protected:
    ~NF_EventHandler() = default;
};

// Read-only copies of the IP packets of UDP datagrams matched by a NF_FILTER_AS_IP_PACKETS
// rule, shown before the datagram reaches its receiver; any thread that lets a datagram pass.
// The callbacks must not post datagrams themselves.
class NF_IPEventHandler {
public:
    virtual void ipReceive(const char* buf, int len, PNF_IP_PACKET_OPTIONS options) = 0;
    virtual void ipSend(const char* buf, int len, PNF_IP_PACKET_OPTIONS options) = 0;

protected:
    ~NF_IPEventHandler() = default;
};

// Starts the driver's threads; callbacks begin. One handler at a time: a second nf_init before
// nf_free fails. The driver name is only checked for being given.
NF_STATUS nf_init(const char* driverName, NF_EventHandler* pHandler);
// Stops the callbacks: waits for the callbacks in flight and joins the driver's threads, so no
// callback runs once it returns. Flows not yet handed to the handler go on unfiltered; held
// datagrams that were never posted are lost. Must not be called from a callback.
void nf_free();

// Replaces the rule list whole; events already being decided keep the list they started with.
// Refuses (NF_STATUS_FAIL, list unchanged) a rule this implementation cannot honour: a redirect
// address, TCP data filtering (NF_FILTER on TCP), an unknown protocol or family.
NF_STATUS nf_setRulesEx(const NF_RULE_EX* pRules, int count);
// The handler of IP packet copies; null stops them.
void nf_setIPEventHandler(NF_IPEventHandler* pHandler);

// Sends a datagram on the socket's behalf to `remoteAddress` (28-byte record layout). Callable
// from any thread while the socket lives.
NF_STATUS nf_udpPostSend(
    ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, PNF_UDP_OPTIONS options);
// Hands a datagram to the socket's process as if it came from `remoteAddress`.
NF_STATUS nf_udpPostReceive(
    ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, PNF_UDP_OPTIONS options);
// Stops or resumes the datagram callbacks of one socket.
NF_STATUS nf_udpDisableFiltering(ENDPOINT_ID id);
NF_STATUS nf_udpEnableFiltering(ENDPOINT_ID id);
// Datagrams between the socket and this destination stop being handed to the handler.
NF_STATUS nf_udpAddRemoteAddrRule(ENDPOINT_ID id, const NF_UDP_REMOTE_ADDR_RULE* pRule);

// Non-zero with the process's image path in `buf` (terminated); 0 when unknown or too long.
int nf_getProcessNameFromKernel(std::uint32_t processId, wchar_t* buf, std::uint32_t len);
// The extensions version of the driver.
unsigned long nf_getExtensionsVersion();

// Flow control: contexts with limits, and endpoints attached to them (handle 0 detaches).
NF_STATUS nf_addFlowCtl(const NF_FLOWCTL_DATA* pData, std::uint32_t* pFcHandle);
// Handle 0 deletes every context.
NF_STATUS nf_deleteFlowCtl(std::uint32_t fcHandle);
NF_STATUS nf_modifyFlowCtl(std::uint32_t fcHandle, const NF_FLOWCTL_DATA* pData);
NF_STATUS nf_setTCPFlowCtl(ENDPOINT_ID id, std::uint32_t fcHandle);
NF_STATUS nf_setUDPFlowCtl(ENDPOINT_ID id, std::uint32_t fcHandle);
// Places a context inside another one and sets its queue values; fails for an unknown context
// or an unknown enclosing one, and for a context made to enclose itself.
NF_STATUS nf_setFlowCtlQueueParams(std::uint32_t fcHandle, const NF_FCQUEUE_PARAMS* pParams);
NF_STATUS nf_getFlowCtlStat(std::uint32_t fcHandle, NF_FLOWCTL_STAT* pStat);

} // namespace nfapi
