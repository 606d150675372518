#include "catalogue/qml/AppIconsController.h"

#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/icons/IconCache.h"

#include <QQmlEngine>

AppIconsController::AppIconsController(QObject* parent)
    : QObject(parent)
    , cacheSource(&AppIconsController::applicationIconCache)
{
}

IconCache* AppIconsController::applicationIconCache()
{
    return CatalogueContext::current().iconCache();
}

void AppIconsController::setSource(const QString& source, QObject* item)
{
    if (item && qmlEngine(item))
        item->setProperty("source", source);
}

void AppIconsController::load(QString source, QObject* icon)
{
    const QString prefix = QString::fromLatin1(sourcePrefix);
    if (!source.startsWith(prefix)) {
        LOG(debug, "[AppIconsController] Unsupported icon source: " + source.toStdString());
        setSource(source, icon);
        return;
    }
    bool ok = false;
    const libbrevano::AppID app = source.mid(prefix.size()).toInt(&ok, 10);
    if (!ok) {
        LOG(debug, "[AppIconsController] Invalid icon source: " + source.toStdString());
        setSource(source, icon);
        return;
    }
    IconCache* cache = cacheSource ? cacheSource() : nullptr;
    if (!cache) {
        LOG(error, "[AppIconsController] Icon cache is not available");
        return;
    }
    if (cache != listsCache) {
        // Requests of an earlier login's cache never answer: they wait no longer.
        pendingIcons.clear();
        waitingIcons.clear();
        listsCache = cache;
    }
    if (const auto entry = pendingIcons.find(icon); entry != pendingIcons.end()) {
        if (entry->item && entry->source == source) {
            LOG(debug, "[AppIconsController] Source not changed");
            return;
        }
        if (!entry->item) {
            LOG(debug, "[AppIconsController] Image address reused");
            pendingIcons.erase(entry);
        }
    }
    if (cache->is_cached(app)) {
        pendingIcons.remove(icon);
        setSource(source, icon);
        return;
    }
    pendingIcons.insert(icon, { source, app, icon });
    auto waiting = waitingIcons.find(app);
    if (waiting == waitingIcons.end()) {
        waitingIcons.insert(app, { icon });
        LOG(debug, makeFormat("[AppIconsController] Icon %1% started loading") % app);
        connect(
            cache->request_icon(app), &IconCacheRequestTracker::icon_result, this, &AppIconsController::onIconResult);
    } else {
        LOG(debug, makeFormat("[AppIconsController] Icon %1% already loading") % app);
        if (!waiting->contains(icon))
            waiting->append(icon);
    }
}

void AppIconsController::onIconResult(libbrevano::AppID app, bool success)
{
    LOG(debug, makeFormat("[AppIconsController] Icon loaded: %1%: success=%2%") % app % (success ? 1 : 0));
    const auto waiting = waitingIcons.take(app);
    for (QObject* item : waiting) {
        const auto entry = pendingIcons.find(item);
        // An item pointed at another app since then waits for that app's icon instead.
        if (entry == pendingIcons.end() || entry->app != app)
            continue;
        if (success && entry->item)
            setSource(entry->source, entry->item);
        pendingIcons.erase(entry);
    }
}
