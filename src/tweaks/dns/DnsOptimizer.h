#pragma once

#include "capture/prefix/IpPrefixSet.h"
#include "diagnostics/dns/PublicResolvers.h"
#include "routes/network/DnsServer.h"
#include "tweaks/processes/DnsSettings.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class DiskStorage;
class DnsPinger;

// The DNS page of the PC boost area (a QML singleton of module `brevano`): measures how fast the
// public resolvers and the system's own DNS servers ("Windows") answer, ranks them, tells which
// pair the active adapters use now, switches every active adapter to a chosen pair and returns
// them to automatic DNS.
//
// A test (`startTest`) sends one query per distinct address every `sweepInterval` and ends after
// `testDuration`; an answer within `queryTimeout` counts for every entry with that address. The
// "Windows" entry is not queried while it names local servers (special-purpose addresses). The
// pair shown for "Windows" before a resolver was applied is kept in the settings, so it can be
// shown and applied again.
//
// Construction reads the system and changes nothing. Threads: GUI thread only; the pinger's
// answers, both timers and the posted result signals run there.
class DnsOptimizer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(DnsServer* currentServer READ currentServer NOTIFY currentServerChanged)
    Q_PROPERTY(QList<DnsServer*> servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(bool testRunning READ testRunning NOTIFY testRunningChanged)
    Q_PROPERTY(uint testTimestamp READ testTimestamp NOTIFY testTimestampChanged)
    Q_PROPERTY(bool optimizedServerInUse READ optimizedServerInUse NOTIFY optimizedServerInUseChanged)
public:
    // A server's status, as the screens name it (DnsOptimizer.Status.Good): the server record's.
    enum class Status {
        Unresponsive = int(DnsServer::Status::Unresponsive),
        Poor = int(DnsServer::Status::Poor),
        Fair = int(DnsServer::Status::Fair),
        Good = int(DnsServer::Status::Good),
        NotMeasured = int(DnsServer::Status::NotMeasured),
    };
    Q_ENUM(Status)

    static constexpr int unanswered = 201;
    static constexpr int notMeasured = -1;

    struct Options {
        // The settings; none: nothing saved.
        DiskStorage* storage = nullptr;
        // The adapters' DNS settings; none: this machine's.
        std::shared_ptr<DnsSystem> system;
        // The resolvers offered (public ones, so tests hand in their own).
        std::vector<PublicResolver> resolvers = publicResolvers();
        // Makes the pinger (a child of the optimizer); default: a DnsPinger.
        std::function<DnsPinger*(QObject* parent)> makePinger;
        // Empties the system's DNS cache after a change of servers.
        std::function<void()> flushDnsCache;
        // The name the test asks for: the service's own domain.
        QString queryName = QStringLiteral("www.brevano.invalid");
        std::chrono::milliseconds sweepInterval { 200 };
        std::chrono::milliseconds testDuration { 3000 };
        std::chrono::milliseconds queryTimeout { unanswered };
    };

    explicit DnsOptimizer(QObject* parent = nullptr);
    DnsOptimizer(Options options, QObject* parent);
    ~DnsOptimizer() override;

    bool available() const { return isAvailable; }
    DnsServer* currentServer() const { return current; }
    QList<DnsServer*> servers() const { return ranked; }
    bool testRunning() const { return running; }
    uint testTimestamp() const { return timestamp; }
    bool optimizedServerInUse() const { return inUse; }

    Q_INVOKABLE bool startTest();
    Q_INVOKABLE void stopTest();
    // Switches every active adapter to the entry's pair; the "Windows" entry means automatic DNS
    // (`resetWindowsDefault`). False only for an unknown index; the outcome follows on a later
    // turn: `serverChanged`, `serverUnchanged` or `serverChangeError`.
    Q_INVOKABLE bool setServer(int index);
    // Returns every active adapter to automatic DNS; reports as `setServer` does, for "Windows".
    Q_INVOKABLE bool resetWindowsDefault();
    Q_INVOKABLE void recheckAvailability();

    DnsServer* windowsServer() const { return windowsEntry; }

Q_SIGNALS:
    void availableChanged(bool value);
    void serversChanged(const QList<DnsServer*>& value);
    void testRunningChanged(bool value);
    void testTimestampChanged(uint value);
    void optimizedServerInUseChanged(bool value);
    void testFinished(bool success);
    void serverChanged(const QString& serverName, bool isFastest);
    void serverUnchanged(const QString& serverName, bool isFastest);
    void serverChangeError(const QString& serverName);
    void currentServerChanged(DnsServer* server);

private:
    struct DnsTestEntry {
        DnsServer* server = nullptr;
        int sent = 0;
        int replies = 0;
        int totalRttMs = 0;
    };

    void buildServerList();
    void refreshWindowsEntry();
    void checkLocalDns();
    void refreshCurrentServer();
    void setCurrentServer(DnsServer* server);
    void sendQuerySweep();
    void onDnsReply(const QHostAddress& dnsServer, bool hasIpRecords, int rtt);
    void finishTest();
    void endTest(bool success);
    void rankServers();
    void setRunning(bool value);
    void setInUse(bool value);
    // False when there is no store or it refused the pair; the two servers are stored together.
    [[nodiscard]] bool saveWindowsPair();
    void eraseWindowsPair();

    Options options;
    DnsSystem& system;
    bool isAvailable = true;
    QList<DnsServer*> ranked;
    bool running = false;
    uint timestamp = 0;
    bool inUse = false;
    DnsPinger* pinger = nullptr;
    std::vector<DnsTestEntry> entries;
    bool followsSystemDns = true;
    DnsServer* windowsEntry = nullptr;
    DnsServer* current = nullptr;
    IpPrefixSet specialRanges;
    bool windowsUsesLocalDns = false;
    QPointer<QTimer> sweepTimer;
    QPointer<QTimer> finishTimer;
};
