#include "routes/network/DnsServer.h"

DnsServer::DnsServer(QObject* parent)
    : QObject(parent)
{
    connect(this, &DnsServer::responseTimeMsChanged, this, &DnsServer::updateStatus, Qt::DirectConnection);
}

#define DNS_SERVER_SETTER(setter, member, signal)                                                                      \
    void DnsServer::setter(decltype(member) value)                                                                     \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        Q_EMIT signal(member);                                                                                         \
    }

DNS_SERVER_SETTER(setIndex, m_index, indexChanged)
DNS_SERVER_SETTER(setRank, m_rank, rankChanged)
DNS_SERVER_SETTER(setResponseTimeMs, m_responseTimeMs, responseTimeMsChanged)
DNS_SERVER_SETTER(setIsFastest, m_isFastest, isFastestChanged)
DNS_SERVER_SETTER(setStatus, m_status, statusChanged)
#undef DNS_SERVER_SETTER

void DnsServer::setName(const QString& value)
{
    if (m_name != value) {
        m_name = value;
        Q_EMIT nameChanged(m_name);
    }
}

void DnsServer::setPrimaryIp(const QString& value)
{
    if (m_primaryIp != value) {
        m_primaryIp = value;
        Q_EMIT primaryIpChanged(m_primaryIp);
    }
}

void DnsServer::setSecondaryIp(const QString& value)
{
    if (m_secondaryIp != value) {
        m_secondaryIp = value;
        Q_EMIT secondaryIpChanged(m_secondaryIp);
    }
}

void DnsServer::updateStatus()
{
    const int t = m_responseTimeMs;
    if (t == -1)
        setStatus(Status::NotMeasured);
    else if (t <= 50)
        setStatus(Status::Good);
    else if (t <= 100)
        setStatus(Status::Fair);
    else if (t <= 200)
        setStatus(Status::Poor);
    else
        setStatus(Status::Unresponsive);
}
