#include "tweaks/dns/DnsOptimizer.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "diagnostics/pingers/DnsPinger.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {
const QString windowsEntryName = QStringLiteral("Windows");

bool isWindowsEntry(const DnsServer* server)
{
    return server->name() == windowsEntryName;
}
} // namespace

namespace {
DnsOptimizer::Options dnsOptionsWithDefaults(DnsOptimizer::Options options)
{
    if (!options.system)
        options.system = machineDns();
    if (!options.makePinger)
        options.makePinger = [](QObject* parent) { return new DnsPinger(parent); };
    if (!options.flushDnsCache)
        options.flushDnsCache = flushWindowsDnsCache;
    return options;
}
} // namespace

DnsOptimizer::DnsOptimizer(QObject* parent)
    : DnsOptimizer(Options {}, parent)
{
}

DnsOptimizer::DnsOptimizer(Options options, QObject* parent)
    : QObject(parent)
    , options(dnsOptionsWithDefaults(std::move(options)))
    , system(*this->options.system)
{
    pinger = this->options.makePinger(this);
    specialRanges.add_special_purpose_ranges(true);
    buildServerList();
    followsSystemDns = true;
    refreshCurrentServer();
    if (inUse && this->options.storage) {
        const QString primary = this->options.storage->dnsOptimizer.sysPrimaryDns.read().toString();
        if (!primary.isEmpty()) {
            windowsEntry->setPrimaryIp(primary);
            windowsEntry->setSecondaryIp(this->options.storage->dnsOptimizer.sysSecondaryDns.read().toString());
            checkLocalDns();
            followsSystemDns = false;
        }
    }
    recheckAvailability();
    pinger->checkIpRecords = true;
    connect(pinger, &DnsPinger::dnsReply, this, &DnsOptimizer::onDnsReply);
}

DnsOptimizer::~DnsOptimizer() = default;

void DnsOptimizer::buildServerList()
{
    for (const auto& row : options.resolvers) {
        auto* server = new DnsServer(this);
        server->setName(QString::fromUtf8(row.name));
        server->setPrimaryIp(QString::fromUtf8(row.primary));
        server->setSecondaryIp(QString::fromUtf8(row.secondary));
        entries.push_back({ server });
    }
    windowsEntry = new DnsServer(this);
    windowsEntry->setName(windowsEntryName);
    entries.push_back({ windowsEntry });
}

void DnsOptimizer::refreshWindowsEntry()
{
    const auto pair = systemDnsServers(system);
    if (!pair)
        return;
    windowsEntry->setPrimaryIp(QString::fromStdString(pair->first));
    windowsEntry->setSecondaryIp(QString::fromStdString(pair->second));
    checkLocalDns();
}

void DnsOptimizer::checkLocalDns()
{
    const auto local
        = [this](const QString& address) { return !address.isEmpty() && specialRanges.find(address.toStdString()); };
    windowsUsesLocalDns = local(windowsEntry->primaryIp()) || local(windowsEntry->secondaryIp());
    LOG(debug, makeFormat("[DNS] Windows uses local DNS servers: %1%") % (windowsUsesLocalDns ? 1 : 0));
}

void DnsOptimizer::refreshCurrentServer()
{
    DnsServer* match = nullptr;
    for (const auto& adapter : activeAdapters(system)) {
        const auto config = getInterfaceDnsConfig(adapter.guid, system);
        if (!config)
            continue;
        std::wstring primary, secondary;
        splitDnsServers(*config, primary, secondary);
        if (primary.empty() || secondary.empty())
            continue;
        const QString first = QString::fromStdWString(primary);
        const QString second = QString::fromStdWString(secondary);
        for (const auto& entry : entries)
            if (!isWindowsEntry(entry.server) && entry.server->primaryIp() == first
                && entry.server->secondaryIp() == second) {
                match = entry.server;
                break;
            }
        if (match)
            break;
    }
    setCurrentServer(match ? match : windowsEntry);
    setInUse(match != nullptr);
}

void DnsOptimizer::setCurrentServer(DnsServer* server)
{
    if (server == current)
        return;
    LOG(debug,
        makeFormat("[DNS] Current DNS: %1% (%2% / %3%)") % server->name().toStdString()
            % server->primaryIp().toStdString() % server->secondaryIp().toStdString());
    current = server;
    Q_EMIT currentServerChanged(current);
}

void DnsOptimizer::setRunning(bool value)
{
    if (running == value)
        return;
    running = value;
    Q_EMIT testRunningChanged(running);
}

void DnsOptimizer::setInUse(bool value)
{
    if (inUse == value)
        return;
    inUse = value;
    Q_EMIT optimizedServerInUseChanged(inUse);
}

void DnsOptimizer::recheckAvailability()
{
    const bool value = !activeAdapters(system).empty();
    if (value == isAvailable)
        return;
    isAvailable = value;
    Q_EMIT availableChanged(isAvailable);
}

bool DnsOptimizer::startTest()
{
    if (running)
        return false;
    LOG(info, "[DNS] Start test");
    for (auto& entry : entries)
        entry.sent = entry.replies = entry.totalRttMs = 0;
    if (followsSystemDns) {
        refreshWindowsEntry();
        refreshCurrentServer();
    } else {
        refreshCurrentServer();
        if (!inUse) {
            // The adapters left the resolver meanwhile: the saved pair no longer tells anything.
            eraseWindowsPair();
            followsSystemDns = true;
            refreshWindowsEntry();
            refreshCurrentServer();
        }
    }
    sweepTimer = new QTimer(this);
    connect(sweepTimer, &QTimer::timeout, this, &DnsOptimizer::sendQuerySweep);
    finishTimer = new QTimer(this);
    finishTimer->setSingleShot(true);
    connect(finishTimer, &QTimer::timeout, this, &DnsOptimizer::finishTest);
    sweepTimer->start(options.sweepInterval);
    finishTimer->start(options.testDuration);
    setRunning(true);
    sendQuerySweep();
    return true;
}

void DnsOptimizer::sendQuerySweep()
{
    pinger->queryName = options.queryName;
    QSet<QString> sweep;
    for (auto& entry : entries) {
        if (entry.server == windowsEntry && windowsUsesLocalDns)
            continue;
        const QString secondary = entry.server->secondaryIp();
        const QString target = secondary.isEmpty() || entry.sent % 2 == 0 ? entry.server->primaryIp() : secondary;
        QHostAddress address;
        if (!address.setAddress(target))
            continue;
        if (sweep.contains(target))
            continue;
        sweep.insert(target);
        pinger->ping(address, options.queryTimeout);
        ++entry.sent;
    }
}

void DnsOptimizer::onDnsReply(const QHostAddress& dnsServer, bool, int rtt)
{
    if (!running)
        return;
    const QString from = dnsServer.toString();
    for (auto& entry : entries)
        if (entry.server->primaryIp() == from || entry.server->secondaryIp() == from) {
            ++entry.replies;
            entry.totalRttMs += rtt;
        }
}

void DnsOptimizer::endTest(bool success)
{
    if (sweepTimer)
        sweepTimer->deleteLater();
    if (finishTimer)
        finishTimer->deleteLater();
    sweepTimer->stop();
    finishTimer->stop();
    setRunning(false);
    Q_EMIT testFinished(success);
}

void DnsOptimizer::finishTest()
{
    LOG(info, "[DNS] Test completed");
    rankServers();
    const auto now = static_cast<uint>(QDateTime::currentSecsSinceEpoch());
    if (now != timestamp) {
        timestamp = now;
        Q_EMIT testTimestampChanged(timestamp);
    }
    endTest(true);
}

void DnsOptimizer::stopTest()
{
    if (!running)
        return;
    LOG(info, "[DNS] Abort test");
    endTest(false);
}

void DnsOptimizer::rankServers()
{
    bool windowsDuplicated = false;
    QList<DnsServer*> list;
    for (const auto& entry : entries) {
        DnsServer* server = entry.server;
        if (server == windowsEntry && windowsUsesLocalDns)
            server->setResponseTimeMs(notMeasured);
        else
            server->setResponseTimeMs(entry.replies > 0 ? entry.totalRttMs / entry.replies : unanswered);
        if (server != windowsEntry && server->primaryIp() == windowsEntry->primaryIp()
            && server->secondaryIp() == windowsEntry->secondaryIp())
            windowsDuplicated = true;
        list.append(server);
    }
    // Measured times first, fastest first; then the unmeasured; the silent last. Among equal
    // times the server in use leads.
    const auto rank = [](const DnsServer* server) {
        const int t = server->responseTimeMs();
        return t == unanswered ? 2 : t == notMeasured ? 1 : 0;
    };
    std::stable_sort(list.begin(), list.end(), [&](const DnsServer* a, const DnsServer* b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (rank(a) == 0 && a->responseTimeMs() != b->responseTimeMs())
            return a->responseTimeMs() < b->responseTimeMs();
        return a == current && b != current;
    });
    // Only a server that answered has a rank: one that was silent, or never asked, has no time to
    // be ranked by, and numbering it would make the ranks of the timed ones start past 1.
    int answeredSoFar = 0;
    for (qsizetype position = 0; position < list.size();) {
        DnsServer* server = list[position];
        if (windowsDuplicated && server == windowsEntry && current != windowsEntry) {
            list.removeAt(position);
            continue;
        }
        const int time = server->responseTimeMs();
        const bool answered = time != unanswered && time != notMeasured;
        server->setIsFastest(position == 0 && answered);
        server->setIndex(static_cast<int>(position) + 1);
        server->setRank(answered ? ++answeredSoFar : 0);
        ++position;
    }
    if (current && current->index() >= 1 && current->index() <= list.size())
        list.removeAt(current->index() - 1);
    if (list != ranked) {
        ranked = list;
        Q_EMIT serversChanged(ranked);
    }
}

bool DnsOptimizer::saveWindowsPair()
{
    if (!options.storage)
        return false;
    // Half a pair would name servers the system never had together.
    auto& settings = options.storage->dnsOptimizer;
    return StorageSetting::writeTogether({ { &settings.sysPrimaryDns, windowsEntry->primaryIp() },
        { &settings.sysSecondaryDns, windowsEntry->secondaryIp() } });
}

void DnsOptimizer::eraseWindowsPair()
{
    if (!options.storage)
        return;
    // Bookkeeping: a pair left behind is only a stale memory of the system's servers.
    const bool primaryErased = options.storage->dnsOptimizer.sysPrimaryDns.erase();
    if (!options.storage->dnsOptimizer.sysSecondaryDns.erase() || !primaryErased)
        LOG(warning, "[DNS] The saved Windows DNS pair could not be erased");
}

bool DnsOptimizer::setServer(int index)
{
    const auto found = std::find_if(
        entries.begin(), entries.end(), [index](const DnsTestEntry& entry) { return entry.server->index() == index; });
    if (found == entries.end()) {
        LOG(error, makeFormat("[DNS] No server with index %1%") % index);
        return false;
    }
    DnsServer* server = found->server;
    LOG(info,
        makeFormat("[DNS] Set DNS servers to %1%,%2%") % server->primaryIp().toStdString()
            % server->secondaryIp().toStdString());
    if (server == current) {
        QTimer::singleShot(0, server, [this, server] { Q_EMIT serverUnchanged(server->name(), server->isFastest()); });
        return true;
    }
    // The system's own entry means automatic DNS, not its pair written as static servers.
    if (server == windowsEntry) {
        resetWindowsDefault();
        return true;
    }
    const auto report = [this, server](bool changed) {
        QTimer::singleShot(0, server, [this, server, changed] {
            if (changed)
                Q_EMIT serverChanged(server->name(), server->isFastest());
            else
                Q_EMIT serverChangeError(server->name());
        });
    };
    // Leaving the system's own servers: their pair, the only memory of them once the adapters
    // hold the chosen ones, is stored first, and a store that refuses it changes nothing.
    const bool leavingSystemDns = current == windowsEntry;
    if (leavingSystemDns && !saveWindowsPair()) {
        LOG(warning, "[DNS] The system's own servers could not be stored: the DNS servers stay as they are");
        report(false);
        return true;
    }
    bool changed = false;
    for (const auto& adapter : activeAdapters(system))
        changed = setInterfaceDnsServers(
                      adapter.guid, server->primaryIp().toStdWString(), server->secondaryIp().toStdWString(), system)
            || changed;
    if (changed) {
        if (leavingSystemDns)
            followsSystemDns = false;
        options.flushDnsCache();
    } else if (leavingSystemDns) {
        // The system still uses its own servers: no pair may say otherwise.
        eraseWindowsPair();
    }
    refreshCurrentServer();
    rankServers();
    report(changed);
    return true;
}

bool DnsOptimizer::resetWindowsDefault()
{
    // The outcome is reported on a later turn, as a switch's is: changed to "Windows", or an error.
    const auto report = [this](bool done) {
        DnsServer* server = windowsEntry;
        QTimer::singleShot(0, server, [this, server, done] {
            if (done)
                Q_EMIT serverChanged(server->name(), server->isFastest());
            else
                Q_EMIT serverChangeError(server->name());
        });
    };
    const auto adapters = activeAdapters(system);
    if (adapters.empty()) {
        LOG(error, "[DNS] No active IPv4 adapters found");
        report(false);
        return false;
    }
    bool accepted = false;
    for (const auto& adapter : adapters) {
        LOG(info, makeFormat("[DNS] Reset DNS servers of %1%") % adapter.adapterName);
        InterfaceDnsConfig automatic;
        automatic.automatic = true;
        accepted = setInterfaceDnsConfig(adapter.guid, automatic, system) || accepted;
    }
    if (!accepted) {
        LOG(error, "[DNS] Reset failed");
        report(false);
        return false;
    }
    options.flushDnsCache();
    eraseWindowsPair();
    followsSystemDns = true;
    refreshWindowsEntry();
    refreshCurrentServer();
    rankServers();
    report(true);
    return true;
}
