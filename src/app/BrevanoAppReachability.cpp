// Whether what the user chose can be reached: the chosen servers of the enabled apps after every
// route measurement, and the service itself, asked over and over while the session runs. A
// service that stops answering (or answers again) has all its bridges measured at once, so that a
// game whose routes went with it is told and goes directly, and is boosted again when they come
// back. Between them the games' state follows the library's routes at every answer of the watch.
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

QList<int> idList(const std::set<std::uint32_t>& ids)
{
    QList<int> list;
    for (const auto id : ids)
        list.append(static_cast<int>(id));
    return list;
}

} // namespace

void BrevanoApp::onRoutesMeasured(const ContinentFlags& silent)
{
    reviewChoices(true, silent);
}

void BrevanoApp::reviewChoices(bool tell, const ContinentFlags& silent)
{
    const auto* appsRegistry = sessionAppsRegistry();
    if (!session || !appsRegistry || loggingOut(status.load()))
        return;
    std::set<std::uint32_t> direct;
    for (App* app : std::as_const(appsRegistry->apps)) {
        const auto id = static_cast<std::uint32_t>(app->m_id);
        const auto server = app->is_enabled() ? app->unreachable_choice() : nullptr;
        if (!server) {
            if (tell)
                session->unreachableChoices.erase(id);
            // Its choice has routes, but a flow of it no route carries now goes directly meanwhile,
            // as every flow of a session whose authentication expired does: however many routes
            // the map has, no bridge carries the session.
            if (app->is_enabled()
                && (session->authenticationExpired || (appsModel && appsModel->goesDirectly(static_cast<int>(id)))))
                direct.insert(id);
            continue;
        }
        direct.insert(id);
        // Another server cannot help when the whole service is gone, or no bridge of it answered
        // the measurement on every continent the app plays on (a service held still before its
        // watch finds it silent): the user is told that.
        const bool serviceGone
            = !session->serviceAnswering || (silent.any() && silent.holds(app->selected_continents()));
        if (!tell)
            continue;
        const auto [told, fresh] = session->unreachableChoices.try_emplace(id, serviceGone);
        if (!fresh && told->second == serviceGone)
            continue;
        told->second = serviceGone;
        if (serviceGone) {
            LOG(info, makeFormat("App #%1% goes directly: the service does not answer") % app->m_id);
            Q_EMIT ErrorInterface::instance()->displayServiceUnreachable(
                static_cast<int>(app->m_id), app->m_name, app->m_category);
            continue;
        }
        LOG(info, makeFormat("FS '%1%' unavailable for app #%2%") % server->name.toStdString() % app->m_id);
        Q_EMIT ErrorInterface::instance()->displayFsUnavailable(static_cast<int>(app->m_id), app->m_name,
            app->m_category, server->name, QString::fromStdString(server->country_code));
    }
    // The pages say the cause the user was told.
    std::set<std::uint32_t> serviceGone;
    for (const auto id : direct)
        if (const auto told = session->unreachableChoices.find(id);
            told != session->unreachableChoices.end() && told->second)
            serviceGone.insert(id);
    if (direct == session->directApps && serviceGone == session->serviceGoneApps)
        return;
    session->directApps = std::move(direct);
    session->serviceGoneApps = std::move(serviceGone);
    Q_EMIT directAppsChanged();
}

bool BrevanoApp::serviceAnswering() const
{
    return !session || session->serviceAnswering;
}

QList<int> BrevanoApp::directApps() const
{
    return session ? idList(session->directApps) : QList<int> {};
}

QList<int> BrevanoApp::serviceGoneApps() const
{
    return session ? idList(session->serviceGoneApps) : QList<int> {};
}

void BrevanoApp::watchService()
{
    if (!session || session->serviceWatch)
        return;
    session->serviceWatch.reset(new ServiceWatch(clientBase, timing.serviceCheckPeriod, this));
    connect(session->serviceWatch.get(), &ServiceWatch::answered, this, &BrevanoApp::onServiceAnswered);
    // A game's connection that ends may have taken its last route with it (its bridge gone): the
    // screens follow then, not a watch's period later, and while the service is silent the game
    // is told.
    connect(this, &BrevanoApp::connection_closed, session->serviceWatch.get(), [this] {
        if (session)
            reviewChoices(!session->serviceAnswering);
    });
}

void BrevanoApp::onServiceAnswered(bool answering)
{
    if (!session || loggingOut(status.load()))
        return;
    // Between measurements the routes change too (a bridge that met a game's flow gone takes its
    // routes with it): the screens follow at each answer. While the service is away, a game that
    // has just lost its routes is told at once; while it answers, a server is told unavailable
    // only by a measurement (the routes of a service that came back come with one).
    if (answering == session->serviceAnswering) {
        reviewChoices(!answering);
        return;
    }
    session->serviceAnswering = answering;
    // A silent service is asked more often, so that its return is taken up at once.
    if (session->serviceWatch)
        session->serviceWatch->setPeriod(answering ? timing.serviceCheckPeriod : timing.serviceRecheckPeriod);
    Q_EMIT serviceAnsweringChanged(answering);
    if (answering) {
        LOG(info, "[ServiceWatch] The service answers again: measuring the routes of the enabled games");
    } else {
        LOG(warning, "[ServiceWatch] The service does not answer: measuring the routes of the enabled games");
        // A game whose flows already went direct has no route left: told now, not after the
        // measurement of every bridge, which waits for each silent one. Not on the way back,
        // where the routes come only with the measurement.
        reviewChoices(true);
    }
    // Every continent's bridges: a route may enter the service far from its servers, and a bridge
    // left unmeasured would still offer one. The user did not ask: the window stays usable.
    ContinentFlags everywhere;
    everywhere.flags.fill(true);
    if (networkMapController)
        networkMapController->measureUnasked(1, everywhere);
}
