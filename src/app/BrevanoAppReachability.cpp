// Whether what the user chose can be reached: the chosen servers of the enabled apps after every
// route measurement, and the service itself, asked over and over while the session runs. A
// service that stops answering (or answers again) has all its bridges measured at once, so that a
// game whose routes went with it is told and goes directly, and is boosted again when they come
// back.
#include "app/BrevanoApp.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/services/NetworkMapController.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/Continents.h"
#include "routes/network/NetworkMap.h"
#include "runtime/ServiceWatch.h"

namespace {

bool loggingOut(AppStatus status)
{
    return status == AppStatus::DoLogout || status == AppStatus::Logout;
}

} // namespace

void BrevanoApp::onRoutesMeasured()
{
    const auto* appsRegistry = sessionAppsRegistry();
    if (!session || !appsRegistry || loggingOut(status.load()))
        return;
    for (App* app : std::as_const(appsRegistry->apps)) {
        const auto id = static_cast<std::uint32_t>(app->m_id);
        const auto server = app->is_enabled() ? app->unreachable_choice() : nullptr;
        if (!server) {
            session->unreachableChoices.erase(id);
            continue;
        }
        if (!session->unreachableChoices.insert(id).second)
            continue;
        // Another server cannot help when the whole service is gone: the user is told that.
        if (!session->serviceAnswering) {
            LOG(info, makeFormat("App #%1% goes directly: the service does not answer") % app->m_id);
            Q_EMIT ErrorInterface::instance()->displayServiceUnreachable(
                static_cast<int>(app->m_id), app->m_name, app->m_category);
            continue;
        }
        LOG(info, makeFormat("FS '%1%' unavailable for app #%2%") % server->name.toStdString() % app->m_id);
        Q_EMIT ErrorInterface::instance()->displayFsUnavailable(static_cast<int>(app->m_id), app->m_name,
            app->m_category, server->name, QString::fromStdString(server->country_code));
    }
}

bool BrevanoApp::serviceAnswering() const
{
    return !session || session->serviceAnswering;
}

void BrevanoApp::watchService()
{
    if (!session || session->serviceWatch)
        return;
    session->serviceWatch.reset(new ServiceWatch(clientBase, timing.serviceCheckPeriod, this));
    connect(session->serviceWatch.get(), &ServiceWatch::answered, this, &BrevanoApp::onServiceAnswered);
}

void BrevanoApp::onServiceAnswered(bool answering)
{
    if (!session || answering == session->serviceAnswering || loggingOut(status.load()))
        return;
    session->serviceAnswering = answering;
    // What was told before the change named another cause: the next measurement tells it anew.
    session->unreachableChoices.clear();
    Q_EMIT serviceAnsweringChanged(answering);
    if (answering)
        LOG(info, "[ServiceWatch] The service answers again: measuring the routes of the enabled games");
    else
        LOG(warning, "[ServiceWatch] The service does not answer: measuring the routes of the enabled games");
    // Every continent's bridges: a route may enter the service far from its servers, and a bridge
    // left unmeasured would still offer one.
    ContinentFlags everywhere;
    everywhere.flags.fill(true);
    if (networkMapController)
        networkMapController->schedule_ping_for_selection(1, everywhere);
}
