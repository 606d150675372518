// The quick-keys and input-lag tweaks over a stand-in store of the test's own: what they put in
// force, what they give back, and that a broken store changes nothing.
#include "support/LogKeeper.h"
#include "support/TestSupport.h"
#include "tweaks/InputLagReducer.h"
#include "tweaks/SystemFastKeys.h"

#include <win/StandInStore.h>

#include <gtest/gtest.h>

#include <QFile>

namespace {

using testsupport::LogKeeper;
using Keys = SystemFastKeys::FilterKeys;

class KeyboardAndTimerTweaksTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
    Keys inForce() { return *SystemFastKeys::current(*store); }
    void breakKind(const char* kind)
    {
        QFile file(dir.path() + "/" + kind + ".records");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a field without\ta value\n");
    }
    testsupport::TempDir dir;
    std::shared_ptr<win::StandInStore> store = std::make_shared<win::StandInStore>(dir.path().toStdString());
};

TEST_F(KeyboardAndTimerTweaksTest, QuickKeysGiveBackTheUsersKeysFromBeforeTheFirstChange)
{
    const Keys users { 24, 126, 500, 250, 33, 0 };
    {
        SystemFastKeys user(store);
        store->put(SystemFastKeys::storeKind, "current",
            { { "cbSize", "24" }, { "dwFlags", "126" }, { "iWaitMSec", "500" }, { "iDelayMSec", "250" },
                { "iRepeatMSec", "33" }, { "iBounceMSec", "0" } });
    }
    SystemFastKeys fresh(store);
    EXPECT_TRUE(fresh.disable()) << "nothing to undo";
    EXPECT_EQ(LogKeeper::count("[FastKeys]"), 0);

    auto keys = std::make_unique<SystemFastKeys>(store);
    ASSERT_TRUE(keys->enable());
    ASSERT_TRUE(keys->enable());
    EXPECT_EQ(inForce(), SystemFastKeys::custom);
    ASSERT_TRUE(keys->disable());
    EXPECT_EQ(inForce(), users) << "the keys from before the first enable, not the custom ones";

    // A client restart: the old object's end gives the keys back before the new one applies.
    ASSERT_TRUE(keys->enable());
    keys = std::make_unique<SystemFastKeys>(store);
    EXPECT_EQ(inForce(), users);
    ASSERT_TRUE(keys->enable());
    keys.reset();
    EXPECT_EQ(inForce(), users);
    EXPECT_EQ(LogKeeper::count("[FastKeys] Enabled", 3), 4);
    EXPECT_EQ(LogKeeper::count("[FastKeys] Disabled", 3), 3);
}

TEST_F(KeyboardAndTimerTweaksTest, QuickKeysWithoutARecordSaveTheSystemsDefaultsAndABrokenStoreChangesNothing)
{
    {
        SystemFastKeys keys(store);
        ASSERT_TRUE(keys.enable());
    }
    EXPECT_EQ(inForce(), SystemFastKeys::systemDefault);

    breakKind(SystemFastKeys::storeKind);
    SystemFastKeys keys(store);
    EXPECT_FALSE(keys.enable());
    EXPECT_EQ(LogKeeper::count("[FastKeys] Cannot get original filter keys (error 74)", 0), 1);
    EXPECT_TRUE(keys.disable()) << "nothing was saved or changed";
}

TEST_F(KeyboardAndTimerTweaksTest, InputLagReducerRequestsItsResolutionAndWithdrawsTheRequest)
{
    InputLagReducer fresh(store);
    EXPECT_TRUE(fresh.isAvailable());
    EXPECT_TRUE(fresh.setEnabled(false)) << "nothing to undo";
    EXPECT_TRUE(store->names(InputLagReducer::storeKind).empty());

    InputLagReducer reducer(store);
    ASSERT_TRUE(reducer.setEnabled(true));
    EXPECT_TRUE(reducer.isEnabled());
    EXPECT_EQ(reducer.savedResolution(), 156250u);
    EXPECT_EQ(LogKeeper::count("[InputLagReducer] Original timer resolution: 15.625 ms", 4), 1);
    EXPECT_EQ(
        store->get(InputLagReducer::storeKind, "brevano"), (win::StandInStore::Fields { { "requested", "5200" } }));
    ASSERT_TRUE(reducer.setEnabled(true));
    EXPECT_EQ(LogKeeper::count("[InputLagReducer] Enable", 4), 1) << "a second switch-on does nothing";

    ASSERT_TRUE(reducer.setEnabled(false));
    EXPECT_FALSE(reducer.isEnabled());
    EXPECT_FALSE(store->get(InputLagReducer::storeKind, "brevano")) << "the request is withdrawn";
    EXPECT_FALSE(store->get(InputLagReducer::storeKind, "system")) << "the system's own record is never written";
}

TEST_F(KeyboardAndTimerTweaksTest, InputLagReducerFailuresKeepTheStateAndSayWhy)
{
    store->put(InputLagReducer::storeKind, "system", { { "current", "ten" } });
    InputLagReducer reducer(store);
    EXPECT_FALSE(reducer.setEnabled(true));
    EXPECT_FALSE(reducer.isEnabled());
    EXPECT_EQ(LogKeeper::count("[InputLagReducer] Getting timer resolution failed: -74", 0), 1);

    store->put(InputLagReducer::storeKind, "system", { { "current", "10000" } });
    ASSERT_TRUE(reducer.setEnabled(true));
    EXPECT_EQ(reducer.savedResolution(), 10000u);
    breakKind(InputLagReducer::storeKind);
    EXPECT_FALSE(reducer.setEnabled(false));
    EXPECT_TRUE(reducer.isEnabled()) << "still on: the request could not be withdrawn";
    EXPECT_EQ(LogKeeper::count("[InputLagReducer] Setting timer resolution failed: -74", 0), 1);
}

} // namespace
