#pragma once

#include "service/Credentials.h"

#include <cstdint>
#include <memory>
#include <string>

namespace service {

// The speed-test service on a loopback address and its own thread, in HTTP/1.1 over TLS with the
// local service's certificate, one request per connection:
//   GET  /speedtest/config.xml          the client configuration (the caller's address, the
//                                       service as provider, upload threads)
//   GET  /speedtest/servers.xml, /speedtest/servers-more.xml
//                                       one test server: this one
//   GET  /speedtest/latency.txt         a few bytes, for the HTTP latency
//   GET  /speedtest/random<N>x<N>.jpg   (N / 350)² × 245,388 bytes of filler, streamed
//   POST /speedtest/upload              reads and drops the declared body, then answers 200 (500
//                                       while failUploads has failures left)
// Anything else is 404. Bodies are never kept, so a client may move as much as it likes.
class SpeedtestServer {
public:
    // `latencyDelayMs`: how long the latency resource takes to answer, so that a client on the
    // same machine measures a latency above 0.
    // `credentials`: the certificate and key it presents (the other parts are not used).
    explicit SpeedtestServer(const Credentials& credentials, std::string address = "127.0.0.1", int latencyDelayMs = 5);
    ~SpeedtestServer();
    SpeedtestServer(const SpeedtestServer&) = delete;
    SpeedtestServer& operator=(const SpeedtestServer&) = delete;

    // Each connection then moves at most this many bytes a second, downloads and uploads alike
    // (0, the default: as fast as the machine can), for callers that need bytes moving and not a
    // measure of the machine. Call before start().
    void setPace(std::uint64_t bytesPerSecond);

    // The next `count` uploads read their body and answer 500, for runs whose uploads fail.
    void failUploads(int count);

    // Binds `port` (0: a free one) and starts serving; returns the port. Throws std::runtime_error.
    std::uint16_t start(std::uint16_t port = 0);
    // Closes the listener and every connection and joins the thread. Idempotent.
    void stop();

    std::uint16_t port() const;
    // "https://<address>:<port>/speedtest/" — the prefix of the documents above.
    std::string baseUrl() const;

    // Download resource size of a size class.
    static std::uint64_t downloadBytes(unsigned sizeClass);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace service
