/*
 * Launches the handler through two forks and learns over a pipe whether it came up. StartHandler
 * builds the arguments, forks and keeps the pipe's read end; WaitForHandlerStart later polls that
 * end for one byte. A byte means ready, end of file means the start failed, and a timeout leaves
 * the pipe open so that a later call can still succeed.
 */
#include "crashpad/CrashpadClient.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crashpad {
namespace {

// The descriptor the handler reports readiness on.
constexpr int handlerReadyFd = 3;

bool isExecutableFile(const std::filesystem::path& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

CrashpadClient::CrashpadClient() = default;

CrashpadClient::~CrashpadClient()
{
    // The handler keeps running: it watches this process until it ends.
    if (readyFd >= 0)
        ::close(readyFd);
}

bool CrashpadClient::StartHandler(const std::filesystem::path& handler, const std::filesystem::path& database,
    const std::filesystem::path& metricsDir, const std::string& url,
    const std::map<std::string, std::string>& annotations, const std::vector<std::string>& arguments, bool restartable,
    bool asynchronousStart, const std::vector<std::filesystem::path>& attachments)
{
    // State of an earlier start goes first, so a refused start leaves no arguments and no pipe to
    // wait on.
    if (readyFd >= 0) {
        ::close(readyFd);
        readyFd = -1;
    }
    ready = false;
    launched.clear();
    if (!handler.is_absolute() || !isExecutableFile(handler))
        return false;

    std::vector<std::string> args { handler.string(), "--database=" + database.string(),
        "--metrics-dir=" + metricsDir.string() };
    if (!url.empty())
        args.push_back("--url=" + url);
    for (const auto& [key, value] : annotations)
        args.push_back("--annotation=" + key + "=" + value);
    for (const auto& attachment : attachments)
        args.push_back("--attachment=" + attachment.string());
    if (restartable)
        args.push_back("--restartable");
    args.push_back("--client-pid=" + std::to_string(::getpid()));
    args.push_back("--ready-fd=" + std::to_string(handlerReadyFd));
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The start is always asynchronous here: the handler reports when it is ready.
    (void)asynchronousStart;

    // Prepared before the fork: the children may only make async-signal-safe calls.
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change between here and the fork.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string program = handler.string();

    // Both ends close on exec, so only the copy on descriptor 3 reaches the handler. End of file
    // arrives once every write end is closed, which is why this process closes its own after the
    // fork.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        // The handler's parent ends at once, so the handler is nobody's zombie.
        const pid_t handlerPid = ::fork();
        if (handlerPid != 0)
            ::_exit(handlerPid < 0 ? 1 : 0);
        ::setsid();
        // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
        // cleared directly; in the other case the copy comes without it.
        if (fds[1] == handlerReadyFd)
            ::fcntl(handlerReadyFd, F_SETFD, 0);
        else if (::dup2(fds[1], handlerReadyFd) < 0)
            ::_exit(127);
        ::close_range(handlerReadyFd + 1, ~0u, 0);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // The middle process reports whether the second fork worked; a failed exec happens after that
    // and shows only later, as end of file on the pipe.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::close(fds[0]);
        return false;
    }
    readyFd = fds[0];
    launched = std::move(args);
    return true;
}

bool CrashpadClient::WaitForHandlerStart(unsigned int timeoutMs)
{
    // The first successful wait consumes the handler's byte, so the answer is remembered.
    if (ready)
        return true;
    if (readyFd < 0)
        return false;
    using Clock = std::chrono::steady_clock;
    // One fixed deadline keeps interrupted polls from extending the wait: with 500 ms and a signal
    // after 200, the next poll gets at most 300.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry { readyFd, POLLIN, 0 };
        const int polled = ::poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char byte = 0;
        const ssize_t n = ::read(readyFd, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 1) {
            ready = true;
            return true;
        }
        // Closed unwritten: the handler did not come up.
        ::close(readyFd);
        readyFd = -1;
        return false;
    }
}

} // namespace crashpad
