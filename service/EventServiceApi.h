#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class Router;

// The event service: POST /event.v1.EventService/Error, /AppConnReport and /UserPingsReport take
// a JSON object (400 otherwise) and answer {}; so does POST /v1/survey, the survey answers. What arrived is kept for
// tests and for a look at a run; the log gets one line per event, never the body, which carries the session's token.
class EventServiceApi {
public:
    struct Event {
        std::string name; // "Error", "AppConnReport", "UserPingsReport" or "Survey"
        std::string body;
        std::string authorization; // the Authorization header, empty without one
    };

    explicit EventServiceApi(std::function<void(const std::string&)> log = {});
    void install(Router& router);
    std::vector<Event> received() const;

    static constexpr const char* pathPrefix = "/event.v1.EventService/";
    static constexpr const char* surveyPath = "/v1/survey";

private:
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::vector<Event> events;
};

} // namespace service
