#pragma once

#include "app/context/InstalledContext.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class DiskStorage;
class ProcessTweaker;

namespace services {
class FastKeys;
}

// What the PC boost controller needs of the application: the settings store, the filter-keys
// object of the running client, the connection signals that drive the priority tweaker, the
// interfaces' connectivity checks and dialogs. The application's answer is AppFpsBoostContext
// (src/app/adapters); tests hand in their own. Each default answers as a process without an
// application.
class FpsBoostContext : public InstalledContext<FpsBoostContext> {
public:
    virtual ~FpsBoostContext() = default;

    // --- Any thread ---

    virtual DiskStorage* storage() const { return nullptr; }
    // The filter-keys object of the client that runs now; none before the first client start.
    virtual std::shared_ptr<services::FastKeys> fastKeys() const { return nullptr; }

    // --- GUI thread ---

    // Connects the application's first and last proxied connection of a process to the tweaker's
    // `prioritizeGameProcess` and `revertPriority`, for as long as the tweaker lives.
    virtual void watchConnections(ProcessTweaker& tweaker) { }
    // Stops the interfaces' connectivity probes for `duration` (an adapter restart takes them down).
    virtual void pauseConnectivityCheck(std::chrono::milliseconds duration) { }
    virtual void showError(const QString& title, const QString& message) { }
    // Shows a Yes/No question ("text", a blank line, "question"); `accepted` runs on the GUI thread
    // when the user answers Yes. False when no dialog can be shown.
    virtual bool askQuestion(
        const QString& title, const QString& text, const QString& question, std::function<void()> accepted)
    {
        return false;
    }
};
