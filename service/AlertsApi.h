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
// Alerts are added with `push` (tests), or taken from an alerts file (`readFrom`; the service's
// "--alerts-file", which scripts/run and the tour use): a JSON list of {"time", "script"}, read
// again before each answer, so a demo adds an alert while the client runs. Entries are taken in
// the file's order, each once; a file that is not such a list (or an entry that is not such an
// object) is logged and what it held from there on is left out until it reads right. The log
// gets one line per alert added and per read mark, never the session's token.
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
    void readFrom(std::string path);
    std::vector<ReadMark> readMarks() const;

private:
    // Under `mutex`: the file's entries not taken yet go to the end of the list.
    void takeFromFile();

    const WebServiceApi& webService;
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::vector<Alert> alerts;
    std::vector<ReadMark> marks;
    std::string filePath;
    std::size_t takenFromFile = 0;
    std::string lastFileError;
};

} // namespace service
