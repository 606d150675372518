#pragma once

// The QML singleton `GameRequestController`: the games library's request form.
#include "support/qml/RecordingFake.h"
#include <QAbstractItemModel>
#include <QStandardItemModel>
#include <QVariantList>

namespace qmlfakes {

// A process list with the real list's role names.
class ProcessList : public QStandardItemModel {
public:
    enum Roles { Name = Qt::UserRole + 1, Process };
    using QStandardItemModel::QStandardItemModel;
    QHash<int, QByteArray> roleNames() const override
    {
        return { { Qt::DecorationRole, "decoration" }, { Qt::CheckStateRole, "checkState" }, { Name, "name" },
            { Process, "process" } };
    }
};

class FakeGameRequestController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString filter READ filter WRITE setFilter RESET resetFilter NOTIFY filterChanged)
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(int numSelected READ numSelected NOTIFY numSelectedChanged)
public:
    enum Status { Success = 0, TooManyRequests = 1, OtherError = 2 };
    Q_ENUM(Status)
    using RecordingFake::RecordingFake;

    QString filter() const { return value<QString>("filter"); }
    QAbstractItemModel* model() const { return value<QAbstractItemModel*>("model"); }
    int numSelected() const { return value<int>("numSelected"); }

    // The running processes as the real list shows them, rows of "name", "process" and
    // "decoration"; ticking a row (its check state set to true or false) moves `numSelected`, as
    // the real list does.
    Q_INVOKABLE void fakeSetProcesses(const QVariantList& rows)
    {
        auto* list = new ProcessList(this);
        for (const auto& row : rows) {
            const auto values = row.toMap();
            auto* item = new QStandardItem;
            item->setData(values.value(QStringLiteral("decoration")), Qt::DecorationRole);
            item->setData(values.value(QStringLiteral("name")), ProcessList::Name);
            item->setData(values.value(QStringLiteral("process")), ProcessList::Process);
            item->setData(false, Qt::CheckStateRole);
            list->appendRow(item);
        }
        connect(list, &QAbstractItemModel::dataChanged, this, [this, list] {
            int ticked = 0;
            for (int row = 0; row < list->rowCount(); ++row)
                ticked += list->index(row, 0).data(Qt::CheckStateRole).toBool() ? 1 : 0;
            fakeSet(QStringLiteral("numSelected"), ticked);
        });
        fakeSet(QStringLiteral("model"), QVariant::fromValue(static_cast<QAbstractItemModel*>(list)));
        fakeSet(QStringLiteral("numSelected"), 0);
    }

    Q_INVOKABLE void startMonitor() { record(QStringLiteral("startMonitor"), {}); }
    Q_INVOKABLE void stopMonitor() { record(QStringLiteral("stopMonitor"), {}); }
    Q_INVOKABLE void clear() { record(QStringLiteral("clear"), {}); }
    Q_INVOKABLE bool requestOfficialGame(QString official_name, QString official_website,
        QString regional_block_info = QString(), bool withProcesses = true)
    {
        return answer<bool>(QStringLiteral("requestOfficialGame"),
            { QVariant::fromValue(official_name), QVariant::fromValue(official_website),
                QVariant::fromValue(regional_block_info), withProcesses },
            true);
    }
    Q_INVOKABLE bool requestPrivateServer(QString official_name, QString private_server_name,
        QString private_server_website, QString regional_block_info = QString())
    {
        return answer<bool>(QStringLiteral("requestPrivateServer"),
            { QVariant::fromValue(official_name), QVariant::fromValue(private_server_name),
                QVariant::fromValue(private_server_website), QVariant::fromValue(regional_block_info) },
            true);
    }

public Q_SLOTS:
    void setFilter(QString val) { store("filter", QVariant::fromValue(val)); }
    void resetFilter()
    {
        record(QStringLiteral("resetFilter"));
        forget("filter");
    }

Q_SIGNALS:
    void filterChanged(QString value);
    void requestCompleted(Status status, QString error);
    void numSelectedChanged(int val);
};

} // namespace qmlfakes
