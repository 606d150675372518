#include "catalogue/AppFactory.h"

#include "account/InitialData.h"
#include "catalogue/Overwatch.h"

App* createApp(AppFactory& factory, const AppDescriptor& descriptor, QObject* parent)
{
    const auto entry = factory.rules_by_app.find(descriptor.id);
    if (entry == factory.rules_by_app.end() || entry->second.rules_failed)
        return nullptr;
    auto rules = std::exchange(entry->second.rules, std::nullopt);
    switch (descriptor.id) {
    case 33: return new Overwatch(descriptor, factory.datacenters, std::move(rules), parent);
    case 790:
    case 1217: return new Overwatch2(descriptor, factory.datacenters, std::move(rules), parent);
    default: return new App(descriptor, factory.datacenters, std::move(rules), parent);
    }
}
