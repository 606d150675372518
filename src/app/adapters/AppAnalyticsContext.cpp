/*
 * Answers analytics questions from the application's present state. Where the registry, command
 * line or account is absent, the answer is an empty value instead of a failure.
 */
#include "app/adapters/AppAnalyticsContext.h"

#include "account/Account.h"
#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

services::MetricEdge* AppAnalyticsContext::metricEdge()
{
    return app.getMetricEdge();
}

// Copies the id, name and category, so the result stays valid after the registry goes. An unknown
// id and a missing registry both give nullopt.
std::optional<AnalyticsContext::TrackedApp> AppAnalyticsContext::findApp(int appId) const
{
    const AppsRegistry* registry = app.sessionAppsRegistry();
    const App* found = registry ? registry->findApp(appId) : nullptr;
    if (!found)
        return std::nullopt;
    return TrackedApp { static_cast<std::uint32_t>(found->m_id), found->m_name, found->m_category };
}

QString AppAnalyticsContext::accountToken() const
{
    return app.accountToken();
}

// Empty both without a command line and when the option holds no text.
QString AppAnalyticsContext::eventServiceOverride() const
{
    const auto* commandLine = app.getCommandLine();
    return commandLine ? QString::fromStdString(commandLine->eventService) : QString();
}

bool AppAnalyticsContext::debugBanners() const
{
    return app.debugBanners();
}

QString AppAnalyticsContext::accountCountryCode() const
{
    return app.account ? app.account->countryCode : QString();
}
