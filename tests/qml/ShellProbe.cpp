#include "ShellProbe.h"

#include "ShellAppsModel.h"
#include "app/dialogs/ErrorInterface.h"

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
    dialogsDismissed = rightClicks = 0;
}

void ShellProbe::showDialog(const QString& title, const QString& message, const QString& left, const QString& right)
{
    auto* callback = ErrorInterface::instance()->showDialog(title, message, DialogSeverity::Error, left, right);
    connect(callback, &DialogCallback::dismissed, this, [this] { ++dialogsDismissed; });
    connect(callback, &DialogCallback::rightButtonClicked, this, [this] { ++rightClicks; });
}
