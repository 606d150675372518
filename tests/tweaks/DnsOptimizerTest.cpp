#include "tweaks/dns/DnsOptimizer.h"
#include "app/storage/DiskStorage.h"
#include "support/FakeDnsSystem.h"
#include "support/LogCapture.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::FakeDnsPinger;
using testsupport::FakeDnsSystem;
using testsupport::LogCapture;

using namespace std::chrono_literals;

namespace {

class DnsOptimizerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
        system = std::make_shared<FakeDnsSystem>();
        // Never contacted: the pinger is scripted.
        system->networkServers = { "80.80.80.80", "80.80.81.81" };
    }

    DnsOptimizer& optimizer()
    {
        if (!made) {
            DnsOptimizer::Options options;
            options.storage = &store;
            options.system = system;
            options.makePinger = [this](QObject* parent) { return pinger = new FakeDnsPinger(parent); };
            options.flushDnsCache = [this] { ++flushes; };
            options.sweepInterval = std::chrono::milliseconds(1);
            options.testDuration = std::chrono::milliseconds(300);
            made = std::make_unique<DnsOptimizer>(std::move(options), nullptr);
        }
        return *made;
    }

    // Runs a test to its end.
    void runTest()
    {
        QSignalSpy finished(&optimizer(), &DnsOptimizer::testFinished);
        ASSERT_TRUE(optimizer().startTest());
        ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
        ASSERT_TRUE(finished.at(0).at(0).toBool());
    }

    // Every address of a table resolver answers at once with `rtt`, as often as asked.
    void answerAll(const QString& address, int rtt, int times = 100000)
    {
        pinger->answers[address] = std::deque<int>(std::size_t(times), rtt);
    }

    DnsServer* entry(const QString& name)
    {
        if (name == "Windows")
            return optimizer().windowsServer();
        for (auto* server : optimizer().findChildren<DnsServer*>())
            if (server->name() == name)
                return server;
        return nullptr;
    }

    QStringList rankedNames()
    {
        QStringList names;
        for (auto* server : optimizer().servers())
            names << server->name();
        return names;
    }

    QTemporaryDir folder;
    DiskStorage store;
    std::shared_ptr<FakeDnsSystem> system;
    FakeDnsPinger* pinger = nullptr;
    int flushes = 0;
    std::unique_ptr<DnsOptimizer> made;
};

TEST_F(DnsOptimizerTest, CurrentServerComesFromTheFirstAdapterWithAFullTablePair)
{
    struct Case {
        std::vector<std::wstring> adapters; // static servers of each active adapter, in order
        const char* current;
        bool inUse;
    };
    const Case cases[] = {
        { { L"1.1.1.1,1.0.0.1" }, "Cloudflare", true },
        { { L"1.1.1.1" }, "Windows", false }, // no secondary
        { { L"", L"9.9.9.9,149.112.112.112" }, "Quad9", true },
        { { L"8.8.4.4,8.8.8.8" }, "Windows", false }, // the pair the other way round
        { { L"8.8.8.8,8.8.4.4,1.1.1.1" }, "Windows", false },
        { {}, "Windows", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        made.reset();
        system->adapterList.clear();
        system->nameServers.clear();
        std::uint64_t luid = 1;
        for (const auto& servers : c.adapters)
            system->addAdapter(luid++, servers);
        DnsOptimizer& dns = optimizer();
        ASSERT_NE(dns.currentServer(), nullptr);
        EXPECT_EQ(dns.currentServer()->name(), c.current);
        EXPECT_EQ(dns.optimizedServerInUse(), c.inUse);
        EXPECT_EQ(dns.available(), !c.adapters.empty());
        EXPECT_TRUE(dns.servers().isEmpty());
        // Construction reads only.
        EXPECT_TRUE(system->written.empty());
    }
}

TEST_F(DnsOptimizerTest, MeanAnswerTimeAndRanking)
{
    system->addAdapter(1);
    DnsOptimizer& dns = optimizer();
    // Quad9 answers 4 of its queries in 20, 30, 31 and 40 ms: 121 / 4 = 30.
    pinger->answers["9.9.9.9"] = { 20, 31 };
    pinger->answers["149.112.112.112"] = { 30, 40 };
    answerAll("1.1.1.1", 10);
    answerAll("1.0.0.1", 10);
    answerAll("8.8.8.8", 150);
    answerAll("80.80.80.80", 60);
    runTest();
    EXPECT_EQ(entry("Quad9")->responseTimeMs(), 30);
    EXPECT_EQ(entry("Quad9")->status(), DnsServer::Status::Good);
    EXPECT_EQ(entry("Cloudflare")->responseTimeMs(), 10);
    EXPECT_EQ(entry("Google")->responseTimeMs(), 150);
    EXPECT_EQ(entry("Google")->status(), DnsServer::Status::Poor);
    EXPECT_EQ(entry("OpenDNS")->responseTimeMs(), DnsOptimizer::unanswered);
    // The current server (Windows here) keeps its rank but is not listed.
    EXPECT_EQ(rankedNames().mid(0, 3), (QStringList { "Cloudflare", "Quad9", "Google" }));
    EXPECT_FALSE(rankedNames().contains("Windows"));
    EXPECT_EQ(entry("Windows")->index(), 3);
    EXPECT_TRUE(entry("Cloudflare")->isFastest());
    EXPECT_EQ(entry("Cloudflare")->index(), 1);
    EXPECT_EQ(rankedNames().size(), 10);
    EXPECT_NE(dns.testTimestamp(), 0u);
    for (const auto& name : pinger->queryNames)
        EXPECT_EQ(name, "www.brevano.invalid");
}

TEST_F(DnsOptimizerTest, EqualTimesPutTheServerInUseFirst)
{
    system->addAdapter(1, L"8.8.8.8,8.8.4.4");
    optimizer();
    answerAll("8.8.8.8", 25);
    answerAll("8.8.4.4", 25);
    answerAll("1.1.1.1", 25);
    answerAll("1.0.0.1", 25);
    runTest();
    EXPECT_EQ(entry("Google")->index(), 1);
    EXPECT_TRUE(entry("Google")->isFastest());
    EXPECT_EQ(rankedNames().front(), "Cloudflare");
    EXPECT_FALSE(entry("Cloudflare")->isFastest());
}

TEST_F(DnsOptimizerTest, LocalWindowsServersAreNeverQueried)
{
    system->addAdapter(1);
    system->networkServers = { "192.168.1.1" };
    optimizer();
    answerAll("1.1.1.1", 40);
    runTest();
    for (const auto& target : pinger->targets)
        EXPECT_NE(target, "192.168.1.1");
    EXPECT_EQ(entry("Windows")->responseTimeMs(), DnsOptimizer::notMeasured);
    EXPECT_EQ(entry("Windows")->status(), DnsServer::Status::NotMeasured);
    // After every measured entry, before every silent one.
    EXPECT_EQ(entry("Cloudflare")->index(), 1);
    EXPECT_EQ(entry("Windows")->index(), 2);
    EXPECT_EQ(entry("Google")->index() > 2, true);
}

TEST_F(DnsOptimizerTest, SilentResolvers)
{
    // Everyone silent, the Windows entry tested too: nobody is fastest.
    system->addAdapter(1);
    optimizer();
    runTest();
    for (auto* server : optimizer().findChildren<DnsServer*>()) {
        EXPECT_EQ(server->responseTimeMs(), DnsOptimizer::unanswered) << server->name().toStdString();
        EXPECT_FALSE(server->isFastest());
    }
    // The table silent while Windows uses local servers: Windows first, but not timed, so not
    // the fastest either.
    made.reset();
    system->networkServers = { "10.1.1.1" };
    optimizer();
    runTest();
    EXPECT_EQ(entry("Windows")->index(), 1);
    EXPECT_FALSE(entry("Windows")->isFastest());
}

// The rank counts the servers that answered, from 1, fastest first: a silent server and the
// system's own servers when they were not asked have none, wherever they stand in the list.
TEST_F(DnsOptimizerTest, OnlyServersThatAnsweredAreRanked)
{
    struct Case {
        const char* name;
        std::vector<std::string> systemServers;
        std::vector<std::pair<const char*, int>> answers; // address, answer time
        std::vector<std::pair<const char*, int>> ranks; // entry, rank
    };
    const Case cases[] = {
        { "the system's local servers, two resolvers answering", { "192.168.1.1" },
            { { "1.1.1.1", 30 }, { "9.9.9.9", 10 } },
            { { "Quad9", 1 }, { "Cloudflare", 2 }, { "Windows", 0 }, { "Google", 0 }, { "OpenDNS", 0 } } },
        { "everyone silent", { "192.168.1.1" }, {},
            { { "Windows", 0 }, { "Cloudflare", 0 }, { "Google", 0 }, { "Quad9", 0 } } },
        { "the system's servers answering, in use", { "80.80.80.80", "80.80.81.81" },
            { { "80.80.80.80", 20 }, { "1.1.1.1", 10 }, { "8.8.8.8", 40 } },
            { { "Cloudflare", 1 }, { "Windows", 2 }, { "Google", 3 }, { "Quad9", 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        made.reset();
        system->adapterList.clear();
        system->addAdapter(1);
        system->networkServers = c.systemServers;
        optimizer();
        for (const auto& [address, rtt] : c.answers)
            answerAll(address, rtt);
        runTest();
        for (const auto& [name, rank] : c.ranks)
            EXPECT_EQ(entry(name)->rank(), rank) << name;
        // Unranked servers are still listed: every server but the one in use.
        EXPECT_EQ(optimizer().servers().size(), 10);
    }
}

TEST_F(DnsOptimizerTest, WindowsEntryNamingATableResolver)
{
    system->addAdapter(1);
    system->networkServers = { "8.8.8.8", "8.8.4.4" };
    system->nameServers[1] = L"1.1.1.1,1.0.0.1"; // Cloudflare in use
    optimizer();
    answerAll("8.8.8.8", 20);
    answerAll("8.8.4.4", 20);
    runTest();
    // At most one query per sweep to a shared address (Cloudflare's pair gets one per sweep),
    // and its answers count for both entries.
    const auto count = [this](const char* address) {
        return std::count(pinger->targets.begin(), pinger->targets.end(), QString::fromLatin1(address));
    };
    const auto sweeps = count("1.1.1.1") + count("1.0.0.1");
    ASSERT_GT(sweeps, 1);
    EXPECT_LE(count("8.8.8.8"), sweeps);
    EXPECT_LE(count("8.8.4.4"), sweeps);
    EXPECT_GT(count("8.8.4.4"), 0);
    EXPECT_EQ(entry("Windows")->responseTimeMs(), 20);
    EXPECT_EQ(entry("Google")->responseTimeMs(), 20);
    EXPECT_FALSE(rankedNames().contains("Windows"));
    EXPECT_EQ(entry("Google")->index(), 1);
}

TEST_F(DnsOptimizerTest, StartStopAndLateAnswers)
{
    system->addAdapter(1);
    DnsOptimizer& dns = optimizer();
    QSignalSpy finished(&dns, &DnsOptimizer::testFinished);
    QSignalSpy running(&dns, &DnsOptimizer::testRunningChanged);
    dns.stopTest();
    EXPECT_EQ(finished.count(), 0);
    answerAll("1.1.1.1", 5);
    ASSERT_TRUE(dns.startTest());
    const auto sent = pinger->targets.size();
    EXPECT_FALSE(dns.startTest());
    EXPECT_EQ(pinger->targets.size(), sent);
    dns.stopTest(); // the answers of the first sweep are still on their way
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(running.count(), 2);
    ASSERT_TRUE(testsupport::passTimers(0ms)); // the late answers come from the loop
    // Ranking after a reset uses the counters: the late answer did not count.
    ASSERT_TRUE(dns.resetWindowsDefault());
    EXPECT_FALSE(dns.servers().isEmpty());
    EXPECT_EQ(entry("Cloudflare")->responseTimeMs(), DnsOptimizer::unanswered);
}

TEST_F(DnsOptimizerTest, SwitchingServers)
{
    system->addAdapter(1);
    system->addAdapter(2);
    DnsOptimizer& dns = optimizer();
    LogCapture log;
    // Before any ranking every index is -1.
    EXPECT_FALSE(dns.setServer(5));
    EXPECT_TRUE(log.contains("[DNS] No server with index 5"));
    answerAll("1.1.1.1", 10);
    answerAll("1.0.0.1", 10);
    runTest();
    ASSERT_EQ(entry("Cloudflare")->index(), 1);

    QSignalSpy changed(&dns, &DnsOptimizer::serverChanged);
    QSignalSpy current(&dns, &DnsOptimizer::currentServerChanged);
    QSignalSpy inUse(&dns, &DnsOptimizer::optimizedServerInUseChanged);
    ASSERT_TRUE(dns.setServer(1));
    EXPECT_EQ(changed.count(), 0); // reported on a later turn
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(changed.at(0).at(0).toString(), "Cloudflare");
    EXPECT_TRUE(changed.at(0).at(1).toBool());
    EXPECT_EQ(system->nameServers[1], L"1.1.1.1,1.0.0.1");
    EXPECT_EQ(system->nameServers[2], L"1.1.1.1,1.0.0.1");
    EXPECT_EQ(dns.currentServer()->name(), "Cloudflare");
    EXPECT_EQ(inUse.count(), 1);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(flushes, 1);
    // The pair Windows showed is kept, and shown by a later optimizer.
    EXPECT_EQ(store.dnsOptimizer.sysPrimaryDns.read().toString(), "80.80.80.80");
    EXPECT_EQ(store.dnsOptimizer.sysSecondaryDns.read().toString(), "80.80.81.81");
    EXPECT_FALSE(rankedNames().contains("Cloudflare"));

    // The entry in use: nothing written, reported unchanged.
    QSignalSpy unchanged(&dns, &DnsOptimizer::serverUnchanged);
    const auto writes = system->written.size();
    ASSERT_TRUE(dns.setServer(entry("Cloudflare")->index()));
    ASSERT_TRUE(unchanged.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(system->written.size(), writes);

    made.reset();
    system->networkServers = { "1.1.1.1", "1.0.0.1" }; // what the system reports now
    EXPECT_EQ(optimizer().windowsServer()->primaryIp(), "80.80.80.80");
    EXPECT_EQ(optimizer().currentServer()->name(), "Cloudflare");
}

TEST_F(DnsOptimizerTest, SwitchEveryAdapterRefusesIsAnError)
{
    system->addAdapter(1);
    system->refusing = { 1 };
    DnsOptimizer& dns = optimizer();
    answerAll("8.8.8.8", 10);
    answerAll("8.8.4.4", 10);
    runTest();
    QSignalSpy error(&dns, &DnsOptimizer::serverChangeError);
    QSignalSpy changed(&dns, &DnsOptimizer::serverChanged);
    ASSERT_TRUE(dns.setServer(entry("Google")->index()));
    ASSERT_TRUE(error.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(error.at(0).at(0).toString(), "Google");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(flushes, 0);
    EXPECT_FALSE(store.dnsOptimizer.sysPrimaryDns.read().isValid());
    EXPECT_EQ(dns.currentServer()->name(), "Windows");
}

// Leaving the system's own servers needs their pair stored, the only memory of them once the
// adapters hold the chosen ones: a store that refuses it leaves every adapter as it was, and the
// switch is reported as an error.
TEST_F(DnsOptimizerTest, LeavingTheSystemsServersTheStoreRefusesChangesNothing)
{
    system->addAdapter(1);
    system->addAdapter(2);
    DnsOptimizer& dns = optimizer();
    answerAll("1.1.1.1", 10);
    answerAll("1.0.0.1", 10);
    runTest();
    ASSERT_EQ(dns.currentServer()->name(), "Windows");
    ASSERT_NO_FATAL_FAILURE(
        testsupport::refuseSettingWrites(folder.path(), "dns_optimizer__text", "sys_secondary_dns"));
    QSignalSpy error(&dns, &DnsOptimizer::serverChangeError);
    QSignalSpy changed(&dns, &DnsOptimizer::serverChanged);
    QSignalSpy inUse(&dns, &DnsOptimizer::optimizedServerInUseChanged);
    ASSERT_TRUE(dns.setServer(entry("Cloudflare")->index()));
    ASSERT_TRUE(error.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(error.at(0).at(0).toString(), "Cloudflare");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(system->written.empty()) << "no adapter was changed";
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(inUse.count(), 0);
    EXPECT_EQ(dns.currentServer()->name(), "Windows");
    EXPECT_FALSE(store.dnsOptimizer.sysPrimaryDns.read().isValid()) << "no half of a pair stays";
}

TEST_F(DnsOptimizerTest, ResetToAutomaticDns)
{
    LogCapture log;
    {
        DnsOptimizer& none = optimizer();
        QSignalSpy error(&none, &DnsOptimizer::serverChangeError);
        EXPECT_FALSE(none.resetWindowsDefault());
        EXPECT_TRUE(log.contains("[DNS] No active IPv4 adapters found"));
        ASSERT_TRUE(error.wait(testsupport::walkStepBoundMs)) << "a reset that cannot be made is reported";
        EXPECT_EQ(error.at(0).at(0).toString(), "Windows");
    }
    made.reset();
    system->addAdapter(1, L"1.1.1.1,1.0.0.1");
    system->addAdapter(2, L"1.1.1.1,1.0.0.1");
    system->refusing = { 1, 2 };
    EXPECT_TRUE(store.dnsOptimizer.sysPrimaryDns.write(QStringLiteral("203.0.113.1")));
    EXPECT_TRUE(store.dnsOptimizer.sysSecondaryDns.write(QStringLiteral("203.0.113.2")));
    DnsOptimizer& dns = optimizer();
    QSignalSpy error(&dns, &DnsOptimizer::serverChangeError);
    QSignalSpy changed(&dns, &DnsOptimizer::serverChanged);
    EXPECT_EQ(dns.windowsServer()->primaryIp(), "203.0.113.1");
    EXPECT_FALSE(dns.resetWindowsDefault());
    EXPECT_TRUE(log.contains("[DNS] Reset failed"));
    EXPECT_EQ(flushes, 0);
    ASSERT_TRUE(error.wait(testsupport::walkStepBoundMs));

    system->refusing = { 2 };
    EXPECT_TRUE(dns.resetWindowsDefault());
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs))
        << "a reset is reported as a change to the system's own entry";
    EXPECT_EQ(changed.at(0).at(0).toString(), "Windows");
    EXPECT_EQ(error.count(), 1);
    EXPECT_TRUE(log.contains("[DNS] Reset DNS servers of {adapter-2}"));
    EXPECT_EQ(system->nameServers.count(1), 0u);
    EXPECT_EQ(flushes, 1);
    EXPECT_FALSE(store.dnsOptimizer.sysPrimaryDns.read().isValid());
    EXPECT_FALSE(store.dnsOptimizer.sysSecondaryDns.read().isValid());
    // Adapter 2 still names Cloudflare; the Windows entry follows the system again.
    EXPECT_EQ(dns.windowsServer()->primaryIp(), "80.80.80.80");
    EXPECT_EQ(dns.currentServer()->name(), "Cloudflare");
}

TEST_F(DnsOptimizerTest, ChoosingTheSystemsOwnEntryMeansAutomaticDns)
{
    system->addAdapter(1);
    DnsOptimizer& dns = optimizer();
    answerAll("1.1.1.1", 10);
    answerAll("1.0.0.1", 10);
    runTest();
    QSignalSpy changed(&dns, &DnsOptimizer::serverChanged);
    ASSERT_TRUE(dns.setServer(entry("Cloudflare")->index()));
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(system->nameServers[1], L"1.1.1.1,1.0.0.1");

    ASSERT_TRUE(dns.setServer(entry("Windows")->index()));
    ASSERT_TRUE(changed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(changed.at(1).at(0).toString(), "Windows");
    EXPECT_EQ(system->nameServers.count(1), 0u) << "automatic, not the pair written as static servers";
    EXPECT_FALSE(store.dnsOptimizer.sysPrimaryDns.read().isValid());
}

TEST_F(DnsOptimizerTest, TestStartForgetsTheSavedPairOnceNoResolverIsInUse)
{
    system->addAdapter(1, L"1.1.1.1,1.0.0.1");
    EXPECT_TRUE(store.dnsOptimizer.sysPrimaryDns.write(QStringLiteral("203.0.113.1")));
    EXPECT_TRUE(store.dnsOptimizer.sysSecondaryDns.write(QStringLiteral("203.0.113.2")));
    DnsOptimizer& dns = optimizer();
    ASSERT_EQ(dns.windowsServer()->primaryIp(), "203.0.113.1");
    // Still in use: the saved pair stays.
    runTest();
    EXPECT_EQ(dns.windowsServer()->primaryIp(), "203.0.113.1");
    // Someone else set the adapter back to automatic.
    system->nameServers.clear();
    runTest();
    EXPECT_EQ(dns.windowsServer()->primaryIp(), "80.80.80.80");
    EXPECT_EQ(dns.currentServer()->name(), "Windows");
    EXPECT_FALSE(store.dnsOptimizer.sysPrimaryDns.read().isValid());
}

TEST_F(DnsOptimizerTest, ServerStatusFollowsTheResponseTime)
{
    DnsServer server;
    QSignalSpy status(&server, &DnsServer::statusChanged);
    const std::pair<int, DnsServer::Status> cases[]
        = { { 50, DnsServer::Status::Good }, { 51, DnsServer::Status::Fair }, { 100, DnsServer::Status::Fair },
              { 200, DnsServer::Status::Poor }, { 201, DnsServer::Status::Unresponsive },
              { -1, DnsServer::Status::NotMeasured }, { -5, DnsServer::Status::Good } };
    for (const auto& [time, expected] : cases) {
        server.setResponseTimeMs(time);
        EXPECT_EQ(server.status(), expected) << time;
    }
    EXPECT_EQ(status.count(), 6); // 51 and 100 are both fair
    QSignalSpy time(&server, &DnsServer::responseTimeMsChanged);
    server.setResponseTimeMs(-5);
    EXPECT_EQ(time.count() + status.count(), 6);
}

} // namespace
