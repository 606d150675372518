#include "app/adapters/AppFpsBoostContext.h"

#include "app/BrevanoApp.h"
#include "app/dialogs/MessageDialog.h"
#include "app/services/NetworkInterfacesModel.h"
#include "tweaks/ProcessTweaker.h"

DiskStorage* AppFpsBoostContext::storage() const
{
    return app.storage();
}

std::shared_ptr<services::FastKeys> AppFpsBoostContext::fastKeys() const
{
    return app.getFastKeys();
}

void AppFpsBoostContext::watchConnections(ProcessTweaker& tweaker)
{
    QObject::connect(&app, &BrevanoApp::first_app_connection_created, &tweaker, &ProcessTweaker::prioritizeGameProcess);
    QObject::connect(&app, &BrevanoApp::last_app_connection_closed, &tweaker, &ProcessTweaker::revertPriority);
}

void AppFpsBoostContext::pauseConnectivityCheck(std::chrono::milliseconds duration)
{
    if (auto* interfaces = app.getNetworkInterfaces())
        interfaces->pauseConnectivityCheck(duration);
}

void AppFpsBoostContext::showError(const QString& title, const QString& message)
{
    app.showError(title, message);
}

bool AppFpsBoostContext::askQuestion(
    const QString& title, const QString& text, const QString& question, std::function<void()> accepted)
{
    MessageDialog* dialog = MessageDialog::question(title, text, question);
    QObject::connect(dialog, &MessageDialog::accepted, &app, std::move(accepted));
    dialog->show();
    return true;
}
