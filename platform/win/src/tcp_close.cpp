#include <win/ip_helper.h>
#include <win/tcp_close.h>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace win {

namespace {

std::uint32_t windowsError(int error)
{
    switch (error) {
    case 0: return NoError;
    case ENOENT: return ErrorNotFound;
    case EPERM:
    case EACCES: return ErrorAccessDenied;
    case EOPNOTSUPP: return ErrorNotSupported;
    case EINVAL: return ErrorInvalidParameter;
    default: return ErrorGenFailure;
    }
}

// One SOCK_DESTROY request for the TCP socket with these endpoints (ports and addresses in
// network byte order); the errno the kernel answered, 0 when it destroyed it.
int destroy(int family, std::uint16_t localPort, const void* local, std::uint16_t remotePort, const void* remote,
    std::size_t addressSize)
{
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return errno;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message {};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DESTROY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK;
    message.request.sdiag_family = static_cast<std::uint8_t>(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = localPort;
    message.request.id.idiag_dport = remotePort;
    std::memcpy(message.request.id.idiag_src, local, addressSize);
    std::memcpy(message.request.id.idiag_dst, remote, addressSize);
    message.request.id.idiag_cookie[0] = message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    int result = 0;
    if (::sendto(fd, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0) {
        result = errno;
    } else {
        alignas(nlmsghdr) char answer[512];
        const auto got = ::recv(fd, answer, sizeof answer, 0);
        if (got < 0) {
            result = errno;
        } else {
            const auto* reply = reinterpret_cast<const nlmsghdr*>(answer);
            if (NLMSG_OK(reply, static_cast<unsigned>(got)) && reply->nlmsg_type == NLMSG_ERROR)
                result = -static_cast<const nlmsgerr*>(NLMSG_DATA(reply))->error;
            else
                result = EPROTO;
        }
    }
    ::close(fd);
    return result;
}

std::mutex attributedMutex;
std::unordered_map<unsigned long, std::uint32_t> attributed; // socket inode -> process id
std::unordered_map<std::uint32_t, int> simulatedProcesses; // process id -> processes holding it

unsigned long inodeOf(int fd)
{
    struct stat status { };
    return ::fstat(fd, &status) == 0 ? static_cast<unsigned long>(status.st_ino) : 0;
}

} // namespace

std::uint32_t setTcpEntry(const MibTcpRow& row)
{
    if (row.state != MibTcpStateDeleteTcb)
        return ErrorInvalidParameter;
    return windowsError(destroy(AF_INET, static_cast<std::uint16_t>(row.localPort), &row.localAddr,
        static_cast<std::uint16_t>(row.remotePort), &row.remoteAddr, 4));
}

std::uint32_t deleteTcp6Entry(const std::uint8_t* key, std::uint32_t keyLength)
{
    if (!key || keyLength != 56)
        return ErrorInvalidParameter;
    std::uint16_t localPort = 0, remotePort = 0;
    std::memcpy(&localPort, key + 2, 2);
    std::memcpy(&remotePort, key + 28 + 2, 2);
    return windowsError(destroy(AF_INET6, localPort, key + 8, remotePort, key + 28 + 8, 16));
}

std::string errorText(std::uint32_t code)
{
    switch (code) {
    case NoError: return "The operation completed successfully.";
    case ErrorAccessDenied: return "Access is denied.";
    case ErrorGenFailure: return "A device attached to the system is not functioning.";
    case ErrorNotSupported: return "The request is not supported.";
    case ErrorInvalidParameter: return "The parameter is incorrect.";
    case ErrorInsufficientBuffer: return "The data area passed to a system call is too small.";
    case ErrorNotFound: return "Element not found.";
    }
    return "Unknown error.";
}

void attributeSocket(int fd, std::uint32_t processId)
{
    if (const auto inode = inodeOf(fd)) {
        std::lock_guard lock(attributedMutex);
        attributed[inode] = processId;
    }
}

void forgetSocket(int fd)
{
    if (const auto inode = inodeOf(fd)) {
        std::lock_guard lock(attributedMutex);
        attributed.erase(inode);
    }
}

void claimProcessId(std::uint32_t processId)
{
    std::lock_guard lock(attributedMutex);
    ++simulatedProcesses[processId];
}

void releaseProcessId(std::uint32_t processId)
{
    std::lock_guard lock(attributedMutex);
    const auto it = simulatedProcesses.find(processId);
    if (it != simulatedProcesses.end() && --it->second == 0)
        simulatedProcesses.erase(it);
}

// For the endpoint tables (ip_helper.cpp): whether a simulated process holds this number.
bool simulatedProcessId(std::uint32_t processId)
{
    std::lock_guard lock(attributedMutex);
    return simulatedProcesses.count(processId) != 0;
}

// For the endpoint tables (ip_helper.cpp): the simulated process holding the socket, or 0.
std::uint32_t attributedOwner(unsigned long inode)
{
    std::lock_guard lock(attributedMutex);
    const auto it = attributed.find(inode);
    return it == attributed.end() ? 0 : it->second;
}

} // namespace win
