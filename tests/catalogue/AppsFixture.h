#pragma once

// A registry of the test's own, made current, with apps added directly: what the apps models
// read. Apps get an automatic route when they must be able to be enabled.
#include "support/CatalogueFixture.h"

#include <QObject>

namespace cataloguetest {

class AppsTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        auto server = std::make_shared<FinalServer>();
        server->id = 101;
        server->name = QStringLiteral("server 101");
        server->continent = BREVANO_CONTINENT_EUROPE;
        context.map = std::make_shared<NetworkMap>(std::vector<std::shared_ptr<const FinalServer>> { server });
        registry = new AppsRegistry(nullptr);
        AppsRegistry::setCurrent(registry);
    }

    // An app of the registry; `routed` gives it an automatic route, so that it can be enabled.
    App* addApp(int id, const QString& name, bool routed = true, bool enabled = false, const QString& category = {},
        const QString& tags = {})
    {
        AppDescriptor descriptor;
        descriptor.record = std::make_shared<libbrevano::AppRecord>();
        descriptor.id = id;
        descriptor.name = name;
        descriptor.category = category;
        descriptor.tags = tags;
        descriptor.finalServerIds = { 101 };
        descriptor.createdAt = 1700000000u + static_cast<unsigned>(id);
        auto* app = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
        if (routed)
            EXPECT_TRUE(app->switch_to_dynamic_fs_continent(0));
        if (enabled)
            EXPECT_TRUE(app->enable());
        registry->apps.insert(id, app);
        return app;
    }

    AppsRegistry* registry = nullptr;
};

} // namespace cataloguetest
