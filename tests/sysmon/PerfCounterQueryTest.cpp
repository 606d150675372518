// The performance-counter query: one handle per path, the query open exactly while it holds a
// counter, wildcard readings as named values, and every failure answered empty.
#include "sysmon/PerfCounterQuery.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A counter system the test scripts: counters by path, instance values by counter.
struct FakePdh {
    int opened = 0;
    int closed = 0;
    int collected = 0;
    int removed = 0;
    win::PDH_STATUS addStatus = win::pdhSuccess;
    win::PDH_STATUS collectStatus = win::pdhSuccess;
    std::vector<std::pair<const wchar_t*, double>> instances;
    std::map<std::wstring, int> added;

    PerfCounterQuery::Calls calls()
    {
        PerfCounterQuery::Calls c;
        c.openQuery = [this](win::PDH_HQUERY* q) {
            *q = reinterpret_cast<win::PDH_HQUERY>(std::intptr_t(++opened));
            return win::pdhSuccess;
        };
        c.addEnglishCounter = [this](win::PDH_HQUERY, const wchar_t* path, win::PDH_HCOUNTER* counter) {
            if (addStatus != win::pdhSuccess)
                return addStatus;
            *counter = reinterpret_cast<win::PDH_HCOUNTER>(std::intptr_t(0x100 + ++added[path] + added.size() * 16));
            return win::pdhSuccess;
        };
        c.collectQueryData = [this](win::PDH_HQUERY) {
            ++collected;
            return collectStatus;
        };
        c.formattedCounterArray = [this](win::PDH_HCOUNTER, std::uint32_t, std::uint32_t* size, std::uint32_t* count,
                                      win::PDH_FMT_COUNTERVALUE_ITEM_W* items) {
            *count = std::uint32_t(instances.size());
            if (!items) {
                *size = *count * sizeof(win::PDH_FMT_COUNTERVALUE_ITEM_W);
                return win::PDH_MORE_DATA;
            }
            for (std::uint32_t i = 0; i < *count; ++i) {
                new (&items[i]) win::PDH_FMT_COUNTERVALUE_ITEM_W;
                items[i].szName = const_cast<wchar_t*>(instances[i].first);
                items[i].FmtValue.doubleValue = instances[i].second;
            }
            return win::pdhSuccess;
        };
        c.removeCounter = [this](win::PDH_HCOUNTER) {
            ++removed;
            return win::pdhSuccess;
        };
        c.closeQuery = [this](win::PDH_HQUERY) {
            ++closed;
            return win::pdhSuccess;
        };
        return c;
    }
};

constexpr const wchar_t* engines = L"\\GPU Engine(*)\\Utilization Percentage";

TEST(PerfCounterQuery, aPathIsAddedOnceAndTheLastRemovalClosesTheQuery)
{
    FakePdh pdh;
    PerfCounterQuery query(pdh.calls());
    EXPECT_FALSE(query.isOpen());
    const auto counter = query.addCounter(engines);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(query.addCounter(engines), counter);
    EXPECT_EQ(pdh.collected, 1) << "the second add neither adds nor collects";
    EXPECT_EQ(pdh.added[engines], 1);

    const auto other = query.addCounter(L"\\Processor(_Total)\\% Processor Time");
    EXPECT_FALSE(query.removeCounter(reinterpret_cast<win::PDH_HCOUNTER>(0x999))) << "not this query's";
    EXPECT_TRUE(query.removeCounter(counter));
    EXPECT_TRUE(query.isOpen());
    EXPECT_TRUE(query.removeCounter(other));
    EXPECT_FALSE(query.isOpen());
    EXPECT_EQ(pdh.closed, 1);
    EXPECT_FALSE(query.removeCounter(other));

    // A new add opens a new query.
    ASSERT_NE(query.addCounter(engines), nullptr);
    EXPECT_EQ(pdh.opened, 2);
}

TEST(PerfCounterQuery, wildcardReadingsNameEachInstance)
{
    FakePdh pdh;
    pdh.instances = { { L"pid_1_luid_0x00000000_0x0000d3f2_phys_0_eng_0_engtype_3D", 42.5 }, { nullptr, 7.0 } };
    PerfCounterQuery query(pdh.calls());
    const auto counter = query.addCounter(engines);
    const auto values = query.formattedCounterArray(counter, win::PDH_FMT_DOUBLE | win::PDH_FMT_NOCAP100);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, L"pid_1_luid_0x00000000_0x0000d3f2_phys_0_eng_0_engtype_3D");
    EXPECT_DOUBLE_EQ(values[0].doubleValue, 42.5);
    EXPECT_EQ(values[1].name, L"") << "an instance without a name";
    EXPECT_EQ(query.formattedCounterValues(counter, win::PDH_FMT_DOUBLE), (std::vector<double> { 42.5, 7.0 }));

    const int collected = pdh.collected;
    EXPECT_TRUE(query.formattedCounterArray(nullptr, win::PDH_FMT_DOUBLE).empty());
    EXPECT_EQ(pdh.collected, collected) << "a null handle touches nothing";
}

TEST(PerfCounterQuery, failuresAnswerEmptyAndLeaveItUsable)
{
    FakePdh pdh;
    PerfCounterQuery query(pdh.calls());
    pdh.addStatus = win::PDH_CSTATUS_NO_OBJECT;
    EXPECT_EQ(query.addCounter(engines), nullptr);
    EXPECT_TRUE(query.isOpen()) << "the query opened for it stays";

    // A failed first collection leaves the path unremembered: the next add adds it again.
    pdh.addStatus = win::pdhSuccess;
    pdh.collectStatus = win::PDH_INVALID_HANDLE;
    EXPECT_EQ(query.addCounter(engines), nullptr);
    pdh.collectStatus = win::pdhSuccess;
    const auto counter = query.addCounter(engines);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(pdh.added[engines], 2);

    pdh.collectStatus = win::PDH_INVALID_HANDLE;
    EXPECT_TRUE(query.formattedCounterArray(counter, win::PDH_FMT_DOUBLE).empty());
    EXPECT_EQ(pdh.opened, 1);
}

TEST(PerfCounterQuery, thisMachineNamesNoCounter)
{
    PerfCounterQuery query;
    EXPECT_EQ(query.addCounter(engines), nullptr);
}

} // namespace
