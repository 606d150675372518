#pragma once

#include "routes/community/CommunityServersModel.h"

#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

// The view of the community servers that the community servers page makes for itself (QML type
// `CommunityServersModel`): a search over server and game names, a genre filter, a region filter
// and a sort by creation time (or any role the page picks). Over the application's one
// CommunityServersModel, named by the installed GamePageContext. GUI thread.
class CommunityServersFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString genre READ genre WRITE setGenre NOTIFY genreChanged)
    Q_PROPERTY(QStringList regions READ regions WRITE setRegions NOTIFY regionsFilterChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
public:
    // The page names roles through this type (`CommunityServersModel.CreatedAt`); the values are
    // the list model's roles.
    enum ModelRoles {
        Id = CommunityServersModel::Id,
        Name = CommunityServersModel::Name,
        CreatedAt = CommunityServersModel::CreatedAt,
        GameName = CommunityServersModel::GameName,
        GameDescription = CommunityServersModel::GameDescription,
        Category = CommunityServersModel::Category,
        Genres = CommunityServersModel::Genres,
        Region = CommunityServersModel::Region,
        Image = CommunityServersModel::Image,
        AppId = CommunityServersModel::AppId,
        AppName = CommunityServersModel::AppName,
        AppIcon = CommunityServersModel::AppIcon,
        AppCategory = CommunityServersModel::AppCategory,
        Provider = CommunityServersModel::Provider,
        ProviderImage = CommunityServersModel::ProviderImage,
        Website = CommunityServersModel::Website,
        Online = CommunityServersModel::Online,
        Optimized = CommunityServersModel::Optimized,
        Favorite = CommunityServersModel::Favorite,
    };
    Q_ENUM(ModelRoles)

    // Over the application's list (none without an application).
    explicit CommunityServersFilterModel(QObject* parent = nullptr);
    CommunityServersFilterModel(QAbstractItemModel* source, QObject* parent);

    QString search() const { return searchText; }
    QString genre() const { return genreText; }
    QStringList regions() const { return regionList; }
    bool sortAscending() const { return sortOrder() == Qt::AscendingOrder; }

    // Each setter re-filters and signals, also when the value is unchanged.
    void setSearch(const QString& text);
    void setGenre(const QString& text);
    void setRegions(const QStringList& list);
    void setSortAscending(bool ascending);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    Q_INVOKABLE void loadMockedData() { }

Q_SIGNALS:
    void searchChanged(const QString& value);
    void genreChanged(const QString& value);
    void regionsFilterChanged(const QStringList& value);
    void sortAscendingChanged(bool value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString searchText;
    QString genreText;
    QStringList regionList;
};
