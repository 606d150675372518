#pragma once

#include "tweaks/FpsBoostContext.h"

// The PC boost controller's view of the application object (reached through appInstance at each
// call, so it answers as a process without an application before init and after it went).
class AppFpsBoostContext : public FpsBoostContext {
public:
    DiskStorage* storage() const override;
    std::shared_ptr<services::FastKeys> fastKeys() const override;

    void watchConnections(ProcessTweaker& tweaker) override;
    void pauseConnectivityCheck(std::chrono::milliseconds duration) override;
    void showError(const QString& title, const QString& message) override;
    bool askQuestion(
        const QString& title, const QString& text, const QString& question, std::function<void()> accepted) override;
};
