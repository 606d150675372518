// The DNS override's address from the remote configuration and its switching by the DNS
// optimizer's state.
#include "app/services/DnsOverride.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <arpa/inet.h>

namespace {

TEST(DnsOverrideTest, TheCountrysServerIsTakenOnlyAsAnIpv4Address)
{
    struct Case {
        std::optional<QString> server;
        std::uint32_t address; // network order when enabled
        const char* line;
    };
    const Case cases[] = {
        { QStringLiteral("192.0.2.53"), htonl(0xc0000235), "[DnsOverride] Redirect to 192.0.2.53" },
        { std::nullopt, 0, "[DnsOverride] Remote config is null" },
        { QString(), 0, "[DnsOverride] Disabled by country" },
        { QStringLiteral("2001:db8::53"), 0, "[DnsOverride] Invalid IPv4: 2001:db8::53" },
        { QStringLiteral("dns.example"), 0, "[DnsOverride] Invalid IPv4: dns.example" },
        { QStringLiteral("192.0.2"), 0, "[DnsOverride] Invalid IPv4: 192.0.2" },
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        services::DnsOverride dnsOverride(nullptr, { [&] { return c.server; }, [] { return false; } });
        EXPECT_EQ(dnsOverride.redirectAddress(), c.address) << c.line;
        EXPECT_EQ(dnsOverride.isEnabled(), c.address != 0) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

TEST(DnsOverrideTest, TheOptimizersServerSwitchesItOffAndOnOnce)
{
    bool optimizerInUse = true;
    services::DnsOverride dnsOverride(
        nullptr, { [] { return std::optional(QStringLiteral("192.0.2.53")); }, [&] { return optimizerInUse; } });
    QSignalSpy changes(&dnsOverride, &services::DnsOverride::enabledChanged);
    EXPECT_FALSE(dnsOverride.isEnabled());
    EXPECT_EQ(dnsOverride.redirectAddress(), 0u);

    dnsOverride.update_enabled();
    EXPECT_EQ(changes.count(), 0) << "no change, no signal";
    optimizerInUse = false;
    dnsOverride.update_enabled();
    dnsOverride.update_enabled();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    EXPECT_EQ(dnsOverride.redirectAddress(), htonl(0xc0000235));
    optimizerInUse = true;
    dnsOverride.update_enabled();
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FALSE(changes.at(1).at(0).toBool());

    // Without an address the optimizer's reports change nothing and log nothing.
    testsupport::LogCapture log;
    services::DnsOverride none(nullptr, { [] { return std::optional(QString()); }, [&] { return optimizerInUse; } });
    QSignalSpy noneChanges(&none, &services::DnsOverride::enabledChanged);
    log.clear();
    optimizerInUse = false;
    none.update_enabled();
    EXPECT_EQ(noneChanges.count(), 0);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
