// The live connections tree: a row per app that stands for all its connections (one row each
// below it once there are several), the main (busiest) connection handed over on refresh and on
// close, the play session fed once per app and refresh, the satisfaction-survey decision, the
// destination text, and the flat view of one app's connections that keeps to its app's row while
// other apps come and go.
#include "support/ConnectionViewsFixture.h"
#include "support/LogKeeper.h"
#include "support/services/FakeRemoteSurveys.h"
#include "support/services/ServiceJournal.h"

#include "app/dialogs/ErrorInterface.h"
#include "monitoring/Socket.h"
#include "monitoring/views/AppConnectionsModel.h"
#include "monitoring/views/ConnectionsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimer>

namespace connectionviewstest {
namespace {

using Tester = QAbstractItemModelTester;
constexpr auto fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

QString cell(const QAbstractItemModel& model, int row, int column, const QModelIndex& parent = {})
{
    return model.index(row, column, parent).data().toString();
}

int connectionId(const QAbstractItemModel& model, int row, const QModelIndex& parent = {})
{
    return model.index(row, 0, parent).data(ConnectionsModel::Id).toInt();
}

class ConnectionsModelTest : public ConnectionViewsTest {
protected:
    App* game = nullptr;
    App* other = nullptr;
    void SetUp() override
    {
        ConnectionViewsTest::SetUp();
        game = makeApp(34, QStringLiteral("Game"));
        other = makeApp(35, QStringLiteral("Other"));
    }
};

TEST_F(ConnectionsModelTest, RowsFollowTheConnectionsOfEachApp)
{
    ConnectionsModel model;
    Tester tester(&model, fatal);
    QSignalSpy empty(&model, &ConnectionsModel::connectionsModelEmptyChanged);
    EXPECT_TRUE(model.connectionsModelEmpty());

    auto first = connection(1, game, 2);
    views.created(first);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.connectionsModelEmpty());
    EXPECT_EQ(empty.count(), 1);
    EXPECT_TRUE(first->is_top);
    const QModelIndex appRow = model.index(0, 0);
    EXPECT_EQ(model.rowCount(appRow), 0);
    EXPECT_EQ(appRow.data(ConnectionsModel::Connections).toInt(), 0);
    ASSERT_NE(model.findChild<QTimer*>(), nullptr) << "the refresh runs while there are rows";

    // A second connection: the app row stands for both, each has its row below it, and the
    // badge counts them.
    auto second = connection(2, game, 4);
    views.created(second);
    views.created(connection(3, other));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(appRow), 2);
    EXPECT_EQ(appRow.data(ConnectionsModel::Connections).toInt(), 2);
    EXPECT_TRUE(first->is_top);
    EXPECT_FALSE(second->is_top);
    EXPECT_EQ(connectionId(model, 0, appRow), 1);
    EXPECT_EQ(connectionId(model, 1, appRow), 2);
    EXPECT_EQ(connectionId(model, 0), 1) << "the app row opens its main connection's details";
    EXPECT_EQ(empty.count(), 1) << "only the first app row ends the empty state";

    // The Brevano servers are the bridges of the connections' routes, followed at each refresh.
    EXPECT_EQ(cell(model, 0, 1), "") << "no route yet";
    const auto routeThrough = [this](const std::shared_ptr<Connection>& of, std::uint32_t bridge) {
        auto socket = std::make_shared<Socket>();
        socket->connection = of->bridge_pool;
        socket->bridgeId = bridge;
        views.socketCreated(socket);
    };
    routeThrough(first, 1);
    routeThrough(second, 2);
    traffic(*first, 100);
    traffic(*second, 30);
    first->bytes_sent = 500;
    second->bytes_sent = 200;
    model.refresh();

    // The app row says what it stands for: both connections' servers and protocols, their bytes
    // and rates summed; the rows below it each their own.
    struct Case {
        int column;
        QString appRowText;
        QString firstText;
        QString secondText;
    };
    const Case cases[] = {
        { 0, "Game", "Game", "Game" },
        { 1, "Frankfurt #1, Frankfurt #2", "Frankfurt #1", "Frankfurt #2" },
        { 3, "TCP/UDP", "TCP", "UDP" },
        { 6, "?", "?", "?" },
        { 7, "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell(model, 0, c.column), c.appRowText) << c.column;
        EXPECT_EQ(cell(model, 0, c.column, appRow), c.firstText) << c.column;
        EXPECT_EQ(cell(model, 1, c.column, appRow), c.secondText) << c.column;
    }
    const auto figures = [&](int column, const QModelIndex& parent, int row) {
        const auto pair = model.index(row, column, parent).data().toList();
        return std::pair { pair.value(0).toULongLong(), pair.value(1).toLongLong() };
    };
    EXPECT_EQ(figures(4, {}, 0).first, 700u);
    EXPECT_EQ(figures(4, appRow, 1).first, 200u);
    EXPECT_EQ(figures(5, {}, 0).second, figures(5, appRow, 0).second + figures(5, appRow, 1).second);
    EXPECT_GT(figures(5, appRow, 1).second, 0);
    EXPECT_FALSE(model.index(0, 0).data(Qt::EditRole).isValid());
    EXPECT_EQ(appRow.data(ConnectionsModel::AppIcon).toString(), "image://appicon/34");
    EXPECT_EQ(appRow.data(ConnectionsModel::CountryCode).toString(), "DE");
    first->add_rtt_sample(42);
    EXPECT_EQ(cell(model, 0, 6), "42") << "the main connection's ping";
    EXPECT_EQ(model.roleNames().value(ConnectionsModel::NetworkInterfaces), "networkInterfaces");

    views.proxyStopped();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.connectionsModelEmpty());
    EXPECT_EQ(empty.count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(model.findChild<QTimer*>(), nullptr) << "no rows, no refresh";
}

TEST_F(ConnectionsModelTest, TheBusiestConnectionBecomesTheAppRowsMainOnRefresh)
{
    ConnectionsModel model;
    Tester tester(&model, fatal);
    auto a = connection(1, game);
    auto b = connection(2, game);
    auto c = connection(3, game);
    for (const auto& each : { a, b, c })
        views.created(each);

    // Equal rates (all 0, then all 100) never move the main connection.
    model.refresh();
    EXPECT_EQ(connectionId(model, 0), 1);
    for (const auto& each : { a, b, c })
        traffic(*each, 100);
    model.refresh();
    EXPECT_EQ(connectionId(model, 0), 1);

    traffic(*b, 100); // b's rate doubles
    QSignalSpy moved(&model, &QAbstractItemModel::rowsInserted);
    model.refresh();
    EXPECT_EQ(connectionId(model, 0), 2);
    EXPECT_TRUE(b->is_top);
    EXPECT_FALSE(a->is_top);
    const QModelIndex appRow = model.index(0, 0);
    ASSERT_EQ(model.rowCount(appRow), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(connectionId(model, row, appRow), row + 1) << "the connections' rows keep their order";
    EXPECT_EQ(moved.count(), 0);

    // A main connection that is not the first of its app: an earlier one that only draws level
    // does not take its place. Closing x promotes z over the idle y, which stays before it.
    auto x = connection(11, other);
    auto y = connection(12, other);
    auto z = connection(13, other);
    for (const auto& each : { x, y, z })
        views.created(each);
    traffic(*x, 300);
    traffic(*z, 100);
    model.refresh();
    views.closed(x);
    const QModelIndex otherRow = model.index(1, 0);
    ASSERT_EQ(connectionId(model, 1), 13);
    ASSERT_EQ(connectionId(model, 0, otherRow), 12);
    traffic(*y, 100);
    model.refresh();
    EXPECT_EQ(connectionId(model, 1), 13) << "equal rates never swap";
    EXPECT_TRUE(z->is_top);
    EXPECT_FALSE(y->is_top);
}

TEST_F(ConnectionsModelTest, ClosingTheMainConnectionPromotesTheBusiestOther)
{
    ConnectionsModel model;
    Tester tester(&model, fatal);
    auto a = connection(1, game);
    auto b = connection(2, game);
    auto c = connection(3, game);
    for (const auto& each : { a, b, c })
        views.created(each);
    traffic(*c, 500);
    traffic(*b, 100);
    model.refresh();
    ASSERT_EQ(connectionId(model, 0), 3) << "the busiest is the app row";
    views.closed(c);
    EXPECT_EQ(connectionId(model, 0), 2) << "b is busier than a";
    EXPECT_TRUE(b->is_top);
    EXPECT_FALSE(c->is_top);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    EXPECT_EQ(model.index(0, 0).data(ConnectionsModel::Connections).toInt(), 2);

    views.closed(connection(99, game)); // never held: ignored
    views.closed(a);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0) << "one connection left: the app row is its";
    EXPECT_EQ(model.index(0, 0).data(ConnectionsModel::Connections).toInt(), 0);
    EXPECT_EQ(connectionId(model, 0), 2);
    views.closed(b);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.connectionsModelEmpty());
}

TEST_F(ConnectionsModelTest, EachAppsSessionIsFedTheRoundTripsOfItsMainConnectionOnce)
{
    ConnectionsModel model;
    auto main = connection(1, game);
    auto side = connection(2, game);
    views.created(main);
    views.created(side);
    main->add_rtt_sample(30);
    side->add_rtt_sample(90);
    const auto periodsOf = [](const auto& record) -> std::uint64_t& {
        return static_cast<testsupport::StubBridgePool&>(*record->bridge_pool).periods;
    };
    periodsOf(main) = 2;
    periodsOf(side) = 5;
    game->connection_opened(0);

    model.refresh();
    EXPECT_FALSE(game->session_stats()) << "without a client runtime the session is not fed";

    views.client = std::make_shared<ClientBase>();
    model.refresh();
    model.refresh();
    ASSERT_TRUE(game->session_stats());
    const auto& stats = *game->session_stats();
    EXPECT_EQ(stats.avg_ping.count, 1u) << "one round trip, however many refreshes saw it";
    EXPECT_EQ(stats.avg_ping.sum, 30u);
    EXPECT_EQ(stats.max_ping, 30) << "the side connection's figures stay out";
    EXPECT_EQ(stats.connection_id, main->uuid);
    EXPECT_FALSE(main->uuid.isEmpty());
    EXPECT_EQ(stats.ping_periods, 2u) << "the periods of its round trips, one unanswered";

    main->add_rtt_sample(10);
    main->add_rtt_sample(20);
    side->add_rtt_sample(70);
    periodsOf(main) = 6;
    periodsOf(side) = 9;
    model.refresh();
    EXPECT_EQ(stats.avg_ping.count, 3u) << "the samples since the last refresh";
    EXPECT_EQ(stats.avg_ping.sum, 60u);
    EXPECT_EQ(stats.min_ping, 10);
    EXPECT_EQ(stats.ping_periods, 6u) << "the main connection's periods alone, each counted once";
}

// A session whose first round trip was slow (the client frozen a moment, a bridge still
// connecting) and every later one about 5 ms: its average ping is the mean of its round trips,
// not the mean of one running average per refresh, which counted that first sample again at
// every refresh (a minute of refreshes made 5 ms round trips read as 160 ms).
TEST_F(ConnectionsModelTest, TheSessionsAveragePingIsTheMeanOfItsRoundTrips)
{
    ConnectionsModel model;
    views.client = std::make_shared<ClientBase>();
    auto main = connection(1, game);
    views.created(main);
    game->connection_opened(0);
    main->add_rtt_sample(2000);
    model.refresh();
    for (int second = 1; second < 60; ++second) {
        main->add_rtt_sample(second % 2 ? 4 : 6);
        model.refresh();
        model.refresh(); // a refresh without a new sample changes nothing
    }
    ASSERT_TRUE(game->session_stats());
    const auto& stats = *game->session_stats();
    EXPECT_EQ(stats.avg_ping.count, 60u);
    EXPECT_EQ(stats.avg_ping.sum, 2000u + 59u * 5u - 1u) << "thirty 4s and twenty-nine 6s";
    EXPECT_EQ(stats.min_ping, 4);
    EXPECT_EQ(stats.max_ping, 2000);
}

TEST_F(ConnectionsModelTest, AClosedConnectionAsksForTheSurveyOnlyWhenEverythingHolds)
{
    testsupport::FakeRemoteSurveys surveys(nullptr, std::make_shared<testsupport::ServiceJournal>());
    surveys.csat.available = true;
    // Shortened from the service's seconds, yet longer than a moment: a survey comes after it.
    surveys.csat.delayMs = 100;
    auto* tool = makeApp(36, QStringLiteral("Tool"), QStringLiteral("Software"));

    struct Case {
        const char* name;
        App* app;
        bool launcher;
        bool child;
        bool withSurveys;
        bool available;
        int seconds;
        const char* line;
    };
    const Case cases[] = {
        { "child", game, false, true, true, true, 200, "[CSAT] skip: not top | \"Game\"" },
        { "launcher", game, true, false, true, true, 200, "[CSAT] skip: launcher | \"Game\"" },
        { "no surveys", game, false, false, false, true, 200, "[CSAT] skip: no remote_surveys" },
        { "consumed", game, false, false, true, false, 200,
            "[CSAT] skip: survey not available (cooldown or not fetched)" },
        { "category", tool, false, false, true, true, 200,
            "[CSAT] skip: category \"software\" not in QList(\"game\")" },
        { "short", game, false, false, true, true, 179, "[CSAT] skip: session 179 s < min 180 s" },
        { "long enough", game, false, false, true, true, 180,
            "[CSAT] scheduling for \"Game\" | delay_ms= 100 | session_s= 180" },
    };
    // Each decision is a debug line of the program's log, none a line of Qt's debug output (the
    // terminal's).
    testsupport::LogKeeper::install();
    static QStringList qtDebugLines;
    const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtDebugMsg && text.startsWith(QStringLiteral("[CSAT]")))
            qtDebugLines << text;
    });
    const auto csatLines = [] {
        QStringList lines;
        for (const auto& line : testsupport::LogKeeper::lines())
            if (line.rfind("4:[CSAT]", 0) == 0)
                lines << QString::fromStdString(line.substr(2));
        return lines;
    };
    QSignalSpy shown(ErrorInterface::instance(), &ErrorInterface::displayCsat);
    std::uint32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionsModel model;
        testsupport::LogKeeper::clear();
        shown.clear();
        views.surveys = c.withSurveys ? &surveys : nullptr;
        surveys.csat.available = c.available;
        if (c.child)
            views.created(connection(id++, c.app));
        auto closing = connection(id++, c.app, 4, "10.0.0.7", 3074, c.launcher);
        views.created(closing);
        closing->closed_at = closing->created_at + std::chrono::seconds(c.seconds);
        views.closed(closing);
        EXPECT_EQ(csatLines().join(QLatin1Char('|')).toStdString(), std::string(c.line));
        const bool scheduled = QString::fromLatin1(c.line).contains(QStringLiteral("scheduling"));
        views.proxyStopped();
        views.open.clear();

        // A close that asks for the survey after it, with the same delay: its survey comes after
        // any survey of the case's close, so once it is there, the case's would have been too.
        views.surveys = &surveys;
        surveys.csat.available = true;
        auto fence = connection(id++, game);
        views.created(fence);
        fence->closed_at = fence->created_at + std::chrono::seconds(180);
        views.closed(fence);
        // Every survey due has come, in whatever order a loaded machine's event loop gave them.
        QStringList expected = scheduled ? QStringList { closing->uuid, fence->uuid } : QStringList { fence->uuid };
        expected.sort();
        const auto surveyed = [&] {
            QStringList uuids;
            for (const auto& arguments : shown)
                uuids << arguments.at(0).toString();
            return uuids;
        };
        ASSERT_TRUE(testsupport::waitUntil([&] {
            const QStringList uuids = surveyed();
            return std::all_of(
                expected.begin(), expected.end(), [&](const QString& uuid) { return uuids.contains(uuid); });
        })) << surveyed().join(QLatin1Char(' ')).toStdString();
        QStringList came = surveyed();
        came.sort();
        EXPECT_EQ(came.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        if (scheduled) {
            const auto arguments = shown.first();
            EXPECT_EQ(arguments.at(1).toString(), "Game");
            EXPECT_EQ(arguments.at(2).toString(), "image://appicon/34");
            EXPECT_EQ(arguments.at(3).toInt(), 34);
            EXPECT_TRUE(arguments.at(4).toBool());
        }
        views.proxyStopped();
        views.open.clear();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(qtDebugLines, QStringList());
}

// The whole address, an IPv6 one bracketed: the table cuts it at its column's edge.
TEST_F(ConnectionsModelTest, TheDestinationNamesTheWholeAddress)
{
    struct Case {
        const char* remote;
        std::uint16_t port;
        const char* text;
    };
    const Case cases[] = {
        { "10.0.0.7", 27015, "Frankfurt\n10.0.0.7:27015" },
        { "::ffff:10.0.0.7", 27015, "Frankfurt\n10.0.0.7:27015" },
        { "2001:db8:aaaa:bbbb::1", 3074, "Frankfurt\n[2001:db8:aaaa:bbbb::1]:3074" },
        { "fd00::17", 3074, "Frankfurt\n[fd00::17]:3074" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionsModel::destinationText(*connection(1, game, 4, c.remote, c.port), "Frankfurt"),
            QString::fromLatin1(c.text))
            << c.remote;
}

TEST_F(ConnectionsModelTest, TheOverlayShowsAGameConnectionRatherThanTheLaunchers)
{
    ConnectionsModel model;
    EXPECT_EQ(ConnectionsModel::current(), &model);
    EXPECT_EQ(model.connectionForApp(34), nullptr);
    auto launcher = connection(1, game, 2, "10.0.0.7", 443, true);
    views.created(launcher);
    EXPECT_EQ(model.connectionForApp(34), launcher) << "nothing else yet";
    auto quiet = connection(2, game);
    auto busy = connection(3, game);
    views.created(quiet);
    views.created(busy);
    traffic(*launcher, 50);
    traffic(*busy, 10);
    model.refresh();
    ASSERT_EQ(connectionId(model, 0), 1) << "the launcher is the busiest";
    EXPECT_EQ(model.connectionForApp(34), busy);
}

// --- The flat view of one app's connections ---

TEST_F(ConnectionsModelTest, AppConnectionsKeepToTheirAppWhileOtherAppsComeAndGo)
{
    ConnectionsModel source;
    AppConnectionsModel flat;
    Tester sourceTester(&source, fatal);
    Tester flatTester(&flat, fatal);
    flat.setAppId(35);
    EXPECT_EQ(flat.rowCount(), 0) << "no source yet";
    flat.setConnectionsModel(&source);
    EXPECT_EQ(flat.columnCount(), 9);

    auto gameMain = connection(1, game);
    views.created(gameMain);
    auto otherMain = connection(2, other);
    views.created(otherMain);
    EXPECT_EQ(flat.rowCount(), 0) << "an app's one connection is its app's row";
    auto otherSecond = connection(3, other);
    views.created(otherSecond);
    ASSERT_EQ(flat.rowCount(), 2);
    EXPECT_EQ(flat.index(0, 0).data(ConnectionsModel::Id).toInt(), 2);
    EXPECT_EQ(flat.index(1, 0).data(ConnectionsModel::Id).toInt(), 3);

    // The first app's row goes: the other app's row moves up and the view stays with it.
    views.closed(gameMain);
    ASSERT_EQ(flat.rowCount(), 2);
    EXPECT_EQ(flat.index(1, 0).data(ConnectionsModel::Id).toInt(), 3);
    EXPECT_EQ(flat.index(1, 0).data(ConnectionsModel::AppId).toInt(), 35);

    // The app's second connection goes, then the app itself, then it comes back.
    views.closed(otherSecond);
    EXPECT_EQ(flat.rowCount(), 0);
    views.closed(otherMain);
    views.created(connection(4, game));
    views.created(connection(5, other));
    views.created(connection(6, other));
    ASSERT_EQ(flat.rowCount(), 2);
    EXPECT_EQ(flat.index(1, 0).data(ConnectionsModel::Id).toInt(), 6);

    // Figures of the app's connections reach the view, whichever is the main one.
    QSignalSpy changed(&flat, &QAbstractItemModel::dataChanged);
    traffic(*views.open.back(), 1);
    source.refresh();
    EXPECT_EQ(flat.index(0, 0).data(ConnectionsModel::Id).toInt(), 5) << "the rows keep their order";
    EXPECT_GE(changed.count(), 1);
    traffic(*views.open[1], 7);
    changed.clear();
    source.refresh();
    EXPECT_GE(changed.count(), 1);

    QSignalSpy reset(&flat, &QAbstractItemModel::modelReset);
    flat.setAppId(35);
    EXPECT_EQ(reset.count(), 0) << "the same app again reloads nothing";
    flat.resetAppId();
    EXPECT_EQ(flat.appId(), -1);
    EXPECT_EQ(flat.rowCount(), 0);

    ConnectionsModel another;
    flat.setConnectionsModel(&another);
    EXPECT_EQ(flat.connectionsModel(), &source) << "the source is set once";
    EXPECT_EQ(testsupport::LogKeeper::count("App connections: changing model not supported", 0), 1);
}

TEST_F(ConnectionsModelTest, AppConnectionsShowTheSameRowsWhicheverIsSetFirst)
{
    ConnectionsModel source;
    views.created(connection(1, game));
    views.created(connection(2, game));
    views.created(connection(3, game));
    AppConnectionsModel idFirst;
    idFirst.setAppId(34);
    idFirst.setConnectionsModel(&source);
    AppConnectionsModel modelFirst;
    modelFirst.setConnectionsModel(&source);
    modelFirst.setAppId(34);
    for (auto* flat : { &idFirst, &modelFirst }) {
        ASSERT_EQ(flat->rowCount(), 3);
        EXPECT_EQ(flat->index(2, 0).data(ConnectionsModel::Id).toInt(), 3);
    }
}

} // namespace
} // namespace connectionviewstest
