// UDP sockets on the way in, the broker's direct side: the inject ring (InjectRing.h). The process
// makes the memory and offers it with its injector sockets; the broker writes a datagram there and
// sends its marker from the injector itself, so the thread that waits on the socket wakes with no
// thread of the process in between. The receive calls take the ring's datagrams into their
// sockets' queues when a direct marker comes and swap the marker as they swap the helper's.
//
// Each reported UDP socket gets the slot its id picks when it is free. The slot says where the
// markers go (as the helper would send them): to the address the socket is bound to, or, for a
// kernel-connected socket, only once its kernel connect points at the injector (the helper's
// first injection does that), to the address the kernel bound it to. A socket connected to its
// real peer gets none: the broker then hands its datagrams to the helper as before.
//
// The ring also carries the Keep answers the broker held back (they ride there with a datagram
// for the process): whoever drains it hands them on as the helper hands those of the channel.
// So that one unread there never lets a datagram fall due, whatever waits for an answer (the
// answer time, a close, the exit, a full list of unanswered datagrams, the broker's Settled)
// drains the ring first.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"
#include "nfapi/preload/InjectRing.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <new>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace {

struct DirectState {
    // The ring's reader; taken before the table mutex.
    std::mutex mutex;
    std::optional<RingReader> reader;
    FrameReader frames;
    // Made by the opening thread for the channel it opens.
    void* offered = nullptr;
    // The live ring's memory and generation: changed with both locks held, read with either.
    void* memory = nullptr;
    std::uint64_t generation = 0;
    // Which record holds each slot (the table mutex).
    std::weak_ptr<SocketRecord> owners[kInjectSlots];
};

DirectState& directState()
{
    static auto* instance = new DirectState;
    return *instance;
}

void unmapInjectRing(void*& memory)
{
    if (memory)
        ::munmap(memory, injectBytes(kInjectCapacity));
    memory = nullptr;
}

// The broker's ring is not to be believed any more; its markers find nothing, and answers it
// held there are not taken (their datagrams leave unchanged when they fall due).
void malformed(DirectState& d)
{
    d.reader.reset();
    Channel::notice(4, "malformed inject ring from the capture broker; it is not read any more");
}

// Moves what the ring holds into the sockets' queues, and the answers it carries into `answers`
// (handed on by the caller, without the reader's lock: they take the locks of what awaits them,
// which are taken before it elsewhere). With the reader's lock, without the table's.
void drainLocked(DirectState& d, std::vector<UdpVerdict>& answers)
{
    if (!d.reader)
        return;
    for (;;) {
        const auto taken = d.reader->take(d.frames, 64 * 1024);
        if (taken == RingReader::Taken::Empty)
            break;
        if (taken == RingReader::Taken::Malformed)
            return malformed(d);
    }
    for (;;) {
        auto next = d.frames.next();
        if (std::holds_alternative<std::monostate>(next))
            return;
        if (std::holds_alternative<DecodeError>(next))
            return malformed(d);
        auto& message = std::get<Message>(next);
        // The broker writes datagrams and the Keep answers it held back there, nothing else.
        if (const auto* verdict = std::get_if<UdpVerdict>(&message)) {
            if (verdict->action != UdpAction::Keep)
                return malformed(d);
            answers.push_back(*verdict);
            continue;
        }
        auto* injected = std::get_if<UdpInjected>(&message);
        if (!injected)
            return malformed(d);
        SocketTable& table = SocketTable::instance();
        std::lock_guard guard(table.mutex());
        auto record = table.byId(d.generation, injected->socketId);
        if (!record)
            continue;
        const auto source = injected->source.forSocketFamily(record->family);
        if (!source)
            continue;
        record->injected.push_back(
            InjectedDatagram { injected->sequence | kDirectSequence, *source, std::move(injected->payload) });
        while (record->injected.size() > kMaxInjectedQueue)
            record->injected.pop_front();
    }
}

} // namespace

namespace nfapi::preload::library {

bool offerDirect(int s)
{
    DirectState& d = directState();
    unmapInjectRing(d.offered);
    int injector4 = -1, injector6 = -1;
    std::uint64_t token = 0;
    if (!injectorsToOffer(injector4, injector6, token))
        return true;
    // A process that may not make shared memory takes every injection over the channel. A child
    // after fork has no ring: its own channel offers its own.
    const std::size_t size = injectBytes(kInjectCapacity);
    void* mapped = nullptr;
    const int memory = sealedSharedMemory("brevano-capture-inject", size, mapped);
    if (memory < 0)
        return true;
    InjectOffer offer { kInjectCapacity, token, 0 };
    int passed[3] = { memory, -1, -1 };
    int count = 1;
    if (injector4 >= 0) {
        offer.injectors |= 1;
        passed[count++] = injector4;
    }
    if (injector6 >= 0) {
        offer.injectors |= 2;
        passed[count++] = injector6;
    }
    const bool sent = sendWithDescriptors(s, encode(offer), std::span<const int>(passed, std::size_t(count)));
    real().close(memory);
    if (!sent) {
        ::munmap(mapped, size);
        return false;
    }
    d.offered = mapped;
    return true;
}

void withdrawDirect()
{
    unmapInjectRing(directState().offered);
}

void directUp(std::uint64_t generation)
{
    DirectState& d = directState();
    std::lock_guard reading(d.mutex);
    std::lock_guard guard(SocketTable::instance().mutex());
    unmapInjectRing(d.memory);
    d.reader.reset();
    d.frames = FrameReader {};
    d.memory = std::exchange(d.offered, nullptr);
    d.generation = d.memory ? generation : 0;
    if (d.memory)
        d.reader.emplace(injectRingMemory(d.memory), kInjectCapacity);
    for (auto& owner : d.owners)
        owner.reset();
}

void directDown(std::uint64_t generation)
{
    DirectState& d = directState();
    std::lock_guard reading(d.mutex);
    if (d.generation != generation || !d.memory)
        return;
    // What the broker wrote has its markers on the way: it waits in the sockets' queues for them.
    // Its answers find nothing awaiting them any more: the channel's end let go of it all.
    std::vector<UdpVerdict> answers;
    drainLocked(d, answers);
    std::lock_guard guard(SocketTable::instance().mutex());
    d.reader.reset();
    unmapInjectRing(d.memory);
    d.generation = 0;
}

void drainDirect()
{
    DirectState& d = directState();
    std::vector<UdpVerdict> answers;
    std::uint64_t generation = 0;
    {
        std::lock_guard reading(d.mutex);
        drainLocked(d, answers);
        generation = d.generation;
    }
    for (auto& answer : answers)
        Channel::instance().takeAnswer(generation, std::move(answer));
}

void claimDirect(int fd, const std::shared_ptr<SocketRecord>& record)
{
    DirectState& d = directState();
    record->directSlot = false;
    if (!d.memory || d.generation != record->generation)
        return;
    auto& owner = d.owners[record->id % kInjectSlots];
    if (auto held = owner.lock(); held && held != record && held->directSlot)
        return;
    owner = record;
    record->directSlot = true;
    InjectSlot(d.memory, record->id).claim(record->id, static_cast<std::uint32_t>(markerRoomOf(fd, *record)));
    publishDirect(fd, *record);
}

void publishDirect(int fd, SocketRecord& record)
{
    DirectState& d = directState();
    if (!record.directSlot || !d.memory || d.generation != record.generation)
        return;
    InjectSlot(d.memory, record.id).setTarget(directTarget(fd, record));
}

void releaseDirect(SocketRecord& record)
{
    DirectState& d = directState();
    if (!record.directSlot)
        return;
    record.directSlot = false;
    if (d.memory && d.generation == record.generation)
        InjectSlot(d.memory, record.id).release();
}

void directRead(SocketRecord& record, std::uint64_t sequence)
{
    DirectState& d = directState();
    if (!record.directSlot || !d.memory || d.generation != record.generation)
        return;
    InjectSlot slot(d.memory, record.id);
    if (sequence > slot.read())
        slot.setRead(sequence);
}

std::uint64_t directUnread(const SocketRecord& record)
{
    DirectState& d = directState();
    if (!record.directSlot || !d.memory || d.generation != record.generation)
        return 0;
    InjectSlot slot(d.memory, record.id);
    const auto sent = slot.sent(), read = slot.read();
    return sent > read ? std::min<std::uint64_t>(sent - read, kMaxInjectRoom) : 0;
}

void directAllRead(SocketRecord& record)
{
    DirectState& d = directState();
    if (!record.directSlot || !d.memory || d.generation != record.generation)
        return;
    InjectSlot slot(d.memory, record.id);
    slot.setRead(slot.sent());
}

void publishBuffered(SocketRecord& record, std::uint64_t markers)
{
    DirectState& d = directState();
    if (!record.directSlot || !d.memory || d.generation != record.generation)
        return;
    InjectSlot(d.memory, record.id)
        .setHelperBuffered(static_cast<std::uint32_t>(std::min<std::uint64_t>(markers, kMaxInjectRoom)));
}

void publishMarked(SocketRecord& record)
{
    DirectState& d = directState();
    if (!record.directSlot || !d.memory || d.generation != record.generation)
        return;
    const std::uint64_t waiting = record.lastInjected - std::min(record.lastInjected, record.lastMarked);
    InjectSlot(d.memory, record.id).setMarked(record.helperFrames - std::min(record.helperFrames, waiting));
}

void directForkPrepare()
{
    directState().mutex.lock();
}

void directForkParent()
{
    directState().mutex.unlock();
}

void directForkChild()
{
    // Not mapped in the child (MADV_DONTFORK); unmapped anyway should the advice have failed.
    DirectState& d = directState();
    d.reader.reset();
    d.frames = FrameReader {};
    unmapInjectRing(d.memory);
    unmapInjectRing(d.offered);
    d.generation = 0;
    for (auto& owner : d.owners)
        owner.reset();
    d.mutex.unlock();
}

} // namespace nfapi::preload::library
