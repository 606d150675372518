// The channel's own descriptors (kept out of the program's way, moved when the program asks for
// their number) and what a fork does to the channel: the parent keeps it whole, the child starts
// with none of it.
#include "Channel.h"

#include "Capture.h"
#include "RealCalls.h"
#include "SocketTable.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <mutex>
#include <new>

namespace nfapi::preload::library {

namespace {

// Owned descriptors are kept high, out of the way of numbers a program picks itself.
constexpr int kHighDescriptor = 1000;

} // namespace

int Channel::adopt(int fd)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur > static_cast<rlim_t>(kHighDescriptor) + 64) {
        const int high = real().fcntl(fd, F_DUPFD_CLOEXEC, kHighDescriptor);
        if (high >= 0) {
            real().close(fd);
            fd = high;
        }
    }
    for (int i = 0; i < kOwnedSlots; ++i) {
        int expected = -1;
        if (owned[i].compare_exchange_strong(expected, fd))
            return i;
    }
    real().close(fd);
    return -1;
}

int Channel::release(int slot)
{
    return slot >= 0 ? owned[slot].exchange(-1) : -1;
}

bool Channel::ownsDescriptor(int fd) const
{
    if (fd < 0)
        return false;
    for (const auto& slot : owned) {
        if (slot.load() == fd)
            return true;
    }
    return false;
}

void Channel::relocate(int fd)
{
    std::lock_guard writing(writeMutex);
    std::lock_guard guard(stateMutex);
    for (auto& slot : owned) {
        if (slot.load() != fd)
            continue;
        const int moved = real().fcntl(fd, F_DUPFD_CLOEXEC, fd + 1);
        if (moved >= 0) {
            slot.store(moved);
            // The process takes the old number over next; the socket lives on at `moved`.
            real().close(fd);
        }
        return;
    }
}

void Channel::forkPrepare()
{
    // Sends take the unanswered table before the channel's own locks.
    unansweredForkPrepare();
    connectMutex.lock();
    writeMutex.lock();
    stateMutex.lock();
    SocketTable::instance().mutex().lock();
    pendingMutex.lock();
    toldMutex.lock();
}

void Channel::forkParent()
{
    toldMutex.unlock();
    pendingMutex.unlock();
    SocketTable::instance().mutex().unlock();
    stateMutex.unlock();
    writeMutex.unlock();
    connectMutex.unlock();
    unansweredForkParent();
}

void Channel::forkChild()
{
    // The child is a process of its own: its own channel, its own ids, nothing owed to it.
    pending.clear();
    for (int i = 0; i < kOwnedSlots; ++i) {
        if (const int inherited = release(i); inherited >= 0)
            real().close(inherited);
    }
    channelSlot = -1;
    wakeSlot = -1;
    everUp = false;
    // The parent's unanswered Hello is the parent's.
    greeting = false;
    greetingSlot = -1;
    greetingReader = FrameReader {};
    // Not mapped in the child (MADV_DONTFORK); unmapped anyway should the advice have failed.
    for (Ring* r : { &ring, &offered }) {
        if (r->memory)
            ::munmap(r->memory, channelRingBytes(kRingCapacity));
        *r = Ring {};
    }
    ringGeneration = 0;
    if (state == State::Up)
        state = State::Unopened;
    ++generation;
    liveGeneration = 0;
    deliveringGeneration = 0;
    // The parent's opening is the parent's, and so are its waiters.
    openingAside = false;
    new (&openedAside) std::condition_variable;
    nextRequestId = 0;
    SocketTable::instance().forEach([](int, SocketRecord& record) {
        // The parent's as much as the child's: the child reports what it uses on its own channel,
        // and each of the two reads what the kernel queued for the socket.
        record.open = false;
        record.asksArrivals = false;
        // The parent's unanswered datagrams are the parent's.
        record.unanswered = 0;
    });
    // Nothing was said under the child's pid yet.
    toldUncaptured = false;
    toldSilent = false;
    toldRefused = false;
    silentGeneration = 0;
    toldMutex.unlock();
    pendingMutex.unlock();
    SocketTable::instance().mutex().unlock();
    stateMutex.unlock();
    writeMutex.unlock();
    connectMutex.unlock();
    unansweredForkChild();
}

} // namespace nfapi::preload::library
