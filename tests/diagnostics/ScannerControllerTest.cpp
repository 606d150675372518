// The scanner controller over a context whose tests reach only loopback: one test at a time
// beside one trace, the reports and their sources, failures after `finished`, the speed-test
// history and the tools' settings.
#include "diagnostics/scanner/ScannerController.h"

#include "SpeedtestServerTls.h"
#include "app/storage/DiskStorage.h"
#include "diagnostics/tools/DiagnosticToolsContext.h"
#include "service/SpeedtestServer.h"
#include "support/LogKeeper.h"
#include "support/ScriptedPinger.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"
#include "support/TrustedTestAuthority.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using testsupport::LogKeeper;
using testsupport::waitUntil;

namespace {

// Echo pingers of the trace that never hear anything.
class SilentEcho : public IcmpPinger {
public:
    using IcmpPinger::IcmpPinger;
    void ping(const QHostAddress&, std::chrono::milliseconds) override { }
};

// Stands in for the application's tools context. Each override hands back a plain field, so a test
// steers the controller by assigning to the fields, even after the controller was built. Both
// pinger makers give fakes, so the pings and traces of these tests depend on the script and not on
// the network.
struct LoopbackToolsContext : DiagnosticToolsContext {
    DiskStorage* store = nullptr;
    bool interfacesModel = false;
    std::optional<Interface> primary;
    std::vector<Interface> interfaces;
    std::optional<Location> location;
    // Shared with each pinger made from it. Tests set the answers inside the script and leave the
    // pointer alone, so pingers that already hold it see the same script.
    std::shared_ptr<testsupport::PingerScript> script = std::make_shared<testsupport::PingerScript>();
    DnsTest::Targets dns;
    // The real defaults stay in place unless a fixture replaces them, as ScannerSpeedtestTest
    // does. A test in the plain fixture must therefore not let a speed test start; the one attempt
    // there is refused because a ping is running.
    Speedtest::Endpoints endpoints = Speedtest::Endpoints::defaults();
    Speedtest::Timing timing;

    DiskStorage* storage() const override { return store; }
    bool hasInterfacesModel() const override { return interfacesModel; }
    std::optional<Interface> primaryInterface() const override { return primary; }
    std::vector<Interface> activeInterfaces() const override { return interfaces; }
    std::optional<Interface> interfaceByMac(const QString& mac) const override
    {
        // Looks only in the list, not at the primary interface, so a primary one that a test
        // selects by MAC has to be in the list too. The comparison is case-sensitive:
        // "AA:BB:CC:00:00:01" does not find "aa:bb:cc:00:00:01".
        for (const Interface& i : interfaces)
            if (i.macAddress == mac)
                return i;
        return std::nullopt;
    }
    std::optional<Location> accountLocation() const override { return location; }
    DnsTest::Targets dnsTargets() const override { return dns; }
    PingTest::PingerMaker pingerMaker() const override
    {
        // The lambda keeps its own shared pointer rather than this, so the script lives as long as
        // the maker or a pinger needs it. The int is ignored: whichever protocol is asked for, the
        // same scripted pinger answers.
        auto s = script;
        return [s](int, QObject* parent) -> Pinger* { return new testsupport::ScriptedPinger(s, parent); };
    }
    Mtr::PingerMaker mtrPingerMaker() const override
    {
        return [](QObject* parent) { return new SilentEcho(parent); };
    }
    Speedtest::Endpoints speedtestEndpoints() const override { return endpoints; }
    Speedtest::Timing speedtestTiming() const override { return timing; }
};

// Records what the controller signals. The events keep the order across signals and across both
// kinds of test, while the report vectors hold only the JSON in order of arrival. When a ping and
// a trace run together, an index into a vector does not say whose report it is; count() does.
struct Heard {
    std::vector<std::pair<ScannerController::Test, std::string>> events;
    std::vector<QJsonObject> started, updated, finished;
    // The lambdas capture this, so a Heard must stay where it was built as long as the controller
    // can emit. The tests that use one end with the controller idle.
    explicit Heard(ScannerController& c)
    {
        using T = ScannerController::Test;
        QObject::connect(&c, &ScannerController::started, [this](T t, const QJsonObject& r) {
            events.push_back({ t, "started" });
            started.push_back(r);
        });
        QObject::connect(&c, &ScannerController::updated, [this](T t, const QJsonObject& r) {
            events.push_back({ t, "updated" });
            updated.push_back(r);
        });
        QObject::connect(&c, &ScannerController::finished, [this](T t, const QJsonObject& r) {
            events.push_back({ t, "finished" });
            finished.push_back(r);
        });
        QObject::connect(&c, &ScannerController::errorOccurred, [this](T t, const QString& e) {
            events.push_back({ t, "error:" + e.toStdString() });
        });
    }
    int count(ScannerController::Test t, const std::string& what) const
    {
        // Matches the whole text, so an error has to be given with its prefix and full message, as
        // in "error:No route to the test server".
        return int(std::count(events.begin(), events.end(), std::make_pair(t, what)));
    }
};

class ScannerControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        // The tests expect exact numbers of log lines, so lines left by an earlier test in the
        // same process would spoil the counts.
        LogKeeper::clear();
        // A fatal assertion inside a helper returns only from that helper. This wrapper makes
        // SetUp stop as well, instead of going on with a store that did not open.
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
        context.store = &store;
        // Differs in every value from what loopbackInterface() gives, so a report shows by its
        // content whether it was filled from the account or from the interface. The addresses come
        // from ranges reserved for documentation.
        context.location = DiagnosticToolsContext::Location { "203.0.113.9", "Account ISP", "Lyon", "France" };
        context.timing.retryPauseMs = 10;
        context.timing.testSeconds = 1;
        context.timing.downloadPreTestSeconds = 1;
        context.timing.uploadPreTestSeconds = 1;
        context.timing.uploadBodyBytes = 2'000'000;
    }

    // An interface with everything known, bound to loopback. The json record is separate from the
    // other fields and is what a report carries as networkInterface, so a test that changes the
    // name or the MAC afterwards has to change the record as well.
    DiagnosticToolsContext::Interface loopbackInterface(const QString& mac) const
    {
        DiagnosticToolsContext::Interface i;
        i.name = QStringLiteral("Loopback ") + mac;
        i.macAddress = mac;
        i.bindAddress = QHostAddress::LocalHost;
        i.publicIPv4 = QStringLiteral("198.51.100.7");
        i.publicIPv6 = QStringLiteral("2001:db8::7");
        i.isp = QStringLiteral("Interface ISP");
        i.city = QStringLiteral("Porto");
        i.country = QStringLiteral("Portugal");
        i.json = QJsonObject { { "macAddress", mac }, { "name", i.name } };
        return i;
    }

    // The order of these members matters, since they are destroyed in reverse: the scope goes
    // before the context it was given, the context before the store it points to, and the store
    // before the folder with its files.
    QTemporaryDir folder;
    DiskStorage store;
    LoopbackToolsContext context;
    DiagnosticToolsContext::Scope scope { context };
};

TEST_F(ScannerControllerTest, OneTestAtATimeBesideOneTrace)
{
    ScannerController scanner;
    Heard heard(scanner);
    // A ping without end: it runs until stopped.
    ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 0));
    EXPECT_EQ(scanner.currentTest(), ScannerController::Test::Ping);
    EXPECT_FALSE(scanner.startDnsTest(QStringLiteral("example.com")));
    EXPECT_FALSE(scanner.startSpeedtest());
    // One line for the refused DNS test and one for the refused speed test. A refused start
    // returns false and leaves the ping in its slot.
    EXPECT_EQ(LogKeeper::count("[Scanner] A test is already running", 0), 2);

    ASSERT_TRUE(scanner.startMtrTest(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(scanner.startMtrTest(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(LogKeeper::count("[Scanner] MTR test is already running", 0), 1);
    // The trace has a slot of its own: starting it neither needs the test's slot nor shows up in
    // currentTest(), yet a second trace is refused just as a second test is.
    EXPECT_EQ(scanner.currentTest(), ScannerController::Test::Ping);

    ASSERT_TRUE(waitUntil([&] { return heard.updated.size() >= 2; }));
    // The updates carry the result; the report of the start does not.
    EXPECT_TRUE(heard.updated[0].contains("result"));
    EXPECT_TRUE(heard.updated[0].contains("duration"));
    EXPECT_FALSE(heard.started[0].contains("result"));

    // Ends the test and the trace together, where stopTest() and stopMtr() end one each. The
    // counts below are read without waiting, so both reports must have been emitted by the time
    // stop() returns.
    scanner.stop();
    EXPECT_EQ(scanner.currentTest(), ScannerController::Test::NoTest);
    EXPECT_EQ(heard.count(ScannerController::Test::Ping, "finished"), 1);
    EXPECT_EQ(heard.count(ScannerController::Test::Mtr, "finished"), 1);
    // A ping stopped by the user has no result; the trace failed without an answer of its host.
    EXPECT_FALSE(heard.finished[0].contains("result"));
    EXPECT_TRUE(heard.finished[0].contains("duration"));
    EXPECT_EQ(heard.count(ScannerController::Test::Mtr, "error:No route to the test server"), 1);
    EXPECT_EQ(LogKeeper::count("[Scanner] The test was stopped before completion", 4), 1);

    // A handler of `finished` may start the next test: the slot is already free.
    EXPECT_TRUE(scanner.startPingTest(Pinger::Protocol::Udp, QStringLiteral("127.0.0.1"), 1));
    // The count is 2 because the ping stopped above already finished once. This one was asked for
    // a single probe and ends by itself.
    ASSERT_TRUE(waitUntil([&] { return heard.count(ScannerController::Test::Ping, "finished") == 2; }));
    EXPECT_EQ(heard.finished.back()["result"].toObject()["protocol"].toInt(), 2);
}

// A ping stopped beside a trace ends alone: the trace goes on until it is stopped itself.
TEST_F(ScannerControllerTest, StoppingTheTestLeavesTheTraceRunning)
{
    ScannerController scanner;
    Heard heard(scanner);
    ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 0));
    ASSERT_TRUE(scanner.startMtrTest(QStringLiteral("127.0.0.1")));
    scanner.stopTest();
    EXPECT_EQ(scanner.currentTest(), ScannerController::Test::NoTest);
    EXPECT_EQ(heard.count(ScannerController::Test::Ping, "finished"), 1);
    EXPECT_EQ(heard.count(ScannerController::Test::Mtr, "finished"), 0);
    // A refused second start is how the test sees that the trace still runs, as currentTest() says
    // nothing about traces.
    EXPECT_FALSE(scanner.startMtrTest(QStringLiteral("127.0.0.1"))) << "the trace still runs";
    scanner.stopMtr();
    EXPECT_EQ(heard.count(ScannerController::Test::Mtr, "finished"), 1);
}

TEST_F(ScannerControllerTest, TheReportSaysWhereTheTestRan)
{
    ScannerController scanner;
    Heard heard(scanner);
    // One answer for the one probe asked for below, which gives the received count of 1.
    context.script->answers = { 5 };

    // No interface model: the account's location, no interface.
    ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 1));
    ASSERT_TRUE(waitUntil([&] { return heard.finished.size() == 1; }));
    QJsonObject r = heard.finished[0];
    EXPECT_EQ(r["isp"].toString(), QStringLiteral("Account ISP"));
    EXPECT_EQ(r["city"].toString(), QStringLiteral("Lyon"));
    EXPECT_EQ(r["country"].toString(), QStringLiteral("France"));
    EXPECT_EQ(r["ip"].toString(), QStringLiteral("203.0.113.9"));
    EXPECT_FALSE(r.contains("networkInterface"));
    // A missing timestamp would read as 0 and fail here.
    EXPECT_GT(r["timestamp"].toDouble(), 1.6e9);
    EXPECT_EQ(r["result"].toObject()["received"].toInt(), 1);

    // The chosen interface, bound to its address.
    context.interfacesModel = true;
    context.interfaces = { loopbackInterface("aa:bb:cc:00:00:01") };
    scanner.setSelectedInterfaceMac(QStringLiteral("aa:bb:cc:00:00:01"));
    context.script->answers = { 6 };
    ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 1));
    ASSERT_TRUE(waitUntil([&] { return heard.finished.size() == 2; }));
    r = heard.finished[1];
    EXPECT_EQ(r["isp"].toString(), QStringLiteral("Interface ISP"));
    // The interface has both an IPv4 and an IPv6 address; the report's single ip field takes the
    // IPv4 one.
    EXPECT_EQ(r["ip"].toString(), QStringLiteral("198.51.100.7"));
    EXPECT_EQ(r["networkInterface"].toObject()["macAddress"].toString(), QStringLiteral("aa:bb:cc:00:00:01"));
    EXPECT_EQ(LogKeeper::count("[Scanner] Bind to address 127.0.0.1", 3), 1);

    // A MAC that matches no interface (exactly) refuses the start and says nothing to QML.
    scanner.setSelectedInterfaceMac(QStringLiteral("AA:BB:CC:00:00:01"));
    // Taken before the refused start so that the check covers every recorded signal, started and
    // errorOccurred included. The refusal is told by the return value and the log alone.
    const auto before = heard.events.size();
    EXPECT_FALSE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 1));
    EXPECT_EQ(LogKeeper::count("[Scanner] No interface found with mac address AA:BB:CC:00:00:01", 0), 1);
    EXPECT_EQ(heard.events.size(), before);
    // The refusal does not drop the choice: the MAC stays selected as it was given, so later
    // starts are refused too until another one is set.
    EXPECT_EQ(scanner.selectedInterfaceMac(), QStringLiteral("AA:BB:CC:00:00:01"));

    // An interface without an online address cannot be chosen by name.
    auto offline = loopbackInterface("aa:bb:cc:00:00:02");
    offline.bindAddress = QHostAddress();
    context.interfaces.push_back(offline);
    scanner.setSelectedInterfaceMac(QStringLiteral("aa:bb:cc:00:00:02"));
    // Started as a DNS test this time, which shows that the choice of interface is checked for
    // more than pings.
    EXPECT_FALSE(scanner.startDnsTest(QStringLiteral("example.com")));
    EXPECT_EQ(LogKeeper::count("[Scanner] No preferred address found for interface Loopback aa:bb:cc:00:00:02", 0), 1);
    EXPECT_EQ(scanner.currentTest(), ScannerController::Test::NoTest);
}

// An interface whose own look-up found nothing: the primary one reads what the sign-in saw, another
// one keeps its blanks (it may reach a different provider); what an interface knows always wins.
TEST_F(ScannerControllerTest, ThePrimaryInterfaceFillsItsBlanksFromTheAccount)
{
    ScannerController scanner;
    Heard heard(scanner);
    // Clears the addresses, the provider and the city but leaves the country. That one known value
    // shows the merge going field by field: the primary interface reports Lyon from the account
    // beside its own Portugal, not the account's France.
    auto blank = [&](const char* mac) {
        auto i = loopbackInterface(QString::fromLatin1(mac));
        i.publicIPv4.clear();
        i.publicIPv6.clear();
        i.isp.clear();
        i.city.clear();
        return i;
    };
    context.interfacesModel = true;
    context.primary = blank("aa:bb:cc:00:00:01");
    // The primary interface is listed as well because the second case selects it by MAC, and the
    // look-up by MAC searches only this list.
    context.interfaces = { *context.primary, blank("aa:bb:cc:00:00:02") };

    struct Case {
        const char* selected;
        const char *isp, *ip, *city, *country;
    };
    const Case cases[] = {
        { "", "Account ISP", "203.0.113.9", "Lyon", "Portugal" },
        { "aa:bb:cc:00:00:01", "Account ISP", "203.0.113.9", "Lyon", "Portugal" },
        { "aa:bb:cc:00:00:02", "", "", "", "Portugal" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        scanner.setSelectedInterfaceMac(QString::fromLatin1(c.selected));
        context.script->answers = { 5 };
        // Reports pile up over the cases, so each round waits for one more than there were and
        // then reads the last.
        const auto before = heard.finished.size();
        ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 1));
        ASSERT_TRUE(waitUntil([&] { return heard.finished.size() == before + 1; }));
        const QJsonObject r = heard.finished.back();
        EXPECT_EQ(r["isp"].toString(), QString::fromLatin1(c.isp));
        EXPECT_EQ(r["ip"].toString(), QString::fromLatin1(c.ip));
        EXPECT_EQ(r["city"].toString(), QString::fromLatin1(c.city));
        EXPECT_EQ(r["country"].toString(), QString::fromLatin1(c.country));
    }
}

// The interfaces offered for a test are those a test can bind to, by priority, each named as the
// test's report will name it: the primary one with the sign-in's provider and address where its
// own look-up found none, another with what it knows; what is known of none stays empty.
TEST_F(ScannerControllerTest, TheInterfacesOfferedAreNamedAsTheTestWillNameThem)
{
    ScannerController scanner;
    // Builds an interface that knows neither provider nor public address, in its fields and in its
    // record alike. What the offered records show in those places must then have been filled in by
    // the controller. A negative priority leaves the key out of the record altogether.
    auto make = [&](const char* mac, int priority, const QHostAddress& bind) {
        auto i = loopbackInterface(QString::fromLatin1(mac));
        i.bindAddress = bind;
        i.json = QJsonObject { { "macAddress", i.macAddress }, { "name", i.name }, { "publicIPv4", "" },
            { "publicIPv6", "" }, { "isp", "" } };
        if (priority >= 0)
            i.json["priority"] = priority;
        i.publicIPv4.clear();
        i.publicIPv6.clear();
        i.isp.clear();
        return i;
    };
    auto primary = make("aa:bb:cc:00:00:01", 2, QHostAddress(QStringLiteral("10.77.0.2")));
    auto known = make("aa:bb:cc:00:00:02", 1, QHostAddress(QStringLiteral("fd00::2")));
    known.publicIPv6 = QStringLiteral("2001:db8::2");
    known.isp = QStringLiteral("Mobile ISP");
    // Priority 0 would put this one at the head of the list, so its absence from the result comes
    // from the null bind address and not from its rank.
    auto unbound = make("aa:bb:cc:00:00:03", 0, QHostAddress());
    auto other = make("aa:bb:cc:00:00:04", 3, QHostAddress(QStringLiteral("192.168.1.23")));
    auto unranked = make("aa:bb:cc:00:00:05", -1, QHostAddress(QStringLiteral("192.168.2.23")));
    context.interfacesModel = true;
    context.primary = primary;
    // Listed out of order on purpose of the check: priorities none, 2, 1, 0 and 3 go in, and 1, 2,
    // 3 and none must come out, with the 0 dropped for having no bind address.
    context.interfaces = { unranked, primary, known, unbound, other };

    const QJsonArray offered = scanner.testInterfaces();
    QStringList order;
    for (const auto& record : offered)
        order.append(record.toObject()["macAddress"].toString());
    EXPECT_EQ(
        order, (QStringList { "aa:bb:cc:00:00:02", "aa:bb:cc:00:00:01", "aa:bb:cc:00:00:04", "aa:bb:cc:00:00:05" }))
        << "by priority, one without last, without the one that has no address to bind a test to";
    // The primary interface, at index 1 because its priority 2 comes after the 1 of the interface
    // with the Mobile ISP, which is read next from index 0.
    const QJsonObject first = offered[1].toObject();
    EXPECT_EQ(first["isp"].toString(), "Account ISP");
    EXPECT_EQ(first["publicIPv4"].toString(), "203.0.113.9");
    // The account's address is an IPv4 one, so it fills only the IPv4 field.
    EXPECT_EQ(first["publicIPv6"].toString(), "");
    EXPECT_EQ(first["name"].toString(), "Loopback aa:bb:cc:00:00:01") << "the rest of the record as it was";
    const QJsonObject second = offered[0].toObject();
    EXPECT_EQ(second["isp"].toString(), "Mobile ISP");
    EXPECT_EQ(second["publicIPv6"].toString(), "2001:db8::2");
    EXPECT_EQ(second["publicIPv4"].toString(), "");
    const QJsonObject third = offered[2].toObject();
    EXPECT_EQ(third["isp"].toString(), "");
    EXPECT_EQ(third["publicIPv4"].toString(), "");

    // A test run over each reports what its record said.
    Heard heard(scanner);
    // Ties the two paths together: what testInterfaces() offers and what a finished test reports
    // must agree for each interface. The bind addresses need not exist on this machine, as the
    // pings are answered from the script.
    for (const auto& entry : offered) {
        const QJsonObject record = entry.toObject();
        SCOPED_TRACE(record["macAddress"].toString().toStdString());
        scanner.setSelectedInterfaceMac(record["macAddress"].toString());
        context.script->answers = { 5 };
        const auto before = heard.finished.size();
        ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Icmp, QStringLiteral("127.0.0.1"), 1));
        ASSERT_TRUE(waitUntil([&] { return heard.finished.size() == before + 1; }));
        const QJsonObject report = heard.finished.back();
        EXPECT_EQ(report["isp"].toString(), record["isp"].toString());
        const QString shownIp = record["publicIPv4"].toString().isEmpty() ? record["publicIPv6"].toString()
                                                                          : record["publicIPv4"].toString();
        EXPECT_EQ(report["ip"].toString(), shownIp);
    }
}

TEST_F(ScannerControllerTest, ProtocolsAndTheirIntervals)
{
    ScannerController scanner;
    Heard heard(scanner);
    // A value outside the enumeration is refused before anything is emitted, so the listener hears
    // not even a start.
    EXPECT_FALSE(scanner.startPingTest(Pinger::Protocol(3), QStringLiteral("127.0.0.1")));
    EXPECT_EQ(LogKeeper::count("[Scanner] Invalid protocol: 3", 0), 1);
    EXPECT_TRUE(heard.events.empty());

    scanner.setTcpPingIntervalMs(700);
    context.script->answers = { 1, 2, 3, 4 };
    // With no count given the ping still ends by itself, after four probes, while a count of 0 in
    // the first test runs until stopped. The log line shows that the interval set for TCP was the
    // one used.
    ASSERT_TRUE(scanner.startPingTest(Pinger::Protocol::Tcp, QStringLiteral("127.0.0.1")));
    EXPECT_EQ(LogKeeper::count("[Scanner] startPingTest: proto=1 intervalMs=700 port=0", 3), 1);
    ASSERT_TRUE(waitUntil([&] { return heard.finished.size() == 1; }));
    EXPECT_EQ(heard.finished[0]["result"].toObject()["sent"].toInt(), 4);
}

TEST_F(ScannerControllerTest, AFailingTestFinishesBeforeItsError)
{
    ScannerController scanner;
    Heard heard(scanner);
    context.dns.systemServers = [] { return std::nullopt; };
    // The start itself succeeds and the failure comes through the signals. All three events are
    // checked without waiting, so they have to be emitted before startDnsTest() returns.
    ASSERT_TRUE(scanner.startDnsTest(QStringLiteral("example.com")));
    using T = ScannerController::Test;
    EXPECT_EQ(heard.events,
        (std::vector<std::pair<T, std::string>> { { T::Dns, "started" }, { T::Dns, "finished" },
            { T::Dns, "error:Cannot determine the system DNS servers" } }));
    EXPECT_FALSE(heard.finished[0].contains("result"));
    EXPECT_TRUE(heard.finished[0].contains("duration"));
    EXPECT_EQ(scanner.currentTest(), ScannerController::Test::NoTest);
}

// Adds a local speed-test server to the fixture and points the configuration and the server lists
// at it, so that whole speed tests can run over loopback.
class ScannerSpeedtestTest : public ScannerControllerTest {
protected:
    void SetUp() override
    {
        // Has to be called by hand, since this override replaces the base one: without it there
        // would be no open store and no shortened timings.
        ScannerControllerTest::SetUp();
        // The runs need bytes moving, not the machine's speed: unpaced, loopback copies took seconds
        // of CPU.
        server.setPace(16 * 1024 * 1024);
        server.start();
        // Read after the server has started. The file names are appended directly, so the base
        // address has to end in a slash.
        const QString base = QString::fromStdString(server.baseUrl());
        context.endpoints.configUrl = base + "config.xml";
        context.endpoints.serverListUrls = { base + "servers.xml", base + "servers-more.xml" };
    }
    // Declared before the server, so it is set up first and outlives it.
    testsupport::TrustedTestAuthority authority;
    service::SpeedtestServer server { speedtesttest::serverCredentials() };
};

TEST_F(ScannerSpeedtestTest, AFinishedSpeedTestJoinsAHistoryOfTwenty)
{
    QJsonArray old;
    // Fills the history exactly to its limit with entries numbered from 0. One more result must
    // push out number 0, so the oldest entry left is number 1 and the new report is the last.
    for (int i = 0; i < ScannerController::historyLimit; ++i)
        old.append(QJsonObject { { "n", i } });
    EXPECT_TRUE(store.internetDiagnostic.speedtestResult.write(
        QString::fromUtf8(QJsonDocument(old).toJson(QJsonDocument::Compact))));

    ScannerController scanner;
    Heard heard(scanner);
    QSignalSpy states(&scanner, &ScannerController::speedtestStateChanged);
    ASSERT_TRUE(scanner.startSpeedtest(true, true, false));
    ASSERT_TRUE(waitUntil([&] { return heard.finished.size() == 1; }));
    EXPECT_EQ(scanner.speedtestState(), Speedtest::Done);
    // The two download phases, the two upload phases and Done make five changes. The spy is
    // attached before the start so that none is missed.
    EXPECT_GT(states.count(), 4);
    // The speeds shown at the end are the result's (short runs on a loaded machine may measure 0).
    const QJsonObject result = heard.finished[0]["result"].toObject();
    EXPECT_GT(result["downloadVolume"].toDouble(), 0.0);
    // The report holds doubles and the controller gives floats, so the values are narrowed and
    // compared with a float's tolerance.
    EXPECT_FLOAT_EQ(float(result["downloadSpeed"].toDouble()), scanner.speedtestDownloadSpeed());
    EXPECT_FLOAT_EQ(float(result["uploadSpeed"].toDouble()), scanner.speedtestUploadSpeed());

    const QJsonArray history = scanner.getSpeedtestHistory();
    // Fatal, because the lines below index into the array.
    ASSERT_EQ(history.size(), ScannerController::historyLimit);
    EXPECT_EQ(history[0].toObject()["n"].toInt(), 1);
    EXPECT_EQ(history.last().toObject()["result"].toObject(), result);
}

TEST_F(ScannerSpeedtestTest, AStoppedSpeedTestIsNotKept)
{
    ScannerController scanner;
    Heard heard(scanner);
    ASSERT_TRUE(scanner.startSpeedtest());
    // Waits until a phase is really under way, so that stop() interrupts a running speed test and
    // not one that has yet to begin.
    ASSERT_TRUE(waitUntil([&] { return scanner.speedtestState() == Speedtest::DownloadPreTest; }));
    scanner.stop();
    ASSERT_EQ(heard.finished.size(), 1u);
    EXPECT_FALSE(heard.finished[0].contains("result"));
    EXPECT_TRUE(scanner.getSpeedtestHistory().isEmpty());
    // Done is also the state after a stop, so it does not mean that there is a result; only the
    // report's result field tells the two apart.
    EXPECT_EQ(scanner.speedtestState(), Speedtest::Done);
}

// The refused start changes nothing the running test shows: not its state, not its figures.
TEST_F(ScannerSpeedtestTest, ARefusedStartLeavesTheRunningTestsFigures)
{
    ScannerController scanner;
    ASSERT_TRUE(scanner.startSpeedtest());
    // A transfer phase: its state is far from the Ready a reset would show (its figures may be 0
    // on a loaded machine, so the state is what must hold).
    ASSERT_TRUE(waitUntil([&] {
        const auto s = scanner.speedtestState();
        return s == Speedtest::DownloadTest || s == Speedtest::UploadPreTest || s == Speedtest::UploadTest;
    }));
    const Speedtest::State state = scanner.speedtestState();
    const float download = scanner.speedtestDownloadSpeed();
    // Attached while the test runs, so its earlier changes are not counted. Nothing waits between
    // here and the checks, which leaves the refused start as the cause of any signal caught.
    QSignalSpy states(&scanner, &ScannerController::speedtestStateChanged);
    QSignalSpy downloads(&scanner, &ScannerController::speedtestDownloadSpeedChanged);
    QSignalSpy uploads(&scanner, &ScannerController::speedtestUploadSpeedChanged);

    EXPECT_FALSE(scanner.startSpeedtest());
    EXPECT_EQ(scanner.speedtestState(), state);
    EXPECT_EQ(scanner.speedtestDownloadSpeed(), download);
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(downloads.count(), 0);
    EXPECT_EQ(uploads.count(), 0);
    scanner.stop();
}

TEST_F(ScannerControllerTest, AnUnreadableHistoryIsEmpty)
{
    ScannerController scanner;
    // Valid JSON but an object, not a list; the second text below is not JSON at all. Both must
    // read as an empty history, and both are written after the controller was built, so the
    // history is read from the store on each call.
    EXPECT_TRUE(store.internetDiagnostic.speedtestResult.write(QStringLiteral("{\"not\": \"a list\"}")));
    EXPECT_TRUE(scanner.getSpeedtestHistory().isEmpty());
    EXPECT_EQ(LogKeeper::count("[Scanner] Invalid speedtest history data", 1), 1);
    EXPECT_TRUE(store.internetDiagnostic.speedtestResult.write(QStringLiteral("[1,")));
    EXPECT_TRUE(scanner.getSpeedtestHistory().isEmpty());
}

TEST_F(ScannerControllerTest, SettingsKeepTheirBounds)
{
    ScannerController scanner;
    QSignalSpy ping(&scanner, &ScannerController::pingIntervalMsChanged);
    QSignalSpy port(&scanner, &ScannerController::tcpPortChanged);
    QSignalSpy mtrSize(&scanner, &ScannerController::mtrPingSizeChanged);

    scanner.setPingIntervalMs(100);
    EXPECT_EQ(store.internetDiagnostic.pingIntervalMs.read().toInt(), 500);
    // Both 100 and 300 are raised to the minimum of 500. The second call therefore changes nothing
    // and emits nothing, which leaves one signal, carrying the bounded value and not the one
    // passed in.
    scanner.setPingIntervalMs(300);
    ASSERT_EQ(ping.count(), 1);
    EXPECT_EQ(ping[0][0].toInt(), 500);
    scanner.resetPingIntervalMs();
    EXPECT_EQ(ping.last()[0].toInt(), 1000);
    EXPECT_EQ(scanner.pingIntervalMs(), scanner.defaultPingIntervalMs());

    scanner.setTcpPort(70000);
    EXPECT_EQ(scanner.tcpPort(), 65535);
    scanner.setTcpPort(-5);
    EXPECT_EQ(scanner.tcpPort(), 0);
    EXPECT_EQ(store.internetDiagnostic.tcpingPort.read().toInt(), 0);
    // From the default 0 to 65535 and back to 0: two real changes, each after a value was brought
    // into the range 0 to 65535.
    EXPECT_EQ(port.count(), 2);

    scanner.setMtrPingSize(0);
    // Unlike the ping interval, the size is stored as given and bounded when it is read: the store
    // holds 0 while the controller answers 1. Code that reads the store directly has to expect
    // values below the minimum.
    EXPECT_EQ(store.internetDiagnostic.mtrPingSize.read().toInt(), 0);
    EXPECT_EQ(scanner.mtrPingSize(), 1);
    scanner.resetMtrPingSize();
    EXPECT_EQ(mtrSize.last()[0].toInt(), 64);
    scanner.setMtrIntervalMs(300);
    EXPECT_EQ(scanner.mtrIntervalMs(), 500);
    EXPECT_EQ(scanner.defaultTcpPort(), 0);
}

} // namespace
