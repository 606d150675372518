/*
 * Makes the concrete objects behind the abstract service types and returns them as the interface.
 * Several classes share their name with the interface they implement, so the leading :: matters:
 * inside this namespace the bare name would mean the abstract type.
 */
#include "app/services/BuiltInServices.h"

#include "app/log/Log.h"
#include "app/services/PacketDrivers.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/AppsModel.h"
#include "catalogue/RecentApps.h"
#include "catalogue/icons/IconCache.h"
#include "proxy/Proxy.h"
#include "routes/NetworkMapController.h"
#include "routes/gamepage/GamePageNetworkInterfacesModel.h"

#include <nfapi/capture.h>

namespace services {

namespace {

// What the redirection drivers look like on this machine: NetFilter when its stand-in is built in
// and could listen for captured programs now, as the driver service would run; WinpkFilter has
// no stand-in yet, and nothing conflicts with either.
class BuiltInPacketDrivers : public PacketDrivers {
public:
    // Probes once per object and keeps the answer, so a change on the machine after the first call
    // goes unnoticed here. The flags are plain bools: calls must not overlap across threads.
    void checkPacketDrivers() override
    {
        if (checked)
            return;
        checked = true;
        std::string reason = "the driver stand-in is not part of this build";
        netFilter = netFilterStandInBuilt() && nfapi::captureSocketAvailable(reason);
        if (!netFilter)
            LOG(info, "The nfsdk driver is not available: " + reason);
        LOG(debug, "Winpkfilter available? no");
        LOG(debug, makeFormat("Nfsdk available? %1%") % (netFilter ? "yes" : "no"));
    }
    bool isPacketDriverAvailable(DivertDriver driver) override
    {
        // Runs the probe on demand, so callers need not call checkPacketDrivers() first. It comes
        // before the driver is compared, so a question about another driver triggers it too.
        checkPacketDrivers();
        return driver == DivertDriver::NetFilter && netFilter;
    }
    bool isWinpkfDriverLoaded(bool) override { return false; }
    void detectConflictingDrivers(bool) override { }
    bool drWebPresent() const override { return false; }

private:
    bool checked = false;
    bool netFilter = false;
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

GamePageNetworkInterfacesModel* BuiltInServices::createGamePageNetworkInterfacesModel(
    QObject* parent, NetworkInterfacesModel& source)
{
    return new ::GamePageNetworkInterfacesModel(source, parent);
}

std::shared_ptr<PacketDrivers> BuiltInServices::createPacketDrivers()
{
    return std::make_shared<BuiltInPacketDrivers>();
}

ProxyService* BuiltInServices::createProxy(QObject* parent)
{
    // The proxy gets a factory instead of a finished filter, so no filter thread object exists
    // until the factory is called with a driver and a table. The same class is made whichever
    // driver is named.
    return new ::Proxy(
        [](DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table) -> std::shared_ptr<PacketFilter> {
            // Moved, so the factory keeps no share in the table's ownership.
            return std::make_shared<WinpkFilterThread>(driver, std::move(table));
        },
        parent);
}

IconCache* BuiltInServices::createIconCache(QObject* parent)
{
    return new ::IconCache(parent);
}

// Settled at compile time by BREVANO_NFAPI_STAND_IN. Without it, NetFilter is reported as
// unavailable and no socket is tried.
bool netFilterStandInBuilt()
{
#ifdef BREVANO_NFAPI_STAND_IN
    return true;
#else
    return false;
#endif
}

} // namespace services
