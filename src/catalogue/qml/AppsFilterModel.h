#pragma once

#include "catalogue/AppsModel.h"

#include <QChar>
#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>

// The filtering and sorting view of the catalogue that a QML page makes for one games list (QML
// type `AppsModel`): a search over names (and tags), a category filter, a filter on game-ping
// support, installed-and-enabled-first sorting and the letter index of the alphabetical jump
// bar. Always over the application's one AppsModel. GUI thread.
class AppsFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(
        bool gamePingOnly READ gamePingOnly WRITE setGamePingOnly RESET resetGamePingOnly NOTIFY gamePingOnlyChanged)
    Q_PROPERTY(bool filterSearchTags READ filterSearchTags WRITE setFilterSearchTags RESET resetFilterSearchTags NOTIFY
            filterSearchTagsChanged)
public:
    // The pages name sort roles through this type (`AppsModel.Enabled`); the values are the
    // apps model's roles.
    enum ModelRoles {
        Id = AppsModel::Id,
        Name = AppsModel::Name,
        Category = AppsModel::Category,
        Tags = AppsModel::Tags,
        Icon = AppsModel::Icon,
        CreatedAt = AppsModel::CreatedAt,
        Installed = AppsModel::Installed,
        Enabled = AppsModel::Enabled,
        GamePing = AppsModel::GamePing,
    };
    Q_ENUM(ModelRoles)

    // Over the application's apps model (none when the application has none).
    explicit AppsFilterModel(QObject* parent = nullptr);
    AppsFilterModel(QAbstractItemModel* source, QObject* parent);

    void setSourceModel(QAbstractItemModel* model) override;

    bool sortAscending() const { return sortOrder() == Qt::AscendingOrder; }
    void setSortAscending(bool ascending);
    QString filter() const { return filterText; }
    // Emits filterChanged on every call, also with the same text.
    void setFilter(const QString& text);
    QString category() const { return categoryText; }
    void setCategory(const QString& text);
    bool gamePingOnly() const { return gamePingOnlyFlag; }
    bool filterSearchTags() const { return searchTags; }

    Q_INVOKABLE void loadMockedData();
    // Rebuilds the letter index from this view's rows, in the order it shows them.
    Q_INVOKABLE void updateAlphabeticalIndexes();
    // The row of the first name with that initial (either case); 0 when there is none.
    Q_INVOKABLE int getAlphabeticalIndex(QChar letter) const;

public Q_SLOTS:
    void setGamePingOnly(bool value);
    void setFilterSearchTags(bool value);
    void resetGamePingOnly();
    void resetFilterSearchTags();

Q_SIGNALS:
    void gamePingOnlyChanged(bool value);
    void filterSearchTagsChanged(bool value);
    void sortAscendingChanged(bool value);
    void filterChanged(QString value);
    void categoryChanged(QString value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QPointer<QObject> connectionContext;
    QString filterText;
    QString categoryText;
    bool searchTags = true;
    bool gamePingOnlyFlag = false;
    QHash<QChar, int> letterIndex;
};
