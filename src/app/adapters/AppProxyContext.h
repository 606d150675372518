#pragma once

#include "proxy/ProxyContext.h"

class BrevanoApp;

// What the local proxy asks of the application, answered from the application object on the GUI
// thread when a local server is made: the client runtime and the multi-internet switch. RTT
// spikes are not checked (this build has no traffic shaper); datagrams go to the game through
// the driver, as the default does.
class AppProxyContext : public ProxyContext {
public:
    explicit AppProxyContext(BrevanoApp& app)
        : app(app)
    {
    }

    std::shared_ptr<ClientBase> clientBase() const override;
    bool multiInternetEnabled() const override;

private:
    BrevanoApp& app;
};
