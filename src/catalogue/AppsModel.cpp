#include "catalogue/AppsModel.h"

#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

namespace {

const QString idKey = QStringLiteral("id");
const QString enabledKey = QStringLiteral("enabled");
const QString installedKey = QStringLiteral("installed");
const QString goesDirectlyKey = QStringLiteral("goesDirectly");

QHash<int, QByteArray> allRoleNames()
{
    return {
        { AppsModel::Id, "id" },
        { AppsModel::Name, "name" },
        { AppsModel::Category, "category" },
        { AppsModel::Tags, "tags" },
        { AppsModel::Icon, "icon" },
        { AppsModel::CreatedAt, "createdAt" },
        { AppsModel::Installed, "installed" },
        { AppsModel::Enabled, "enabled" },
        { AppsModel::GamePing, "gamePing" },
        { AppsModel::GoesDirectly, "goesDirectly" },
    };
}

} // namespace

AppsModel::AppsModel(QObject* parent)
    : services::AppsModel(parent)
{
}

int AppsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant AppsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const QString key = QString::fromUtf8(names.value(role));
    const auto& row = rows[index.row()];
    const auto found = row.constFind(key);
    if (found == row.constEnd())
        return {};
    return found->toVariant();
}

bool AppsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* registry = AppsRegistry::current();
    if (!registry || role != Enabled || !value.canConvert<bool>() || index.row() < 0 || index.row() >= rows.size())
        return false;
    App* app = registry->findApp(rows[index.row()].value(idKey).toInt());
    if (!app)
        return false;
    // The row follows the app's own enabled or disabled signal; an app that refuses keeps it.
    return value.toBool() ? app->enable() : app->disable();
}

QHash<int, QByteArray> AppsModel::roleNames() const
{
    return names;
}

void AppsModel::loadApps(AppsRegistry* registry)
{
    beginResetModel();
    rows.clear();
    rowOfApp.clear();
    enabledIds.clear();
    if (registry)
        for (App* app : std::as_const(registry->apps))
            if (app)
                addApp(app);
    endResetModel();
    setHasEnabledApps(!enabledIds.isEmpty());
}

void AppsModel::addApp(App* app)
{
    QJsonObject row;
    row.insert(idKey, static_cast<int>(app->m_id));
    row.insert(QStringLiteral("name"), app->m_name);
    row.insert(QStringLiteral("category"), app->m_category);
    row.insert(QStringLiteral("tags"), app->m_tags);
    row.insert(QStringLiteral("icon"), QStringLiteral("image://appicon/%1").arg(app->m_id));
    row.insert(QStringLiteral("createdAt"), static_cast<qint64>(app->created_at()));
    row.insert(installedKey, app->is_installed());
    row.insert(enabledKey, app->is_enabled());
    row.insert(QStringLiteral("gamePing"), app->is_game_ping_supported());
    row.insert(goesDirectlyKey, false);
    if (names.isEmpty())
        names = allRoleNames();
    if (app->is_enabled() && !enabledIds.contains(app->m_id)) {
        enabledIds.append(app->m_id);
        setHasEnabledApps(true);
    }
    rowOfApp.insert(app->m_id, static_cast<int>(rows.size()));
    rows.append(row);
}

void AppsModel::updateAppEnabled(App* app)
{
    if (!app)
        return;
    const bool enabled = app->is_enabled();
    const auto found = rowOfApp.constFind(app->m_id);
    if (found != rowOfApp.constEnd() && *found < rows.size()) {
        auto& row = rows[*found];
        if (row.value(enabledKey).toBool() != enabled) {
            row.insert(enabledKey, enabled);
            const QModelIndex changed = index(*found, 0);
            Q_EMIT dataChanged(changed, changed, { Enabled });
        }
    }
    if (enabledIds.contains(app->m_id) && !enabled)
        enabledIds.removeOne(app->m_id);
    else if (!enabledIds.contains(app->m_id) && enabled)
        enabledIds.append(app->m_id);
    setHasEnabledApps(!enabledIds.isEmpty());
}

void AppsModel::updateInstalled()
{
    auto* registry = AppsRegistry::current();
    if (!registry)
        return;
    int first = -1;
    int last = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const App* app = registry->findApp(rows[i].value(idKey).toInt());
        if (!app)
            continue;
        if (rows[i].value(installedKey).toBool() != app->is_installed()) {
            rows[i].insert(installedKey, app->is_installed());
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, 0), { Installed, Enabled });
}

void AppsModel::setGoesDirectly(int appId, bool goesDirectly)
{
    const auto found = rowOfApp.constFind(appId);
    if (found == rowOfApp.constEnd() || *found >= rows.size())
        return;
    auto& row = rows[*found];
    if (row.value(goesDirectlyKey).toBool() == goesDirectly)
        return;
    row.insert(goesDirectlyKey, goesDirectly);
    const QModelIndex changed = index(*found, 0);
    Q_EMIT dataChanged(changed, changed, { GoesDirectly });
}

bool AppsModel::goesDirectly(int appId) const
{
    const auto found = rowOfApp.constFind(appId);
    return found != rowOfApp.constEnd() && *found < rows.size() && rows[*found].value(goesDirectlyKey).toBool();
}

void AppsModel::setHasEnabledApps(bool value)
{
    if (enabledAppsFlag == value)
        return;
    enabledAppsFlag = value;
    Q_EMIT hasEnabledAppsChanged(value);
}
