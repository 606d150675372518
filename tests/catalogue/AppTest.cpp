// One app record on its own: enabling, route counts, the route-choice switches with their
// signals in order, the background-ping registration, the pinned server's availability, play
// sessions with their statistics, and the quality-measurement check.
#include "support/CatalogueFixture.h"
#include "support/RouteAnswers.h"

#include "catalogue/Overwatch.h"

#include <QSignalSpy>

namespace cataloguetest {
namespace {

using namespace std::chrono_literals;
using testsupport::LogKeeper;
using testsupport::waitUntil;

// The group comes from the hundreds of the id: 101 gets alias "fs-101" and group "g1", 301 gets
// "g3". Ids that share their hundreds therefore share a group.
std::shared_ptr<const FinalServer> server(int id, BREVANO_CONTINENT continent, bool ipv6 = false)
{
    auto s = std::make_shared<FinalServer>();
    s->id = id;
    s->name = QStringLiteral("server %1").arg(id);
    s->alias = "fs-" + std::to_string(id);
    s->group = "g" + std::to_string(id / 100);
    s->continent = continent;
    s->supports_ipv6 = ipv6;
    return s;
}

// Apps are built by make() from the members below, so a test changes descriptor or timing before
// it calls make(). The map, the pinged continent and routes are asked again at each query and may
// change while an app lives.
class AppTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // The map holds 101, 301 and 501 and lacks 999, which tests use as the unknown server. The
        // route question returns the fixture's routes member at the moment it is asked, so
        // assigning routes changes the answer without a new map. 301 is the one server with IPv6.
        context.map = std::make_shared<NetworkMap>(
            std::vector { server(101, BREVANO_CONTINENT_EUROPE), server(301, BREVANO_CONTINENT_NORTH_AMERICA, true),
                server(501, BREVANO_CONTINENT_ASIA) },
            [this](auto...) { return routes; }, NetworkMap::PingQuestions {}, testsupport::bridgeTable({ 1 }));
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->supports_tcp = record->supports_udp = record->routes_configurable = true;
        descriptor.record = record;
        descriptor.id = 34;
        descriptor.name = QStringLiteral("Game");
        // The id stands here twice on purpose: the app keeps its own list as given and takes from
        // the regions only the ids it does not hold yet.
        descriptor.finalServerIds = { 101, 101 };
        // Region 2 names server 999, which the map lacks, and datacenter 7, which the table lacks,
        // so that construction meets both kinds of unknown id.
        descriptor.regions = { { 1, QStringLiteral("Europe"), BREVANO_CONTINENT_EUROPE, { 101 }, { 1 } },
            { 2, QStringLiteral("North America"), BREVANO_CONTINENT_NORTH_AMERICA, { 301, 999 }, { 7 } } };
    }

    // The app is neither enabled nor given a route choice here. Tests that look at what
    // destruction does, or that build one app per case, delete it themselves.
    App* make(std::optional<ProxyRuleSet> rules = std::nullopt)
    {
        auto* app = new App(descriptor, datacenters, std::move(rules), &owner, timing);
        return app;
    }

    // Gives how many enabled choices currently hold the continent in the context's filter. The
    // filter counts by index, so the continent value is converted first.
    int uses(BREVANO_CONTINENT continent) { return context.filter->use_count(continentIndex(continent)); }

    QObject owner;
    App::Timing timing;
    AppDescriptor descriptor;
    // The table knows datacenter 1 alone. It is shared by the apps, the community servers and the
    // factory of a test.
    std::shared_ptr<DatacenterTable> datacenters = [] {
        auto table = std::make_shared<DatacenterTable>();
        auto dc = std::make_shared<Datacenter>();
        dc->id = 1;
        (*table)[1] = dc;
        return table;
    }();
    libbrevano::BestInitialRoutesByInterface routes;
};

TEST_F(AppTest, ConstructionMergesFinalServersRegionsAndDatacenters)
{
    auto* app = make();
    // The own list 101, 101 stays as it is, region 1 adds nothing new, and region 2 appends 301
    // and 999. An id the map lacks is kept in this list, though it gets no entry among the
    // region's servers.
    EXPECT_EQ(app->m_final_server_ids, (std::vector<std::int32_t> { 101, 101, 301, 999 }));
    // The flag comes from 301, which is reached through region 2 alone; the app's own server 101
    // has no IPv6.
    EXPECT_TRUE(app->m_any_fs_supports_ipv6);
    ASSERT_EQ(app->m_regions.size(), 2u);
    EXPECT_TRUE(app->has_regions());
    EXPECT_EQ(app->m_regions[0]->datacenters.size(), 1u);
    // A region none of whose datacenters is known is still listed; unknown servers are left out.
    EXPECT_TRUE(app->m_regions[1]->datacenters.empty());
    EXPECT_EQ(app->m_regions[1]->final_servers.size(), 1u);
    EXPECT_EQ(LogKeeper::count("[App] Datacenter not found: 7", 0), 1);
    // No region and region 0 both mean the default region, so callers need not tell a missing id
    // from a zero one.
    EXPECT_EQ(app->find_region(std::nullopt), App::defaultRegion());
    EXPECT_EQ(app->find_region(0), app->find_region(std::nullopt));
}

TEST_F(AppTest, EnableNeedsAFinalServerAndSignalsEachChangeOnce)
{
    auto* app = make();
    SignalLog log(app);
    // Without a chosen server enabling fails before anything changes: no signal, no count in the
    // filter, just the log line.
    EXPECT_FALSE(app->enable());
    EXPECT_FALSE(app->is_enabled());
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(LogKeeper::count("[App #34] Will not be enabled because FS is undefined", 0), 1);

    EXPECT_TRUE(app->switch_to_static_fs(101));
    EXPECT_TRUE(app->enable());
    EXPECT_TRUE(app->enable());
    // Choosing the server signals first, and the second enable() succeeds without a signal. The
    // continent is counted once as well; counting it twice would leave a use behind after a single
    // disable().
    EXPECT_EQ(log.take(), (std::vector<std::string> { "static 101", "method 2", "enabled" }));
    EXPECT_EQ(uses(BREVANO_CONTINENT_EUROPE), 1);

    // A switch while enabled gives the counts back and registers the new continent.
    EXPECT_TRUE(app->switch_to_static_fs(101));
    // The repeated choice of 101 just before succeeds silently, so the log below holds the signals
    // of this switch alone. The method is signalled again although it was 2 already.
    EXPECT_TRUE(app->switch_to_static_fs(301));
    EXPECT_EQ(log.take(), (std::vector<std::string> { "static 301", "method 2" }));
    EXPECT_EQ(uses(BREVANO_CONTINENT_EUROPE), 0);
    EXPECT_EQ(uses(BREVANO_CONTINENT_NORTH_AMERICA), 1);

    EXPECT_TRUE(app->disable());
    // Disabling twice is accepted like enabling twice: one signal, and the count is given back
    // once.
    EXPECT_TRUE(app->disable());
    EXPECT_EQ(log.take(), (std::vector<std::string> { "disabled" }));
    EXPECT_EQ(uses(BREVANO_CONTINENT_NORTH_AMERICA), 0);

    // Disabling left the choice of 301 in place, so the app can be enabled again without a new
    // switch. It is then deleted while enabled, to show that the destructor gives back what
    // disable() would have.
    EXPECT_TRUE(app->enable());
    delete app;
    EXPECT_EQ(uses(BREVANO_CONTINENT_NORTH_AMERICA), 0) << "destruction gives the counts back";
}

TEST_F(AppTest, RouteCountsAreCheckedAndSignalOnlyRealChanges)
{
    // One row sets the counts for TCP connections or for UDP connections. The rows run in order on
    // a single app, so the signals expected of a row depend on the counts the accepted rows before
    // it left; moving a row changes what others must expect.
    struct Case {
        bool tcpConnections;
        int tcp, udp;
        bool accepted;
        std::vector<std::string> signals;
    };
    // The two counts must not be negative and must add up to 1 to 4: 0+0, 3+2 and 5+0 are refused,
    // and so is -1+2 although its sum is 1. A refused pair signals nothing. An accepted pair
    // signals just the count that differs: from 2+2 to 2+1 gives the udp signal alone, and 4+0 a
    // second time gives none.
    const std::vector<Case> cases {
        { true, 0, 0, false, {} },
        { true, 3, 2, false, {} },
        { true, -1, 2, false, {} },
        { true, 5, 0, false, {} },
        { true, 4, 0, true, { "tcp_for_tcp 4" } },
        { true, 4, 0, true, {} },
        { true, 2, 2, true, { "tcp_for_tcp 2", "udp_for_tcp 2" } },
        { true, 2, 1, true, { "udp_for_tcp 1" } },
        { false, 0, 4, true, { "udp_for_udp 4" } },
        { false, 1, 0, true, { "tcp_for_udp 1", "udp_for_udp 0" } },
    };
    auto* app = make();
    SignalLog log(app);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tcpConnections << " " << c.tcp << "+" << c.udp);
        const bool accepted = c.tcpConnections ? app->set_tcp_connection_routes(c.tcp, c.udp)
                                               : app->set_udp_connection_routes(c.tcp, c.udp);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(log.take(), c.signals);
    }
    // The last accepted rows left 2+1 routes for TCP connections and 1+0 for UDP connections; the
    // larger total, 3, is the maximum.
    EXPECT_EQ(app->max_routes(), 3);
    BridgeCounts none;
    // The first argument is the IP protocol number: 6 is TCP, 17 is UDP and 1 is ICMP, which gets
    // no routes. The pair gives the tcp count first, then the udp count.
    EXPECT_EQ(app->routes_for_connection(6, none), std::make_pair(std::uint8_t(2), std::uint8_t(1)));
    EXPECT_EQ(app->routes_for_connection(17, none), std::make_pair(std::uint8_t(1), std::uint8_t(0)));
    EXPECT_EQ(app->routes_for_connection(1, none), std::make_pair(std::uint8_t(0), std::uint8_t(0)));
    // The rule sets a tcp count alone, as its presence says. It takes the place of the app's own 1
    // for UDP connections, giving 2+0.
    BridgeCounts rule;
    rule.presence = BridgeCounts::Tcp;
    rule.tcp = 2;
    EXPECT_EQ(app->routes_for_connection(17, rule), std::make_pair(std::uint8_t(2), std::uint8_t(0)));
}

TEST_F(AppTest, RouteChoiceSwitchesEmitTheirSignalsInOrder)
{
    // The community server's final server 501 is in the map but in none of the app's own lists.
    auto entry = std::make_shared<libbrevano::CommunityServerEntry>();
    entry->id = 77;
    entry->name = "Community";
    entry->final_servers
        = { std::make_shared<libbrevano::CommunityFinalServer>(libbrevano::CommunityFinalServer { 501 }) };

    using Step = std::function<void(App*)>;
    // The before steps run ahead of the signal log, so signals lists what the tested step alone
    // emits. The method is the app's state afterwards, which also shows that a refused or repeated
    // choice leaves the old one standing.
    struct Case {
        const char* name;
        std::vector<Step> before;
        Step step;
        std::vector<std::string> signals;
        int method;
    };
    const auto staticFs = [](int id) { return Step([id](App* a) { EXPECT_TRUE(a->switch_to_static_fs(id)); }); };
    const auto continent
        = [](BREVANO_CONTINENT c) { return Step([c](App* a) { EXPECT_TRUE(a->switch_to_dynamic_fs_continent(c)); }); };
    // The expected result is a parameter because an unknown id is refused, while 0 is accepted
    // even when there is nothing to clear.
    const auto community = [](CommunityServerID id, bool expected = true) {
        return Step([id, expected](App* a) { EXPECT_EQ(a->change_community_server(id), expected); });
    };
    // The methods seen here are 0 for no choice, 1 for an automatic one by continent or region, 2
    // for a pinned server and 3 for a community server. Clearing the community server falls back
    // to 1, not to 0. The signal that names the choice comes before the method's. A reset signals
    // method 0 even when nothing was chosen, then "disabled" if the app was enabled, and
    // "reset_done" last.
    const std::vector<Case> cases {
        { "same static server", { staticFs(101) }, staticFs(101), {}, 2 },
        { "continent", {}, continent(BREVANO_CONTINENT_ASIA), { "continent 8", "method 1" }, 1 },
        { "same continent", { continent(8) }, continent(8), {}, 1 },
        { "continent again leaves a community server", { community(77) }, continent(0), { "continent 0", "method 1" },
            1 },
        { "community server", { staticFs(101) }, community(77), { "community 77 Community", "method 3" }, 3 },
        { "no community server to clear", {}, community(0), {}, 0 },
        { "clearing the community server", { community(77) }, community(0), { "community 0 ", "method 1" }, 1 },
        { "unknown community server", { staticFs(101) }, community(78, false), {}, 2 },
        { "region", {}, [](App* a) { EXPECT_TRUE(a->select_region(2)); }, { "region 2", "method 1" }, 1 },
        { "unknown region", { staticFs(101) }, [](App* a) { EXPECT_FALSE(a->select_region(99)); }, {}, 2 },
        { "reset without a choice", {}, [](App* a) { EXPECT_TRUE(a->reset()); }, { "method 0", "reset_done" }, 0 },
        { "reset of an enabled app", { staticFs(101), [](App* a) { EXPECT_TRUE(a->enable()); } },
            [](App* a) { EXPECT_TRUE(a->reset()); }, { "method 0", "disabled", "reset_done" }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an app and a community server of its own, so unlike the route counts
        // these rows do not depend on one another.
        auto* app = make();
        ProxyRuleSet none;
        app->add_community_server(std::make_shared<CommunityServer>(*entry), none, datacenters);
        for (const auto& step : c.before)
            step(app);
        SignalLog log(app);
        c.step(app);
        EXPECT_EQ(log.take(), c.signals);
        EXPECT_EQ(app->route_selection_method(), c.method);
        delete app;
    }
    // The count covers the whole loop; one case asks for region 99, and it logs once.
    EXPECT_EQ(LogKeeper::count("Trying to set an unknown region: 99", 0), 1);
}

TEST_F(AppTest, ContinentsAndAvailabilityFollowTheNetworkMap)
{
    auto* app = make();
    EXPECT_TRUE(app->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_ASIA));
    ContinentFlags asia;
    asia.add(BREVANO_CONTINENT_ASIA);
    // With regions, an automatic choice without a region covers all the app's servers.
    ContinentFlags all;
    all.add(BREVANO_CONTINENT_EUROPE);
    all.add(BREVANO_CONTINENT_NORTH_AMERICA);
    // Asia was chosen, yet the answer is Europe and North America: the continents of 101 and 301.
    // Server 999 adds nothing because the map cannot tell its continent.
    EXPECT_EQ(app->selected_continents(), all);
    EXPECT_EQ(app->final_server_continents(BREVANO_CONTINENT_EUROPE).flags[2], true);
    EXPECT_FALSE(app->final_server_continents(BREVANO_CONTINENT_EUROPE).flags[1]);

    // Without regions the chosen continent itself is the answer, even though the app's own servers
    // are all in Europe. The descriptor is changed before the second app is made.
    descriptor.regions.clear();
    auto* plain = make();
    EXPECT_TRUE(plain->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_ASIA));
    EXPECT_EQ(plain->selected_continents(), asia);

    // The pinned server: unknown, not pinged yet, no route, a route.
    EXPECT_TRUE(plain->switch_to_static_fs(999));
    // A server the map lacks counts as unavailable at once, whichever continent was pinged.
    EXPECT_TRUE(plain->is_static_fs_unavailable());
    EXPECT_TRUE(plain->switch_to_static_fs(101));
    // Server 101 is in Europe, so with only Asia pinged nothing is known about it yet, and it must
    // not be reported as unavailable. Once Europe is pinged, the empty routes do mean that no
    // route exists.
    context.pinged = BREVANO_CONTINENT_ASIA;
    EXPECT_FALSE(plain->is_static_fs_unavailable());
    context.pinged = BREVANO_CONTINENT_EUROPE;
    EXPECT_TRUE(plain->is_static_fs_unavailable());
    routes = testsupport::routeAnswer({ { 0, 9 }, { 1, 1 } });
    EXPECT_FALSE(plain->is_static_fs_unavailable());

    // The app asks the context for the map each time. With the map gone it answers with no
    // continents and no available server, instead of its last result.
    context.map.reset();
    EXPECT_FALSE(plain->selected_continents().any());
    EXPECT_FALSE(plain->has_fs_available());
}

// The server to name when no server of the app's choice has a route: the pinned one, or the first
// of the automatic region that the map holds; none while a route exists, while the choice's
// continent has not been pinged, for a server the map lacks, and without a choice.
// Continents that heard no bridge stand for a whole service gone only to a game all of whose
// continents they hold (a game that names none plays on all six): a measurement of Europe alone
// says nothing of a game in North America.
TEST(ContinentFlagsTest, HoldsEveryContinentOfAnotherOrAllForNone)
{
    const auto of = [](std::initializer_list<BREVANO_CONTINENT> continents) {
        ContinentFlags flags;
        for (const auto continent : continents)
            flags.add(continent);
        return flags;
    };
    // An empty set on the right stands for every continent, so Europe alone does not hold it and
    // the full set does. An empty set on the left is simply empty and does not hold Europe.
    const struct {
        ContinentFlags held, other;
        bool holds;
    } rows[] = {
        { of({ BREVANO_CONTINENT_EUROPE }), of({ BREVANO_CONTINENT_EUROPE }), true },
        { of({ BREVANO_CONTINENT_EUROPE, BREVANO_CONTINENT_ASIA }), of({ BREVANO_CONTINENT_EUROPE }), true },
        { of({ BREVANO_CONTINENT_EUROPE }), of({ BREVANO_CONTINENT_NORTH_AMERICA }), false },
        { of({ BREVANO_CONTINENT_EUROPE }), of({ BREVANO_CONTINENT_EUROPE, BREVANO_CONTINENT_ASIA }), false },
        { of({ BREVANO_CONTINENT_EUROPE }), ContinentFlags {}, false },
        { ContinentFlags::all(), ContinentFlags {}, true },
        { ContinentFlags {}, of({ BREVANO_CONTINENT_EUROPE }), false },
    };
    // The pointer difference is the row's index, printed when a row fails because the rows have no
    // names.
    for (const auto& row : rows)
        EXPECT_EQ(row.held.holds(row.other), row.holds) << &row - rows;
}

TEST_F(AppTest, AChoiceWithoutARouteNamesItsFirstServerTheMapHolds)
{
    const auto none = libbrevano::BestInitialRoutesByInterface();
    const auto some = testsupport::routeAnswer({ { 0, 9 }, { 1, 1 } });
    struct Case {
        const char* name;
        std::function<void(App*)> choose;
        BREVANO_CONTINENT pinged;
        bool routed;
        int named; // 0: none
    };
    // Each "0" row lacks one condition for naming a server. For server 101 with Asia pinged,
    // silence means not measured, not unreachable. Region 2 lists 301 and then 999, so 301 is the
    // first one the map holds.
    const Case cases[] = {
        { "pinned, no route", [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(101)); }, BREVANO_CONTINENT_EUROPE, false,
            101 },
        { "pinned, a route", [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(101)); }, BREVANO_CONTINENT_EUROPE, true,
            0 },
        { "pinned, not pinged yet", [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(101)); }, BREVANO_CONTINENT_ASIA,
            false, 0 },
        { "pinned, not in the map", [](App* a) { EXPECT_TRUE(a->switch_to_static_fs(999)); }, BREVANO_CONTINENT_EUROPE,
            false, 0 },
        { "region, no route", [](App* a) { EXPECT_TRUE(a->select_region(2)); }, BREVANO_CONTINENT_NORTH_AMERICA, false,
            301 },
        { "region, a route", [](App* a) { EXPECT_TRUE(a->select_region(1)); }, BREVANO_CONTINENT_EUROPE, true, 0 },
        { "no choice", [](App*) {}, BREVANO_CONTINENT_EUROPE, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* app = make();
        c.choose(app);
        // These are set after the choice and before the question, since the answer is worked out
        // when asked. Both are written for every case, because the fixture's values would
        // otherwise carry over from the case before.
        context.pinged = c.pinged;
        routes = c.routed ? some : none;
        const auto named = app->unreachable_choice();
        EXPECT_EQ(named ? named->id : 0, c.named);
        delete app;
    }
}

TEST_F(AppTest, GameSpecificClassesAreChosenById)
{
    AppFactory factory;
    factory.datacenters = datacenters;
    // An empty rule set still counts as rules. An app is refused when its entry says the rules
    // failed, as for 35, or when there is no entry at all, as for 36.
    for (const int id : { 33, 790, 1217, 34 })
        factory.rules_by_app[id].rules = ProxyRuleSet {};
    factory.rules_by_app[35].rules_failed = true;
    // The id is changed in the fixture's descriptor itself, so the name, servers and regions are
    // the same for each app and the id alone decides the class.
    const auto build = [&](int id) {
        descriptor.id = id;
        return createApp(factory, descriptor, &owner);
    };
    auto* overwatch = build(33);
    // The second cast is needed because a cast to a base class also succeeds for a derived object;
    // the first alone would not tell the two classes apart.
    EXPECT_TRUE(dynamic_cast<Overwatch*>(overwatch) && !dynamic_cast<Overwatch2*>(overwatch));
    EXPECT_TRUE(dynamic_cast<Overwatch2*>(build(790)));
    EXPECT_TRUE(dynamic_cast<Overwatch2*>(build(1217)));
    auto* plain = build(34);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(dynamic_cast<Overwatch*>(plain));
    EXPECT_EQ(build(35), nullptr) << "rules failed";
    EXPECT_EQ(build(36), nullptr) << "no rules entry";
    // The rules of an id go to its first app only.
    EXPECT_FALSE(factory.rules_by_app[34].rules);
}

// The session of an app pinned to a server and enabled, with a short pause before a session
// without connections ends.
class AppSessionTest : public AppTest {
protected:
    // The short pause must be in timing before enabledApp() builds the app, which gets its timing
    // on construction.
    void SetUp() override
    {
        AppTest::SetUp();
        timing.sessionGracePeriod = 50ms;
    }
    // The server is pinned first, because enable() refuses an app without one.
    App* enabledApp()
    {
        auto* app = make();
        EXPECT_TRUE(app->switch_to_static_fs(101));
        EXPECT_TRUE(app->enable());
        return app;
    }
};

TEST_F(AppSessionTest, ASessionRunsWhileConnectionsAreOpenAndEndsAfterThePause)
{
    auto* app = enabledApp();
    QSignalSpy started(app, &App::session_started);
    QSignalSpy stopped(app, &App::session_stopped);
    // Two connections share one session: the first starts it, and it runs until both are closed.
    app->connection_opened(0);
    app->connection_opened(0);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(LogKeeper::count("[App session] start: Game (#34)", 4), 1);
    // Statistics count while the session runs; a refresh whose maximum is 0 is ignored.
    app->accumulate_session_stats(0, 35, 45, 0, {}, QStringLiteral("uuid-1"), 1, 2);
    // Over the three counted refreshes the averages give 35+30+25=90 with a count of 3, the jitter
    // 0+2+4=6 and the periods 2+1=3. The highest maximum is 50, from the last one. That one
    // carries no connection id, so "uuid-2" stays.
    app->accumulate_session_stats(20, 30, 40, 2, {}, QStringLiteral("uuid-2"), 1, 1);
    app->accumulate_session_stats(0, 0, 0, 0, {}, QStringLiteral("uuid-ignored"), 0, 3);
    app->accumulate_session_stats(0, 25, 50, 4);
    app->connection_closed();
    EXPECT_TRUE(app->session_running());
    app->connection_closed();
    EXPECT_FALSE(app->session_running());
    EXPECT_EQ(LogKeeper::count("App 34: no more active connections", 4), 1);
    // With the last connection closed the session is paused, and a refresh in a pause does not
    // count: otherwise the minimum would be 10 and the maximum 90.
    app->accumulate_session_stats(10, 10, 90, 1);
    // This close has no open connection to match it. The unsigned count must stay at 0 rather than
    // wrap round.
    app->connection_closed();
    EXPECT_EQ(app->active_connections(), 0u) << "nothing below zero";

    ASSERT_TRUE(waitUntil([&] { return stopped.count() == 1; }));
    EXPECT_FALSE(app->session_open());
    ASSERT_EQ(context.sessions.size(), 1u);
    const auto& session = context.sessions[0];
    EXPECT_EQ(session.app_id, 34u);
    EXPECT_EQ(session.connection_id, QStringLiteral("uuid-2")) << "the last measured connection's";
    EXPECT_EQ(session.min_ping, 20) << "a minimum of 0 (nothing measured) keeps 20";
    EXPECT_EQ(session.max_ping, 50);
    EXPECT_EQ(session.avg_ping.count, 3u);
    EXPECT_EQ(session.avg_ping.sum, 90u);
    EXPECT_EQ(session.jitter.sum, 6u);
    EXPECT_EQ(session.ping_periods, 3u) << "the ignored refresh's periods are not the session's";
    EXPECT_EQ(session.duration, 0) << "well under a second";
    EXPECT_FALSE(app->session_stats()) << "handed over";
    EXPECT_EQ(LogKeeper::count("[App session] stop: Game (#34) - duration: 0 sec", 4), 1);
}

TEST_F(AppSessionTest, AConnectionWithinThePauseResumesTheSession)
{
    // The pause is made far longer than the test takes, so it cannot run out between the close and
    // the next open.
    timing.sessionGracePeriod = 5000ms;
    auto* app = enabledApp();
    QSignalSpy stopped(app, &App::session_stopped);
    app->connection_opened(7);
    app->accumulate_session_stats(30, 30, 30, 0);
    app->connection_closed();
    app->connection_opened(7);
    EXPECT_EQ(LogKeeper::count("[App session] resume: Game (#34)", 4), 1);
    EXPECT_TRUE(app->session_running());
    EXPECT_EQ(stopped.count(), 0);
    ASSERT_TRUE(app->session_stats());
    EXPECT_EQ(app->session_stats()->min_ping, 30) << "the paused session kept its statistics";

    // Disabling ends it at once, also from a pause.
    app->connection_closed();
    // The stop is expected without any waiting, though the pause of five seconds has barely begun.
    EXPECT_TRUE(app->disable());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(context.sessions.size(), 1u);
}

// A game whose routes went (its bridge or the service) goes on over its direct connection: its
// connection through the bridge ends, but the game is still played, so its session waits however
// long that lasts and goes on when a route carries it again; once it no longer goes directly the
// pause counts as any other. (After a second, longer outage the game page's timer began again at
// 00:02.)
TEST_F(AppSessionTest, APauseWhileTheGameGoesDirectlyDoesNotEndItsSession)
{
    // Durations are read from this clock, which moves only when the test moves it, while the pause
    // still runs out in real time. So the test can let seconds of play pass at once and still wait
    // just 50 ms for an end.
    auto clock = std::chrono::steady_clock::now();
    timing.now = [&clock] { return clock; };
    auto* app = enabledApp();
    // Another game paused at the same moment, which does not go directly: its end is the moment
    // after which the first one's pause would have ended too.
    descriptor.id = 35;
    // It is built from the same descriptor with id 35, so the log lines for #34 stay those of the
    // first app.
    auto* other = enabledApp();
    QSignalSpy stopped(app, &App::session_stopped);
    QSignalSpy otherStopped(other, &App::session_stopped);
    app->connection_opened(0);
    other->connection_opened(0);
    clock += 3s;
    app->connection_closed();
    app->set_goes_directly(true);
    other->connection_closed();
    ASSERT_TRUE(waitUntil([&] { return otherStopped.count() == 1; }));
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_TRUE(app->session_open());

    clock += 40s; // an outage far longer than the pause
    // The connection returns before the flag is cleared, so the session is never without both a
    // connection and a direct path, and no pause begins to count.
    app->connection_opened(0);
    app->set_goes_directly(false);
    EXPECT_EQ(LogKeeper::count("[App session] resume: Game (#34)", 4), 1);
    clock += 2s;
    // 3 s before the outage and 2 s after it make 5; the 40 s between are left out.
    EXPECT_EQ(app->session_duration_seconds(), 5) << "the time carried, not the outage";

    // Gone directly once more, then its flow ends: the pause counts from then.
    app->connection_closed();
    app->set_goes_directly(true);
    // Clearing the flag with no connection open starts the pause, which now ends the session like
    // any other.
    app->set_goes_directly(false);
    ASSERT_TRUE(waitUntil([&] { return stopped.count() == 1; }));
    ASSERT_EQ(context.sessions.size(), 2u);
    // The other app's session was handed over first, so the last record is this app's. The clock
    // has not moved since the 5 s above.
    EXPECT_EQ(context.sessions.back().duration, 5);
}

// A running session's record is kept every few seconds and at each pause, so that a client that
// dies mid-session leaves its session to the next start (it found a session of 00:01 without
// figures after a three-minute one).
TEST_F(AppSessionTest, ARunningSessionIsKeptAsItGoes)
{
    auto clock = std::chrono::steady_clock::now();
    timing.now = [&clock] { return clock; };
    // The record period is shortened so that the first record comes within the wait below.
    timing.sessionRecordPeriod = 20ms;
    auto* app = enabledApp();
    app->connection_opened(0);
    clock += 180s;
    app->accumulate_session_stats(20, 30, 40, 2, {}, QStringLiteral("uuid-1"), 1, 1);
    ASSERT_TRUE(waitUntil([&] { return !context.running.empty(); }));
    EXPECT_TRUE(context.sessions.empty()) << "nothing ended";
    // This is a copy, since the list of running records grows further below.
    const auto kept = context.running.back();
    EXPECT_EQ(kept.app_id, 34u);
    EXPECT_EQ(kept.duration, 180);
    EXPECT_EQ(kept.connection_id, QStringLiteral("uuid-1"));
    EXPECT_EQ(kept.min_ping, 20);
    EXPECT_EQ(kept.avg_ping.count, 1u);
    ASSERT_TRUE(app->session_stats()) << "the session keeps its own figures";

    clock += 5s;
    // The size is read right before the close, with no wait between, so the one record added is
    // the pause's own and not a periodic one.
    const auto before = context.running.size();
    app->connection_closed();
    ASSERT_EQ(context.running.size(), before + 1) << "kept at the pause";
    EXPECT_EQ(context.running.back().duration, 185);
    // Stopping from the pause hands the session over at once. Its 185 s are the 180 and 5 played,
    // and the figures kept along the way did not take the minimum of 20 out of the session.
    app->stop_session();
    ASSERT_EQ(context.sessions.size(), 1u);
    EXPECT_EQ(context.sessions[0].duration, 185);
    EXPECT_EQ(context.sessions[0].min_ping, 20);
}

TEST_F(AppSessionTest, ADisabledAppCountsConnectionsWithoutASession)
{
    // Not enabled, so connections are counted and the last close is logged, but no session is
    // opened and none is handed over.
    auto* app = make();
    QSignalSpy started(app, &App::session_started);
    app->connection_opened(0);
    EXPECT_EQ(app->active_connections(), 1u);
    EXPECT_FALSE(app->session_open());
    app->connection_closed();
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(LogKeeper::count("App 34: no more active connections", 4), 1);
    EXPECT_TRUE(context.sessions.empty());
}

TEST_F(AppSessionTest, ASessionWithoutPingsIsSummedUpWithItsTime)
{
    // The routes never answered a ping: the session still happened, and its summary and the log
    // give its time, the stretches before a pause included.
    auto clock = std::chrono::steady_clock::now();
    timing.now = [&clock] { return clock; };
    auto* app = enabledApp();
    app->connection_opened(0);
    // The stretches are added before whole seconds are taken: 2.5 s and 1.5 s give 4, whereas
    // cutting each one down first would give 2+1=3.
    clock += 2500ms;
    app->connection_closed();
    app->connection_opened(0);
    clock += 1500ms;
    app->stop_session();
    ASSERT_EQ(context.sessions.size(), 1u);
    const auto& session = context.sessions[0];
    EXPECT_EQ(session.app_id, 34u);
    EXPECT_EQ(session.duration, 4) << "2.5 s and 1.5 s";
    EXPECT_EQ(session.avg_ping.count, 0u);
    EXPECT_EQ(session.jitter.count, 0u);
    EXPECT_EQ(LogKeeper::count("[App session] stop: Game (#34) - duration: 4 sec", 4), 1);
}

TEST_F(AppTest, QualityMeasurementRulesMatchKindAndPort)
{
    struct Case {
        std::int32_t protocol;
        int kind;
        std::uint16_t port;
        bool matches;
    };
    // Protocol 1 matches kind 4 alone, 0 matches kind 2 alone, and 7 matches both. The port ranges
    // include both ends: 3000 and 3100 match, 3101 does not.
    const Case cases[] = {
        { 1, 4, 3100, true },
        { 1, 2, 3100, false },
        { 1, 4, 3101, false },
        { 0, 2, 3000, true },
        { 0, 4, 3000, false },
        { 7, 2, 3050, true },
        { 7, 4, 3050, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.protocol) + " " + std::to_string(c.kind) + " " + std::to_string(c.port));
        descriptor.hasQualityRules = true;
        // The rules are set before make(), and a new app is built for each row.
        descriptor.qualityRules = { { c.protocol, { { 1, 10 }, { 3000, 3100 } } } };
        EXPECT_EQ(make()->has_quality_measurement_rule(c.kind, c.port), c.matches);
    }
    // The rows above that did not match may have logged the same message, so the log is emptied
    // before the messages are counted.
    LogKeeper::clear();
    descriptor.hasQualityRules = false;
    EXPECT_FALSE(make()->has_quality_measurement_rule(4, 3100));
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] No rules matching", 4), 0) << "switched off: no message";
    descriptor.hasQualityRules = true;
    // Port 5000 lies in neither range. With the rules switched on, the failed search is logged
    // with the app's id and name.
    EXPECT_FALSE(make()->has_quality_measurement_rule(4, 5000));
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] No rules matching app #34 (Game)", 4), 1);
}

} // namespace
} // namespace cataloguetest
