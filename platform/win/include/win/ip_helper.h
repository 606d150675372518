#pragma once

// The system's TCP and UDP endpoint tables with the owning process of each row, and the module
// (image) of a row's process, in the shape the client reads them: one buffer the caller sizes,
// ERROR_INSUFFICIENT_BUFFER with the needed size when it is too small. Read from /proc/net and
// the processes' socket descriptors of this machine, at the moment of the call.

#include <cstddef>
#include <cstdint>

namespace win {

enum : std::uint32_t {
    NoError = 0,
    ErrorAccessDenied = 5,
    ErrorInvalidParameter = 87,
    ErrorInsufficientBuffer = 122,
    ErrorNotFound = 1168,
};

// Address families of the table calls.
constexpr int AfInet = 2;
constexpr int AfInet6 = 23;

// Addresses in network byte order; ports in the low 16 bits, network byte order. The owning
// process is 0 when no process holds the socket (a connection in TIME_WAIT, for instance).
struct TcpRowOwnerModule {
    std::uint32_t state; // 1 closed ... 5 established ... 11 time wait, 12 delete
    std::uint32_t localAddr;
    std::uint32_t localPort;
    std::uint32_t remoteAddr;
    std::uint32_t remotePort;
    std::uint32_t owningPid;
};

struct Tcp6RowOwnerModule {
    std::uint8_t localAddr[16];
    std::uint32_t localScopeId;
    std::uint32_t localPort;
    std::uint8_t remoteAddr[16];
    std::uint32_t remoteScopeId;
    std::uint32_t remotePort;
    std::uint32_t state;
    std::uint32_t owningPid;
};

struct UdpRowOwnerModule {
    std::uint32_t localAddr;
    std::uint32_t localPort;
    std::uint32_t owningPid;
};

struct Udp6RowOwnerModule {
    std::uint8_t localAddr[16];
    std::uint32_t localScopeId;
    std::uint32_t localPort;
    std::uint32_t owningPid;
};

// The buffer a table call fills: the row count, then the rows.
template <class Row> struct OwnerTable {
    std::uint32_t numEntries;
    Row table[1];
};
template <class Row> constexpr std::size_t ownerTableSize(std::size_t rows)
{
    return offsetof(OwnerTable<Row>, table) + rows * sizeof(Row);
}

// `family` AfInet fills an OwnerTable<TcpRowOwnerModule> (or Udp...), AfInet6 the IPv6 rows.
// NoError; ErrorInsufficientBuffer with *size set to what is needed; ErrorInvalidParameter.
std::uint32_t getExtendedTcpTable(void* table, std::uint32_t* size, int family);
std::uint32_t getExtendedUdpTable(void* table, std::uint32_t* size, int family);

// What the module calls fill: two pointers into the same buffer, then the texts.
struct OwnerModuleBasicInfo {
    wchar_t* moduleName; // file name of the image
    wchar_t* modulePath;
};

// The image of the row's owning process. NoError; ErrorInsufficientBuffer with *size;
// ErrorAccessDenied when the process's image may not be read; ErrorNotFound when the process
// is gone or has no image.
std::uint32_t getOwnerModuleFromTcpEntry(const TcpRowOwnerModule* row, void* buffer, std::uint32_t* size);
std::uint32_t getOwnerModuleFromTcp6Entry(const Tcp6RowOwnerModule* row, void* buffer, std::uint32_t* size);
std::uint32_t getOwnerModuleFromUdpEntry(const UdpRowOwnerModule* row, void* buffer, std::uint32_t* size);
std::uint32_t getOwnerModuleFromUdp6Entry(const Udp6RowOwnerModule* row, void* buffer, std::uint32_t* size);

} // namespace win
