// The per-family interface table: rows of this machine read as the system keeps them until one is
// written, written rows kept in the stand-in store only, and interfaces or families that have no
// row.
#include <win/StandInStore.h>
#include <win/ip_helper.h>
#include <win/ip_interface.h>

#include <gtest/gtest.h>

#include <net/if.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

class IpInterfaceTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("ip-interfaces-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        store = std::make_shared<win::StandInStore>(folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::shared_ptr<win::StandInStore> store;
};

} // namespace

TEST_F(IpInterfaceTableTest, AWrittenRowReadsBackAndTheMachineStaysUntouched)
{
    const auto loopback = ::if_nametoindex("lo");
    ASSERT_NE(loopback, 0u);
    win::IpInterfaceRow row;
    win::initializeIpInterfaceEntry(row);
    row.family = win::AfInet;
    row.interfaceIndex = loopback;
    ASSERT_EQ(win::getIpInterfaceEntry(row, store), win::NoError) << "the machine's own row";
    EXPECT_TRUE(row.useAutomaticMetric);

    row.useAutomaticMetric = false;
    row.metric = 17;
    row.sitePrefixLength = 0;
    ASSERT_EQ(win::setIpInterfaceEntry(row, store), win::NoError);
    win::IpInterfaceRow read;
    read.family = win::AfInet;
    read.interfaceIndex = loopback;
    ASSERT_EQ(win::getIpInterfaceEntry(read, store), win::NoError);
    EXPECT_FALSE(read.useAutomaticMetric);
    EXPECT_EQ(read.metric, 17u);
    EXPECT_TRUE(store->get("ip-interfaces", win::ipInterfaceRecordName(win::AfInet, loopback)).has_value());
}

TEST_F(IpInterfaceTableTest, MissingInterfacesAndUnknownFamiliesHaveNoRow)
{
    const struct {
        int family;
        std::uint32_t index;
        std::uint32_t expected;
    } cases[] = {
        { win::AfInet, 4000000, win::ErrorNotFound },
        { win::AfInet6, 4000000, win::ErrorNotFound },
        { 17, 1, win::ErrorInvalidParameter },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.index));
        win::IpInterfaceRow row;
        row.family = c.family;
        row.interfaceIndex = c.index;
        EXPECT_EQ(win::getIpInterfaceEntry(row, store), c.expected);
        EXPECT_EQ(win::setIpInterfaceEntry(row, store), c.expected) << "nothing is written for a missing row";
    }
    EXPECT_TRUE(store->names("ip-interfaces").empty());
}
