/*
 * Presents a vector of guarded app pointers as a read-only list whose cells are looked up in the
 * app at each request. setApps replaces the whole vector and is the one change the model signals.
 * The pointers own nothing: an app destroyed later leaves a null row, which data answers with an
 * empty value.
 */
#include "catalogue/DiscoveredAppsModel.h"

#include "app/log/Log.h"
#include "catalogue/App.h"

namespace {

void warnNullApp()
{
    LOG(warning, "[DiscoveredAppsModel] Discovered app is null pointer");
}

} // namespace

DiscoveredAppsModel::DiscoveredAppsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int DiscoveredAppsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(entries.size());
}

QVariant DiscoveredAppsModel::data(const QModelIndex& index, int role) const
{
    // The bound catches an index kept from before a reset that left fewer rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const App* app = entries[static_cast<std::size_t>(index.row())].data();
    if (!app) {
        warnNullApp();
        return {};
    }
    if (!app->m_discovered) {
        LOG(warning, "[DiscoveredAppsModel] Discovered app has no discovery info");
        return {};
    }
    switch (role) {
    case Id: return static_cast<int>(app->m_id);
    case Name: return app->m_name;
    case Icon:
        return QStringLiteral("image://cache/%1")
            .arg(app->m_service_entry ? QString::fromStdString(app->m_service_entry->image_url) : QString());
    case Provider: return static_cast<uint>(app->m_discovered->type);
    // An app without a start address gives an empty string, not an invalid value.
    case Uri: return QString::fromStdString(app->m_discovered->uri.value_or(std::string()));
    case Ping: return static_cast<int>(app->m_boosted_ping.ping);
    default: return {};
    }
}

QHash<int, QByteArray> DiscoveredAppsModel::roleNames() const
{
    return { { Id, "id" }, { Name, "name" }, { Icon, "icon" }, { Provider, "provider" }, { Uri, "uri" },
        { Ping, "ping" } };
}

void DiscoveredAppsModel::setApps(std::vector<QPointer<App>> apps)
{
    // The vector may change only between begin and end, since views drop their indexes on the
    // reset.
    beginResetModel();
    entries = std::move(apps);
    endResetModel();
}

void DiscoveredAppsModel::forEachApp(const std::function<void(const QPointer<App>&)>& callback) const
{
    // The callback must not call setApps, which would replace the vector being iterated.
    for (const auto& entry : entries) {
        if (!entry) {
            warnNullApp();
            continue;
        }
        callback(entry);
    }
}
