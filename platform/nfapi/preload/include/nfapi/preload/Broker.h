#pragma once

// The broker listens on a Unix socket for processes that run with the capture library
// preloaded (LD_PRELOAD=libbrevano_capture.so, BREVANO_CAPTURE_SOCKET=<socketPath>), turns what
// they report into BrokerEvents calls and carries the answers back.
//
// Only processes of the broker's own user (or root) are accepted (peer credentials), and only
// those of its own network namespace, as the kernel shows it for the process that connected
// (/proc/PID/ns/net of the credentials' pid); another, one whose namespace it cannot read (a
// process of a sibling user namespace, one gone since) and one of another protocol version are
// refused with the reason and run uncaptured. A process
// whose message is malformed or too large loses its channel, with the reason logged; the broker
// and every other process go on. The hooked process then runs uncaptured.

#include "nfapi/preload/Address.h"
#include "nfapi/preload/BrokerEvents.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace nfapi::preload {

// The name the hooked processes read the socket path from.
inline constexpr const char* kSocketEnvironment = "BREVANO_CAPTURE_SOCKET";
// Shortens the library's bound on every wait for the broker (milliseconds), for tests.
inline constexpr const char* kTimeoutEnvironment = "BREVANO_CAPTURE_TIMEOUT_MS";
// Shortens the pause before the library tries an absent broker again (milliseconds), for tests.
inline constexpr const char* kRetryEnvironment = "BREVANO_CAPTURE_RETRY_MS";
// Sets how long the library gives the broker to take a datagram's report before it sends the
// datagram itself (milliseconds), for tests that stop the client on purpose.
inline constexpr const char* kClaimEnvironment = "BREVANO_CAPTURE_CLAIM_MS";

class BrokerHub;

enum class BrokerLogLevel { Debug, Info, Warning, Error };

struct BrokerOptions {
    std::string socketPath;
    // Receives the broker's log lines, on the broker's thread or the caller's; stderr when empty.
    std::function<void(BrokerLogLevel, std::string_view)> log;
    // How long Keep answers of datagrams a process streams may wait to go with a later write to
    // it. Well inside the library's answer time-out; tests lengthen and shorten it.
    std::chrono::milliseconds keepHold { 20 };
};

class Broker {
public:
    Broker(BrokerEvents& events, BrokerOptions options);
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    // Listens on the socket path and starts the broker's thread. False, with the reason logged,
    // when the path is taken by a live broker or by something that is not a socket, or cannot be
    // bound. A stale socket file left by a dead broker is replaced.
    bool start();
    // Ends every channel (reporting closes and detaches), stops the thread, removes the socket
    // file. Called by the destructor; must not be called from a BrokerEvents call.
    void stop();

    const std::string& socketPath() const;

    // Thread-safe. Each returns false, doing nothing, when the socket id is not an open UDP
    // socket of a live process, the address has no family, the payload exceeds kMaxPayload, or
    // the process has stopped reading (8 MiB of messages already wait for it).
    //
    // Sends `payload` from the game's own socket to `remote` (not tied to a held datagram).
    bool postSend(std::uint64_t socketId, const Address& remote, std::span<const std::uint8_t> payload);
    // Delivers `payload` to the game's socket as a datagram from `source`: its receive calls
    // return it, and poll/select/epoll see the socket readable.
    bool postReceive(std::uint64_t socketId, const Address& source, std::span<const std::uint8_t> payload);
    // Disabled: the socket's datagrams are sent unchanged without being reported (until enabled).
    bool setUdpFiltering(std::uint64_t socketId, bool enabled);
    // The socket's datagrams to `remote` are sent unchanged without being reported.
    bool exemptUdpDestination(std::uint64_t socketId, const Address& remote);

private:
    std::shared_ptr<BrokerHub> impl;
};

} // namespace nfapi::preload
