#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <memory>
#include <thread>

namespace libbrevano::detail {

// A thread of the library's own that runs the sockets of TCP routes, so that their system calls
// and copies do not share the I/O thread with the program's side of every connection. Routes
// report to their pool on the I/O thread; only their socket work runs here.
//
// Held by the routes on it and by the routing side; whoever lets go of it last ends its thread
// (from another thread when that is the loop's own).
class TransportLoop {
public:
    static std::shared_ptr<TransportLoop> start();

    boost::asio::io_context& context() { return io; }

    TransportLoop(const TransportLoop&) = delete;
    TransportLoop& operator=(const TransportLoop&) = delete;

private:
    TransportLoop();
    ~TransportLoop();
    static void release(TransportLoop* loop);

    boost::asio::io_context io { 1 };
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
    std::thread thread;
};

} // namespace libbrevano::detail
