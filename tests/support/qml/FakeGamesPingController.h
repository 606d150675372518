#pragma once

// The QML singleton `GamesPingController`: "Ping for games" runs by continent or custom region,
// and the display model of the last result (the real model: a rebuild shows what the test answers
// for `getLastPingResult`, nothing by default).
#include "diagnostics/gamesping/PingForGamesModel.h"
#include "support/qml/RecordingFake.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace qmlfakes {

class FakeGamesPingController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(pingforgames::PingForGamesModel* pingForGamesModel READ pingForGamesModel CONSTANT)
    Q_PROPERTY(int numServers READ numServers NOTIFY numServersChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
public:
    using RecordingFake::RecordingFake;

    pingforgames::PingForGamesModel* pingForGamesModel() { return &model; }
    int numServers() const { return value<int>("numServers"); }
    int progress() const { return value<int>("progress"); }

    Q_INVOKABLE bool hasCustomRegions(int app_id)
    {
        return answer<bool>(QStringLiteral("hasCustomRegions"), { QVariant::fromValue(app_id) }, bool());
    }
    Q_INVOKABLE QJsonArray getContinents(int app_id)
    {
        return scriptArray(record(QStringLiteral("getContinents"), { QVariant::fromValue(app_id) }));
    }
    Q_INVOKABLE QJsonArray getCustomRegions(int app_id)
    {
        return scriptArray(record(QStringLiteral("getCustomRegions"), { QVariant::fromValue(app_id) }));
    }
    Q_INVOKABLE bool pingContinents(int app_id, const QStringList& continents)
    {
        return answer<bool>(
            QStringLiteral("pingContinents"), { QVariant::fromValue(app_id), QVariant::fromValue(continents) }, true);
    }
    Q_INVOKABLE bool pingCustomRegions(int app_id, const QList<int>& regions)
    {
        return answer<bool>(
            QStringLiteral("pingCustomRegions"), { QVariant::fromValue(app_id), QVariant::fromValue(regions) }, true);
    }
    Q_INVOKABLE void stop() { record(QStringLiteral("stop"), {}); }
    Q_INVOKABLE bool isRunning() { return answer<bool>(QStringLiteral("isRunning"), {}, false); }
    Q_INVOKABLE QJsonObject getLastPingResult()
    {
        const QVariant given = scriptValue(record(QStringLiteral("getLastPingResult"), {}));
        return given.canConvert<QVariantMap>() ? QJsonObject::fromVariantMap(given.toMap()) : QJsonObject();
    }

Q_SIGNALS:
    void numServersChanged(int value);
    void progressChanged(int value);
    void finished(QJsonObject result);

private:
    // A test answers with script objects and arrays; they arrive as maps and lists, or as script
    // values.
    static QVariant scriptValue(const QVariant& given)
    {
        return given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    }
    static QJsonArray scriptArray(const QVariant& given)
    {
        const QVariant value = scriptValue(given);
        return value.canConvert<QVariantList>() ? QJsonArray::fromVariantList(value.toList()) : QJsonArray();
    }

    pingforgames::PingForGamesModel model { [this] { return getLastPingResult(); }, this };
};

} // namespace qmlfakes
