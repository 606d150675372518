#include "diagnostics/realtime/DiagnosticsController.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "diagnostics/AnalyzerContext.h"
#include "diagnostics/dns/PublicResolvers.h"
#include "diagnostics/tools/PingTest.h"
#include "interfaces/InterfacesContext.h"
#include "interfaces/NetworkInterfacesModel.h"

#include <QJsonObject>
#include <QQmlEngine>

namespace {

StorageSetting* hostSetting(DiskStorage* storage, int which)
{
    if (!storage)
        return nullptr;
    return which == 1 ? &storage->internetDiagnostic.inetHost1 : &storage->internetDiagnostic.inetHost2;
}

QString defaultHost(int which)
{
    return which == 1 ? QStringLiteral("Google") : QStringLiteral("Cloudflare");
}

bool inTable(const QString& name)
{
    return !DiagnosticsController::primaryAddress(name).isEmpty();
}

} // namespace

QString DiagnosticsController::primaryAddress(const QString& name)
{
    for (const auto& host : publicResolvers())
        if (name == QLatin1String(host.name))
            return QString::fromLatin1(host.primary);
    return {};
}

DiagnosticsController::DiagnosticsController(
    NetworkInterfacesModel& interfacesModel, DiskStorage* store, QObject* parent)
    : QObject(parent)
    , model(interfacesModel)
    , storage(store)
{
    connect(&model, &NetworkInterfacesModel::interfaceAdded, this, &DiagnosticsController::onInterfaceAdded);
    connect(&model, &NetworkInterfacesModel::interfaceRemoved, this, &DiagnosticsController::onInterfaceRemoved);
    connect(&model, &NetworkInterfacesModel::interfaceChanged, this, &DiagnosticsController::onInterfaceChanged);
}

DiagnosticsController* DiagnosticsController::create(QQmlEngine* engine, QJSEngine*)
{
    const AnalyzerContext& application = AnalyzerContext::current();
    auto* model = dynamic_cast<NetworkInterfacesModel*>(application.interfacesModel());
    NetworkInterfacesModel* own = nullptr;
    if (!model) {
        // Without the application's model the controller watches one of its own that never monitors.
        own = model = new NetworkInterfacesModel(std::make_unique<InterfacesContext>());
    }
    auto* controller = new DiagnosticsController(*model, application.storage(), engine);
    if (own)
        own->setParent(controller);
    return controller;
}

// --- Enabling and the interfaces ---

void DiagnosticsController::setEnabled(bool val)
{
    if (val == isEnabled)
        return;
    isEnabled = val;
    Q_EMIT enabledChanged(val);
    if (!val) {
        for (auto* entry : std::as_const(entries))
            entry->stopMonitoring();
        return;
    }
    pendingRemovalIndex = -1;
    if (selected) {
        selected = nullptr;
        Q_EMIT selectedInterfaceChanged(nullptr);
    }
    for (auto* entry : std::as_const(entries))
        entry->deleteLater();
    entries.clear();
    for (const auto& record : model.records())
        entries.append(makeInterface(record));
    Q_EMIT interfacesChanged(entries);
}

void DiagnosticsController::resetEnabled()
{
    if (isEnabled)
        setEnabled(false);
}

DiagnosticInterface* DiagnosticsController::makeInterface(const std::shared_ptr<NetworkInterface>& record)
{
    auto* entry = new DiagnosticInterface(record, snapshot(), this);
    if (interfaceSetup)
        interfaceSetup(*entry);
    entry->startMonitoring();
    return entry;
}

DiagnosticInterface::Settings DiagnosticsController::snapshot() const
{
    return { awsEndpoint(), primaryAddress(internetHost1()), primaryAddress(internetHost2()), internetProtocol(),
        gatewayProtocol() };
}

DiagnosticInterface* DiagnosticsController::find(int index) const
{
    for (auto* entry : entries)
        if (entry->index() == index)
            return entry;
    return nullptr;
}

void DiagnosticsController::onInterfaceAdded(const std::shared_ptr<NetworkInterface>& record)
{
    if (!isEnabled || !record)
        return;
    auto* existing = find(record->index());
    if (existing && record->index() != pendingRemovalIndex)
        return;
    auto* made = makeInterface(record);
    if (!existing) {
        entries.append(made);
    } else {
        // The selected interface that had gone comes back: the new object takes its place.
        pendingRemovalIndex = -1;
        entries[entries.indexOf(existing)] = made;
        if (selected == existing)
            setSelectedInterface(made);
        existing->deleteLater();
    }
    Q_EMIT interfacesChanged(entries);
}

void DiagnosticsController::onInterfaceChanged(const std::shared_ptr<NetworkInterface>& record)
{
    if (!isEnabled || !record)
        return;
    if (auto* entry = find(record->index()))
        entry->refresh();
}

void DiagnosticsController::onInterfaceRemoved(int ifindex)
{
    if (!isEnabled)
        return;
    auto* entry = find(ifindex);
    if (!entry)
        return;
    if (entry == selected) {
        pendingRemovalIndex = ifindex;
        return;
    }
    removeEntry(entry);
}

void DiagnosticsController::removeEntry(DiagnosticInterface* entry)
{
    const int index = entry->index();
    entries.removeOne(entry);
    Q_EMIT interfacesChanged(entries);
    Q_EMIT interfaceRemoved(index);
    entry->deleteLater();
}

void DiagnosticsController::setSelectedInterface(DiagnosticInterface* iface)
{
    if (iface == selected)
        return;
    selected = iface;
    Q_EMIT selectedInterfaceChanged(iface);
    if (pendingRemovalIndex >= 0 && (!iface || iface->index() != pendingRemovalIndex)) {
        const int pending = pendingRemovalIndex;
        pendingRemovalIndex = -1;
        if (auto* entry = find(pending))
            removeEntry(entry);
    }
}

QJsonArray DiagnosticsController::internetHosts() const
{
    QJsonArray hosts;
    for (const auto& host : publicResolvers())
        hosts.append(QJsonObject { { QStringLiteral("name"), QString::fromLatin1(host.name) },
            { QStringLiteral("primaryIp"), QString::fromLatin1(host.primary) },
            { QStringLiteral("secondaryIp"), QString::fromLatin1(host.secondary) },
            { QStringLiteral("isAnyCast"), host.isAnyCast } });
    return hosts;
}

// --- Internet hosts ---

QString DiagnosticsController::readHost(int which) const
{
    auto* setting = hostSetting(storage, which);
    if (!setting)
        return defaultHost(which);
    QString name = setting->read().toString();
    if (!inTable(name)) {
        LOG(warning, makeFormat("Unknown Internet host #%1%, resetting") % which);
        // Refused, the unknown row stays and this session monitors the default.
        name = setting->erase() ? setting->read().toString() : defaultHost(which);
    }
    return name;
}

void DiagnosticsController::applyHost(int which, const QString& name)
{
    const QString address = primaryAddress(name);
    for (auto* entry : std::as_const(entries)) {
        if (which == 1)
            entry->setInternetHost1(address);
        else
            entry->setInternetHost2(address);
    }
    if (which == 1)
        Q_EMIT internetInternetHost1Changed(name);
    else
        Q_EMIT internetInternetHost2Changed(name);
}

void DiagnosticsController::writeHost(int which, const QString& name)
{
    if (name == readHost(which))
        return;
    if (!inTable(name)) {
        LOG(error, makeFormat("Unknown Internet host: %1%") % name.toStdString());
        return;
    }
    auto* setting = hostSetting(storage, which);
    if (!setting || !setting->write(name)) {
        Q_EMIT settingRefused(which == 1 ? QStringLiteral("internetHost1") : QStringLiteral("internetHost2"));
        return;
    }
    applyHost(which, name);
}

void DiagnosticsController::resetHost(int which)
{
    auto* setting = hostSetting(storage, which);
    if (!setting || !setting->erase()) {
        Q_EMIT settingRefused(which == 1 ? QStringLiteral("internetHost1") : QStringLiteral("internetHost2"));
        return;
    }
    applyHost(which, readHost(which));
}

QString DiagnosticsController::internetHost1() const
{
    return readHost(1);
}

QString DiagnosticsController::internetHost2() const
{
    return readHost(2);
}

void DiagnosticsController::setInternetHost1(const QString& name)
{
    writeHost(1, name);
}

void DiagnosticsController::setInternetHost2(const QString& name)
{
    writeHost(2, name);
}

void DiagnosticsController::resetInternetHost1()
{
    resetHost(1);
}

void DiagnosticsController::resetInternetHost2()
{
    resetHost(2);
}

// --- Protocols ---

namespace {

// Any stored text but "tcp" and "udp" is ICMP, quietly: older stores hold "Icmp".
Pinger::Protocol storedProtocol(const QString& text)
{
    return text == QLatin1String("tcp") || text == QLatin1String("udp") ? protocolFromString(text)
                                                                        : Pinger::Protocol::Icmp;
}

} // namespace

Pinger::Protocol DiagnosticsController::internetProtocol() const
{
    return storage ? storedProtocol(storage->internetDiagnostic.inetProto.read().toString()) : Pinger::Protocol::Icmp;
}

Pinger::Protocol DiagnosticsController::gatewayProtocol() const
{
    return storage ? storedProtocol(storage->internetDiagnostic.gwProto.read().toString()) : Pinger::Protocol::Icmp;
}

void DiagnosticsController::setInternetProtocol(Pinger::Protocol protocol)
{
    if (protocol == internetProtocol())
        return;
    if (!storage || !storage->internetDiagnostic.inetProto.write(protocolToString(protocol))) {
        Q_EMIT settingRefused(QStringLiteral("internetProtocol"));
        return;
    }
    for (auto* entry : std::as_const(entries))
        entry->setInternetProtocol(protocol);
    Q_EMIT internetProtocolChanged(protocol);
}

void DiagnosticsController::resetInternetProtocol()
{
    if (!storage || !storage->internetDiagnostic.inetProto.erase()) {
        Q_EMIT settingRefused(QStringLiteral("internetProtocol"));
        return;
    }
    const auto protocol = internetProtocol();
    for (auto* entry : std::as_const(entries))
        entry->setInternetProtocol(protocol);
    Q_EMIT internetProtocolChanged(protocol);
}

void DiagnosticsController::setGatewayProtocol(Pinger::Protocol protocol)
{
    if (protocol == gatewayProtocol())
        return;
    if (!storage || !storage->internetDiagnostic.gwProto.write(protocolToString(protocol))) {
        Q_EMIT settingRefused(QStringLiteral("gatewayProtocol"));
        return;
    }
    for (auto* entry : std::as_const(entries))
        entry->setGatewayProtocol(protocol);
    Q_EMIT gatewayProtocolChanged(protocol);
}

void DiagnosticsController::resetGatewayProtocol()
{
    if (!storage || !storage->internetDiagnostic.gwProto.erase()) {
        Q_EMIT settingRefused(QStringLiteral("gatewayProtocol"));
        return;
    }
    const auto protocol = gatewayProtocol();
    for (auto* entry : std::as_const(entries))
        entry->setGatewayProtocol(protocol);
    Q_EMIT gatewayProtocolChanged(protocol);
}

// --- Cloud endpoint ---

QString DiagnosticsController::awsEndpoint() const
{
    return storage ? storage->internetDiagnostic.awsEndpoint2.read().toString() : QString();
}

void DiagnosticsController::setAwsEndpoint(const QString& endpoint)
{
    if (endpoint == awsEndpoint())
        return;
    if (!storage || !storage->internetDiagnostic.awsEndpoint2.write(endpoint)) {
        Q_EMIT settingRefused(QStringLiteral("awsEndpoint"));
        return;
    }
    for (auto* entry : std::as_const(entries))
        entry->setAwsEndpoint(endpoint);
    Q_EMIT awsEndpointChanged(endpoint);
}

void DiagnosticsController::resetAwsEndpoint()
{
    if (!storage || !storage->internetDiagnostic.awsEndpoint2.erase()) {
        Q_EMIT settingRefused(QStringLiteral("awsEndpoint"));
        return;
    }
    const QString endpoint = awsEndpoint();
    for (auto* entry : std::as_const(entries))
        entry->setAwsEndpoint(endpoint);
    Q_EMIT awsEndpointChanged(endpoint);
}
