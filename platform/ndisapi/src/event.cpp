#include "ndisapi/event.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace ndisapi {

Event::Event()
    : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

Event::~Event()
{
    if (fd >= 0)
        ::close(fd);
}

void Event::set()
{
    const std::uint64_t one = 1;
    // A counter at its limit is signalled already.
    [[maybe_unused]] auto written = ::write(fd, &one, sizeof one);
}

void Event::reset()
{
    std::uint64_t value;
    [[maybe_unused]] auto read = ::read(fd, &value, sizeof value);
}

bool Event::isSet() const
{
    pollfd entry { fd, POLLIN, 0 };
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

int waitForAny(Event* const* events, std::size_t count, int timeoutMs)
{
    std::vector<pollfd> entries(count);
    for (std::size_t i = 0; i < count; ++i)
        entries[i] = pollfd { events[i] ? events[i]->descriptor() : -1, POLLIN, 0 };
    for (;;) {
        const int ready = ::poll(entries.data(), entries.size(), timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return waitFailed;
        if (ready == 0)
            return waitTimeout;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].revents & (POLLERR | POLLNVAL)) {
                errno = EBADF;
                return waitFailed;
            }
            if (entries[i].revents & POLLIN)
                return int(i);
        }
    }
}

} // namespace ndisapi
