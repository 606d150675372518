// The RAM and DNS optimizers as the application makes them: the RAM optimizer with the services,
// following sign-in and sign-out; the DNS optimizer's in-use flag passed on by the application.
#include "support/LifecycleFixture.h"

#include "app/adapters/AppTweakControllers.h"
#include "app/startup/QmlEngine.h"
#include "tweaks/dns/DnsOptimizer.h"
#include "tweaks/ram/RamOptimizer.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace lifecycletest {
namespace {

using TweakControllersTest = LifecycleTest;

TEST_F(TweakControllersTest, RamOptimizerIsMadeWithTheServicesAndFollowsSignIn)
{
    makeApp();
    RamOptimizer* ram = ramOptimizerForQml(nullptr);
    ASSERT_NE(ram, nullptr);
    EXPECT_EQ(ram->parent(), app.get());
    EXPECT_EQ(ramOptimizerForQml(nullptr), ram);

    // Statistics tick from sign-in on: the figures appear, or the cleaner says it is unavailable
    // (a client without the system rights).
    const auto ticked = [&] { return ram->ramTotal() > 0 || LogKeeper::count("[RamCleanup] Unavailable") > 0; };
    EXPECT_FALSE(ticked());
    Q_EMIT app->loggedIn();
    ASSERT_TRUE(waitUntil(ticked));

    Q_EMIT app->loggedOut();
    ASSERT_TRUE(testsupport::passTimers(0ms)); // what the sign-out queued
    const int lines = LogKeeper::count("[RamCleanup] Unavailable");
    const int total = ram->ramTotal();
    ASSERT_TRUE(testsupport::passTimers(RamOptimizer::Options {}.statsInterval)); // past another tick
    EXPECT_EQ(LogKeeper::count("[RamCleanup] Unavailable"), lines);
    EXPECT_EQ(ram->ramTotal(), total);
}

TEST_F(TweakControllersTest, DnsOptimizerInUseReachesTheApplication)
{
    makeApp();
    std::unique_ptr<DnsOptimizer> dns(dnsOptimizerForQml(nullptr));
    ASSERT_NE(dns->currentServer(), nullptr);
    QSignalSpy inUse(app.get(), &BrevanoApp::dnsOptimizerInUseChanged);
    Q_EMIT dns->optimizedServerInUseChanged(true);
    ASSERT_EQ(inUse.count(), 1);
    EXPECT_TRUE(inUse.at(0).at(0).toBool());
}

TEST_F(TweakControllersTest, QmlReachesBothAsSingletonsAndKeepsNoneOfTheApplications)
{
    makeApp();
    registerQmlTypes();
    QPointer<QObject> dns;
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport brevano\nQtObject {\n"
                          "    property QtObject ram: RamOptimizer\n"
                          "    property QtObject dns: DnsOptimizer\n"
                          "    property int good: DnsServer.Good\n"
                          "    property int fair: DnsOptimizer.Status.Fair\n"
                          "    property int routine: RamOptimizer.AppSessionStarted\n}\n",
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        EXPECT_EQ(root->property("ram").value<QObject*>(), ramOptimizerForQml(nullptr));
        dns = root->property("dns").value<QObject*>();
        EXPECT_TRUE(qobject_cast<DnsOptimizer*>(dns.data()));
        EXPECT_EQ(root->property("good").toInt(), 3);
        EXPECT_EQ(root->property("fair").toInt(), 2);
        EXPECT_EQ(root->property("routine").toInt(), 1);
    }
    // The engine ends its own DNS optimizer, never the application's RAM optimizer.
    EXPECT_TRUE(dns.isNull());
    ASSERT_NE(ramOptimizerForQml(nullptr), nullptr);
    EXPECT_EQ(ramOptimizerForQml(nullptr)->parent(), app.get());
}

} // namespace
} // namespace lifecycletest
