#pragma once

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QPointer>

class ConnectionsModel;

// The connections of one app (the child rows of its row in the connections model: one per
// connection once it has more than one, none before) as a flat table with the same nine columns
// and roles.
// QML sets `connectionsModel` once and `appId` at will. It mirrors the source's inserts, removals
// and figure changes under the app's row, whose place it follows through the source's top-level
// inserts and removals. The QML type "AppConnectionsModel" 1.0. GUI thread.
class AppConnectionsModel : public QAbstractTableModel {
    Q_OBJECT
    Q_PROPERTY(int appId READ appId WRITE setAppId RESET resetAppId NOTIFY appIdChanged)
    Q_PROPERTY(QObject* connectionsModel READ connectionsModel WRITE setConnectionsModel NOTIFY connectionsModelChanged)
public:
    explicit AppConnectionsModel(QObject* parent = nullptr);

    int appId() const { return m_appId; }
    void setAppId(int id);
    void resetAppId();
    QObject* connectionsModel() const;
    void setConnectionsModel(QObject* model);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void appIdChanged(int appId);
    void connectionsModelChanged(QObject* model);

private:
    QModelIndex findApp(int first, int last) const;
    void reload();
    void onAboutToInsert(const QModelIndex& parent, int first, int last);
    void onInserted(const QModelIndex& parent, int first, int last);
    void onAboutToRemove(const QModelIndex& parent, int first, int last);
    void onRemoved(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    bool isAppRow(const QModelIndex& parent) const;

    QPointer<ConnectionsModel> source;
    bool connected = false;
    int m_appId = -1;
    int rows = 0;
    QPersistentModelIndex appIndex;
    // A change under the app's row is being mirrored (between the source's begin and end).
    bool inserting = false;
    bool removing = false;
};
