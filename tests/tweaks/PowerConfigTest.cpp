// The program's power plan over a stand-in store of the test's own: made once from the template
// and found by name later, wake timers off, and the way back to the scheme from before.
#include "tweaks/PowerConfig.h"
#include "app/log/Log.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <win/StandInStore.h>
#include <win/power.h>

#include <gtest/gtest.h>

namespace {

using testsupport::LogKeeper;
namespace power = win::power;

class PowerConfigTest : public testing::Test {
protected:
    void SetUp() override
    {
        win::StandInStore::setDefaultFolder(dir.path().toStdString());
        PowerConfig::forgetSchemes();
        LogKeeper::install();
        LogKeeper::clear();
    }
    void TearDown() override
    {
        PowerConfig::forgetSchemes();
        win::StandInStore::setDefaultFolder({});
    }

    static win::Guid guid(const char* text) { return *win::Guid::parse(text); }
    static win::Guid active()
    {
        win::Guid scheme;
        EXPECT_EQ(power::getActiveScheme(scheme), power::errorSuccess);
        return scheme;
    }
    static std::size_t schemeCount()
    {
        win::Guid scheme;
        std::size_t count = 0;
        while (power::enumerateSchemes(count, scheme) == power::errorSuccess)
            ++count;
        return count;
    }
    win::StandInStore::Fields record(const win::Guid& scheme)
    {
        return store.get("power-schemes", scheme.text()).value_or(win::StandInStore::Fields {});
    }
    static std::string wakeTimers(bool ac)
    {
        return std::string(ac ? "ac:" : "dc:")
            + "{238c9fa8-0aad-41ed-83f4-97be242c8f20}:" + "{bd3b718a-0680-4d9d-8ab2-e1d2b4ac806d}";
    }

    testsupport::TempDir dir;
    win::StandInStore store { dir.path().toStdString() };
    const win::Guid balanced = guid(power::balancedScheme);
    const win::Guid highPerformance = guid("{8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c}");
};

TEST_F(PowerConfigTest, ThePlanIsMadeOnceFromTheTemplateAndFoundByNameAfterwards)
{
    ASSERT_TRUE(PowerConfig::isAvailable());
    EXPECT_FALSE(PowerConfig::isUltimatePlanActive());
    const std::size_t systemSchemes = schemeCount();

    PowerConfig::savePreviousScheme();
    PowerConfig::enablePlan();
    ASSERT_TRUE(PowerConfig::isUltimatePlanActive());
    const win::Guid plan = active();
    EXPECT_FALSE(plan == guid(power::ultimatePerformanceScheme)) << "a copy, the template stays as it is";
    EXPECT_EQ(PowerConfig::planScheme(), plan);
    EXPECT_EQ(PowerConfig::previousScheme(), balanced);
    EXPECT_EQ(record(plan).at("name"), "Ultimate Performance (Brevano)");
    EXPECT_EQ(record(plan).at(wakeTimers(true)), "0");
    EXPECT_EQ(record(plan).at(wakeTimers(false)), "0");
    EXPECT_EQ(schemeCount(), systemSchemes + 1);

    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(active(), balanced);
    EXPECT_FALSE(PowerConfig::planScheme());
    EXPECT_FALSE(PowerConfig::previousScheme());

    PowerConfig::forgetSchemes(); // a new run of the program
    PowerConfig::savePreviousScheme();
    PowerConfig::enablePlan();
    EXPECT_EQ(active(), plan) << "found by its name, not made again";
    EXPECT_EQ(schemeCount(), systemSchemes + 1);
}

TEST_F(PowerConfigTest, GoingBackRespectsTheUsersOwnChoiceAndFallsBackToBalanced)
{
    ASSERT_EQ(power::setActiveScheme(highPerformance), power::errorSuccess);
    PowerConfig::savePreviousScheme();
    PowerConfig::enablePlan();
    ASSERT_TRUE(PowerConfig::isUltimatePlanActive());

    // The user picked another plan in the system meanwhile: it stays.
    const win::Guid saver = guid("{a1841308-3541-4fab-bc81-f71556f20b4a}");
    ASSERT_EQ(power::setActiveScheme(saver), power::errorSuccess);
    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(active(), saver);

    PowerConfig::enablePlan();
    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(active(), highPerformance) << "the scheme from before the plan";

    // After a restart the scheme the caller kept from the earlier run is the way back.
    PowerConfig::savePreviousScheme();
    PowerConfig::enablePlan();
    const auto kept = PowerConfig::previousScheme();
    ASSERT_EQ(kept, highPerformance);
    PowerConfig::forgetSchemes();
    PowerConfig::rememberPreviousScheme(*kept);
    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(active(), highPerformance);

    // One this run saved wins over a kept one; with nothing known at all: Balanced.
    PowerConfig::savePreviousScheme();
    PowerConfig::enablePlan();
    PowerConfig::rememberPreviousScheme(saver);
    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(active(), highPerformance);
    PowerConfig::enablePlan();
    PowerConfig::forgetSchemes();
    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(active(), balanced);
}

TEST_F(PowerConfigTest, AUserSchemeOfTheSameNameIsTakenAsThePlan)
{
    win::Guid own;
    ASSERT_EQ(power::duplicateScheme(highPerformance, own), power::errorSuccess);
    ASSERT_EQ(power::writeFriendlyName(own, PowerConfig::planName), power::errorSuccess);
    const std::size_t schemes = schemeCount();
    PowerConfig::enablePlan();
    EXPECT_EQ(active(), own);
    EXPECT_EQ(schemeCount(), schemes);
}

TEST_F(PowerConfigTest, StartUpWritesTheWakeTimersOfTheActivePlanWithoutActivatingItAgain)
{
    PowerConfig::enablePlan();
    const win::Guid plan = active();
    auto fields = record(plan);
    fields[wakeTimers(true)] = "1";
    store.put("power-schemes", plan.text(), fields);
    PowerConfig::forgetSchemes();

    PowerConfig::applyPlanSettings();
    EXPECT_EQ(record(plan).at(wakeTimers(true)), "0");
    EXPECT_EQ(PowerConfig::planScheme(), plan) << "read from the active scheme";

    ASSERT_EQ(power::setActiveScheme(balanced), power::errorSuccess);
    PowerConfig::forgetSchemes();
    PowerConfig::applyPlanSettings();
    EXPECT_FALSE(PowerConfig::planScheme()) << "not active: nothing to do";
}

TEST_F(PowerConfigTest, FailuresAreLoggedAndChangeNothing)
{
    store.put("power", "service", { { "available", "0" } });
    EXPECT_FALSE(PowerConfig::isAvailable());
    EXPECT_EQ(LogKeeper::count("[PowerConfig] Unavailable: 50", Log::Debug), 1);
    EXPECT_FALSE(PowerConfig::isUltimatePlanActive());
    PowerConfig::savePreviousScheme();
    EXPECT_EQ(LogKeeper::count("[PowerConfig] Save power plan failed", Log::Error), 1);
    PowerConfig::enablePlan();
    EXPECT_EQ(LogKeeper::count("[PowerConfig] Enable power plan failed (2)", Log::Error), 1);
    PowerConfig::restorePreviousScheme();
    EXPECT_EQ(LogKeeper::count("[PowerConfig] Setting scheme failed", Log::Error), 1);
    EXPECT_FALSE(store.get("power", "active")) << "nothing was activated";

    win::Guid parsed;
    EXPECT_TRUE(PowerConfig::guidFromString(L"{381b4222-f694-41f0-9685-ff5bb260df2e}", parsed));
    EXPECT_EQ(parsed, balanced);
    EXPECT_FALSE(PowerConfig::guidFromString(L"381b4222-f694-41f0-9685-ff5bb260df2e", parsed)) << "braces";
    EXPECT_FALSE(PowerConfig::guidFromString(L"{381b4222-f694-41f0-9685-ff5bb260dfzz}", parsed));
}

} // namespace
