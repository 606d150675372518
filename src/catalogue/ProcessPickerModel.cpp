#include "catalogue/ProcessPickerModel.h"

#include "tweaks/processes/DesktopEntries.h"
#include "tweaks/processes/ProcessImageName.h"

ProcessPickerModel::ProcessPickerModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ProcessPickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant ProcessPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= rowCount())
        return {};
    const ProcessItem& item = rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("%1 (%2)").arg(item.name.isEmpty() ? item.process : item.name, item.process);
    case Qt::DecorationRole: return QStringLiteral("image://icon/") + item.exePath;
    case Qt::CheckStateRole: return item.ticked;
    case ExePath: return item.exePath;
    case Name: return item.name;
    case Process: return item.process;
    case FirstPid: return static_cast<uint>(item.firstPid);
    default: return {};
    }
}

bool ProcessPickerModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return false;
    ProcessItem& item = rows[static_cast<std::size_t>(index.row())];
    const bool ticked = value.toBool();
    if (ticked == item.ticked)
        return true;
    item.ticked = ticked;
    Q_EMIT dataChanged(index, index, { Qt::CheckStateRole });
    selected = ticked ? selected + 1 : selected - 1;
    Q_EMIT numSelectedProcessesChanged(selected);
    return true;
}

QHash<int, QByteArray> ProcessPickerModel::roleNames() const
{
    return {
        { Qt::DisplayRole, "display" },
        { Qt::DecorationRole, "decoration" },
        { Qt::CheckStateRole, "checkState" },
        { ExePath, "exePath" },
        { Name, "name" },
        { Process, "process" },
    };
}

void ProcessPickerModel::addProcess(std::uint32_t processId, const std::wstring& path)
{
    if (!knownPaths.insert(path).second)
        return;
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    ProcessItem item;
    item.exePath = QString::fromStdWString(path);
    item.process = QString::fromStdWString(processImageNameFast(processId));
    item.name = QString::fromStdWString(fileProductName(path));
    item.firstPid = processId;
    rows.push_back(std::move(item));
    endInsertRows();
}

void ProcessPickerModel::clear()
{
    beginResetModel();
    rows.clear();
    knownPaths.clear();
    selected = 0;
    Q_EMIT numSelectedProcessesChanged(0);
    endResetModel();
}
