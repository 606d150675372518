#pragma once

// The QML singleton `DnsOptimizer`: the resolver test, the ranking and the switch of the
// adapters' resolvers.
#include "support/qml/RecordingFake.h"

#include <QVariantList>
#include <QVariantMap>

namespace qmlfakes {

class FakeDnsOptimizer : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(QVariantMap currentServer READ currentServer NOTIFY currentServerChanged)
    Q_PROPERTY(bool optimizedServerInUse READ optimizedServerInUse NOTIFY optimizedServerInUseChanged)
    Q_PROPERTY(QVariantList servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(bool testRunning READ testRunning NOTIFY testRunningChanged)
    Q_PROPERTY(uint testTimestamp READ testTimestamp NOTIFY testTimestampChanged)
public:
    // Scoped, as the server record's: the screens name it DnsOptimizer.Status.Good.
    enum class Status { Unresponsive = 0, Poor = 1, Fair = 2, Good = 3, NotMeasured = 4 };
    Q_ENUM(Status)
    using RecordingFake::RecordingFake;

    bool available() const { return value<bool>("available", true); }
    QVariantMap currentServer() const { return value<QVariantMap>("currentServer"); }
    bool optimizedServerInUse() const { return value<bool>("optimizedServerInUse"); }
    QVariantList servers() const { return value<QVariantList>("servers"); }
    bool testRunning() const { return value<bool>("testRunning"); }
    uint testTimestamp() const { return value<uint>("testTimestamp"); }

    Q_INVOKABLE void recheckAvailability() { record(QStringLiteral("recheckAvailability"), {}); }
    Q_INVOKABLE bool resetWindowsDefault() { return answer<bool>(QStringLiteral("resetWindowsDefault"), {}, bool()); }
    Q_INVOKABLE bool setServer(int index)
    {
        return answer<bool>(QStringLiteral("setServer"), { QVariant::fromValue(index) }, bool());
    }
    Q_INVOKABLE bool startTest() { return answer<bool>(QStringLiteral("startTest"), {}, true); }
    Q_INVOKABLE void stopTest() { record(QStringLiteral("stopTest"), {}); }

Q_SIGNALS:
    void availableChanged();
    void currentServerChanged();
    void optimizedServerInUseChanged();
    void serversChanged();
    void testRunningChanged();
    void testTimestampChanged();
    void serverChanged(QString serverName, bool isFastest);
    void serverUnchanged(QString serverName, bool isFastest);
    void serverChangeError(QString serverName);
    void testFinished(bool success);
};

} // namespace qmlfakes
