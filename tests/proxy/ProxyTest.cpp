// One proxy run with a fake packet filter and a real local server: the order of the pieces, the
// ports the filter gets, failed starts, stopping once, destruction, and the relayed signals.
#include "proxy/Proxy.h"
#include "capture/WinpkFilterThread.h"
#include "proxy/LocalServer.h"
#include "proxy/ProxyContext.h"
#include "runtime/ClientBase.h"
#include "support/CommandLine.h"
#include "support/FakePacketFilter.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <win/StandInStore.h>
#include <win/firewall.h>

#include <thread>

namespace {

using testsupport::FakePacketFilter;
using testsupport::LogKeeper;

class RuntimeOnly : public ProxyContext {
public:
    std::shared_ptr<ClientBase> clientBase() const override { return client; }
    std::shared_ptr<ClientBase> client;
};

class ProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        context.client = std::make_shared<ClientBase>();
        ASSERT_TRUE(context.client->init(testsupport::commandLine()));
        ProxyContext::install(context);
    }
    void TearDown() override
    {
        proxy.reset();
        context.client->stop();
        ProxyContext::uninstall(context);
    }

    // A proxy whose filters are fakes the test can reach.
    void makeProxy()
    {
        proxy = std::make_unique<Proxy>([this](DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table) {
            auto made = std::make_shared<FakePacketFilter>(driver, std::move(table));
            made->startResult = filterStarts;
            made->stopEmits = filterStopEmits;
            filter = made;
            return made;
        });
    }
    // Lets the I/O thread run what was posted to it.
    void settle()
    {
        context.client->runAndWait([] {});
    }

    RuntimeOnly context;
    std::unique_ptr<Proxy> proxy;
    std::shared_ptr<FakePacketFilter> filter;
    bool filterStarts = true;
    bool filterStopEmits = false;
};

TEST_F(ProxyTest, StartBuildsThePiecesInOrderAndHandsThePortsOver)
{
    testsupport::TempDir system;
    const std::string previousStore = win::StandInStore::defaultFolder();
    win::StandInStore::setDefaultFolder(system.path().toStdString());
    for (const auto driver : { DivertDriver::NetFilter, DivertDriver::WinpkFilter }) {
        makeProxy();
        std::vector<std::string> seen;
        QObject::connect(proxy.get(), &Proxy::local_server_is_about_to_start, [&](std::shared_ptr<LocalServer> server) {
            seen.push_back("server");
            EXPECT_TRUE(server);
            EXPECT_EQ(filter->calls, std::vector<std::string>()) << "the filter knows no port yet";
        });
        QObject::connect(
            proxy.get(), &Proxy::winpkf_thread_is_about_to_start, [&](std::shared_ptr<WinpkFilterThread> f) {
                seen.push_back("filter");
                EXPECT_EQ(f, nullptr) << "a fake filter is not the capture engine";
                EXPECT_EQ(filter->calls, (std::vector<std::string> { "set_local_tcp_ports", "set_local_udp_port" }));
            });
        ASSERT_TRUE(proxy->start(driver));
        EXPECT_EQ(seen, (std::vector<std::string> { "server", "filter" }));
        EXPECT_EQ(filter->calls.back(), "start");
        EXPECT_EQ(filter->driver, driver);
        EXPECT_NE(filter->tcp4, 0);
        EXPECT_NE(filter->tcp6, 0);
        if (driver == DivertDriver::NetFilter) {
            EXPECT_EQ(filter->udp, 0) << "no UDP socket with NetFilter";
            EXPECT_TRUE(filter->table->datagram_queued) << "the server drains the queue";
        } else {
            EXPECT_NE(filter->udp, 0);
        }
        EXPECT_EQ(filter->table, proxy->localServer() ? filter->table : nullptr);
        EXPECT_EQ(LogKeeper::count("[Proxy] Cannot re-create Windows Firewall rules for local server: ", 0), 0);
        // Each start replaces the program's two rules: the second start leaves two, not four.
        const std::string name = QCoreApplication::applicationName().toStdString();
        const std::string program = QCoreApplication::applicationFilePath().toStdString();
        EXPECT_EQ(win::firewallRuleRecords(win::StandInStore()),
            (std::vector<win::FirewallRule> { { name, program, "in" }, { name, program, "out" } }));
        LogKeeper::clear();
        proxy.reset();
    }
    win::StandInStore::setDefaultFolder(previousStore);
}

TEST_F(ProxyTest, FilterThatDoesNotStartStopsTheRun)
{
    filterStarts = false;
    makeProxy();
    EXPECT_FALSE(proxy->start(DivertDriver::NetFilter));
    EXPECT_EQ(filter->calls.back(), "stop(async)");
    EXPECT_TRUE(proxy->localServer()->isStopping());
    proxy->stop();
    EXPECT_EQ(std::count(filter->calls.begin(), filter->calls.end(), "stop(async)"), 1);
}

TEST_F(ProxyTest, StopRunsOnceAndOnlyAfterTheServerExists)
{
    makeProxy();
    proxy->stop();
    EXPECT_EQ(LogKeeper::count("Proxy stop called"), 0) << "before start nothing is stopped";
    EXPECT_EQ(filter, nullptr);

    makeProxy();
    ASSERT_TRUE(proxy->start(DivertDriver::NetFilter));
    proxy->stop();
    proxy->stop();
    EXPECT_EQ(LogKeeper::count("Proxy stop called (destruct=0)", 4), 1);
    EXPECT_EQ(std::count(filter->calls.begin(), filter->calls.end(), "stop(async)"), 1);
    EXPECT_TRUE(proxy->localServer()->isStopping());
    proxy.reset();
    EXPECT_EQ(std::count(filter->calls.begin(), filter->calls.end(), "stop(sync)"), 0) << "destruction after a stop";
}

TEST_F(ProxyTest, MissingClientRuntimeFailsTheStartAtTheServer)
{
    context.client->stop();
    auto running = context.client;
    context.client.reset();
    makeProxy();
    EXPECT_FALSE(proxy->start(DivertDriver::NetFilter));
    EXPECT_EQ(LogKeeper::count("Cannot create local server: [Proxy] Client base is not available", 0), 1);
    EXPECT_EQ(filter->calls, std::vector<std::string>()) << "the filter is not started";
    proxy->stop();
    proxy.reset();
    EXPECT_EQ(LogKeeper::count("Proxy stop called"), 0);
    context.client = running;
}

TEST_F(ProxyTest, DestroyingARunningProxyStopsSynchronouslyWithoutStopped)
{
    filterStopEmits = true;
    makeProxy();
    ASSERT_TRUE(proxy->start(DivertDriver::WinpkFilter));
    QSignalSpy stopped(proxy.get(), &Proxy::stopped);
    const auto server = proxy->localServer();
    proxy.reset();
    EXPECT_EQ(filter->calls.back(), "stop(sync)");
    EXPECT_TRUE(server->isStopping());
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_EQ(LogKeeper::count("Proxy stop called (destruct=1)", 4), 1);
}

TEST_F(ProxyTest, FilterSignalsAreRelayedOnTheGuiThread)
{
    filterStopEmits = false;
    makeProxy();
    ASSERT_TRUE(proxy->start(DivertDriver::NetFilter));
    QSignalSpy generic(proxy.get(), &Proxy::generic_error_occurred);
    QSignalSpy specific(proxy.get(), &Proxy::specific_error_occurred);
    QSignalSpy stopped(proxy.get(), &Proxy::stopped);
    std::thread engine([f = filter] {
        Q_EMIT f->generic_error_occurred(QStringLiteral("Port of local TCP server is not defined"));
        Q_EMIT f->specific_error_occurred(ProxyErrorCode::FirewallBlocked);
        Q_EMIT f->stopped();
    });
    engine.join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return stopped.count() == 1; }));
    ASSERT_EQ(generic.count(), 1);
    EXPECT_EQ(generic.at(0).at(0).toString(), QStringLiteral("Port of local TCP server is not defined"));
    ASSERT_EQ(specific.count(), 1);
    EXPECT_EQ(specific.at(0).at(0).value<ProxyErrorCode>(), ProxyErrorCode::FirewallBlocked);
}

} // namespace
