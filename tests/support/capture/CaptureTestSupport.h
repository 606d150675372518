#pragma once

// What the tests of the capture of real processes share: the capture library and the stand-in
// game as built, socket folders of their own, loopback addresses and the waits.
#include "nfapi/preload/Broker.h"
#include "support/TestSupport.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <string>
#include <utility>

namespace capturetest {

using nfapi::preload::Address;

// Short bound on waits for the broker for tests that make the broker fail to answer.
constexpr int kShortTimeoutMs = 300;
// How long a client that runs throughout gets to take a report (the library's answer time): tests
// that stop the client on purpose set their own.
constexpr int kLiveClaimMs = 3000;

std::string preloadLibrary();
std::string gameProgram();

// A fresh socket path in a folder of its own, removed with the object.
class SocketFolder {
public:
    SocketFolder();
    ~SocketFolder();
    std::string path(const std::string& name = "capture.sock") const { return folder + "/" + name; }

private:
    std::string folder;
};

Address loopback4(std::uint16_t port);

// The socket address of a text address and port; throws on a bad address.
std::pair<sockaddr_storage, socklen_t> socketAddress(const std::string& host, std::uint16_t port);
// The address of a Unix socket at `path` (cut to what the address holds).
sockaddr_un unixSocketAddress(const std::string& path);

// Shell lines, run as the namespace's root, that make the demo namespace's ranges local:
// 192.168.77.0/24 (an address with a prefix on lo makes the whole prefix local) and the
// unique-local fd00:192:168:77::/64 (IPv6 needs a local route for the prefix, an address of it
// for the source of replies, and leave to bind any address of it).
extern const char* const demoNamespaceSetup;

// Empty when this user may make a network namespace with the demo ranges on its loopback
// (unshare -rn); else why not (the system's refusal).
std::string networkNamespaceRefusal();

} // namespace capturetest
