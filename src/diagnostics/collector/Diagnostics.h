#pragma once

#include "app/log/Log.h"
#include "app/services/Diagnostics.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// The client of a diagnostics collector (command-line option "diagnostics"): streams every log
// line and the program's state reports over one TCP connection, as length-prefixed frames
// "<length>|<ms>|<seq>|<type>|<payload>" after a one-line greeting that the client answers
// "OK\n" or "KO\n".
//
// Contract: `main` makes the process-wide instance and calls `connect` once, on the GUI thread,
// before the event loop runs; it shows a modal box while it connects and an error box when it
// fails. After a successful handshake a sender thread writes the queued frames in order; any
// thread may report. Reporting never waits for the network: frames are queued (at most
// `queueLimit`) and dropped beyond that. A write error ends the connection for good (a box says
// so); later reports are dropped. Without an instance every static `report` does nothing.
//
// Threads: `connect` on the GUI thread, its handshake on a pool thread, then only the sender
// thread touches the socket. One mutex guards the queue, the running flag and the sequence
// counter; frames get their numbers under it, so they reach the wire in increasing order.
class Diagnostics : public Log::Writer, public services::Diagnostics {
public:
    static constexpr std::size_t queueLimit = 512;
    static constexpr std::size_t greetingLimit = 32;
    static constexpr const char* defaultHost = "localhost";
    static constexpr const char* defaultPort = "10450";

    // How long the connect, the greeting and one frame's write may take; past that the attempt
    // fails (the handshake) or the connection ends (a write), so a stalled collector holds up
    // neither the start nor the exit. Tests shorten them.
    struct Timing {
        std::chrono::milliseconds connect { 10'000 };
        std::chrono::milliseconds greeting { 10'000 };
        std::chrono::milliseconds write { 10'000 };
    };
    Timing timing;

    // Whether `host` names this machine ("localhost" or a loopback address).
    static bool isLoopbackHost(const std::string& host);
    // Asked on the GUI thread before the log (plain text with account data) goes to a collector
    // off this machine; false ends `connect` without connecting. The default asks with a box.
    std::function<bool(const QString& host)> confirmRemote;

    Diagnostics();
    ~Diagnostics() override;
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    // The process-wide instance, made on the first call (not connected).
    static std::shared_ptr<Diagnostics> instance();
    static bool exists();

    // The text a compatible collector's greeting begins with.
    static std::string protocolIdentifier();
    // "host:port", ":", "port" or "" into host and port, with the defaults for empty parts.
    static std::pair<std::string, std::string> parseAddress(const std::string& address);
    // Whether a greeting (newline included) is one this client speaks.
    static bool acceptsGreeting(const std::string& greeting);
    // "E", "W", "N", "I", "D" for the levels 0 to 4, "?" for any other.
    static const char* levelLetter(int level);

    // GUI thread, before the event loop: connects with a modal progress box and shows the error
    // box on failure. True when a connection exists now.
    bool connect(const std::string& address);
    // The connect task: resolves, connects, reads the greeting and answers it. On failure sets
    // `error` and logs; does nothing when `closed` is already set. Any thread but the sender's.
    void handshake(const std::string& host, const std::string& port, const std::atomic<bool>& closed, QString& error);
    // Any thread, after setting the handshake's `closed`: ends its connect or greeting wait at
    // once (a name lookup still finishes first).
    void cancelHandshake();
    bool isConnected() const { return connected.load(); }

    // Reports through the process-wide instance; nothing without one.
    static void report(const char* type, const std::string& payload);
    static void report(const char* type, const char* payload);
    static void report(const char* type, const QString& payload);
    static void report(const char* type, const QJsonObject& payload);
    static void report(const char* type, const QJsonArray& payload);
    // Numbers and queues one frame; dropped while not connected (no number used) and when the
    // queue is full (its number is used).
    void enqueue(const char* type, const std::string& payload);

    // Log::Writer: every log message becomes a "log" report "<level letter>|<message>".
    void write(int level, const std::string& message) override;

    // services::Diagnostics
    bool isActive() const override { return isConnected(); }
    void report(const QString& type, const QString& payload) override;

    // Called on the sender thread after a write error, with the error's text; the default shows
    // the "Diagnostics server error" box on the GUI thread while the application exists.
    std::function<void(const QString& error)> onSendError;

private:
    void sendLoop();

    boost::asio::io_context io;
    std::unique_ptr<boost::asio::ip::tcp::socket> socket;
    std::mutex handshakeMutex;
    boost::asio::io_context* handshakeContext = nullptr;
    std::atomic<bool> connected { false };
    std::mutex mutex;
    std::condition_variable wakeUp;
    std::deque<std::string> queue;
    bool running = false;
    std::uint64_t nextSequence = 0;
    std::thread sender;
};
