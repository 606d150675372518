#pragma once

// Accepts TCP connections on a loopback address and echoes; remembers each client's port.
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace capturetest {

class EchoServer {
public:
    explicit EchoServer(const std::string& host);
    ~EchoServer();
    std::uint16_t port() const { return boundPort; }
    std::vector<std::uint16_t> clientPorts();

private:
    int listener = -1;
    std::uint16_t boundPort = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::uint16_t> clients;
    std::vector<std::thread> sessions;
};

} // namespace capturetest
