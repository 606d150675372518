#include "app/adapters/AppDiagnosticToolsContext.h"

#include "account/Account.h"
#include "app/BrevanoApp.h"
#include "interfaces/NetworkInterface.h"
#include "interfaces/NetworkInterfacesModel.h"

namespace {

std::optional<DiagnosticToolsContext::Interface> copyOf(const std::shared_ptr<NetworkInterface>& record)
{
    if (!record)
        return std::nullopt;
    DiagnosticToolsContext::Interface i;
    i.name = record->name();
    i.macAddress = record->macAddress;
    i.bindAddress = record->bindAddress();
    i.publicIPv4 = record->publicIPv4;
    i.publicIPv6 = record->publicIPv6;
    i.isp = record->isp;
    i.city = record->city;
    i.country = record->country;
    i.json = record->toJson(false, false);
    return i;
}

} // namespace

DiskStorage* AppDiagnosticToolsContext::storage() const
{
    return app.storage();
}

bool AppDiagnosticToolsContext::hasInterfacesModel() const
{
    return dynamic_cast<NetworkInterfacesModel*>(app.getNetworkInterfaces()) != nullptr;
}

std::optional<DiagnosticToolsContext::Interface> AppDiagnosticToolsContext::primaryInterface() const
{
    auto* model = dynamic_cast<NetworkInterfacesModel*>(app.getNetworkInterfaces());
    return model ? copyOf(model->primaryInterface()) : std::nullopt;
}

std::vector<DiagnosticToolsContext::Interface> AppDiagnosticToolsContext::activeInterfaces() const
{
    auto* model = dynamic_cast<NetworkInterfacesModel*>(app.getNetworkInterfaces());
    if (!model)
        return {};
    std::vector<Interface> active;
    for (const auto& entry : model->activeInterfaces()) {
        const QJsonObject shown = entry.toObject();
        auto copy = copyOf(model->interfaceByMac(shown.value(QStringLiteral("macAddress")).toString()));
        if (!copy)
            continue;
        // The record as the interface list shows it (its priority among the active ones).
        copy->json = shown;
        active.push_back(std::move(*copy));
    }
    return active;
}

std::optional<DiagnosticToolsContext::Interface> AppDiagnosticToolsContext::interfaceByMac(const QString& mac) const
{
    auto* model = dynamic_cast<NetworkInterfacesModel*>(app.getNetworkInterfaces());
    return model ? copyOf(model->interfaceByMac(mac)) : std::nullopt;
}

std::optional<DiagnosticToolsContext::Location> AppDiagnosticToolsContext::accountLocation() const
{
    const std::shared_ptr<Account> account = app.account;
    if (!account)
        return std::nullopt;
    return Location { account->ip, account->isp, account->city, account->country };
}
