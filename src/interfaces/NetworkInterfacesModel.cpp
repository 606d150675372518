#include "interfaces/NetworkInterfacesModel.h"

#include "app/log/Log.h"
#include "interfaces/InterfacesContext.h"
#include "interfaces/NlmConnectivityMonitor.h"

#include <QTimer>

#include <algorithm>

NetworkInterfacesModel::NetworkInterfacesModel(std::unique_ptr<InterfacesContext> context, QObject* parent,
    std::unique_ptr<InterfaceQueries> queries, std::unique_ptr<ConnectivitySource> connectivity)
    : services::NetworkInterfacesModel(parent)
    , context(std::move(context))
    , queries(std::move(queries))
    , checkTimer(new QTimer(this))
    , ipInfoTimer(new QTimer(this))
    , nlmMonitor(new NlmConnectivityMonitor(this, std::move(connectivity)))
{
    nlmDisabled = this->context->nlmDisabled();
    if (nlmDisabled)
        LOG(info, "[NetworkInterfaces] NLM disabled, relying only on fallback probes");
    connect(nlmMonitor, &NlmConnectivityMonitor::connectivityChanged, this, &NetworkInterfacesModel::checkConnectivity);
    checkTimer->setInterval(checkInterval);
    connect(checkTimer, &QTimer::timeout, this, &NetworkInterfacesModel::checkInterfaceChanges);
    ipInfoTimer->setInterval(ipInfoInterval);
    ipInfoTimer->setSingleShot(true);
    connect(ipInfoTimer, &QTimer::timeout, this, &NetworkInterfacesModel::onIpInfoTimeout);
}

NetworkInterfacesModel::~NetworkInterfacesModel()
{
    // Records may outlive the model in other hands; their probes and lookups go with it.
    for (const auto& record : interfaces) {
        record->releaseIpLookups();
        record->deleteProbes();
    }
}

void NetworkInterfacesModel::setIntervals(std::chrono::milliseconds check, std::chrono::milliseconds ipInfo)
{
    checkTimer->setInterval(check);
    ipInfoTimer->setInterval(ipInfo);
}

void NetworkInterfacesModel::startMonitoring()
{
    if (monitoring) {
        LOG(debug, "[NetworkInterfaces] Already monitoring");
        return;
    }
    if (pauseTimer) {
        pauseTimer->stop();
        std::exchange(pauseTimer, nullptr)->deleteLater();
    }
    if (!nlmDisabled && !nlmMonitor->started() && !nlmMonitor->start())
        LOG(error, "[NetworkInterfaces] Failed to start NLM monitor, relying on fallback probes");
    LOG(info, "[NetworkInterfaces] Monitoring started");
    monitoring = true;
    updateInterfaces(true);
    checkTimer->start();
}

void NetworkInterfacesModel::stopMonitoring()
{
    if (!monitoring)
        return;
    LOG(info, "[NetworkInterfaces] Stop monitoring");
    if (pauseTimer) {
        pauseTimer->stop();
        std::exchange(pauseTimer, nullptr)->deleteLater();
    }
    nlmMonitor->stop();
    for (const auto& record : interfaces) {
        record->releaseIpLookups();
        record->deleteProbes();
    }
    checkTimer->stop();
    discoveryRunning = false;
    monitoring = false;
    // The next login's start waits for a hand-over of its own.
    applied = false;
}

void NetworkInterfacesModel::refresh()
{
    if (monitoring)
        updateInterfaces(false);
}

void NetworkInterfacesModel::refreshModels()
{
    updateModels(queries->interfaceMetrics());
}

std::vector<std::shared_ptr<services::NetworkInterface>> NetworkInterfacesModel::miInterfaces() const
{
    return { miInterfaceList.begin(), miInterfaceList.end() };
}

std::shared_ptr<services::NetworkInterface> NetworkInterfacesModel::interfaceByIndex(std::int32_t index) const
{
    return recordByIndex(index);
}

NetworkInterfacesModel::InterfacePtr NetworkInterfacesModel::recordByIndex(int index) const
{
    for (const auto& record : interfaces)
        if (record->systemIndex == index)
            return record;
    return nullptr;
}

NetworkInterfacesModel::InterfacePtr NetworkInterfacesModel::interfaceByMac(const QString& mac) const
{
    for (const auto& record : activeInterfaceList)
        if (record->macAddress == mac)
            return record;
    return nullptr;
}

NetworkInterfacesModel::InterfacePtr NetworkInterfacesModel::primaryInterface() const
{
    if (activeInterfacesModel.isEmpty())
        return nullptr;
    return interfaceByMac(activeInterfacesModel.first().toObject().value(QStringLiteral("macAddress")).toString());
}

void NetworkInterfacesModel::updateModels(const MetricsTable& metrics)
{
    LOG(debug, "[NetworkInterfaces] Update models");
    std::vector<std::pair<int, InterfacePtr>> ordered;
    ordered.reserve(interfaces.size());
    for (const auto& record : interfaces) {
        const auto found = metrics.constFind(record->systemIndex);
        ordered.emplace_back(found == metrics.constEnd() ? defaultMetric : int(found->metric), record);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->systemIndex < b.second->systemIndex;
    });

    const QHash<int, QJsonObject> previous = std::exchange(lastActiveJson, {});
    miInterfaceList.clear();
    activeInterfaceList.clear();
    QJsonArray miArray, activeArray;
    std::vector<InterfacePtr> added, changed;
    std::vector<NotifiedInterface> inUse;
    int miCounter = 1, activeCounter = 1;
    const bool multiInternetOn = context->enableMultiInternet();
    for (const auto& [metric, record] : ordered) {
        record->metric = metric;
        if (multiInternetEnabled && record->isMiEnabledOrOnline()) {
            record->miPriority = miCounter++;
            miArray.append(record->toJson(true, multiInternetOn));
            miInterfaceList.push_back(record);
            if (record->isMiActive())
                inUse.push_back({ record->systemIndex, record->connectionName });
        }
        if (record->hasOnlineAddress()) {
            record->activePriority = activeCounter++;
            const QJsonObject json = record->toJson(false, multiInternetOn);
            activeArray.append(json);
            const auto before = previous.constFind(record->systemIndex);
            if (before == previous.constEnd())
                added.push_back(record);
            else if (*before != json)
                changed.push_back(record);
            activeInterfaceList.push_back(record);
            lastActiveJson.insert(record->systemIndex, json);
        }
    }
    std::vector<int> removed;
    for (auto it = previous.constBegin(); it != previous.constEnd(); ++it)
        if (!lastActiveJson.contains(it.key()))
            removed.push_back(it.key());

    if (activeArray != activeInterfacesModel) {
        activeInterfacesModel = activeArray;
        Q_EMIT activeInterfacesModelChanged(activeInterfacesModel);
    }
    if (miArray != miInterfacesModel) {
        miInterfacesModel = miArray;
        Q_EMIT miInterfacesModelChanged(miInterfacesModel);
    }
    for (const auto& record : added)
        Q_EMIT interfaceAdded(record);
    for (const auto& record : changed)
        Q_EMIT interfaceChanged(record);
    for (const int index : removed)
        Q_EMIT interfaceRemoved(index);

    if (!multiInternetEnabled) {
        notifiedMiInterfaces.clear();
    } else if (!discoveryRunning) {
        for (const auto& notified : notifiedMiInterfaces) {
            const auto still = std::find_if(miInterfaceList.begin(), miInterfaceList.end(),
                [&](const InterfacePtr& r) { return r->systemIndex == notified.index; });
            if (still == miInterfaceList.end() || !(*still)->isMiActive()) {
                LOG(info,
                    makeFormat("[NetworkInterfaces] Notify interface %1% disconnected") % notified.name.toStdString());
                Q_EMIT miInterfaceDisconnected(notified.name);
            }
        }
        notifiedMiInterfaces = std::move(inUse);
    }
    updateOnlineFlags();
}

bool NetworkInterfacesModel::saveMiEnabledMacs()
{
    QStringList macs = context->enabledMacAddresses().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const auto& record : interfaces) {
        if (record->miEnabled()) {
            if (!macs.contains(record->macAddress))
                macs.append(record->macAddress);
        } else {
            macs.removeAll(record->macAddress);
        }
    }
    return context->setEnabledMacAddresses(macs.join(QLatin1Char(',')));
}
