// The settings catalogue: every setting of the store with its table, key, declared type and
// default, in the order init attaches them. The first setting of a table creates it and so
// fixes the type of its value column. Table names, keys and encodings are what earlier
// storage.db files hold: the irregular names ("user_text", "tunnel_kick_integer", ...) stay.
#include "app/storage/DiskStorage.h"

std::vector<SettingDeclaration> DiskStorage::declareSettings()
{
    using T = ValueType;
    const QVariant none;
    const QVariant no(false);
    const QVariant yes(true);
    const QVariant zero(0);
    const QVariant emptyText(QStringLiteral(""));
    const auto text = [](const char* value) { return QVariant(QString::fromLatin1(value)); };

    const QString userText = QStringLiteral("user_text");
    const QString generalTable = QStringLiteral("general__integer");
    const QString routesText = QStringLiteral("routes__text");
    const QString routesInteger = QStringLiteral("routes__integer");
    const QString kick = QStringLiteral("tunnel_kick_integer");
    const QString fps = QStringLiteral("fps_boost__integer");
    const QString stateText = QStringLiteral("state__text");
    const QString stateInteger = QStringLiteral("state__integer");
    const QString shaperInteger = QStringLiteral("traffic_shaper__integer");
    const QString ramText = QStringLiteral("ram_optimizer__text");
    const QString ramInteger = QStringLiteral("ram_optimizer__integer");
    const QString dns = QStringLiteral("dns_optimizer__text");
    const QString diagText = QStringLiteral("internet_diagnostic__text");
    const QString diagInteger = QStringLiteral("internet_diagnostic__integer");
    const QString signInText = QStringLiteral("sign_in__text");

    return {
        { &user.email, userText, QStringLiteral("email"), T::Text, none },
        { &user.authTokenEnc2, QStringLiteral("user_blob"), QStringLiteral("auth_token_enc2"), T::Blob, none },
        { &user.jwtToken, userText, QStringLiteral("jwt_token"), T::Text, none },
        { &user.language, userText, QStringLiteral("language"), T::Text, none },
        { &user.signInWithdrawn, userText, QStringLiteral("sign_in_withdrawn"), T::Text, none },

        { &general.windowSize, generalTable, QStringLiteral("window_size"), T::Integer, QVariant(-1) },
        { &general.autostartDefaultApplied, generalTable, QStringLiteral("autostart_default_applied"), T::Integer, no },
        { &general.activateWhenStart, generalTable, QStringLiteral("activate_when_start"), T::Integer, yes },
        { &general.minimizeOnClose, generalTable, QStringLiteral("minimize_on_close"), T::Integer, yes },
        { &general.displayNotifications, generalTable, QStringLiteral("display_notifications"), T::Integer, no },
        { &general.serverUnavailableAlerts, generalTable, QStringLiteral("server_unavailable_alerts"), T::Integer,
            yes },
        { &general.enableHighDpi, generalTable, QStringLiteral("enable_high_dpi"), T::Integer, no },
        { &general.quickKeys, generalTable, QStringLiteral("quick_keys"), T::Integer, no },
        { &general.newFeatureId, generalTable, QStringLiteral("new_feature_id"), T::Integer, zero },

        { &routes.upperPingProtocols, routesText, QStringLiteral("upper_ping_protocols"), T::Text, none },
        { &routes.lowerPingProtocols, routesText, QStringLiteral("lower_ping_protocols"), T::Text, none },
        { &routes.optimizationAccuracy, routesInteger, QStringLiteral("optimization_accuracy"), T::Integer,
            QVariant(100) },
        { &routes.smartOptimization2, routesInteger, QStringLiteral("smart_optimization2"), T::Integer, yes },
        { &routes.realtimeOptimization, routesInteger, QStringLiteral("realtime_optimization"), T::Integer, no },
        { &routes.highQos, routesInteger, QStringLiteral("high_qos"), T::Integer, yes },
        { &routes.dualBridge, routesInteger, QStringLiteral("dual_bridge"), T::Integer, yes },
        { &routes.highUdpPorts, routesInteger, QStringLiteral("high_udp_ports"), T::Integer, yes },

        { &tunnelKick.isEnabled, kick, QStringLiteral("is_enabled"), T::Integer, no },
        // Ctrl+Shift+Q: the key part and the modifier part of one Qt key combination.
        { &tunnelKick.keyCode, kick, QStringLiteral("key_code"), T::Integer, QVariant(0x6000051) },
        { &tunnelKick.modifiers, kick, QStringLiteral("modifiers"), T::Integer, QVariant(0x6000000) },

        { &fpsBoost.prioritizeGames, fps, QStringLiteral("prioritize_games"), T::Integer, no },
        { &fpsBoost.deprioritizeSystem, fps, QStringLiteral("deprioritize_system"), T::Integer, no },
        { &fpsBoost.userAskedToDisabledEee, fps, QStringLiteral("user_asked_to_disabled_eee"), T::Integer, no },
        { &fpsBoost.inputLagReducer, fps, QStringLiteral("input_lag_reducer"), T::Integer, no },
        { &fpsBoost.newFeatureId, fps, QStringLiteral("new_feature_id"), T::Integer, zero },
        // The power scheme to go back to when the program's plan is left, kept across runs.
        { &fpsBoost.previousPowerScheme, QStringLiteral("fps_boost__text"), QStringLiteral("previous_power_scheme"),
            T::Text, none },

        { &packetRedirection.method2, QStringLiteral("packet_redirection__text"), QStringLiteral("method2"), T::Text,
            text("auto") },

        { &state.recentApps, stateText, QStringLiteral("recent_apps"), T::Text, none },
        { &state.onBoarding, stateText, QStringLiteral("on_boarding"), T::Text, none },
        { &state.skipDiagnosticsOnboarding, QStringLiteral("skip_diagnostics_onboarding__integer"),
            QStringLiteral("skip_diagnostics_onboarding"), T::Integer, no },
        { &state.startCount, stateInteger, QStringLiteral("start_count"), T::Integer, zero },
        { &state.betaSurveyShown, stateInteger, QStringLiteral("beta_survey_shown"), T::Integer, no },
        { &state.lastSessionData, stateText, QStringLiteral("last_session_data"), T::Text, none },
        { &state.totalConnectionsJson, stateText, QStringLiteral("total_connections_json"), T::Text, none },
        // An integer default in a text setting: it reads as "0", which parses to no entries.
        { &state.lastConnectionStartedEvents, stateText, QStringLiteral("last_connection_started_events"), T::Text,
            zero },
        { &state.scannerModalShownFlag, stateInteger, QStringLiteral("scanner_modal_shown_flag"), T::Integer, no },
        { &state.seenUserMessageIds, stateText, QStringLiteral("seen_user_message_ids"), T::Text, none },
        { &state.generalOnboardingState, stateInteger, QStringLiteral("general_onboarding_state"), T::Integer, zero },
        { &state.generalOnboardingCreateAccountClicked, stateInteger,
            QStringLiteral("general_onboarding_create_account_clicked"), T::Integer, no },
        { &state.generalOnboardingSurvey, stateText, QStringLiteral("general_onboarding_survey"), T::Text, none },
        // Declared INTEGER, but recent_apps made its table a TEXT table: stored as "0" or "1".
        { &state.ignoreIpv4Offline, stateText, QStringLiteral("ignore_ipv4_offline"), T::Integer, no },
        { &state.remoteBanners, stateText, QStringLiteral("remote_banners"), T::Text, emptyText },
        { &state.oceaniaMigrationDone, stateInteger, QStringLiteral("oceania_migration_done"), T::Integer, no },
        { &state.recaptchaSiteKey, stateText, QStringLiteral("recaptcha_site_key"), T::Text, emptyText },
        // The key the statistics request carries: kept here, not in the program, so that it can be
        // replaced without a build. The default is a placeholder of the local service.
        { &state.statsAccessToken, stateText, QStringLiteral("stats_access_token"), T::Text,
            text("local-stats-access-token") },
        // Where the crash handler uploads reports: https (or http to this machine) only. Empty:
        // reports stay in the app-data folder's "crashpad" folder.
        { &state.crashUploadUrl, stateText, QStringLiteral("crash_upload_url"), T::Text, emptyText },

        { &trafficShaper.isEnabled, shaperInteger, QStringLiteral("is_enabled"), T::Integer, no },
        { &trafficShaper.isAllowedEnableTemporary, shaperInteger, QStringLiteral("is_allowed_enable_temporary"),
            T::Integer, no },
        { &trafficShaper.upstreamLimit, shaperInteger, QStringLiteral("upstream_limit"), T::Integer, zero },
        { &trafficShaper.downstreamLimit, shaperInteger, QStringLiteral("downstream_limit"), T::Integer, zero },
        { &trafficShaper.rules, QStringLiteral("traffic_shaper__text"), QStringLiteral("rules"), T::Text, none },
        { &trafficShaper.limitsTstamp, shaperInteger, QStringLiteral("limits_tstamp"), T::Integer, zero },
        { &trafficShaper.limitsFromSpeedtest, shaperInteger, QStringLiteral("limits_from_speedtest"), T::Integer, no },
        { &trafficShaper.ulBandwidth, shaperInteger, QStringLiteral("ul_bandwidth"), T::Integer, zero },
        { &trafficShaper.dlBandwidth, shaperInteger, QStringLiteral("dl_bandwidth"), T::Integer, zero },
        { &trafficShaper.newFeatureId, shaperInteger, QStringLiteral("new_feature_id"), T::Integer, zero },
        // The programs that bypass the limits, a JSON list.
        { &trafficShaper.exceptions, QStringLiteral("traffic_shaper__text"), QStringLiteral("exceptions"), T::Text,
            none },

        { &ramOptimizer.exceptionsJson, ramText, QStringLiteral("exceptions_json"), T::Text, none },
        { &ramOptimizer.lastOptimizationTstamp, ramInteger, QStringLiteral("last_optimization_tstamp"), T::Integer,
            none },
        { &ramOptimizer.optimizeRoutineType, ramInteger, QStringLiteral("optimize_routine_type"), T::Integer, zero },
        { &ramOptimizer.optimizeRoutineCycleH, ramInteger, QStringLiteral("optimize_routine_cycle_h"), T::Integer,
            QVariant(12) },

        { &dnsOptimizer.sysPrimaryDns, dns, QStringLiteral("sys_primary_dns"), T::Text, none },
        { &dnsOptimizer.sysSecondaryDns, dns, QStringLiteral("sys_secondary_dns"), T::Text, none },

        { &replication.isEnabled, QStringLiteral("replication__integer"), QStringLiteral("is_enabled"), T::Integer,
            no },
        { &replication.macAddrs, QStringLiteral("replication__text"), QStringLiteral("mac_addrs"), T::Text, none },

        { &sysMonitor.isEnabled, QStringLiteral("sys_monitor__integer"), QStringLiteral("is_enabled"), T::Integer, no },

        { &internetDiagnostic.awsEndpoint2, diagText, QStringLiteral("aws_endpoint2"), T::Text, none },
        { &internetDiagnostic.inetHost1, diagText, QStringLiteral("inet_host1"), T::Text, text("Google") },
        { &internetDiagnostic.inetHost2, diagText, QStringLiteral("inet_host2"), T::Text, text("Cloudflare") },
        { &internetDiagnostic.inetProto, diagText, QStringLiteral("inet_proto"), T::Text, text("icmp") },
        { &internetDiagnostic.gwProto, diagText, QStringLiteral("gw_proto"), T::Text, text("icmp") },
        { &internetDiagnostic.gamesPingV2, diagText, QStringLiteral("games_ping_v2"), T::Text, none },
        { &internetDiagnostic.speedtestResult, diagText, QStringLiteral("speedtest_result"), T::Text, none },
        { &internetDiagnostic.pingIntervalMs, diagInteger, QStringLiteral("ping_interval_ms"), T::Integer,
            QVariant(1000) },
        { &internetDiagnostic.tcpPingIntervalMs, diagInteger, QStringLiteral("tcp_ping_interval_ms"), T::Integer,
            QVariant(1000) },
        { &internetDiagnostic.mtrIntervalMs, diagInteger, QStringLiteral("mtr_interval_ms"), T::Integer,
            QVariant(1000) },
        { &internetDiagnostic.mtrPingSize, diagInteger, QStringLiteral("mtr_ping_size"), T::Integer, QVariant(64) },
        { &internetDiagnostic.tcpingPort, diagInteger, QStringLiteral("tcping_port"), T::Integer, zero },
        // The key the public-address lookup presents to the service; a setting, so that it can
        // be changed or withdrawn without a new build.
        { &internetDiagnostic.publicIpKey, diagText, QStringLiteral("public_ip_key"), T::Text,
            text("brevano-desktop public-address-lookup") },

        { &ispContract.name, QStringLiteral("isp_contract__text"), QStringLiteral("name"), T::Text, emptyText },

        { &communityServers.favorite, QStringLiteral("community_servers__text"), QStringLiteral("favorite"), T::Text,
            none },

        // The defaults name the providers' public endpoints; client registrations are left empty
        // (signing in with a provider without one says it is not available; a demo run uses the
        // local service's pages instead) and the web addresses are placeholders.
        { &signIn.recaptchaSiteKeyFallback, signInText, QStringLiteral("recaptcha_site_key_fallback"), T::Text,
            text("local-recaptcha-site-key") },
        { &signIn.recaptchaSiteKeyFallbackStaging, signInText, QStringLiteral("recaptcha_site_key_fallback_staging"),
            T::Text, text("local-staging-recaptcha-site-key") },
        { &signIn.discordAuthorizationUrl, signInText, QStringLiteral("discord_authorization_url"), T::Text,
            text("https://discord.com/oauth2/authorize") },
        { &signIn.discordAccessTokenUrl, signInText, QStringLiteral("discord_access_token_url"), T::Text,
            text("https://discord.com/api/oauth2/token") },
        { &signIn.discordScope, signInText, QStringLiteral("discord_scope"), T::Text, text("identify email") },
        { &signIn.discordClientId, signInText, QStringLiteral("discord_client_id"), T::Text, emptyText },
        { &signIn.discordClientIdStaging, signInText, QStringLiteral("discord_client_id_staging"), T::Text, emptyText },
        { &signIn.googleAuthorizationUrl, signInText, QStringLiteral("google_authorization_url"), T::Text,
            text("https://accounts.google.com/o/oauth2/v2/auth") },
        { &signIn.googleAccessTokenUrl, signInText, QStringLiteral("google_access_token_url"), T::Text,
            text("https://oauth2.googleapis.com/token") },
        { &signIn.googleScope, signInText, QStringLiteral("google_scope"), T::Text, text("openid email profile") },
        { &signIn.googleClientId, signInText, QStringLiteral("google_client_id"), T::Text, emptyText },
        { &signIn.googleClientIdStaging, signInText, QStringLiteral("google_client_id_staging"), T::Text, emptyText },
        { &signIn.googleClientSharedKey, signInText, QStringLiteral("google_client_shared_key"), T::Text, emptyText },
        { &signIn.googleClientSharedKeyStaging, signInText, QStringLiteral("google_client_shared_key_staging"), T::Text,
            emptyText },
        { &signIn.webSiteUrl, signInText, QStringLiteral("web_site_url"), T::Text, text("https://www.brevano.com") },
        { &signIn.stagingPortalUrl, signInText, QStringLiteral("staging_portal_url"), T::Text,
            text("https://portal.staging.brevano.invalid") },
        { &signIn.chatInviteUrl, signInText, QStringLiteral("chat_invite_url"), T::Text,
            text("https://discord.gg/brevano") },
        { &signIn.supportEmail, signInText, QStringLiteral("support_email"), T::Text, text("support@brevano.com") },
        { &signIn.tournamentSignUpUrl, signInText, QStringLiteral("tournament_sign_up_url"), T::Text,
            text("https://www.brevano.com/torneios") },
    };
}
