#include "nfapi/preload/InjectRing.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace nfapi::preload {

namespace {

constexpr std::size_t kSlotVersionOffset = 0;
constexpr std::size_t kSlotRoomOffset = 4;
constexpr std::size_t kSlotSocketOffset = 8;
constexpr std::size_t kSlotReadOffset = 16;
constexpr std::size_t kSlotSentOffset = 24;
constexpr std::size_t kSlotMarkedOffset = 32;
constexpr std::size_t kSlotHelperOffset = 40;
// Family (low byte) and port (high half), then the address's 16 bytes as four words.
constexpr std::size_t kSlotFamilyPortOffset = 44;
constexpr std::size_t kSlotAddressOffset = 48;

template <class T> std::atomic_ref<T> slotWord(std::uint8_t* base, std::size_t offset)
{
    return std::atomic_ref<T>(*reinterpret_cast<T*>(base + offset));
}

} // namespace

void* injectRingMemory(void* memory)
{
    return static_cast<std::uint8_t*>(memory) + kInjectSlots * kInjectSlotSize;
}

[[gnu::hot]] InjectSlot::InjectSlot(void* memory, std::uint64_t socketId)
    : base(static_cast<std::uint8_t*>(memory) + (socketId % kInjectSlots) * kInjectSlotSize)
{
}

void InjectSlot::claim(std::uint64_t socketId, std::uint32_t room)
{
    auto version = slotWord<std::uint32_t>(base, kSlotVersionOffset);
    const std::uint32_t v = version.load(std::memory_order_relaxed);
    version.store(v | 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    slotWord<std::uint64_t>(base, kSlotSocketOffset).store(socketId, std::memory_order_relaxed);
    slotWord<std::uint32_t>(base, kSlotRoomOffset).store(room, std::memory_order_relaxed);
    slotWord<std::uint64_t>(base, kSlotReadOffset).store(0, std::memory_order_relaxed);
    slotWord<std::uint64_t>(base, kSlotSentOffset).store(0, std::memory_order_relaxed);
    slotWord<std::uint64_t>(base, kSlotMarkedOffset).store(0, std::memory_order_relaxed);
    slotWord<std::uint32_t>(base, kSlotHelperOffset).store(0, std::memory_order_relaxed);
    slotWord<std::uint32_t>(base, kSlotFamilyPortOffset).store(0, std::memory_order_relaxed);
    version.store((v | 1) + 1, std::memory_order_release);
}

void InjectSlot::release()
{
    claim(0, 0);
}

void InjectSlot::setTarget(const std::optional<Address>& target)
{
    auto version = slotWord<std::uint32_t>(base, kSlotVersionOffset);
    const std::uint32_t v = version.load(std::memory_order_relaxed);
    version.store(v | 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    std::uint32_t familyPort = 0;
    if (target && target->scopeId == 0) {
        familyPort = std::uint32_t(target->family) | (std::uint32_t(target->port) << 16);
        for (std::size_t i = 0; i < 4; ++i) {
            std::uint32_t word = 0;
            std::memcpy(&word, target->bytes.data() + 4 * i, 4);
            slotWord<std::uint32_t>(base, kSlotAddressOffset + 4 * i).store(word, std::memory_order_relaxed);
        }
    }
    slotWord<std::uint32_t>(base, kSlotFamilyPortOffset).store(familyPort, std::memory_order_relaxed);
    version.store((v | 1) + 1, std::memory_order_release);
}

void InjectSlot::setRead(std::uint64_t sequence)
{
    slotWord<std::uint64_t>(base, kSlotReadOffset).store(sequence, std::memory_order_release);
}

void InjectSlot::setHelperBuffered(std::uint32_t markers)
{
    slotWord<std::uint32_t>(base, kSlotHelperOffset).store(markers, std::memory_order_release);
}

void InjectSlot::setMarked(std::uint64_t injections)
{
    slotWord<std::uint64_t>(base, kSlotMarkedOffset).store(injections, std::memory_order_release);
}

std::uint64_t InjectSlot::sent() const
{
    return slotWord<std::uint64_t>(base, kSlotSentOffset).load(std::memory_order_acquire);
}

std::uint64_t InjectSlot::read() const
{
    return slotWord<std::uint64_t>(base, kSlotReadOffset).load(std::memory_order_acquire);
}

[[gnu::hot]] void InjectSlot::setSent(std::uint64_t sequence)
{
    slotWord<std::uint64_t>(base, kSlotSentOffset).store(sequence, std::memory_order_release);
}

[[gnu::hot]] std::optional<InjectSlot::View> InjectSlot::view() const
{
    auto version = slotWord<std::uint32_t>(base, kSlotVersionOffset);
    const std::uint32_t before = version.load(std::memory_order_acquire);
    if (before & 1)
        return std::nullopt;
    View v;
    v.socketId = slotWord<std::uint64_t>(base, kSlotSocketOffset).load(std::memory_order_relaxed);
    v.room = std::min(slotWord<std::uint32_t>(base, kSlotRoomOffset).load(std::memory_order_relaxed), kMaxInjectRoom);
    v.read = slotWord<std::uint64_t>(base, kSlotReadOffset).load(std::memory_order_relaxed);
    v.helperBuffered = slotWord<std::uint32_t>(base, kSlotHelperOffset).load(std::memory_order_relaxed);
    v.marked = slotWord<std::uint64_t>(base, kSlotMarkedOffset).load(std::memory_order_relaxed);
    const std::uint32_t familyPort
        = slotWord<std::uint32_t>(base, kSlotFamilyPortOffset).load(std::memory_order_relaxed);
    Address target;
    target.family = static_cast<std::uint8_t>(familyPort & 0xff);
    target.port = static_cast<std::uint16_t>(familyPort >> 16);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t word
            = slotWord<std::uint32_t>(base, kSlotAddressOffset + 4 * i).load(std::memory_order_relaxed);
        std::memcpy(target.bytes.data() + 4 * i, &word, 4);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    if (version.load(std::memory_order_relaxed) != before)
        return std::nullopt;
    if (target.family == Address::kIpv4 || target.family == Address::kIpv6)
        v.target = target;
    return v;
}

} // namespace nfapi::preload
