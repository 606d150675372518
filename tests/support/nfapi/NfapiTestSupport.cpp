/*
 * Builds and reads the driver's address records and gives the tests small socket, polling and
 * thread helpers. `record` and `fromRecord` are inverses that map family 2 to IPv4 and 23 to IPv6,
 * while `boundSocket` and `readable` carry the listener and peer classes.
 */
#include "support/nfapi/NfapiTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <pthread.h>

#include <cstring>
#include <thread>

namespace nfapitest {

// Built by hand so the tests check the driver's own conversion rather than share it.
std::vector<std::uint8_t> record(const std::string& address, std::uint16_t port)
{
    std::vector<std::uint8_t> bytes(nfapi::NF_MAX_ADDRESS_LENGTH);
    const std::uint16_t portNetworkOrder = htons(port);
    // Port 8080 (0x1F90) lands as 0x1F, 0x90 in bytes 2 and 3; the rest of the vector stays zero.
    std::memcpy(&bytes[2], &portNetworkOrder, 2);
    if (::inet_pton(AF_INET, address.c_str(), &bytes[4]) == 1) {
        bytes[0] = 2;
    } else {
        EXPECT_EQ(::inet_pton(AF_INET6, address.c_str(), &bytes[8]), 1) << address;
        bytes[0] = 23;
    }
    return bytes;
}

sockaddr_storage fromRecord(const unsigned char* bytes)
{
    sockaddr_storage result {};
    std::uint16_t family = 0;
    std::memcpy(&family, bytes, 2);
    if (family == 2) {
        // Past the family the record has the layout of the system's sockaddr, so only that field
        // is rewritten; an unknown family leaves an all-zero result.
        std::memcpy(&result, bytes, sizeof(sockaddr_in));
        result.ss_family = AF_INET;
    } else if (family == 23) {
        std::memcpy(&result, bytes, sizeof(sockaddr_in6));
        result.ss_family = AF_INET6;
    }
    return result;
}

nfapi::NF_RULE_EX rule(std::int32_t protocol, std::uint8_t direction, std::uint32_t flag)
{
    nfapi::NF_RULE_EX result {};
    result.protocol = protocol;
    result.direction = direction;
    result.filteringFlag = flag;
    return result;
}

void setAddress(std::uint8_t* field, const std::string& address)
{
    if (::inet_pton(AF_INET, address.c_str(), field) != 1) {
        // A failed assertion leaves this function, not the calling test. An IPv6 address writes 16
        // bytes into `field`.
        ASSERT_EQ(::inet_pton(AF_INET6, address.c_str(), field), 1) << address;
    }
}

bool waitUntilForgotten(nfapi::ENDPOINT_ID id, std::chrono::milliseconds timeout)
{
    // Detaching a socket from flow control has no other effect, and needs the socket.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Probing before the deadline check gives at least one probe, even with a zero timeout.
    while (nfapi::nf_setUDPFlowCtl(id, 0) != nfapi::NF_STATUS_INVALID_ENDPOINT_ID) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

int boundSocket(int type, const std::string& address, sockaddr_storage& local)
{
    // Port 0 lets the kernel pick a free port, which getsockname then reports. The caller owns the
    // descriptor and must close it.
    const auto wanted = endpoint(address, 0);
    const int fd = ::socket(wanted.ss_family, type | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    const socklen_t size = wanted.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&wanted), size), 0);
    socklen_t localSize = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize);
    return fd;
}

bool readable(int fd, std::chrono::milliseconds timeout)
{
    pollfd entry { fd, POLLIN, 0 };
    // A timeout and a poll error both give false.
    return ::poll(&entry, 1, int(timeout.count())) == 1;
}

std::string threadName()
{
    // Linux limits thread names to 15 characters plus the terminator.
    char name[16] = {};
    ::pthread_getname_np(::pthread_self(), name, sizeof name);
    return name;
}

} // namespace nfapitest
