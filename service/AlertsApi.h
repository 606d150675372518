#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class Router;
class WebServiceApi;

// The alerts the service pushes to signed-in clients, each a time stamp (seconds since 1970) and
// a script the client evaluates. Both endpoints need a signed-in session (bearer, 401 otherwise):
// - GET /v1/alerts: every alert, oldest first, as [{"time", "script"}]; the routing library
//   delivers those it has not delivered yet.
// - POST /v1/alerts/read {"time"}: how far the client has seen them; kept per account, answered {}.
// Alerts are added with `push` (tests, the demo); the log gets one line per push and per read
// mark, never the session's token.
class AlertsApi {
public:
    static constexpr const char* alertsPath = "/v1/alerts";
    static constexpr const char* readPath = "/v1/alerts/read";

    struct Alert {
        std::int64_t time = 0;
        std::string script;
    };
    struct ReadMark {
        std::string email;
        std::int64_t time = 0;
    };

    AlertsApi(const WebServiceApi& webService, std::function<void(const std::string&)> log = {});
    void install(Router& router);
    // Any thread.
    void push(std::int64_t time, std::string script);
    std::vector<ReadMark> readMarks() const;

private:
    const WebServiceApi& webService;
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::vector<Alert> alerts;
    std::vector<ReadMark> marks;
};

} // namespace service
