#pragma once

#include <QObject>
#include <QString>

// One DNS server as the DNS optimizer offers it: its name and addresses, its place in the last
// ranking (`index`, what a choice of it names) and its rank among the servers that answered
// (`rank`, 0 for one that did not or was not asked), its mean answer time and the quality that
// time falls in. Made and changed by the optimizer (its parent); QML only reads. GUI thread.
class DnsServer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString primaryIp READ primaryIp NOTIFY primaryIpChanged)
    Q_PROPERTY(QString secondaryIp READ secondaryIp NOTIFY secondaryIpChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(int rank READ rank NOTIFY rankChanged)
    Q_PROPERTY(int responseTimeMs READ responseTimeMs NOTIFY responseTimeMsChanged)
    Q_PROPERTY(bool isFastest READ isFastest NOTIFY isFastestChanged)
public:
    enum class Status { Unresponsive = 0, Poor = 1, Fair = 2, Good = 3, NotMeasured = 4 };
    Q_ENUM(Status)

    explicit DnsServer(QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString primaryIp() const { return m_primaryIp; }
    QString secondaryIp() const { return m_secondaryIp; }
    Status status() const { return m_status; }
    int index() const { return m_index; }
    int rank() const { return m_rank; }
    int responseTimeMs() const { return m_responseTimeMs; }
    bool isFastest() const { return m_isFastest; }

    // Each stores the value and signals only when it differs.
    void setName(const QString& value);
    void setPrimaryIp(const QString& value);
    void setSecondaryIp(const QString& value);
    void setIndex(int value);
    void setRank(int value);
    // The status follows: -1 not measured, up to 50 good, up to 100 fair, up to 200 poor, else
    // unresponsive.
    void setResponseTimeMs(int value);
    void setIsFastest(bool value);
    void setStatus(Status value);

Q_SIGNALS:
    void nameChanged(const QString& value);
    void primaryIpChanged(const QString& value);
    void secondaryIpChanged(const QString& value);
    void statusChanged(DnsServer::Status value);
    void indexChanged(int value);
    void rankChanged(int value);
    void responseTimeMsChanged(int value);
    void isFastestChanged(bool value);

private:
    void updateStatus();

    QString m_name;
    QString m_primaryIp;
    QString m_secondaryIp;
    Status m_status = Status::Unresponsive;
    int m_index = -1;
    int m_rank = 0;
    int m_responseTimeMs = 201;
    bool m_isFastest = false;
};
