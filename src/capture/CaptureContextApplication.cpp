// The parts of the default capture context that reach the application object; apart from the
// catalogue's headers, whose network map shares a name with an application status.

#include "capture/CaptureContext.h"

#include "app/BrevanoApp.h"

void CaptureContext::showError(const QString& title, const QString& message)
{
    if (appInstance)
        appInstance->showError(title, message);
}

std::shared_ptr<const libbrevano::IpGroups> CaptureContext::ipGroups() const
{
    return appInstance ? appInstance->currentIpGroups() : nullptr;
}

std::shared_ptr<ClientBase> CaptureContext::clientBase() const
{
    return appInstance ? appInstance->clientBase : nullptr;
}
