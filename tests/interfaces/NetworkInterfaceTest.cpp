#include "interfaces/NetworkInterface.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using boost::asio::ip::make_address;

namespace {

NetworkInterface recordWith(std::initializer_list<std::pair<const char*, bool>> addresses)
{
    NetworkInterface record;
    record.systemIndex = record.id = 5;
    record.connectionName = QStringLiteral("eth0");
    record.macAddress = QStringLiteral("02:00:00:00:00:05");
    for (const auto& [ip, online] : addresses)
        record.addresses.emplace_back(make_address(ip), online);
    return record;
}

} // namespace

TEST(NetworkInterface, OfflineRecordAnswersNothingButKeepsItsAddressTexts)
{
    NetworkInterface record = recordWith({ { "192.0.2.5", false }, { "2001:db8::5", false } });
    record.setMiEnabled(true);
    bool v4 = false, v6 = false;
    EXPECT_FALSE(record.onlineFamilies(v4, v6));
    EXPECT_FALSE(record.hasOnlineAddress());
    EXPECT_FALSE(record.isMiActive());
    EXPECT_TRUE(record.isMiEnabledOrOnline());
    EXPECT_TRUE(record.bindAddress().isNull());
    EXPECT_TRUE(record.onlineAddressPair().first.is_unspecified());
    EXPECT_TRUE(record.onlineAddressPair().second.is_unspecified());
    const QJsonObject json = record.toJson(true, true);
    EXPECT_EQ(json.value(QStringLiteral("ipv4")).toString(), QStringLiteral("192.0.2.5"));
    EXPECT_EQ(json.value(QStringLiteral("ipv6")).toString(), QStringLiteral("2001:db8::5"));
    EXPECT_FALSE(json.value(QStringLiteral("miActive")).toBool());
    EXPECT_EQ(json.size(), 13);
}

TEST(NetworkInterface, BindAddressPrefersOnlineIpv4AndPublicInfoFollowsOnlineFamilies)
{
    NetworkInterface onlyV6 = recordWith({ { "192.0.2.5", false }, { "2001:db8::5", true }, { "2001:db8::6", true } });
    EXPECT_EQ(onlyV6.bindAddress(), QHostAddress(QStringLiteral("2001:db8::5")));
    onlyV6.publicIPv6 = QStringLiteral("2001:db8::99");
    EXPECT_EQ(onlyV6.publicIp(), QStringLiteral("2001:db8::99"));
    EXPECT_EQ(onlyV6.onlineAddressPair().second, make_address("2001:db8::5").to_v6());

    NetworkInterface mixed = recordWith({ { "2001:db8::5", true }, { "192.0.2.5", true } });
    EXPECT_EQ(mixed.bindAddress(), QHostAddress(QStringLiteral("192.0.2.5")));

    NetworkInterface v4Only = recordWith({ { "192.0.2.5", true }, { "2001:db8::5", false } });
    v4Only.publicIPv4 = QStringLiteral("203.0.113.1");
    v4Only.publicIPv6 = QStringLiteral("2001:db8::99");
    v4Only.isp = QStringLiteral("ISP");
    v4Only.city = QStringLiteral("City");
    v4Only.country = QStringLiteral("Country");
    v4Only.clearOfflinePublicInfo();
    EXPECT_EQ(v4Only.publicIPv4, QStringLiteral("203.0.113.1"));
    EXPECT_TRUE(v4Only.publicIPv6.isEmpty());
    EXPECT_EQ(v4Only.isp, QStringLiteral("ISP"));

    v4Only.addresses.front().online = false;
    v4Only.clearOfflinePublicInfo();
    EXPECT_TRUE(v4Only.publicIPv4.isEmpty());
    EXPECT_TRUE(v4Only.isp.isEmpty() && v4Only.city.isEmpty() && v4Only.country.isEmpty());
}

TEST(NetworkInterface, TheTwoJsonFormsDifferOnlyInPriorityAndMiActiveNeedsTheSwitch)
{
    NetworkInterface record = recordWith({ { "192.0.2.5", true } });
    record.setMiEnabled(true);
    record.miPriority = 2;
    record.activePriority = 1;
    QJsonObject mi = record.toJson(true, true);
    QJsonObject active = record.toJson(false, true);
    EXPECT_EQ(mi.value(QStringLiteral("priority")).toInt(), 2);
    EXPECT_EQ(active.value(QStringLiteral("priority")).toInt(), 1);
    mi.remove(QStringLiteral("priority"));
    active.remove(QStringLiteral("priority"));
    EXPECT_EQ(mi, active);
    EXPECT_TRUE(record.toJson(true, true).value(QStringLiteral("miActive")).toBool());
    EXPECT_FALSE(record.toJson(true, false).value(QStringLiteral("miActive")).toBool());
}
