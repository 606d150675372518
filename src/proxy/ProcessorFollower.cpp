#include "proxy/ProcessorFollower.h"

#include <win/process.h>

ProcessorFollower::System ProcessorFollower::platform()
{
    return { &win::currentProcessorNumber, &win::setThreadIdealProcessor, &std::chrono::steady_clock::now };
}

ProcessorFollower::ProcessorFollower(System system, std::chrono::milliseconds interval)
    : system(system)
    , interval(interval)
{
}

std::uint32_t ProcessorFollower::follow()
{
    const std::int64_t target = leader.load(std::memory_order_relaxed);
    if (failed || target < 0 || static_cast<std::int64_t>(system.currentProcessor()) == target)
        return 0;
    const auto now = system.now();
    if (now < nextMoveAt)
        return 0;
    nextMoveAt = now + interval;
    if (const std::uint32_t error = system.preferProcessor(static_cast<std::uint32_t>(target))) {
        failed = true;
        return error;
    }
    return 0;
}
