#pragma once

#include <boost/container/small_vector.hpp>

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace services {
class EventService;
}

// The pings one network-map run measured, sent to the event service as one
// "/event.v1.EventService/UserPingsReport" body when the run is over. Samples arrive on the
// routing library's threads (add_sample), the body is built on Qt's global thread pool and the
// upload starts on the report's thread. Sent at most once.
class UserPingReport : public QObject {
    Q_OBJECT
public:
    // Looks the login's event service up when the body is ready; empty (or null answered): the
    // body is dropped.
    using EventServiceLookup = std::function<services::EventService*()>;

    explicit UserPingReport(QObject* parent, EventServiceLookup lookup = {});
    // Waits for a serialization still running, so that it never outlives the report.
    ~UserPingReport() override;

    // Any thread. Dropped once finalizing has begun.
    void add_sample(std::uint32_t bridge_id, std::uint32_t protocol, std::uint8_t ip_version, std::int32_t ping);
    // Any thread: not finalizing and at least one sample.
    bool has_samples() const;
    bool is_finalizing() const { return finalizing.load(); }
    // GUI thread, once: completes the header, moves the samples out and builds the body on the
    // thread pool; json_serialized then brings it back to send_serialized.
    void finalize_and_send(services::EventService* events);

    // Written by the ping task on the GUI thread, only while the report is not finalizing.
    std::optional<std::chrono::steady_clock::time_point> startTime;
    QJsonObject header;

    static constexpr const char* eventPath = "/event.v1.EventService/UserPingsReport";

public Q_SLOTS:
    void send_serialized(const QByteArray& data);

Q_SIGNALS:
    void json_serialized(const QByteArray& data);
    void finished();

public:
    struct Key {
        std::uint32_t bridge_id = 0;
        std::uint32_t protocol = 0; // 1 ICMP, 2 TCP, 4 UDP
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<std::uint64_t>()((std::uint64_t(key.bridge_id) << 32) | key.protocol);
        }
    };
    struct Sample {
        std::uint8_t ip_version = 0;
        std::int32_t ping = 0;
    };
    using Samples = boost::container::small_vector<Sample, 5>;
    using Entries = std::unordered_map<Key, Samples, KeyHash>;

    // The body of `entries` under `head`: "items" and "protocols" added, compact JSON.
    static QByteArray serialize(QJsonObject head, const Entries& entries);

private:
    EventServiceLookup lookup;
    mutable std::mutex lock;
    Entries entries;
    // Whether the body's work on the thread pool still runs. Its end is told through a standard
    // mutex rather than a QFuture: Qt's own locks order nothing a thread sanitizer can see, and the
    // future's state can read finished while the pool thread still wakes its waiters.
    struct Serialization {
        std::mutex lock;
        std::condition_variable ended;
        bool running = false;
        QByteArray body;
    };
    std::shared_ptr<Serialization> serialization = std::make_shared<Serialization>();
    std::atomic<bool> finalizing { false };
};
