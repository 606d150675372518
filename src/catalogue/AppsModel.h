#pragma once

#include "app/services/AppsModel.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QVector>

class App;
class AppsRegistry;

// The application-wide list of the catalogue's apps: one row per app of the current registry,
// each a flat JSON object whose keys are the role names. Every games list of QML shows it through
// an AppsFilterModel. One instance, made by the application at start-up; GUI thread only.
//
// Rows are written when the apps are loaded, when an app is enabled or disabled (the app's own
// signal, through the application) and after a game discovery; a write from QML (setData on
// "enabled") only asks the app, whose signal then updates the row.
class AppsModel : public services::AppsModel {
    Q_OBJECT
public:
    enum ModelRoles {
        Id = Qt::UserRole + 1,
        Name,
        Category,
        Tags,
        Icon,
        CreatedAt,
        Installed,
        Enabled,
        GamePing,
        GoesDirectly,
    };
    Q_ENUM(ModelRoles)

    explicit AppsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row by the registry's apps (a model reset). The row index and the enabled
    // ids start afresh, so a second login in the same run leaves nothing of the first.
    void loadApps(AppsRegistry* registry) override;
    void addApp(App* app);
    void updateAppEnabled(App* app) override;
    // One dataChanged over the span of changed rows, naming Installed and Enabled.
    void updateInstalled() override;
    void setGoesDirectly(int appId, bool goesDirectly) override;
    bool goesDirectly(int appId) const override;
    bool hasEnabledApps() const override { return enabledAppsFlag; }

private:
    void setHasEnabledApps(bool value);

    QVector<QJsonObject> rows;
    QHash<int, QByteArray> names;
    QHash<int, int> rowOfApp;
    QList<int> enabledIds;
    bool enabledAppsFlag = false;
};
