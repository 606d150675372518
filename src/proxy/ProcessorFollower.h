#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// Keeps the client's I/O thread on the processor the capture thread last sent a datagram from.
// A game's datagram is handed over twice on its way through the client: to the capture thread
// going up, and as the bridge's answer to the I/O thread coming down. At a game's pace each thread
// sleeps between datagrams, and on two processors every hand-over wakes one that slept since the
// last datagram, caches cold. On one, the answer wakes the processor the request left a moment
// ago, which still holds most of what the answer needs. Moving is left to the scheduler otherwise:
// a thread stays where it last ran while that processor is free.
//
// Threads: `lead` on the capture threads (any), `follow` on the I/O thread only.
class ProcessorFollower {
public:
    // How the follower reads and moves threads; a test hands in fakes.
    struct System {
        std::uint32_t (*currentProcessor)();
        // Moves the calling thread to the processor; 0 on success, else the system error.
        std::uint32_t (*preferProcessor)(std::uint32_t processor);
        std::chrono::steady_clock::time_point (*now)();
    };
    // The platform's processor calls and the steady clock.
    static System platform();

    // At most one move per `interval`, so that capture threads which keep changing processors do
    // not have the I/O thread chase them.
    explicit ProcessorFollower(
        System system = platform(), std::chrono::milliseconds interval = std::chrono::milliseconds(100));

    // Notes the calling thread's processor as the one to follow.
    void lead() noexcept
    {
        leader.store(static_cast<std::int64_t>(system.currentProcessor()), std::memory_order_relaxed);
    }

    // Moves the calling thread to the processor last led from, when it runs elsewhere. Returns
    // the system error of a move that failed (0 otherwise); after one, it never moves again.
    std::uint32_t follow();

private:
    const System system;
    const std::chrono::milliseconds interval;
    std::atomic<std::int64_t> leader { -1 };
    // I/O thread only.
    std::chrono::steady_clock::time_point nextMoveAt = std::chrono::steady_clock::time_point::min();
    bool failed = false;
};
