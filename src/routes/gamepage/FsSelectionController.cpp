#include "routes/gamepage/FsSelectionController.h"

#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "catalogue/App.h"
#include "catalogue/Continents.h"
#include "routes/gamepage/GamePageContext.h"
#include "routes/network/NetworkMap.h"

#include <QDebug>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr std::array<BREVANO_CONTINENT, 6> fsContinentBits { 1, 2, 4, 8, 16, 32 };

} // namespace

// --- ServersFilterModel ---

void FsSelectionController::ServersFilterModel::setContinent(BREVANO_CONTINENT continent)
{
    if (continent == continentFilter)
        return;
    continentFilter = continent;
    invalidateFilter();
    invalidate();
}

void FsSelectionController::ServersFilterModel::setText(const QString& text)
{
    if (text == textFilter)
        return;
    textFilter = text;
    invalidateFilter();
    invalidate();
}

bool FsSelectionController::ServersFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex row = source->index(sourceRow, 0, sourceParent);
    if (continentFilter != 0 && row.data(FsListModel::RawContinent).toInt() != continentFilter)
        return false;
    if (!textFilter.isEmpty() && !row.data(Qt::DisplayRole).toString().contains(textFilter, Qt::CaseInsensitive))
        return false;
    return true;
}

// --- RouteQuery ---

FsSelectionController::RouteQuery FsSelectionController::RouteQuery::of(const App& app)
{
    return { app.prefer_local_bridges(), app.prefer_ipv6_routes(), app.max_routes(), app.community_server_or_app_id() };
}

// --- FsSelectionController ---

FsSelectionController::FsSelectionController(GamePageContext& context, QObject* parent)
    : QObject(parent)
    , context(context)
    , serversFilterModel(new ServersFilterModel(this))
{
}

FsSelectionController::~FsSelectionController()
{
    stopPingsLoop();
}

BREVANO_CONTINENT FsSelectionController::continentBit(int index)
{
    return index >= 0 && index < static_cast<int>(fsContinentBits.size())
        ? fsContinentBits[static_cast<std::size_t>(index)]
        : 0;
}

std::optional<int> FsSelectionController::continentIndexOf(BREVANO_CONTINENT continent)
{
    const auto it = std::find(fsContinentBits.begin(), fsContinentBits.end(), continent);
    if (it == fsContinentBits.end()) {
        LOG(error, makeFormat("Invalid continent: %1%") % static_cast<int>(continent));
        return std::nullopt;
    }
    return static_cast<int>(it - fsContinentBits.begin());
}

bool FsSelectionController::setServers(App* app, const std::vector<std::int32_t>& ids)
{
    if (!app)
        return false;
    auto map = context.networkMap();
    if (!map)
        return false;
    reset();

    std::vector<FsListModel::Item> items;
    for (const auto id : ids) {
        auto server = map->finalServer(static_cast<libbrevano::FinalServerID>(id));
        if (!server)
            continue;
        // A server of no known continent is still listed; it only marks no continent.
        if (const auto index = continentIndexOf(server->continent))
            continentAvailable[static_cast<std::size_t>(*index)] = true;
        items.push_back({ std::move(server), 0 });
    }
    const bool any = !items.empty();
    installList(std::move(items));
    updateContinents();
    if (any) {
        std::vector<libbrevano::FinalServerID> all;
        all.reserve(ids.size());
        for (const auto id : ids)
            all.push_back(static_cast<libbrevano::FinalServerID>(id));
        startPingsLoop(RunKind::Measure, std::move(map), RouteQuery::of(*app), std::move(all));
    }
    return true;
}

void FsSelectionController::installList(std::vector<FsListModel::Item> items)
{
    serversModel = new FsListModel(std::move(items), this);
    serversFilterModel->setSourceModel(serversModel);
}

void FsSelectionController::reset()
{
    stopPingsLoop();
    if (serversModel) {
        serversModel->deleteLater();
        serversModel = nullptr;
    }
    serversFilterModel->setSourceModel(nullptr);
    setServersFilter(QString());
    continentAvailable.fill(false);
    if (!continentList.isEmpty()) {
        continentList = QJsonArray();
        Q_EMIT continentsChanged(continentList);
    }
}

void FsSelectionController::refreshEstimates(App* app)
{
    if (!app || !serversModel)
        return;
    auto map = context.networkMap();
    if (!map)
        return;
    auto ids = serversModel->unmeasuredServers();
    if (ids.empty())
        return;
    // A run still measuring started before the map changed; the new one covers the same rows.
    stopPingsLoop();
    startPingsLoop(RunKind::Estimate, std::move(map), RouteQuery::of(*app), std::move(ids));
}

void FsSelectionController::updateContinents()
{
    QJsonArray list;
    for (std::size_t i = 0; i < continentAvailable.size(); ++i)
        if (continentAvailable[i])
            list.append(QJsonObject {
                { QStringLiteral("regionCode"), QString::fromStdString(continentToAlias(fsContinentBits[i])) } });
    if (list == continentList)
        return;
    continentList = list;
    Q_EMIT continentsChanged(continentList);
}

bool FsSelectionController::isContinentAvailable(const QString& code) const
{
    const auto bit = continentFromAlias(code.toStdString());
    if (bit == 0)
        return false;
    const auto it = std::find(fsContinentBits.begin(), fsContinentBits.end(), bit);
    return continentAvailable[static_cast<std::size_t>(it - fsContinentBits.begin())];
}

QString FsSelectionController::selectedContinent() const
{
    return QString::fromStdString(continentToAlias(serversFilterModel->continent()));
}

void FsSelectionController::setSelectedContinent(const QString& code)
{
    const auto bit = continentFromAlias(code.toStdString());
    if (bit == 0 && !code.isEmpty())
        qDebug() << QStringLiteral("Bad region code: %1").arg(code);
    serversFilterModel->setContinent(bit);
    Q_EMIT selectedContinentChanged(selectedContinent());
}

void FsSelectionController::resetSelectedContinent()
{
    if (!selectedContinent().isEmpty())
        setProperty("selectedContinent", QString());
}

void FsSelectionController::setServersFilter(const QString& text)
{
    serversFilterModel->setText(text);
    Q_EMIT serversFilterChanged(text);
}

void FsSelectionController::resetServersFilter()
{
    if (!serversFilter().isEmpty())
        setProperty("serversFilter", QString());
}

void FsSelectionController::loadMockedData()
{
    reset();
    const auto sample = [](libbrevano::FinalServerID id, const char* name, BREVANO_CONTINENT continent) {
        auto server = std::make_shared<FinalServer>();
        server->id = id;
        server->name = QString::fromLatin1(name);
        server->continent = continent;
        return std::shared_ptr<const FinalServer>(std::move(server));
    };
    installList(
        { { sample(1, "Rome 1", 4), 12 }, { sample(2, "Milan 2", 4), 20 }, { sample(3, "SaoPaulo 3", 2), 57 } });
    continentAvailable[1] = true;
    continentAvailable[2] = true;
    updateContinents();
}

// --- The ping worker ---

void FsSelectionController::startPingsLoop(
    RunKind kind, std::shared_ptr<const NetworkMap> map, RouteQuery query, std::vector<libbrevano::FinalServerID> ids)
{
    if (pingsRunning.load())
        return;
    pingsRunning.store(true);
    const auto run = ++currentRun;
    pingsThread = std::thread([this, kind, run, map = std::move(map), query, ids = std::move(ids)] {
        const auto started = std::chrono::steady_clock::now();
        FsListModel::Pings pings;
        for (const auto id : ids) {
            if (!pingsRunning.load())
                return;
            const auto routes = map->get_best_routes(id, probePort, query.preferLocalBridges, query.preferIpv6,
                static_cast<std::uint64_t>(query.routeCount), query.target);
            if (const auto ping = map->best_route_ping(routes, id))
                pings.emplace(id, static_cast<std::int32_t>(*ping));
        }
        const auto took
            = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        LOG(debug, makeFormat("Getting FSs pings took %1% ms") % took.count());
        postToMainThread(this, [this, kind, run, pings = std::move(pings)] { onPingsDone(kind, run, pings); });
    });
}

void FsSelectionController::stopPingsLoop()
{
    if (!pingsRunning.exchange(false))
        return;
    if (pingsThread.joinable())
        pingsThread.join();
}

void FsSelectionController::onPingsDone(RunKind kind, std::uint64_t run, const FsListModel::Pings& pings)
{
    if (!pingsRunning.load() || run != currentRun || !serversModel)
        return;
    if (kind == RunKind::Estimate) {
        serversModel->applyEstimates(pings);
    } else {
        serversModel->updatePings(pings);
        serversFilterModel->setSortRole(FsListModel::RawPing);
        serversFilterModel->sort(0, Qt::AscendingOrder);
        serversFilterModel->invalidate();
    }
    Q_EMIT pingsApplied();
}
