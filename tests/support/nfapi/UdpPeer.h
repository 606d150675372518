/*
 * Declares a UDP endpoint that binds in its constructor and closes in its destructor, so `address`
 * and `port` can be given to the code under test as soon as the object exists.
 */
#pragma once

// A plain UDP socket of the test on loopback.
#include "support/nfapi/NfapiTestSupport.h"

#include <optional>

namespace nfapitest {

class UdpPeer {
public:
    explicit UdpPeer(const std::string& address = "127.0.0.1");
    ~UdpPeer();
    sockaddr_storage address() const { return local; }
    std::uint16_t port() const { return nfapi::inprocess::portOf(local); }
    void sendTo(const sockaddr_storage& to, const std::string& payload);
    std::optional<nfapi::inprocess::Datagram> receive(std::chrono::milliseconds timeout = testsupport::walkStepBound);

private:
    int fd = -1;
    sockaddr_storage local {};
};

} // namespace nfapitest
