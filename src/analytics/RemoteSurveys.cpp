#include "analytics/RemoteSurveys.h"

#include "account/Account.h"
#include "app/core/Version.h"
#include "app/log/Log.h"
#include "app/services/EventService.h"
#include "runtime/http/JsonInspector.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMetaEnum>
#include <QNetworkReply>

RemoteSurveys::RemoteSurveys(QObject* parent, Hooks hooks)
    : SimpleWsClient<services::RemoteSurveys>(parent)
    , hooks(std::move(hooks))
{
    refetchTimer.setSingleShot(true);
    refetchTimer.setInterval(refetchIntervalMs);
    connect(&refetchTimer, &QTimer::timeout, this, [this] {
        LOG(debug, "[RemoteSurveys] periodic refetch");
        fetch();
    });
    // The next fetch comes a full interval after the end of this one, whatever its outcome.
    connect(this, &RemoteSurveys::requestFinished, this, [this] { refetchTimer.start(); });
    connect(this, &RemoteSurveys::errorOccurred, this, [this] { refetchTimer.start(); });
}

services::RemoteSurveys::CsatSettings RemoteSurveys::csatSettings() const
{
    if (consumedKinds.contains(QStringLiteral("csat")))
        return {};
    return csat;
}

WsRequest RemoteSurveys::buildRequest()
{
    WsRequest request;
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const auto account = hooks.account ? hooks.account() : nullptr;
    // The list's endpoint takes the bare token, without a scheme word.
    request.request.setRawHeader("Authorization", account ? account->token.toUtf8() : QByteArray());
    request.path = QString::fromLatin1(pathPattern).arg(QLatin1String(firstPathValue), QLatin1String(secondPathValue));
    return request;
}

bool RemoteSurveys::handleReply(QNetworkReply* reply)
{
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Into the log, not the terminal, and never the answer itself: its size says enough.
    LOG(debug,
        makeFormat("[RemoteSurveys] answer: HTTP status %1%, error %2%, %3% bytes") % status
            % QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()) % body.size());
    if (reply->error() != QNetworkReply::NoError) {
        LOG(warning,
            makeFormat("[RemoteSurveys] the surveys were not fetched: %1%") % reply->errorString().toStdString());
        Q_EMIT httpRequestError();
        return false;
    }
    if (body.isEmpty()) {
        LOG(warning, "[RemoteSurveys] the surveys' answer is empty");
        return false;
    }
    if (!checkJsonStructure(body)) {
        LOG(warning, "[RemoteSurveys] the surveys' answer is not in the expected form");
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    surveysJson = QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    csat = parseCsatSettings(document);
    consumedKinds.clear();
    LOG(debug,
        makeFormat("[RemoteSurveys] surveys stored (%1% characters), satisfaction card %2%") % surveysJson.size()
            % (csat.available ? "available" : "not available"));
    return true;
}

bool RemoteSurveys::checkJsonStructure(const QByteArray& body)
{
    JsonInspector json(body);
    json.parseRoot()
        .requireType({ QStringLiteral("data") }, QJsonValue::Object)
        .requireType({ QStringLiteral("data"), QStringLiteral("results") }, QJsonValue::Array)
        .requireType({ QStringLiteral("data"), QStringLiteral("page") }, QJsonValue::Double)
        .requireType({ QStringLiteral("data"), QStringLiteral("page_size") }, QJsonValue::Double)
        .requireType({ QStringLiteral("data"), QStringLiteral("row_count") }, QJsonValue::Double)
        .requirePath({ QStringLiteral("data"), QStringLiteral("results") })
        .requireType({ QStringLiteral("id") }, QJsonValue::Double)
        .requireType({ QStringLiteral("client_id") }, QJsonValue::Double)
        .requireType({ QStringLiteral("slug") }, QJsonValue::String)
        .requireStringOrNull({ QStringLiteral("slug_type") })
        .requireType({ QStringLiteral("first_published_at") }, QJsonValue::Double)
        .requireNumberOrNull({ QStringLiteral("starts_at") })
        .requireType({ QStringLiteral("questions") }, QJsonValue::Array);
    for (const QString& error : json.errors())
        LOG(warning, "[RemoteSurveys] " + error.toStdString());
    return json.errors().isEmpty();
}

services::RemoteSurveys::CsatSettings RemoteSurveys::parseCsatSettings(const QJsonDocument& document)
{
    CsatSettings settings;
    const QJsonArray results
        = document.object().value(QLatin1String("data")).toObject().value(QLatin1String("results")).toArray();
    for (const QJsonValue& element : results) {
        const QJsonObject survey = element.toObject();
        if (survey.value(QLatin1String("slug_type")).toString() != QLatin1String("csat"))
            continue;
        settings.available = true;
        const QJsonArray entries = survey.value(QLatin1String("settings")).toArray();
        if (entries.isEmpty()) {
            LOG(error, "[RemoteSurveys] CSAT survey found but settings array is empty");
            return settings;
        }
        for (const QJsonValue& entryValue : entries) {
            const QJsonObject entry = entryValue.toObject();
            const QString key = entry.value(QLatin1String("key")).toString();
            const QJsonValue value = entry.value(QLatin1String("value"));
            if (key == QLatin1String("csat_trigger_delay_in_seconds")) {
                settings.delayMs = JsonInspector::wholeNumber(value, 5) * 1000;
            } else if (key == QLatin1String("csat_min_session_duration_in_seconds")) {
                settings.minSessionSeconds = JsonInspector::wholeNumber(value, 180);
            } else if (key == QLatin1String("csat_defer_when_backgrounded")) {
                settings.deferWhenBackgrounded = services::surveySettingFlag(value, settings.deferWhenBackgrounded);
            } else if (key == QLatin1String("csat_app_categories")) {
                QStringList categories;
                for (const QJsonValue& category : value.toArray())
                    categories.append(category.toString().toLower());
                if (categories.isEmpty())
                    LOG(error, "[RemoteSurveys] CSAT app_categories setting is present but empty");
                else
                    settings.appCategories = categories;
            }
        }
        return settings;
    }
    return settings;
}

QJsonObject RemoteSurveys::buildSurveyEvent(const QString& eventName, const SurveyAnswer& answer,
    const Account& account, const QString& sessionId, qint64 secondsSinceEpoch)
{
    QJsonObject props {
        { "form_id", eventName },
        { "session_id", sessionId },
        { "client_version", QString::fromLatin1(build::version) },
        { "os_name", "Windows" },
        { "device_type", "Desktop" },
        { "emitter", "desktop_client" },
        { "client_id", account.clientId },
        { "user_ip", account.ip },
        { "user_country", account.countryCode },
        { "user_country_name", account.country },
        { "user_state", account.region },
        { "user_city", account.city },
        { "user_isp_asn", account.asn },
        { "user_isp_name", account.isp },
        { "survey_id", answer.surveyId },
        { "survey_slug", answer.surveySlug },
        { "question_id", answer.questionId },
    };
    if (answer.appId > 0)
        props.insert(QLatin1String("app_id"), answer.appId);
    if (!answer.connectionId.isEmpty())
        props.insert(QLatin1String("connection_id"), answer.connectionId);
    if (answer.score >= 0)
        props.insert(QLatin1String("score"), answer.score);
    if (!answer.feedback.isEmpty())
        props.insert(QLatin1String("response"), answer.feedback);
    return QJsonObject {
        { "group_name", "user_behaviors" },
        { "name", "form" },
        { "props_ver", "v1" },
        { "timestamp", secondsSinceEpoch },
        { "props", props },
    };
}

void RemoteSurveys::submitResponse(int surveyId, const QString& surveySlug, int questionId, int score,
    const QString& feedback, int appId, const QString& connectionId, std::function<void(bool accepted)> done)
{
    sendSurveyEvent(QStringLiteral("rcm_survey.response.submit"),
        { surveyId, surveySlug, questionId, score, feedback, appId, connectionId }, std::move(done));
}

void RemoteSurveys::submitSkip(
    int surveyId, const QString& surveySlug, int questionId, int appId, const QString& connectionId)
{
    sendSurveyEvent(
        QStringLiteral("rcm_survey.skip.submit"), { surveyId, surveySlug, questionId, -1, {}, appId, connectionId });
}

void RemoteSurveys::submitDismiss(
    int surveyId, const QString& surveySlug, int questionId, int appId, const QString& connectionId)
{
    sendSurveyEvent(
        QStringLiteral("rcm_survey.dismiss.submit"), { surveyId, surveySlug, questionId, -1, {}, appId, connectionId });
}

void RemoteSurveys::sendSurveyEvent(
    const QString& eventName, const SurveyAnswer& answer, std::function<void(bool accepted)> done)
{
    const auto account = hooks.account ? hooks.account() : nullptr;
    if (!account) {
        LOG(error, "[RemoteSurveys] Cannot submit survey: account service unavailable");
        if (done)
            done(false);
        return;
    }
    auto* events = hooks.eventService ? hooks.eventService() : nullptr;
    if (!events) {
        LOG(error, "[RemoteSurveys] Cannot submit survey: event service unavailable");
        if (done)
            done(false);
        return;
    }
    if (answer.surveySlug.isEmpty())
        LOG(error, makeFormat("[RemoteSurveys] survey_slug missing for survey_id %1%") % answer.surveyId);
    const QJsonObject event = buildSurveyEvent(eventName, answer, *account,
        hooks.sessionId ? hooks.sessionId() : QString(), QDateTime::currentSecsSinceEpoch());
    // The log goes out with diagnostics: the user's address, place, ISP and typed answer stay out.
    QJsonObject logged = event;
    QJsonObject loggedProps = logged.value(QLatin1String("props")).toObject();
    for (const char* key : { "user_ip", "user_country", "user_country_name", "user_state", "user_city", "user_isp_asn",
             "user_isp_name", "response" })
        loggedProps.remove(QLatin1String(key));
    logged.insert(QLatin1String("props"), loggedProps);
    LOG(debug,
        makeFormat("[RemoteSurveys] Sending survey event: %1%")
            % QJsonDocument(logged).toJson(QJsonDocument::Compact).toStdString());
    events->sendDataReporting(
        QString::fromLatin1(eventPath), QJsonDocument(event).toJson(QJsonDocument::Compact), true, std::move(done));
}
