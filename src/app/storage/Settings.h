#pragma once

#include "app/storage/StorageSetting.h"

// The settings of the store, one group per area. Each member is one row of the catalogue in
// Settings.cpp, which gives its table, key, type and default; names follow the keys.

struct UserSettings {
    StorageSetting email;
    StorageSetting authTokenEnc2;
    StorageSetting jwtToken;
    StorageSetting language;
    // The saved secrets a sign-out asked to remove that the file would not erase ("email",
    // "password", "token", space-separated): none of them signs anyone in, and each start tries
    // the erase again.
    StorageSetting signInWithdrawn;
};

struct GeneralSettings {
    StorageSetting windowSize;
    StorageSetting autostartDefaultApplied;
    StorageSetting activateWhenStart;
    StorageSetting minimizeOnClose;
    StorageSetting displayNotifications;
    StorageSetting serverUnavailableAlerts;
    StorageSetting enableHighDpi;
    StorageSetting quickKeys;
    StorageSetting newFeatureId;
};

struct RoutesSettings {
    StorageSetting upperPingProtocols;
    StorageSetting lowerPingProtocols;
    StorageSetting optimizationAccuracy;
    StorageSetting smartOptimization2;
    StorageSetting realtimeOptimization;
    StorageSetting highQos;
    StorageSetting dualBridge;
    StorageSetting highUdpPorts;
};

struct TunnelKickSettings {
    StorageSetting isEnabled;
    StorageSetting keyCode;
    StorageSetting modifiers;
};

struct FpsBoostSettings {
    StorageSetting prioritizeGames;
    StorageSetting deprioritizeSystem;
    StorageSetting userAskedToDisabledEee;
    StorageSetting inputLagReducer;
    StorageSetting newFeatureId;
    StorageSetting previousPowerScheme;
};

struct TrafficShaperSettings {
    StorageSetting isEnabled;
    StorageSetting isAllowedEnableTemporary;
    StorageSetting upstreamLimit;
    StorageSetting downstreamLimit;
    StorageSetting rules;
    StorageSetting limitsTstamp;
    StorageSetting limitsFromSpeedtest;
    StorageSetting ulBandwidth;
    StorageSetting dlBandwidth;
    StorageSetting newFeatureId;
    StorageSetting exceptions;
};

struct RamOptimizerSettings {
    StorageSetting exceptionsJson;
    StorageSetting lastOptimizationTstamp;
    StorageSetting optimizeRoutineType;
    StorageSetting optimizeRoutineCycleH;
};

struct DnsOptimizerSettings {
    StorageSetting sysPrimaryDns;
    StorageSetting sysSecondaryDns;
};

struct ReplicationSettings {
    StorageSetting isEnabled;
    StorageSetting macAddrs;
};

struct SysMonitorSettings {
    StorageSetting isEnabled;
};

struct InternetDiagnosticSettings {
    StorageSetting awsEndpoint2;
    StorageSetting inetHost1;
    StorageSetting inetHost2;
    StorageSetting inetProto;
    StorageSetting gwProto;
    StorageSetting gamesPingV2;
    StorageSetting speedtestResult;
    StorageSetting pingIntervalMs;
    StorageSetting tcpPingIntervalMs;
    StorageSetting mtrIntervalMs;
    StorageSetting mtrPingSize;
    StorageSetting tcpingPort;
    StorageSetting publicIpKey;
};

struct PacketRedirectionSettings {
    StorageSetting method2;
};

struct StateSettings {
    StorageSetting recentApps;
    StorageSetting onBoarding;
    StorageSetting skipDiagnosticsOnboarding;
    StorageSetting startCount;
    StorageSetting betaSurveyShown;
    StorageSetting lastSessionData;
    StorageSetting totalConnectionsJson;
    StorageSetting lastConnectionStartedEvents;
    StorageSetting scannerModalShownFlag;
    StorageSetting seenUserMessageIds;
    StorageSetting generalOnboardingState;
    StorageSetting generalOnboardingCreateAccountClicked;
    StorageSetting generalOnboardingSurvey;
    StorageSetting ignoreIpv4Offline;
    StorageSetting remoteBanners;
    StorageSetting oceaniaMigrationDone;
    StorageSetting recaptchaSiteKey;
    StorageSetting statsAccessToken;
    StorageSetting crashUploadUrl;
};

struct IspContractSettings {
    StorageSetting name;
};

// What signing in needs that a deployment supplies: the reCAPTCHA site key used when nothing
// better is known, the OAuth2 providers' addresses, client registrations and scopes (one
// registration for the staging service, one for production), and the web addresses the account
// link opens. Kept as settings, so that they can be replaced without a build.
struct SignInSettings {
    StorageSetting recaptchaSiteKeyFallback;
    StorageSetting recaptchaSiteKeyFallbackStaging;
    StorageSetting discordAuthorizationUrl;
    StorageSetting discordAccessTokenUrl;
    StorageSetting discordScope;
    StorageSetting discordClientId;
    StorageSetting discordClientIdStaging;
    StorageSetting googleAuthorizationUrl;
    StorageSetting googleAccessTokenUrl;
    StorageSetting googleScope;
    StorageSetting googleClientId;
    StorageSetting googleClientIdStaging;
    StorageSetting googleClientSharedKey;
    StorageSetting googleClientSharedKeyStaging;
    StorageSetting webSiteUrl;
    StorageSetting stagingPortalUrl;
    // The other public addresses the screens link to (ServiceLinks reads them all at start).
    StorageSetting chatInviteUrl;
    StorageSetting supportEmail;
    StorageSetting tournamentSignUpUrl;
};

struct CommunityServersSettings {
    StorageSetting favorite;
};

// One row of the catalogue: which member, where it lives, its declared type and its default
// (an invalid QVariant for none).
struct SettingDeclaration {
    StorageSetting* setting;
    QString table;
    QString key;
    StorageValueType type;
    QVariant defaultValue;
};
