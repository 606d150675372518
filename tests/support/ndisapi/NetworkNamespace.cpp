/*
 * Creates a network namespace from a short-lived thread and holds it by descriptor. Later work
 * enters it through that descriptor, either on a fresh thread or in a forked child, so the calling
 * thread never changes its own namespace.
 */
#include "ndisapi/NetworkNamespace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace testsupport {

NetworkNamespace::NetworkNamespace()
{
    // A thread of its own leaves the namespace and keeps a descriptor of the new one; the rest of
    // the process stays where it is.
    std::thread maker([this] {
        if (::unshare(CLONE_NEWNET) != 0) {
            failure = std::string("cannot make a network namespace: ") + std::strerror(errno);
            return;
        }
        // The open descriptor keeps the namespace alive once this thread ends. The path has to
        // name the thread, since the process's main thread is still in the old namespace.
        fd = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            failure = std::string("cannot open the new network namespace: ") + std::strerror(errno);
    });
    maker.join();
}

NetworkNamespace::~NetworkNamespace()
{
    if (fd >= 0)
        ::close(fd);
}

bool NetworkNamespace::run(const std::function<void()>& work) const
{
    bool entered = false;
    std::thread inside([&] {
        // There is no switch back, because the thread ends after the work.
        entered = ::setns(fd, CLONE_NEWNET) == 0;
        if (entered)
            work();
    });
    inside.join();
    return entered;
}

int NetworkNamespace::execute(const std::vector<std::string>& arguments, std::string* output) const
{
    return valid() ? executeIn(fd, arguments, output) : -1;
}

int NetworkNamespace::executeIn(int netns, const std::vector<std::string>& arguments, std::string* output)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The array is finished before the fork, since allocating in the child could deadlock on a
    // lock another thread held. Its pointers borrow the caller's strings.
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return -1;
    }
    if (child == 0) {
        // Only calls that are safe after a fork in a process with threads.
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        if (netns >= 0 && ::setns(netns, CLONE_NEWNET) != 0)
            ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char chunk[512];
    // Reads until end of file before waiting, even without an output string; otherwise a child
    // that fills the pipe would block and never exit.
    for (;;) {
        const auto got = ::read(pipeFds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (output)
            output->append(chunk, std::size_t(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A child ended by a signal gives -1, while 126 (namespace not entered) and 127 (program not
    // started) come back as ordinary exit codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testsupport
