// The remote surveys: the survey list fetched from a loopback server (the bare token, the stored
// indented list), the satisfaction survey's settings derived from it, consumed kinds, the
// structure check that keeps a bad reply from replacing the stored list, and the survey events.
#include "analytics/RemoteSurveys.h"
#include "account/Account.h"
#include "support/AnalyticsClientFixture.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "support/services/FakeEventService.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSignalSpy>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

QJsonObject survey(int id, const QJsonValue& kind, const QJsonArray& settings = {})
{
    QJsonObject made { { "id", id }, { "client_id", 7 }, { "slug", QStringLiteral("survey-%1").arg(id) },
        { "slug_type", kind }, { "first_published_at", 1765000000 }, { "starts_at", QJsonValue::Null },
        { "questions", QJsonArray { QJsonObject { { "id", id * 10 } } } } };
    if (!settings.isEmpty())
        made.insert("settings", settings);
    return made;
}

QByteArray listOf(const QJsonArray& results)
{
    const QJsonObject data { { "results", results }, { "page", 1 }, { "page_size", 20 },
        { "row_count", results.size() } };
    return QJsonDocument(QJsonObject { { "data", data } }).toJson(QJsonDocument::Compact);
}

QJsonArray settingsOf(const std::vector<std::pair<QString, QJsonValue>>& entries)
{
    QJsonArray made;
    for (const auto& [key, value] : entries)
        made.append(QJsonObject { { "key", key }, { "value", value } });
    return made;
}

services::RemoteSurveys::CsatSettings csatOf(const QJsonArray& settings)
{
    return RemoteSurveys::parseCsatSettings(QJsonDocument::fromJson(listOf({ survey(1, "csat", settings) })));
}

class RemoteSurveysFetchTest : public testsupport::AnalyticsClientFixture {
protected:
    RemoteSurveysFetchTest()
        : AnalyticsClientFixture(Transport::Plain)
    {
    }

    void SetUp() override
    {
        answer = [this](const Exchange& e) { e.respond(status, body, { { "Content-Type", "application/json" } }); };
        ASSERT_NO_FATAL_FAILURE(startServer());
        account->token = QStringLiteral("session-token");
        hooks.account = [this] { return account; };
    }

    // One fetch to its end; true when the reply was accepted.
    bool fetchOnce(RemoteSurveys& surveys)
    {
        QSignalSpy finished(&surveys, &services::SimpleWsClientBase::requestFinished);
        QSignalSpy failed(&surveys, &services::SimpleWsClientBase::errorOccurred);
        surveys.fetch();
        EXPECT_TRUE(waitUntil([&] { return finished.count() + failed.count() == 1; }));
        return finished.count() == 1;
    }

    std::shared_ptr<Account> account = std::make_shared<Account>();
    RemoteSurveys::Hooks hooks;
    int status = 200;
    QByteArray body
        = listOf({ survey(5, "nps"), survey(6, "csat", settingsOf({ { "csat_trigger_delay_in_seconds", 8 } })) });
};

} // namespace

// A list is fetched with the bare token, stored as indented JSON, and its satisfaction survey's
// settings are offered until that kind is consumed; the next list clears the consumed kinds, and
// every fetch arms the 30-minute timer while refetch starts nothing.
TEST_F(RemoteSurveysFetchTest, FetchStoresTheListAndItsCsatSettings)
{
    RemoteSurveys surveys(nullptr, hooks);
    ASSERT_TRUE(fetchOnce(surveys));
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.requests().front();
    EXPECT_EQ(request.header("Authorization"), QByteArray("session-token"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(request.path(),
        QString::fromLatin1(RemoteSurveys::pathPattern)
            .arg(RemoteSurveys::firstPathValue, RemoteSurveys::secondPathValue)
            .toLatin1());
    EXPECT_EQ(surveys.responseText(), QString::fromUtf8(QJsonDocument::fromJson(body).toJson(QJsonDocument::Indented)));
    EXPECT_TRUE(surveys.refetchTimer.isActive());
    EXPECT_EQ(surveys.refetchTimer.interval(), 1800000);
    EXPECT_TRUE(surveys.refetchTimer.isSingleShot());

    auto csat = surveys.csatSettings();
    EXPECT_TRUE(csat.available);
    EXPECT_EQ(csat.delayMs, 8000);

    surveys.markConsumed("csat");
    EXPECT_TRUE(surveys.isConsumed("csat"));
    EXPECT_FALSE(surveys.isConsumed("CSAT")) << "kinds compare exactly";
    csat = surveys.csatSettings();
    EXPECT_FALSE(csat.available);
    EXPECT_EQ(csat.delayMs, 5000) << "a consumed survey gives the defaults";

    // A refetch fetches from the event loop: once what it queued is delivered, a fetch would have
    // begun.
    LogKeeper::install();
    LogKeeper::clear();
    surveys.refetch();
    ASSERT_TRUE(testsupport::passTimers(0ms));
    EXPECT_EQ(LogKeeper::count("Fetching..."), 0) << "refetch never fetches";
    EXPECT_EQ(server.requestCount(), 1);

    ASSERT_TRUE(fetchOnce(surveys));
    EXPECT_FALSE(surveys.isConsumed("csat")) << "an accepted list empties the consumed kinds";
    EXPECT_TRUE(surveys.csatSettings().available);
}

// A fetch says how it went in the log, not in the terminal, and never what the service answered:
// `--logging` printed a survey's whole answer among the terminal's lines. (Qt's debug lines reach
// the terminal whenever the client keeps a log.)
TEST_F(RemoteSurveysFetchTest, TheAnswerReachesNeitherTheTerminalNorTheLog)
{
    LogKeeper::install();
    LogKeeper::clear();
    const auto rules = QStringLiteral("*.debug=true");
    QLoggingCategory::setFilterRules(rules);
    RemoteSurveys surveys(nullptr, hooks);
    testing::internal::CaptureStderr();
    const bool fetched = fetchOnce(surveys);
    const std::string terminal = testing::internal::GetCapturedStderr();
    QLoggingCategory::setFilterRules(QString());
    ASSERT_TRUE(fetched);
    EXPECT_EQ(terminal.find("survey-5"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("RemoteSurveys"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("NPS"), std::string::npos) << terminal;
    EXPECT_EQ(LogKeeper::count("[RemoteSurveys] answer: HTTP status 200", 4), 1);
    for (const auto& line : LogKeeper::lines())
        EXPECT_EQ(line.find("survey-5"), std::string::npos) << line;
}

// An HTTP failure, an empty body, a body that is not JSON and lists of the wrong shape each end in
// errorOccurred and keep the stored list, its settings and the consumed kinds.
TEST_F(RemoteSurveysFetchTest, BadRepliesKeepWhatIsStored)
{
    RemoteSurveys surveys(nullptr, hooks);
    surveys.requestTiming = { 2s, 1s, 10ms };
    ASSERT_TRUE(fetchOnce(surveys));
    const QString stored = surveys.responseText();
    surveys.markConsumed("nps");

    auto withoutKey = [](const char* key) {
        QJsonObject bad = survey(9, "nps");
        bad.remove(key);
        return listOf({ bad });
    };
    QJsonObject noPage = QJsonDocument::fromJson(listOf({})).object();
    QJsonObject noPageData = noPage["data"].toObject();
    noPageData.remove("page");
    noPage["data"] = noPageData;
    QJsonObject nullPublished = survey(9, "nps");
    nullPublished["first_published_at"] = QJsonValue::Null;
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool httpError;
    };
    const Case cases[] = {
        { "HTTP 500", 500, "{}", true },
        { "empty body", 200, "", false },
        { "not JSON", 200, "{\"data\": [", false },
        { "root is an array", 200, "[1, 2]", false },
        { "no page", 200, QJsonDocument(noPage).toJson(), false },
        { "survey without questions", 200, withoutKey("questions"), false },
        { "survey without slug", 200, withoutKey("slug"), false },
        { "null first_published_at", 200, listOf({ survey(1, "nps"), nullPublished }), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status = c.status;
        body = c.body;
        QSignalSpy httpErrors(&surveys, &RemoteSurveys::httpRequestError);
        EXPECT_FALSE(fetchOnce(surveys));
        EXPECT_EQ(httpErrors.count(), c.httpError ? 1 : 0);
        EXPECT_EQ(surveys.responseText(), stored);
        EXPECT_TRUE(surveys.csatSettings().available);
        EXPECT_TRUE(surveys.isConsumed("nps"));
        EXPECT_TRUE(surveys.refetchTimer.isActive());
    }
}

// The structure check accepts an empty list and null kinds and start times, and refuses a kind
// that is neither text nor null and results that are not an array.
TEST(RemoteSurveysStructure, AcceptsEmptyListsAndNulls)
{
    EXPECT_TRUE(RemoteSurveys::checkJsonStructure(listOf({})));
    EXPECT_TRUE(RemoteSurveys::checkJsonStructure(listOf({ survey(1, QJsonValue::Null) })));
    EXPECT_TRUE(RemoteSurveys::checkJsonStructure(listOf({ survey(1, "other"), survey(2, "nps") })));
    EXPECT_FALSE(RemoteSurveys::checkJsonStructure(listOf({ survey(1, 5) })));
    EXPECT_FALSE(RemoteSurveys::checkJsonStructure("{\"data\": {\"results\": {}, \"page\": 1, \"page_size\": 1, "
                                                   "\"row_count\": 0}}"));
}

// Each satisfaction setting: whole numbers only, flexible booleans, lower-cased categories, an
// empty category list kept at the default, the first csat survey only.
TEST(RemoteSurveysCsat, SettingsAreReadFromTheFirstCsatSurvey)
{
    const services::RemoteSurveys::CsatSettings defaults;
    EXPECT_FALSE(RemoteSurveys::parseCsatSettings(QJsonDocument::fromJson(listOf({ survey(1, "nps") }))).available);
    const auto bare = csatOf({});
    EXPECT_TRUE(bare.available);
    EXPECT_EQ(bare.delayMs, defaults.delayMs);

    struct DelayCase {
        QJsonValue value;
        int delayMs;
    };
    for (const DelayCase& c :
        { DelayCase { 2.5, 5000 }, DelayCase { "10", 5000 }, DelayCase { 0, 0 }, DelayCase { 12, 12000 } })
        EXPECT_EQ(csatOf(settingsOf({ { "csat_trigger_delay_in_seconds", c.value } })).delayMs, c.delayMs)
            << QJsonDocument(QJsonArray { c.value }).toJson().toStdString();
    EXPECT_EQ(csatOf(settingsOf({ { "csat_min_session_duration_in_seconds", 60 } })).minSessionSeconds, 60);
    EXPECT_EQ(csatOf(settingsOf({ { "csat_min_session_duration_in_seconds", "x" } })).minSessionSeconds, 180);

    struct BoolCase {
        QJsonValue value;
        bool current;
        bool expected;
    };
    for (const BoolCase& c : { BoolCase { " FALSE ", true, false }, BoolCase { "0", true, false },
             BoolCase { "yes", true, true }, BoolCase { "yes", false, false }, BoolCase { 2, false, true },
             BoolCase { 0.5, true, false }, BoolCase { false, true, false }, BoolCase { QJsonArray(), false, false } })
        EXPECT_EQ(services::surveySettingFlag(c.value, c.current), c.expected)
            << QJsonDocument(QJsonArray { c.value }).toJson().toStdString();

    EXPECT_EQ(csatOf(settingsOf({ { "csat_app_categories", QJsonArray { "Game", "Launcher" } } })).appCategories,
        (QStringList { "game", "launcher" }));
    EXPECT_EQ(csatOf(settingsOf({ { "csat_app_categories", QJsonArray {} } })).appCategories, QStringList { "game" });
    EXPECT_EQ(csatOf(settingsOf({ { "csat_app_categories", QJsonArray { 1 } } })).appCategories, QStringList { "" });

    const auto twice = RemoteSurveys::parseCsatSettings(QJsonDocument::fromJson(listOf({
        survey(1, "csat", settingsOf({ { "csat_min_session_duration_in_seconds", 30 } })),
        survey(2, "csat", settingsOf({ { "csat_min_session_duration_in_seconds", 90 } })),
    })));
    EXPECT_EQ(twice.minSessionSeconds, 30);
}

// Submits post the survey event with the account's facts; optional members appear only when set;
// nothing is sent without an account or an event service.
TEST(RemoteSurveysSubmit, EventsCarryOnlyTheGivenAnswer)
{
    auto account = std::make_shared<Account>();
    account->clientId = 42;
    account->countryCode = "DE";
    account->isp = "Example ISP";
    testsupport::FakeEventService events(nullptr, std::make_shared<testsupport::ServiceJournal>(), "session-1");
    bool haveAccount = true;
    bool haveEvents = true;
    RemoteSurveys::Hooks hooks;
    hooks.account = [&]() -> std::shared_ptr<const Account> { return haveAccount ? account : nullptr; };
    hooks.eventService = [&]() -> services::EventService* { return haveEvents ? &events : nullptr; };
    hooks.sessionId = [] { return QStringLiteral("session-1"); };
    RemoteSurveys surveys(nullptr, hooks);

    account->ip = "203.0.113.9";
    account->city = "Springfield";
    LogKeeper::install();
    LogKeeper::clear();
    surveys.submitResponse(5, "close-nps", 50, 0, "fine words", 0, {});
    std::vector<std::string> logged;
    for (const auto& line : LogKeeper::lines())
        if (line.find("Sending survey event") != std::string::npos)
            logged.push_back(line);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("rcm_survey.response.submit"), std::string::npos);
    for (const char* secret : { "203.0.113.9", "Springfield", "Example ISP", "DE", "fine words", "user_ip" })
        EXPECT_EQ(logged[0].find(secret), std::string::npos) << secret << " reached the log";
    surveys.submitSkip(6, "", 60, 730, "conn-1");
    surveys.submitDismiss(6, "csat-1", 60, 0, {});
    ASSERT_EQ(events.sent.size(), 3u);
    const auto propsOf = [&](std::size_t i) {
        EXPECT_EQ(events.sent[i].path, QString::fromLatin1(RemoteSurveys::eventPath));
        EXPECT_TRUE(events.sent[i].withAuthorization);
        const QJsonObject event = QJsonDocument::fromJson(events.sent[i].body).object();
        EXPECT_EQ(event["group_name"], "user_behaviors");
        EXPECT_EQ(event["name"], "form");
        EXPECT_TRUE(event["timestamp"].toDouble() > 1.7e9);
        return event["props"].toObject();
    };
    const auto response = propsOf(0);
    EXPECT_EQ(response["form_id"], "rcm_survey.response.submit");
    EXPECT_EQ(response["score"], 0);
    EXPECT_EQ(response["response"], "fine words");
    EXPECT_EQ(response["client_id"], 42);
    EXPECT_EQ(response["user_country"], "DE");
    EXPECT_EQ(response["user_isp_name"], "Example ISP");
    EXPECT_EQ(response["session_id"], "session-1");
    EXPECT_FALSE(response.contains("app_id"));
    EXPECT_FALSE(response.contains("connection_id"));
    const auto skip = propsOf(1);
    EXPECT_EQ(skip["form_id"], "rcm_survey.skip.submit");
    EXPECT_EQ(skip["survey_slug"], "") << "an empty slug is still sent";
    EXPECT_EQ(skip["app_id"], 730);
    EXPECT_EQ(skip["connection_id"], "conn-1");
    EXPECT_FALSE(skip.contains("score"));
    EXPECT_FALSE(skip.contains("response"));
    const auto dismiss = propsOf(2);
    EXPECT_EQ(dismiss["form_id"], "rcm_survey.dismiss.submit");
    EXPECT_FALSE(dismiss.contains("score"));

    // The fake event service cannot know the outcome and reports none accepted; no account or
    // no event service fails at once.
    std::vector<bool> outcomes;
    surveys.submitResponse(5, "close-nps", 50, 3, {}, 0, {}, [&](bool accepted) { outcomes.push_back(accepted); });
    haveAccount = false;
    surveys.submitResponse(5, "close-nps", 50, 3, {}, 0, {}, [&](bool accepted) { outcomes.push_back(accepted); });
    EXPECT_EQ(outcomes, (std::vector<bool> { false, false }));
    events.sent.pop_back();
    surveys.submitSkip(6, "s", 60, 0, {});
    haveAccount = true;
    haveEvents = false;
    surveys.submitSkip(6, "s", 60, 0, {});
    EXPECT_EQ(events.sent.size(), 3u);
}
