#include "Channel.h"

#include "Capture.h"
#include "RealCalls.h"
#include "SocketTable.h"
#include "nfapi/preload/Broker.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nfapi::preload::library {

namespace {

std::chrono::milliseconds fromEnvironment(const char* name, std::chrono::milliseconds fallback)
{
    const char* text = ::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end || value <= 0 || value > 600000)
        return fallback;
    return std::chrono::milliseconds(value);
}

} // namespace

bool writeAll(int fd, const std::vector<std::uint8_t>& frame)
{
    std::size_t done = 0;
    while (done < frame.size()) {
        const ssize_t n = real().send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Channel& Channel::instance()
{
    // Never destroyed: the helper thread and the process's threads may outlive static teardown.
    static Channel* channel = new Channel;
    return *channel;
}

Channel::Channel()
    : timeout(fromEnvironment(kTimeoutEnvironment, kAnswerTimeout))
    , claim(std::min(timeout, fromEnvironment(kClaimEnvironment, kClaimTimeout)))
    , retry(fromEnvironment(kRetryEnvironment, kRetryInterval))
{
    if (const char* p = ::getenv(kSocketEnvironment); p && *p) {
        path = p;
    } else {
        state = State::Disabled;
        disabledReason = "BREVANO_CAPTURE_SOCKET is not set; running uncaptured";
    }
}

void Channel::notice(int key, const char* text)
{
    static std::atomic<std::uint32_t> shown { 0 };
    const std::uint32_t bit = 1u << key;
    if (shown.fetch_or(bit) & bit)
        return;
    say(text);
}

void Channel::say(const std::string& text)
{
    const std::string line = "brevano-capture[" + std::to_string(::getpid()) + "]: " + text + "\n";
    (void)!real().write(STDERR_FILENO, line.data(), line.size());
}

void Channel::helper(std::uint64_t gen, int mySlot)
{
    FrameReader reader;
    std::vector<std::uint8_t> buffer(65536);
    // While the broker talks or datagrams await their answer, the helper looks again within an
    // answer time even with nothing due: a game's next send is due later than that look, so it
    // needs no wake-up of its own (one per datagram at a game's pace). A quiet answer time ends it.
    bool busy = false;
    constexpr auto unbounded = std::numeric_limits<std::chrono::steady_clock::rep>::max();
    for (;;) {
        {
            std::lock_guard guard(stateMutex);
            if (generation != gen || state != State::Up)
                break;
        }
        pollfd watched[2] { pollfd { descriptor(mySlot), POLLIN, 0 },
            pollfd { descriptor(wakeSlot.load()), POLLIN, 0 } };
        // Datagrams that await their answer are looked at again when one is due. Senders read
        // `helperWakesBy` after listing theirs, so it says "unbounded" until the wait is known.
        helperWakesBy.store(unbounded);
        int wait = -1;
        if (const auto due = unansweredDue()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 60'000));
            busy = true;
        }
        if (wait < 0 && busy) {
            wait = static_cast<int>(std::clamp<std::int64_t>(timeout.count(), 1, 60'000));
            busy = false;
        }
        helperWakesBy.store(wait < 0
                ? unbounded
                : (std::chrono::steady_clock::now() + std::chrono::milliseconds(wait)).time_since_epoch().count());
        const int ready = ::poll(watched, 2, wait);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            down(gen, "the capture channel cannot be watched; running uncaptured");
            break;
        }
        if (watched[1].revents & POLLIN) {
            std::uint64_t wakes = 0;
            (void)!real().read(watched[1].fd, &wakes, sizeof wakes);
        }
        sendOverdue(gen);
        if (watched[0].revents == 0)
            continue;
        busy = true;
        const ssize_t n = real().recv(descriptor(mySlot), buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            down(gen, "the capture broker went away; running uncaptured");
            break;
        }
        reader.append({ buffer.data(), static_cast<std::size_t>(n) });
        bool failed = false;
        for (;;) {
            auto next = reader.next();
            if (std::holds_alternative<std::monostate>(next))
                break;
            if (std::holds_alternative<DecodeError>(next)) {
                failed = true;
                break;
            }
            dispatch(gen, std::get<Message>(std::move(next)));
        }
        if (failed) {
            down(gen, "malformed message from the capture broker; running uncaptured");
            break;
        }
    }
    // The helper ends the descriptor's life, so no other thread reads a number reused since.
    std::lock_guard writing(writeMutex);
    std::lock_guard guard(stateMutex);
    if (channelSlot == mySlot)
        channelSlot = -1;
    if (ringGeneration == gen)
        dropRing(ring);
    real().close(release(mySlot));
}

void Channel::dropRing(Ring& which)
{
    if (!which.memory)
        return;
    ::munmap(which.memory, channelRingBytes(kRingCapacity));
    if (const int wake = release(which.wakeSlot); wake >= 0)
        real().close(wake);
    which = Ring {};
}

Channel::WriteResult Channel::writeToRing(std::uint64_t gen, const std::vector<std::uint8_t>& frame)
{
    RingWriter& writer = *ring.writer;
    const auto size = static_cast<std::uint32_t>(frame.size());
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (writer.room() < size) {
        if (liveGeneration.load() != gen)
            return WriteResult::Down;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            down(gen, "the capture broker does not take messages; running uncaptured");
            return WriteResult::Down;
        }
        // Looked at again now and then: a channel that ends meanwhile ends the wait.
        writer.waitForRoom(size, std::min(left, std::chrono::milliseconds(10)));
    }
    if (writer.put(frame)) {
        const std::uint64_t one = 1;
        (void)!real().write(descriptor(ring.wakeSlot), &one, sizeof one);
    }
    return WriteResult::Written;
}

void Channel::dispatch(std::uint64_t gen, Message message)
{
    heardFrom(gen);
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, UdpVerdict>) {
                takeAnswer(gen, std::move(m));
            } else if constexpr (std::is_same_v<T, TcpVerdict> || std::is_same_v<T, ArrivalVerdict>) {
                const std::uint64_t requestId = m.requestId;
                answerWaiting(requestId, std::move(message));
            } else if constexpr (std::is_same_v<T, UdpPostSend>) {
                postOnBehalf(gen, m);
            } else if constexpr (std::is_same_v<T, UdpFiltering>) {
                setFiltering(gen, m);
            } else if constexpr (std::is_same_v<T, UdpExempt>) {
                exempt(gen, m);
            }
        },
        message);
}

void Channel::takeAnswer(std::uint64_t gen, UdpVerdict answer)
{
    heardFrom(gen);
    if (carryOutVerdict(gen, answer))
        return;
    const std::uint64_t requestId = answer.requestId;
    answerWaiting(requestId, Message(std::move(answer)));
}

void Channel::answerWaiting(std::uint64_t requestId, Message answer)
{
    std::lock_guard guard(pendingMutex);
    auto it = pending.find(requestId);
    if (it != pending.end()) {
        it->second = std::move(answer);
        answered.notify_all();
    }
}

void Channel::down(std::uint64_t gen, const char* why)
{
    {
        std::lock_guard guard(stateMutex);
        if (generation != gen || state != State::Up)
            return;
        state = State::Down;
        liveGeneration = 0;
        deliveringGeneration = 0;
        lastAttempt = std::chrono::steady_clock::now();
        // Wakes the helper out of its read; the helper closes the descriptor.
        real().shutdown(descriptor(channelSlot), SHUT_RDWR);
    }
    tellUncaptured(why);
    // Nobody carries the sockets' traffic any more: what awaits an answer leaves unchanged.
    releaseUnanswered();
    std::lock_guard guard(pendingMutex);
    answered.notify_all();
}

void Channel::wakeHelperBy(std::chrono::steady_clock::time_point due)
{
    if (helperWakesBy.load() <= due.time_since_epoch().count())
        return;
    if (const int wake = descriptor(wakeSlot.load()); wake >= 0) {
        const std::uint64_t one = 1;
        (void)!real().write(wake, &one, sizeof one);
    }
}

void Channel::fallSilent(std::uint64_t gen)
{
    if (liveGeneration.load() != gen)
        return;
    std::lock_guard guard(toldMutex);
    silentGeneration = gen;
    if (!std::exchange(toldSilent, true))
        say("no answer from the capture broker in time; going on unchanged until it answers");
}

void Channel::heardFrom(std::uint64_t gen)
{
    // Every message of the broker passes here: the lock only when it ends a silence.
    if (silentGeneration.load() != gen)
        return;
    std::lock_guard guard(toldMutex);
    if (silentGeneration.compare_exchange_strong(gen, 0) && std::exchange(toldSilent, false))
        say("the capture broker answers again; going on captured");
}

std::uint64_t Channel::newRequestId()
{
    std::lock_guard guard(pendingMutex);
    return ++nextRequestId;
}

bool Channel::listClaim(std::uint64_t gen, std::uint64_t requestId)
{
    // Under the state lock the ring cannot be unmapped meanwhile.
    std::lock_guard guard(stateMutex);
    if (!ring.memory || ringGeneration != gen)
        return false;
    RingClaims(ring.memory, kRingCapacity).list(requestId);
    return true;
}

bool Channel::claimForProcess(std::uint64_t gen, std::uint64_t requestId)
{
    std::lock_guard guard(stateMutex);
    if (!ring.memory || ringGeneration != gen)
        return true;
    return RingClaims(ring.memory, kRingCapacity).takeForProcess(requestId);
}

std::uint64_t Channel::newSocketId()
{
    std::lock_guard guard(stateMutex);
    return ++nextSocket;
}

Channel::WriteResult Channel::write(std::uint64_t gen, const std::function<std::optional<Message>()>& build)
{
    std::lock_guard writing(writeMutex);
    const auto s = descriptorWhileUp(gen);
    if (!s)
        return WriteResult::Down;
    auto message = build();
    if (!message)
        return WriteResult::Skipped;
    return writeLocked(gen, *s, encode(*message));
}

Channel::WriteResult Channel::writeFrame(std::uint64_t gen, const std::vector<std::uint8_t>& frame)
{
    std::lock_guard writing(writeMutex);
    const auto s = descriptorWhileUp(gen);
    if (!s)
        return WriteResult::Down;
    return writeLocked(gen, *s, frame);
}

std::optional<int> Channel::descriptorWhileUp(std::uint64_t gen)
{
    std::lock_guard guard(stateMutex);
    if (state != State::Up || generation != gen)
        return std::nullopt;
    return descriptor(channelSlot);
}

Channel::WriteResult Channel::writeLocked(std::uint64_t gen, int s, const std::vector<std::uint8_t>& frame)
{
    ErrnoKeeper keep;
    if (ring.writer && ringGeneration == gen)
        return writeToRing(gen, frame);
    if (!writeAll(s, frame)) {
        down(gen, "the capture broker does not take messages; running uncaptured");
        return WriteResult::Down;
    }
    return WriteResult::Written;
}

std::optional<Message> Channel::ask(std::uint64_t gen,
    const std::function<std::optional<Message>(std::uint64_t)>& build, bool datagram,
    std::optional<std::chrono::milliseconds> most)
{
    // A broker that let the last answer run out gets no question until it is heard from again:
    // otherwise every call of the process would wait the whole bound.
    if (silentGeneration.load() == gen)
        return std::nullopt;
    std::uint64_t requestId = 0;
    {
        std::lock_guard guard(pendingMutex);
        requestId = ++nextRequestId;
        pending.emplace(requestId, std::nullopt);
    }
    // Listed before the broker can read the report: one it reads only after the process took it
    // back (stopped meanwhile), the process has sent itself, and the broker must not carry it too.
    const bool claimed = datagram && listClaim(gen, requestId);
    const auto result = write(gen, [&] { return build(requestId); });
    std::unique_lock lock(pendingMutex);
    if (result != WriteResult::Written) {
        pending.erase(requestId);
        return std::nullopt;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = now + std::min(timeout, most.value_or(timeout));
    // Not the state mutex: it is taken before the pending mutex elsewhere (fork).
    auto live = [this, gen] { return liveGeneration.load() == gen; };
    // A broker that has not read the report within the claim time is not waited for any longer.
    if (claimed && !answered.wait_until(lock, now + claim, [&] { return pending[requestId] || !live(); })) {
        lock.unlock();
        const bool takenBack = claimForProcess(gen, requestId);
        lock.lock();
        if (takenBack && !pending[requestId]) {
            fallSilent(gen);
            pending.erase(requestId);
            return std::nullopt;
        }
    }
    while (!pending[requestId] && live()) {
        if (answered.wait_until(lock, deadline) == std::cv_status::timeout) {
            if (!pending[requestId]) {
                if (datagram) {
                    // The process sends it itself now. (One the broker took meanwhile leaves
                    // unchanged all the same: the call waited its bound.)
                    lock.unlock();
                    claimForProcess(gen, requestId);
                    lock.lock();
                }
                if (!pending[requestId]) {
                    fallSilent(gen);
                    break;
                }
            }
        }
    }
    auto answer = std::move(pending[requestId]);
    pending.erase(requestId);
    return answer;
}

} // namespace nfapi::preload::library
