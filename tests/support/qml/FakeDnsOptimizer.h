#pragma once

// The QML singleton `DnsOptimizer`: the resolver test, the ranking and the switch of the
// adapters' resolvers. A test gives the servers as records ("name", "primaryIp", "secondaryIp",
// "index", "rank", "responseTimeMs", "status", "isFastest") through `fakeServers` and
// `fakeCurrentServer`; the screens see server objects, as from the real one.
#include "routes/network/DnsServer.h"
#include "support/qml/RecordingFake.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace qmlfakes {

class FakeDnsOptimizer : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(DnsServer* currentServer READ currentServer NOTIFY currentServerChanged)
    Q_PROPERTY(bool optimizedServerInUse READ optimizedServerInUse NOTIFY optimizedServerInUseChanged)
    Q_PROPERTY(QList<DnsServer*> servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(bool testRunning READ testRunning NOTIFY testRunningChanged)
    Q_PROPERTY(uint testTimestamp READ testTimestamp NOTIFY testTimestampChanged)
    Q_PROPERTY(QVariantList fakeServers READ fakeServers NOTIFY fakeServersChanged)
    Q_PROPERTY(QVariantMap fakeCurrentServer READ fakeCurrentServer NOTIFY fakeCurrentServerChanged)
public:
    // Scoped, as the server record's: the screens name it DnsOptimizer.Status.Good.
    enum class Status { Unresponsive = 0, Poor = 1, Fair = 2, Good = 3, NotMeasured = 4 };
    Q_ENUM(Status)

    explicit FakeDnsOptimizer(QObject* parent = nullptr)
        : RecordingFake(parent)
    {
        connect(this, &FakeDnsOptimizer::fakeServersChanged, this, [this] {
            rebuild(ranked, fakeServers());
            Q_EMIT serversChanged(ranked);
        });
        connect(this, &FakeDnsOptimizer::fakeCurrentServerChanged, this, [this] {
            const QVariantMap given = fakeCurrentServer();
            rebuild(current, given.isEmpty() ? QVariantList() : QVariantList { given });
            Q_EMIT currentServerChanged(currentServer());
        });
    }

    bool available() const { return value<bool>("available", true); }
    DnsServer* currentServer() const { return current.isEmpty() ? nullptr : current.first(); }
    bool optimizedServerInUse() const { return value<bool>("optimizedServerInUse"); }
    QList<DnsServer*> servers() const { return ranked; }
    bool testRunning() const { return value<bool>("testRunning"); }
    uint testTimestamp() const { return value<uint>("testTimestamp"); }
    QVariantList fakeServers() const { return value<QVariantList>("fakeServers"); }
    QVariantMap fakeCurrentServer() const { return value<QVariantMap>("fakeCurrentServer"); }

    Q_INVOKABLE void recheckAvailability() { record(QStringLiteral("recheckAvailability"), {}); }
    Q_INVOKABLE bool resetWindowsDefault() { return answer<bool>(QStringLiteral("resetWindowsDefault"), {}, bool()); }
    Q_INVOKABLE bool setServer(int index)
    {
        return answer<bool>(QStringLiteral("setServer"), { QVariant::fromValue(index) }, bool());
    }
    Q_INVOKABLE bool startTest() { return answer<bool>(QStringLiteral("startTest"), {}, true); }
    Q_INVOKABLE void stopTest() { record(QStringLiteral("stopTest"), {}); }

Q_SIGNALS:
    void availableChanged(bool value);
    void currentServerChanged(DnsServer* server);
    void optimizedServerInUseChanged(bool value);
    void serversChanged(QList<DnsServer*> value);
    void testRunningChanged(bool value);
    void testTimestampChanged(uint value);
    void serverChanged(QString serverName, bool isFastest);
    void serverUnchanged(QString serverName, bool isFastest);
    void serverChangeError(QString serverName);
    void testFinished(bool success);
    void fakeServersChanged();
    void fakeCurrentServerChanged();

private:
    // The objects for these records; the earlier ones go once the screens let go of them.
    void rebuild(QList<DnsServer*>& objects, const QVariantList& records)
    {
        for (DnsServer* old : objects)
            old->deleteLater();
        objects.clear();
        for (const QVariant& entry : records) {
            const QVariantMap fields = entry.toMap();
            auto* server = new DnsServer(this);
            server->setName(fields.value(QStringLiteral("name")).toString());
            server->setPrimaryIp(fields.value(QStringLiteral("primaryIp")).toString());
            server->setSecondaryIp(fields.value(QStringLiteral("secondaryIp")).toString());
            server->setIndex(fields.value(QStringLiteral("index"), -1).toInt());
            server->setRank(fields.value(QStringLiteral("rank"), 0).toInt());
            server->setResponseTimeMs(fields.value(QStringLiteral("responseTimeMs"), 201).toInt());
            if (fields.contains(QStringLiteral("status")))
                server->setStatus(static_cast<DnsServer::Status>(fields.value(QStringLiteral("status")).toInt()));
            server->setIsFastest(fields.value(QStringLiteral("isFastest")).toBool());
            objects.append(server);
        }
    }

    QList<DnsServer*> ranked;
    QList<DnsServer*> current; // none or one
};

} // namespace qmlfakes
