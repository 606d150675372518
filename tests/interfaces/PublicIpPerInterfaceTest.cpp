// The public address of each interface, asked of the local service through that interface
// alone, within the discovery's IP-information phase. Runs in a network namespace of the test's
// own: loopback carries a second address that stands for an interface with internet, and a
// veth interface stands for one whose requests go nowhere.
#include "interfaces/NetworkInterfacesModel.h"

#include "interfaces/ModelFixture.h"
#include "runtime/http/WebServiceContext.h"
#include "support/FakeWebServiceContext.h"
#include "support/LocalService.h"
#include "support/LogKeeper.h"
#include "support/OwnNetworkNamespace.h"
#include "support/RouteRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <net/if.h>

using namespace interfacestest;
using testsupport::LogKeeper;

TEST(PublicIpPerInterface, EachInterfaceAsksTheServiceThroughItselfWithinThePhase)
{
    RUN_IN_OWN_NETWORK_NAMESPACE();
    LogKeeper::install();
    LogKeeper::clear();
    ASSERT_TRUE(testsupport::ipCommand({ "link", "set", "lo", "up" }));
    ASSERT_TRUE(testsupport::ipCommand({ "addr", "add", "10.9.0.1/32", "dev", "lo" }));
    ASSERT_TRUE(testsupport::addVethPair("brv0", "brv1", "10.9.1.1/24"));
    const int reaching = int(::if_nametoindex("lo"));
    const int nowhere = int(::if_nametoindex("brv0"));

    testsupport::LocalService::trustThroughEnvironment();
    WebServiceContext::trustCertificateFileFromEnvironment();
    testsupport::LocalService service;
    testsupport::RouteRecorder publicIp { service.router(), "GET", "/public_ip" };
    FakeWebServiceContext web;
    web.endpoints = { QStringLiteral("https://127.0.0.1:%1").arg(service.port()) };

    ModelFixture f;
    f.addInterface(reaching, QStringLiteral("reaching"), macA, QStringLiteral("10.9.0.1"));
    f.addInterface(nowhere, QStringLiteral("nowhere"), macB, QStringLiteral("10.9.1.1"));
    // The phase's bound far off while the reaching interface answers; then cut short, so the
    // lookup that goes nowhere ends by the time-out without the test waiting for it.
    f.model->setIntervals(60000ms, 60000ms);
    QSignalSpy started(f.model.get(), &NetworkInterfacesModel::discoveryStarted);
    QSignalSpy finished(f.model.get(), &NetworkInterfacesModel::discoveryFinished);
    f.model->startMonitoring();
    ASSERT_EQ(started.count(), 1) << "the lookups make the phase";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !f.model->recordByIndex(reaching)->publicIPv4.isEmpty(); }));
    EXPECT_EQ(finished.count(), 0) << "the other lookup is still under way";
    f.model->setIntervals(60000ms, 1ms);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(LogKeeper::count("[NetworkInterfaces] IpInfo timed out"), 1);

    EXPECT_EQ(f.model->recordByIndex(reaching)->publicIPv4, QStringLiteral("10.9.0.1"));
    EXPECT_FALSE(f.model->recordByIndex(reaching)->isp.isEmpty());
    EXPECT_TRUE(f.model->recordByIndex(nowhere)->publicIPv4.isEmpty());
    EXPECT_EQ(publicIp.count(), 1u) << "the other interface's request never reached the service";
    EXPECT_EQ(LogKeeper::count("[NetworkInterfaces] Public IP of #" + std::to_string(reaching) + ": 10.9.0.1"), 1);
    EXPECT_EQ(LogKeeper::count("[NetworkInterfaces] All interface info resolved"), 1);
    for (const auto& record : f.model->records())
        for (const auto& address : record->addresses)
            EXPECT_EQ(address.ipLookup, nullptr) << "the phase leaves no lookup behind";
}
