#pragma once

// The shell's community servers: the real filtering view over one process-wide source whose rows
// a QML test writes (context property "communityServersSource").
#include "routes/community/CommunityServersFilterModel.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>

class ShellCommunityServersSource : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ShellCommunityServersSource(QObject* parent = nullptr);

    // Replaces every row (a reset): one map per server, keyed by role name ("genres" for the
    // genre list, which has no role name).
    Q_INVOKABLE void setServers(const QVariantList& servers);
    // Later favourite changes are refused, as a store that will not write refuses them (until the
    // next setServers).
    Q_INVOKABLE void refuseFavorites() { refusing = true; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Favorite only, as the application's list takes it; false while refusing.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override { return names; }

private:
    QVariantList rows;
    QHash<int, QByteArray> names;
    bool refusing = false;
};

class ShellCommunityServersModel : public CommunityServersFilterModel {
    Q_OBJECT
public:
    explicit ShellCommunityServersModel(QObject* parent = nullptr);
};

// The servers every ShellCommunityServersModel shows.
ShellCommunityServersSource& shellCommunityServers();
