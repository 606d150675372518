#pragma once

#include <QMetaType>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class App;

// The bandwidth priority of a program. The numbers are stored and shown to QML as they are.
enum class ShapingPolicy : std::int32_t { SecondaryPrio = 0, PrimaryPrio = 1, CustomLimit = 2, Block = 3 };

// A program's priority and, for a custom limit, its download and upload limits in kbps.
struct ShapingRule {
    ShapingPolicy policy = ShapingPolicy::SecondaryPrio;
    quint64 dl_limit = 0;
    quint64 ul_limit = 0;

    bool isDefault() const { return policy == ShapingPolicy::SecondaryPrio && dl_limit == 0 && ul_limit == 0; }
    friend bool operator==(const ShapingRule&, const ShapingRule&) = default;
};
Q_DECLARE_METATYPE(ShapingRule)

// One driver endpoint: a TCP connection or a UDP socket.
struct EndpointKey {
    std::uint64_t id = 0;
    bool isTcp = false;

    friend bool operator==(const EndpointKey&, const EndpointKey&) = default;
};

template <> struct std::hash<EndpointKey> {
    std::size_t operator()(const EndpointKey& key) const noexcept
    {
        return std::hash<std::uint64_t>()(key.id) ^ (2 * std::hash<bool>()(key.isTcp));
    }
};

// One program's shaping class: the processes of one executable (or every system process), with
// its rule and its two flow-control contexts. Held by shared pointer; the capture engine keeps
// one per UDP socket and reads the policy from the driver's threads without any lock.
class ShapingClass {
public:
    ShapingClass(QString name, int pid)
        : name(std::move(name))
        , pid(pid)
    {
    }

    // The executable path that names the class, or "@winapp".
    const QString name;
    // The process whose executable named the class.
    const int pid;

    // The rule, read and written as one value from any thread.
    ShapingRule rule() const
    {
        std::lock_guard lock(ruleMutex);
        return currentRule;
    }
    void setRule(const ShapingRule& rule)
    {
        std::lock_guard lock(ruleMutex);
        currentRule = rule;
        currentPolicy.store(rule.policy);
    }
    ShapingPolicy policy() const { return currentPolicy.load(); }

    // The shaping-active state the rule context was last set up with.
    std::atomic<bool> active { false };
    // The class's game is optimised: its endpoints go to the monitor context.
    std::atomic<bool> optimized { false };
    std::atomic<std::uint32_t> ruleHandle { 0 };
    std::atomic<std::uint32_t> monitorHandle { 0 };
    std::atomic<int> proxiedCount { 0 };
    // The game whose proxied connection last reached the class.
    std::atomic<App*> app { nullptr };
    // The bound endpoints in binding order; changed and read under the shaper's table lock only.
    std::vector<EndpointKey> endpoints;

private:
    mutable std::mutex ruleMutex;
    ShapingRule currentRule;
    std::atomic<ShapingPolicy> currentPolicy { ShapingPolicy::SecondaryPrio };
};
