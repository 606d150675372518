#include "diagnostics/dns/DomainNameServer.h"

#include <gtest/gtest.h>

namespace {

TEST(DomainNameServerTest, TemplatesTakeAnAsteriskOnlyAsTheirFirstLabel)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        { "game.example", true },
        { "*.game.example", true },
        { "*.x", true },
        { "", false },
        { "*", false },
        { "*.", false },
        { "**.game.example", false },
        { "eu.*.game.example", false },
        { "*.game*.example", false },
        { "game.example.*", false },
    };
    DomainNameServer server;
    for (const auto& c : cases)
        EXPECT_EQ(server.compile_domain_template(c.text) != nullptr, c.accepted) << '"' << c.text << '"';
}

TEST(DomainNameServerTest, OneTemplateKeepsOneRecord)
{
    DomainNameServer server;
    const auto first = server.compile_domain_template("*.game.example");
    first->addIpv4(0x0100007f);
    const auto again = server.compile_domain_template("*.game.example");
    EXPECT_EQ(first, again);
    EXPECT_TRUE(again->containsIpv4(0x0100007f));
    EXPECT_NE(first, server.compile_domain_template("game.example"));
}

} // namespace
