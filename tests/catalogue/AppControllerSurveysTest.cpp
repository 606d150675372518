// The application controller's survey bridge over the login's fake RemoteSurveys: the display
// settings of a survey, the announcements and look-ups by kind, the answers with the kinds they
// consume, and what happens without a RemoteSurveys.
#include "support/LifecycleFixture.h"

#include "catalogue/qml/AppController.h"
#include "support/services/FakeRemoteSurveys.h"

#include <QJsonDocument>

namespace lifecycletest {
namespace {

using testsupport::FakeRemoteSurveys;

// The four results differ in what a look-up can use: 11 and 12 share a kind, so a look-up by kind
// has to choose, 13 has no slug_type and is reachable by its id only, and 14 is the only one of
// its kind. 11 sets a limit of 300 and 13 hides the text field, so settings read from the wrong
// survey give a different value.
const char* twoCsatAndOneWithoutKind = R"({"data": {"results": [
    {"id": 11, "slug_type": "csat", "settings": [{"key": "response_text_field_char_limit", "value": 300}]},
    {"id": 12, "slug_type": "csat"},
    {"id": 13, "settings": [{"key": "response_text_field_visible", "value": false}]},
    {"id": 14, "slug_type": "nps"}
]}})";

// Each test calls makeSignedIn first: until then both members are null. The surveys fake stands
// for the service's side (store sets the answer's text, end finishes a fetch), and the bridge is
// the controller under test.
class AppControllerSurveysTest : public LifecycleTest {
protected:
    // Signed in as far as the login's remote content: the surveys fake exists.
    void makeSignedIn()
    {
        makeApp();
        app->setWebServices({ { QStringLiteral("127.0.0.1"), 1 } });
        app->account = std::make_shared<Account>();
        app->startAfterLogin(QStringLiteral("session"));
        app->startNetworkMap(QSharedPointer<InitialData>(new InitialData));
        // Read only after startNetworkMap, the last step of the sign-in played here; the assertion
        // below stops a test setup in which the service was not made.
        surveys = factory->latest.remoteSurveys.data();
        ASSERT_TRUE(surveys);
        bridge = std::make_unique<AppController>();
    }

    // One survey with id 1 and these settings (a JSON array's text).
    void storeSettings(const QString& settings)
    {
        // The text replaces %1 as it stands, so it must be a complete JSON array, brackets
        // included. Id 1 is the one the settings test asks for.
        surveys->store(
            QStringLiteral(R"({"data": {"results": [{"id": 1, "slug_type": "csat", "settings": %1}]}})").arg(settings));
    }

    void TearDown() override
    {
        // The controller goes before the base class takes the application down. A test that has
        // already reset it passes here without effect.
        bridge.reset();
        LifecycleTest::TearDown();
    }

    // Not owned, and valid only while the application of makeSignedIn lives: a test that closes
    // that application must not use it afterwards.
    FakeRemoteSurveys* surveys = nullptr;
    std::unique_ptr<AppController> bridge;
};

TEST_F(AppControllerSurveysTest, DisplaySettingsReadTheirValuesStrictly)
{
    makeSignedIn();
    struct Case {
        const char* settings;
        int charLimit;
        bool textFieldVisible;
        bool dontShowAgainVisible;
    };
    // The limit accepts only a whole JSON number that fits an int: "500" as text, 12.5 and 1e12
    // (above 2147483647) all leave 1000. The visibility is read more loosely: text counts without
    // regard to case or outer blanks, so "FALSE " and " 0" hide the field, and of the numbers 0.5
    // hides it while 2 shows it. What has no such meaning ("maybe", null, a list) leaves the
    // default, true.
    const Case cases[] = {
        { "[]", 1000, true, true },
        { R"([{"key": "response_text_field_char_limit", "value": 500}])", 500, true, true },
        { R"([{"key": "response_text_field_char_limit", "value": "500"}])", 1000, true, true },
        { R"([{"key": "response_text_field_char_limit", "value": 12.5}])", 1000, true, true },
        { R"([{"key": "response_text_field_char_limit", "value": 1e12}])", 1000, true, true },
        { R"([{"key": "response_text_field_visible", "value": "FALSE "}])", 1000, false, true },
        { R"([{"key": "response_text_field_visible", "value": "maybe"}])", 1000, true, true },
        { R"([{"key": "response_text_field_visible", "value": 0.5}])", 1000, false, true },
        { R"([{"key": "response_text_field_visible", "value": 2}])", 1000, true, true },
        { R"([{"key": "response_text_field_visible", "value": " 0"}])", 1000, false, true },
        { R"([{"key": "response_text_field_visible", "value": null}])", 1000, true, true },
        { R"([{"key": "dont_show_again_checkbox_visible", "value": false}])", 1000, true, false },
        { R"([{"key": "dont_show_again_checkbox_visible", "value": [false]}])", 1000, true, true },
        // A later entry overrides an earlier one; other keys are ignored.
        { R"([{"key": "response_text_field_char_limit", "value": 10}, {"key": "other", "value": 3},
              {"key": "response_text_field_char_limit", "value": 20}])",
            20, true, true },
    };
    for (const auto& c : cases) {
        storeSettings(QString::fromUtf8(c.settings));
        const QVariantMap settings = bridge->getSurveyResponseSettings(1);
        // The map holds its three keys whatever the survey sets, even for "[]", so QML finds a
        // value for each of them.
        EXPECT_EQ(settings.size(), 3) << c.settings;
        EXPECT_EQ(settings.value("responseTextFieldCharLimit"), QVariant(c.charLimit)) << c.settings;
        // Compared as QVariant and not through toBool: a missing key gives an invalid value, which
        // equals neither expectation, whereas toBool would turn it into false and let it pass for
        // a hidden field.
        EXPECT_EQ(settings.value("textFieldVisible"), QVariant(c.textFieldVisible)) << c.settings;
        EXPECT_EQ(settings.value("dontShowAgainVisible"), QVariant(c.dontShowAgainVisible)) << c.settings;
    }
}

TEST_F(AppControllerSurveysTest, SurveysAreAnnouncedAndFoundByKindInOrder)
{
    makeSignedIn();
    surveys->store(QString::fromUtf8(twoCsatAndOneWithoutKind));
    // Marked before the fetch ends, so both the third announcement and the look-up that gives 14
    // run while this kind is consumed.
    surveys->markConsumed(QStringLiteral("nps"));
    QSignalSpy announced(bridge.get(), &AppController::surveyAvailable);
    QSignalSpy changed(bridge.get(), &AppController::remoteNpsSurveysJsonChanged);

    // The controller announces within this call, so the spies have to exist before it and the
    // counts can be read right after it without waiting.
    surveys->end(true);
    // The kinds in order, consumed ones too; the survey without a kind is not announced.
    ASSERT_EQ(announced.count(), 3);
    // One change of the text for the whole answer, against three announcements.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(announced[0][0].toString(), "csat");
    EXPECT_EQ(announced[0][1].toMap().value("id").toInt(), 11);
    EXPECT_EQ(announced[1][1].toMap().value("id").toInt(), 12);
    EXPECT_EQ(announced[2][0].toString(), "nps");
    // The number covers all stored surveys, the one without a kind too: 4 found, 3 announced.
    EXPECT_EQ(LogKeeper::count("[NPS] checkSurveysAndNotify: found 4 surveys in RCM response"), 1);
    EXPECT_EQ(LogKeeper::count(R"(emitting surveyAvailable for slug_type= "csat" id= 12)"), 1);

    // Of the two surveys of this kind the first in the answer wins: 11, although 12 was announced
    // as well.
    EXPECT_EQ(bridge->getSurveyByType("csat").value("id").toInt(), 11);
    EXPECT_EQ(bridge->getSurveyByType("nps").value("id").toInt(), 14);
    // The kind is compared exactly, capitals included.
    EXPECT_TRUE(bridge->getSurveyByType("CSAT").isEmpty());
    // An empty kind must not match survey 13, whose slug_type is absent.
    EXPECT_TRUE(bridge->getSurveyByType("").isEmpty());
    // The survey without a kind is still found by its id.
    EXPECT_EQ(bridge->getSurveyResponseSettings(13).value("textFieldVisible"), QVariant(false));
    EXPECT_EQ(bridge->getSurveyResponseSettings(11).value("responseTextFieldCharLimit"), QVariant(300));
    // An unknown id is no error: it gives the default limit.
    EXPECT_EQ(bridge->getSurveyResponseSettings(99).value("responseTextFieldCharLimit"), QVariant(1000));

    // Not JSON: no surveys, nothing announced, the defaults.
    announced.clear();
    surveys->store(QStringLiteral("{not json"));
    surveys->end(true);
    EXPECT_EQ(announced.count(), 0);
    // A text that cannot be parsed still counts as an answer with 0 surveys; only an empty text
    // takes the "skipping" path checked at the end.
    EXPECT_EQ(LogKeeper::count("[NPS] checkSurveysAndNotify: found 0 surveys in RCM response"), 1);
    EXPECT_TRUE(bridge->getSurveyByType("csat").isEmpty());
    // Survey 11 gave 300 before; 1000 now shows that the settings come from the present text and
    // not from an earlier reading.
    EXPECT_EQ(bridge->getSurveyResponseSettings(11).value("responseTextFieldCharLimit"), QVariant(1000));

    surveys->store(QString());
    surveys->end(false);
    EXPECT_EQ(LogKeeper::count("[NPS] checkSurveysAndNotify: json is empty, skipping"), 1);
}

// Each answer marks the kind of its operation (not of its slug), hands its event over, and logs
// the feedback's length only.
TEST_F(AppControllerSurveysTest, AnswersConsumeTheirKindAndNeverLogTheFeedback)
{
    makeSignedIn();
    // answer plays the user's action, consumed is the kind it must block, and event is the name
    // under which the fake recorded it. An appId of 0 is expected from the operations that take no
    // app.
    struct Case {
        std::function<void()> answer;
        QString consumed;
        QString event;
        int appId;
    };
    const QString feedback = QStringLiteral("my private words");
    const Case cases[] = {
        { [&] {
             // The slug says "nps" though the operation is the CSAT one, and the kind blocked must
             // still be "csat". The acceptance is played at once, because a CSAT response blocks
             // its kind only when the service has accepted it.
             bridge->submitCsatResponse(1, "nps", 2, 9, feedback, 34, "c-1");
             surveys->responseOutcomes.back()(true);
         },
            "csat", "response", 34 },
        { [&] { bridge->skipCsatSurvey(1, "csat", 2, 34, "c-1"); }, "csat", "skip", 34 },
        { [&] { bridge->dismissCsatSurvey(1, "csat", 2, 34, "c-1"); }, "csat", "dismiss", 34 },
        { [&] { bridge->submitNpsCloseSurvey(1, "csat", 2, 9, feedback); }, "nps", "response", 0 },
        { [&] { bridge->skipNpsCloseSurvey(1, "nps", 2); }, "nps", "skip", 0 },
        { [&] { bridge->dismissNpsCloseSurvey(1, "nps", 2); }, "nps", "dismiss", 0 },
    };
    for (const auto& c : cases) {
        // A new store lifts the blocks of the case before, and the cleared list makes the single
        // entry expected below this case's own.
        surveys->store(QStringLiteral("{}"));
        surveys->answers.clear();
        c.answer();
        const QString other = c.consumed == "csat" ? QStringLiteral("nps") : QStringLiteral("csat");
        EXPECT_TRUE(bridge->isSurveyBlockedUntilRefetch(c.consumed)) << c.event.toStdString();
        // Blocking one kind must leave the other open.
        EXPECT_FALSE(bridge->isSurveyBlockedUntilRefetch(other)) << c.event.toStdString();
        ASSERT_EQ(surveys->answers.size(), 1u);
        const auto& sent = surveys->answers[0];
        EXPECT_EQ(sent.event, c.event);
        EXPECT_EQ(sent.surveyId, 1);
        EXPECT_EQ(sent.questionId, 2);
        EXPECT_EQ(sent.appId, c.appId);
        // The connection goes with the app: "c-1" for app 34, empty where no app was given.
        EXPECT_EQ(sent.connectionId, c.appId ? "c-1" : "");
        if (c.event == "response") {
            EXPECT_EQ(sent.score, 9);
            EXPECT_EQ(sent.feedback, feedback);
        }
        // A new response unblocks the kind.
        surveys->store(QStringLiteral("{}"));
        EXPECT_FALSE(bridge->isSurveyBlockedUntilRefetch(c.consumed));
    }
    // "my private words" has 16 characters, and two of the six answers carry feedback, the CSAT
    // and the NPS submission.
    EXPECT_EQ(LogKeeper::count("feedbackLen= 16"), 2);
    EXPECT_EQ(LogKeeper::count("my private words"), 0);
}

TEST_F(AppControllerSurveysTest, ACsatResponseIsConfirmedOnlyOnAcceptanceOrFailsWithoutRemoteSurveys)
{
    makeSignedIn();
    QSignalSpy submitted(bridge.get(), &AppController::csatReportSubmitted);
    QSignalSpy failed(bridge.get(), &AppController::csatReportFailed);
    // Refused first: the survey stays open for another try; accepted then: it ends.
    bridge->submitCsatResponse(1, "csat", 2, 4, "first", 34, "c");
    // The sum covers both signals: handing the response over may report neither success nor
    // failure.
    EXPECT_EQ(submitted.count() + failed.count(), 0) << "not on the hand-over";
    EXPECT_FALSE(bridge->isSurveyBlockedUntilRefetch("csat")) << "not before the outcome";
    ASSERT_EQ(surveys->responseOutcomes.size(), 1u);
    // The fake keeps each outcome callback and the test calls it when it chooses. The list grows,
    // so the second try's callback is at index 1.
    surveys->responseOutcomes[0](false);
    EXPECT_EQ(submitted.count(), 0);
    EXPECT_EQ(failed.count(), 1) << "the service refused it: the card may send again";
    EXPECT_FALSE(bridge->isSurveyBlockedUntilRefetch("csat"));
    bridge->submitCsatResponse(1, "csat", 2, 5, "ok", 34, "c");
    ASSERT_EQ(surveys->responseOutcomes.size(), 2u);
    surveys->responseOutcomes[1](true);
    EXPECT_EQ(submitted.count(), 1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(bridge->isSurveyBlockedUntilRefetch("csat"));
    // The controller goes first, then its application; the new factory must know what is missing
    // before makeApp builds the services from it.
    bridge.reset();
    closeApp();

    factory = std::make_shared<testsupport::FakeServiceFactory>();
    factory->missing = { "RemoteSurveys" };
    makeApp();
    AppController alone;
    QSignalSpy aloneSubmitted(&alone, &AppController::csatReportSubmitted);
    QSignalSpy aloneFailed(&alone, &AppController::csatReportFailed);
    // With no service to wait for, the failure is signalled within the call, and no success may be
    // claimed.
    alone.submitCsatResponse(1, "csat", 2, 5, "ok", 34, "c");
    alone.skipNpsCloseSurvey(1, "nps", 2);
    EXPECT_EQ(aloneSubmitted.count(), 0);
    EXPECT_EQ(aloneFailed.count(), 1);
    EXPECT_EQ(LogKeeper::count("[CSAT] submitCsatResponse: FAILED"), 1);
    // A skip that reached no service must not block its kind.
    EXPECT_FALSE(alone.isSurveyBlockedUntilRefetch("nps"));
    EXPECT_TRUE(alone.getSurveyByType("csat").isEmpty());
    EXPECT_EQ(alone.getSurveyResponseSettings(1).value("responseTextFieldCharLimit"), QVariant(1000));
}

} // namespace
} // namespace lifecycletest
