#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace service {

struct HttpRequestIn {
    std::string method; // upper case, e.g. "GET"
    std::string target; // path and query
    std::string path; // target without the query
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string remoteAddress; // of the peer, as text

    std::string header(const std::string& lowerCaseName) const
    {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpResponseOut {
    unsigned status = 200;
    std::string contentType = "application/json";
    std::string body;
};

using HttpHandler = std::function<HttpResponseOut(const HttpRequestIn&)>;

// Handlers by method and path. A handler set later for the same method and path replaces the
// earlier one, which lets tests swap in a misbehaving answer. Thread-safe.
class Router {
public:
    void set(const std::string& method, const std::string& path, HttpHandler handler);
    // The handler set for the method and path; empty when there is none.
    HttpHandler find(const std::string& method, const std::string& path) const;
    // Restores what `set` replaced since the last `keepAsDefaults`.
    void keepAsDefaults();
    void restoreDefaults();
    HttpResponseOut handle(const HttpRequestIn& request) const;

private:
    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, HttpHandler> routes;
    std::map<std::pair<std::string, std::string>, HttpHandler> defaults;
};

HttpResponseOut jsonError(unsigned status, const std::string& error, const std::string& message);

} // namespace service
