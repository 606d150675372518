#pragma once

#include "app/services/ShaperService.h"
#include "proxy/ProxyContext.h"

#include <atomic>
#include <memory>

class BrevanoApp;

// What the local proxy asks of the application, answered from the application object on the GUI
// thread when a local server is made: the client runtime and the multi-internet switch; and, on
// the client runtime's thread for every bridge RTT sample, whether the traffic shaper wants RTT
// spikes. Datagrams go to the game through the driver, as the default does.
class AppProxyContext : public ProxyContext {
public:
    explicit AppProxyContext(BrevanoApp& app)
        : app(app)
    {
    }

    std::shared_ptr<ClientBase> clientBase() const override;
    bool multiInternetEnabled() const override;
    bool checkRttSpikes() const override;

    // The client run's traffic shaper (null between runs), kept here for the runtime's thread.
    void setTrafficShaper(std::shared_ptr<services::ShaperService> shaper) { trafficShaper.store(std::move(shaper)); }

private:
    BrevanoApp& app;
    std::atomic<std::shared_ptr<services::ShaperService>> trafficShaper;
};
