#include "support/qml/FakeGamesSource.h"

#include "catalogue/AppsModel.h"

namespace qmlfakes {

namespace {

struct Game {
    int id;
    const char* name;
    bool installed;
    bool enabled;
};

// The tests' engines have no icon provider: every game shows the bundled default icon.
QString defaultIcon()
{
    return QStringLiteral("qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png");
}

} // namespace

FakeGamesSource::FakeGamesSource()
{
    QHash<int, QByteArray> names;
    names.insert(AppsModel::Id, "id");
    names.insert(AppsModel::Name, "name");
    names.insert(AppsModel::Category, "category");
    names.insert(AppsModel::Tags, "tags");
    names.insert(AppsModel::Icon, "icon");
    names.insert(AppsModel::Installed, "installed");
    names.insert(AppsModel::Enabled, "enabled");
    names.insert(AppsModel::GamePing, "gamePing");
    setItemRoleNames(names);
    fill();
}

void FakeGamesSource::fill()
{
    clear();
    writes = 0;
    refusingId = -1;
    const Game games[] = {
        { 11, "Zeta Racer", false, false },
        { 12, "Arena Clash", true, false },
        { 13, "Mythic Quest", true, true },
    };
    for (const auto& game : games) {
        auto* item = new QStandardItem;
        item->setData(game.id, AppsModel::Id);
        item->setData(QString::fromLatin1(game.name), AppsModel::Name);
        item->setData(game.installed, AppsModel::Installed);
        item->setData(game.enabled, AppsModel::Enabled);
        item->setData(defaultIcon(), AppsModel::Icon);
        appendRow(item);
    }
}

void FakeGamesSource::fill(const QVariantList& games)
{
    clear();
    writes = 0;
    refusingId = -1;
    for (const QVariant& entry : games) {
        const QVariantMap game = entry.toMap();
        auto* item = new QStandardItem;
        item->setData(game.value(QStringLiteral("id")).toInt(), AppsModel::Id);
        item->setData(game.value(QStringLiteral("name")).toString(), AppsModel::Name);
        item->setData(game.value(QStringLiteral("category")).toString(), AppsModel::Category);
        item->setData(game.value(QStringLiteral("tags")).toString(), AppsModel::Tags);
        item->setData(game.value(QStringLiteral("installed")).toBool(), AppsModel::Installed);
        item->setData(game.value(QStringLiteral("enabled")).toBool(), AppsModel::Enabled);
        item->setData(game.value(QStringLiteral("gamePing")).toBool(), AppsModel::GamePing);
        item->setData(game.value(QStringLiteral("icon"), defaultIcon()).toString(), AppsModel::Icon);
        appendRow(item);
    }
}

bool FakeGamesSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != AppsModel::Enabled)
        return false;
    ++writes;
    if (index.data(AppsModel::Id).toInt() == refusingId)
        return true;
    return QStandardItemModel::setData(index, value.toBool(), role);
}

bool FakeGamesSource::enabled(int id) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (index(row, 0).data(AppsModel::Id).toInt() == id)
            return index(row, 0).data(AppsModel::Enabled).toBool();
    return false;
}

} // namespace qmlfakes
