// The main of test programs that run in a network namespace of their own, made before any thread
// as a new user namespace must be: as its root they hold the network privilege the capture's
// delivery needs, whoever runs them, and their loopback holds the demo ranges
// (capturetest::demoNamespaceSetup) for addresses of their own. Where the system refuses one they
// run where they are, and say so.
#include "support/PlainMain.h"
#include "support/capture/CaptureTestSupport.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

bool writeFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Why the program runs where it is; empty once it runs in a namespace of its own.
std::string enterOwnNetwork()
{
    // Already in one (a test that ran itself again under unshare).
    if (std::getenv("BREVANO_TEST_IN_OWN_NETNS"))
        return {};
    const auto uid = ::getuid();
    const auto gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0) {
        if (!writeFile("/proc/self/setgroups", "deny")
            || !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")
            || !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
            return std::string("the user namespace's maps cannot be written: ") + std::strerror(errno);
    } else if (::unshare(CLONE_NEWNET) != 0) {
        return std::string("no network namespace may be made here: ") + std::strerror(errno);
    }
    ::setenv("BREVANO_TEST_IN_OWN_NETNS", "1", 1);
    const char* argv[] = { "sh", "-c", capturetest::demoNamespaceSetup, nullptr };
    pid_t pid = -1;
    int status = 0;
    if (::posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0
        || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the namespace's loopback cannot be set up";
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto refused = enterOwnNetwork(); !refused.empty())
        std::fprintf(stderr, "running in this machine's own network: %s\n", refused.c_str());
    return testsupport::plainMain(argc, argv);
}
