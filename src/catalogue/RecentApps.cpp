#include "catalogue/RecentApps.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"

#include <QStringList>

#include <algorithm>

RecentApps::RecentApps(QObject* parent)
    : services::RecentApps(parent)
{
}

RecentApps::List& RecentApps::listOf(const App& app)
{
    return app.is_enabled() ? enabledList : disabledList;
}

RecentApps::List::iterator RecentApps::find(List& list, std::int32_t id)
{
    return std::find_if(list.begin(), list.end(), [id](const Node& node) { return node.id == id; });
}

bool RecentApps::eraseAll(List& list, std::int32_t id)
{
    return std::erase_if(list, [id](const Node& node) { return node.id == id; }) > 0;
}

void RecentApps::insert(App& app, bool atFront)
{
    const auto id = static_cast<std::int32_t>(app.m_id);
    auto& list = listOf(app);
    if (atFront)
        list.push_front(Node { id, &app });
    else
        list.push_back(Node { id, &app });
    recorded.insert(id);
}

void RecentApps::changedAndSaved()
{
    Q_EMIT changed();
    save();
}

void RecentApps::add(App* app)
{
    if (!app)
        return;
    const auto id = static_cast<std::int32_t>(app->m_id);
    if (!recorded.contains(id)) {
        insert(*app, true);
        changedAndSaved();
        return;
    }
    auto& list = listOf(*app);
    const auto it = find(list, id);
    if (it == list.begin())
        return;
    if (it == list.end()) {
        // Not where its state says (its change was not reported): it moves across.
        eraseAll(enabledList, id);
        eraseAll(disabledList, id);
        list.push_front(Node { id, app });
    } else {
        list.splice(list.begin(), list, it);
    }
    changedAndSaved();
}

bool RecentApps::remove(App* app)
{
    if (!app)
        return false;
    const auto id = static_cast<std::int32_t>(app->m_id);
    if (!recorded.remove(id))
        return false;
    eraseAll(enabledList, id);
    eraseAll(disabledList, id);
    changedAndSaved();
    LOG(debug, makeFormat("Remove recent app %1%") % id);
    return true;
}

void RecentApps::on_app_enabled_changed(App* app)
{
    if (!app)
        return;
    const auto id = static_cast<std::int32_t>(app->m_id);
    if (!recorded.contains(id))
        return;
    auto& list = listOf(*app);
    if (const auto it = find(list, id); it != list.end()) {
        if (it == list.begin())
            return;
        list.splice(list.begin(), list, it);
    } else {
        eraseAll(&list == &enabledList ? disabledList : enabledList, id);
        list.push_front(Node { id, app });
    }
    changedAndSaved();
}

void RecentApps::load()
{
    load(AppsRegistry::current());
}

void RecentApps::load(AppsRegistry* registry)
{
    clear();
    auto* storage = CatalogueContext::current().storage();
    const QString text = storage ? storage->state.recentApps.read().toString() : QString();
    LOG(debug, "[RecentApps] load: " + text.toStdString());
    if (registry && !text.isEmpty()) {
        for (const auto& part : text.split(QLatin1Char(','))) {
            bool ok = false;
            const int id = part.toInt(&ok, 10);
            if (!ok || recorded.contains(id))
                continue;
            if (auto* app = registry->findApp(id))
                insert(*app, false);
        }
    }
    if (registry) {
        for (auto* app : std::as_const(registry->apps))
            if (app && app->is_enabled() && !recorded.contains(static_cast<std::int32_t>(app->m_id)))
                insert(*app, false);
    }
    Q_EMIT changed();
}

void RecentApps::for_each(const std::function<bool(App&)>& visit) const
{
    for (const auto* list : { &enabledList, &disabledList })
        for (const auto& node : *list)
            if (node.app && !visit(*node.app))
                return;
}

App* RecentApps::at(int position) const
{
    if (position < 0 || position >= recorded.size())
        return nullptr;
    App* found = nullptr;
    int index = 0;
    for_each([&](App& app) {
        if (index++ == position) {
            found = &app;
            return false;
        }
        return true;
    });
    return found;
}

void RecentApps::clear()
{
    if (recorded.isEmpty())
        return;
    recorded.clear();
    enabledList.clear();
    disabledList.clear();
    Q_EMIT changed();
}

QString RecentApps::storedText() const
{
    QStringList ids;
    for (const auto* list : { &enabledList, &disabledList })
        for (const auto& node : *list)
            ids.append(QString::number(node.id));
    return ids.join(QLatin1Char(','));
}

void RecentApps::save() const
{
    const QString text = storedText();
    LOG(debug, "[RecentApps] save: " + text.toStdString());
    // Refused, the list holds for this run and the next start shows the last one stored.
    auto* storage = CatalogueContext::current().storage();
    if (storage && !storage->state.recentApps.write(text))
        LOG(warning, "[RecentApps] not stored");
}
