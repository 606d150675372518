#include "diagnostics/gamesping/GamesPingController.h"

#include "account/InitialData.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/Continents.h"
#include "catalogue/Region.h"
#include "diagnostics/AnalyzerContext.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "diagnostics/pingers/TcpPinger.h"
#include "diagnostics/pingers/UdpPinger.h"
#include "interfaces/NetworkInterface.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "routes/network/Datacenter.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <set>

namespace acc = boost::accumulators;

namespace {

// The application's session, location table, interfaces and store.
class ApplicationGamesPingContext : public GamesPingContext {
public:
    App* findApp(int appId) const override { return AnalyzerContext::current().findApp(appId); }
    const CityData* findLocation(std::uint32_t id) const override
    {
        return AnalyzerContext::current().findLocation(id);
    }
    std::vector<std::shared_ptr<NetworkInterface>> interfaces() const override
    {
        if (auto* model = interfacesModel())
            return model->records();
        return {};
    }
    std::shared_ptr<NetworkInterface> primaryInterface() const override
    {
        auto* model = interfacesModel();
        return model ? model->primaryInterface() : nullptr;
    }
    DiskStorage* storage() const override { return AnalyzerContext::current().storage(); }

private:
    NetworkInterfacesModel* interfacesModel() const
    {
        return dynamic_cast<NetworkInterfacesModel*>(AnalyzerContext::current().interfacesModel());
    }
};

Pinger* systemPinger(int kind, std::uint16_t port, const QByteArray& payload, QObject* parent)
{
    switch (kind) {
    case 2: return new TcpPinger(port, parent);
    case 3: {
        auto* pinger = new UdpPinger(port, parent);
        pinger->payload = payload;
        return pinger;
    }
    default: return new IcmpPinger(parent);
    }
}

QString continentCode(BREVANO_CONTINENT continent)
{
    return QString::fromStdString(continentToAlias(continent));
}

// The index of the continent's lowest set bit, at most 5.
int continentSlot(std::uint8_t continent)
{
    return std::min(std::countr_zero(static_cast<unsigned>(continent)), 5);
}

QJsonArray citiesArray(const std::set<QString>& cities)
{
    QJsonArray array;
    for (const auto& city : cities)
        array.append(city);
    return array;
}

} // namespace

GamesPingController::GamesPingController(std::unique_ptr<GamesPingContext> gamesContext, QObject* parent)
    : QObject(parent)
    , pingerMaker(systemPinger)
    , context(std::move(gamesContext))
    , model(this, this)
{
}

GamesPingController::~GamesPingController() = default;

GamesPingController* GamesPingController::create(QQmlEngine* engine, QJSEngine*)
{
    return new GamesPingController(std::make_unique<ApplicationGamesPingContext>(), engine);
}

bool GamesPingController::isPingableServer(const Datacenter& datacenter)
{
    if (datacenter.latencyAddress == 0)
        return false;
    switch (datacenter.latencyProtocol) {
    case 1: return true;
    case 2: return datacenter.latencyPort > 0;
    case 3: return datacenter.latencyPort > 0 && !datacenter.latencyPayload.empty();
    default: return false;
    }
}

App* GamesPingController::pingableApp(int appId) const
{
    App* app = context->findApp(appId);
    return app && app->is_game_ping_supported() ? app : nullptr;
}

bool GamesPingController::hasCustomRegions(int app_id) const
{
    const App* app = context->findApp(app_id);
    return app && std::any_of(app->m_game_ping_regions.begin(), app->m_game_ping_regions.end(), [](const auto& region) {
        return region && region->id;
    });
}

QJsonArray GamesPingController::getContinents(int app_id) const
{
    const App* app = pingableApp(app_id);
    if (!app)
        return {};
    std::set<QString> cities[6];
    unsigned seen = 0;
    for (const auto& datacenter : app->m_datacenters) {
        if (!datacenter || !isPingableServer(*datacenter))
            continue;
        const CityData* location = context->findLocation(datacenter->cityId);
        if (!location || location->continent == 0)
            continue;
        cities[continentSlot(location->continent)].insert(location->name);
        seen |= location->continent;
    }
    QJsonArray continents;
    for (int index = 0; index < 6; ++index)
        if (seen & (1u << index))
            continents.append(QJsonObject { { QStringLiteral("continent"), continentCode(1u << index) },
                { QStringLiteral("cities"), citiesArray(cities[index]) } });
    return continents;
}

QJsonArray GamesPingController::getCustomRegions(int app_id) const
{
    const App* app = pingableApp(app_id);
    if (!app)
        return {};
    QJsonArray regions;
    for (const auto& region : app->m_game_ping_regions) {
        // A region without an id cannot be chosen (a ping asks for ids): it is not offered.
        if (!region || !region->id)
            continue;
        std::set<QString> cities;
        for (const auto& datacenter : region->datacenters) {
            if (!datacenter || !isPingableServer(*datacenter))
                continue;
            if (const CityData* location = context->findLocation(datacenter->cityId))
                cities.insert(location->name);
        }
        QJsonObject object = region->toJson();
        object.insert(QStringLiteral("cities"), citiesArray(cities));
        regions.append(object);
    }
    return regions;
}

bool GamesPingController::pingContinents(int app_id, const QStringList& continents)
{
    if (isRunning())
        return false;
    const App* app = pingableApp(app_id);
    if (!app)
        return false;
    unsigned chosen = 0;
    for (const auto& code : continents)
        chosen |= continentFromAlias(code.toStdString());
    std::vector<PingTarget> list;
    for (const auto& datacenter : app->m_datacenters) {
        if (!datacenter || !isPingableServer(*datacenter))
            continue;
        const CityData* location = context->findLocation(datacenter->cityId);
        if (!location || (location->continent & chosen) == 0)
            continue;
        list.push_back({ datacenter, QHostAddress(qFromBigEndian(datacenter->latencyAddress)), location, {}, {}, {} });
    }
    if (list.empty()) {
        LOG(error, "[GamesPing] No servers to ping (continent filter)");
        return false;
    }
    return startPinging(app_id, app->m_name, std::move(list));
}

bool GamesPingController::pingCustomRegions(int app_id, const QList<int>& regions)
{
    if (isRunning())
        return false;
    const App* app = pingableApp(app_id);
    if (!app)
        return false;
    const QSet<int> chosen(regions.begin(), regions.end());
    std::vector<PingTarget> list;
    for (const auto& region : app->m_game_ping_regions) {
        if (!region->id || !chosen.contains(*region->id))
            continue;
        for (const auto& datacenter : region->datacenters) {
            if (!datacenter || !isPingableServer(*datacenter))
                continue;
            const CityData* location = context->findLocation(datacenter->cityId);
            if (!location)
                continue;
            list.push_back({ datacenter, QHostAddress(qFromBigEndian(datacenter->latencyAddress)), location,
                region->name, {}, {} });
        }
    }
    if (list.empty()) {
        LOG(error, "[GamesPing] No servers to ping (custom regions filter)");
        return false;
    }
    return startPinging(app_id, app->m_name, std::move(list));
}

std::vector<std::shared_ptr<NetworkInterface>> GamesPingController::collectInterfaces() const
{
    std::vector<std::shared_ptr<NetworkInterface>> chosen;
    for (const auto& iface : context->interfaces())
        if (iface && !iface->bindAddress().isNull())
            chosen.push_back(iface);
    if (chosen.empty())
        if (auto primary = context->primaryInterface())
            chosen.push_back(primary);
    return chosen;
}

bool GamesPingController::startPinging(int appId, const QString& appName, std::vector<PingTarget> list)
{
    auto interfaces = collectInterfaces();
    if (interfaces.empty()) {
        LOG(error, "[GamesPing] No active network interfaces found");
        return false;
    }
    targets = std::move(list);
    runInterfaces = std::move(interfaces);
    if (serverCount != static_cast<int>(targets.size())) {
        serverCount = static_cast<int>(targets.size());
        Q_EMIT numServersChanged(serverCount);
    }
    setProgress(0);
    LOG(info, makeFormat("[GamesPing] Start - %1% servers to ping") % targets.size());

    startTime = std::chrono::steady_clock::now();
    result = std::make_unique<QJsonObject>();
    batchStart = tickInBatch = 0;
    waiting = false;
    QJsonArray interfaceList;
    for (const auto& iface : runInterfaces)
        interfaceList.append(
            QJsonObject { { QStringLiteral("name"), iface->name() }, { QStringLiteral("isp"), iface->isp } });
    result->insert(QStringLiteral("timestamp"), QDateTime::currentSecsSinceEpoch());
    result->insert(QStringLiteral("appId"), appId);
    result->insert(QStringLiteral("appName"), appName);
    result->insert(QStringLiteral("interfaces"), interfaceList);

    tickTimer = new QTimer(this);
    tickTimer->setSingleShot(true);
    connect(tickTimer, &QTimer::timeout, this, &GamesPingController::onTick);
    tickTimer->start(0);
    return true;
}

void GamesPingController::setProgress(int value)
{
    if (value == progressValue)
        return;
    progressValue = value;
    Q_EMIT progressChanged(value);
}

void GamesPingController::onTick()
{
    if (waiting) {
        stop();
        return;
    }
    if (tickInBatch == probesPerTarget) {
        batchStart += batchSize;
        tickInBatch = 0;
    }
    const int count = static_cast<int>(targets.size());
    setProgress(std::min(100, (batchStart + tickInBatch) * 100 / count));
    if (batchStart < count) {
        const int end = std::min(batchStart + batchSize, count);
        LOG(debug,
            makeFormat("[GamesPing] Ping servers %1%..%2% (%3% / %4%)") % batchStart % end % (tickInBatch + 1)
                % probesPerTarget);
        for (int t = batchStart; t < end; ++t) {
            auto& target = targets[t];
            if (!target.pingers.empty())
                continue;
            target.stats.resize(runInterfaces.size());
            for (std::size_t i = 0; i < runInterfaces.size(); ++i) {
                const auto& datacenter = *target.datacenter;
                const QByteArray payload(reinterpret_cast<const char*>(datacenter.latencyPayload.data()),
                    static_cast<qsizetype>(datacenter.latencyPayload.size()));
                Pinger* pinger
                    = pingerMaker(static_cast<int>(datacenter.latencyProtocol), datacenter.latencyPort, payload, this);
                const QHostAddress bind = runInterfaces[i]->bindAddress();
                if (!bind.isNull())
                    pinger->bindAddress = bind;
                connect(pinger, &Pinger::success, this, [this, t, i](int rtt, int) {
                    if (!result || t >= static_cast<int>(targets.size()) || i >= targets[t].stats.size())
                        return;
                    // 0 stands for "no answer" in the result: a reply within the millisecond counts as 1.
                    targets[t].stats[i](std::max(rtt, 1));
                });
                target.pingers.push_back(pinger);
            }
        }
        for (int t = batchStart; t < end; ++t)
            for (auto* pinger : targets[t].pingers)
                pinger->ping(targets[t].address, probeTimeout);
        ++tickInBatch;
        tickTimer->start(tickInterval);
    } else {
        LOG(debug, "[GamesPing] Waiting for the remaining pings...");
        waiting = true;
        tickTimer->start(finalWait);
    }
}

void GamesPingController::stop()
{
    if (!result)
        return;
    LOG(info, "[GamesPing] Stop");
    tickTimer->stop();
    tickTimer->deleteLater();
    tickTimer = nullptr;

    QJsonArray servers;
    for (auto& target : targets) {
        for (auto* pinger : target.pingers)
            pinger->deleteLater();
        target.pingers.clear();
        QJsonArray perInterface;
        for (const auto& stats : target.stats) {
            const auto count = acc::count(stats);
            const int minPing = count ? acc::min(stats) : 0;
            const int maxPing = count ? acc::max(stats) : 0;
            const int avgPing = count ? static_cast<int>(static_cast<double>(acc::sum(stats)) / count) : 0;
            perInterface.append(QJsonObject { { QStringLiteral("minPing"), minPing },
                { QStringLiteral("maxPing"), maxPing }, { QStringLiteral("avgPing"), avgPing } });
        }
        const CityData* location = target.location;
        servers.append(QJsonObject { { QStringLiteral("dcId"), static_cast<qint64>(target.datacenter->id) },
            { QStringLiteral("country"), location ? location->secondText : QString() },
            { QStringLiteral("region"), target.region },
            { QStringLiteral("city"), location ? location->name : QString() },
            { QStringLiteral("alias"), target.datacenter->name },
            { QStringLiteral("continent"), location ? continentCode(location->continent) : QString() },
            { QStringLiteral("pingPerInterface"), perInterface } });
    }
    targets.clear();
    runInterfaces.clear();
    auto finishedResult = std::move(result);
    finishedResult->insert(QStringLiteral("duration"),
        static_cast<qint64>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTime)
                .count()));
    finishedResult->insert(QStringLiteral("servers"), servers);
    saveResult(*finishedResult);
    Q_EMIT finished(*finishedResult);
}

void GamesPingController::saveResult(const QJsonObject& finishedResult)
{
    if (finishedResult.value(QStringLiteral("appId")).toInt() <= 0) {
        LOG(error, "[GamesPing] Cannot save: invalid app id");
        return;
    }
    lastResult = finishedResult;
    // The result holds for this run; a store that refuses it has the last stored after a restart.
    if (auto* storage = context->storage(); storage
        && !storage->internetDiagnostic.gamesPingV2.write(
            QString::fromUtf8(QJsonDocument(finishedResult).toJson(QJsonDocument::Compact))))
        LOG(warning, "[GamesPing] The result was not stored");
}

QJsonObject GamesPingController::getLastPingResult()
{
    if (lastResult)
        return *lastResult;
    lastResult = QJsonObject();
    auto* storage = context->storage();
    const QString text = storage ? storage->internetDiagnostic.gamesPingV2.read().toString() : QString();
    if (text.isEmpty())
        return {};
    const auto document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        LOG(warning, "[GamesPing] Invalid last ping data");
        return {};
    }
    lastResult = document.object();
    return *lastResult;
}
