#pragma once

// What the hook files share inside the capture library.

#include "SocketTable.h"
#include "nfapi/preload/Protocol.h"

#include <cerrno>
#include <cstdint>
#include <memory>

namespace nfapi::preload::library {

// Keeps errno as the process left it across the library's own calls.
class ErrnoKeeper {
public:
    ErrnoKeeper()
        : saved(errno)
    {
    }
    ~ErrnoKeeper() { errno = saved; }
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;

private:
    int saved;
};

// The socket's local address; an unbound socket is bound first to the wildcard address and a
// port of the system's choice, so that what is reported is what its traffic will use. None when
// that fails.
std::optional<Address> boundLocalAddress(int fd, int family);

// The source address the system picks towards `remote` for a socket of `family` (from a scratch
// UDP socket connected there); none, with errno set, when there is no route.
std::optional<Address> routeSource(int family, const Address& remote);

// Reports the UDP socket to the channel of `generation` unless it was already: its id there,
// or 0 (not reported: go on uncaptured).
std::uint64_t ensureUdpReported(int fd, const std::shared_ptr<SocketRecord>& record, std::uint64_t generation);

// Reports the close of whatever the record has open on the live channel.
void reportClosed(const std::shared_ptr<SocketRecord>& record);

// Broker commands, run on the helper thread.
void postOnBehalf(std::uint64_t generation, const UdpPostSend& message);
void inject(std::uint64_t generation, const UdpPostReceive& message);
void setFiltering(std::uint64_t generation, const UdpFiltering& message);
void exempt(std::uint64_t generation, const UdpExempt& message);

// The injector sockets of a parent belong to the parent.
void injectorsAfterFork();

} // namespace nfapi::preload::library
