// The game page's changes over a settings store that refuses them: the game stays as stored, the
// page says which change was refused, and a refused switch reads back what the game kept.
#include "routes/gamepage/GamePageController.h"

#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"
#include "support/FakeCatalogueContext.h"
#include "support/GamePageFixture.h"
#include "support/SettingsStoreFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

using namespace routestest;

namespace {

class GamePageStoreTest : public GamePageFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GamePageFixture::SetUp());
        catalogue.store = &storage;
        CatalogueContext::install(catalogue);
        context.overlay = true;
        // Kept in the table "apps" as loading leaves every app, then pinned to Frankfurt and
        // enabled, so its rows are there.
        QString error;
        ASSERT_TRUE(storage.apps.prepare(error)) << error.toStdString();
        app = addPageApp(5);
        registry->connectAppSignals(app);
        // Both servers have a route: what the store refuses could be applied.
        script->routes = { { 1, { route({ 10 }) } }, { 2, { route({ 30 }) } } };
        ASSERT_TRUE(app->switch_to_static_fs(1));
        ASSERT_TRUE(app->enable());
        page = std::make_unique<GamePageController>(context, nullptr);
        page->setAppId(5);
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseAppRows(dir.path(), 5));
    }
    void TearDown() override
    {
        page.reset();
        CatalogueContext::uninstall(catalogue);
        GamePageFixture::TearDown();
    }

    // The game as its stored rows would give it back.
    std::string state() const
    {
        return "enabled " + std::to_string(app->is_enabled()) + " fs " + std::to_string(app->static_fs_id().value_or(0))
            + " overlay " + std::to_string(app->enable_overlay()) + " local "
            + std::to_string(app->prefer_local_bridges()) + " routes "
            + std::to_string(app->tcp_routes_for_tcp_connection())
            + std::to_string(app->udp_routes_for_tcp_connection());
    }

    cataloguetest::FakeCatalogueContext catalogue;
    App* app = nullptr;
    std::unique_ptr<GamePageController> page;
};

} // namespace

// Applying another server, switching off and resetting are each answered false, with the page
// told that the store refused; the game keeps its server and stays on, and the page shows that
// server, not the refused one.
TEST_F(GamePageStoreTest, RefusedActionsLeaveTheGameRunningAsStored)
{
    const std::string before = state();
    struct Case {
        const char* name;
        std::function<bool()> action;
    };
    const std::vector<Case> cases {
        { "applying another server",
            [this] {
                page->setAutomaticFs(false);
                page->setSelectedStaticFs(2);
                return page->applyRoutes();
            } },
        { "switching off", [this] { return page->toggleApp(false); } },
        { "the reset", [this] { return page->resetSettings(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy refusal(page.get(), &GamePageController::storeRefusedChanged);
        EXPECT_FALSE(c.action());
        EXPECT_TRUE(page->storeRefused());
        EXPECT_TRUE(page->appEnabled());
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(page->automaticFs());
        EXPECT_EQ(page->fsName(), QStringLiteral("Frankfurt"));
        // Said once per refusal, not left over from the previous one.
        ASSERT_NO_FATAL_FAILURE(testsupport::allowAppRows(dir.path(), 5));
        EXPECT_TRUE(page->toggleApp(true));
        EXPECT_FALSE(page->storeRefused());
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseAppRows(dir.path(), 5));
        EXPECT_EQ(refusal.size(), 2);
    }
}

// A switch or count the store refuses goes back to what the game kept, signalled, and the page
// hears that a setting was not stored; no error dialog claims the count was out of range.
TEST_F(GamePageStoreTest, RefusedSettingsReadBackWhatTheGameKept)
{
    const std::string before = state();
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool()> shown;
        bool kept;
    };
    const std::vector<Case> cases {
        { "overlay", [this] { page->setOverlayEnabled(true); }, [this] { return page->overlayEnabled(); }, false },
        { "local routes first", [this] { page->setPreferLocalRoutes(true); },
            [this] { return page->preferLocalRoutes(); }, false },
        { "a route count", [this] { page->setNumTcpRoutesForTcp(3); },
            [this] { return page->numTcpRoutesForTcp() == 2; }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy notStored(page.get(), &GamePageController::settingNotStored);
        c.change();
        EXPECT_EQ(c.shown(), c.kept);
        EXPECT_EQ(notStored.size(), 1);
        EXPECT_EQ(state(), before);
    }
    EXPECT_TRUE(context.errors.empty());
}
