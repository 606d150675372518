#pragma once

#include "support/FakeWebServiceContext.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPki.h"
#include "support/TrustedTestAuthority.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testsupport {

// A client of the analytics web services against a loopback server of the test's own: the log
// kept from a clean start, the web service's endpoints on the server (plain HTTP, or TLS whose
// authority the web service trusts before anything of it is made), and `answer` the reply to
// every request. A derived fixture's SetUp calls `startServer` through ASSERT_NO_FATAL_FAILURE.
class AnalyticsClientFixture : public testing::Test {
protected:
    using Exchange = LoopbackHttpServer::Exchange;
    enum class Transport { Plain, Tls };

    explicit AnalyticsClientFixture(Transport transport)
        : authority(transport == Transport::Tls ? std::make_unique<TrustedTestAuthority>() : nullptr)
    {
    }

    void startServer()
    {
        LogKeeper::install();
        LogKeeper::clear();
        if (authority) {
            ASSERT_TRUE(authority->trusted);
            ASSERT_TRUE(server.listenTls(TestPki::instance().serverConfiguration()));
        } else {
            ASSERT_TRUE(server.listen());
        }
        server.setDefaultHandler([this](const Exchange& e) { answer(e); });
        webService.endpoints = { server.baseAddress() };
    }

    // No line logged since the start carries `secret` (a token of the session).
    static void expectNotLogged(const std::string& secret)
    {
        for (const auto& line : LogKeeper::lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    // Only for TLS.
    std::unique_ptr<TrustedTestAuthority> authority;
    FakeWebServiceContext webService;
    LoopbackHttpServer server;
    std::function<void(const Exchange&)> answer = [](const Exchange& e) {
        e.respond(200, "{}", { { "Content-Type", "application/json" } });
    };
};

} // namespace testsupport
