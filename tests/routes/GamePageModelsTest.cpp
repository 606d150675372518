// The game page's list models: the final servers with their pings, and the interfaces the route
// diagram can show. Both run under QAbstractItemModelTester.
#include "app/services/NetworkInterfacesModel.h"
#include "routes/gamepage/FsListModel.h"
#include "routes/gamepage/GamePageNetworkInterfacesModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

std::shared_ptr<const FinalServer> fsRecord(libbrevano::FinalServerID id, const char* name, BREVANO_CONTINENT continent)
{
    auto server = std::make_shared<FinalServer>();
    server->id = id;
    server->name = QString::fromLatin1(name);
    server->country_code = "IT";
    server->continent = continent;
    return server;
}

QVariant cell(const QAbstractItemModel& model, int row, int role)
{
    return model.data(model.index(row, 0), role);
}

class ListedInterface : public services::NetworkInterface {
public:
    ListedInterface(std::int32_t index, QString name, bool enabled, bool online)
        : number(index)
        , label(std::move(name))
        , enabled(enabled)
        , online(online)
    {
    }
    std::int32_t index() const override { return number; }
    QString name() const override { return label; }
    bool miEnabled() const override { return enabled; }
    bool hasOnlineAddress() const override { return online; }

private:
    std::int32_t number;
    QString label;
    bool enabled;
    bool online;
};

class ListedInterfaces : public services::NetworkInterfacesModel {
public:
    void startMonitoring() override { }
    void stopMonitoring() override { }
    void refresh() override { }
    bool interfacesApplied() const override { return true; }
    void setRoutePingAllowed(bool) override { }
    std::vector<std::shared_ptr<services::NetworkInterface>> miInterfaces() const override { return list; }

    std::vector<std::shared_ptr<services::NetworkInterface>> list;
};

} // namespace

// Each role of a row as QML reads it, for a ping not measured (0), a failed one (-1) and a
// measured one; rows outside the list and unknown roles give nothing.
TEST(FsListModel, RolesOfEachRow)
{
    FsListModel model(
        { { fsRecord(1, "Rome 1", 4), 0 }, { fsRecord(2, "Milan 2", 4), -1 }, { fsRecord(3, "Oslo", 4), 42 } },
        nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    struct Case {
        int row;
        QString ping;
        int rawPing;
        bool updateButton;
    };
    for (const Case& c : { Case { 0, "-", 0, true }, Case { 1, "-", -1, false }, Case { 2, "42", 42, false } }) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(cell(model, c.row, FsListModel::Ping).toString(), c.ping);
        EXPECT_EQ(cell(model, c.row, FsListModel::RawPing).toInt(), c.rawPing);
        EXPECT_EQ(cell(model, c.row, FsListModel::IsUpdatePingButton).toBool(), c.updateButton);
        EXPECT_EQ(cell(model, c.row, FsListModel::RawContinent).toInt(), 4);
        EXPECT_EQ(cell(model, c.row, FsListModel::CountryCode).toString(), "IT");
    }
    EXPECT_EQ(cell(model, 0, Qt::DisplayRole).toString(), "Rome 1");
    EXPECT_EQ(cell(model, 2, FsListModel::Id).toInt(), 3);
    EXPECT_FALSE(model.data(model.index(3, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(cell(model, 0, FsListModel::IsUpdatePingButton + 1).isValid());
    EXPECT_EQ(model.roleNames().value(FsListModel::RawContinent), "rawContinent");
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
}

// Measured pings overwrite any row the table names (also with 0) and announce a change of the
// ping role over all rows, even when the table names none.
TEST(FsListModel, UpdatePingsOverwritesNamedRows)
{
    FsListModel model({ { fsRecord(1, "a", 1), 30 }, { fsRecord(2, "b", 1), 0 } }, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &FsListModel::dataChanged);

    model.updatePings({ { 1, 0 }, { 2, 15 } });
    EXPECT_EQ(cell(model, 0, FsListModel::RawPing).toInt(), 0);
    EXPECT_EQ(cell(model, 1, FsListModel::RawPing).toInt(), 15);

    model.updatePings({ { 99, 7 } });
    ASSERT_EQ(changed.size(), 2);
    for (const auto& signal : changed) {
        EXPECT_EQ(signal.at(0).toModelIndex().row(), 0);
        EXPECT_EQ(signal.at(1).toModelIndex().row(), 1);
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int> { FsListModel::Ping });
    }
}

// Estimates fill only rows without a ping; a row with a ping is never re-estimated, and when
// every row has one the model is not reset.
TEST(FsListModel, EstimatesFillOnlyUnmeasuredRows)
{
    FsListModel model({ { fsRecord(1, "a", 1), 30 }, { fsRecord(2, "b", 1), 0 }, { fsRecord(3, "c", 1), 0 } }, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &FsListModel::modelReset);

    EXPECT_EQ(model.unmeasuredServers(), (std::vector<libbrevano::FinalServerID> { 2, 3 }));
    model.applyEstimates({ { 1, 5 }, { 2, 44 } }); // no estimate for 3
    EXPECT_EQ(cell(model, 0, FsListModel::RawPing).toInt(), 30);
    EXPECT_EQ(cell(model, 1, FsListModel::RawPing).toInt(), 44);
    EXPECT_EQ(cell(model, 2, FsListModel::RawPing).toInt(), 0);
    EXPECT_EQ(resets.size(), 1);

    FsListModel measured({ { fsRecord(1, "a", 1), 30 } }, nullptr);
    QSignalSpy noReset(&measured, &FsListModel::modelReset);
    measured.applyEstimates({ { 1, 5 } });
    EXPECT_EQ(cell(measured, 0, FsListModel::RawPing).toInt(), 30);
    EXPECT_EQ(noReset.size(), 0);
}

// "All" first, then only the interfaces switched on for multi-internet that are online; an
// interface that goes away keeps its row without a name until the next rebuild.
TEST(GamePageNetworkInterfacesModel, ActiveInterfacesAfterAll)
{
    ListedInterfaces source;
    auto wired = std::make_shared<ListedInterface>(2, "eth0", true, true);
    source.list = { wired, std::make_shared<ListedInterface>(3, "wlan0", true, false),
        std::make_shared<ListedInterface>(4, "usb0", false, true),
        std::make_shared<ListedInterface>(5, "eth1", true, true) };
    GamePageNetworkInterfacesModel model(source, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int name = GamePageNetworkInterfacesModel::ConnectionName;

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(model, 0, name).toString(), "All");
    EXPECT_EQ(cell(model, 1, name).toString(), "eth0");
    EXPECT_EQ(cell(model, 2, name).toString(), "eth1");
    EXPECT_FALSE(cell(model, 1, name - 1).isValid());
    EXPECT_FALSE(cell(model, 1, name + 1).isValid());
    EXPECT_FALSE(model.entryAt(3).has_value());
    EXPECT_FALSE(model.entryAt(-1).has_value());
    EXPECT_EQ(model.roleNames().value(name), "connectionName");

    source.list.erase(source.list.begin());
    wired.reset();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(cell(model, 1, name).isValid());

    Q_EMIT source.miInterfacesModelChanged({});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cell(model, 1, name).toString(), "eth1");

    source.list.clear();
    Q_EMIT source.miInterfacesModelChanged({});
    EXPECT_EQ(model.rowCount(), 1);
}
