#include "ShellAppsModel.h"

qmlfakes::FakeGamesSource& shellGames()
{
    static qmlfakes::FakeGamesSource source;
    return source;
}

ShellAppsModel::ShellAppsModel(QObject* parent)
    : AppsFilterModel(&shellGames(), parent)
{
}
