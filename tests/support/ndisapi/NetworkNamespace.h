#pragma once

// A network namespace the test process makes beside its own, for the far end of a TAP pair:
// code runs inside it on a thread of its own (the sockets it makes stay there), programs are
// started inside it. Making one needs the rights of the namespace's owner, which a test run
// under `unshare -rn` has.
//
//     testsupport::NetworkNamespace server;
//     if (!server.valid()) GTEST_SKIP() << server.error();
//     server.execute({ "ip", "link", "set", "lo", "up" });
//     server.run([&] { socket = makeServerSocket(); });

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class NetworkNamespace {
public:
    NetworkNamespace();
    ~NetworkNamespace();
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    bool valid() const { return fd >= 0; }
    const std::string& error() const { return failure; }
    // A descriptor of the namespace (kept open while the object lives).
    int descriptor() const { return fd; }

    // Runs `work` on a thread inside the namespace and waits for it; false when the thread could
    // not enter the namespace (and `work` did not run).
    bool run(const std::function<void()>& work) const;
    // Runs a program inside the namespace and waits for it: its exit code (-1 when it did not
    // run or end normally); what it wrote to standard output and error goes to `output`.
    int execute(const std::vector<std::string>& arguments, std::string* output = nullptr) const;

    // The same for a program in the caller's own namespace (`netns` -1) or the one `netns` names.
    static int executeIn(int netns, const std::vector<std::string>& arguments, std::string* output = nullptr);

private:
    int fd = -1;
    std::string failure;
};

} // namespace testsupport
