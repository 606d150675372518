// Analytics and remote content end to end: QML's TrackManager and TrackReasons of the real
// module, the signed-in session's sender and the local service, which takes the batch a logout
// flushes; the survey and banner fetchers and the in-app messages against the same service.
#include "app/builtin/BuiltInServices.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/services/RemoteBanners.h"
#include "app/services/RemoteSurveys.h"
#include "app/services/TrackReasons.h"
#include "runtime/http/WebServiceContext.h"
#include "support/LoginFixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace logintest;

namespace {

// The sender's posts trust the local service's authority, as the program's do.
class AnalyticsSessionTest : public LoginFixture {
protected:
    // Trust is set before the base SetUp runs, so connections opened from there on already find
    // it. A test that needs more setup has to keep this order.
    void SetUp() override
    {
        LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        LoginFixture::SetUp();
    }
};

// Scans in order and returns the props of the first event whose idKey holds eventId. The key is a
// parameter because events name themselves under different ones, button_id for clicks and
// authentication_id for the logout. No match gives an empty object, which the callers read as "not
// in the batch".
QJsonObject propsOf(const QJsonArray& events, const QString& idKey, const QString& eventId)
{
    for (const auto& event : events) {
        const QJsonObject props = event.toObject().value("props").toObject();
        if (props.value(idKey).toString() == eventId)
            return props;
    }
    return {};
}

} // namespace

TEST_F(AnalyticsSessionTest, EventsOfQmlAndTheLogoutReachTheServiceInOneBatch)
{
    EXPECT_FALSE(BrevanoApp::getMetricEdge()) << "no sender before login";
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    ASSERT_TRUE(BrevanoApp::getMetricEdge());

    QQmlEngine engine;
    // The module is looked up under this resource path; it has to be added before setData, which
    // resolves the imports.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // Four calls with four outcomes: a plain event, one with a prop its event does not know, one
    // with text where a number belongs, and a number that is no event.
    component.setData(R"(
        import QtQml
        import brevano
        QtObject {
            property int home: TrackReasons.SIDEBAR_HOME_CLICKED
            Component.onCompleted: {
                TrackManager.track(TrackReasons.SIDEBAR_HOME_CLICKED)
                TrackManager.trackServerEvent("home.button.profile", { screen_name: "home", extra: 1 })
                TrackManager.track(TrackReasons.LOGOUT_SUCCESS, { total_connections: "many" })
                TrackManager.track(100000)
            }
        })",
        QUrl());
    // create() runs Component.onCompleted before it returns, so the four calls are already made
    // when the log is checked below. The caller owns the object.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("home").toInt(), int(TrackReasons::SIDEBAR_HOME_CLICKED));
    // An unknown prop costs only itself: the event still goes out, and the batch below shows it
    // without "extra". The second argument of count is the log level.
    EXPECT_EQ(LogKeeper::count("[TrackValidator] HOME_PROFILE: unknown prop 'extra' will be ignored", 1), 1);
    EXPECT_EQ(LogKeeper::count("[TrackManager] sendTrackEvent: unknown event 100000", 1), 1);

    QQmlComponent creation(&engine);
    creation.setData("import brevano\nTrackReasons {}\n", QUrl());
    std::unique_ptr<QObject> made(creation.create());
    // QML may read the enum's values but not make an instance, so create() returns null and the
    // reason is left in errorString().
    EXPECT_FALSE(made);
    EXPECT_NE(creation.errorString().indexOf("TrackReasons is not creatable"), -1)
        << creation.errorString().toStdString();

    // A plain logout tracks its own event, flushes and releases the sender without waiting.
    controller->logout(false);
    EXPECT_FALSE(BrevanoApp::getMetricEdge());
    const auto& analytics = service.service().analytics();
    // The logout does not wait for the delivery, so the batch may arrive after it has returned.
    // front() is valid only once this wait has succeeded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !analytics.received().empty(); }));
    const auto batch = analytics.received().front();
    // A body that is not the expected JSON yields an empty array here rather than a crash, and the
    // size check then prints the body.
    const QJsonArray events
        = QJsonDocument::fromJson(QByteArray::fromStdString(batch.body)).object().value("events").toArray();
    // Three are the two good QML calls and the logout's own event. The call with total_connections
    // "many" and the unknown 100000 add nothing.
    ASSERT_EQ(events.size(), 3) << batch.body;
    for (const auto& uuid : batch.uuids)
        EXPECT_FALSE(uuid.empty()) << "the service took every event";
    EXPECT_FALSE(propsOf(events, "button_id", "sidebar.button.home_clicked").isEmpty());
    const QJsonObject profile = propsOf(events, "button_id", "home.button.profile");
    EXPECT_EQ(profile.value("screen_name").toString(), "home");
    EXPECT_FALSE(profile.contains("extra"));
    const QJsonObject logout = propsOf(events, "authentication_id", "logout.success");
    // A JSON number proves this is the logout's own event and not the QML call that passed "many".
    EXPECT_TRUE(logout.value("total_connections").isDouble());
    EXPECT_TRUE(logout.value("total_connections_id").isString());
    EXPECT_EQ(logout.value("emitter").toString(), "desktop_client");
    // toInt() gives 0 for a missing or non-numeric value too, so this one check covers absence and
    // a zero id.
    EXPECT_NE(logout.value("user_id").toInt(), 0);
}

// The built-in survey fetcher of a sign-in takes the demo world's close survey from the local service, and a
// skip reaches the service as a survey event with the session's bearer token.
TEST_F(AnalyticsSessionTest, SurveysOfTheWorldArriveAndASkipReachesTheService)
{
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    services::BuiltInServices factory;
    // Created without a parent, so the unique_ptr is the only owner.
    std::unique_ptr<services::RemoteSurveys> made(factory.createRemoteSurveys(nullptr));
    ASSERT_TRUE(made);
    auto* surveys = made.get();
    surveys->fetch();
    ASSERT_TRUE(testsupport::waitUntil([&] { return surveys->completedOnce(); }));
    const QJsonArray results
        = QJsonDocument::fromJson(surveys->responseText().toUtf8()).object()["data"].toObject()["results"].toArray();
    ASSERT_EQ(results.size(), 1) << surveys->responseText().toStdString();
    EXPECT_EQ(results[0].toObject()["slug_type"].toString(), "nps");
    EXPECT_FALSE(surveys->csatSettings().available);

    surveys->submitSkip(results[0].toObject()["id"].toInt(), results[0].toObject()["slug"].toString(), 1001, 0, {});
    const auto& events = service.service().events();
    // Other events can reach the same endpoint, so the survey is searched by name instead of taken
    // from the front. It returns a copy, and a blank Event while none has come; the wait below
    // takes the empty name as "not yet".
    const auto survey = [&] {
        for (const auto& event : events.received())
            if (event.name == "Survey")
                return event;
        return service::EventServiceApi::Event {};
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return !survey().name.empty(); }));
    // rfind from position 0 can match only at the start, so 0 means the header begins with "Bearer
    // " and a header without it gives npos.
    EXPECT_EQ(survey().authorization.rfind("Bearer ", 0), 0u);
    const QJsonObject props
        = QJsonDocument::fromJson(QByteArray::fromStdString(survey().body)).object()["props"].toObject();
    EXPECT_EQ(props["form_id"].toString(), "rcm_survey.skip.submit");
    EXPECT_EQ(props["survey_slug"].toString(), "close-nps");
    controller->logout(false);
}

// The built-in banner fetcher of a sign-in asks the local service for the interface language's
// banners: each arrives with that language's entry only, its picture on the service, and the set
// is stored; without a session the service refuses the list.
TEST_F(AnalyticsSessionTest, BannersOfTheWorldArriveForTheInterfaceLanguage)
{
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    // Written before the fetch, since the request asks for the banners of the stored language.
    EXPECT_TRUE(storage->user.language.write(QStringLiteral("pt_BR")));
    services::BuiltInServices factory;
    std::unique_ptr<services::RemoteBanners> made(factory.createRemoteBanners(nullptr));
    ASSERT_TRUE(made);
    auto* banners = made.get();
    // The spy is attached before fetch() so that no finish is missed; the count of 1 below also
    // rules out a second one.
    QSignalSpy finished(banners, &services::SimpleWsClientBase::requestFinished);
    banners->fetch();
    ASSERT_TRUE(testsupport::waitUntil([&] { return banners->completedOnce(); }));
    ASSERT_EQ(finished.count(), 1);
    const QJsonArray resolved = QJsonDocument::fromJson(banners->bannersJson().toUtf8()).array();
    ASSERT_EQ(resolved.size(), service.service().world().banners().size()) << banners->bannersJson().toStdString();
    // The stored text must equal the fetcher's JSON exactly, not just in meaning.
    EXPECT_EQ(storage->state.remoteBanners.read().toString(), banners->bannersJson());

    const QJsonObject first = resolved.first().toObject();
    EXPECT_EQ(first["available_locales"].toObject().keys(), QStringList { "pt_BR" });
    const QString picture = first["available_locales"].toObject()["pt_BR"].toObject()["body_image_url"].toString();
    const QString prefix = QStringLiteral("https://127.0.0.1:%1").arg(service.service().port());
    ASSERT_TRUE(picture.startsWith(prefix + "/banners/")) << picture.toStdString();
    const std::string served = service.service().banners().pictureAt(picture.mid(prefix.size()).toStdString());
    // Bytes that are no picture decode to a null image of size 0 x 0, so the size check also
    // proves that the data is readable.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(served)).size(), QSize(1080, 360));
    for (const auto& banner : resolved)
        EXPECT_EQ(banner.toObject()["available_locales"].toObject().keys(), QStringList { "pt_BR" })
            << "every banner of the world speaks pt_BR: " << banner.toObject()["slug"].toString().toStdString();
    EXPECT_EQ(resolved.at(1).toObject()["primary_button_action"].toObject()["type"].toString(), "start_tutorial");

    // Handed straight to the router, with no authorization set, so no client code can add a token
    // on the way.
    service::HttpRequestIn anonymous;
    anonymous.method = "GET";
    anonymous.path = anonymous.target = "/v1/content/home-banners/pt_BR";
    EXPECT_EQ(service.service().router().handle(anonymous).status, 401u);
    anonymous.path = anonymous.target = "/v1/content/home-banners/xx_XX";
    // Still without a token, yet 404 and not 401: an unknown language is refused before the
    // session is looked at.
    EXPECT_EQ(service.service().router().handle(anonymous).status, 404u);
}

// The sign-in's own receiver takes the demo account's messages from the local service when the
// main screen shows: the dialog channel announces them with the pictures' addresses on this
// service, the service takes the received notice, the picture is there to load, and a message the
// user closes for good is stored.
TEST_F(AnalyticsSessionTest, TheWorldsMessagesReachTheDialogChannel)
{
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    // The spy must exist before mainScreenShown is emitted, because that signal starts the fetch
    // whose messages it counts.
    QSignalSpy added(ErrorInterface::instance(), &ErrorInterface::userMessageAdded);
    Q_EMIT appInstance->mainScreenShown();
    ASSERT_TRUE(testsupport::waitUntil([&] { return added.count() == 2; }));
    EXPECT_EQ(added[0].at(0).toLongLong(), 1001);
    EXPECT_EQ(added[1].at(0).toLongLong(), 1002);
    const QJsonObject first = added[0].at(1).toJsonObject();
    EXPECT_EQ(first.value("type").toString(), "dialog");
    EXPECT_EQ(first.value("content_type").toString(), "image_url");
    EXPECT_EQ(first.value("content_action").toObject().value("type").toString(), "switch_page");
    EXPECT_FALSE(first.contains("recipients"));
    const QString picture = first.value("content").toString();
    EXPECT_EQ(picture, QStringLiteral("https://127.0.0.1:%1/messages/1001.png").arg(service.port()));

    const auto& messages = service.service().userMessages();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !messages.notices().empty(); }));
    const auto notice = messages.notices().front();
    EXPECT_EQ(notice.name, "UserMessagesReceived");
    // Both messages are reported in a single notice, not one notice each.
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromStdString(notice.body)).object().value("items").toArray().size(), 2);

    // Declared before the replies so that it outlives them: a reply is destroyed first and leaves
    // its manager, which then has nothing to delete twice.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(WebServiceContext::withServiceTrust(QNetworkRequest(QUrl(picture)))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    const QImage image = QImage::fromData(reply->readAll(), "PNG");
    EXPECT_EQ(image.size(), QSize(1640, 800));

    // The list and the notices take a signed-in session's token only.
    const auto statusOf = [&](const QString& path, const QByteArray& body, const QByteArray& authorization) {
        QNetworkRequest request = WebServiceContext::withServiceTrust(
            QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(service.port()) + path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // An empty authorization sends no header at all, as the notices below need, which carry
        // their token in the body.
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        // A null body means GET and anything else POST. The test is isNull(), not isEmpty(), so an
        // empty but non-null body would still be posted.
        std::unique_ptr<QNetworkReply> answer(body.isNull() ? network.get(request) : network.post(request, body));
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer->isFinished(); }));
        // Without an HTTP answer the attribute is invalid and toInt() gives 0, which matches none
        // of the expected codes.
        return answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    const QByteArray token = appInstance->account->token.toUtf8();
    const QString shown = QStringLiteral("/event.v1.EventService/UserMessagesShown");
    EXPECT_EQ(statusOf("/v1/user_messages?lang=en-US", QByteArray(), "Bearer " + token), 200);
    // The right token without the "Bearer " prefix is refused just like an unknown one.
    EXPECT_EQ(statusOf("/v1/user_messages?lang=en-US", QByteArray(), token), 401);
    EXPECT_EQ(statusOf("/v1/user_messages?lang=en-US", QByteArray(), "Bearer not-a-session"), 401);
    EXPECT_EQ(statusOf(shown, R"({"session":{"authentication_token":"not-a-session"},"items":[]})", {}), 401);
    // The token is valid here, so the 400 comes from "items" being an object instead of an array.
    EXPECT_EQ(statusOf(shown, R"({"session":{"authentication_token":")" + token + R"("},"items":{}})", {}), 400);
    EXPECT_EQ(
        statusOf(shown,
            R"({"session":{"authentication_token":")" + token + R"("},"items":[{"message_id":1001,"timestamp":1}]})",
            {}),
        200);
    // statusOf returns only after the answer, so the accepted notice is already recorded and is
    // the latest one.
    EXPECT_EQ(messages.notices().back().name, "UserMessagesShown");

    ErrorInterface::instance()->dontShowUserMessageAnymore(1001);
    // The closed ids are stored as the text of a JSON array, here with the one id.
    EXPECT_EQ(storage->state.seenUserMessageIds.read().toString(), "[1001]");
    controller->logout(false);
}
