#pragma once

#include "app/services/LastSessionData.h"

#include <QString>

#include <cstdint>

class App;
class AppsRegistry;

// The summary of the last play session shown on the home page, kept across restarts as one
// compact JSON object in the setting "last_session_data". Name, icon and game flag always come
// from the current registry, never from the stored text. GUI thread.
class LastSessionData : public services::LastSessionData {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(int appId READ appId NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)
    Q_PROPERTY(QString appIcon READ appIcon NOTIFY appIconChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString connectionId READ connectionId NOTIFY connectionIdChanged)
    Q_PROPERTY(bool isGame READ isGame NOTIFY isGameChanged)
    Q_PROPERTY(int minPing READ minPing NOTIFY minPingChanged)
    Q_PROPERTY(int maxPing READ maxPing NOTIFY maxPingChanged)
    Q_PROPERTY(int avgPing READ avgPing NOTIFY avgPingChanged)
    Q_PROPERTY(int avgJitter READ avgJitter NOTIFY avgJitterChanged)
    Q_PROPERTY(int pktLossPerc READ pktLossPerc NOTIFY pktLossPercChanged)
public:
    // A figure the session did not measure (its loss; its pings when no ping was answered): the
    // home page shows it as unknown.
    static constexpr int NotMeasured = -1;

    explicit LastSessionData(QObject* parent);

    void load() override;
    void load(AppsRegistry* registry);
    void set(const SessionStats& session) override;
    void set(const SessionStats& session, AppsRegistry* registry);
    void keep(const SessionStats& session) override;
    void keep(const SessionStats& session, AppsRegistry* registry);
    void save() const;
    // The stored form: compact JSON, "{}" while there is no session.
    QByteArray storedText() const;

    // "1 day+" from 24 hours on, else [hh:]mm:ss.
    static QString formatSessionTime(std::int64_t seconds);

    bool available() const { return m_appId > 0; }
    int appId() const { return m_appId; }
    QString appName() const { return m_appName; }
    QString appIcon() const { return m_appIcon; }
    QString duration() const { return m_duration; }
    QString connectionId() const { return m_connectionId; }
    bool isGame() const { return m_isGame; }
    int minPing() const { return m_minPing; }
    int maxPing() const { return m_maxPing; }
    int avgPing() const { return m_avgPing; }
    int avgJitter() const { return m_avgJitter; }
    int pktLossPerc() const { return m_pktLossPerc; }

Q_SIGNALS:
    void changed();
    void recorded();
    void availableChanged(bool value);
    void appNameChanged(const QString& value);
    void appIconChanged(const QString& value);
    void durationChanged(const QString& value);
    void connectionIdChanged(const QString& value);
    void isGameChanged(bool value);
    void minPingChanged(int value);
    void maxPingChanged(int value);
    void avgPingChanged(int value);
    void avgJitterChanged(int value);
    void pktLossPercChanged(int value);

private:
    // The figures of a summary, as shown and stored.
    struct Figures {
        int appId = 0;
        QString connectionId;
        QString duration;
        int minPing = 0;
        int maxPing = 0;
        int avgPing = 0;
        int avgJitter = 0;
        int pktLossPerc = 0;
    };
    static Figures figuresOf(const SessionStats& session);
    static QByteArray textOf(const Figures& figures);
    Figures figures() const;
    // Stores the text; false (logged) when the store refused it.
    static bool store(const QByteArray& text, int appId);

    void setAppId(int id);
    void takeApp(const App& app);
    template <typename T, typename Signal> void assign(T& member, const T& value, Signal signal);

    int m_appId = 0;
    QString m_appName;
    QString m_appIcon;
    QString m_duration;
    QString m_connectionId;
    bool m_isGame = false;
    int m_minPing = 0;
    int m_maxPing = 0;
    int m_avgPing = 0;
    int m_avgJitter = 0;
    int m_pktLossPerc = 0;
};
