#pragma once

// Deleting entries of the system TCP table, which resets the connection for its owner: the
// IPv4 row as SetTcpEntry takes it with the state "delete", and the IPv6 delete key. Here the
// kernel's socket destroy (the socket-diagnostics SOCK_DESTROY request, as `ss -K` sends) does
// it; it needs a kernel built with it and the right to administer the network, and without them
// the delete fails with the error the kernel gave (mapped to the Windows code).

#include <cstdint>
#include <string>

namespace win {

enum : std::uint32_t {
    ErrorNotSupported = 50,
    ErrorGenFailure = 31,
};

// MIB_TCPROW: addresses in network byte order, ports in the low 16 bits in network byte order.
struct MibTcpRow {
    std::uint32_t state;
    std::uint32_t localAddr;
    std::uint32_t localPort;
    std::uint32_t remoteAddr;
    std::uint32_t remotePort;
};
constexpr std::uint32_t MibTcpStateDeleteTcb = 12;

// NoError once the connection was reset. Any state but MibTcpStateDeleteTcb is refused
// (ErrorInvalidParameter). ErrorNotFound when no such connection exists, ErrorAccessDenied
// without the right, ErrorNotSupported when the kernel cannot destroy sockets.
std::uint32_t setTcpEntry(const MibTcpRow& row);

// The IPv6 delete: `key` is 56 bytes, the local then the remote socket address as 28-byte
// sockaddr_in6 records with the Windows family value 23. Results as setTcpEntry.
std::uint32_t deleteTcp6Entry(const std::uint8_t* key, std::uint32_t keyLength);

// The system's text for an error code of these calls.
std::string errorText(std::uint32_t code);

// Sockets this program holds for a process it simulates (the interception driver's in-process
// source): the endpoint tables list them under that process, as the simulated process's own
// sockets would be listed. Any thread.
void attributeSocket(int fd, std::uint32_t processId);
void forgetSocket(int fd);

// A process number a simulated process holds while it lives (counted). The tables never give a
// real process's socket that number: the machine's own programs get any free number, and one of
// them would otherwise be taken for the simulated process and have its connections judged, and
// reset, by that process's rules.
void claimProcessId(std::uint32_t processId);
void releaseProcessId(std::uint32_t processId);

} // namespace win
