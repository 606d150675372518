#pragma once

#include <QAbstractListModel>
#include <QPointer>

#include <functional>
#include <vector>

class App;

// The catalogue apps that the last game discovery found installed on this machine (QML:
// `AppController.installedApps`). Rows are guarded app pointers; values are read from the app
// when asked. Read-only, GUI thread. The application controller fills it after each discovery.
class DiscoveredAppsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum ModelRoles {
        Id = Qt::UserRole + 1,
        Name,
        Icon,
        Provider,
        Uri,
        Ping,
    };
    Q_ENUM(ModelRoles)

    explicit DiscoveredAppsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A model reset to exactly these apps.
    void setApps(std::vector<QPointer<App>> apps);
    // Each app that still exists, in row order; destroyed ones are skipped with a warning.
    void forEachApp(const std::function<void(const QPointer<App>&)>& callback) const;

private:
    std::vector<QPointer<App>> entries;
};
