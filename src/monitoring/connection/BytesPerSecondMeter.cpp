#include "monitoring/connection/BytesPerSecondMeter.h"

#include <chrono>

std::int64_t BytesPerSecondMeter::currentSecond()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 1'000'000'000;
}

void BytesPerSecondMeter::add(std::uint32_t bytes)
{
    add(bytes, currentSecond());
}

std::uint32_t BytesPerSecondMeter::rate() const
{
    return rate(currentSecond());
}

[[gnu::hot]] void BytesPerSecondMeter::add(std::uint32_t bytes, std::int64_t nowSecond)
{
    auto at = index.load(std::memory_order_relaxed);
    if (slots[at].second.load(std::memory_order_relaxed) != nowSecond) {
        at = (at + 1) % slotCount;
        // The count goes to zero before the second is published (release), and readers take the
        // second first (acquire): a reader that sees the new second sees the zeroed count or a
        // later one, never the old count under the new second.
        slots[at].bytes.store(0, std::memory_order_relaxed);
        slots[at].second.store(nowSecond, std::memory_order_release);
        index.store(at, std::memory_order_relaxed);
    }
    const auto count = slots[at].bytes.load(std::memory_order_relaxed);
    slots[at].bytes.store(count + bytes, std::memory_order_relaxed);
}

std::uint32_t BytesPerSecondMeter::rate(std::int64_t nowSecond) const
{
    std::uint32_t sum = 0;
    for (const auto& slot : slots) {
        const auto age = nowSecond - slot.second.load(std::memory_order_acquire);
        if (age >= 1 && age <= windowSeconds)
            sum += slot.bytes.load(std::memory_order_relaxed);
    }
    return sum / windowSeconds;
}
