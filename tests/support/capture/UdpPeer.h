#pragma once

// A UDP socket on a loopback address that the test reads from.
#include "support/capture/CaptureTestSupport.h"

#include <chrono>
#include <optional>
#include <string>

namespace capturetest {

class UdpPeer {
public:
    explicit UdpPeer(const std::string& host);
    ~UdpPeer();
    Address address() const { return bound; }
    struct Datagram {
        std::string data;
        Address source;
    };
    // The next datagram, waiting up to `wait`.
    std::optional<Datagram> receive(std::chrono::milliseconds wait = testsupport::walkStepBound);
    bool sendTo(const Address& to, const std::string& data);

private:
    int fd = -1;
    Address bound;
};

} // namespace capturetest
