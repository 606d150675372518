#pragma once

// The QML singleton `GamesPingController`: "Ping for games" runs by continent or custom region,
// and the display model of the last result.
#include "support/qml/RecordingFake.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonObject>

namespace qmlfakes {

class FakeGamesPingController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* pingForGamesModel READ pingForGamesModel CONSTANT)
public:
    using RecordingFake::RecordingFake;

    QAbstractItemModel* pingForGamesModel() const { return value<QAbstractItemModel*>("pingForGamesModel"); }

    Q_INVOKABLE QJsonArray getContinents(int appId)
    {
        return answer<QJsonArray>(QStringLiteral("getContinents"), { QVariant::fromValue(appId) }, QJsonArray());
    }
    Q_INVOKABLE QJsonArray getCustomRegions(int appId)
    {
        return answer<QJsonArray>(QStringLiteral("getCustomRegions"), { QVariant::fromValue(appId) }, QJsonArray());
    }
    Q_INVOKABLE QJsonObject getLastPingResult()
    {
        return answer<QJsonObject>(QStringLiteral("getLastPingResult"), {}, QJsonObject());
    }
    Q_INVOKABLE bool hasCustomRegions(int appId)
    {
        return answer<bool>(QStringLiteral("hasCustomRegions"), { QVariant::fromValue(appId) }, bool());
    }
    Q_INVOKABLE bool pingContinents(int appId, QJsonArray continents)
    {
        return answer<bool>(
            QStringLiteral("pingContinents"), { QVariant::fromValue(appId), QVariant::fromValue(continents) }, true);
    }
    Q_INVOKABLE bool pingCustomRegions(int appId, QJsonArray regions)
    {
        return answer<bool>(
            QStringLiteral("pingCustomRegions"), { QVariant::fromValue(appId), QVariant::fromValue(regions) }, true);
    }
    Q_INVOKABLE void stop() { record(QStringLiteral("stop"), {}); }

Q_SIGNALS:
    void finished(QJsonObject result);
};

} // namespace qmlfakes
