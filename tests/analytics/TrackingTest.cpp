// The analytics catalogue, the property schemas, the validator and the tracker: what an event
// becomes on its way to the sender, and what is reported and left out.
#include "analytics/TrackEventSchema.h"
#include "analytics/TrackManager.h"
#include "analytics/TrackValidator.h"
#include "app/log/Log.h"
#include "app/services/TrackReasons.h"
#include "support/FakeAnalyticsContext.h"
#include "support/LogKeeper.h"
#include "support/services/FakeMetricEdge.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QSet>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using testsupport::LogKeeper;

namespace {

// Gives gtest a std::string, which it prints readably on failure and which compares by content
// with the `const char*` fields of the case tables.
std::string text(const QString& s)
{
    return s.toStdString();
}

// Derives the enum key from an eventId: a control word in second place is dropped, the rest is
// joined with underscores and put in upper case. "sidebar.button.home_clicked" becomes
// SIDEBAR_HOME_CLICKED; "logout.success" has no such word and becomes LOGOUT_SUCCESS.
QString keyByRule(const QString& eventId)
{
    QStringList segments = eventId.split(QLatin1Char('.'));
    static const QStringList dropped { "button", "toggle", "input", "select", "shortcut" };
    // The size test comes first because an id without a dot has one segment and no `segments[1]`.
    // A control word in any other place stays in the key.
    if (segments.size() > 1 && dropped.contains(segments[1]))
        segments.removeAt(1);
    return segments.join(QLatin1Char('_')).toUpper();
}

// Picks out the kept lines that begin with "1:" and cuts those two characters, so the result
// compares with bare message texts. Lines with another prefix are left out and the logging order
// is kept, which lets a test check count, wording and order in one comparison.
std::vector<std::string> warnings()
{
    std::vector<std::string> found;
    for (const auto& line : LogKeeper::lines())
        if (line.rfind("1:", 0) == 0)
            found.push_back(line.substr(2));
    return found;
}

} // namespace

// The enum, the table and the rule agree: 259 consecutive values in category order, each
// category's rows in eventId byte order, every key following from its eventId, ids unique.
TEST(TrackCatalogueTest, EnumTableAndKeyRuleAgree)
{
    // A name that is not found gives index -1 and with it an invalid QMetaEnum, which the
    // assertion below catches before anything is read from it.
    const QMetaEnum events
        = TrackReasons::staticMetaObject.enumerator(TrackReasons::staticMetaObject.indexOfEnumerator("Event"));
    ASSERT_TRUE(events.isValid());
    // A new event changes more than this number: the table's count, its category's total at the
    // end of this test, the size of the id index, and the value 259 that other tests use as the
    // first one outside the enum.
    ASSERT_EQ(events.keyCount(), 259);
    ASSERT_EQ(track_events::count, 259);
    // The position in this list is the category's rank. A category that is not listed gets -1 and
    // fails the ASSERT_GE below, since `lastCategory` is never less than 0.
    const QStringList categoryOrder { "click", "feature_used", "form", "monetization", "authentication", "viewed",
        "messages" };
    QMap<QString, int> perCategory;
    QSet<QString> ids;
    int lastCategory = 0;
    QByteArray lastId;
    for (int i = 0; i < events.keyCount(); ++i) {
        SCOPED_TRACE(events.key(i));
        // Values without gaps from 0 are what allow the loops in these tests to cast a plain index
        // to an Event.
        ASSERT_EQ(events.value(i), i);
        const auto descriptor = eventDescriptor(TrackReasons::Event(i));
        ASSERT_TRUE(descriptor);
        EXPECT_EQ(text(keyByRule(descriptor->eventId)), events.key(i));
        EXPECT_STREQ(track_events::key(TrackReasons::Event(i)), events.key(i));
        // The catalogue row itself carries no properties; those seen at the sender come from the
        // tracking call.
        EXPECT_TRUE(descriptor->properties.isEmpty());
        EXPECT_EQ(descriptor->group, descriptor->category == "messages" ? "system" : "user_behaviors");
        const int category = int(categoryOrder.indexOf(descriptor->category));
        ASSERT_GE(category, lastCategory) << text(descriptor->category);
        const QByteArray id = descriptor->eventId.toLatin1();
        // Ids are compared only inside one category, because on a category's first row `lastId`
        // still belongs to the category before. The `i > 0` part covers the very first row, where
        // `lastCategory` is 0 only by initialisation. The order is by bytes, so a dot (0x2E) sorts
        // before an underscore (0x5F).
        if (category == lastCategory && i > 0) {
            EXPECT_LT(lastId, id);
        }
        lastCategory = category;
        lastId = id;
        ++perCategory[descriptor->category];
        // The strict order above already rules out a repeat inside one category; the set also
        // finds an id used in two categories.
        EXPECT_FALSE(ids.contains(descriptor->eventId));
        ids.insert(descriptor->eventId);
    }
    // The seven totals add up to 259, so an event moved from one category to another shows here
    // even though the overall count stays the same.
    EXPECT_EQ(perCategory.value("click"), 103);
    EXPECT_EQ(perCategory.value("feature_used"), 107);
    EXPECT_EQ(perCategory.value("form"), 17);
    EXPECT_EQ(perCategory.value("monetization"), 5);
    EXPECT_EQ(perCategory.value("authentication"), 5);
    EXPECT_EQ(perCategory.value("viewed"), 14);
    EXPECT_EQ(perCategory.value("messages"), 8);
}

// Checks literal rows, which the rule-based test cannot replace: an eventId and its key renamed
// together would still agree there, but not here.
TEST(TrackCatalogueTest, DescriptorsAndTheEventIdIndex)
{
    struct Case {
        TrackReasons::Event event;
        const char* group;
        const char* category;
        const char* eventId;
    };
    const Case cases[] = {
        { TrackReasons::SIDEBAR_HOME_CLICKED, "user_behaviors", "click", "sidebar.button.home_clicked" },
        { TrackReasons::APP_SYSTEM_REMOTE_CONFIG_FETCH_ERROR, "system", "messages",
            "app.system.remote_config_fetch_error" },
        { TrackReasons::SETTINGS_AUTO_STARTUP_CONFIG, "user_behaviors", "feature_used",
            "settings.toggle.auto_startup.config" },
        { TrackReasons::LOGOUT_SUCCESS, "user_behaviors", "authentication", "logout.success" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eventId);
        const auto descriptor = eventDescriptor(c.event);
        ASSERT_TRUE(descriptor);
        EXPECT_EQ(text(descriptor->group), c.group);
        EXPECT_EQ(text(descriptor->category), c.category);
        EXPECT_EQ(text(descriptor->eventId), c.eventId);
        // The fallback has to lie outside the enum. Value 0 is a real event, so a
        // default-constructed result could pass for a match when the id is absent.
        EXPECT_EQ(eventIdIndex().value(QString::fromLatin1(c.eventId), TrackReasons::Event(-1)), c.event);
    }
    EXPECT_EQ(eventIdIndex().size(), 259);
    // The lookup is exact: the enum key, another letter case, a blank on either side and the empty
    // text all miss.
    for (const char* missing : { "LOGOUT_SUCCESS", "LOGOUT.SUCCESS", " logout.success", "logout.success ", "" })
        EXPECT_FALSE(eventIdIndex().contains(QString::fromLatin1(missing))) << missing;
    // The last valid value is 258, so -1 and 259 are the nearest numbers on either side.
    for (int outside : { -1, 259, 100000 }) {
        EXPECT_FALSE(eventDescriptor(TrackReasons::Event(outside))) << outside;
        // Outside the enum the schema is empty, just like that of a real event without properties.
        // The schema alone therefore cannot tell an unknown event; the missing descriptor does.
        const auto schema = eventSchema(TrackReasons::Event(outside));
        EXPECT_TRUE(schema.required.empty() && schema.optional.empty());
    }
}

// Every schema names its event and uses only the types the validator knows.
TEST(TrackSchemaTest, SchemasNameTheirEventAndUseKnownTypes)
{
    const QSet<int> types { QMetaType::Bool, QMetaType::Int, QMetaType::UInt, QMetaType::ULongLong, QMetaType::QString,
        QMetaType::UShort };
    int empty = 0;
    for (int i = 0; i < track_events::count; ++i) {
        const auto schema = eventSchema(TrackReasons::Event(i));
        EXPECT_STREQ(schema.eventKey, track_events::key(TrackReasons::Event(i)));
        // The bool counts as 1 when both lists are empty.
        empty += schema.required.empty() && schema.optional.empty();
        // One set serves both lists, so a name that is required and optional at once is found as
        // well as a repeat inside one list.
        QSet<QString> names;
        for (const auto& list : { schema.required, schema.optional })
            for (const auto& spec : list) {
                EXPECT_TRUE(types.contains(spec.type)) << schema.eventKey << " " << spec.name;
                EXPECT_FALSE(names.contains(QLatin1String(spec.name))) << schema.eventKey << " " << spec.name;
                names.insert(QLatin1String(spec.name));
            }
    }
    // The service's 92 empty schemas, less the ping-for-games game table, which keeps its page name.
    EXPECT_EQ(empty, 91);
}

// The log store is shared by the whole process, so it is emptied before each test; otherwise lines
// from an earlier test would enter the exact comparisons.
class TrackValidatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
};

// The edge cases of schema and validation: what is accepted (values unchanged), what rejects the
// event, and the one warning per finding, in order.
TEST_F(TrackValidatorTest, AcceptsRejectsAndReportsByTheSchema)
{
    // For `accepted`, nullopt means the event is rejected, while an empty map means it is accepted
    // with nothing left to send. `warnings` is the complete expected list, so an extra warning
    // fails the case too.
    struct Case {
        const char* name;
        TrackReasons::Event event;
        QVariantMap properties;
        std::optional<QVariantMap> accepted;
        std::vector<std::string> warnings;
    };
    // Everything the event requires except `screen_name`, so that the rejection can only come from
    // that one property.
    const QVariantMap enabledApp { { "is_enabled", "true" }, { "app_id", 7u }, { "app_category", "FPS" },
        { "app_name", "Game" } };
    // Int and UInt properties take Int, UInt and Double, and the value keeps its own type: 2.5
    // stays 2.5. The other types need an exact match. A required property that fails rejects the
    // event at once, so "junk" is not reported beside the missing `app_id`. A wrong optional or an
    // unknown property is only dropped. QVariantMap sorts its keys with upper case first, hence
    // the order 'A', 'Screen_Name', 'b'.
    const Case cases[] = {
        { "empty schema, empty map", TrackReasons::SIDEBAR_HOME_CLICKED, {}, QVariantMap {}, {} },
        { "empty schema drops a page name", TrackReasons::SIDEBAR_HOME_CLICKED, { { "screen_name", "home" } },
            QVariantMap {}, { "[TrackValidator] SIDEBAR_HOME_CLICKED: unknown prop 'screen_name' will be ignored" } },
        { "missing required screen_name", TrackReasons::OPTIMIZATION_APP_ENABLED_CLICKED, enabledApp, std::nullopt,
            { "[TrackValidator] OPTIMIZATION_APP_ENABLED_CLICKED: missing or wrong type for required "
              "'screen_name'" } },
        { "two required missing: the first is reported", TrackReasons::OPTIMIZATION_APP_ENABLED_CLICKED,
            { { "is_enabled", "true" }, { "junk", 1 } }, std::nullopt,
            { "[TrackValidator] OPTIMIZATION_APP_ENABLED_CLICKED: missing or wrong type for required 'app_id'" } },
        { "a double for UInt passes unchanged", TrackReasons::LOGOUT_SUCCESS,
            { { "total_connections", 7.0 }, { "total_connections_id", "k" } },
            QVariantMap { { "total_connections", 7.0 }, { "total_connections_id", "k" } }, {} },
        { "a text for UInt fails", TrackReasons::LOGOUT_SUCCESS,
            { { "total_connections", "7" }, { "total_connections_id", "k" } }, std::nullopt,
            { "[TrackValidator] LOGOUT_SUCCESS: missing or wrong type for required 'total_connections'" } },
        { "a ULongLong for UInt fails", TrackReasons::LOGOUT_SUCCESS,
            { { "total_connections", qulonglong(7) }, { "total_connections_id", "k" } }, std::nullopt,
            { "[TrackValidator] LOGOUT_SUCCESS: missing or wrong type for required 'total_connections'" } },
        { "a text for a required Bool fails", TrackReasons::NETWORK_ANALYZER_TOOLS_PING_START_USED,
            { { "is_continuous", "true" } }, std::nullopt,
            { "[TrackValidator] NETWORK_ANALYZER_TOOLS_PING_START_USED: missing or wrong type for required "
              "'is_continuous'" } },
        { "a number for a required QString fails", TrackReasons::HOME_CARD_BLOG_POST_CLICKED, { { "target_url", 5 } },
            std::nullopt,
            { "[TrackValidator] HOME_CARD_BLOG_POST_CLICKED: missing or wrong type for required 'target_url'" } },
        { "a Bool for the text flag fails", TrackReasons::SETTINGS_AUTO_STARTUP_CONFIG, { { "is_enabled", true } },
            std::nullopt,
            { "[TrackValidator] SETTINGS_AUTO_STARTUP_CONFIG: missing or wrong type for required 'is_enabled'" } },
        { "UShort takes only itself", TrackReasons::DAILY_GG_STREAK_REACHED, { { "streak_days", 3 } }, QVariantMap {},
            { "[TrackValidator] DAILY_GG_STREAK_REACHED: wrong type for optional 'streak_days', will be "
              "ignored" } },
        { "UShort accepted", TrackReasons::DAILY_GG_STREAK_REACHED,
            { { "streak_days", QVariant::fromValue<ushort>(3) } },
            QVariantMap { { "streak_days", QVariant::fromValue<ushort>(3) } }, {} },
        { "ULongLong takes no Int", TrackReasons::APP_HARDWARE_INFO_SUBMIT,
            { { "window_size_mode", "w" }, { "screen_resolution", "r" }, { "device_pixel_ratio", "1" },
                { "cpu_model", "c" }, { "gpu_model", "g" }, { "gpu_vram_mb", 8 }, { "ram_total_mb", 16000 },
                { "os_version", "o" }, { "os_language", "en" }, { "disk_free_mb", qulonglong(5) } },
            std::nullopt,
            { "[TrackValidator] APP_HARDWARE_INFO_SUBMIT: missing or wrong type for required 'ram_total_mb'" } },
        { "Int and UInt both take Int, UInt and Double", TrackReasons::GAMES_LIST_REQUEST_SUCCESS,
            { { "apps_loaded_count", 4u }, { "request_id", 2.5 } },
            QVariantMap { { "apps_loaded_count", 4u }, { "request_id", 2.5 } }, {} },
        { "a null optional is a wrong type", TrackReasons::MYGAMES_LOADED,
            { { "apps_loaded_count", QVariant() }, { "screen_name", "library" } },
            QVariantMap { { "screen_name", "library" } },
            { "[TrackValidator] MYGAMES_LOADED: wrong type for optional 'apps_loaded_count', will be ignored" } },
        { "keys are case-sensitive; unknown ones in key order", TrackReasons::GAMES_GAME_SEARCH_SUBMIT,
            { { "screen_name", "games" }, { "search_content", "q" }, { "Screen_Name", "x" }, { "b", 1 }, { "A", 2 } },
            QVariantMap { { "screen_name", "games" }, { "search_content", "q" } },
            { "[TrackValidator] GAMES_GAME_SEARCH_SUBMIT: unknown prop 'A' will be ignored",
                "[TrackValidator] GAMES_GAME_SEARCH_SUBMIT: unknown prop 'Screen_Name' will be ignored",
                "[TrackValidator] GAMES_GAME_SEARCH_SUBMIT: unknown prop 'b' will be ignored" } },
        { "the onboarding survey's answers are kept", TrackReasons::ONBOARDING_FORM_SURVEY_SUBMIT,
            { { "lowFPS", true }, { "highPing", false }, { "unstableConnection", "yes" } },
            QVariantMap { { "lowFPS", true }, { "highPing", false } },
            { "[TrackValidator] ONBOARDING_FORM_SURVEY_SUBMIT: wrong type for optional 'unstableConnection', "
              "will be ignored" } },
        { "the reset keeps its page name", TrackReasons::OPTIMIZATION_RESET_CONFIG_CLICKED,
            { { "app_id", 7u }, { "app_category", "FPS" }, { "app_name", "Game" }, { "screen_name", "game" } },
            QVariantMap {
                { "app_id", 7u }, { "app_category", "FPS" }, { "app_name", "Game" }, { "screen_name", "game" } },
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        const auto accepted = TrackValidator::validate(eventSchema(c.event), c.properties);
        // Must be an ASSERT: the lines below dereference `c.accepted` on the strength of it.
        ASSERT_EQ(accepted.has_value(), c.accepted.has_value());
        if (accepted) {
            EXPECT_EQ(*accepted, *c.accepted);
            // QVariant equality converts between numeric types, so 7.0 equals 7u. Only the type
            // comparison shows that a value was passed on unconverted.
            for (auto it = accepted->constBegin(); it != accepted->constEnd(); ++it)
                EXPECT_EQ(it->metaType(), c.accepted->value(it.key()).metaType()) << text(it.key());
        }
        EXPECT_EQ(warnings(), c.warnings);
    }
}

// Being signed in means here that the context has a sender. The manager is built without arguments
// and finds the sender through the context, so the context is declared first: it is constructed
// before the manager and destroyed after it.
class TrackManagerTest : public TrackValidatorTest {
protected:
    // The fixture owns the sender and the context only points to it. A second call would replace
    // the fake and lose the events it has recorded.
    void signIn()
    {
        sender = std::make_unique<testsupport::FakeMetricEdge>(nullptr, journal);
        context.sender = sender.get();
    }

    FakeAnalyticsContext context;
    std::shared_ptr<testsupport::ServiceJournal> journal = std::make_shared<testsupport::ServiceJournal>();
    std::unique_ptr<testsupport::FakeMetricEdge> sender;
    TrackManager manager;
};

// Signed in, an accepted event reaches the sender with its descriptor and accepted properties;
// before login nothing reaches a sender and nothing is logged.
TEST_F(TrackManagerTest, AnAcceptedEventReachesTheSenderOnlyWhileSignedIn)
{
    // This event has an empty schema and would be accepted, so the missing sender is the only
    // reason for the silence. It is not held back for later either: the count of two below leaves
    // no room for it.
    manager.track(TrackReasons::SIDEBAR_HOME_CLICKED);
    EXPECT_TRUE(LogKeeper::lines().empty());

    signIn();
    manager.track(TrackReasons::SIDEBAR_HOME_CLICKED);
    // Lacks the required `total_connections_id` and is rejected, so two of the three signed-in
    // calls arrive.
    manager.track(TrackReasons::LOGOUT_SUCCESS, { { "total_connections", 3u } });
    manager.track(TrackReasons::LOGOUT_SUCCESS, { { "total_connections", 3u }, { "total_connections_id", "k" } });
    ASSERT_EQ(sender->events.size(), 2u);
    EXPECT_EQ(sender->events[0].eventId, "sidebar.button.home_clicked");
    EXPECT_EQ(sender->events[0].category, "click");
    EXPECT_TRUE(sender->events[0].properties.isEmpty());
    EXPECT_EQ(sender->events[1].eventId, "logout.success");
    EXPECT_EQ(sender->events[1].group, "user_behaviors");
    EXPECT_EQ(
        sender->events[1].properties, (QVariantMap { { "total_connections", 3u }, { "total_connections_id", "k" } }));
}

// trackApp puts the catalogue's fields over the caller's; for an unknown app the event goes on
// without them and a schema that needs them rejects it.
TEST_F(TrackManagerTest, TrackAppAddsTheCatalogueFields)
{
    signIn();
    // The entry holds id, name and category, in that order.
    context.apps[42] = { 42u, QStringLiteral("Real Game"), QStringLiteral("Shooter") };
    // Each value differs from the catalogue's, so what arrives tells whose field was sent.
    const QVariantMap callers { { "app_id", 1 }, { "app_name", "Other" }, { "app_category", "None" } };
    manager.trackApp(TrackReasons::HOME_LATEST_GAME_CLICKED, 42, callers);
    ASSERT_EQ(sender->events.size(), 1u);
    const QVariantMap sent = sender->events[0].properties;
    EXPECT_EQ(sent.value("app_id"), QVariant::fromValue(42u));
    // An Int 42 would also pass the value comparison above; the type is checked on its own.
    EXPECT_EQ(sent.value("app_id").metaType().id(), QMetaType::UInt);
    EXPECT_EQ(sent.value("app_name"), "Real Game");
    EXPECT_EQ(sent.value("app_category"), "Shooter");

    LogKeeper::clear();
    // App 43 has no entry and the caller passes no fields, so nothing supplies `app_id`. The
    // validator's warning is the only one: the failed lookup adds none of its own.
    manager.trackApp(TrackReasons::HOME_LATEST_GAME_CLICKED, 43);
    EXPECT_EQ(sender->events.size(), 1u);
    EXPECT_EQ(warnings(),
        std::vector<std::string> {
            "[TrackValidator] HOME_LATEST_GAME_CLICKED: missing or wrong type for required 'app_id'" });
}

// Server-provided actions name events by eventId, exactly; a number outside the enum is refused
// before validation.
TEST_F(TrackManagerTest, ServerEventsByIdAndNumbersOutsideTheEnum)
{
    signIn();
    manager.trackServerEvent(
        QStringLiteral("logout.success"), { { "total_connections", 1u }, { "total_connections_id", "k" } });
    // The id is known but the properties are missing, so a server event passes through the same
    // validation as a local one.
    manager.trackServerEvent(QStringLiteral("logout.success"));
    EXPECT_EQ(
        LogKeeper::count("LOGOUT_SUCCESS: missing or wrong type for required 'total_connections'", Log::Warning), 1);
    // The enum key is not an eventId, so the lookup fails and the warning quotes the text as
    // received. Of the three server events only the first is sent.
    manager.trackServerEvent(QStringLiteral("LOGOUT_SUCCESS"));
    EXPECT_EQ(LogKeeper::count("[TrackManager] trackServerEvent: unknown eventId 'LOGOUT_SUCCESS'", Log::Warning), 1);
    ASSERT_EQ(sender->events.size(), 1u);
    EXPECT_EQ(sender->events[0].eventId, "logout.success");

    for (int outside : { -1, 259 }) {
        LogKeeper::clear();
        // The manager's method and the free function must both refuse the number with the same
        // line, hence the count of 2 after the log was cleared. Without this check the empty
        // schema would let an empty property map pass.
        manager.track(TrackReasons::Event(outside));
        sendTrackEvent(TrackReasons::Event(outside), {});
        EXPECT_EQ(
            LogKeeper::count("[TrackManager] sendTrackEvent: unknown event " + std::to_string(outside), Log::Warning),
            2);
    }
    // Still the one event from the start of the test: none of the four calls with outside numbers
    // reached the sender.
    EXPECT_EQ(sender->events.size(), 1u);
}
