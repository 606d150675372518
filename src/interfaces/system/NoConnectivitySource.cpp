#include "interfaces/ConnectivitySource.h"

namespace {

// A build without D-Bus: there is no connectivity service to ask, so the model's probes decide.
class NoConnectivitySource : public ConnectivitySource {
public:
    bool subscribe(std::function<void()>, QString& error) override
    {
        error = QStringLiteral("no connectivity service in this build");
        return false;
    }
    void unsubscribe() override { }
    OsConnectivity interfaceConnectivity() override { return {}; }
};

} // namespace

std::unique_ptr<ConnectivitySource> ConnectivitySource::system()
{
    return std::make_unique<NoConnectivitySource>();
}
