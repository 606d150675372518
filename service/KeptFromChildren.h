#pragma once

#include <fcntl.h>

namespace service {

// A program the process starts (tests start games) must not hold the service's sockets: it would
// keep a port listening, or a connection open, after the service closed it.
inline void keepFromChildren(int fd)
{
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

} // namespace service
