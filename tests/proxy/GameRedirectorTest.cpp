// A CDN redirection rule's activation: it takes its records from the session's DNS server and
// answers the target's address for the template's addresses.
#include "proxy/dns/GameRedirector.h"
#include "diagnostics/dns/DomainNameServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <thread>

namespace {

// A DNS server whose resolver answers from a table the test sets, counting the look-ups.
struct ResolverTable {
    std::mutex mutex;
    std::map<std::string, std::uint32_t> addresses; // network order
    std::map<std::string, int> lookups;

    std::shared_ptr<DomainNameServer> server()
    {
        auto made = std::make_shared<DomainNameServer>([this](const std::string& host) -> std::optional<std::uint32_t> {
            std::lock_guard guard(mutex);
            ++lookups[host];
            const auto it = addresses.find(host);
            return it == addresses.end() ? std::nullopt : std::optional(it->second);
        });
        made->retry_pause = std::chrono::milliseconds(5);
        return made;
    }
    int count(const std::string& host)
    {
        std::lock_guard guard(mutex);
        return lookups[host];
    }
};

template <typename Predicate> bool eventually(Predicate predicate)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(GameRedirectorTest, ActivationNeedsAServerAndARefusedTemplateStaysActiveWithoutEffect)
{
    ResolverTable table;
    auto server = table.server();
    GameRedirector refused("Game", "eu.*.cdn.example", "mirror.example");
    refused.set_redirections(server);
    EXPECT_TRUE(refused.is_active()) << "a refused template keeps the redirector active";
    EXPECT_FALSE(refused.find_address(0x0a000001));

    GameRedirector redirector("Game", "*.cdn.example", "mirror.example");
    redirector.set_redirections(nullptr);
    EXPECT_FALSE(redirector.is_active()) << "no server yet";
    redirector.set_redirections(server);
    EXPECT_TRUE(redirector.is_active()) << "a later call with a server activates it";
    server->stop();
}

TEST(GameRedirectorTest, TemplateAddressesGoToTheTargetOnceItResolved)
{
    ResolverTable table;
    auto server = table.server();
    GameRedirector redirector("Game", "*.cdn.example", "mirror.example");
    const std::uint32_t cdn = 0x0a000001; // host order
    server->compile_domain_template("*.cdn.example")->addIpv4(htonl(cdn));

    redirector.set_redirections(server);
    ASSERT_TRUE(eventually([&] { return table.count("mirror.example") > 0; }));
    EXPECT_FALSE(redirector.find_address(cdn)) << "the target has not resolved: nothing is redirected";

    {
        std::lock_guard guard(table.mutex);
        table.addresses["mirror.example"] = htonl(0x0a000002);
    }
    ASSERT_TRUE(eventually([&] { return redirector.find_address(cdn).has_value(); })) << "retried after a failure";
    EXPECT_EQ(redirector.find_address(cdn), htonl(0x0a000002));
    EXPECT_FALSE(redirector.find_address(0x0a000003)) << "an address DNS gave for something else";

    // Once per invalidation; after one, the addresses learnt before still count, but the target
    // must resolve again.
    const int before = table.count("mirror.example");
    redirector.set_redirections(server);
    redirector.invalidate();
    {
        std::lock_guard guard(table.mutex);
        table.addresses.erase("mirror.example");
    }
    redirector.set_redirections(server);
    ASSERT_TRUE(eventually([&] { return table.count("mirror.example") > before; }));
    EXPECT_FALSE(redirector.find_address(cdn));
    server->stop();
}

} // namespace
