#pragma once

#include <libbrevano/bridge_pool.h>

#include <boost/asio/io_context.hpp>

#include <memory>
#include <string>
#include <vector>

// Closes `pools` with `reason`, in vector order, on the client runtime's I/O thread: at once when
// the caller runs there, else posted (the task owns the pools until it has run). For the capture
// engine and the connection closers, which collect pools under their locks and close them after.
// Any thread.
void closeBridgePoolsOnIoThread(boost::asio::io_context::executor_type executor,
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools, std::string reason);
