#include "app/adapters/AppTweakControllers.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"
#include "catalogue/App.h"
#include "tweaks/dns/DnsOptimizer.h"
#include "tweaks/ram/RamOptimizer.h"

#include <QJSEngine>
#include <QPointer>
#include <QThread>

namespace {
QPointer<RamOptimizer> appRamOptimizer;
} // namespace

void startTweakControllers(BrevanoApp& app)
{
    if (appRamOptimizer)
        return;
    RamOptimizer::Options options;
    options.storage = app.storage();
    auto* ram = new RamOptimizer(std::move(options), &app);
    QObject::connect(&app, &BrevanoApp::appSessionStarted, ram, &RamOptimizer::onAppSessionStarted);
    QObject::connect(&app, &BrevanoApp::loggedIn, ram, &RamOptimizer::onStartPeriodicStatsUpdate);
    QObject::connect(&app, &BrevanoApp::loggedOut, ram, &RamOptimizer::onStopPeriodicStatsUpdate);
    appRamOptimizer = ram;
}

RamOptimizer* ramOptimizerForQml(QJSEngine* engine)
{
    if (!appRamOptimizer)
        return new RamOptimizer; // the engine's own, over this machine without settings
    if (engine && appRamOptimizer->thread() != engine->thread()) {
        LOG(error, "[RamOptimizer] The QML engine runs on another thread");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(appRamOptimizer, QJSEngine::CppOwnership);
    return appRamOptimizer;
}

DnsOptimizer* dnsOptimizerForQml(QJSEngine*)
{
    DnsOptimizer::Options options;
    options.storage = appInstance ? appInstance->storage() : nullptr;
    auto* dns = new DnsOptimizer(std::move(options), nullptr);
    if (appInstance)
        QObject::connect(
            dns, &DnsOptimizer::optimizedServerInUseChanged, appInstance, &BrevanoApp::dnsOptimizerInUseChanged);
    return dns;
}
