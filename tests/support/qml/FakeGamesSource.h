#pragma once

// The application's games as rows with the apps model's roles, for the games list's real
// filtering view. A write of "enabled" is recorded and applied, unless the game refuses (as an
// app without a server does).
#include <QStandardItemModel>
#include <QVariantList>

namespace qmlfakes {

class FakeGamesSource : public QStandardItemModel {
    Q_OBJECT
public:
    FakeGamesSource();
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Three games afresh: one neither installed nor enabled, one installed, one both.
    void fill();
    // The given games instead, each a map of role names to values ("id", "name", "category",
    // "tags", "installed", "enabled", "gamePing", "icon"); without an icon, the bundled default one.
    void fill(const QVariantList& games);
    // Whether the game with that id is enabled.
    bool enabled(int id) const;

    int writes = 0;
    int refusingId = -1;
};

} // namespace qmlfakes
