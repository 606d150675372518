#include "runtime/ClientBase.h"
#include "support/CommandLine.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <libbrevano/callbacks.h>

#include <boost/asio/post.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using testsupport::commandLine;
using testsupport::LogKeeper;
using namespace std::chrono_literals;

namespace {

// A gate the I/O thread can be held at.
struct Gate {
    std::promise<void> opened;
    std::shared_future<void> wait = opened.get_future().share();
    void open() { opened.set_value(); }
};

class ClientBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }

    std::shared_ptr<ClientBase> started(ClientBase::Tuning tuning = {}, std::vector<std::string> args = {})
    {
        auto client = std::make_shared<ClientBase>(tuning);
        const auto cli = commandLine(std::move(args));
        EXPECT_TRUE(client->init(cli));
        return client;
    }
};

} // namespace

TEST_F(ClientBaseTest, InitInstallsCallbacksAndStopJoinsOnce)
{
    ClientBase::ServiceEvents events;
    events.alertReceived = [](std::int64_t, const char*, std::size_t) {};
    events.authenticationExpired = [] {};
    events.passwordExpired = [] {};
    auto client = std::make_shared<ClientBase>(events, ClientBase::Tuning {});
    ASSERT_TRUE(client->init(commandLine()));
    EXPECT_EQ(brevano_webservice_on_alert_received.load(), events.alertReceived);
    EXPECT_EQ(brevano_webservice_on_authentication_expired.load(), events.authenticationExpired);
    EXPECT_EQ(brevano_webservice_on_password_expired.load(), events.passwordExpired);
    EXPECT_FALSE(client->isStopping());
    client->stop();
    EXPECT_TRUE(client->isStopping());
    EXPECT_TRUE(client->api->get_stop_flag()->load());
    EXPECT_EQ(LogKeeper::count("[ClientBase] Join", 4), 1);
    EXPECT_EQ(LogKeeper::count("[ClientBase] libbrevano stop", 4), 1);
    EXPECT_EQ(LogKeeper::count("Leave libbrevano thread", 4), 1);
    client->stop();
    EXPECT_EQ(LogKeeper::count("[ClientBase] Join", 4), 1);

    LogKeeper::clear();
    auto neverStarted = std::make_shared<ClientBase>();
    neverStarted->stop();
    neverStarted->stop();
    EXPECT_TRUE(LogKeeper::lines().empty());
}

TEST_F(ClientBaseTest, RunAndWaitReturnsResultsAndExceptionsFromTheIoThread)
{
    auto client = started();
    const auto caller = std::this_thread::get_id();
    const auto value = client->runAndWait([caller] { return std::this_thread::get_id() != caller ? 42 : -1; });
    EXPECT_EQ(value, std::optional<int>(42));
    EXPECT_TRUE(client->runAndWait([] {}));
    EXPECT_EQ(client->runAndWait([] { return std::string("text"); }), std::optional<std::string>("text"));
    EXPECT_THROW(client->runAndWait([]() -> int { throw std::invalid_argument("bad"); }), std::invalid_argument);
    // The loop is unaffected by an exception of a waited-for function.
    EXPECT_EQ(client->runAndWait([] { return 1; }), std::optional<int>(1));
    EXPECT_EQ(LogKeeper::count("Exception in I/O-thread"), 0);
    client->stop();
}

TEST_F(ClientBaseTest, RunAndWaitAfterStopReturnsAtOnceWithoutRunning)
{
    auto client = started();
    client->stop();
    bool ran = false;
    EXPECT_EQ(client->runAndWait([&ran] {
        ran = true;
        return 1;
    }),
        std::nullopt);
    EXPECT_FALSE(client->runAndWait([&ran] { ran = true; }));
    EXPECT_FALSE(ran);
}

// The work of a wait that ended early still runs later, writing only into state it owns. Under
// AddressSanitizer a write into the finished caller's frame would be reported here.
TEST_F(ClientBaseTest, StopEndsAWaitAtOnceAndTheLateWorkWritesOnlyItsOwnState)
{
    auto client = started(ClientBase::Tuning { .waitSlice = 20ms });
    Gate gate;
    boost::asio::post(*client->ioContext, [wait = gate.wait] { wait.wait(); });

    auto late = std::make_shared<std::vector<int>>();
    std::promise<std::optional<std::vector<int>>> result;
    auto waiting = result.get_future();
    std::thread caller([&] {
        std::vector<int> callerLocal { 1, 2, 3 };
        result.set_value(client->runAndWait([late, copy = callerLocal]() mutable {
            copy.push_back(4);
            late->assign(copy.begin(), copy.end());
            return copy;
        }));
    });
    // Wait until the caller is queued behind the gate and has waited at least one slice.
    while (LogKeeper::count("[ClientBase] Waiting for") == 0)
        std::this_thread::sleep_for(1ms);

    std::thread stopper([&] { client->stop(); });
    ASSERT_EQ(waiting.wait_for(testsupport::walkStepBound), std::future_status::ready)
        << "runAndWait did not return after stop";
    EXPECT_EQ(waiting.get(), std::nullopt);
    caller.join();

    gate.open();
    stopper.join();
    // The queued work ran after its caller had left; it wrote only what it owns.
    EXPECT_EQ(*late, (std::vector<int> { 1, 2, 3, 4 }));
}

TEST_F(ClientBaseTest, ExceptionInAHandlerIsLoggedOnceAndTheLoopGoesOn)
{
    auto client = started();
    boost::asio::post(*client->ioContext, [] { throw std::runtime_error("boom"); });
    EXPECT_EQ(client->runAndWait([] { return 7; }), std::optional<int>(7));
    EXPECT_EQ(LogKeeper::count("[ClientBase] Exception in I/O-thread: boom", 0), 1);
    client->stop();
    EXPECT_EQ(LogKeeper::count("Giving up"), 0);
}

TEST_F(ClientBaseTest, EndlesslyThrowingHandlerMakesTheLoopGiveUp)
{
    ClientBase::Tuning tuning;
    tuning.maxFailures = 6;
    tuning.restartsWithoutPause = 2;
    tuning.firstPause = 1ms;
    tuning.longestPause = 4ms;
    auto client = std::make_shared<ClientBase>(tuning);
    // The owner is told once, from a runtime that already counts as stopping.
    std::atomic<int> told { 0 };
    std::atomic<bool> stoppingWhenTold { false };
    client->setGiveUpHandler([&told, &stoppingWhenTold, runtime = client.get()] {
        stoppingWhenTold = runtime->isStopping();
        ++told;
    });
    ASSERT_TRUE(client->init(commandLine()));
    // Plain pointer: a handler holding the loop's shared pointer would keep the loop alive forever.
    auto* context = client->ioContext.get();
    std::function<void()> again;
    auto throws = std::make_shared<int>(0);
    again = [context, throws, &again] {
        ++*throws;
        boost::asio::post(*context, again);
        throw std::runtime_error("again");
    };
    boost::asio::post(*context, again);
    for (int i = 0; i < 2000 && !client->isStopping(); ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(client->isStopping());
    EXPECT_EQ(LogKeeper::count("[ClientBase] Exception in I/O-thread: again", 0), 6);
    EXPECT_EQ(LogKeeper::count("[ClientBase] Giving up the I/O-thread after 6 exceptions", 0), 1);
    EXPECT_EQ(client->runAndWait([] { return 1; }), std::nullopt);
    client->stop();
    EXPECT_EQ(*throws, 6);
    EXPECT_EQ(told.load(), 1);
    EXPECT_TRUE(stoppingWhenTold.load());
}

TEST_F(ClientBaseTest, WebServiceFromCommandLine)
{
    struct Case {
        const char* ws;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        { "ws.example", "ws.example", 443 },
        { "ws.example:", "ws.example", 0 },
        { "ws.example:abc", "ws.example", 0 },
        { "ws.example:70000", "ws.example", 4464 },
        { "h:1:2", "h", 1 },
        { "127.0.0.1:8443", "127.0.0.1", 8443 },
        { "h: 12x", "h", 12 },
    };
    for (const auto& c : cases) {
        LogKeeper::clear();
        auto io = std::make_shared<boost::asio::io_context>();
        auto api = std::make_shared<libbrevano::API>(io);
        applyWebServiceFromCommandLine(commandLine({ std::string("--ws=") + c.ws }), api);
        const auto endpoints = api->web_service->get_endpoints__threadsafe();
        ASSERT_EQ(endpoints.size(), 1u) << c.ws;
        EXPECT_EQ(endpoints[0].host, c.host) << c.ws;
        EXPECT_EQ(endpoints[0].port, c.port) << c.ws;
        EXPECT_EQ(LogKeeper::count(
                      "Use WebService from CLI: host=" + std::string(c.host) + ", port=" + std::to_string(c.port), 4),
            1)
            << c.ws;
    }
    LogKeeper::clear();
    auto io = std::make_shared<boost::asio::io_context>();
    auto api = std::make_shared<libbrevano::API>(io);
    const char* hosts[] = { "kept" };
    const std::uint16_t ports[] = { 1 };
    api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
    applyWebServiceFromCommandLine(commandLine(), api);
    EXPECT_EQ(api->web_service->get_endpoints__threadsafe().at(0).host, "kept");
    EXPECT_TRUE(LogKeeper::lines().empty());
}

TEST_F(ClientBaseTest, InitAppliesTheWebServiceBeforeReturning)
{
    auto client = started({}, { "--ws", "127.0.0.1:9" });
    const auto endpoints = client->api->web_service->get_endpoints__threadsafe();
    ASSERT_EQ(endpoints.size(), 1u);
    EXPECT_EQ(endpoints[0].port, 9);
    client->stop();
}
