// The remote banners: the stored copy checked at creation, the fetch from a loopback server (the
// bare token, the path ending with the interface language), each banner resolved for the language
// or left out, replies of the wrong shape that keep the stored copy, and a language change that
// drops the request in flight.
#include "analytics/RemoteBanners.h"
#include "account/Account.h"
#include "app/storage/DiskStorage.h"
#include "support/FakeWebServiceContext.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;
using Exchange = LoopbackHttpServer::Exchange;
using namespace std::chrono_literals;

namespace {

constexpr int errorLevel = 0;
constexpr int warningLevel = 1;

QJsonObject entry(const QString& locale, const QString& label)
{
    return QJsonObject { { "locale", locale }, { "primary_action_text", label },
        { "body_image_url", QStringLiteral("https://127.0.0.1/%1.png").arg(locale) } };
}

QJsonObject banner(int id, const QJsonArray& locales = { entry("en_US", "Play"), entry("pt_BR", "Jogar") })
{
    return QJsonObject {
        { "id", id },
        { "slug", QStringLiteral("banner-%1").arg(id) },
        { "available_locales", locales },
        { "default_locale", QJsonObject { { "primary_action_text", "Default" }, { "body_image_url", "d.png" } } },
        { "metadata", QJsonObject { { "country", QJsonArray { "BR" } } } },
        { "primary_action",
            QJsonObject { { "type", "open_url" }, { "fallback_url", "https://127.0.0.1/offer" }, { "target", "/offer" },
                { "event_name", "banner_home_click" }, { "event_params", QJsonObject { { "page", "home" } } } } },
    };
}

QByteArray replyOf(const QJsonArray& results)
{
    return QJsonDocument(QJsonObject { { "data", QJsonObject { { "results", results } } } })
        .toJson(QJsonDocument::Compact);
}

QJsonArray resolvedOf(const QJsonArray& results, const QString& language)
{
    return RemoteBanners::parseBannersReply(replyOf(results), language).array();
}

class RemoteBannersTest : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        ASSERT_TRUE(server.listen());
        server.setDefaultHandler([this](const Exchange& e) { answer(e); });
        context.endpoints = { server.baseAddress() };
        account->token = QStringLiteral("session-token");
        hooks.account = [this] { return account; };
        hooks.storage = [this] { return &storage; };
    }

    // One fetch to its end; true when the reply was accepted.
    bool fetchOnce(RemoteBanners& banners)
    {
        QSignalSpy finished(&banners, &services::SimpleWsClientBase::requestFinished);
        QSignalSpy failed(&banners, &services::SimpleWsClientBase::errorOccurred);
        banners.fetch();
        EXPECT_TRUE(waitUntil([&] { return finished.count() + failed.count() == 1; }));
        return finished.count() == 1;
    }

    QString stored() { return storage.state.remoteBanners.read().toString(); }

    FakeWebServiceContext context;
    LoopbackHttpServer server;
    std::shared_ptr<Account> account = std::make_shared<Account>();
    RemoteBanners::Hooks hooks;
    int status = 200;
    QByteArray body = replyOf({ banner(1), banner(2) });
    std::function<void(const Exchange&)> answer = [this](const Exchange& e) {
        e.respond(status, body, { { "Content-Type", "application/json" } });
    };
};

} // namespace

// On a first run the empty stored copy is cleared with the "ignoring cache" line; the first fetch
// asks with the bare token for the interface language's path and stores the resolved set, which
// then has the stored form; a later fetcher keeps that copy without loading it.
TEST_F(RemoteBannersTest, FirstRunClearsTheCopyAndTheFirstFetchFillsIt)
{
    EXPECT_TRUE(storage.user.language.write(QStringLiteral("pt_BR")));
    RemoteBanners banners(nullptr, hooks);
    EXPECT_EQ(LogKeeper::count("[RemoteBanners] Invalid cached banners config, ignoring cache", errorLevel), 1);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(banners.bannersJson().isEmpty());

    ASSERT_TRUE(fetchOnce(banners));
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.requests().front();
    EXPECT_EQ(request.header("Authorization"), QByteArray("session-token"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(request.path(), QByteArray("/v1/content/home-banners/pt_BR"));
    EXPECT_EQ(LogKeeper::count("[RemoteBanners] Banners received"), 1);

    const QString expected
        = QString::fromUtf8(RemoteBanners::parseBannersReply(body, "pt_BR").toJson(QJsonDocument::Indented));
    EXPECT_EQ(banners.bannersJson(), expected);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(QJsonDocument::fromJson(expected.toUtf8()).array().size(), 2);
    EXPECT_TRUE(RemoteBanners::isValidBannerConfig(expected.toStdString()));

    LogKeeper::clear();
    RemoteBanners next(nullptr, hooks);
    EXPECT_EQ(LogKeeper::count("ignoring cache"), 0);
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(next.bannersJson().isEmpty()) << "the stored copy is not loaded";
}

// A stored copy in the reply's form, or of no JSON at all, is reported by the checker and cleared.
TEST_F(RemoteBannersTest, AStoredCopyOfTheWrongFormIsCleared)
{
    for (const QByteArray& copy : { replyOf({ banner(1) }), QByteArray("[{\"id\": 1,") }) {
        SCOPED_TRACE(copy.toStdString());
        LogKeeper::clear();
        EXPECT_TRUE(storage.state.remoteBanners.write(QString::fromUtf8(copy)));
        EXPECT_FALSE(RemoteBanners::isValidBannerConfig(copy.toStdString()));
        RemoteBanners banners(nullptr, hooks);
        EXPECT_GE(LogKeeper::count("[RemoteBanners] Invalid banner config: [JsonInspector]", errorLevel), 1);
        EXPECT_EQ(LogKeeper::count("[RemoteBanners] Invalid cached banners config, ignoring cache", errorLevel), 1);
        EXPECT_TRUE(stored().isEmpty());
    }
}

// How each banner is resolved for the language: kept with all its locales, or left out with the
// line that says why, while the other banners stay.
TEST(RemoteBannersResolve, EachBannerIsResolvedOrLeftOut)
{
    LogKeeper::install();
    const auto withLocales = [](const QJsonArray& locales) { return banner(4, locales); };
    const auto withAction = [](const QString& type) {
        QJsonObject made = banner(4);
        QJsonObject action = made["primary_action"].toObject();
        action["type"] = type;
        made["primary_action"] = action;
        return made;
    };
    QJsonObject emptyDefault = banner(4, { entry("en_US", "Play") });
    emptyDefault["default_locale"] = QJsonObject {};
    QJsonObject noLabel = entry("pt_BR", "x");
    noLabel.remove("primary_action_text");
    QJsonObject worded = entry("pt_BR", "Jogar");
    worded["title"] = "Fim de semana";
    worded["text"] = "Metade do preço.";
    worded["subtitle"] = "not read";
    QJsonObject fractionId = banner(4);
    fractionId["id"] = 7.5;
    QJsonObject textId = banner(4);
    textId["id"] = "7";

    struct Case {
        const char* name;
        QJsonObject banner;
        const char* line; // logged once with the banner's id, or null for no line
        int level;
        std::function<void(const QJsonObject&)> check; // null: the banner is left out
    };
    const Case cases[] = {
        { "only an en_US entry for pt_BR", withLocales({ entry("en_US", "Play") }),
            "[RemoteConfig] No banner for locale pt_BR in banner id 4, fallback to default locale.", warningLevel,
            [](const QJsonObject& b) {
                EXPECT_EQ(b["available_locales"].toObject().keys(), QStringList { "en_US" });
                EXPECT_EQ(b["default_locale"].toObject()["primary_action_text"].toString(), "Default");
                EXPECT_EQ(b["metadata"].toObject()["country"].toArray().first().toString(), "BR");
            } },
        { "chosen entry without a label", withLocales({ entry("en_US", "Play"), noLabel }),
            "[RemoteConfig] Invalid banner config for banner id 4: missing required fields", errorLevel, nullptr },
        { "no entry and an empty default", emptyDefault,
            "[RemoteConfig] Invalid banner config for banner id 4: no default locale", errorLevel, nullptr },
        { "tutorial action", withAction("start_tutorial"), nullptr, 0,
            [](const QJsonObject& b) {
                const QJsonObject action = b["primary_button_action"].toObject();
                EXPECT_EQ(action,
                    (QJsonObject { { "type", "start_tutorial" }, { "tutorial", "/offer" },
                        { "event", "banner_home_click" }, { "event_params", QJsonObject { { "page", "home" } } } }));
            } },
        { "open_url, empty and other types", withAction("open_url"), nullptr, 0,
            [&withAction](const QJsonObject& b) {
                const QJsonObject expected { { "type", "open_url" }, { "url", "https://127.0.0.1/offer" },
                    { "authenticated_path", "/offer" }, { "event", "banner_home_click" },
                    { "event_params", QJsonObject { { "page", "home" } } } };
                EXPECT_EQ(b["primary_button_action"].toObject(), expected);
                for (const char* type : { "", "open_link" })
                    EXPECT_EQ(
                        RemoteBanners::resolveBanner(withAction(type), "pt_BR")["primary_button_action"].toObject(),
                        expected)
                        << type;
            } },
        { "the later of two entries of a locale", withLocales({ entry("pt_BR", "first"), entry("pt_BR", "second") }),
            nullptr, 0,
            [](const QJsonObject& b) {
                EXPECT_EQ(
                    b["available_locales"].toObject()["pt_BR"].toObject()["primary_action_text"].toString(), "second");
            } },
        { "an entry that is not an object", withLocales({ entry("pt_BR", "Jogar"), QJsonValue(5) }), nullptr, 0,
            [](const QJsonObject& b) {
                EXPECT_EQ(b["available_locales"].toObject()[""].toObject(),
                    (QJsonObject { { "primary_action_text", "" }, { "body_image_url", "" } }));
            } },
        { "an entry with its words", withLocales({ worded }), nullptr, 0,
            [](const QJsonObject& b) {
                const QJsonObject kept = b["available_locales"].toObject()["pt_BR"].toObject();
                EXPECT_EQ(kept["title"].toString(), "Fim de semana");
                EXPECT_EQ(kept["text"].toString(), "Metade do preço.");
                EXPECT_EQ(kept.keys(), (QStringList { "body_image_url", "primary_action_text", "text", "title" }));
            } },
        { "id 7.5", fractionId, nullptr, 0, [](const QJsonObject& b) { EXPECT_EQ(b["id"].toInt(-1), 0); } },
        { "id \"7\"", textId, nullptr, 0, [](const QJsonObject& b) { EXPECT_EQ(b["id"].toInt(-1), 0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        const QJsonArray resolved = resolvedOf({ banner(1), c.banner, banner(2) }, "pt_BR");
        EXPECT_EQ(resolved.first().toObject()["id"].toInt(), 1) << "the other banners stay, in order";
        EXPECT_EQ(resolved.last().toObject()["id"].toInt(), 2);
        if (c.line)
            EXPECT_EQ(LogKeeper::count(c.line, c.level), 1);
        else
            EXPECT_EQ(LogKeeper::count("[RemoteConfig]"), 0);
        if (!c.check) {
            EXPECT_EQ(resolved.size(), 2);
            continue;
        }
        ASSERT_EQ(resolved.size(), 3);
        const QJsonObject kept = resolved.at(1).toObject();
        c.check(kept);
        EXPECT_EQ(kept.keys(),
            (QStringList { "available_locales", "default_locale", "id", "metadata", "primary_button_action", "slug" }));
    }
    EXPECT_EQ(RemoteBanners::resolveBanner(QJsonValue("banner"), "pt_BR"), QJsonObject {});
}

// A failed request, an empty body, a body that is not JSON and replies of the wrong shape (one
// banner without "metadata" among good ones) each end in errorOccurred with the stored copy served
// and kept; so does a fetch while no endpoint is known. A reply whose banners are all left out
// stores an empty list.
TEST_F(RemoteBannersTest, BadRepliesServeAndKeepTheStoredCopy)
{
    RemoteBanners banners(nullptr, hooks);
    banners.requestTiming = { 2s, 1s, 10ms };
    ASSERT_TRUE(fetchOnce(banners));
    const QString copy = stored();
    ASSERT_FALSE(copy.isEmpty());

    QJsonObject noMetadata = banner(3);
    noMetadata.remove("metadata");
    QJsonObject noEventParams = banner(3);
    QJsonObject action = noEventParams["primary_action"].toObject();
    action.remove("event_params");
    noEventParams["primary_action"] = action;
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        const char* line;
        bool checkerLines;
        bool endpoints = true;
    };
    const Case cases[] = {
        { "HTTP 500", 500, "{}", "[RemoteBanners] Fetch failed: ", false },
        { "no endpoint", 200, body, "[RemoteBanners] Fetch failed: ", false, false },
        { "empty body", 200, "", "[RemoteConfig] Stop parsing banners config due to invalid Json structure", false },
        { "not JSON", 200, "{\"data\": [", "[RemoteConfig] Stop parsing banners config", true },
        { "results not an array", 200, "{\"data\": {\"results\": {}}}", "[RemoteConfig] Stop parsing", true },
        { "a banner without metadata", 200, replyOf({ banner(1), noMetadata }), "[RemoteConfig] Stop parsing", true },
        { "an action without event_params", 200, replyOf({ noEventParams }), "[RemoteConfig] Stop parsing", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        status = c.status;
        body = c.body;
        context.endpoints = c.endpoints ? QStringList { server.baseAddress() } : QStringList {};
        EXPECT_FALSE(fetchOnce(banners));
        EXPECT_EQ(LogKeeper::count(c.line, errorLevel), 1);
        EXPECT_EQ(LogKeeper::count("[RemoteBanners] Invalid banner config: ", errorLevel) > 0, c.checkerLines);
        EXPECT_EQ(banners.bannersJson(), copy);
        EXPECT_EQ(stored(), copy);
    }

    context.endpoints = { server.baseAddress() };
    status = 200;
    QJsonObject unusable = banner(5, {});
    unusable["default_locale"] = QJsonObject {};
    body = replyOf({ unusable });
    ASSERT_TRUE(fetchOnce(banners));
    EXPECT_EQ(banners.bannersJson(), QString::fromUtf8(QJsonDocument(QJsonArray {}).toJson(QJsonDocument::Indented)));
    EXPECT_EQ(stored(), banners.bannersJson());
}

// A language change while a fetch is in flight: the old request is dropped without a signal, and
// one new request asks for the new language, whose outcome is the one signal.
TEST_F(RemoteBannersTest, ARefetchDropsTheRequestInFlightAndAsksForTheNewLanguage)
{
    bool hold = true;
    answer = [this, &hold](const Exchange& e) {
        if (!std::exchange(hold, false))
            e.respond(200, body, { { "Content-Type", "application/json" } });
    };
    RemoteBanners banners(nullptr, hooks);
    QSignalSpy finished(&banners, &services::SimpleWsClientBase::requestFinished);
    QSignalSpy failed(&banners, &services::SimpleWsClientBase::errorOccurred);
    banners.fetch();
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(storage.user.language.write(QStringLiteral("es_ES")));
    banners.refetch();
    ASSERT_TRUE(waitUntil([&] { return finished.count() + failed.count() > 0; }));
    // The dropped request's manager went at the refetch; what its end queued is delivered here.
    ASSERT_TRUE(testsupport::passTimers(0ms));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().front().path(), QByteArray("/v1/content/home-banners/en_US"));
    EXPECT_EQ(server.requests().back().path(), QByteArray("/v1/content/home-banners/es_ES"));
    EXPECT_EQ(LogKeeper::count("[RemoteBanners] Fetching..."), 2);
}
