/*
 * Maps every tracked event to the properties it may carry, as one list of required and one of
 * optional name-and-type pairs. The lists are constant arrays fixed at compile time; schemaLists
 * picks a pair of them by event, and eventSchema, the one function visible outside, joins that
 * pair with the event's key. Events with the same properties share one array, so an edit to an
 * array reaches every event in its case group. Nothing here looks at property values or keeps
 * state between calls, so the functions can be called in any order.
 */
#include "analytics/TrackEventSchema.h"

#include <QMetaType>

#include <utility>

// Beyond the service's published lists, three events keep what their screens send: the
// onboarding survey's six answers (booleans under their own names), and the page name
// ("screen_name") of the ping-for-games game table and selected game and of the game page's
// reset. Every other property outside a schema is reported and left out.

namespace {

using TrackSpecList = std::span<const TrackPropertySpec>;

// Like the other arrays, this one takes its name from the first event of its case group in
// schemaLists, and the suffix tells which half of the pair it fills. It serves a long run of
// unrelated events that carry the page name at most, so a property added here becomes legal for
// all of them.
constexpr TrackPropertySpec gamesEmptyStateRetryOptional[] = {
    { "screen_name", QMetaType::QString },
};
// The state is declared as text, not as Bool, and so is every other is_enabled in these tables.
// The on/off settings of the connection and overlay events further down, such as overlay_enabled,
// are Bool, so the two kinds can't be swapped without changing the declared type.
constexpr TrackPropertySpec multiInternetToggleClickedRequired[] = {
    { "is_enabled", QMetaType::QString },
};
// Two ranked network names, then a status and carrier pair for each of wifi, ethernet, sim1 and
// sim2. All are optional, so an event from a machine with just one of these links still fits. The
// reload, acceleration and config events of both settings pages share the list.
constexpr TrackPropertySpec advancedSettingsMultiInternetReloadOptional[] = {
    { "screen_name", QMetaType::QString },
    { "network_priority_1", QMetaType::QString },
    { "network_priority_2", QMetaType::QString },
    { "wifi_status", QMetaType::QString },
    { "wifi_carrier", QMetaType::QString },
    { "ethernet_status", QMetaType::QString },
    { "ethernet_carrier", QMetaType::QString },
    { "sim1_status", QMetaType::QString },
    { "sim1_carrier", QMetaType::QString },
    { "sim2_status", QMetaType::QString },
    { "sim2_carrier", QMetaType::QString },
};
// With a single required entry and no optional list, a skip event has room for the step name and
// nothing else, not even screen_name.
constexpr TrackPropertySpec appGuidedTourSkipClickedRequired[] = {
    { "step_name", QMetaType::QString },
};
// The key is spelled app_gender in every list that has it. app_category is a separate key used by
// other events, so the two are not interchangeable.
constexpr TrackPropertySpec communityServersGenreFilterClickedRequired[] = {
    { "app_gender", QMetaType::QString },
};
// Both identifiers are numbers while everything else, button_state included, is text. All six are
// required: the event has no optional list to fall back on.
constexpr TrackPropertySpec communityServersOptimizeClickedRequired[] = {
    { "app_id", QMetaType::UInt },
    { "app_category", QMetaType::QString },
    { "app_name", QMetaType::QString },
    { "button_state", QMetaType::QString },
    { "server_id", QMetaType::UInt },
    { "server_name", QMetaType::QString },
};
// Shared by three boost events started from different places, which screen_name can tell apart.
// app_id is UInt here and in every other list that has it.
constexpr TrackPropertySpec gamesFeaturedGameBoostOptional[] = {
    { "screen_name", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
};
// Equal to the featured-game list plus app_gender. The arrays are separate, so a property added to
// one does not appear in the other.
constexpr TrackPropertySpec gamesGamesListFavoriteShortcutOptional[] = {
    { "screen_name", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
};
constexpr TrackPropertySpec gamesLibraryCategoryClickedRequired[] = {
    { "app_category", QMetaType::QString },
};
// Holds the recommended and the selected region side by side, so one event is enough to compare
// them. The game is given by name alone: an app_id would fall outside this schema.
constexpr TrackPropertySpec gamesRegionChangeRecommendedRegionOptional[] = {
    { "screen_name", QMetaType::QString },
    { "recommended_region", QMetaType::QString },
    { "selected_region", QMetaType::QString },
    { "app_name", QMetaType::QString },
};
constexpr TrackPropertySpec helpCenterContactOptionClickedRequired[] = {
    { "button_name", QMetaType::QString },
};
// Used for both following and dismissing a partner banner. These events identify the banner by
// campaign_slug, whereas HOME_BANNER_CLICKED uses the three rcm_ keys of the next array.
constexpr TrackPropertySpec homeBannerPartnerCtaOptional[] = {
    { "screen_name", QMetaType::QString },
    { "campaign_slug", QMetaType::QString },
};
// rcm_content_id is text although it is an identifier, unlike survey_id and question_id, which are
// UInt. All three keys are required, and screen_name is not part of this event.
constexpr TrackPropertySpec homeBannerClickedRequired[] = {
    { "rcm_content_slug", QMetaType::QString },
    { "rcm_content_id", QMetaType::QString },
    { "rcm_section_slug", QMetaType::QString },
};
// Three home-screen events share this list. optimizationPfgSelectedGameClickedRequired has the
// same three entries but is a separate array, so a change meant for both has to be made twice.
constexpr TrackPropertySpec homeConnectionBarDeleteClickedRequired[] = {
    { "app_id", QMetaType::UInt },
    { "app_category", QMetaType::QString },
    { "app_name", QMetaType::QString },
};
// Describes the game and the route settings in force. The setting keys are the plain ones
// (dns_settings, analysis_method, analysis_speed, ip_protocol), also used by the connection
// events; the variants ending in _defined belong to events about changing a setting.
constexpr TrackPropertySpec homeRecentlyOptimizedBoostOptional[] = {
    { "screen_name", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
    { "dns_settings", QMetaType::QString },
    { "analysis_method", QMetaType::QString },
    { "analysis_speed", QMetaType::QString },
    { "ip_protocol", QMetaType::QString },
    { "region_selected", QMetaType::QString },
};
constexpr TrackPropertySpec homeCardAboutBrevanoClickedRequired[] = {
    { "clicked_item", QMetaType::QString },
};
constexpr TrackPropertySpec homeCardBlogPostClickedRequired[] = {
    { "target_url", QMetaType::QString },
};
constexpr TrackPropertySpec networkAnalyzerPingViewToggleClickedRequired[] = {
    { "view_mode", QMetaType::QString },
};
constexpr TrackPropertySpec networkAnalyzerToolTabClickedRequired[] = {
    { "tool_name", QMetaType::QString },
};
// Also serves the traffic shaper's order-by click, so sort_by has to make sense for two different
// tables.
constexpr TrackPropertySpec networkAnalyzerPingForGamesResultsSortClickedRequired[] = {
    { "sort_by", QMetaType::QString },
};
constexpr TrackPropertySpec networkAnalyzerRealTimeMonitoringTabClickedRequired[] = {
    { "tab_name", QMetaType::QString },
};
// UDP_route and TCP_route keep their capitals, as do the onboarding answers further down; the
// remaining keys in these tables are lower case with underscores. The widget events share this
// list, so they too may carry the route keys, though nothing obliges them to.
constexpr TrackPropertySpec networkSettingsMultipathApplyOptional[] = {
    { "screen_name", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
    { "UDP_route", QMetaType::QString },
    { "TCP_route", QMetaType::QString },
};
// Shared with the region change of real-time monitoring. It is the same selected_region key that
// the ping-for-games and automatic-route events use.
constexpr TrackPropertySpec optimizationPfgContinueClickedRequired[] = {
    { "selected_region", QMetaType::QString },
};
// The one required list that contains screen_name; everywhere else the page name is optional. A
// caller that leaves it out here sends an incomplete event.
constexpr TrackPropertySpec optimizationAppEnabledClickedRequired[] = {
    { "is_enabled", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_category", QMetaType::QString },
    { "app_name", QMetaType::QString },
    { "screen_name", QMetaType::QString },
};
// Identifies the survey and the question, and is common to the score click, response field,
// dismiss, skip and view events. Submitting a response has its own pair of lists with the same
// required entries.
constexpr TrackPropertySpec rcmSurveyScoreClickedRequired[] = {
    { "survey_id", QMetaType::UInt },
    { "survey_slug", QMetaType::QString },
    { "question_id", QMetaType::UInt },
};
// Optional because a survey need not belong to a connection or a game. The score and the response
// text are absent, so even the score-click event has no place for the chosen value; those two
// belong to RCM_SURVEY_RESPONSE_SUBMIT.
constexpr TrackPropertySpec rcmSurveyScoreClickedOptional[] = {
    { "connection_id", QMetaType::QString },
    { "app_id", QMetaType::UInt },
};
constexpr TrackPropertySpec referAFriendCopyReferralUrlOptional[] = {
    { "screen_name", QMetaType::QString },
    { "referral_url", QMetaType::QString },
};
// Serves both the start of the guided tour and the showing of its modal, so origin is required in
// either case.
constexpr TrackPropertySpec appGuidedTourStartUsedRequired[] = {
    { "origin", QMetaType::QString },
};
// The only UShort in these tables, which limits a streak to 65535 days. The broken and the reached
// event share it.
constexpr TrackPropertySpec dailyGgStreakBrokenOptional[] = {
    { "streak_days", QMetaType::UShort },
};
// First of three related lists: request, failure and success each carry request_id, so an outcome
// can be matched to the request that led to it. The id is a signed Int in all three and has to
// keep the same type in each.
constexpr TrackPropertySpec gamesListRequestOptional[] = {
    { "screen_name", QMetaType::QString },
    { "request_id", QMetaType::Int },
};
// Adds the error pair to what the success event reports. The duration is an Int in milliseconds,
// which reaches its limit of 2147483647 after about 24.8 days.
constexpr TrackPropertySpec gamesListRequestFailedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "request_id", QMetaType::Int },
    { "initialdata_result", QMetaType::Int },
    { "error_code", QMetaType::QString },
    { "error_message", QMetaType::QString },
    { "download_duration_ms", QMetaType::Int },
};
// Has initialdata_result and the duration in common with the failure list, but ends with the
// number of apps in place of the error keys. apps_loaded_count is Int here and UInt in
// mygamesLoadedOptional.
constexpr TrackPropertySpec gamesListRequestSuccessOptional[] = {
    { "screen_name", QMetaType::QString },
    { "request_id", QMetaType::Int },
    { "initialdata_result", QMetaType::Int },
    { "download_duration_ms", QMetaType::Int },
    { "apps_loaded_count", QMetaType::Int },
};
constexpr TrackPropertySpec linkedAccountsAuthMethodLinkedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "auth_method", QMetaType::QString },
};
constexpr TrackPropertySpec multiInternetMultipleInterfacesUsedRequired[] = {
    { "active_network_count", QMetaType::Int },
};
// The same key as in the games list success event, but unsigned. Code that fills both events has
// to produce two different types for one name.
constexpr TrackPropertySpec mygamesLoadedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "apps_loaded_count", QMetaType::UInt },
};
// Choosing a game reports its id and name; starting the test afterwards, in
// networkAnalyzerPingForGamesStartUsedRequired, reports the id and the region but has no app_name.
constexpr TrackPropertySpec networkAnalyzerPingForGamesGameSelectConfigRequired[] = {
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
};
// The region alone would not tell whether it was switched on or off, so is_enabled is required
// with it, again as text.
constexpr TrackPropertySpec networkAnalyzerPingForGamesRegionsChangeConfigRequired[] = {
    { "selected_region", QMetaType::QString },
    { "is_enabled", QMetaType::QString },
};
constexpr TrackPropertySpec networkAnalyzerPingForGamesStartUsedRequired[] = {
    { "app_id", QMetaType::UInt },
    { "selected_region", QMetaType::QString },
};
constexpr TrackPropertySpec networkAnalyzerRealTimeMonitoringInterfaceChangeConfigRequired[] = {
    { "network_interface", QMetaType::QString },
};
// The key names no unit, unlike download_duration_ms or duration_in_minutes, so whoever fills it
// has to keep to one unit.
constexpr TrackPropertySpec networkAnalyzerRealTimeMonitoringIntervalChangeConfigRequired[] = {
    { "refresh_interval", QMetaType::Int },
};
// A true Bool, in contrast to the text is_enabled of the toggle events. The ping and tcping tools
// share it.
constexpr TrackPropertySpec networkAnalyzerToolsPingStartUsedRequired[] = {
    { "is_continuous", QMetaType::Bool },
};
// The _defined suffix marks the value of a settings change, here and in the three arrays that
// follow. It keeps these keys distinct from analysis_method and the others, which describe the
// settings of a connection.
constexpr TrackPropertySpec networkSettingsAnalysisMethodUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "analysis_method_defined", QMetaType::QString },
};
constexpr TrackPropertySpec networkSettingsAnalysisSpeedUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "analysis_speed_defined", QMetaType::QString },
};
constexpr TrackPropertySpec networkSettingsDnsChangeUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "dns_defined", QMetaType::QString },
};
constexpr TrackPropertySpec networkSettingsIpProtocolUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "ip_protocol_defined", QMetaType::QString },
};
// Automatic routing reports the region chosen. Its manual counterpart,
// optimizationManualRoutesConfigRequired, replaces the region with the final service, and the
// three app keys are the same in both.
constexpr TrackPropertySpec optimizationAutoRoutesConfigRequired[] = {
    { "app_id", QMetaType::UInt },
    { "app_category", QMetaType::QString },
    { "app_name", QMetaType::QString },
    { "selected_region", QMetaType::QString },
};
// The start list without app_id and with three whole-number ping values. An app_id passed with
// this event is therefore outside its schema, and the game is known by app_name alone.
constexpr TrackPropertySpec optimizationConnectionEngagedUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "ping_min", QMetaType::Int },
    { "ping_max", QMetaType::Int },
    { "ping_avg", QMetaType::Int },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
    { "dns_settings", QMetaType::QString },
    { "analysis_method", QMetaType::QString },
    { "analysis_speed", QMetaType::QString },
    { "ip_protocol", QMetaType::QString },
    { "region_selected", QMetaType::QString },
    { "is_first_connection", QMetaType::Bool },
    { "overlay_enabled", QMetaType::Bool },
    { "redirect_login_enabled", QMetaType::Bool },
    { "ram_cleaner_enabled", QMetaType::Bool },
    { "multipath_enabled", QMetaType::Bool },
    { "multi_internet_enabled", QMetaType::Bool },
    { "network_type", QMetaType::QString },
};
// Exactly the start list plus duration_in_minutes, though in a different order. With whole minutes
// as UInt, a connection shorter than a minute has no fraction to report.
constexpr TrackPropertySpec optimizationConnectionFinishUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
    { "duration_in_minutes", QMetaType::UInt },
    { "multi_internet_enabled", QMetaType::Bool },
    { "redirect_login_enabled", QMetaType::Bool },
    { "ram_cleaner_enabled", QMetaType::Bool },
    { "network_type", QMetaType::QString },
    { "dns_settings", QMetaType::QString },
    { "analysis_method", QMetaType::QString },
    { "analysis_speed", QMetaType::QString },
    { "ip_protocol", QMetaType::QString },
    { "region_selected", QMetaType::QString },
    { "is_first_connection", QMetaType::Bool },
    { "overlay_enabled", QMetaType::Bool },
    { "multipath_enabled", QMetaType::Bool },
};
// The base of the connection events: the game, the settings used, the Bool switches and the
// network type. The engaged, finish and satisfaction lists repeat these entries and do not refer
// to this array, so a new connection property has to be added to each of the four where it is
// wanted.
constexpr TrackPropertySpec optimizationConnectionStartUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
    { "dns_settings", QMetaType::QString },
    { "analysis_method", QMetaType::QString },
    { "analysis_speed", QMetaType::QString },
    { "ip_protocol", QMetaType::QString },
    { "region_selected", QMetaType::QString },
    { "is_first_connection", QMetaType::Bool },
    { "overlay_enabled", QMetaType::Bool },
    { "redirect_login_enabled", QMetaType::Bool },
    { "ram_cleaner_enabled", QMetaType::Bool },
    { "multipath_enabled", QMetaType::Bool },
    { "multi_internet_enabled", QMetaType::Bool },
    { "network_type", QMetaType::QString },
};
// final_service_id is text while app_id is a number, so the two ids need different value types
// within one event.
constexpr TrackPropertySpec optimizationManualRoutesConfigRequired[] = {
    { "app_id", QMetaType::UInt },
    { "app_category", QMetaType::QString },
    { "app_name", QMetaType::QString },
    { "final_service_id", QMetaType::QString },
    { "final_service_name", QMetaType::QString },
};
// The overlay's own switch and one Bool for each item it can show. OPTIMIZATION_OVERLAY_CLICKED is
// a different event, which reports its state through the text key is_enabled.
constexpr TrackPropertySpec overlayConfigOptional[] = {
    { "screen_name", QMetaType::QString },
    { "overlay_enabled", QMetaType::Bool },
    { "wifi_distance_enabled", QMetaType::Bool },
    { "ping_enabled", QMetaType::Bool },
    { "ram_enabled", QMetaType::Bool },
    { "battery_enabled", QMetaType::Bool },
    { "phone_temperature_enabled", QMetaType::Bool },
    { "cpu_usage_enabled", QMetaType::Bool },
    { "network_monitor_enabled", QMetaType::Bool },
};
constexpr TrackPropertySpec pcBoostRamCleanerAllowlistAppAddRequired[] = {
    { "app_source", QMetaType::QString },
};
// The frequency is text, so the schema puts no numeric range on it.
constexpr TrackPropertySpec pcBoostRamCleanerRoutineFrequencyChangeConfigRequired[] = {
    { "routine_frequency", QMetaType::QString },
};
constexpr TrackPropertySpec pcBoostRamCleanerRoutineTriggerSelectConfigRequired[] = {
    { "trigger_type", QMetaType::QString },
};
// The other system tweak events need is_enabled alone and share the toggle list. This one also
// requires the earlier state and user_id, a key found in no other list here, and so has an array
// of its own.
constexpr TrackPropertySpec pcBoostSystemTweaksInputLagConfigRequired[] = {
    { "is_enabled", QMetaType::QString },
    { "was_enabled", QMetaType::QString },
    { "user_id", QMetaType::QString },
};
// The same key as in networkSettingsIpProtocolUsedOptional, but required and without screen_name,
// because it belongs to a different settings event.
constexpr TrackPropertySpec settingsIpVersionConfigRequired[] = {
    { "ip_protocol_defined", QMetaType::QString },
};
// The pixel ratio is text, as are the resolution and the window mode. The hardware report below
// starts with the same three entries and should stay in step if their types change.
constexpr TrackPropertySpec settingsResolutionConfigRequired[] = {
    { "window_size_mode", QMetaType::QString },
    { "screen_resolution", QMetaType::QString },
    { "device_pixel_ratio", QMetaType::QString },
};
constexpr TrackPropertySpec settingsOptimizationAccuracyConfigRequired[] = {
    { "accuracy_level", QMetaType::QString },
};
constexpr TrackPropertySpec settingsPktRedirectConfigRequired[] = {
    { "redirect_method", QMetaType::QString },
};
// The event is about the protocol setting, yet the value goes under analysis_method_defined, the
// key that the network settings page uses for the analysis method.
constexpr TrackPropertySpec settingsProtocolConfigRequired[] = {
    { "analysis_method_defined", QMetaType::QString },
};
constexpr TrackPropertySpec storeRatingRequestUsedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "retry_count", QMetaType::Int },
};
// All ten entries are required, so a value that could not be read still needs something in its
// place. Main memory and free disk space are ULongLong, the only 64-bit entries in these tables,
// while video memory is UInt; all three are in megabytes according to their keys.
constexpr TrackPropertySpec appHardwareInfoSubmitRequired[] = {
    { "window_size_mode", QMetaType::QString },
    { "screen_resolution", QMetaType::QString },
    { "device_pixel_ratio", QMetaType::QString },
    { "cpu_model", QMetaType::QString },
    { "gpu_model", QMetaType::QString },
    { "gpu_vram_mb", QMetaType::UInt },
    { "ram_total_mb", QMetaType::ULongLong },
    { "os_version", QMetaType::QString },
    { "os_language", QMetaType::QString },
    { "disk_free_mb", QMetaType::ULongLong },
};
// The finish list of a connection plus csat and feedback, so that a rating can be read together
// with the settings and the duration it refers to. csat is a signed Int, whereas the score of a
// survey response is UInt.
constexpr TrackPropertySpec connectionReportBannerCsatSubmitOptional[] = {
    { "screen_name", QMetaType::QString },
    { "csat", QMetaType::Int },
    { "feedback", QMetaType::QString },
    { "network_type", QMetaType::QString },
    { "duration_in_minutes", QMetaType::UInt },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "app_gender", QMetaType::QString },
    { "dns_settings", QMetaType::QString },
    { "analysis_method", QMetaType::QString },
    { "analysis_speed", QMetaType::QString },
    { "ip_protocol", QMetaType::QString },
    { "region_selected", QMetaType::QString },
    { "is_first_connection", QMetaType::Bool },
    { "overlay_enabled", QMetaType::Bool },
    { "redirect_login_enabled", QMetaType::Bool },
    { "ram_cleaner_enabled", QMetaType::Bool },
    { "multipath_enabled", QMetaType::Bool },
    { "multi_internet_enabled", QMetaType::Bool },
};
// Shared by the two in-app rating dialogs, which screen_name can tell apart. The rating is called
// grade here, not csat or score.
constexpr TrackPropertySpec connectionReportDialogInAppRatingSubmitOptional[] = {
    { "screen_name", QMetaType::QString },
    { "grade", QMetaType::Int },
};
constexpr TrackPropertySpec gamesGameSearchSubmitOptional[] = {
    { "screen_name", QMetaType::QString },
    { "search_content", QMetaType::QString },
};
// survey_option is a number of its own beside the six answers. Since every entry is optional, an
// answer left out still fits the schema, and its absence is different from a false value.
constexpr TrackPropertySpec onboardingFormSurveySubmitOptional[] = {
    { "screen_name", QMetaType::QString },
    { "survey_option", QMetaType::Int },
    { "lowFPS", QMetaType::Bool },
    { "optimizeServerRoutes", QMetaType::Bool },
    { "slowPerformance", QMetaType::Bool },
    { "highPing", QMetaType::Bool },
    { "lowestLatency", QMetaType::Bool },
    { "unstableConnection", QMetaType::Bool },
};
// The same three entries as rcmSurveyScoreClickedRequired, kept in a separate array. The keys and
// types should change together, or the events of one survey could no longer be matched.
constexpr TrackPropertySpec rcmSurveyResponseSubmitRequired[] = {
    { "survey_id", QMetaType::UInt },
    { "survey_slug", QMetaType::QString },
    { "question_id", QMetaType::UInt },
};
// Extends the optional list of the other survey events with score and response. Both are optional,
// so an answer with only a score, or only text, fits. As UInt, the score has no negative value to
// stand for "none"; leaving the key out expresses that.
constexpr TrackPropertySpec rcmSurveyResponseSubmitOptional[] = {
    { "connection_id", QMetaType::QString },
    { "score", QMetaType::UInt },
    { "response", QMetaType::QString },
    { "app_id", QMetaType::UInt },
};
// Clicks and impressions happen on a page, so screen_name is allowed. The key network is unrelated
// to network_type in the connection events and sits beside ad_placement and ad_unit.
constexpr TrackPropertySpec adsClickedOptional[] = {
    { "screen_name", QMetaType::QString },
    { "ad_placement", QMetaType::QString },
    { "network", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "ad_unit", QMetaType::QString },
};
// The click list without screen_name, for request, response and timeout. A page name sent with one
// of these three is outside the schema.
constexpr TrackPropertySpec adsRequestedOptional[] = {
    { "ad_placement", QMetaType::QString },
    { "network", QMetaType::QString },
    { "app_id", QMetaType::UInt },
    { "app_name", QMetaType::QString },
    { "ad_unit", QMetaType::QString },
};
constexpr TrackPropertySpec logoutSuccessRequired[] = {
    { "total_connections", QMetaType::UInt },
    { "total_connections_id", QMetaType::QString },
};
// Sign-in and sign-up failures share this list. The reason goes under error, not error_message as
// in the request and image errors.
constexpr TrackPropertySpec signInFailedOptional[] = {
    { "auth_method", QMetaType::QString },
    { "error", QMetaType::QString },
};
constexpr TrackPropertySpec signInSuccessOptional[] = {
    { "auth_method", QMetaType::QString },
};
// Every value is text, even the byte counts, the error code and the HTTP status. All seven are
// required, so a download that broke off before any HTTP status arrived still has to supply an
// http_status entry.
constexpr TrackPropertySpec appSystemBannerImageFetchErrorRequired[] = {
    { "bytes_received", QMetaType::QString },
    { "bytes_total", QMetaType::QString },
    { "network_error_code", QMetaType::QString },
    { "error_message", QMetaType::QString },
    { "http_status", QMetaType::QString },
    { "image_id", QMetaType::QString },
    { "request_state", QMetaType::QString },
};
constexpr TrackPropertySpec appSystemFirewallBlockWarningRequired[] = {
    { "network_driver", QMetaType::QString },
};
// As in the image error, the status and the flag is_via_wscdn are text and all entries are
// required.
constexpr TrackPropertySpec appSystemPortalApiRequestErrorRequired[] = {
    { "http_status", QMetaType::QString },
    { "api_endpoint", QMetaType::QString },
    { "error_message", QMetaType::QString },
    { "error_type", QMetaType::QString },
    { "is_via_wscdn", QMetaType::QString },
};
constexpr TrackPropertySpec optimizationPfgSelectedGameClickedRequired[] = {
    { "app_id", QMetaType::UInt },
    { "app_category", QMetaType::QString },
    { "app_name", QMetaType::QString },
};
// Only screen_name, in an array apart from gamesEmptyStateRetryOptional, so that this event and
// the configuration reset can gain optional properties without changing the large page-name group.
constexpr TrackPropertySpec optimizationPfgSelectedGameClickedOptional[] = {
    { "screen_name", QMetaType::QString },
};

// Returns the required list first and the optional one second. Both halves have the same type, so
// swapping them still compiles and silently turns optional properties into required ones. The
// spans only point at the arrays above; those have static storage, which keeps the result valid
// after the call.
std::pair<TrackSpecList, TrackSpecList> schemaLists(TrackReasons::Event event)
{
    // Cases are grouped by equal lists, not by subject. To give one event an extra property, take
    // it out of its group and add an array for it; extending the shared array would change its
    // neighbours too. An event listed twice does not compile, so each has one schema at most.
    switch (event) {
    // Everything down to the return carries no more than a page name. The empty first half means
    // that nothing is required, so these events are complete without any property.
    case TrackReasons::GAMES_EMPTY_STATE_RETRY:
    case TrackReasons::HOME_BANNER_NOOB_ALERT_TUTORIAL:
    case TrackReasons::HOME_DAILY_GG:
    case TrackReasons::HOME_PROFILE:
    case TrackReasons::HOME_NETWORK_ANALYZER_OPEN:
    case TrackReasons::NETWORK_ANALYSER_TURN_ON:
    case TrackReasons::OPTIMIZATION_OPTIMIZE_DISABLED:
    case TrackReasons::OPTIMIZATION_REGION_HINT:
    case TrackReasons::PROFILE_APP_LANGUAGE:
    case TrackReasons::PROFILE_APP_SETTINGS:
    case TrackReasons::PROFILE_DELETE_ACCOUNT:
    case TrackReasons::PROFILE_DISCORD:
    case TrackReasons::PROFILE_FACEBOOK:
    case TrackReasons::PROFILE_INSTAGRAM:
    case TrackReasons::PROFILE_LINKED_ACCOUNTS:
    case TrackReasons::PROFILE_NETWORK_SETTINGS:
    case TrackReasons::PROFILE_PRIVACY_POLICY:
    case TrackReasons::PROFILE_REFER_FRIEND:
    case TrackReasons::PROFILE_RESTORE_APP_DEFAULT:
    case TrackReasons::PROFILE_SUPPORT:
    case TrackReasons::PROFILE_TERMS_AND_CONDITIONS:
    case TrackReasons::PROFILE_TIKTOK:
    case TrackReasons::PROFILE_TUTORIAL:
    case TrackReasons::PROFILE_TWITTER:
    case TrackReasons::REAL_TIME_MONITORING_SHARE_RESULT:
    case TrackReasons::SUPPORT_DISCORD:
    case TrackReasons::DEVICE_MONITOR_MONITORING_USED:
    case TrackReasons::HOME_ONBOARDING_COMPLETED:
    case TrackReasons::HOME_ONBOARDING_SKIPPED:
    case TrackReasons::NETWORK_SETTINGS_RESTORE_DEFAULT_SETTINGS:
    case TrackReasons::OPTIMIZATION_RATE_LIMIT_REACHED:
    case TrackReasons::RAM_CLEANER_CLEANING_USED:
    case TrackReasons::REAL_TIME_MONITORING_ANALYSIS_PROVIDER_SELECTED:
    case TrackReasons::REAL_TIME_MONITORING_MONITORING_START_USED:
    case TrackReasons::REAL_TIME_MONITORING_MONITORING_STOP_USED:
    case TrackReasons::SPEED_TEST_CONNECTION_TEST_USED:
    case TrackReasons::STORE_RATING_REQUEST_FALLBACK_USED:
    case TrackReasons::OPTIMIZATION_PFG_GAME_TABLE_CLICKED: return { {}, gamesEmptyStateRetryOptional };
    // Plain on/off switches from several pages. The empty second half leaves no room for
    // screen_name: is_enabled is both required and the only property allowed.
    case TrackReasons::MULTI_INTERNET_TOGGLE_CLICKED:
    case TrackReasons::OPTIMIZATION_OVERLAY_CLICKED:
    case TrackReasons::PC_BOOST_RAM_CLEANER_ROUTINE_ENABLE_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_CORE_PARKING_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_ENERGY_ETHERNET_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_GAME_BAR_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_GAME_PRIORITY_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_KEYBOARD_RESPONSE_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_MAX_GAME_PRIORITY_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_NTFS_LAST_ACCESS_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_PERF_COUNTER_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_SUPERFETCH_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_ULTIMATE_POWER_PLAN_CONFIG:
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_WINDOWS_SEARCH_CONFIG:
    case TrackReasons::SETTINGS_ALERT_CONNECTION_CONFIG:
    case TrackReasons::SETTINGS_ALERT_SERVER_CONFIG:
    case TrackReasons::SETTINGS_AUTO_STARTUP_CONFIG:
    case TrackReasons::SETTINGS_DUAL_ROUTES_CONFIG:
    case TrackReasons::SETTINGS_HARDWARE_MONITORING_CONFIG:
    case TrackReasons::SETTINGS_MINIMIZE_TO_TRAY_CONFIG:
    case TrackReasons::SETTINGS_REALTIME_OPTIMIZATION_CONFIG:
    case TrackReasons::SETTINGS_RESTART_SHORTCUT_CONFIG:
    case TrackReasons::SETTINGS_SMART_OPTIMIZATION_CONFIG:
    case TrackReasons::TRAFFIC_SHAPER_SMART_MODE_CONFIG: return { multiInternetToggleClickedRequired, {} };
    // The acceleration event is grouped with the reload and config events because it describes the
    // same set of network links.
    case TrackReasons::ADVANCED_SETTINGS_MULTI_INTERNET_RELOAD:
    case TrackReasons::NETWORK_SETTINGS_MULTI_INTERNET_NETWORK_ACCELERATION:
    case TrackReasons::NETWORK_SETTINGS_MULTI_INTERNET_RELOAD:
    case TrackReasons::ADVANCED_SETTINGS_MULTI_INTERNET_CONFIG:
    case TrackReasons::NETWORK_SETTINGS_MULTI_INTERNET_CONFIG:
        return { {}, advancedSettingsMultiInternetReloadOptional };
    case TrackReasons::APP_GUIDED_TOUR_SKIP_CLICKED: return { appGuidedTourSkipClickedRequired, {} };
    case TrackReasons::COMMUNITY_SERVERS_GENRE_FILTER_CLICKED:
        return { communityServersGenreFilterClickedRequired, {} };
    case TrackReasons::COMMUNITY_SERVERS_OPTIMIZE_CLICKED: return { communityServersOptimizeClickedRequired, {} };
    case TrackReasons::GAMES_FEATURED_GAME_BOOST:
    case TrackReasons::HOME_OPTIMIZE_FROM_MOST_PLAYED:
    case TrackReasons::HOME_OPTIMIZE_FROM_NEW_TO_BREVANO: return { {}, gamesFeaturedGameBoostOptional };
    case TrackReasons::GAMES_GAMES_LIST_FAVORITE_SHORTCUT:
    case TrackReasons::HOME_RECENTLY_OPTIMIZED_FAVORITE_SHORTCUT:
    case TrackReasons::OPTIMIZATION_GAME_SERVER_SELECTION_FAVORITE_SHORTCUT:
        return { {}, gamesGamesListFavoriteShortcutOptional };
    case TrackReasons::GAMES_LIBRARY_CATEGORY_CLICKED: return { gamesLibraryCategoryClickedRequired, {} };
    case TrackReasons::GAMES_REGION_CHANGE_RECOMMENDED_REGION:
        return { {}, gamesRegionChangeRecommendedRegionOptional };
    case TrackReasons::HELP_CENTER_CONTACT_OPTION_CLICKED: return { helpCenterContactOptionClickedRequired, {} };
    case TrackReasons::HOME_BANNER_PARTNER_CTA:
    case TrackReasons::HOME_BANNER_PARTNER_DISMISS: return { {}, homeBannerPartnerCtaOptional };
    case TrackReasons::HOME_BANNER_CLICKED: return { homeBannerClickedRequired, {} };
    case TrackReasons::HOME_CONNECTION_BAR_DELETE_CLICKED:
    case TrackReasons::HOME_LATEST_GAME_CLICKED:
    case TrackReasons::HOME_CARD_CONNECTION_BAR_APP_CLICKED: return { homeConnectionBarDeleteClickedRequired, {} };
    case TrackReasons::HOME_RECENTLY_OPTIMIZED_BOOST: return { {}, homeRecentlyOptimizedBoostOptional };
    case TrackReasons::HOME_CARD_ABOUT_BREVANO_CLICKED: return { homeCardAboutBrevanoClickedRequired, {} };
    case TrackReasons::HOME_CARD_BLOG_POST_CLICKED: return { homeCardBlogPostClickedRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_PING_VIEW_TOGGLE_CLICKED:
    case TrackReasons::NETWORK_ANALYZER_TCPING_VIEW_TOGGLE_CLICKED:
        return { networkAnalyzerPingViewToggleClickedRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_TOOL_TAB_CLICKED: return { networkAnalyzerToolTabClickedRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_SORT_CLICKED:
    case TrackReasons::TRAFFIC_SHAPER_ORDER_BY_CLICKED:
        return { networkAnalyzerPingForGamesResultsSortClickedRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_REAL_TIME_MONITORING_TAB_CLICKED:
        return { networkAnalyzerRealTimeMonitoringTabClickedRequired, {} };
    // The four widget events have little to do with multipath, but they allow the same optional
    // properties. Adding a route property for multipath would therefore open it to them as well.
    case TrackReasons::NETWORK_SETTINGS_MULTIPATH_APPLY:
    case TrackReasons::PROFILE_WIDGETS:
    case TrackReasons::WIDGETS_ONBOARDING_ADD_WIDGET:
    case TrackReasons::WIDGETS_ONBOARDING_MAYBE_LATER:
    case TrackReasons::WIDGETS_TUTORIAL_COMPLETED: return { {}, networkSettingsMultipathApplyOptional };
    case TrackReasons::OPTIMIZATION_PFG_CONTINUE_CLICKED:
    case TrackReasons::NETWORK_ANALYZER_REAL_TIME_MONITORING_REGION_CHANGE_CONFIG:
        return { optimizationPfgContinueClickedRequired, {} };
    case TrackReasons::OPTIMIZATION_APP_ENABLED_CLICKED: return { optimizationAppEnabledClickedRequired, {} };
    // One of three returns that fill both halves; the others are the survey response and the game
    // selection with its reset. Survey and question are required, while connection and app may be
    // left out.
    case TrackReasons::RCM_SURVEY_SCORE_CLICKED:
    case TrackReasons::RCM_SURVEY_RESPONSE_FIELD_USED:
    case TrackReasons::RCM_SURVEY_DISMISS_SUBMIT:
    case TrackReasons::RCM_SURVEY_SKIP_SUBMIT:
    case TrackReasons::RCM_SURVEY_MODAL_CONTENT_VIEWED:
        return { rcmSurveyScoreClickedRequired, rcmSurveyScoreClickedOptional };
    case TrackReasons::REFER_A_FRIEND_COPY_REFERRAL_URL:
    case TrackReasons::REFER_A_FRIEND_SHARE: return { {}, referAFriendCopyReferralUrlOptional };
    case TrackReasons::APP_GUIDED_TOUR_START_USED:
    case TrackReasons::APP_MODAL_GUIDED_TOUR_VIEWED: return { appGuidedTourStartUsedRequired, {} };
    case TrackReasons::DAILY_GG_STREAK_BROKEN:
    case TrackReasons::DAILY_GG_STREAK_REACHED: return { {}, dailyGgStreakBrokenOptional };
    case TrackReasons::GAMES_LIST_REQUEST: return { {}, gamesListRequestOptional };
    case TrackReasons::GAMES_LIST_REQUEST_FAILED: return { {}, gamesListRequestFailedOptional };
    case TrackReasons::GAMES_LIST_REQUEST_SUCCESS: return { {}, gamesListRequestSuccessOptional };
    case TrackReasons::LINKED_ACCOUNTS_AUTH_METHOD_LINKED: return { {}, linkedAccountsAuthMethodLinkedOptional };
    case TrackReasons::MULTI_INTERNET_MULTIPLE_INTERFACES_USED:
        return { multiInternetMultipleInterfacesUsedRequired, {} };
    case TrackReasons::MYGAMES_LOADED: return { {}, mygamesLoadedOptional };
    case TrackReasons::NETWORK_ANALYZER_PING_FOR_GAMES_GAME_SELECT_CONFIG:
        return { networkAnalyzerPingForGamesGameSelectConfigRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_PING_FOR_GAMES_REGIONS_CHANGE_CONFIG:
        return { networkAnalyzerPingForGamesRegionsChangeConfigRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_PING_FOR_GAMES_START_USED:
        return { networkAnalyzerPingForGamesStartUsedRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_REAL_TIME_MONITORING_INTERFACE_CHANGE_CONFIG:
        return { networkAnalyzerRealTimeMonitoringInterfaceChangeConfigRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_REAL_TIME_MONITORING_INTERVAL_CHANGE_CONFIG:
        return { networkAnalyzerRealTimeMonitoringIntervalChangeConfigRequired, {} };
    case TrackReasons::NETWORK_ANALYZER_TOOLS_PING_START_USED:
    case TrackReasons::NETWORK_ANALYZER_TOOLS_TCPING_START_USED:
        return { networkAnalyzerToolsPingStartUsedRequired, {} };
    case TrackReasons::NETWORK_SETTINGS_ANALYSIS_METHOD_USED: return { {}, networkSettingsAnalysisMethodUsedOptional };
    case TrackReasons::NETWORK_SETTINGS_ANALYSIS_SPEED_USED: return { {}, networkSettingsAnalysisSpeedUsedOptional };
    case TrackReasons::NETWORK_SETTINGS_DNS_CHANGE_USED: return { {}, networkSettingsDnsChangeUsedOptional };
    case TrackReasons::NETWORK_SETTINGS_IP_PROTOCOL_USED: return { {}, networkSettingsIpProtocolUsedOptional };
    case TrackReasons::OPTIMIZATION_AUTO_ROUTES_CONFIG: return { optimizationAutoRoutesConfigRequired, {} };
    case TrackReasons::OPTIMIZATION_CONNECTION_ENGAGED_USED: return { {}, optimizationConnectionEngagedUsedOptional };
    case TrackReasons::OPTIMIZATION_CONNECTION_FINISH_USED: return { {}, optimizationConnectionFinishUsedOptional };
    case TrackReasons::OPTIMIZATION_CONNECTION_START_USED: return { {}, optimizationConnectionStartUsedOptional };
    case TrackReasons::OPTIMIZATION_MANUAL_ROUTES_CONFIG: return { optimizationManualRoutesConfigRequired, {} };
    case TrackReasons::OVERLAY_CONFIG: return { {}, overlayConfigOptional };
    case TrackReasons::PC_BOOST_RAM_CLEANER_ALLOWLIST_APP_ADD: return { pcBoostRamCleanerAllowlistAppAddRequired, {} };
    case TrackReasons::PC_BOOST_RAM_CLEANER_ROUTINE_FREQUENCY_CHANGE_CONFIG:
        return { pcBoostRamCleanerRoutineFrequencyChangeConfigRequired, {} };
    case TrackReasons::PC_BOOST_RAM_CLEANER_ROUTINE_TRIGGER_SELECT_CONFIG:
        return { pcBoostRamCleanerRoutineTriggerSelectConfigRequired, {} };
    case TrackReasons::PC_BOOST_SYSTEM_TWEAKS_INPUT_LAG_CONFIG:
        return { pcBoostSystemTweaksInputLagConfigRequired, {} };
    case TrackReasons::SETTINGS_IP_VERSION_CONFIG: return { settingsIpVersionConfigRequired, {} };
    case TrackReasons::SETTINGS_RESOLUTION_CONFIG: return { settingsResolutionConfigRequired, {} };
    case TrackReasons::SETTINGS_OPTIMIZATION_ACCURACY_CONFIG: return { settingsOptimizationAccuracyConfigRequired, {} };
    case TrackReasons::SETTINGS_PKT_REDIRECT_CONFIG: return { settingsPktRedirectConfigRequired, {} };
    case TrackReasons::SETTINGS_PROTOCOL_CONFIG: return { settingsProtocolConfigRequired, {} };
    case TrackReasons::STORE_RATING_REQUEST_USED: return { {}, storeRatingRequestUsedOptional };
    case TrackReasons::APP_HARDWARE_INFO_SUBMIT: return { appHardwareInfoSubmitRequired, {} };
    case TrackReasons::CONNECTION_REPORT_BANNER_CSAT_SUBMIT: return { {}, connectionReportBannerCsatSubmitOptional };
    case TrackReasons::CONNECTION_REPORT_DIALOG_IN_APP_RATING_SUBMIT:
    case TrackReasons::LOVE_DIALOG_IN_APP_RATING_SUBMIT: return { {}, connectionReportDialogInAppRatingSubmitOptional };
    case TrackReasons::GAMES_GAME_SEARCH_SUBMIT: return { {}, gamesGameSearchSubmitOptional };
    case TrackReasons::ONBOARDING_FORM_SURVEY_SUBMIT: return { {}, onboardingFormSurveySubmitOptional };
    // Kept apart from the survey group above because only a submitted response may carry the score
    // and the text.
    case TrackReasons::RCM_SURVEY_RESPONSE_SUBMIT:
        return { rcmSurveyResponseSubmitRequired, rcmSurveyResponseSubmitOptional };
    case TrackReasons::ADS_CLICKED:
    case TrackReasons::ADS_IMPRESSION: return { {}, adsClickedOptional };
    case TrackReasons::ADS_REQUESTED:
    case TrackReasons::ADS_RESPONSE:
    case TrackReasons::ADS_TIMEOUT: return { {}, adsRequestedOptional };
    case TrackReasons::LOGOUT_SUCCESS: return { logoutSuccessRequired, {} };
    case TrackReasons::SIGN_IN_FAILED:
    case TrackReasons::SIGN_UP_FAILED: return { {}, signInFailedOptional };
    case TrackReasons::SIGN_IN_SUCCESS:
    case TrackReasons::SIGN_UP_SUCCESS: return { {}, signInSuccessOptional };
    case TrackReasons::APP_SYSTEM_BANNER_IMAGE_FETCH_ERROR: return { appSystemBannerImageFetchErrorRequired, {} };
    case TrackReasons::APP_SYSTEM_FIREWALL_BLOCK_WARNING: return { appSystemFirewallBlockWarningRequired, {} };
    case TrackReasons::APP_SYSTEM_PORTAL_API_REQUEST_ERROR: return { appSystemPortalApiRequestErrorRequired, {} };
    // The reset on the game page needs the same game facts as selecting a game, so a reset without
    // app_id, app_category or app_name is incomplete.
    case TrackReasons::OPTIMIZATION_PFG_SELECTED_GAME_CLICKED:
    case TrackReasons::OPTIMIZATION_RESET_CONFIG_CLICKED:
        return { optimizationPfgSelectedGameClickedRequired, optimizationPfgSelectedGameClickedOptional };
    // An event without a case gets two empty lists: nothing is required and no property is
    // allowed, so whatever it carries lies outside the schema. Because of this default, compilers'
    // usual warning about unhandled enumerators stays quiet, and a newly added event with
    // properties has to be given its case by hand.
    default: return {};
    }
}

} // namespace

// Builds a new schema on each call by combining two independent lookups, the key from track_events
// and the lists from schemaLists. For SIGN_IN_FAILED, for example, it holds that event's key, an
// empty required list and auth_method and error as the optional ones.
TrackEventSchema eventSchema(TrackReasons::Event event)
{
    // May be null, which the last line checks before using it.
    const char* key = track_events::key(event);
    // The names follow the order of the pair, required first, and have to change with it if
    // schemaLists ever returns the halves the other way round.
    const auto [required, optional] = schemaLists(event);
    // An event without a key is shown as "?", so the schema still has a printable name and no null
    // pointer is passed on. The lists are returned in any case: a missing key does not empty them.
    return { key ? key : "?", required, optional };
}
