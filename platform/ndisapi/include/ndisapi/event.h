#pragma once

// Manual-reset events of the frame driver's interface, each a pollable descriptor (an eventfd)
// so that one thread can wait on several at once, as the Windows wait on event handles does.

#include <cstddef>

namespace ndisapi {

class Event {
public:
    // Not signalled. `valid` is false when the system refused the descriptor.
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool valid() const { return fd >= 0; }
    int descriptor() const { return fd; }
    // Signalled stays signalled until `reset`, however often it is set.
    void set();
    void reset();
    bool isSet() const;

private:
    int fd = -1;
};

// The wait's results, as the Windows wait gives them: the index of a signalled event (the
// lowest when several are), a time-out, or a failure (errno kept).
constexpr int waitTimeout = -1;
constexpr int waitFailed = -2;

// Waits until one of `count` events is signalled; `timeoutMs` < 0 waits without end.
int waitForAny(Event* const* events, std::size_t count, int timeoutMs = -1);

} // namespace ndisapi
