#include "diagnostics/tools/DnsTest.h"

#include "app/constants/PublicTargets.h"

#include "app/log/Log.h"
#include "diagnostics/dns/SystemDnsServers.h"
#include "diagnostics/pingers/DnsPinger.h"

#include <QJsonArray>
#include <QTimer>

#include <algorithm>

namespace {

DnsTest::Server publicServer(const PublicTargets::Resolver& resolver)
{
    DnsTest::Server s;
    s.description = resolver.description;
    s.address = QHostAddress(resolver.address);
    s.address2 = QHostAddress(resolver.address2);
    s.location = resolver.location;
    return s;
}

// RFC 1918 ranges and IPv6 unique local addresses; also the loopback net, where a resolver on
// this machine itself (a caching stub) listens.
bool isLocalResolver(const QHostAddress& address)
{
    static const std::pair<QHostAddress, int> nets[] = {
        { QHostAddress(QStringLiteral("10.0.0.0")), 8 },
        { QHostAddress(QStringLiteral("172.16.0.0")), 12 },
        { QHostAddress(QStringLiteral("192.168.0.0")), 16 },
        { QHostAddress(QStringLiteral("fc00::")), 7 },
    };
    if (address.isLoopback())
        return true;
    return std::any_of(std::begin(nets), std::end(nets), [&](const auto& net) { return address.isInSubnet(net); });
}

bool serves(const DnsTest::Server& s, const QHostAddress& address)
{
    return !address.isNull() && (s.address == address || s.address2 == address);
}

} // namespace

DnsTest::Targets DnsTest::Targets::system()
{
    Targets t;
    for (const PublicTargets::Resolver& resolver : PublicTargets::current().dnsTestResolvers)
        t.publicServers.push_back(publicServer(resolver));
    t.systemServers = [] { return systemDnsServers(); };
    return t;
}

DnsTest::DnsTest(const QString& domain, int runLengthMs, QObject* parent, Targets targets)
    : DiagnosticTest(parent)
    , pinger(new DnsPinger(this))
    , domain(domain)
    , targets(std::move(targets))
{
    setDuration(runLengthMs);
    pinger->checkIpRecords = true;
    pinger->port = this->targets.port;
    connect(pinger, &DnsPinger::dnsReply, this, &DnsTest::onDnsReply);
}

float DnsTest::averageRtt(const Server& server)
{
    const std::uint32_t replies = server.queriesSuccess + server.queriesError;
    return replies == 0 ? 0.0f : float(server.totalRtt) / float(replies);
}

void DnsTest::onStart()
{
    Log::info(QStringLiteral("Start DNS test (domain: %1)").arg(domain).toStdString());
    pinger->bindAddress = bindAddress();
    testResult = std::make_unique<Result>();
    testResult->servers = targets.publicServers;
    detectSystemDns();
    if (!systemServer) {
        Q_EMIT errorOccurred(tr("Cannot determine the system DNS servers"));
        return;
    }
    queryTimer = new QTimer(this);
    queryTimer->setInterval(sweepIntervalMs);
    connect(queryTimer, &QTimer::timeout, this, &DnsTest::sendQueries);
    connect(this, &DiagnosticTest::finished, queryTimer, &QTimer::stop);
    queryTimer->start();
    sendQueries();
    runBeforeDeadline(deadlineMarginMs, [this] {
        Log::debug("Waiting for remaining DNS replies...");
        queryTimer->stop();
    });
}

std::pair<DnsTest::Server, int> DnsTest::describeSystemServer(
    const QHostAddress& primary, const QHostAddress& secondary, const std::vector<Server>& publicServers)
{
    auto match = [&](const QHostAddress& address) {
        const auto it = std::find_if(
            publicServers.begin(), publicServers.end(), [&](const Server& s) { return serves(s, address); });
        return it == publicServers.end() ? -1 : int(it - publicServers.begin());
    };
    int found = match(primary);
    if (found < 0)
        found = match(secondary);
    Server system;
    system.address = primary;
    system.address2 = secondary;
    system.isSystemDns = true;
    if (isLocalResolver(primary)) {
        system.location = tr("Local Network");
        system.description = tr("Local DNS server");
    } else if (found >= 0) {
        system.description = publicServers[std::size_t(found)].description;
        system.location = publicServers[std::size_t(found)].location;
    } else {
        system.location = tr("Unknown");
    }
    return { system, found };
}

void DnsTest::detectSystemDns()
{
    const auto listed = targets.systemServers ? targets.systemServers() : std::nullopt;
    if (!listed)
        return;
    const QHostAddress primary(listed->first);
    if (primary.isNull())
        return;
    Log::info(QStringLiteral("System DNS servers: %1 - %2").arg(listed->first, listed->second).toStdString());
    auto [system, found] = describeSystemServer(primary, QHostAddress(listed->second), testResult->servers);
    systemServer = std::make_unique<Server>(system);
    if (found >= 0)
        testResult->servers[std::size_t(found)].isSystemDns = true;
    else
        testResult->servers.push_back(system);
}

void DnsTest::sendQueries()
{
    for (Server& s : testResult->servers) {
        const bool first = s.address2.isNull() || s.queriesSent % 2 == 0;
        pinger->ping(first ? s.address : s.address2, std::chrono::milliseconds(queryTimeoutMs));
        ++s.queriesSent;
    }
}

DnsTest::Server* DnsTest::findServer(const QHostAddress& address)
{
    for (Server& s : testResult->servers)
        if (serves(s, address))
            return &s;
    return nullptr;
}

void DnsTest::onDnsReply(const QHostAddress& dns_server, bool has_ip_records, int rtt)
{
    if (isStopped() || !testResult)
        return;
    Server* s = findServer(dns_server);
    if (!s)
        return;
    if (has_ip_records)
        ++s->queriesSuccess;
    else
        ++s->queriesError;
    s->totalRtt += std::uint32_t(std::max(rtt, 0));
}

DiagnosticTest::Result* DnsTest::result()
{
    if (!testResult)
        return nullptr;
    auto& servers = testResult->servers;
    // A resolver that never replied has no average: it ranks after every one that did.
    std::stable_sort(servers.begin(), servers.end(), [](const Server& a, const Server& b) {
        const bool aReplied = a.queriesSuccess + a.queriesError > 0;
        const bool bReplied = b.queriesSuccess + b.queriesError > 0;
        if (aReplied != bReplied)
            return aReplied;
        return averageRtt(a) < averageRtt(b);
    });
    const auto system = std::find_if(servers.begin(), servers.end(), [](const Server& s) { return s.isSystemDns; });
    testResult->systemDnsIndex = system == servers.end() ? -1 : int(system - servers.begin());
    if (system != servers.end() && system->queriesSuccess > 0)
        return testResult.get();
    Q_EMIT errorOccurred(tr("DNS resolution is not working, check your DNS configuration"));
    return nullptr;
}

QJsonObject DnsTest::Result::toJson() const
{
    QJsonArray list;
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const Server& s = servers[i];
        list.append(QJsonObject {
            { QStringLiteral("address"), s.address.isNull() ? QString() : s.address.toString() },
            { QStringLiteral("address2"), s.address2.isNull() ? QString() : s.address2.toString() },
            { QStringLiteral("description"), s.description },
            { QStringLiteral("location"), s.location },
            { QStringLiteral("isSystemDns"), int(i) == systemDnsIndex },
            { QStringLiteral("queriesSent"), qint64(s.queriesSent) },
            { QStringLiteral("queriesSuccess"), qint64(s.queriesSuccess) },
            { QStringLiteral("queriesError"), qint64(s.queriesError) },
            { QStringLiteral("rtt"), double(averageRtt(s)) },
        });
    }
    const int n = int(servers.size());
    const int i = systemDnsIndex;
    int score = 0;
    if (n == 1)
        score = 100;
    else if (i >= 0 && i < n && servers[std::size_t(i)].queriesSuccess > 0)
        score = 100 - (i * 50) / (n - 1);
    return QJsonObject {
        { QStringLiteral("servers"), list },
        { QStringLiteral("systemDnsSpeedPerc"), score },
        { QStringLiteral("systemDnsIndex"), i },
    };
}
