// A CDN redirection rule's activation: it takes its records from the session's DNS server and
// answers the target's address for the template's addresses.
#include "proxy/dns/GameRedirector.h"
#include "diagnostics/dns/DomainNameServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

TEST(GameRedirectorTest, ActivatesOnlyWithAServerThatTakesItsTemplate)
{
    auto server = std::make_shared<DomainNameServer>();
    GameRedirector refused("Game", "eu.*.cdn.example", "mirror.example");
    refused.set_redirections(server);
    EXPECT_FALSE(refused.is_active()) << "a template the server refuses redirects nothing";

    GameRedirector redirector("Game", "*.cdn.example", "mirror.example");
    redirector.set_redirections(nullptr);
    EXPECT_FALSE(redirector.is_active()) << "no server yet";
    redirector.set_redirections(server);
    ASSERT_TRUE(redirector.is_active()) << "a later call with a server activates it";

    // The template's address goes to the target once the target has resolved.
    const std::uint32_t cdn = 0x0a000001; // 10.0.0.1, host order
    server->compile_domain_template("*.cdn.example")->addIpv4(htonl(cdn));
    EXPECT_FALSE(redirector.find_address(cdn));
    const auto pending = server->takePendingRecords();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front()->host, "mirror.example");
    pending.front()->setIpv4(htonl(0x0a000002));
    EXPECT_EQ(redirector.find_address(cdn), htonl(0x0a000002));
    EXPECT_FALSE(redirector.find_address(0x0a000003)) << "an address DNS gave for something else";

    // Activated once per invalidation.
    redirector.set_redirections(server);
    EXPECT_TRUE(server->takePendingRecords().empty());
    redirector.invalidate();
    redirector.set_redirections(server);
    EXPECT_EQ(server->takePendingRecords().size(), 1u);
}

} // namespace
