#pragma once

#include <libbrevano/error.h>
#include <libbrevano/types.h>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/container/small_vector.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace libbrevano {

namespace detail {
class Stopper;
}

// Set when the library is stopped; operations that were handed it end soon after.
using StopFlag = std::shared_ptr<const std::atomic<bool>>;

enum HttpMethod : int { HTTP_GET = 0, HTTP_POST = 1, HTTP_PUT = 2, HTTP_DELETE = 3, HTTP_PATCH = 4 };

// Header-field codes of `HttpRequest::headers`.
enum HttpField : int {
    HTTP_FIELD_ACCEPT = 2,
    HTTP_FIELD_ACCEPT_ENCODING = 6,
    HTTP_FIELD_AUTHORIZATION = 39,
    HTTP_FIELD_CONTENT_TYPE = 78,
};

struct HttpRequest {
    int method = HTTP_GET;
    std::string target;
    std::map<int, std::string> headers;
    std::string body;
};

struct WebServiceEndpoint {
    std::string host;
    Port port = 0;
};
using RankedWebServiceEndpoints = boost::container::small_vector<std::shared_ptr<WebServiceEndpoint>, 4>;

// The library's HTTPS client of the service's web service. It verifies the service's
// certificate against the system's trusted authorities and, when one is configured, against
// the authority of the local service: set with `set_trusted_certificates__threadsafe`, or taken
// from the file named by the environment variable BREVANO_WS_CA_FILE when the object is made.
class WebService {
public:
    struct Timeouts {
        std::chrono::milliseconds connect { 10'000 };
        std::chrono::milliseconds exchange { 30'000 };
        std::chrono::milliseconds ping { 3'000 };
    };

    WebService(std::shared_ptr<boost::asio::io_context> ioContext, std::shared_ptr<detail::Stopper> stopper);
    ~WebService();

    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // From now on the requests go to these endpoints, tried in this order (the start re-orders
    // them by measured ping). Any thread.
    void set_endpoints__threadsafe(const char* const* hosts, const std::uint16_t* ports, std::size_t count);
    std::vector<WebServiceEndpoint> get_endpoints__threadsafe() const;

    // PEM text of extra certificate authorities to trust; empty trusts the system's only.
    void set_trusted_certificates__threadsafe(std::string pem);
    void set_timeouts__threadsafe(Timeouts timeouts);

    // Sends `request` to the best endpoint (failing over to the next when one cannot be
    // reached). An empty error means the exchange took place: `status` and `body` are set, also
    // for statuses other than 200. Runs on the I/O thread; ends early when `stop` is set or the
    // library is stopped. The last argument is accepted for compatibility and ignored.
    boost::asio::awaitable<Error> send_http_request(
        std::shared_ptr<HttpRequest> request, BREVANO_HTTP_CODE& status, std::string& body, StopFlag stop, bool unused);

    // Measures the round trip of a small request to every endpoint, on a private event loop of
    // the calling thread, and returns the reachable ones best first. Blocks; any thread.
    RankedWebServiceEndpoints ping_webservices_and_sort_by_ping__threadsafe();

    // Used by the start: the same ping on the library's own event loop. Each element is the
    // endpoint and its ping; unreachable endpoints are left out. When it finds a reachable one
    // it moves those to the front of the endpoint list.
    struct Ranked {
        WebServiceEndpoint endpoint;
        std::int32_t pingMs = 0;
    };
    boost::asio::awaitable<std::vector<Ranked>> rank_endpoints(StopFlag stop, std::string& lastError);

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

} // namespace libbrevano
