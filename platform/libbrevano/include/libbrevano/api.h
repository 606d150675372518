#pragma once

#include <libbrevano/bridge_pool.h>
#include <libbrevano/error.h>
#include <libbrevano/network_map.h>
#include <libbrevano/startup.h>
#include <libbrevano/types.h>
#include <libbrevano/web_service.h>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/address_v6.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace libbrevano {

namespace wire {
struct GeolocationRange;
}

namespace detail {
class Routing;
class Stopper;
} // namespace detail

// Where a start is: a status text and a percentage that reaches 100 when the start succeeded.
class StartProgress {
public:
    struct Snapshot {
        std::string status;
        int percent = 0;
    };

    // A consistent copy. Any thread.
    Snapshot get() const;
    void set(std::string status, int percent);

private:
    mutable std::mutex mutex;
    Snapshot current;
};

// Where an address is: its country code and its city.
struct Geolocation {
    std::string countryCode;
    std::string city;
};

// One instance of the library, bound to one event loop: every asynchronous operation and
// callback runs on the thread that runs that loop (the I/O thread). Several may coexist.
class API : public std::enable_shared_from_this<API> {
    // First, so that they exist before web_service is made from them. The event loop is not
    // owned here: work queued in it may hold this object, and the loop's owner must be able to
    // end both by letting the loop go.
    std::weak_ptr<boost::asio::io_context> ioContext;
    std::shared_ptr<detail::Stopper> stopper;

public:
    // The caller keeps the event loop alive as long as it uses this object.
    explicit API(std::shared_ptr<boost::asio::io_context> ioContext);
    ~API();

    API(const API&) = delete;
    API& operator=(const API&) = delete;

    // Signs in with the options' login method and delivers the sign-in data through the options'
    // callbacks (see StartCallbacks for their order), reporting its progress. An empty error means
    // the session is up. The options are kept alive until it completes. One start at a time.
    boost::asio::awaitable<Error> start(std::shared_ptr<StartupOptions> options);

    // Ends every operation of this instance so that the event loop runs out of work; later calls
    // fail with "Operation aborted". Any thread; when called on another thread the cancellation
    // itself runs on the I/O thread.
    void stop();

    StopFlag get_stop_flag() const;
    const StartProgress& get_start_progress() const { return progress; }

    // After a successful start: the user's continent (0 before) and the session's access token
    // (empty before).
    BREVANO_CONTINENT get_user_continent() const;
    std::string get_access_token() const;

    std::shared_ptr<boost::asio::io_context> get_io_context() const { return ioContext.lock(); }

    // The web-service client of this instance.
    const std::shared_ptr<WebService> web_service;

    // Routing (bridge_pool.h, network_map.h). The network map exists from a successful start on;
    // `get_nullable_network_map` may be called on any thread, the rest on the I/O thread.
    std::variant<Error, std::shared_ptr<BridgePool>> create_bridge_pool(const CreateConnectionArgs& args);
    // Why `create_bridge_pool` would refuse `args` (no session, no final server of the choice
    // that reaches the destination's IP version, no route to one); empty when it would make the
    // pool. Any thread: a packet filter asks before it redirects a connection that could then
    // only fail.
    Error get_relay_refusal__threadsafe(const CreateConnectionArgs& args) const;
    std::shared_ptr<NetworkMap> get_nullable_network_map() const;
    // Whether routes may pass two bridges (on by default), UDP routes leave from ports above
    // 49151, and route traffic is marked for expedited forwarding.
    void set_multibridge_routes(bool enabled);
    void set_high_udp_ports(bool enabled);
    void set_qualitative_socket_qos(bool enabled);
    // Re-pings the bridges every `RelayTiming::backgroundPingPeriod` while on.
    Error set_background_routes_update(bool enabled);
    std::shared_ptr<BackgroundPingSmartOptimizationFilter>
    get_background_ping_smart_optimization_filter__threadsafe() const;
    // Applies to pools and ping runs made afterwards. Any thread.
    void set_relay_timing__threadsafe(const RelayTiming& timing);
    RelayTiming get_relay_timing__threadsafe() const;

    // Where `address` is, from the geolocation table of the sign-in data (the longest matching
    // prefix of its family); an error before a start delivered it or when no prefix matches. I/O
    // thread.
    std::variant<Error, Geolocation> get_ip_geolocation(const boost::asio::ip::address_v4& address) const;
    std::variant<Error, Geolocation> get_ip_geolocation(const boost::asio::ip::address_v6& address) const;

    // Alerts (alerts.cpp). From a successful start on, while `brevano_webservice_on_alert_received`
    // is set (it is checked at the start and before each poll), the instance fetches the service's
    // alerts at once and then every poll period, and hands each one it has not handed before to
    // that callback on the I/O thread, in the service's order. The poll keeps the event loop busy
    // until the instance stops.
    static constexpr std::chrono::milliseconds defaultAlertPollPeriod { 60'000 };
    void set_alert_poll_period__threadsafe(std::chrono::milliseconds period);
    // Queues the read mark (seconds since 1970) for the service. An error without a session or
    // once stopped; a failure of the request itself is logged on the I/O thread.
    Error mark_alert_as_read__threadsafe(std::int64_t time);

private:
    class StartRun;
    void start_alert_polling();
    boost::asio::awaitable<void> fetch_alerts();
    std::atomic<std::int64_t> alertPollPeriodMs { defaultAlertPollPeriod.count() };
    // I/O thread.
    bool alertPolling = false;
    std::size_t deliveredAlerts = 0;

    StartProgress progress;
    const std::shared_ptr<detail::Routing> routing;
    std::atomic<BREVANO_CONTINENT> continent { 0 };
    mutable std::mutex sessionMutex;
    std::string accessToken;
    bool startRunning = false;
    // The sign-in data's table; null before a start delivered one. Under sessionMutex.
    std::shared_ptr<const std::vector<wire::GeolocationRange>> geolocations;
};

} // namespace libbrevano

// Tells the service how far the client has seen the alerts (seconds since 1970, 0 for none).
// Any thread; see API::mark_alert_as_read__threadsafe.
libbrevano::Error brevano_webservice_mark_alert_as_read(libbrevano::API* api, std::int64_t time);
