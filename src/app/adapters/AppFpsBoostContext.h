#pragma once

#include "tweaks/FpsBoostContext.h"

class BrevanoApp;

// The PC boost controller's view of the application object; installed by ApplicationContexts
// for the application's life.
class AppFpsBoostContext : public FpsBoostContext {
public:
    explicit AppFpsBoostContext(BrevanoApp& app)
        : app(app)
    {
    }

    DiskStorage* storage() const override;
    std::shared_ptr<services::FastKeys> fastKeys() const override;

    void watchConnections(ProcessTweaker& tweaker) override;
    void pauseConnectivityCheck(std::chrono::milliseconds duration) override;
    void showError(const QString& title, const QString& message) override;
    bool askQuestion(
        const QString& title, const QString& text, const QString& question, std::function<void()> accepted) override;

private:
    BrevanoApp& app;
};
