// The process monitor: a scan of the running processes on the thread pool once a second, merged
// into the list on the GUI thread with each entry's optimised flag and live rates.
#include "shaper/TrafficShaperModel.h"

#include "app/log/Log.h"
#include "shaper/ShaperContext.h"
#include "shaper/TrafficShaper.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <set>

void TrafficShaperModel::startProcessMonitor()
{
    if (monitorTimer)
        return;
    scheduleProcessesCheck();
    monitorTimer = new QTimer(this);
    monitorTimer->setInterval(monitorInterval);
    connect(monitorTimer, &QTimer::timeout, this, &TrafficShaperModel::scheduleProcessesCheck);
    monitorTimer->start();
}

void TrafficShaperModel::stopProcessMonitor()
{
    if (!monitorTimer)
        return;
    scanInFlight = false;
    beginResetModel();
    monitorTimer->stop();
    monitorTimer->deleteLater();
    monitorTimer = nullptr;
    rows.clear();
    rowsById.clear();
    nameGroups.clear();
    setNumOptimized(0);
    endResetModel();
    loadRuleEntries();
}

void TrafficShaperModel::scheduleProcessesCheck()
{
    if (scanInFlight)
        return;
    auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    scanInFlight = true;
    auto future = QtConcurrent::run(
        [source = processes, engine = std::move(engine), own = ownPid] { return scanProcesses(*source, engine, own); });
    auto* watcher = new QFutureWatcher<ProcessesData>(this);
    connect(watcher, &QFutureWatcher<ProcessesData>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (monitorTimer) {
            try {
                const ProcessesData data = watcher->result();
                applyProcesses(data);
            } catch (const std::exception& error) {
                // The scan failed: the list stays as it is until the next one.
                LOG(error, makeFormat("[TrafficShaper] Process scan failed: %1%") % error.what());
            }
        }
        scanInFlight = false;
    });
    watcher->setFuture(future);
}

TrafficShaperModel::ProcessesData TrafficShaperModel::scanProcesses(
    const ShaperProcesses& processes, const std::shared_ptr<TrafficShaper>& engine, std::uint32_t ownPid)
{
    ProcessesData data;
    data.processes = processes.runningProcesses();
    for (const auto& [pid, process] : data.processes) {
        int rootPid = 0;
        const QString classId = engine->resolveClassId(static_cast<int>(pid), rootPid, data.processes);
        if (static_cast<std::uint32_t>(rootPid) == ownPid)
            continue;
        data.processClasses.insert(pid, { rootPid, classId });
        if (data.classInfos.contains(classId))
            continue;
        const QString name = processDisplayName(processes, classId, static_cast<std::uint32_t>(rootPid));
        if (!name.isEmpty())
            data.classInfos.insert(classId, { name, processFileName(classId), processIconUrl(classId) });
    }
    return data;
}

void TrafficShaperModel::applyProcesses(const ProcessesData& data)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    const qint64 now = nanoseconds();
    Totals totals;

    // Existing entries: ended processes leave; an entry without processes and rule goes.
    for (std::size_t row = 0; row < rows.size();) {
        auto& entry = *rows[row];
        const auto at = index(static_cast<int>(row));
        for (auto it = entry.pids.begin(); it != entry.pids.end();) {
            if (data.processes.contains(*it)) {
                ++it;
                continue;
            }
            it = entry.pids.erase(it);
            Q_EMIT dataChanged(at, at, { NumProcesses });
        }
        if (!entry.pids.isEmpty() || entry.rule.policy != ShapingPolicy::SecondaryPrio) {
            updateEntryStats(entry, at, now, totals);
            ++row;
            continue;
        }
        if (entry.optimized)
            setNumOptimized(optimizedCount - 1);
        beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
        rowsById.remove(entry.id);
        removeFromNameGroup(&entry);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
        endRemoveRows();
    }
    if (totals.download != totalDownload) {
        totalDownload = totals.download;
        Q_EMIT totDownloadSpeedChanged(totalDownload);
    }
    if (totals.upload != totalUpload) {
        totalUpload = totals.upload;
        Q_EMIT totUploadSpeedChanged(totalUpload);
    }

    // New programs.
    std::set<QString> newIds;
    for (auto it = data.processClasses.constBegin(); it != data.processClasses.constEnd(); ++it)
        if (data.classInfos.contains(it->classId) && !rowsById.contains(it->classId))
            newIds.insert(it->classId);
    const int firstNew = rowCount();
    const int added = static_cast<int>(newIds.size());
    if (added > 0)
        beginInsertRows({}, firstNew, firstNew + added - 1);
    int grownFirst = -1;
    int grownLast = -1;
    for (auto it = data.processClasses.constBegin(); it != data.processClasses.constEnd(); ++it) {
        const auto info = data.classInfos.constFind(it->classId);
        if (info == data.classInfos.constEnd())
            continue;
        const std::uint32_t pid = it.key();
        if (auto* entry = rowsById.value(it->classId)) {
            if (entry->pids.contains(pid))
                continue;
            entry->pids.append(pid);
            const int row = indexOfEntry(entry).row();
            if (row < firstNew) {
                grownFirst = grownFirst < 0 ? row : std::min(grownFirst, row);
                grownLast = std::max(grownLast, row);
            }
            continue;
        }
        auto entry = std::make_unique<ProcessEntry>();
        entry->id = it->classId;
        entry->name = info->name;
        entry->processName = info->processName;
        entry->icon = info->icon;
        entry->pids = { pid };
        if (const auto shapingClass = engine->getClass(it->classId)) {
            entry->optimized = shapingClass->optimized.load();
            entry->rule = shapingClass->rule();
        } else if (const auto stored = engine->getRule(it->classId)) {
            entry->rule = stored->rule;
        }
        rowsById.insert(entry->id, entry.get());
        rows.push_back(std::move(entry));
    }
    if (added > 0) {
        endInsertRows();
        int optimized = 0;
        for (int row = firstNew; row < rowCount(); ++row) {
            addToNameGroup(rows[static_cast<std::size_t>(row)].get());
            optimized += rows[static_cast<std::size_t>(row)]->optimized ? 1 : 0;
        }
        if (optimized != 0)
            setNumOptimized(optimizedCount + optimized);
    }
    if (grownFirst >= 0)
        Q_EMIT dataChanged(index(grownFirst), index(grownLast), { NumProcesses });
}

void TrafficShaperModel::updateEntryStats(ProcessEntry& entry, const QModelIndex& index, qint64 now, Totals& totals)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    const auto shapingClass = engine->getClass(entry.id);
    if (!shapingClass) {
        if (entry.optimized) {
            entry.optimized = false;
            Q_EMIT dataChanged(index, index, { Optimized });
            setNumOptimized(optimizedCount - 1);
        }
        return;
    }
    const bool optimized = shapingClass->optimized.load();
    if (optimized != entry.optimized) {
        entry.optimized = optimized;
        Q_EMIT dataChanged(index, index, { Optimized });
        setNumOptimized(optimizedCount + (optimized ? 1 : -1));
    }
    const auto [download, upload] = engine->classStats(shapingClass);
    if (download >= entry.lastDownloadBytes && upload >= entry.lastUploadBytes && entry.hasSample) {
        const qint64 milliseconds = (now - entry.sampleTime) / 1000000;
        // Two merges within a millisecond (a stop and a quick restart) give no rate.
        if (milliseconds > 0) {
            const quint64 downloadRate = (download - entry.lastDownloadBytes) * 8 / quint64(milliseconds);
            const quint64 uploadRate = (upload - entry.lastUploadBytes) * 8 / quint64(milliseconds);
            totals.download += downloadRate;
            totals.upload += uploadRate;
            QList<int> changed;
            if (downloadRate != entry.downloadSpeed) {
                entry.downloadSpeed = downloadRate;
                changed.append(DownloadSpeed);
            }
            if (uploadRate != entry.uploadSpeed) {
                entry.uploadSpeed = uploadRate;
                changed.append(UploadSpeed);
            }
            if (!changed.isEmpty())
                Q_EMIT dataChanged(index, index, changed);
        }
    }
    entry.lastDownloadBytes = download;
    entry.lastUploadBytes = upload;
    entry.sampleTime = now;
    entry.hasSample = true;
}
