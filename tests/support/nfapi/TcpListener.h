#pragma once

// A listening TCP socket of the test on loopback.
#include "support/nfapi/NfapiTestSupport.h"

#include <optional>
#include <vector>

namespace nfapitest {

class TcpListener {
public:
    explicit TcpListener(const std::string& address = "127.0.0.1");
    ~TcpListener();
    sockaddr_storage address() const { return local; }
    // The peer address of the next accepted connection, or none within `timeout`.
    std::optional<sockaddr_storage> accept(std::chrono::milliseconds timeout = testsupport::walkStepBound);

private:
    int fd = -1;
    sockaddr_storage local {};
    std::vector<int> accepted;
};

} // namespace nfapitest
