// Opening the channel: the connect, Hello and the broker's Welcome, the ring offered, the helper
// started; and what stderr says of it.
//
// Threads that need the channel while it is being opened wait for that one attempt and take its
// outcome, and a broker that takes the connect but does not answer (a client stopped by a debugger
// or the system) costs the process one wait: its Hello stays sent, and the calls after it look
// for the late Welcome without waiting, the first to find it opening the channel. A call that may
// not wait has the attempt made on a thread of its own, and waits for none.
#include "Channel.h"

#include "Capture.h"
#include "RealCalls.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nfapi::preload::library {

namespace {

// How often the calls of a process look for a Welcome that did not come in time.
constexpr std::chrono::milliseconds kGreetingLook { 10 };

timeval asTimeval(std::chrono::milliseconds d)
{
    timeval tv {};
    tv.tv_sec = static_cast<time_t>(d.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((d.count() % 1000) * 1000);
    return tv;
}

std::string executable()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

void Channel::tellUncaptured(const std::string& why)
{
    std::lock_guard guard(toldMutex);
    if (!std::exchange(toldUncaptured, true))
        say(why);
}

void Channel::tellRefused(const std::string& why)
{
    std::lock_guard guard(toldMutex);
    // Said even to a program told before that it runs uncaptured: this is why it stays so.
    toldUncaptured = true;
    if (!std::exchange(toldRefused, true))
        say(why);
}

void Channel::tellCaptured()
{
    std::lock_guard guard(toldMutex);
    // A program told it runs uncaptured would otherwise believe so until it ends (and restart
    // for nothing). The last channel's silence ended with it.
    toldSilent = false;
    toldRefused = false;
    if (std::exchange(toldUncaptured, false))
        say("the capture broker is back; running captured again");
}

bool Channel::attemptDue() const
{
    const auto now = std::chrono::steady_clock::now();
    if (greeting)
        return now >= nextGreetingLook;
    return state == State::Unopened || now - lastAttempt >= retry;
}

std::uint64_t Channel::ensure(bool mayWait)
{
    std::uint64_t endedBefore = 0;
    {
        std::lock_guard guard(stateMutex);
        if (state == State::Up)
            return generation;
        if (state == State::Disabled) {
            notice(0, disabledReason);
            return 0;
        }
        if (!attemptDue())
            return 0;
        endedBefore = attemptsEnded;
    }
    // A late Welcome is looked for without waiting by any call; a new attempt waits for the broker.
    if (!mayWait && !greetingLookDue()) {
        openInBackground();
        return 0;
    }
    return attempt(endedBefore, timeout);
}

std::uint64_t Channel::attempt(std::uint64_t endedBefore, std::chrono::milliseconds wait)
{
    std::lock_guard connecting(connectMutex);
    {
        std::lock_guard guard(stateMutex);
        if (state == State::Up)
            return generation;
        // An attempt that ended while this thread waited for it answers this thread too: a broker
        // that does not answer costs the process one wait, not one per thread.
        if (state == State::Disabled || attemptsEnded != endedBefore || !attemptDue())
            return 0;
    }
    ErrnoKeeper keep;
    std::string reason;
    const Opening opening = greeting ? lookForWelcome(reason) : open(reason, wait);
    if (opening == Opening::Failed || opening == Opening::Refused || opening == Opening::Short)
        giveBackUnused();
    {
        std::lock_guard guard(stateMutex);
        ++attemptsEnded;
        if (opening != Opening::Open && state != State::Disabled) {
            state = State::Down;
            lastAttempt = std::chrono::steady_clock::now();
        }
    }
    switch (opening) {
    case Opening::Open: break;
    case Opening::Failed:
        tellUncaptured("no capture broker at " + path + " (" + reason + "); running uncaptured");
        return 0;
    case Opening::Unanswered:
        tellUncaptured("the capture broker at " + path + " does not answer; running uncaptured until it does");
        return 0;
    case Opening::StillUnanswered: return 0;
    case Opening::Refused:
        tellRefused("the capture broker at " + path + " " + reason + "; running uncaptured");
        return 0;
    case Opening::Short:
        tellUncaptured("too few free descriptors for the capture (" + reason + "); running uncaptured");
        return 0;
    }
    tellCaptured();
    std::lock_guard guard(stateMutex);
    return state == State::Up ? generation : 0;
}

bool Channel::greetingLookDue()
{
    std::lock_guard guard(stateMutex);
    return greeting;
}

bool Channel::openingInBackground() const
{
    std::lock_guard guard(stateMutex);
    return openingAside;
}

void Channel::openingEnded()
{
    std::uint64_t up = 0;
    {
        std::lock_guard guard(stateMutex);
        openingAside = false;
        up = state == State::Up ? generation : 0;
    }
    openedAside.notify_all();
    releaseHeldForOpening(up);
}

std::uint64_t Channel::ensureSoon()
{
    if (const auto up = ensure(false))
        return up;
    std::unique_lock guard(stateMutex);
    openedAside.wait_for(guard, claim, [this] { return !openingAside || state == State::Up; });
    return state == State::Up ? generation : 0;
}

void Channel::openInBackground()
{
    {
        std::lock_guard guard(stateMutex);
        if (openingAside)
            return;
        openingAside = true;
    }
    // The thread inherits a mask that blocks every signal, as the helper does.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        std::thread([this] {
            std::uint64_t endedBefore = 0;
            {
                std::lock_guard guard(stateMutex);
                endedBefore = attemptsEnded;
            }
            // A broker that runs welcomes within the claim time; one that does not is looked for
            // by later calls without waiting, the datagrams held meanwhile leaving unchanged.
            attempt(endedBefore, claim);
            openingEnded();
        }).detach();
    } catch (...) {
        openingEnded();
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

Channel::Opening Channel::open(std::string& reason, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    shortOf = 0;
    const int s = greet(reason);
    if (s < 0)
        return shortOf ? shortOfDescriptors(-1, reason) : Opening::Failed;
    FrameReader reader;
    bool delivers = false;
    const Opening heard = awaitWelcome(s, reader, deadline, reason, delivers);
    if (heard == Opening::Open)
        return finishOpen(s, delivers, reason);
    if (heard != Opening::Unanswered) {
        real().close(s);
        return heard;
    }
    // Kept for the Welcome the broker owes: it reads the Hello once it runs again. Without a slot
    // the socket is closed, and the process tries again after the retry interval.
    const int slot = adopt(s);
    if (slot < 0)
        return Opening::Unanswered;
    greetingReader = std::move(reader);
    std::lock_guard guard(stateMutex);
    greetingSlot = slot;
    greeting = true;
    nextGreetingLook = std::chrono::steady_clock::now() + kGreetingLook;
    return Opening::Unanswered;
}

Channel::Opening Channel::lookForWelcome(std::string& reason)
{
    bool delivers = false;
    const Opening heard = awaitWelcome(descriptor(greetingSlot), greetingReader, {}, reason, delivers);
    int s = -1;
    {
        std::lock_guard guard(stateMutex);
        nextGreetingLook = std::chrono::steady_clock::now() + kGreetingLook;
        if (heard == Opening::Unanswered)
            return Opening::StillUnanswered;
        s = release(greetingSlot);
        greetingSlot = -1;
        greeting = false;
    }
    greetingReader = FrameReader {};
    if (heard == Opening::Open) {
        shortOf = 0;
        return finishOpen(s, delivers, reason);
    }
    real().close(s);
    return heard;
}

int Channel::greet(std::string& reason)
{
    const RealCalls& r = real();
    int s = r.socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        reason = std::strerror(errno);
        lacking(errno);
        return -1;
    }
    const timeval tv = asTimeval(timeout);
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        r.close(s);
        reason = "socket path too long";
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (r.connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        reason = std::strerror(errno);
        r.close(s);
        return -1;
    }
    // The broker's own process (started with the library by mistake) would wait on itself.
    ucred peer {};
    socklen_t peerLength = sizeof peer;
    if (::getsockopt(s, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 && peer.pid == ::getpid()) {
        r.close(s);
        std::lock_guard guard(stateMutex);
        state = State::Disabled;
        disabledReason = "the capture broker runs in this process; not capturing it";
        reason = "the broker runs in this process";
        return -1;
    }
    Hello hello;
    hello.pid = static_cast<std::uint32_t>(::getpid());
    hello.path = executable();
    if (!writeAll(s, encode(hello))) {
        reason = "hello not sent";
        r.close(s);
        return -1;
    }
    return s;
}

Channel::Opening Channel::awaitWelcome(
    int s, FrameReader& reader, std::chrono::steady_clock::time_point deadline, std::string& reason, bool& delivers)
{
    for (;;) {
        auto next = reader.next();
        if (auto* m = std::get_if<Message>(&next)) {
            if (const auto* welcome = std::get_if<Welcome>(m)) {
                delivers = welcome->delivers;
                if (welcome->version == kProtocolVersion)
                    return Opening::Open;
                reason = "speaks protocol version " + std::to_string(welcome->version) + ", not "
                    + std::to_string(kProtocolVersion);
                return Opening::Refused;
            }
            if (const auto* refused = std::get_if<Refused>(m)) {
                // The program of an earlier run, left direct: what to do is said with it.
                reason = refused->reason == Refusal::OtherNetwork
                    ? "serves another network namespace (a client started again by a new scripts/run); start this "
                      "program again with scripts/play to boost it"
                    : "cannot tell which network namespace this program runs in";
                return Opening::Refused;
            }
        }
        if (!std::holds_alternative<std::monostate>(next)) {
            reason = "unexpected answer to hello";
            return Opening::Failed;
        }
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p { s, POLLIN, 0 };
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left, 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return Opening::Unanswered;
        std::uint8_t buffer[256];
        const ssize_t n = ready < 0 ? -1 : real().recv(s, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            reason = n == 0 ? "closed by the broker" : std::strerror(errno);
            return Opening::Failed;
        }
        reader.append({ buffer, static_cast<std::size_t>(n) });
    }
}

void Channel::lacking(int error)
{
    if (error == EMFILE || error == ENFILE)
        instance().shortOf = error;
}

Channel::Opening Channel::shortOfDescriptors(int s, std::string& reason)
{
    if (s >= 0)
        real().close(s);
    reason = std::strerror(shortOf);
    return Opening::Short;
}

void Channel::giveBackUnused()
{
    // Kept for a channel that comes up later only once one did; till then they are the program's.
    if (everUp || greeting)
        return;
    if (const int wake = release(wakeSlot.exchange(-1)); wake >= 0)
        real().close(wake);
}

Channel::Opening Channel::finishOpen(int s, bool delivers, std::string& reason)
{
    const RealCalls& r = real();
    if (!offerRing(s)) {
        reason = "ring offer not sent";
        r.close(s);
        return Opening::Failed;
    }
    const auto dropOffered = [this] {
        std::lock_guard writing(writeMutex);
        std::lock_guard guard(stateMutex);
        dropRing(offered);
    };
    if (wakeSlot.load() < 0) {
        // Without it the helper still works; what awaits an answer is then looked at only when
        // something else wakes it.
        if (const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); wake >= 0)
            wakeSlot = adopt(wake);
        else
            lacking(errno);
    }
    // A library that cannot make all of its own descriptors would take datagrams it cannot hand
    // on: the process goes on uncaptured instead.
    if (shortOf) {
        dropOffered();
        return shortOfDescriptors(s, reason);
    }
    const int mySlot = adopt(s);
    if (mySlot < 0) {
        reason = "no descriptor slot";
        dropOffered();
        return Opening::Failed;
    }

    std::uint64_t gen = 0;
    {
        std::lock_guard writing(writeMutex);
        std::lock_guard guard(stateMutex);
        channelSlot = mySlot;
        gen = ++generation;
        state = State::Up;
        liveGeneration = gen;
        // The last channel's helper may not have let go of its ring yet; nobody writes to it.
        dropRing(ring);
        ring = std::exchange(offered, Ring {});
        ringGeneration = gen;
        everUp = true;
        deliveringGeneration = delivers ? gen : 0;
    }
    if (!delivers)
        notice(5, "the capture broker cannot deliver datagrams to this program; its UDP traffic goes directly");
    // The helper inherits a mask that blocks every signal: the process's handlers stay on its
    // own threads.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        std::thread([this, gen, mySlot] { helper(gen, mySlot); }).detach();
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        down(gen, "no helper thread");
        std::lock_guard writing(writeMutex);
        std::lock_guard guard(stateMutex);
        if (channelSlot == mySlot)
            channelSlot = -1;
        if (ringGeneration == gen)
            dropRing(ring);
        real().close(release(mySlot));
        reason = "no helper thread";
        return Opening::Failed;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return Opening::Open;
}

int sealedSharedMemory(const char* name, std::size_t size, void*& mapped)
{
    mapped = MAP_FAILED;
    const int memory = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (memory < 0) {
        Channel::lacking(errno);
        return -1;
    }
    // Populated now, once: a ring's page first touched by a datagram costs that datagram a fault
    // (the page made and zeroed) in each process, until the ring has gone round.
    if (::ftruncate(memory, static_cast<off_t>(size)) == 0
        && real().fcntl(memory, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
        mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, memory, 0);
    if (mapped == MAP_FAILED) {
        real().close(memory);
        return -1;
    }
    // A child after fork must not write into its parent's memory.
    ::madvise(mapped, size, MADV_DONTFORK);
    return memory;
}

bool sendWithDescriptors(int s, const std::vector<std::uint8_t>& frame, std::span<const int> descriptors)
{
    constexpr std::size_t most = 3;
    if (descriptors.empty() || descriptors.size() > most)
        return false;
    iovec iov { const_cast<std::uint8_t*>(frame.data()), frame.size() };
    alignas(cmsghdr) char control[CMSG_SPACE(most * sizeof(int))] {};
    msghdr m {};
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = CMSG_SPACE(descriptors.size() * sizeof(int));
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(descriptors.size() * sizeof(int));
    std::memcpy(CMSG_DATA(c), descriptors.data(), descriptors.size() * sizeof(int));
    ssize_t sent = -1;
    do
        sent = real().sendmsg(s, &m, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(frame.size());
}

bool Channel::offerRing(int s)
{
    // A process that may not make shared memory or an eventfd keeps writing to the socket.
    const std::size_t size = channelRingBytes(kRingCapacity);
    void* mapped = nullptr;
    const int memory = sealedSharedMemory("brevano-capture-ring", size, mapped);
    if (memory < 0)
        return true;
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0)
        lacking(errno);
    // Held in a slot of its own, safe from the process's closes, before the broker is told of it.
    const int wakeSlot = wake < 0 ? -1 : adopt(wake);
    if (wakeSlot < 0) {
        ::munmap(mapped, size);
        real().close(memory);
        return true;
    }
    const int passed[2] = { memory, descriptor(wakeSlot) };
    const bool sent = sendWithDescriptors(s, encode(RingOffer { kRingCapacity }), passed);
    real().close(memory);
    if (!sent) {
        ::munmap(mapped, size);
        real().close(release(wakeSlot));
        return false;
    }
    offered.memory = mapped;
    offered.writer.emplace(mapped, kRingCapacity);
    offered.wakeSlot = wakeSlot;
    return true;
}

} // namespace nfapi::preload::library
