#include "account/Account.h"

#include <gtest/gtest.h>

TEST(Account, UpdateFromReply)
{
    struct Case {
        const char* reply;
        std::int32_t affiliateId, clientId;
        const char* token;
        bool requirePasswordChange;
    };
    const Case cases[] = {
        { R"({"user":{"affiliateId":12,"clientId":7},"token":"t","requirePasswordChange":true})", 12, 7, "t", true },
        { R"({"user":{"affiliateId":12.0,"clientId":"7"},"token":5})", 12, 0, "", false },
        { R"({"user":{"affiliateId":12.5,"clientId":3000000000}})", 0, 0, "", false },
        { R"({"user":[1],"token":"kept-from-top","requirePasswordChange":"yes"})", 0, 0, "kept-from-top", false },
        { "not json", 0, 0, "", false },
    };
    for (const auto& c : cases) {
        Account account;
        account.affiliateId = 99;
        account.clientId = 99;
        account.token = "old";
        account.requirePasswordChange = true;
        account.updateFromReply(QString::fromUtf8(c.reply));
        EXPECT_EQ(account.affiliateId, c.affiliateId) << c.reply;
        EXPECT_EQ(account.clientId, c.clientId) << c.reply;
        EXPECT_EQ(account.token, QString::fromUtf8(c.token)) << c.reply;
        EXPECT_EQ(account.requirePasswordChange, c.requirePasswordChange) << c.reply;
    }
    Account untouched;
    untouched.token = "old";
    untouched.affiliateId = 4;
    untouched.updateFromReply(QString());
    EXPECT_EQ(untouched.token, "old");
    EXPECT_EQ(untouched.affiliateId, 4);
}

TEST(Account, UpdateLocationOverwritesEveryTextEvenEmptyOnes)
{
    struct Lookup {
        QString ip = "203.0.113.9", region = "R", countryCode = "PT", country = "Portugal", city, asn = "AS1",
                isp = "ISP";
    };
    Account account;
    account.city = "Lisbon";
    account.updateLocation(Lookup {});
    EXPECT_EQ(account.ip, "203.0.113.9");
    EXPECT_EQ(account.countryCode, "PT");
    EXPECT_EQ(account.country, "Portugal");
    EXPECT_EQ(account.city, "");
    EXPECT_EQ(account.isp, "ISP");
}
