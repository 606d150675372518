// The run of a one-shot measurement: start and stop once each, the deadline and the action before
// it, host resolution and its abort, and the order in which an owner hears of a failure.
#include "diagnostics/tools/DiagnosticTest.h"

#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <optional>

using testsupport::LogKeeper;
using testsupport::waitUntil;

namespace {

struct ProbeOutcome : DiagnosticTest::Result {
    QJsonObject toJson() const override { return { { QStringLiteral("ok"), true } }; }
};

// A measurement that does nothing by itself: tests call its protected tools through it.
class ProbeTest : public DiagnosticTest {
public:
    using DiagnosticTest::DiagnosticTest;
    using DiagnosticTest::resolveHost;
    using DiagnosticTest::runBeforeDeadline;

    int starts = 0;
    int stops = 0;
    int results = 0;
    bool giveResult = true;
    ProbeOutcome outcome;

    void finishItself() { Q_EMIT finished(&outcome); }
    void fail(const QString& text) { Q_EMIT errorOccurred(text); }

protected:
    void onStart() override { ++starts; }
    void onStop() override { ++stops; }
    Result* result() override
    {
        ++results;
        return giveResult ? &outcome : nullptr;
    }
};

// What the owner hears, in order: "finished:<result or null>" and "error:<text>".
struct ProbeOwner {
    std::vector<std::string> heard;
    explicit ProbeOwner(ProbeTest& test)
    {
        QObject::connect(&test, &DiagnosticTest::finished,
            [this](DiagnosticTest::Result* r) { heard.push_back(r ? "finished:result" : "finished:null"); });
        QObject::connect(&test, &DiagnosticTest::errorOccurred,
            [this](const QString& e) { heard.push_back("error:" + e.toStdString()); });
    }
};

class DiagnosticTestTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
};

TEST_F(DiagnosticTestTest, MisuseIsLoggedAndChangesNothing)
{
    ProbeTest test;
    ProbeOwner owner(test);
    test.stop();
    EXPECT_EQ(LogKeeper::count("Test not started", 0), 1);
    EXPECT_TRUE(owner.heard.empty());

    test.start();
    test.start();
    EXPECT_EQ(test.starts, 1);
    EXPECT_EQ(LogKeeper::count("Test already started", 0), 1);

    test.setDuration(50);
    EXPECT_EQ(LogKeeper::count("Cannot set duration: test already started", 0), 1);

    test.stop();
    test.stop();
    EXPECT_EQ(owner.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(test.stops, 1);
    EXPECT_EQ(test.results, 1);

    test.start();
    EXPECT_EQ(test.starts, 1);
}

TEST_F(DiagnosticTestTest, TheDeadlineStopsTheTestAndActsAMarginBeforeIt)
{
    ProbeTest test;
    ProbeOwner owner(test);
    test.setDuration(300);
    test.start();
    // A margin longer than the whole run: the action runs at the next pass.
    bool early = false;
    test.runBeforeDeadline(1000, [&] { early = true; });
    EXPECT_FALSE(early);
    QCoreApplication::processEvents();
    EXPECT_TRUE(early);
    // A duration set while running does not move the deadline.
    test.setDuration(600000);
    ASSERT_TRUE(waitUntil([&] { return !owner.heard.empty(); }));
    EXPECT_EQ(owner.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(test.stops, 1);
}

TEST_F(DiagnosticTestTest, WithoutADeadlineNoActionIsScheduled)
{
    ProbeTest test;
    test.start();
    bool ran = false;
    test.runBeforeDeadline(0, [&] { ran = true; });
    EXPECT_EQ(LogKeeper::count("No deadline set", 1), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(test.isStopped());
}

TEST_F(DiagnosticTestTest, AnActionDueAfterTheEndIsDropped)
{
    ProbeTest test;
    test.setDuration(60000);
    test.start();
    bool ran = false;
    test.runBeforeDeadline(59999, [&] { ran = true; });
    test.stop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(DiagnosticTestTest, AnAddressLiteralResolvesOnTheNextPassWithoutALookup)
{
    for (const QString& literal : { QStringLiteral("127.0.0.1"), QStringLiteral("::1") }) {
        ProbeTest test;
        test.start();
        std::optional<QHostAddress> resolved;
        test.resolveHost(
            literal, [&](const QHostAddress& a) { resolved = a; }, true);
        EXPECT_FALSE(resolved);
        QCoreApplication::processEvents();
        ASSERT_TRUE(resolved);
        EXPECT_EQ(*resolved, QHostAddress(literal));

        // Stopped before that pass: no call-back.
        resolved.reset();
        test.resolveHost(
            literal, [&](const QHostAddress& a) { resolved = a; }, true);
        test.stop();
        QCoreApplication::processEvents();
        EXPECT_FALSE(resolved);
    }
    EXPECT_EQ(LogKeeper::count("Resolving host"), 0);
}

TEST_F(DiagnosticTestTest, ANameResolvesToItsFirstAddressOfTheBoundFamily)
{
    ProbeTest test;
    test.start();
    std::optional<QHostAddress> resolved;
    test.resolveHost(
        QStringLiteral("localhost"), [&](const QHostAddress& a) { resolved = a; }, true);
    ASSERT_TRUE(waitUntil([&] { return resolved.has_value(); }));
    EXPECT_EQ(*resolved, QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(LogKeeper::count("Resolving host localhost...", 3), 1);
    EXPECT_EQ(LogKeeper::count("Resolved localhost to 127.0.0.1: ", 3), 1);
    EXPECT_FALSE(test.isStopped());

    // Bound to an IPv6 address, the test never goes to the name's IPv4 address: an IPv6 one, or,
    // where the name has none, an error that says so (the test ends without a result).
    ProbeTest bound;
    ProbeOwner owner(bound);
    bound.setBindAddress(QHostAddress(QStringLiteral("::1")));
    bound.start();
    resolved.reset();
    bound.resolveHost(
        QStringLiteral("localhost"), [&](const QHostAddress& a) { resolved = a; }, true);
    ASSERT_TRUE(waitUntil([&] { return resolved.has_value() || !owner.heard.empty(); }));
    if (resolved)
        EXPECT_EQ(resolved->protocol(), QAbstractSocket::IPv6Protocol) << resolved->toString().toStdString();
    else
        EXPECT_EQ(owner.heard,
            (std::vector<std::string> {
                "finished:null", "error:localhost has no address the chosen interface can reach (IPv6)" }));
}

TEST_F(DiagnosticTestTest, TheChosenAddressIsTheFirstIpv4ElseTheLastIpv6OfTheBoundFamily)
{
    const QHostAddress v4a(QStringLiteral("127.0.0.2")), v4b(QStringLiteral("127.0.0.3"));
    const QHostAddress v6a(QStringLiteral("::1")), v6b(QStringLiteral("fe80::1"));
    const QHostAddress bound4(QStringLiteral("192.0.2.1")), bound6(QStringLiteral("2001:db8::1"));
    struct Case {
        const char* name;
        QList<QHostAddress> answer;
        QHostAddress bound;
        QHostAddress chosen;
    };
    const Case cases[] = {
        { "unbound, IPv4 after IPv6", { v6a, v6b, v4a, v4b }, {}, v4a },
        { "unbound, IPv4 first", { v4b, v6a }, {}, v4b },
        { "unbound, IPv6 only", { v6a, v6b }, {}, v6b },
        { "unbound, nothing", {}, {}, QHostAddress() },
        { "IPv6 bind, IPv4 first", { v4a, v6a, v6b }, bound6, v6b },
        { "IPv6 bind, IPv4 only", { v4a }, bound6, QHostAddress() },
        { "IPv4 bind, IPv6 first", { v6a, v4b }, bound4, v4b },
        { "IPv4 bind, IPv6 only", { v6a }, bound4, QHostAddress() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiagnosticTest::chooseAddress(c.answer, c.bound), c.chosen) << c.name;
}

TEST_F(DiagnosticTestTest, StoppingWhileALookupTheTestNeedsIsPendingFailsAfterTheEnd)
{
    ProbeTest test;
    ProbeOwner owner(test);
    test.start();
    bool called = false;
    test.resolveHost(
        QStringLiteral("localhost"), [&](const QHostAddress&) { called = true; }, true);
    test.stop();
    EXPECT_EQ(owner.heard, (std::vector<std::string> { "finished:null", "error:DNS resolution timed out" }));
    EXPECT_EQ(LogKeeper::count("DNS resolution timed out", 0), 1);
    EXPECT_EQ(test.results, 0);
    // The nested stop that the error makes completes the run.
    EXPECT_EQ(test.stops, 1);
    // The answer, should it still come, is ignored.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(called);
    EXPECT_EQ(owner.heard.size(), 2u);
}

TEST_F(DiagnosticTestTest, StoppingWhileOnlyOptionalLookupsArePendingIsANormalStop)
{
    ProbeTest test;
    ProbeOwner owner(test);
    test.start();
    test.resolveHost(
        QStringLiteral("localhost"), [](const QHostAddress&) {}, false);
    test.stop();
    EXPECT_EQ(owner.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(test.stops, 1);
}

TEST_F(DiagnosticTestTest, AFailedLookupFailsTheTestOnlyWhenAskedTo)
{
    // An empty label: the resolver refuses the name without asking any server.
    const QString bad = QStringLiteral("bad..name");
    for (const bool failTest : { true, false }) {
        ProbeTest test;
        ProbeOwner owner(test);
        test.start();
        bool called = false;
        test.resolveHost(
            bad, [&](const QHostAddress&) { called = true; }, failTest);
        ASSERT_TRUE(waitUntil([&] { return LogKeeper::count("Host bad..name lookup failed: ", 0) > 0; }));
        EXPECT_FALSE(called);
        if (failTest) {
            ASSERT_EQ(owner.heard.size(), 2u);
            EXPECT_EQ(owner.heard[0], "finished:null");
            EXPECT_EQ(owner.heard[1].rfind("error:Host bad..name lookup failed: ", 0), 0u) << owner.heard[1];
        } else {
            EXPECT_TRUE(owner.heard.empty());
            EXPECT_FALSE(test.isStopped());
        }
        LogKeeper::clear();
    }
}

TEST_F(DiagnosticTestTest, AnErrorEndsTheTestWithoutItsResult)
{
    ProbeTest test;
    ProbeOwner owner(test);
    test.start();
    test.fail(QStringLiteral("broken"));
    EXPECT_EQ(owner.heard, (std::vector<std::string> { "finished:null", "error:broken" }));
    EXPECT_EQ(test.results, 0);
    EXPECT_EQ(test.stops, 1);
    EXPECT_EQ(LogKeeper::count("broken", 0), 1);
}

TEST_F(DiagnosticTestTest, ATestThatEndsItselfIsFinished)
{
    ProbeTest test;
    ProbeOwner owner(test);
    test.setDuration(60000);
    test.start();
    test.finishItself();
    EXPECT_TRUE(test.isStopped());
    test.stop();
    EXPECT_EQ(owner.heard, std::vector<std::string> { "finished:result" });
    EXPECT_EQ(test.stops, 0);
    EXPECT_EQ(LogKeeper::count("Test stopped, refusing to resolve host"), 0);
    test.resolveHost(
        QStringLiteral("localhost"), [](const QHostAddress&) {}, true);
    EXPECT_EQ(LogKeeper::count("Test stopped, refusing to resolve host", 1), 1);
}

} // namespace
