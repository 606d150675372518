#pragma once

// A traffic shaper for the capture engine that may fail to set itself up, whose endpoint
// binding may take a while (it runs inside the driver's callbacks), and whose reset, the first
// step of the engine's stop, may be held until the test lets it go: a stop made slow.
#include "capture/EndpointShaper.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace capturetest {

class ScriptedShaper : public EndpointShaper {
public:
    ~ScriptedShaper() override { letResetsGo(); }

    bool reinitialize() override { return reinitializes; }
    void reset() override
    {
        ++resets;
        std::unique_lock lock(gate);
        ++resetsWaiting;
        changed.notify_all();
        changed.wait(lock, [this] { return !resetsHeld; });
        --resetsWaiting;
        ++resetsEnded;
    }
    std::shared_ptr<ShapingClass> bindEndpoint(std::uint64_t, Protocol, std::uint32_t) override
    {
        inside = true;
        ++binds;
        std::this_thread::sleep_for(bindDelay);
        inside = false;
        return nullptr;
    }
    bool shapeEndpoint(std::uint64_t, Protocol, const std::shared_ptr<ShapingClass>&, bool, bool, App*) override
    {
        return false;
    }
    bool ignoreEndpoint(std::uint64_t, Protocol) override { return true; }
    void releaseEndpoint(std::uint64_t, Protocol) override { }
    bool isEnabled() const override { return true; }
    bool isShapingActive() const override { return false; }
    void onAppStatusChanged(App*) override { }

    // Resets from now on wait until `letResetsGo`.
    void holdResets()
    {
        const std::lock_guard lock(gate);
        resetsHeld = true;
    }
    void letResetsGo()
    {
        {
            const std::lock_guard lock(gate);
            resetsHeld = false;
        }
        changed.notify_all();
    }
    // Until a reset waits (true), for `bound` at most.
    bool awaitHeldReset(std::chrono::milliseconds bound)
    {
        std::unique_lock lock(gate);
        return changed.wait_for(lock, bound, [this] { return resetsWaiting > 0; });
    }
    int endedResets()
    {
        const std::lock_guard lock(gate);
        return resetsEnded;
    }

    bool reinitializes = true;
    std::chrono::milliseconds bindDelay { 0 };
    std::atomic<bool> inside { false };
    std::atomic<int> binds { 0 };
    std::atomic<int> resets { 0 };

private:
    std::mutex gate;
    std::condition_variable changed;
    bool resetsHeld = false;
    int resetsWaiting = 0;
    int resetsEnded = 0;
};

} // namespace capturetest
