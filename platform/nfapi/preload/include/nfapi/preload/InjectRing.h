#pragma once

// The inject ring: how the broker hands a process the datagrams it delivers to the process's
// sockets without a thread of the process in between. The process offers it (InjectOffer, with
// the memory and its injector sockets passed alongside); for a socket whose slot allows it, the
// broker writes the datagram into the ring as a UdpInjected frame and sends the socket's marker
// (the process's token and the sequence with kDirectSequence set) itself, from the process's own
// injector socket: the marker wakes the thread that waits on the socket, whose receive call
// takes the datagram out of the ring. Everything else (a socket without a slot, a full ring, a
// socket whose buffer holds its share of markers, injections still on their way through the
// channel) goes over the channel as UdpPostReceive, as before.
//
// Memory: kInjectSlots slots of kInjectSlotSize bytes, then a ring (Ring.h) of the offered
// capacity, the broker its one writer and the process its reader. The reader never sleeps on the
// ring (the marker is its wake-up) and the writer never waits for room (it goes over the channel).
//
// A slot belongs to the socket whose id it holds (the id modulo kInjectSlots picks the slot). The
// process writes the socket's id, the marker's target (where the socket hears the injector) and
// the room for markers under a version count (odd while it writes), and the sequences it read;
// the broker writes the last sequence it sent. The broker takes every word as outside input.

#include "nfapi/preload/Address.h"
#include "nfapi/preload/Ring.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace nfapi::preload {

inline constexpr std::uint32_t kInjectCapacity = 256 * 1024;
inline constexpr std::size_t kInjectSlots = 64;
inline constexpr std::size_t kInjectSlotSize = 64;
// A marker's sequence with this bit set stands for a datagram in the inject ring; the helper's own
// markers count the socket's other injections, which never reach it.
inline constexpr std::uint64_t kDirectSequence = std::uint64_t(1) << 63;
// The most markers a slot may claim room for, whatever the process writes there.
inline constexpr std::uint32_t kMaxInjectRoom = 4096;

constexpr std::size_t injectBytes(std::uint32_t capacity)
{
    return kInjectSlots * kInjectSlotSize + ringBytes(capacity);
}
// Where the ring's control block starts in the memory.
void* injectRingMemory(void* memory);

// One socket's slot in the memory.
class InjectSlot {
public:
    // The slot of socket `socketId` in the memory of an inject ring.
    InjectSlot(void* memory, std::uint64_t socketId);

    // The process's side, one writer at a time.
    // Gives the slot to `socketId`: no injections yet, none direct until a target is set.
    void claim(std::uint64_t socketId, std::uint32_t room);
    void release();
    // Where the broker sends the socket's markers; none: it sends none.
    void setTarget(const std::optional<Address>& target);
    // The highest direct sequence the socket read; the helper's markers in its buffer; the
    // injections that came over the channel and whose markers went (or were dropped).
    void setRead(std::uint64_t sequence);
    void setHelperBuffered(std::uint32_t markers);
    void setMarked(std::uint64_t injections);
    // The broker's last sequence sent.
    std::uint64_t sent() const;
    std::uint64_t read() const;

    // The broker's side.
    struct View {
        std::uint64_t socketId = 0;
        std::uint32_t room = 0; // at most kMaxInjectRoom
        std::uint64_t read = 0;
        std::uint32_t helperBuffered = 0;
        std::uint64_t marked = 0;
        std::optional<Address> target;
    };
    // What the slot says, none while the process rewrites it.
    std::optional<View> view() const;
    void setSent(std::uint64_t sequence);

private:
    std::uint8_t* base;
};

} // namespace nfapi::preload
