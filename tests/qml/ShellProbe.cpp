#include "ShellProbe.h"

#include "ShellAppsModel.h"

#include <QTemporaryDir>

int ShellProbe::gameWrites() const
{
    return shellGames().writes;
}

bool ShellProbe::gameEnabled(int id) const
{
    return shellGames().enabled(id);
}

void ShellProbe::refuseGame(int id)
{
    shellGames().refusingId = id;
}

void ShellProbe::resetGames()
{
    shellGames().fill();
}

void ShellProbe::setGames(const QVariantList& games)
{
    shellGames().fill(games);
}

QString ShellProbe::scratchFolder() const
{
    static QTemporaryDir folder;
    return folder.path();
}
