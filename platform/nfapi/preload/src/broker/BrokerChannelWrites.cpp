// What the broker writes to a process: frames and answers from any thread, written at once when
// the channel is idle, else queued for its thread; Keep answers held back for the next write.
#include "BrokerImpl.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace nfapi::preload {

void BrokerChannel::answer(std::uint64_t requestId, Message verdict)
{
    if (closed)
        return;
    hand(Answer { requestId, std::move(verdict) });
}

bool BrokerChannel::send(std::vector<std::uint8_t> frame)
{
    if (closed)
        return false;
    const auto size = frame.size();
    if (queuedBytes.fetch_add(size) + size > kMaxQueuedBytes) {
        queuedBytes.fetch_sub(size);
        return false;
    }
    hand(std::move(frame));
    return true;
}

bool BrokerChannel::awaitAnswer(std::uint64_t requestId, PendingRequest request)
{
    std::lock_guard lock(writeMutex);
    return pending.emplace(requestId, std::move(request)).second;
}

void BrokerChannel::hand(Queued item)
{
    std::lock_guard lock(writeMutex);
    if (closed)
        return;
    auto* answer = std::get_if<Answer>(&item);
    if (answer) {
        const auto it = pending.find(answer->requestId);
        if (it == pending.end())
            return;
        const auto request = std::move(it->second);
        pending.erase(it);
        // Behind a write under way it goes with what is queued anyway.
        if (holdsBack(request, answer->verdict) && !threadWrites) {
            hold(answer->verdict);
            return;
        }
    }
    if (threadWrites) {
        writeQueue.push_back(std::move(item));
        return;
    }
    if (answer)
        writeAtOnce(encode(answer->verdict), false);
    else
        writeAtOnce(std::move(std::get<std::vector<std::uint8_t>>(item)), true);
}

bool BrokerChannel::holdsBack(const PendingRequest& request, const Message& verdict)
{
    const auto* udp = std::get_if<UdpVerdict>(&verdict);
    if (!request.udp || !udp || udp->action != UdpAction::Keep || request.settling)
        return false;
    const auto socket = keptTo.find(request.socketId);
    if (socket == keptTo.end())
        return false;
    auto& kept = socket->second;
    if (std::any_of(kept.begin(), kept.end(), [&](const Address& a) { return a.sameEndpoint(request.remote); }))
        return flushTimer >= 0;
    // The first datagram kept to a destination is one the process waits on; it streams the
    // ones after it.
    if (kept.size() >= kKeptDestinations)
        kept.erase(kept.begin());
    kept.push_back(request.remote);
    return false;
}

void BrokerChannel::hold(const Message& verdict)
{
    const bool first = heldCount == 0;
    encodeTo(verdict, heldKeeps);
    const auto now = std::chrono::steady_clock::now();
    const auto hold = std::chrono::nanoseconds(broker.options.keepHold);
    // Nothing else is written to a process at a game's pace (what comes back goes into its socket
    // directly), so the held answers leave with a later one of their own: on the turn of the first
    // datagram past the hold time, a write in a wake-up that the datagram costs anyway.
    if (++heldCount >= kMaxHeldKeeps || (!first && now - heldFirstAt >= hold)) {
        writeAtOnce({}, false);
        return;
    }
    if (!first)
        return;
    const auto gap = now - heldFirstAt;
    heldFirstAt = now;
    // The timer only writes what a flow that stopped left held. Running out after the flow's next
    // first one, it never runs out at a steady pace, where running out every batch cost the
    // channel's thread a wake-up for two to three of the game's datagrams: a timer due later than
    // the next first one (half as late again) is left as it is, else it is set to run out after
    // the next two (but after twice the hold time, and within the most a flow that stopped waits).
    if (flushDue > now && flushDue - now >= gap + gap / 2)
        return;
    const std::chrono::steady_clock::duration least = 2 * hold;
    flushDue = now
        + std::clamp<std::chrono::steady_clock::duration>(
            3 * gap, least, std::max(least, std::chrono::steady_clock::duration(kFlushAtMost)));
    // As a time of the clock itself, which the timer's is: it runs out exactly then.
    const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(flushDue.time_since_epoch()).count();
    itimerspec due {};
    due.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
    due.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
    ::timerfd_settime(flushTimer, TFD_TIMER_ABSTIME, &due, nullptr);
}

void BrokerChannel::heldTaken()
{
    // The timer is left running: stopping it would cost a system call a batch, and running out
    // with nothing held it costs one wake-up once a flow has stopped.
    heldCount = 0;
}

void BrokerChannel::waitForFlush()
{
    auto self = shared_from_this();
    flushWake.async_read_some(boost::asio::buffer(&flushExpiries, sizeof flushExpiries),
        [self](const boost::system::error_code& error, std::size_t) {
            if (self->closed)
                return;
            if (error) {
                self->close(BrokerLogLevel::Debug, "channel timer failed: " + error.message());
                return;
            }
            self->flushHeld();
            self->waitForFlush();
        });
}

void BrokerChannel::flushHeld()
{
    std::lock_guard lock(writeMutex);
    // Held answers mean nothing is queued: each write takes them first.
    if (!closed && !heldKeeps.empty())
        writeAtOnce({}, false);
}

void BrokerChannel::settle()
{
    {
        std::lock_guard lock(writeMutex);
        // Answers still to come of what it asked before are written as they come.
        for (auto& [requestId, request] : pending)
            request.settling = true;
    }
    // With what is held, in one write; after whatever went into the inject ring before, which
    // the process reads when this comes.
    send(encode(Settled {}));
}

void BrokerChannel::writeAtOnce(std::vector<std::uint8_t> frame, bool counted)
{
    // A game's datagram and its answers find the channel idle nearly always: written here, they
    // cost no wake-up of the channel's thread. Answers held back go first, in the same write.
    std::array<iovec, 2> parts {};
    std::size_t count = 0;
    if (!heldKeeps.empty())
        parts[count++] = iovec { heldKeeps.data(), heldKeeps.size() };
    if (!frame.empty())
        parts[count++] = iovec { frame.data(), frame.size() };
    const std::size_t held = heldKeeps.size();
    const std::size_t size = held + frame.size();
    if (held > 0)
        heldTaken();
    msghdr message {};
    message.msg_iov = parts.data();
    message.msg_iovlen = count;
    ssize_t n = -1;
    do
        n = ::sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(size)) {
        if (counted)
            queuedBytes.fetch_sub(frame.size());
        heldKeeps.clear();
        return;
    }
    threadWrites = true;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        heldKeeps.clear();
        onNextTurn([reason = std::string("channel write failed: ") + std::strerror(errno)](
                       BrokerChannel& c) { c.close(BrokerLogLevel::Debug, reason); });
        return;
    }
    // The rest of a frame begun must follow whole, past the bound or not.
    const auto written = static_cast<std::size_t>(std::max<ssize_t>(n, 0));
    std::vector<std::uint8_t> rest;
    if (written < held) {
        rest.reserve(size - written);
        rest.assign(heldKeeps.begin() + static_cast<long>(written), heldKeeps.end());
        rest.insert(rest.end(), frame.begin(), frame.end());
    } else {
        rest = std::move(frame);
        rest.erase(rest.begin(), rest.begin() + static_cast<long>(written - held));
    }
    heldKeeps.clear();
    queuedBytes.fetch_add(rest.size());
    if (counted)
        queuedBytes.fetch_sub(size - held);
    writeQueue.push_back(std::move(rest));
    onNextTurn([](BrokerChannel& c) { c.writeNext(); });
}

void BrokerChannel::writeNext()
{
    std::unique_lock lock(writeMutex);
    if (closed)
        return;
    if (writeQueue.empty()) {
        threadWrites = false;
        return;
    }
    // Every message waiting goes in one write (up to a bound): a busy game's answers and datagrams
    // would otherwise cost a system call each here and a wake-up each in the process.
    std::size_t frames = 0;
    std::size_t bytes = 0;
    for (auto& item : writeQueue) {
        if (auto* answer = std::get_if<Answer>(&item)) {
            auto encoded = encode(answer->verdict);
            const auto size = encoded.size();
            // An answer refused here leaves the process to its time-out, as a full channel does.
            if (queuedBytes.fetch_add(size) + size > kMaxQueuedBytes) {
                queuedBytes.fetch_sub(size);
                encoded.clear();
            }
            item = std::move(encoded);
        }
        const auto& frame = std::get<std::vector<std::uint8_t>>(item);
        if (frames > 0 && (frames == kWriteBatchFrames || bytes + frame.size() > kWriteBatchBytes))
            break;
        gathered[frames++] = boost::asio::buffer(frame);
        bytes += frame.size();
    }
    // Other threads append meanwhile; the frames being written stay where they are.
    lock.unlock();
    auto self = shared_from_this();
    boost::asio::async_write(socket, std::span<const boost::asio::const_buffer>(gathered.data(), frames),
        [self, frames, bytes](const boost::system::error_code& error, std::size_t) {
            if (self->closed)
                return;
            self->queuedBytes.fetch_sub(bytes);
            {
                std::lock_guard lock(self->writeMutex);
                self->writeQueue.erase(self->writeQueue.begin(), self->writeQueue.begin() + static_cast<long>(frames));
            }
            if (error) {
                self->close(BrokerLogLevel::Debug, "channel write failed: " + error.message());
                return;
            }
            self->writeNext();
        });
}

} // namespace nfapi::preload
