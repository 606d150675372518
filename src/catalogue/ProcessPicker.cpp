#include "catalogue/ProcessPicker.h"

#include "app/log/Log.h"
#include "tweaks/processes/ProcessImagePath.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int processRefreshMs = 1000;

} // namespace

ProcessPicker::ProcessPicker(QObject* parent)
    : QObject(parent)
    , rows(new ProcessPickerModel(this))
    , proxy(new QSortFilterProxyModel(this))
{
    proxy->setSourceModel(rows);
    proxy->setFilterRole(Qt::DisplayRole);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(rows, &ProcessPickerModel::numSelectedProcessesChanged, this, &ProcessPicker::numSelectedProcessesChanged);
}

QString ProcessPicker::filter() const
{
    return proxy->filterRegularExpression().pattern();
}

void ProcessPicker::setFilter(QString text)
{
    if (text == filter())
        return;
    proxy->setFilterFixedString(text);
    Q_EMIT filterChanged();
}

void ProcessPicker::startMonitor(QStringList ignoreList)
{
    if (refreshTimer)
        return;
    ignoredPaths.clear();
    for (const QString& path : ignoreList)
        ignoredPaths.insert(path.toStdWString());
    rows->clear();
    seenPids.clear();
    refreshProcesses();
    refreshTimer = new QTimer(this);
    refreshTimer->setInterval(processRefreshMs);
    connect(refreshTimer, &QTimer::timeout, this, &ProcessPicker::refreshProcesses);
    refreshTimer->start();
}

void ProcessPicker::stopMonitor()
{
    if (!refreshTimer)
        return;
    refreshTimer->stop();
    refreshTimer->deleteLater();
    refreshTimer = nullptr;
}

void ProcessPicker::clear()
{
    rows->clear();
}

void ProcessPicker::refreshProcesses()
{
    std::vector<std::uint32_t> processIds;
    if (const int error = processSnapshot(processIds); error != 0) {
        LOG(error, makeFormat("[Processes] Getting running processes failed: %1%") % error);
        return;
    }
    const auto own = static_cast<std::uint32_t>(QCoreApplication::applicationPid());
    for (const std::uint32_t processId : processIds) {
        if (processId == own || !seenPids.insert(processId).second)
            continue;
        const std::wstring path = processImagePath(processId);
        if (path.empty()) {
            LOG(debug, makeFormat("[Processes] Ignoring process %1% because path is unknown") % processId);
            continue;
        }
        if (ignoredPaths.count(path))
            continue;
        rows->addProcess(processId, path);
    }
}

QStringList ProcessPicker::getSelectedProcesses() const
{
    QStringList paths;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row);
        if (rows->data(index, Qt::CheckStateRole).toBool())
            paths.append(rows->data(index, ProcessPickerModel::ExePath).toString());
    }
    return paths;
}

std::vector<ProcessPicker::SelectedProcess> ProcessPicker::selectedProcessesWithPid() const
{
    std::vector<SelectedProcess> selected;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row);
        if (rows->data(index, Qt::CheckStateRole).toBool())
            selected.push_back({ rows->data(index, ProcessPickerModel::ExePath).toString(),
                rows->data(index, ProcessPickerModel::FirstPid).toUInt() });
    }
    return selected;
}
