#pragma once

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The rows of the process picker: one per executable, in the order found, each tickable through
// the check-state role. Rows are only added (addProcess) or all removed (clear). GUI thread.
class ProcessPickerModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(uint numSelected READ numSelected NOTIFY numSelectedProcessesChanged)
public:
    enum ModelRoles { ExePath = Qt::UserRole, Name, Process, FirstPid };
    Q_ENUM(ModelRoles)

    struct ProcessItem {
        QString exePath; // of the first process seen with this executable
        QString process; // that process's image name
        QString name; // the executable's product name; may be empty
        std::uint32_t firstPid = 0;
        bool ticked = false;
    };

    explicit ProcessPickerModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // display: "<name or process> (<process>)"; decoration: "image://icon/<exePath>"; check
    // state: the tick as a bool; the named roles; FirstPid (no role name) for native code.
    QVariant data(const QModelIndex& index, int role) const override;
    // Only the check-state role; true also when the tick did not change.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    uint numSelected() const { return selected; }

    // A row for the executable at `path` unless it has one (the first process wins).
    void addProcess(std::uint32_t processId, const std::wstring& path);
    // Every row and tick goes.
    void clear();

Q_SIGNALS:
    void numSelectedProcessesChanged(uint val);

private:
    std::vector<ProcessItem> rows;
    std::unordered_set<std::wstring> knownPaths;
    uint selected = 0;
};
