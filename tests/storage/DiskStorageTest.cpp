// The settings store on a fresh file: tables, defaults, read/write/erase, caching and the
// value types SQLite hands back.
#include "app/storage/DiskStorage.h"
#include "StorageTestSupport.h"
#include "app/language/Languages.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <functional>
#include <memory>

using storagetest::RawDb;
using testsupport::TempDir;

namespace {

class DiskStorageTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open()
    {
        store = std::make_unique<DiskStorage>();
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(*store, dir.path()));
    }
    // Another run of the program on the same file.
    void reopen()
    {
        store.reset();
        open();
    }
    QString path() const { return dir.file("storage.db"); }

    TempDir dir;
    std::unique_ptr<DiskStorage> store;
};

using Member = std::function<DiskStorage::Setting&(DiskStorage&)>;

struct Row {
    const char* member;
    Member setting;
    QString table;
    QString key;
    DiskStorage::ValueType type;
    QVariant defaultValue;
};

// clang-format off
#define ROW(member, table, key, type, value) \
    Row { #member, [](DiskStorage& s) -> DiskStorage::Setting& { return s.member; }, table, key, \
          DiskStorage::ValueType::type, value }
// clang-format on

const QVariant none;
const QVariant no(false);
const QVariant yes(true);
QVariant number(int value)
{
    return QVariant(value);
}
QVariant text(const char* value)
{
    return QVariant(QString::fromLatin1(value));
}

// The catalogue as the file format fixes it, in declaration order.
const std::vector<Row>& expectedCatalogue()
{
    static const std::vector<Row> rows = {
        ROW(user.email, "user_text", "email", Text, none),
        ROW(user.authTokenEnc2, "user_blob", "auth_token_enc2", Blob, none),
        ROW(user.jwtToken, "user_text", "jwt_token", Text, none),
        ROW(user.language, "user_text", "language", Text, none),
        ROW(user.signInWithdrawn, "user_text", "sign_in_withdrawn", Text, none),
        ROW(general.windowSize, "general__integer", "window_size", Integer, number(-1)),
        ROW(general.autostartDefaultApplied, "general__integer", "autostart_default_applied", Integer, no),
        ROW(general.activateWhenStart, "general__integer", "activate_when_start", Integer, yes),
        ROW(general.minimizeOnClose, "general__integer", "minimize_on_close", Integer, yes),
        ROW(general.displayNotifications, "general__integer", "display_notifications", Integer, no),
        ROW(general.serverUnavailableAlerts, "general__integer", "server_unavailable_alerts", Integer, yes),
        ROW(general.enableHighDpi, "general__integer", "enable_high_dpi", Integer, no),
        ROW(general.quickKeys, "general__integer", "quick_keys", Integer, no),
        ROW(general.newFeatureId, "general__integer", "new_feature_id", Integer, number(0)),
        ROW(routes.upperPingProtocols, "routes__text", "upper_ping_protocols", Text, none),
        ROW(routes.lowerPingProtocols, "routes__text", "lower_ping_protocols", Text, none),
        ROW(routes.optimizationAccuracy, "routes__integer", "optimization_accuracy", Integer, number(100)),
        ROW(routes.smartOptimization2, "routes__integer", "smart_optimization2", Integer, yes),
        ROW(routes.realtimeOptimization, "routes__integer", "realtime_optimization", Integer, no),
        ROW(routes.highQos, "routes__integer", "high_qos", Integer, yes),
        ROW(routes.dualBridge, "routes__integer", "dual_bridge", Integer, yes),
        ROW(routes.highUdpPorts, "routes__integer", "high_udp_ports", Integer, yes),
        ROW(tunnelKick.isEnabled, "tunnel_kick_integer", "is_enabled", Integer, no),
        ROW(tunnelKick.keyCode, "tunnel_kick_integer", "key_code", Integer, number(0x6000051)),
        ROW(tunnelKick.modifiers, "tunnel_kick_integer", "modifiers", Integer, number(0x6000000)),
        ROW(fpsBoost.prioritizeGames, "fps_boost__integer", "prioritize_games", Integer, no),
        ROW(fpsBoost.deprioritizeSystem, "fps_boost__integer", "deprioritize_system", Integer, no),
        ROW(fpsBoost.userAskedToDisabledEee, "fps_boost__integer", "user_asked_to_disabled_eee", Integer, no),
        ROW(fpsBoost.inputLagReducer, "fps_boost__integer", "input_lag_reducer", Integer, no),
        ROW(fpsBoost.newFeatureId, "fps_boost__integer", "new_feature_id", Integer, number(0)),
        ROW(fpsBoost.previousPowerScheme, "fps_boost__text", "previous_power_scheme", Text, none),
        ROW(packetRedirection.method2, "packet_redirection__text", "method2", Text, text("auto")),
        ROW(state.recentApps, "state__text", "recent_apps", Text, none),
        ROW(state.onBoarding, "state__text", "on_boarding", Text, none),
        ROW(state.skipDiagnosticsOnboarding, "skip_diagnostics_onboarding__integer", "skip_diagnostics_onboarding",
            Integer, no),
        ROW(state.startCount, "state__integer", "start_count", Integer, number(0)),
        ROW(state.betaSurveyShown, "state__integer", "beta_survey_shown", Integer, no),
        ROW(state.lastSessionData, "state__text", "last_session_data", Text, none),
        ROW(state.totalConnectionsJson, "state__text", "total_connections_json", Text, none),
        ROW(state.lastConnectionStartedEvents, "state__text", "last_connection_started_events", Text, number(0)),
        ROW(state.scannerModalShownFlag, "state__integer", "scanner_modal_shown_flag", Integer, no),
        ROW(state.seenUserMessageIds, "state__text", "seen_user_message_ids", Text, none),
        ROW(state.generalOnboardingState, "state__integer", "general_onboarding_state", Integer, number(0)),
        ROW(state.generalOnboardingCreateAccountClicked, "state__integer", "general_onboarding_create_account_clicked",
            Integer, no),
        ROW(state.generalOnboardingSurvey, "state__text", "general_onboarding_survey", Text, none),
        ROW(state.ignoreIpv4Offline, "state__text", "ignore_ipv4_offline", Integer, no),
        ROW(state.remoteBanners, "state__text", "remote_banners", Text, text("")),
        ROW(state.oceaniaMigrationDone, "state__integer", "oceania_migration_done", Integer, no),
        ROW(state.recaptchaSiteKey, "state__text", "recaptcha_site_key", Text, text("")),
        ROW(state.statsAccessToken, "state__text", "stats_access_token", Text, text("local-stats-access-token")),
        ROW(state.crashUploadUrl, "state__text", "crash_upload_url", Text, text("")),
        ROW(trafficShaper.isEnabled, "traffic_shaper__integer", "is_enabled", Integer, no),
        ROW(trafficShaper.isAllowedEnableTemporary, "traffic_shaper__integer", "is_allowed_enable_temporary", Integer,
            no),
        ROW(trafficShaper.upstreamLimit, "traffic_shaper__integer", "upstream_limit", Integer, number(0)),
        ROW(trafficShaper.downstreamLimit, "traffic_shaper__integer", "downstream_limit", Integer, number(0)),
        ROW(trafficShaper.rules, "traffic_shaper__text", "rules", Text, none),
        ROW(trafficShaper.limitsTstamp, "traffic_shaper__integer", "limits_tstamp", Integer, number(0)),
        ROW(trafficShaper.limitsFromSpeedtest, "traffic_shaper__integer", "limits_from_speedtest", Integer, no),
        ROW(trafficShaper.ulBandwidth, "traffic_shaper__integer", "ul_bandwidth", Integer, number(0)),
        ROW(trafficShaper.dlBandwidth, "traffic_shaper__integer", "dl_bandwidth", Integer, number(0)),
        ROW(trafficShaper.newFeatureId, "traffic_shaper__integer", "new_feature_id", Integer, number(0)),
        ROW(trafficShaper.exceptions, "traffic_shaper__text", "exceptions", Text, none),
        ROW(ramOptimizer.exceptionsJson, "ram_optimizer__text", "exceptions_json", Text, none),
        ROW(ramOptimizer.lastOptimizationTstamp, "ram_optimizer__integer", "last_optimization_tstamp", Integer, none),
        ROW(ramOptimizer.optimizeRoutineType, "ram_optimizer__integer", "optimize_routine_type", Integer, number(0)),
        ROW(ramOptimizer.optimizeRoutineCycleH, "ram_optimizer__integer", "optimize_routine_cycle_h", Integer,
            number(12)),
        ROW(dnsOptimizer.sysPrimaryDns, "dns_optimizer__text", "sys_primary_dns", Text, none),
        ROW(dnsOptimizer.sysSecondaryDns, "dns_optimizer__text", "sys_secondary_dns", Text, none),
        ROW(replication.isEnabled, "replication__integer", "is_enabled", Integer, no),
        ROW(replication.macAddrs, "replication__text", "mac_addrs", Text, none),
        ROW(sysMonitor.isEnabled, "sys_monitor__integer", "is_enabled", Integer, no),
        ROW(internetDiagnostic.awsEndpoint2, "internet_diagnostic__text", "aws_endpoint2", Text, none),
        ROW(internetDiagnostic.inetHost1, "internet_diagnostic__text", "inet_host1", Text, text("Google")),
        ROW(internetDiagnostic.inetHost2, "internet_diagnostic__text", "inet_host2", Text, text("Cloudflare")),
        ROW(internetDiagnostic.inetProto, "internet_diagnostic__text", "inet_proto", Text, text("icmp")),
        ROW(internetDiagnostic.gwProto, "internet_diagnostic__text", "gw_proto", Text, text("icmp")),
        ROW(internetDiagnostic.gamesPingV2, "internet_diagnostic__text", "games_ping_v2", Text, none),
        ROW(internetDiagnostic.speedtestResult, "internet_diagnostic__text", "speedtest_result", Text, none),
        ROW(internetDiagnostic.pingIntervalMs, "internet_diagnostic__integer", "ping_interval_ms", Integer,
            number(1000)),
        ROW(internetDiagnostic.tcpPingIntervalMs, "internet_diagnostic__integer", "tcp_ping_interval_ms", Integer,
            number(1000)),
        ROW(internetDiagnostic.mtrIntervalMs, "internet_diagnostic__integer", "mtr_interval_ms", Integer, number(1000)),
        ROW(internetDiagnostic.mtrPingSize, "internet_diagnostic__integer", "mtr_ping_size", Integer, number(64)),
        ROW(internetDiagnostic.tcpingPort, "internet_diagnostic__integer", "tcping_port", Integer, number(0)),
        ROW(internetDiagnostic.publicIpKey, "internet_diagnostic__text", "public_ip_key", Text,
            text("brevano-desktop public-address-lookup")),
        ROW(ispContract.name, "isp_contract__text", "name", Text, text("")),
        ROW(communityServers.favorite, "community_servers__text", "favorite", Text, none),
        ROW(signIn.recaptchaSiteKeyFallback, "sign_in__text", "recaptcha_site_key_fallback", Text,
            text("local-recaptcha-site-key")),
        ROW(signIn.recaptchaSiteKeyFallbackStaging, "sign_in__text", "recaptcha_site_key_fallback_staging", Text,
            text("local-staging-recaptcha-site-key")),
        ROW(signIn.discordAuthorizationUrl, "sign_in__text", "discord_authorization_url", Text,
            text("https://discord.com/oauth2/authorize")),
        ROW(signIn.discordAccessTokenUrl, "sign_in__text", "discord_access_token_url", Text,
            text("https://discord.com/api/oauth2/token")),
        ROW(signIn.discordScope, "sign_in__text", "discord_scope", Text, text("identify email")),
        ROW(signIn.discordClientId, "sign_in__text", "discord_client_id", Text, text("")),
        ROW(signIn.discordClientIdStaging, "sign_in__text", "discord_client_id_staging", Text, text("")),
        ROW(signIn.googleAuthorizationUrl, "sign_in__text", "google_authorization_url", Text,
            text("https://accounts.google.com/o/oauth2/v2/auth")),
        ROW(signIn.googleAccessTokenUrl, "sign_in__text", "google_access_token_url", Text,
            text("https://oauth2.googleapis.com/token")),
        ROW(signIn.googleScope, "sign_in__text", "google_scope", Text, text("openid email profile")),
        ROW(signIn.googleClientId, "sign_in__text", "google_client_id", Text, text("")),
        ROW(signIn.googleClientIdStaging, "sign_in__text", "google_client_id_staging", Text, text("")),
        ROW(signIn.googleClientSharedKey, "sign_in__text", "google_client_shared_key", Text, text("")),
        ROW(signIn.googleClientSharedKeyStaging, "sign_in__text", "google_client_shared_key_staging", Text, text("")),
        ROW(signIn.webSiteUrl, "sign_in__text", "web_site_url", Text, text("https://www.brevano.com")),
        ROW(signIn.stagingPortalUrl, "sign_in__text", "staging_portal_url", Text,
            text("https://portal.staging.brevano.invalid")),
        ROW(signIn.chatInviteUrl, "sign_in__text", "chat_invite_url", Text, text("https://discord.gg/brevano")),
        ROW(signIn.supportEmail, "sign_in__text", "support_email", Text, text("support@brevano.com")),
        ROW(signIn.tournamentSignUpUrl, "sign_in__text", "tournament_sign_up_url", Text,
            text("https://www.brevano.com/torneios")),
    };
    return rows;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || (a.metaType() == b.metaType() && a == b));
}

} // namespace

TEST_F(DiskStorageTest, FreshFileGetsEveryTableWithItsColumnTypesInCreationOrder)
{
    RawDb raw(path());
    const QStringList tables = raw.column("SELECT sql FROM sqlite_master WHERE type='table' ORDER BY rowid");
    const QStringList expected = {
        "user_text (name TEXT, value TEXT)",
        "user_blob (name TEXT, value BLOB)",
        "general__integer (name TEXT, value INTEGER)",
        "routes__text (name TEXT, value TEXT)",
        "routes__integer (name TEXT, value INTEGER)",
        "tunnel_kick_integer (name TEXT, value INTEGER)",
        "fps_boost__integer (name TEXT, value INTEGER)",
        "fps_boost__text (name TEXT, value TEXT)",
        "packet_redirection__text (name TEXT, value TEXT)",
        "state__text (name TEXT, value TEXT)",
        "skip_diagnostics_onboarding__integer (name TEXT, value INTEGER)",
        "state__integer (name TEXT, value INTEGER)",
        "traffic_shaper__integer (name TEXT, value INTEGER)",
        "traffic_shaper__text (name TEXT, value TEXT)",
        "ram_optimizer__text (name TEXT, value TEXT)",
        "ram_optimizer__integer (name TEXT, value INTEGER)",
        "dns_optimizer__text (name TEXT, value TEXT)",
        "replication__integer (name TEXT, value INTEGER)",
        "replication__text (name TEXT, value TEXT)",
        "sys_monitor__integer (name TEXT, value INTEGER)",
        "internet_diagnostic__text (name TEXT, value TEXT)",
        "internet_diagnostic__integer (name TEXT, value INTEGER)",
        "isp_contract__text (name TEXT, value TEXT)",
        "community_servers__text (name TEXT, value TEXT)",
        "sign_in__text (name TEXT, value TEXT)",
    };
    ASSERT_EQ(tables.size(), expected.size()) << tables.join('\n').toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(tables[i], "CREATE TABLE " + expected[i]);
    // No index or key: nothing but the tables.
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM sqlite_master WHERE type!='table'").toInt(), 0);
    // Opening writes no row.
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM state__text").toInt(), 0);
}

TEST_F(DiskStorageTest, CatalogueDeclaresEverySettingWithTableKeyTypeAndDefault)
{
    const auto& rows = expectedCatalogue();
    const auto& declared = store->settings();
    ASSERT_EQ(rows.size(), 105u);
    ASSERT_EQ(declared.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::to_string(i + 1) + " " + row.member);
        DiskStorage::Setting& setting = row.setting(*store);
        EXPECT_EQ(declared[i].setting, &setting);
        EXPECT_EQ(declared[i].table, row.table);
        EXPECT_EQ(declared[i].key, row.key);
        EXPECT_EQ(declared[i].type, row.type);
        EXPECT_EQ(setting.qualifiedName(), ("`" + row.table + "::" + row.key + "`").toStdString());
        EXPECT_TRUE(setting.isAttached());
        EXPECT_TRUE(setting.isCached());
        // Read twice: from the file, then (when valid) from the cache.
        for (int pass = 0; pass < 2; ++pass) {
            const QVariant value = setting.read();
            EXPECT_TRUE(sameValue(value, row.defaultValue))
                << value.typeName() << " " << value.toString().toStdString();
        }
    }
}

TEST_F(DiskStorageTest, NewDatabaseShowsTheDocumentedStartValues)
{
    EXPECT_EQ(store->general.windowSize.read().toInt(), -1);
    EXPECT_EQ(store->routes.optimizationAccuracy.read().toInt(), 100);
    EXPECT_EQ(store->packetRedirection.method2.read().toString(), "auto");
    EXPECT_EQ(store->tunnelKick.keyCode.read().toInt() | store->tunnelKick.modifiers.read().toInt(), 0x6000051);
    EXPECT_EQ(store->internetDiagnostic.inetHost1.read().toString(), "Google");
    EXPECT_EQ(store->ramOptimizer.optimizeRoutineCycleH.read().toInt(), 12);
    EXPECT_EQ(store->state.lastConnectionStartedEvents.read().toString(), "0");
    // No default: an invalid value that converts to nothing.
    const QVariant email = store->user.email.read();
    EXPECT_FALSE(email.isValid());
    EXPECT_EQ(email.toString(), "");
    EXPECT_EQ(email.toInt(), 0);
    EXPECT_FALSE(email.toBool());
}

TEST_F(DiskStorageTest, ReadAfterWriteEraseAndRestart)
{
    auto& size = store->general.windowSize;
    ASSERT_TRUE(size.write(3));
    EXPECT_TRUE(sameValue(size.read(), QVariant(3))); // the written value, from the cache
    ASSERT_TRUE(size.write(QVariant(true)));
    EXPECT_TRUE(sameValue(size.read(), QVariant(true)));
    ASSERT_TRUE(size.write(7)); // second write updates the one row
    RawDb raw(path());
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM general__integer WHERE name='window_size'").toInt(), 1);

    ASSERT_TRUE(size.erase());
    EXPECT_TRUE(sameValue(size.read(), QVariant(-1)));
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM general__integer").toInt(), 0);

    // After a restart the driver's own types come back: integers from INTEGER tables, text from
    // TEXT tables, bytes as bytes.
    ASSERT_TRUE(store->general.windowSize.write(5));
    ASSERT_TRUE(store->user.email.write(QStringLiteral("me@example.org")));
    ASSERT_TRUE(store->user.authTokenEnc2.write(QByteArray("\x00\x01\xff", 3)));
    reopen();
    EXPECT_TRUE(sameValue(store->general.windowSize.read(), QVariant(qlonglong(5))));
    EXPECT_TRUE(sameValue(store->user.email.read(), QVariant(QStringLiteral("me@example.org"))));
    EXPECT_TRUE(sameValue(store->user.authTokenEnc2.read(), QVariant(QByteArray("\x00\x01\xff", 3))));
}

TEST_F(DiskStorageTest, SameKeyInDifferentTablesIsADifferentRow)
{
    ASSERT_TRUE(store->trafficShaper.isEnabled.write(true));
    ASSERT_TRUE(store->fpsBoost.newFeatureId.write(3));
    reopen();
    EXPECT_TRUE(store->trafficShaper.isEnabled.read().toBool());
    EXPECT_FALSE(store->tunnelKick.isEnabled.read().toBool());
    EXPECT_FALSE(store->replication.isEnabled.read().toBool());
    EXPECT_FALSE(store->sysMonitor.isEnabled.read().toBool());
    EXPECT_EQ(store->fpsBoost.newFeatureId.read().toInt(), 3);
    EXPECT_EQ(store->general.newFeatureId.read().toInt(), 0);
    EXPECT_EQ(store->trafficShaper.newFeatureId.read().toInt(), 0);
}

TEST_F(DiskStorageTest, ValuesKeepTheAffinityOfTheirTable)
{
    struct Case {
        const char* what;
        DiskStorage::Setting& setting;
        QVariant written;
        const char* storedType; // SQLite's typeof()
        QVariant afterRestart;
    };
    const QByteArray json = QByteArrayLiteral("[[1,2]]");
    std::vector<Case> cases = {
        { "bool declared INTEGER in a TEXT table", store->state.ignoreIpv4Offline, true, "text", QString("1") },
        { "bool false in a TEXT table", store->state.recentApps, false, "text", QString("0") },
        { "bool in an INTEGER table", store->general.quickKeys, true, "integer", qlonglong(1) },
        { "number in a TEXT table", store->internetDiagnostic.inetHost2, 42, "text", QString("42") },
        { "JSON bytes in a TEXT table", store->state.lastSessionData, json, "blob", json },
        { "unsigned modifiers", store->tunnelKick.modifiers, QVariant(0xfe000000u), "integer", qlonglong(0xfe000000u) },
        { "invalid value stores NULL, not the default", store->internetDiagnostic.inetHost1, QVariant(), "null",
            QVariant(QMetaType::fromType<QString>()) },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.setting.write(c.written));
        if (c.written.isValid()) {
            EXPECT_TRUE(sameValue(c.setting.read(), c.written));
        }
    }
    RawDb raw(path());
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = c.setting.qualifiedName().c_str();
        const QStringList parts = table.mid(1, table.size() - 2).split("::");
        EXPECT_EQ(raw.value(QString("SELECT typeof(value) FROM %1 WHERE name='%2'").arg(parts[0], parts[1])).toString(),
            c.storedType);
    }
    reopen();
    const std::vector<std::pair<DiskStorage::Setting*, QVariant>> reread = {
        { &store->state.ignoreIpv4Offline, cases[0].afterRestart },
        { &store->state.recentApps, cases[1].afterRestart },
        { &store->general.quickKeys, cases[2].afterRestart },
        { &store->internetDiagnostic.inetHost2, cases[3].afterRestart },
        { &store->state.lastSessionData, cases[4].afterRestart },
        { &store->tunnelKick.modifiers, cases[5].afterRestart },
    };
    for (const auto& [setting, expected] : reread)
        EXPECT_TRUE(sameValue(setting->read(), expected)) << setting->qualifiedName();
    EXPECT_TRUE(store->state.ignoreIpv4Offline.read().toBool());
    EXPECT_FALSE(store->state.recentApps.read().toBool());
    const QVariant host = store->internetDiagnostic.inetHost1.read();
    EXPECT_TRUE(host.isValid());
    EXPECT_TRUE(host.isNull());
    EXPECT_EQ(host.toString(), "");
}

TEST_F(DiskStorageTest, CachedSettingsIgnoreOtherWritersAndUncachedCredentialsDoNot)
{
    RawDb raw(path());
    ASSERT_TRUE(store->user.email.write(QStringLiteral("first@example.org")));
    ASSERT_TRUE(store->general.windowSize.write(2));
    raw.exec("UPDATE user_text SET value='second@example.org' WHERE name='email'");
    raw.exec("UPDATE general__integer SET value=9 WHERE name='window_size'");
    EXPECT_EQ(store->user.email.read().toString(), "first@example.org");
    EXPECT_EQ(store->general.windowSize.read().toInt(), 2);

    store->stopCachingCredentials();
    EXPECT_FALSE(store->user.email.isCached());
    EXPECT_FALSE(store->user.jwtToken.isCached());
    EXPECT_FALSE(store->user.authTokenEnc2.isCached());
    EXPECT_TRUE(store->user.language.isCached());
    EXPECT_EQ(store->user.email.read().toString(), "second@example.org");
    raw.exec("UPDATE user_text SET value='third@example.org' WHERE name='email'");
    EXPECT_EQ(store->user.email.read().toString(), "third@example.org");
    ASSERT_TRUE(store->user.jwtToken.write(QStringLiteral("token")));
    raw.exec("DELETE FROM user_text WHERE name='jwt_token'");
    EXPECT_FALSE(store->user.jwtToken.read().isValid());
    EXPECT_EQ(store->general.windowSize.read().toInt(), 2);

    // An erase clears the cache even of a cached setting, so the file answers again.
    raw.exec("UPDATE general__integer SET value=9 WHERE name='window_size'");
    ASSERT_TRUE(store->general.windowSize.erase());
    EXPECT_EQ(store->general.windowSize.read().toInt(), -1);
}

TEST_F(DiskStorageTest, MissingRowIsLookedUpAgainAndDuplicateRowsAreAllUpdated)
{
    // No default and no row: nothing worth caching, so a row that appears later is found.
    EXPECT_FALSE(store->state.recentApps.read().isValid());
    RawDb raw(path());
    raw.exec("INSERT INTO state__text (name, value) VALUES ('recent_apps', '4,5')");
    EXPECT_EQ(store->state.recentApps.read().toString(), "4,5");

    raw.exec("INSERT INTO general__integer (name, value) VALUES ('window_size', 1), ('window_size', 2)");
    raw.exec("INSERT INTO general__integer (name, value) VALUES ('old_key', 8)");
    ASSERT_TRUE(store->general.windowSize.write(6));
    EXPECT_EQ(raw.column("SELECT value FROM general__integer WHERE name='window_size'"), QStringList({ "6", "6" }));
    // Rows of keys no setting declares are left alone.
    EXPECT_EQ(raw.value("SELECT value FROM general__integer WHERE name='old_key'").toInt(), 8);
}

TEST_F(DiskStorageTest, LanguageAndRedirectionDriverComeFromTheirSettings)
{
    EXPECT_EQ(&store->language(), defaultLanguage());
    ASSERT_TRUE(store->user.language.write(QStringLiteral("zh_TW")));
    EXPECT_EQ(store->language().code, "zh_TW");
    EXPECT_EQ(store->language().clientLanguage, "zh_Hant");
    ASSERT_TRUE(store->user.language.write(QStringLiteral("pt-BR")));
    EXPECT_EQ(&store->language(), defaultLanguage());

    struct Case {
        const char* method;
        const char* remote;
        DivertDriver expected;
    };
    const Case cases[] = {
        { "auto", "", DivertDriver::NetFilter },
        { "auto", "winpkf", DivertDriver::WinpkFilter },
        { "auto", "nfsdk", DivertDriver::NetFilter },
        { "auto", "WINPKF", DivertDriver::NetFilter },
        { "winpkf", "nfsdk", DivertDriver::WinpkFilter },
        { "nfsdk", "winpkf", DivertDriver::NetFilter },
        { "Auto", "winpkf", DivertDriver::NetFilter },
        { "", "winpkf", DivertDriver::NetFilter },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store->packetRedirection.method2.write(QString(c.method)));
        EXPECT_EQ(configuredRedirectionDriver(*store, c.remote), c.expected) << c.method << " / " << c.remote;
    }
    EXPECT_EQ(packetDriverName(DivertDriver::WinpkFilter), "winpkf");
    EXPECT_EQ(packetDriverName(DivertDriver::NetFilter), "nfsdk");
    EXPECT_EQ(packetDriverName(static_cast<DivertDriver>(2)), "");
}

TEST(DiskStorageSetting, UnattachedSettingRefusesEveryOperationAndTypesAreChecked)
{
    DiskStorage store;
    for (const auto& declaration : store.settings())
        EXPECT_FALSE(declaration.setting->isAttached());
    const char* message = "The setting has not been attached to a storage";
    auto expectRefused = [&](const std::function<void()>& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    expectRefused([&] { store.general.windowSize.read(); });
    expectRefused([&] { static_cast<void>(store.general.windowSize.write(1)); });
    expectRefused([&] { static_cast<void>(store.general.windowSize.erase()); });

    EXPECT_EQ(sqlTypeName(DiskStorage::ValueType::Text), "TEXT");
    EXPECT_EQ(sqlTypeName(DiskStorage::ValueType::Blob), "BLOB");
    EXPECT_EQ(sqlTypeName(DiskStorage::ValueType::Integer), "INTEGER");
    try {
        sqlTypeName(static_cast<DiskStorage::ValueType>(3));
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unknown SQLite data type");
    }
}

TEST_F(DiskStorageTest, OtherTablesShareTheStoreLock)
{
    const int rows = store->withDatabase([](QSqlDatabase& db) {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec("CREATE TABLE IF NOT EXISTS apps (id INTEGER, data BLOB)"));
        EXPECT_TRUE(query.exec("INSERT INTO apps (id, data) VALUES (1, x'00')"));
        EXPECT_TRUE(query.exec("SELECT COUNT(*) FROM apps"));
        return query.next() ? query.value(0).toInt() : -1;
    });
    EXPECT_EQ(rows, 1);
    // The lock is free again afterwards.
    EXPECT_TRUE(store->mutex.try_lock());
    store->mutex.unlock();
}
