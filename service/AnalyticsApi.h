#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class Router;
class WebServiceApi;

// The analytics intake: POST /v1/analytics with a signed-in session's bearer token and a batch
// {"events": [...]}; the answer {"uuids": [...]} holds one entry per event, in order: a fresh id
// for an event it takes, an empty text for one it refuses (not an object with the texts
// "group_name" and "name", a number "timestamp" and an object "props"). 401 without a session,
// 400 for a body that is not such a batch. What it takes is kept for tests and for a look at a
// run; the log gets one line per batch.
class AnalyticsApi {
public:
    struct Batch {
        std::string body;
        std::vector<std::string> uuids;
    };

    AnalyticsApi(const WebServiceApi& sessions, std::function<void(const std::string&)> log = {});
    void install(Router& router);
    std::vector<Batch> received() const;

    static constexpr const char* path = "/v1/analytics";

private:
    const WebServiceApi& sessions;
    std::function<void(const std::string&)> log;
    mutable std::mutex mutex;
    std::vector<Batch> batches;
};

} // namespace service
