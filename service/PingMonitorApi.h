#pragma once

#include <QJsonArray>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class Router;
class WebServiceApi;
class World;

// The ping monitor's two endpoints, each for a signed-in session only (bearer token, 401
// otherwise):
// - GET /v1/ping_monitor/ipfix?ip=<address>: the probe of the world's datacenter whose subnets
//   hold the address, as [{"datacenter": {"ipfix", "port", "protocol"}}] ("ICMP", "TCP" or "UDP");
//   [] for an address no datacenter holds; 400 without an address.
// - POST /v1/ping_monitor/samples: one sample record, a JSON object (400 otherwise), answered {}.
// The records that arrived are kept for tests and for a look at a run; the log gets one line per
// record with its size, never the session's token.
class PingMonitorApi {
public:
    static constexpr const char* lookupPath = "/v1/ping_monitor/ipfix";
    static constexpr const char* samplesPath = "/v1/ping_monitor/samples";

    PingMonitorApi(
        const WebServiceApi& webService, const World& world, std::function<void(const std::string&)> log = {});
    void install(Router& router);
    std::vector<std::string> samples() const;

    // The lookup's answer for one address text; an empty array when no datacenter holds it.
    QJsonArray probeFor(const std::string& address) const;

private:
    const WebServiceApi& webService;
    const World& world;
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::vector<std::string> records;
};

} // namespace service
