#include "interfaces/InterfaceQueries.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "interfaces/SystemNetTables.h"

#include <win/Guid.h>
#include <win/StandInStore.h>
#include <win/ip_helper.h>
#include <win/ip_interface.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <boost/asio/ip/address.hpp>

#include <arpa/inet.h>
#include <cstring>
#include <linux/if_addr.h>
#include <linux/rtnetlink.h>
#include <net/if.h>

using boost::asio::ip::make_address;

namespace {

std::array<std::uint8_t, 16> destinationBytes(const char* text)
{
    std::array<std::uint8_t, 16> bytes {};
    const auto address = make_address(text);
    if (address.is_v4()) {
        const auto v4 = address.to_v4().to_bytes();
        std::copy(v4.begin(), v4.end(), bytes.begin());
    } else {
        bytes = address.to_v6().to_bytes();
    }
    return bytes;
}

QNetworkAddressEntry entryOf(const char* ip)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QLatin1String(ip)));
    return entry;
}

// Builds netlink datagrams the way the kernel lays them out.
class NetlinkWriter {
public:
    std::vector<unsigned char> buffer;

    template <class Header> void begin(std::uint16_t type, const Header& header)
    {
        start = buffer.size();
        buffer.resize(start + NLMSG_LENGTH(sizeof(Header)));
        auto* m = reinterpret_cast<nlmsghdr*>(buffer.data() + start);
        m->nlmsg_type = type;
        std::memcpy(NLMSG_DATA(m), &header, sizeof header);
        pad();
    }
    void attribute(std::uint16_t type, const void* data, std::size_t length)
    {
        const std::size_t at = buffer.size();
        buffer.resize(at + RTA_LENGTH(length));
        auto* a = reinterpret_cast<rtattr*>(buffer.data() + at);
        a->rta_type = type;
        a->rta_len = std::uint16_t(RTA_LENGTH(length));
        std::memcpy(RTA_DATA(a), data, length);
        pad();
    }
    template <class T> void attribute(std::uint16_t type, const T& value) { attribute(type, &value, sizeof value); }
    void end() { reinterpret_cast<nlmsghdr*>(buffer.data() + start)->nlmsg_len = std::uint32_t(buffer.size() - start); }

private:
    void pad() { buffer.resize(NLMSG_ALIGN(buffer.size())); }
    std::size_t start = 0;
};

void writeRoute(NetlinkWriter& w, int family, const char* destination, int length, int oif,
    std::uint8_t type = RTN_UNICAST, std::uint32_t priority = 0)
{
    rtmsg header {};
    header.rtm_family = std::uint8_t(family);
    header.rtm_dst_len = std::uint8_t(length);
    header.rtm_type = type;
    w.begin(RTM_NEWROUTE, header);
    if (length > 0) {
        const auto bytes = destinationBytes(destination);
        w.attribute(RTA_DST, bytes.data(), family == AF_INET ? 4 : 16);
    }
    if (oif)
        w.attribute(RTA_OIF, oif);
    if (priority)
        w.attribute(RTA_PRIORITY, priority);
    w.end();
}

RouteFamilies familiesOf(const std::vector<nettables::RouteRow>& rows)
{
    RouteFamilies families;
    for (const auto& row : rows)
        if (NetworkInterfacesModel::routeReachesInternet(row.family, row.destination, row.prefixLength))
            families[row.interfaceIndex] |= row.family == AF_INET ? 1 : 2;
    return families;
}

} // namespace

TEST(InterfaceQueries, RoutesReachTheInternetWhenTheyCoverAProbeTarget)
{
    struct Case {
        int family;
        const char* destination;
        int length;
        bool reaches;
    };
    const std::vector<Case> cases = {
        { AF_INET, "0.0.0.0", 0, true },
        { AF_INET, "8.8.8.8", 32, true },
        { AF_INET, "149.112.112.112", 32, true },
        { AF_INET, "0.0.0.0", 1, true }, // split-tunnel halves
        { AF_INET, "128.0.0.0", 1, true },
        { AF_INET, "10.0.0.0", 8, false },
        { AF_INET, "8.8.8.8", 33, false },
        { AF_INET6, "::", 0, true },
        { AF_INET6, "2000::", 3, true },
        { AF_INET6, "2606:4700:4700::1111", 128, true },
        { AF_INET6, "fd00::", 64, false },
        { AF_INET6, "2001:4860:4860::8888", 129, false },
        { AF_UNSPEC, "0.0.0.0", 0, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkInterfacesModel::routeReachesInternet(c.family, destinationBytes(c.destination), c.length),
            c.reaches)
            << c.destination << "/" << c.length;
}

TEST(InterfaceQueries, UsableAddressesExcludeLocalScopesTemporaryIpv6AndFamiliesWithoutInternetRoute)
{
    const QSet<QString> temporary = { QStringLiteral("2001:db8::a1b2:c3d4:e5f6:1234") };
    struct Case {
        const char* ip;
        int bits;
        bool usable;
    };
    const std::vector<Case> cases = {
        { "192.0.2.10", 1, true },
        { "192.0.2.10", 2, false }, // only an IPv6 internet route
        { "192.0.2.10", 0, false },
        { "127.0.0.1", 3, false },
        { "169.254.7.7", 3, false },
        { "::1", 3, false },
        { "fe80::1", 3, false },
        { "fd00::2", 3, false }, // unique-local, fc00::/7
        { "fc12::1", 3, false },
        { "2001:db8::a1b2:c3d4:e5f6:1234", 3, false }, // temporary
        { "2001:db8::211:22ff:fe33:4455", 3, true }, // EUI-64 on the same prefix
        { "2001:db8::211:22ff:fe33:4455", 1, false },
        { "2001:db8::5", 2, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkInterfacesModel::isUsableAddress(entryOf(c.ip), temporary, c.bits), c.usable)
            << c.ip << " bits " << c.bits;
    EXPECT_FALSE(NetworkInterfacesModel::isUsableAddress(QNetworkAddressEntry(), temporary, 3)) << "no address";
}

TEST(InterfaceQueries, RouteDumpsGiveUnicastRowsPerNextHopAndStopAtTruncation)
{
    NetlinkWriter w;
    writeRoute(w, AF_INET, "0.0.0.0", 0, 7, RTN_UNICAST, 600);
    writeRoute(w, AF_INET6, "::", 0, 7);
    writeRoute(w, AF_INET, "8.8.8.8", 32, 3);
    writeRoute(w, AF_INET, "10.0.0.0", 8, 4);
    writeRoute(w, AF_INET, "0.0.0.0", 0, 5, RTN_UNREACHABLE); // a blackhole default reaches nothing
    {
        // A default route over two next hops, on interfaces 8 and 9.
        rtmsg header {};
        header.rtm_family = AF_INET;
        header.rtm_type = RTN_UNICAST;
        w.begin(RTM_NEWROUTE, header);
        unsigned char hops[2 * RTNH_ALIGN(sizeof(rtnexthop))] = {};
        auto* first = reinterpret_cast<rtnexthop*>(hops);
        first->rtnh_len = sizeof(rtnexthop);
        first->rtnh_ifindex = 8;
        auto* second = reinterpret_cast<rtnexthop*>(hops + RTNH_ALIGN(sizeof(rtnexthop)));
        second->rtnh_len = sizeof(rtnexthop);
        second->rtnh_ifindex = 9;
        w.attribute(RTA_MULTIPATH, hops, sizeof hops);
        w.end();
    }

    std::vector<nettables::RouteRow> rows;
    nettables::parseRouteMessages(w.buffer.data(), w.buffer.size(), rows);
    const RouteFamilies families = familiesOf(rows);
    EXPECT_EQ(families.value(7), 3);
    EXPECT_EQ(families.value(3), 1);
    EXPECT_FALSE(families.contains(4));
    EXPECT_FALSE(families.contains(5));
    EXPECT_EQ(families.value(8), 1);
    EXPECT_EQ(families.value(9), 1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().priority, 600u);

    // A message whose length runs past the datagram ends the walk; the rows before it stay.
    NetlinkWriter cut;
    writeRoute(cut, AF_INET, "0.0.0.0", 0, 2);
    writeRoute(cut, AF_INET, "0.0.0.0", 0, 6);
    rows.clear();
    nettables::parseRouteMessages(cut.buffer.data(), cut.buffer.size() - 6, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().interfaceIndex, 2);
}

TEST(InterfaceQueries, AddressDumpsCarryTheTemporaryFlagFromEitherField)
{
    NetlinkWriter w;
    const auto write = [&w](const char* ip, std::uint8_t shortFlags, std::optional<std::uint32_t> longFlags) {
        ifaddrmsg header {};
        header.ifa_family = AF_INET6;
        header.ifa_index = 4;
        header.ifa_flags = shortFlags;
        w.begin(RTM_NEWADDR, header);
        const auto bytes = make_address(ip).to_v6().to_bytes();
        w.attribute(IFA_ADDRESS, bytes.data(), 16);
        if (longFlags)
            w.attribute(IFA_FLAGS, *longFlags);
        w.end();
    };
    write("2001:db8::1", IFA_F_TEMPORARY, std::nullopt);
    write("2001:db8::2", 0, IFA_F_TEMPORARY | IFA_F_MANAGETEMPADDR);
    write("2001:db8::3", 0, IFA_F_STABLE_PRIVACY);
    std::vector<nettables::AddressRow> rows;
    nettables::parseAddressMessages(w.buffer.data(), w.buffer.size(), rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].flags & IFA_F_TEMPORARY);
    EXPECT_TRUE(rows[1].flags & IFA_F_TEMPORARY);
    EXPECT_FALSE(rows[2].flags & IFA_F_TEMPORARY) << "a stable random identifier stays usable";
    EXPECT_EQ(rows[2].address, QHostAddress(QStringLiteral("2001:db8::3")));
    EXPECT_EQ(rows[2].interfaceIndex, 4);
}

TEST(InterfaceQueries, ThisMachinesTablesNameOnlyExistingInterfaces)
{
    InterfaceQueries queries;
    const RouteFamilies families = queries.internetRouteFamilies();
    for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
        EXPECT_TRUE(QNetworkInterface::interfaceFromIndex(it.key()).isValid()) << it.key();
        EXPECT_TRUE(it.value() >= 1 && it.value() <= 3);
    }
    std::string error;
    const auto addresses = nettables::readAddresses(AF_UNSPEC, error);
    ASSERT_TRUE(addresses) << error;
    bool sawLoopback = false;
    for (const auto& row : *addresses)
        sawLoopback = sawLoopback || row.address.isLoopback();
    EXPECT_TRUE(sawLoopback);
}

TEST(InterfaceQueries, DeviceNamesComeFromTheDriverOrTheInterfaceKind)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const int loopback = int(::if_nametoindex("lo"));
    ASSERT_GT(loopback, 0);
    InterfaceQueries queries;
    queries.sysfsNetRoot = root.path();

    EXPECT_THROW(queries.adapterDeviceName(loopback), std::exception) << "no entry for the interface";
    EXPECT_THROW(queries.adapterDeviceName(0), std::exception);

    QDir(root.path()).mkpath(QStringLiteral("lo"));
    EXPECT_EQ(queries.adapterDeviceName(loopback), QStringLiteral("virtual"));

    QFile uevent(root.filePath(QStringLiteral("lo/uevent")));
    ASSERT_TRUE(uevent.open(QIODevice::WriteOnly));
    uevent.write("INTERFACE=lo\nDEVTYPE=bridge\nIFINDEX=1\n");
    uevent.close();
    EXPECT_EQ(queries.adapterDeviceName(loopback), QStringLiteral("bridge"));

    QDir(root.path()).mkpath(QStringLiteral("drivers/e1000e"));
    QDir(root.path()).mkpath(QStringLiteral("lo/device"));
    ASSERT_TRUE(QFile::link(
        root.filePath(QStringLiteral("drivers/e1000e")), root.filePath(QStringLiteral("lo/device/driver"))));
    EXPECT_EQ(queries.adapterDeviceName(loopback), QStringLiteral("e1000e"));
}

// A metric written for an interface (automatic metric off) is the one the system ranks it by,
// also for an interface without an internet route; a row left automatic keeps the route's. The
// registry keys of interfaces are named by a stable GUID of their system name.
TEST(InterfaceQueries, WrittenMetricsReplaceTheRoutesOnes)
{
    struct Routes : InterfaceQueries {
        MetricsTable routeMetrics() override
        {
            return { { 4002, { 100, QStringLiteral("{a}") } }, { 4003, { 50, {} } } };
        }
    } queries;
    QTemporaryDir folder;
    queries.interfaceSettings = std::make_shared<win::StandInStore>(folder.path().toStdString());
    const auto write = [&](int family, int index, bool automatic, int metric) {
        queries.interfaceSettings->put("ip-interfaces", win::ipInterfaceRecordName(family, std::uint32_t(index)),
            { { "automatic-metric", automatic ? "1" : "0" }, { "metric", std::to_string(metric) } });
    };
    write(win::AfInet, 4002, false, 10);
    write(win::AfInet6, 4003, false, 11); // another family: not the IPv4 metric
    write(win::AfInet, 4004, false, 12);
    write(win::AfInet, 4005, true, 13);
    const auto table = queries.interfaceMetrics();
    EXPECT_EQ(table.value(4002).metric, 10u);
    EXPECT_EQ(table.value(4002).interfaceGuid, QStringLiteral("{a}"));
    EXPECT_EQ(table.value(4003).metric, 50u);
    ASSERT_TRUE(table.contains(4004));
    EXPECT_EQ(table.value(4004).metric, 12u);
    EXPECT_FALSE(table.contains(4005));

    const QString guid = InterfaceQueries::interfaceGuidOf(QStringLiteral("eth0"));
    EXPECT_TRUE(win::Guid::parse(guid.toStdString())) << guid.toStdString();
    EXPECT_TRUE(guid.startsWith('{') && guid.endsWith('}'));
    EXPECT_EQ(guid, InterfaceQueries::interfaceGuidOf(QStringLiteral("eth0")));
    EXPECT_NE(guid, InterfaceQueries::interfaceGuidOf(QStringLiteral("eth1")));
    EXPECT_TRUE(InterfaceQueries::interfaceGuidOf({}).isEmpty());
}
