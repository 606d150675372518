#include "tweaks/processes/FirewallRules.h"

#include "app/log/Log.h"

#include <win/StandInStore.h>
#include <win/firewall.h>

#include <QDir>

namespace {

std::shared_ptr<win::StandInStore> storeOrDefault(std::shared_ptr<win::StandInStore> store)
{
    return store ? std::move(store) : std::make_shared<win::StandInStore>();
}

} // namespace

void removeFirewallRule(const QString& name, std::shared_ptr<win::StandInStore> store)
{
    LOG(info, QStringLiteral("Removing firewall rule: name=\"%1\"").arg(name).toStdString());
    win::removeFirewallRuleRecords(*storeOrDefault(std::move(store)), name.toStdString());
}

void addFirewallRule(const QString& name, const QString& programPath, std::shared_ptr<win::StandInStore> store)
{
    store = storeOrDefault(std::move(store));
    removeFirewallRule(name, store);
    const QString program = QDir::toNativeSeparators(programPath);
    for (const char* direction : { "in", "out" }) {
        LOG(info,
            QStringLiteral("Adding firewall rule: name=\"%1\" program=\"%2\" dir=%3 action=allow enable=yes")
                .arg(name, program, QLatin1String(direction))
                .toStdString());
        win::addFirewallRuleRecord(*store, { name.toStdString(), program.toStdString(), direction });
    }
}
