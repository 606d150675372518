#pragma once

#include "service/Http.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace service {

// An HTTPS/1.1 server on a loopback address, with its own thread. Requests are answered one
// after another per connection by the handler, on the server's thread.
class HttpsServer {
public:
    struct Config {
        std::string address = "127.0.0.1"; // must be a loopback address
        std::uint16_t port = 0; // 0: a free port
        std::string certificatePem; // certificate chain, leaf first
        std::string privateKeyPem;
    };
    using Logger = std::function<void(const std::string&)>;

    HttpsServer(Config config, HttpHandler handler, Logger log);
    ~HttpsServer();

    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // Binds and starts serving; returns the port. Throws std::runtime_error with a text that
    // names the address and the reason.
    std::uint16_t start();
    // Closes the listener and every connection, then joins the thread. Idempotent.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace service
