// The pinned destination server of the Overwatch games (what it blocks, what it stores, how it
// returns after a restart) and the voice-chat tracking of their UDP filters through a call.
#include "AppsFixture.h"

#include "app/log/Log.h"
#include "catalogue/Overwatch.h"

#include <boost/asio/ip/address.hpp>

#include <QSqlQuery>

#include <cstring>
#include <string>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;
using Verdict = std::optional<UdpVerdict>;

std::shared_ptr<ProxyRule> forceRegion(std::optional<std::string> alias, const char* range)
{
    auto rule = std::make_shared<ProxyRule>();
    rule->kind = ProxyRule::ForceRegion;
    rule->alias = std::move(alias);
    rule->name = "Server " + rule->alias.value_or("?");
    rule->remote_ips.emplace();
    rule->remote_ips->add(range);
    return rule;
}

std::array<std::uint8_t, 16> remoteOf(const char* text)
{
    const auto address = boost::asio::ip::make_address(text);
    if (address.is_v6())
        return address.to_v6().to_bytes();
    return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, address.to_v4()).to_bytes();
}

class OverwatchTest : public AppsTest {
protected:
    void SetUp() override
    {
        AppsTest::SetUp();
        storage.withDatabase([](QSqlDatabase& db) {
            QSqlQuery(db).exec(
                QStringLiteral("CREATE TABLE apps (id INTEGER, property_name TEXT, property_value TEXT)"));
        });
    }

    // Overwatch (id 33) with the forceregion rules eu, na and as (a proxify rule between them
    // does not count), or `rules` when given.
    Overwatch* make(std::optional<ProxyRuleList> rules = std::nullopt)
    {
        ProxyRuleSet set;
        if (!rules) {
            auto proxify = std::make_shared<ProxyRule>();
            proxify->kind = ProxyRule::Proxify;
            rules = ProxyRuleList { forceRegion("eu", "10.1.0.0/16"), proxify, forceRegion("na", "10.2.0.0/16"),
                forceRegion("as", "10.3.0.0/16") };
        }
        set.rule_list = std::make_shared<ProxyRuleList>(*rules);
        AppDescriptor descriptor;
        descriptor.record = std::make_shared<libbrevano::AppRecord>();
        descriptor.id = 33;
        descriptor.name = QStringLiteral("Overwatch");
        descriptor.finalServerIds = { 101 };
        auto* app = new Overwatch(descriptor, std::make_shared<DatacenterTable>(), std::move(set), registry);
        registry->apps.insert(33, app);
        // As loading leaves every app: its changes go to the table "apps".
        registry->connectAppSignals(app);
        return app;
    }

    static bool udpDropped(const Overwatch& app, const char* address)
    {
        return app.owns_udp_session(remoteOf(address), 17);
    }
};

} // namespace

// Pinning blocks the other servers' ranges for UDP only, stores the choice, and can be cleared
// and chosen again; a position without a server (or without an alias to store it under) changes
// nothing and says so.
TEST_F(OverwatchTest, PinnedServerBlocksTheOthersForUdp)
{
    auto* app = make();
    EXPECT_FALSE(udpDropped(*app, "10.1.0.9"));
    EXPECT_FALSE(app->use_specific_ds());

    ASSERT_TRUE(app->select_specific_ds(1));
    EXPECT_TRUE(app->use_specific_ds());
    EXPECT_EQ(app->specific_ds_alias(), "na");
    EXPECT_TRUE(udpDropped(*app, "10.1.0.9"));
    EXPECT_TRUE(udpDropped(*app, "10.3.200.1"));
    EXPECT_FALSE(udpDropped(*app, "10.2.0.9"));
    EXPECT_FALSE(app->owns_udp_session(remoteOf("10.3.200.1"), 6));
    EXPECT_FALSE(udpDropped(*app, "::ffff:10.2.0.9"));
    EXPECT_EQ(appRows(storage, 33), (std::vector<std::string> { "specific_ds_alias=na", "use_specific_ds=1" }));
    EXPECT_EQ(app->specific_ds_index("as"), 2u);
    EXPECT_EQ(app->specific_ds_index("xx"), std::nullopt);

    LogKeeper::clear();
    EXPECT_FALSE(app->select_specific_ds(5));
    EXPECT_EQ(LogKeeper::count("No destination server at index 5 for application 33", Log::Error), 1);
    EXPECT_EQ(app->specific_ds_alias(), "na");
    EXPECT_TRUE(udpDropped(*app, "10.1.0.9"));

    EXPECT_TRUE(app->clear_specific_ds());
    EXPECT_FALSE(app->use_specific_ds());
    EXPECT_FALSE(udpDropped(*app, "10.1.0.9"));
    EXPECT_EQ(app->specific_ds_alias(), "na");
    EXPECT_EQ(appRows(storage, 33), (std::vector<std::string> { "specific_ds_alias=na", "use_specific_ds=0" }));

    ASSERT_TRUE(app->select_specific_ds(1));
    EXPECT_TRUE(udpDropped(*app, "10.3.200.1"));
    EXPECT_TRUE(app->reset());
    EXPECT_FALSE(app->use_specific_ds());
    EXPECT_FALSE(udpDropped(*app, "10.3.200.1"));
}

// A pin, or its end, that the store refuses changes nothing: the game pins, or not, as the file
// says it does.
TEST_F(OverwatchTest, APinTheStoreRefusesChangesNothing)
{
    auto* app = make();
    ASSERT_TRUE(app->select_specific_ds(0));
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseAppRows(dir.path(), 33));

    EXPECT_FALSE(app->select_specific_ds(1));
    EXPECT_EQ(app->specific_ds_alias(), "eu");
    EXPECT_TRUE(udpDropped(*app, "10.2.0.9"));
    EXPECT_FALSE(app->clear_specific_ds());
    EXPECT_TRUE(app->use_specific_ds());
    EXPECT_TRUE(udpDropped(*app, "10.2.0.9"));
    EXPECT_FALSE(app->reset());
    EXPECT_TRUE(app->use_specific_ds());
    EXPECT_EQ(appRows(storage, 33), (std::vector<std::string> { "specific_ds_alias=eu", "use_specific_ds=1" }));
}

// A server without an alias could never be found again: pinning it is refused, not reported as
// done with nothing pinned.
TEST_F(OverwatchTest, ServerWithoutAliasIsNotPinned)
{
    auto* app = make(ProxyRuleList { forceRegion(std::nullopt, "10.1.0.0/16"), forceRegion("na", "10.2.0.0/16") });
    LogKeeper::clear();
    EXPECT_FALSE(app->select_specific_ds(0));
    EXPECT_EQ(LogKeeper::count("No destination server at index 0 for application 33", Log::Error), 1);
    EXPECT_FALSE(app->use_specific_ds());
    EXPECT_FALSE(udpDropped(*app, "10.2.0.1"));
    EXPECT_TRUE(appRows(storage, 33).empty());
}

// After a restart the stored pin is enforced again as the stored rows arrive, in either order;
// a pin whose server the rules no longer name is not enforced.
TEST_F(OverwatchTest, PinHoldsAfterARestart)
{
    ASSERT_TRUE(make()->select_specific_ds(2));
    AppsRegistry::releaseCurrent();

    const auto stored = AppsRegistry::loadStoredAppProperties();
    ASSERT_EQ(stored.count(33), 1u);
    registry = new AppsRegistry(nullptr);
    AppsRegistry::setCurrent(registry);
    auto* restarted = make();
    registry->applyStoredAppProperties(restarted, stored.at(33));
    EXPECT_TRUE(restarted->use_specific_ds());
    EXPECT_EQ(restarted->specific_ds_alias(), "as");
    EXPECT_TRUE(udpDropped(*restarted, "10.1.0.1"));
    EXPECT_FALSE(udpDropped(*restarted, "10.3.0.1"));

    auto* reversed = make();
    Q_EMIT reversed->new_property_from_disk_created(QStringLiteral("specific_ds_alias"), QStringLiteral("eu"));
    EXPECT_FALSE(udpDropped(*reversed, "10.2.0.1"));
    Q_EMIT reversed->new_property_from_disk_created(QStringLiteral("use_specific_ds"), QStringLiteral("1"));
    EXPECT_TRUE(udpDropped(*reversed, "10.2.0.1"));

    auto* gone = make();
    LogKeeper::clear();
    Q_EMIT gone->new_property_from_disk_created(QStringLiteral("use_specific_ds"), QStringLiteral("1"));
    Q_EMIT gone->new_property_from_disk_created(QStringLiteral("specific_ds_alias"), QStringLiteral("oc"));
    EXPECT_FALSE(gone->use_specific_ds());
    EXPECT_FALSE(udpDropped(*gone, "10.2.0.1"));
    EXPECT_EQ(LogKeeper::count("[Overwatch] Stored destination server oc of application 33 is gone", Log::Error), 1);
}

namespace {

std::string invite(const char* callId)
{
    return std::string("INVITE sip:voice@127.0.0.9 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1\r\nCall-ID: ") + callId
        + "\r\nCSeq: 1 INVITE\r\n\r\n";
}
std::string bye(const char* callId)
{
    return std::string("BYE sip:voice@127.0.0.9 SIP/2.0\r\nCall-ID: ") + callId + "\r\n\r\n";
}
std::string response(int status, const char* callId, const std::string& sdp = {})
{
    return "SIP/2.0 " + std::to_string(status) + " X\r\nCall-ID: " + callId
        + "\r\nContent-Type: application/sdp\r\n\r\n" + sdp;
}
std::string sdpOffer(const char* connection, const char* port)
{
    return std::string("v=0\r\no=- 1 1 IN IP4 127.0.0.9\r\nc=") + connection + "\r\nm=audio " + port + " RTP/AVP 0\r\n";
}

// One datagram through the app's filters.
struct Datagram {
    bool outbound;
    const char* address;
    std::uint16_t port;
    std::string payload;
};

Verdict through(Overwatch& app, const Datagram& d)
{
    UdpFlow flow;
    flow.remote = boost::asio::ip::make_address(d.address);
    flow.remote_port = d.port;
    std::vector<std::uint8_t> bytes(d.payload.begin(), d.payload.end());
    return d.outbound ? app.filter_outbound(flow, bytes) : app.filter_inbound(flow, bytes);
}

using State = Overwatch::VoiceChatSession::State;

std::optional<State> stateOf(const Overwatch& app, const std::string& callId)
{
    const auto it = app.voice_chat_sessions().find(callId);
    return it == app.voice_chat_sessions().end() ? std::nullopt : std::optional(it->second->state);
}

} // namespace

// A call from INVITE to the accepted BYE: signalling and the offered RTP endpoint pass in both
// directions while the call lives; a flow to a blocked server is still dropped by the packet
// filter; everything else gets no verdict.
TEST_F(OverwatchTest, VoiceCallPassesWhileItLives)
{
    auto* app = make();
    const Datagram rtpOut { true, "127.0.0.5", 5004, "\x80\x00 any media" };
    const Datagram rtpIn { false, "127.0.0.5", 5004, "\x80\x01 more media" };
    // Off: no verdict at all.
    EXPECT_EQ(through(*app, { true, "127.0.0.9", 6250, invite("c1") }), std::nullopt);
    EXPECT_TRUE(app->voice_chat_sessions().empty());

    ASSERT_TRUE(app->select_specific_ds(0));
    struct Step {
        const char* name;
        Datagram datagram;
        Verdict verdict;
        std::optional<State> state; // of call c1 afterwards
    };
    const Step steps[] = {
        { "not SIP to the signalling port", { true, "127.0.0.9", 6250, "hello" }, std::nullopt, std::nullopt },
        { "SIP to another port", { true, "127.0.0.9", 5060, invite("c1") }, std::nullopt, std::nullopt },
        { "media before the call", rtpOut, std::nullopt, std::nullopt },
        { "INVITE", { true, "127.0.0.9", 6250, invite("c1") }, UdpVerdict::Pass, State::InviteSent },
        { "re-INVITE", { true, "127.0.0.9", 6250, invite("c1") }, UdpVerdict::Pass, State::InviteSent },
        { "outbound response", { true, "127.0.0.9", 6250, response(180, "c1") }, UdpVerdict::Pass, State::InviteSent },
        { "ringing", { false, "127.0.0.9", 6250, response(180, "c1") }, UdpVerdict::Pass, State::InviteSent },
        { "200 OK with the offer",
            { false, "127.0.0.9", 6250, response(200, "c1", sdpOffer("IN IP4 127.0.0.5", "5004")) }, UdpVerdict::Pass,
            State::Established },
        { "media out", rtpOut, UdpVerdict::Pass, State::Established },
        { "media in", rtpIn, UdpVerdict::Pass, State::Established },
        { "other port of the media host", { true, "127.0.0.5", 5006, "x" }, std::nullopt, State::Established },
        { "second 200", { false, "127.0.0.9", 6250, response(200, "c1", sdpOffer("IN IP4 127.0.0.6", "6000")) },
            UdpVerdict::Pass, State::Established },
        { "403", { false, "127.0.0.9", 6250, response(403, "c1") }, UdpVerdict::Pass, State::Established },
        { "BYE", { true, "127.0.0.9", 6250, bye("c1") }, UdpVerdict::Pass, State::ByeSent },
        { "media after BYE", rtpIn, UdpVerdict::Pass, State::ByeSent },
        { "BYE accepted", { false, "127.0.0.9", 6250, response(200, "c1") }, UdpVerdict::Pass, std::nullopt },
        { "media after the call", rtpOut, std::nullopt, std::nullopt },
        { "answer for no call", { false, "127.0.0.9", 6250, response(200, "c1") }, std::nullopt, std::nullopt },
        { "BYE for no call", { true, "127.0.0.9", 6250, bye("c1") }, UdpVerdict::Pass, std::nullopt },
        { "request without Call-ID", { true, "127.0.0.9", 6250, "INVITE sip:v SIP/2.0\r\nVia: x\r\n\r\n" },
            UdpVerdict::Pass, std::nullopt },
        { "IPv6 remote", { true, "::1", 6250, invite("c1") }, std::nullopt, std::nullopt },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(through(*app, step.datagram), step.verdict);
        EXPECT_EQ(stateOf(*app, "c1"), step.state);
    }
    // The packet filter still drops the game's flows to the servers not pinned.
    EXPECT_TRUE(udpDropped(*app, "10.2.0.7"));
    EXPECT_FALSE(udpDropped(*app, "10.1.0.7"));
}

// How a call ends on an error answer, and answers whose offer cannot be used: none of them drops
// a datagram or leaves the filter.
TEST_F(OverwatchTest, ErrorAnswersAndUnusableOffers)
{
    auto* app = make();
    ASSERT_TRUE(app->select_specific_ds(0));
    struct Case {
        const char* name;
        std::string answer;
        std::optional<State> state;
        bool registered; // address and port
        const char* line;
        int level;
    };
    const Case cases[] = {
        { "busy closes the call", response(486, "c"), std::nullopt, false,
            "[Overwatch] [Call #c] Close due to bad response code (486)", Log::Notice },
        { "forbidden is ignored", response(403, "c"), State::InviteSent, false,
            "[Overwatch] [Call #c] Ignore error 403 (access token already used)", Log::Debug },
        { "IPv6 offer", response(200, "c", sdpOffer("IN IP6 ::1", "5004")), State::Established, false,
            "[Overwatch] Unsupported address type: IP6", Log::Error },
        { "other network type", response(200, "c", sdpOffer("ATM NSAP x", "5004")), State::Established, false,
            "[Overwatch] Unsupported network type: ATM", Log::Error },
        { "port out of range", response(200, "c", sdpOffer("IN IP4 127.0.0.5", "99999")), State::Established, false,
            "[Overwatch] Malformed RTP port: 99999", Log::Error },
        { "negative port", response(200, "c", sdpOffer("IN IP4 127.0.0.5", "-5")), State::Established, false,
            "[Overwatch] Malformed RTP port: -5", Log::Error },
        { "no body", response(200, "c"), State::Established, false, "Error: No net type found", Log::Error },
        { "usable offer", response(200, "c", sdpOffer("IN IP4 127.0.0.5", "5004")), State::Established, true,
            "[Overwatch] Registered RTP-session with 127.0.0.5:5004", Log::Debug },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh call each time: the old one ends with its BYE accepted.
        through(*app, { true, "127.0.0.9", 6250, bye("c") });
        through(*app, { false, "127.0.0.9", 6250, response(200, "c") });
        ASSERT_EQ(stateOf(*app, "c"), std::nullopt);
        ASSERT_EQ(through(*app, { true, "127.0.0.9", 6250, invite("c") }), UdpVerdict::Pass);
        LogKeeper::clear();
        EXPECT_EQ(through(*app, { false, "127.0.0.9", 6250, c.answer }), UdpVerdict::Pass);
        EXPECT_EQ(stateOf(*app, "c"), c.state);
        EXPECT_EQ(LogKeeper::count(c.line, c.level), 1);
        EXPECT_EQ(through(*app, { true, "127.0.0.5", 5004, "media" }),
            c.registered ? Verdict(UdpVerdict::Pass) : std::nullopt);
    }
}

} // namespace cataloguetest
