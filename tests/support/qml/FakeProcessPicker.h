#pragma once

// The QML singleton `ProcessPicker`: the running programs of the add-app drawer.
#include "support/qml/RecordingFake.h"
#include <QAbstractItemModel>
#include <QStringList>

namespace qmlfakes {

class FakeProcessPicker : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(uint numSelected READ numSelected NOTIFY numSelectedProcessesChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
public:
    using RecordingFake::RecordingFake;

    QAbstractItemModel* model() const { return value<QAbstractItemModel*>("model"); }
    uint numSelected() const { return value<uint>("numSelected"); }
    QString filter() const { return value<QString>("filter"); }

    Q_INVOKABLE void startMonitor(QStringList ignoreList = {})
    {
        record(QStringLiteral("startMonitor"), { QVariant::fromValue(ignoreList) });
    }
    Q_INVOKABLE void stopMonitor() { record(QStringLiteral("stopMonitor"), {}); }
    Q_INVOKABLE QStringList getSelectedProcesses()
    {
        return answer<QStringList>(QStringLiteral("getSelectedProcesses"), {}, QStringList());
    }
    Q_INVOKABLE void clear() { record(QStringLiteral("clear"), {}); }
    void setFilter(QString value) { store("filter", QVariant::fromValue(value)); }

Q_SIGNALS:
    void numSelectedProcessesChanged(uint val);
    void filterChanged();
};

} // namespace qmlfakes
