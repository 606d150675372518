#pragma once

// What the driver stand-in's tests share: addresses in the driver's record layout, rules, the
// client's rule list, and loopback sockets of the test.

#include "support/TestSupport.h"

#include <nfapi/inprocess.h>
#include <nfapi/nfapi.h>

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace nfapitest {

using namespace std::chrono_literals;
using nfapi::inprocess::endpoint;

// Record-layout address from a text address and port.
std::vector<std::uint8_t> record(const std::string& address, std::uint16_t port);
sockaddr_storage fromRecord(const unsigned char* record);

// The driver forgets a socket right after the handler's udpClosed has returned; waits for that.
bool waitUntilForgotten(nfapi::ENDPOINT_ID id, std::chrono::milliseconds timeout = testsupport::walkStepBound);

// One rule, everything else zero.
nfapi::NF_RULE_EX rule(std::int32_t protocol, std::uint8_t direction, std::uint32_t flag);
void setAddress(std::uint8_t* field, const std::string& address);

// A socket of `type` bound to `address` on a free port; its local address in `local`.
int boundSocket(int type, const std::string& address, sockaddr_storage& local);
// Whether the socket has something to read within `timeout`.
bool readable(int fd, std::chrono::milliseconds timeout);
// The calling thread's name ("nf-worker-2", "nf-broker", ...).
std::string threadName();

} // namespace nfapitest
