#pragma once

#include "service/LocalService.h"

#include <libbrevano/api.h>

#include <QJsonArray>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// The local service running in this test process on a free loopback port, with credentials
// made for this process. By default it plays the shipped world (service/world/default.json).
//
//     testsupport::LocalService service;
//     service.connect(*api);             // endpoint and trusted certificate of this service
//     service.router().set("GET", "/v1/initial_data", ...);   // a misbehaving answer
class LocalService {
public:
    LocalService();
    // `picturesFolder`: where its drawn pictures lie (service/world/pictures, as brevano-service
    // reads them beside its world file); without one the pictures a world names there are not
    // served, and the games' icons are tiles of their initials.
    explicit LocalService(std::shared_ptr<const service::World> world, const std::string& picturesFolder = {});
    ~LocalService();

    // The shipped world, read once per process.
    static std::shared_ptr<const service::World> defaultWorld();
    // The shipped world with further accounts (objects of the world file's "accounts").
    static std::shared_ptr<const service::World> defaultWorldWith(const QJsonArray& accounts);
    // Credentials generated once per process.
    static const service::Credentials& credentials();
    // Names this process's certificate in BREVANO_WS_CA_FILE (once per process), so that client
    // runtimes made afterwards trust the service the way the program does.
    static void trustThroughEnvironment();
    // The demo account of the shipped world (the README lists it as the local test account).
    static constexpr const char* demoEmail = "demo@brevano.local";
    static constexpr const char* demoPassword = "brevano-demo";

    std::uint16_t port() const { return local->port(); }
    // "127.0.0.1:<port>", the form of the client's --ws option.
    std::string address() const;
    // Points the library instance at this service and trusts its certificate.
    void connect(libbrevano::API& api) const;

    // What the service logged so far, in order; any thread.
    std::vector<std::string> logLines() const;

    service::LocalService& service() { return *local; }
    service::Router& router() { return local->router(); }
    const service::World& world() const { return local->world(); }

private:
    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    // Shared with the service's log function, which its threads may call until they end.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::unique_ptr<service::LocalService> local;
};

} // namespace testsupport
