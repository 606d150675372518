#pragma once

#include "interfaces/ConnectivitySource.h"

// No connectivity service to ask (a build without D-Bus, a machine without a system bus): every
// subscription fails with `reason`, so the interface model's own probes decide.
class NoConnectivitySource : public ConnectivitySource {
public:
    explicit NoConnectivitySource(QString reason)
        : reason(std::move(reason))
    {
    }
    bool subscribe(std::function<void()>, QString& error) override
    {
        error = reason;
        return false;
    }
    void unsubscribe() override { }
    OsConnectivity interfaceConnectivity() override { return {}; }

private:
    QString reason;
};
