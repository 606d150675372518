#pragma once

#include <libbrevano/types.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class IconCache;

// The QML singleton `AppIconsController` of the module `brevano`: the app icon component hands
// it its image item and the wanted source ("image://appicon/<app id>"); the item gets the source
// only once the icon file is there, so it keeps its placeholder until then. One request to the
// cache per app, however many items wait for it. Made by the QML engine and owned by it; GUI
// thread.
class AppIconsController : public QObject {
    Q_OBJECT
public:
    using CacheSource = std::function<IconCache*()>;
    static constexpr const char* sourcePrefix = "image://appicon/";

    explicit AppIconsController(QObject* parent = nullptr);
    // Where the login's icon cache is found (by default the application's).
    void setCacheSource(CacheSource source) { cacheSource = std::move(source); }

    // Sets `icon`'s "source" now when the icon is cached (or the source is not an app icon),
    // else when its download has succeeded.
    Q_INVOKABLE void load(QString source, QObject* icon);

    // The cache the application holds now, or null.
    static IconCache* applicationIconCache();

private:
    struct Pending {
        QString source;
        libbrevano::AppID app = 0;
        QPointer<QObject> item;
    };
    void onIconResult(libbrevano::AppID app, bool success);
    static void setSource(const QString& source, QObject* item);

    CacheSource cacheSource;
    // The cache the waiting lists belong to: a new login's cache starts them afresh.
    QPointer<IconCache> listsCache;
    QHash<QObject*, Pending> pendingIcons;
    QHash<libbrevano::AppID, QList<QObject*>> waitingIcons;
};
