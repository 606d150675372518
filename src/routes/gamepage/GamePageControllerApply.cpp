#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "catalogue/Overwatch.h"

// Applying the page's choice to the app.

bool GamePageController::applyRoutes()
{
    // Storing the choice and its keys is not in this build: nothing is reported applied.
    LOG(warning, "[GamePage] Applying routes is not in this build");
    return false;
}

void GamePageController::toggleApp(bool enabled)
{
    if (!m_currentApp)
        return;
    if (enabled)
        m_currentApp->enable(); // refused, and logged, without a final server
    else
        m_currentApp->disable();
    assign(m_appEnabled, m_currentApp->is_enabled(), &GamePageController::appEnabledChanged);
}

void GamePageController::applyGameServerSettings()
{
    // While an app loads the values came from the app itself.
    if (m_loadingApp || !m_currentApp)
        return;
    auto* overwatch = dynamic_cast<Overwatch*>(m_currentApp.data());
    if (!overwatch)
        return;
    if (!m_useSpecificGameServer) {
        overwatch->clear_specific_ds();
        return;
    }
    if (m_selectedGameServerIndex < 0
        || !overwatch->select_specific_ds(static_cast<std::size_t>(m_selectedGameServerIndex)))
        LOG(warning, makeFormat("[GamePage] Cannot pin game server #%1%") % m_selectedGameServerIndex);
}
