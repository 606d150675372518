#pragma once

#include "interfaces/ConnectivitySource.h"

// The system's connectivity service as a test drives it: a report it sets, events it fires, and
// a subscription that fails when asked to.
class FakeConnectivitySource : public ConnectivitySource {
public:
    OsConnectivity report;
    bool refuse = false;
    int subscriptions = 0;
    int unsubscriptions = 0;
    std::function<void()> changed;

    bool subscribe(std::function<void()> onChange, QString& error) override
    {
        if (refuse) {
            error = QStringLiteral("service unavailable");
            return false;
        }
        ++subscriptions;
        changed = std::move(onChange);
        return true;
    }
    void unsubscribe() override
    {
        ++unsubscriptions;
        changed = nullptr;
    }
    OsConnectivity interfaceConnectivity() override { return report; }

    void fire()
    {
        if (changed)
            changed();
    }
};
