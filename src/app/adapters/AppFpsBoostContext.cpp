#include "app/adapters/AppFpsBoostContext.h"

#include "app/BrevanoApp.h"
#include "app/dialogs/MessageDialog.h"
#include "app/services/NetworkInterfacesModel.h"
#include "tweaks/ProcessTweaker.h"

DiskStorage* AppFpsBoostContext::storage() const
{
    return appInstance ? appInstance->storage() : nullptr;
}

std::shared_ptr<services::FastKeys> AppFpsBoostContext::fastKeys() const
{
    return appInstance ? appInstance->getFastKeys() : nullptr;
}

void AppFpsBoostContext::watchConnections(ProcessTweaker& tweaker)
{
    if (!appInstance)
        return;
    QObject::connect(
        appInstance, &BrevanoApp::first_app_connection_created, &tweaker, &ProcessTweaker::prioritizeGameProcess);
    QObject::connect(appInstance, &BrevanoApp::last_app_connection_closed, &tweaker, &ProcessTweaker::revertPriority);
}

void AppFpsBoostContext::pauseConnectivityCheck(std::chrono::milliseconds duration)
{
    if (auto* interfaces = appInstance ? appInstance->getNetworkInterfaces() : nullptr)
        interfaces->pauseConnectivityCheck(duration);
}

void AppFpsBoostContext::showError(const QString& title, const QString& message)
{
    if (appInstance)
        appInstance->showError(title, message);
}

bool AppFpsBoostContext::askQuestion(
    const QString& title, const QString& text, const QString& question, std::function<void()> accepted)
{
    if (!appInstance)
        return false;
    MessageDialog* dialog = MessageDialog::question(title, text, question);
    QObject::connect(dialog, &MessageDialog::accepted, appInstance, std::move(accepted));
    dialog->show();
    return true;
}
