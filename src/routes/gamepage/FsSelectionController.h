#pragma once

#include "routes/gamepage/FsListModel.h"

#include <libbrevano/types.h>

#include <QJsonArray>
#include <QObject>
#include <QSortFilterProxyModel>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

class App;
class GamePageContext;
class NetworkMap;

// The final servers the user may pin for the current app, with their estimated pings, filtered
// by continent and name: the game page's `fsSelectionController`. GUI thread, except the ping
// worker.
//
// The ping worker: setServers and refreshEstimates start one std::thread that asks the network
// map, one server at a time, for the best route ping of each server. It works on what the GUI
// thread copied when it started (the snapshot, the app's route preferences, the ids), never on
// the App, so it cannot outlive what it reads. Its results come back through postToMainThread
// and are applied only when they belong to the run still current. stopPingsLoop joins it: reset,
// the page's logout handler and the destructor call it, so no worker outlives the session.
class FsSelectionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* servers READ servers CONSTANT)
    Q_PROPERTY(QString selectedContinent READ selectedContinent WRITE setSelectedContinent RESET resetSelectedContinent
            NOTIFY selectedContinentChanged)
    Q_PROPERTY(QString serversFilter READ serversFilter WRITE setServersFilter RESET resetServersFilter NOTIFY
            serversFilterChanged)
    Q_PROPERTY(QJsonArray continents READ continents NOTIFY continentsChanged)

public:
    // The filtered and sorted view QML shows.
    class ServersFilterModel : public QSortFilterProxyModel {
    public:
        using QSortFilterProxyModel::QSortFilterProxyModel;

        // A continent code; 0 removes the continent filter.
        void setContinent(BREVANO_CONTINENT continent);
        BREVANO_CONTINENT continent() const { return continentFilter; }
        // Case-insensitive part of the server name; empty removes the name filter.
        void setText(const QString& text);
        const QString& text() const { return textFilter; }

    protected:
        bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

    private:
        BREVANO_CONTINENT continentFilter = 0;
        QString textFilter;
    };

    // The app's values `NetworkMap::get_best_routes_for_app` would read, copied on the GUI thread:
    // the worker must not read the app, which the GUI thread changes.
    struct RouteQuery {
        bool preferLocalBridges = false;
        bool preferIpv6 = false;
        int routeCount = 0;
        std::pair<std::uint32_t, bool> target;

        static RouteQuery of(const App& app);
    };

    // The port the estimates are asked for.
    static constexpr std::uint16_t probePort = 50000;

    FsSelectionController(GamePageContext& context, QObject* parent);
    ~FsSelectionController() override;

    // Lists the app's final servers that the network map knows and starts estimating their pings;
    // false (and the earlier list kept) without an app or a network map.
    bool setServers(App* app, const std::vector<std::int32_t>& ids);
    // Empties the list and the continents, stops the worker.
    void reset();
    // Estimates, on the worker, the rows that have no ping yet (the network map completed a run);
    // rows with a ping are never re-estimated. Nothing without a list or a network map.
    void refreshEstimates(App* app);

    Q_INVOKABLE bool isContinentAvailable(const QString& code) const;
    Q_INVOKABLE void loadMockedData();

    QObject* servers() const { return serversFilterModel; }
    ServersFilterModel* filterModel() const { return serversFilterModel; }
    FsListModel* listModel() const { return serversModel; }
    QString selectedContinent() const;
    QString serversFilter() const { return serversFilterModel->text(); }
    QJsonArray continents() const { return continentList; }
    // A worker runs, or ran and was not stopped yet.
    bool isPinging() const { return pingsRunning.load(); }

    // Stops the worker and waits for it; its results are dropped. GUI thread.
    void stopPingsLoop();

    // Continent index 0..5 (NA, SA, EU, AS, AF, OC) and its code; other indexes give 0.
    static BREVANO_CONTINENT continentBit(int index);
    // The index of a continent code, or nothing for any other value (logged).
    static std::optional<int> continentIndexOf(BREVANO_CONTINENT continent);

public Q_SLOTS:
    void setSelectedContinent(const QString& code);
    void resetSelectedContinent();
    void setServersFilter(const QString& text);
    void resetServersFilter();

Q_SIGNALS:
    void selectedContinentChanged(const QString& code);
    void serversFilterChanged(const QString& text);
    void continentsChanged(const QJsonArray& continents);
    // A run of the worker ended and its results were applied.
    void pingsApplied();

private:
    enum class RunKind { Measure, Estimate };

    void installList(std::vector<FsListModel::Item> items);
    void updateContinents();
    void startPingsLoop(RunKind kind, std::shared_ptr<const NetworkMap> map, RouteQuery query,
        std::vector<libbrevano::FinalServerID> ids);
    void onPingsDone(RunKind kind, std::uint64_t run, const FsListModel::Pings& pings);

    GamePageContext& context;
    QJsonArray continentList;
    std::array<bool, 6> continentAvailable {};
    ServersFilterModel* serversFilterModel = nullptr;
    FsListModel* serversModel = nullptr;
    std::atomic<bool> pingsRunning { false };
    std::thread pingsThread;
    // Counts the runs, so that results posted by a run that was stopped are never applied to a
    // later list.
    std::uint64_t currentRun = 0;
};
