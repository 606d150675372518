#pragma once

#include "app/storage/AppsTable.h"
#include "app/storage/DivertDriver.h"
#include "app/storage/EarlySettings.h"
#include "app/storage/IconsTable.h"
#include "app/storage/Settings.h"
#include "app/storage/StorageSetting.h"

#include <QDir>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <mutex>
#include <vector>

class QThread;
struct LanguageEntry;

// The client's settings store: every setting in one SQLite file, "storage.db" in the app-data
// folder. One store per process, a child of the application object; only one can be open at a
// time, as its main connection has Qt's default connection name. It is the program's one door
// to the file: the settings, and the tables "apps" (per-game preferences) and "icons" (the icon
// cache's rows) through `apps` and `icons`; code outside src/app/storage runs no statement of
// its own (the storage_door lint gate checks it). Every write says whether the file took it.
//
// Threads: usable from any thread. Qt lets a SQL connection be used only by the thread that
// opened it, so each thread gets its own connection to the file, cloned from the one init opened
// and closed when that thread finishes; every statement on any of them runs under `mutex`.
// The store must outlive every thread's use of it.
class DiskStorage : public QObject {
    Q_OBJECT
public:
    using Setting = StorageSetting;
    using ValueType = StorageValueType;

    // Builds every setting with its default; touches no file.
    explicit DiskStorage(QObject* parent = nullptr);
    ~DiskStorage() override;

    // Opens folder/storage.db (created when missing) and attaches every setting in catalogue
    // order. On failure returns false with the reason in errorText; settings after the failing
    // one stay unattached. A file that is not a database fails here, before anything is written.
    bool init(const QDir& folder, QString& errorText);

    // The catalogue rows in declaration order.
    const std::vector<SettingDeclaration>& settings() const { return declarations; }

    // The UI language chosen in user.language; the default language when empty or unsupported.
    const LanguageEntry& language() const;

    // Turns the cache off for the saved credentials (and their withdrawal), so they are always
    // read from the file.
    void stopCachingCredentials();

    // Serialises every statement on every connection of this store. Not recursive: code that
    // holds it must not call a setting's operations.
    std::mutex mutex;

    // Runs work(QSqlDatabase&) with the calling thread's connection while holding `mutex`;
    // returns what work returns. For the storage layer's own tables, and for tests that set a
    // file up.
    template <typename Work> decltype(auto) withDatabase(Work&& work)
    {
        std::lock_guard lock(mutex);
        QSqlDatabase db = database();
        return work(db);
    }

    UserSettings user;
    GeneralSettings general;
    RoutesSettings routes;
    TunnelKickSettings tunnelKick;
    FpsBoostSettings fpsBoost;
    TrafficShaperSettings trafficShaper;
    RamOptimizerSettings ramOptimizer;
    DnsOptimizerSettings dnsOptimizer;
    ReplicationSettings replication;
    SysMonitorSettings sysMonitor;
    InternetDiagnosticSettings internetDiagnostic;
    PacketRedirectionSettings packetRedirection;
    StateSettings state;
    IspContractSettings ispContract;
    CommunityServersSettings communityServers;
    SignInSettings signIn;

    AppsTable apps { *this };
    IconsTable icons { *this };

private:
    // A setting's statements run on the connection itself (they hold `mutex` already).
    friend class StorageSetting;
    // The early readers open the file read-only before the store does.
    friend bool earlysettings::hasStore(const QString& folder);
    friend bool earlysettings::enableHighDpi(const QString& folder);

    // The store's file in `folder`. Private, so that the compiler refuses its path outside the
    // storage layer, where a write could reach the file past the store.
    static QString storeFile(const QString& folder);

    // The calling thread's connection (opened on first use). Call with `mutex` held, and let the
    // queries go before releasing it. Private, so that no code outside the storage layer takes
    // the store's connection; withDatabase hands it to the storage layer's own tables.
    QSqlDatabase database();

    std::vector<SettingDeclaration> declareSettings();
    void checkTable(const QString& table, ValueType type);
    void dropConnection(QThread* thread);

    std::vector<SettingDeclaration> declarations;
    const int serial;
    // Under `mutex`: the thread that opened the main connection, and every other thread's clone.
    QThread* mainThread = nullptr;
    QString mainConnection;
    QHash<QThread*, QString> clones;
    int cloneCount = 0;
};

// The redirection driver the settings ask for. `method2` names it; with "auto" the remote
// configuration's "win_default_method" does (pass it, empty when there is no remote
// configuration or no such value); NetFilter when neither names a driver.
DivertDriver configuredRedirectionDriver(DiskStorage& store, const QString& remoteDefaultMethod);
