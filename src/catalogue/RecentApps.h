#pragma once

#include "app/services/RecentApps.h"

#include <QPointer>
#include <QSet>

#include <cstdint>
#include <functional>
#include <list>

class AppsRegistry;

// The games the user optimised lately: the enabled ones first, then the others, each list most
// recent first, kept across restarts in the setting "recent_apps" as the ids joined by ",".
//
// The lists refer to the registry's apps without owning them: a node keeps its id and a guarded
// pointer, so an app the registry released (logout) is skipped until the next load, and its id
// is still written. Which list an app is in is always its own enabled state. GUI thread.
class RecentApps : public services::RecentApps {
    Q_OBJECT
public:
    explicit RecentApps(QObject* parent);

    // Rebuilds the lists from the stored text and the registry (`AppsRegistry::current` for
    // the argument-less form); emits changed and saves nothing.
    void load() override;
    void load(AppsRegistry* registry);
    void add(App* app) override;
    bool remove(App* app) override;
    void on_app_enabled_changed(App* app) override;
    void for_each(const std::function<bool(App&)>& visit) const override;
    // The app at `position` of the for_each order; null outside it.
    App* at(int position) const;
    void clear();
    void save() const;
    // The stored form: the enabled list's ids, then the disabled list's, joined by ",".
    QString storedText() const;

private:
    struct Node {
        std::int32_t id;
        QPointer<App> app;
    };
    using List = std::list<Node>;

    List& listOf(const App& app);
    void insert(App& app, bool atFront);
    static List::iterator find(List& list, std::int32_t id);
    static bool eraseAll(List& list, std::int32_t id);
    void changedAndSaved();

    QSet<std::int32_t> recorded;
    List enabledList;
    List disabledList;
};
