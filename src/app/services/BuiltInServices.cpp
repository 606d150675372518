#include "app/services/BuiltInServices.h"

#include "app/log/Log.h"
#include "app/services/PacketDrivers.h"
#include "capture/PacketDriverChecks.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/AppsModel.h"
#include "catalogue/RecentApps.h"
#include "catalogue/icons/IconCache.h"
#include "proxy/Proxy.h"
#include "routes/NetworkMapController.h"

#include <nfapi/capture.h>

namespace services {

namespace {

// What the redirection drivers look like on this machine, probed for real: NetFilter when its
// stand-in is built in and could listen for captured programs now, as the driver service would
// run; WinpkFilter when the frame driver stand-in is loaded under its instance name; the other
// vendors' drivers as the stand-in store records them.
class BuiltInPacketDrivers : public PacketDrivers {
public:
    BuiltInPacketDrivers()
        : checks([] {
            auto probes = PacketDriverChecks::standInProbes();
            probes.nfsdkRunning = [](std::string& reason) {
                reason = "the driver stand-in is not part of this build";
                return netFilterStandInBuilt() && nfapi::captureSocketAvailable(reason);
            };
            return probes;
        }())
    {
    }
    void checkPacketDrivers() override { checks.checkPacketDrivers(); }
    bool isPacketDriverAvailable(DivertDriver driver) override { return checks.isPacketDriverAvailable(driver); }
    bool isWinpkfDriverLoaded(bool honourPendingRestart) override
    {
        return checks.isWinpkfDriverLoaded(honourPendingRestart);
    }
    void detectConflictingDrivers(bool force) override { checks.detectConflictingDrivers(force); }
    bool drWebPresent() const override { return checks.isDrWebFilterDetected(); }
    bool winDivertPresent() const override { return checks.isWinDivertDetected(); }

private:
    mutable PacketDriverChecks checks;
};

} // namespace

AppsModel* BuiltInServices::createAppsModel(QObject* parent)
{
    return new ::AppsModel(parent);
}

RecentApps* BuiltInServices::createRecentApps(QObject* parent)
{
    return new ::RecentApps(parent);
}

NetworkMapController* BuiltInServices::createNetworkMapController(QObject* parent, RoutesContext& routes)
{
    return new ::NetworkMapController(routes, parent);
}

std::shared_ptr<PacketDrivers> BuiltInServices::createPacketDrivers()
{
    return std::make_shared<BuiltInPacketDrivers>();
}

ProxyService* BuiltInServices::createProxy(QObject* parent)
{
    return new ::Proxy(
        [](DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table) -> std::shared_ptr<PacketFilter> {
            return std::make_shared<WinpkFilterThread>(driver, std::move(table));
        },
        parent);
}

IconCache* BuiltInServices::createIconCache(QObject* parent)
{
    return new ::IconCache(parent);
}

bool netFilterStandInBuilt()
{
#ifdef BREVANO_NFAPI_STAND_IN
    return true;
#else
    return false;
#endif
}

} // namespace services
