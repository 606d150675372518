#pragma once

#include "analytics/SimpleWsClient.h"
#include "app/services/RemoteSurveys.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class Account;
namespace services {
class EventService;
}

// The surveys the service offers the signed-in user: fetched at once by the application and then
// 30 minutes after the end of every fetch, kept as indented JSON text for the interface, with the
// satisfaction survey's trigger settings derived from it. A reply that is not a survey list keeps
// everything stored before. Answers, skips and dismissals go out as survey events. GUI thread.
class RemoteSurveys : public SimpleWsClient<services::RemoteSurveys> {
    Q_OBJECT
public:
    // What the surveys need of the application, each optional: the current account (its token
    // authorises the fetch; its facts go into every survey event), the login's event service and
    // session id.
    struct Hooks {
        std::function<std::shared_ptr<const Account>()> account;
        std::function<services::EventService*()> eventService;
        std::function<QString()> sessionId;
    };

    explicit RemoteSurveys(QObject* parent, Hooks hooks = {});

    CsatSettings csatSettings() const override;
    QString responseText() const override { return surveysJson; }
    const QString& surveysJsonText() const { return surveysJson; }

    void markConsumed(const QString& kind) override { consumedKinds.insert(kind); }
    bool isConsumed(const QString& kind) const override { return consumedKinds.contains(kind); }

    void submitResponse(int surveyId, const QString& surveySlug, int questionId, int score, const QString& feedback,
        int appId, const QString& connectionId, std::function<void(bool accepted)> done = {}) override;
    void submitSkip(
        int surveyId, const QString& surveySlug, int questionId, int appId, const QString& connectionId) override;
    void submitDismiss(
        int surveyId, const QString& surveySlug, int questionId, int appId, const QString& connectionId) override;

    // Whether a reply body is a survey list: "data" with the array "results" and the numbers
    // "page", "page_size", "row_count"; every survey with the expected members.
    static bool checkJsonStructure(const QByteArray& body);
    static CsatSettings parseCsatSettings(const QJsonDocument& document);
    // The event body of one submit, at `secondsSinceEpoch`.
    struct SurveyAnswer {
        int surveyId = 0;
        QString surveySlug;
        int questionId = 0;
        int score = -1;
        QString feedback;
        int appId = 0;
        QString connectionId;
    };
    static QJsonObject buildSurveyEvent(const QString& eventName, const SurveyAnswer& answer, const Account& account,
        const QString& sessionId, qint64 secondsSinceEpoch);

    // The fetch's path (the survey list of the desktop client's surveys) and the event path.
    static constexpr const char* pathPattern = "/v1/%1/%2";
    static constexpr const char* firstPathValue = "surveys";
    static constexpr const char* secondPathValue = "desktop";
    static constexpr const char* eventPath = "/v1/survey";
    static constexpr int refetchIntervalMs = 1800000;

Q_SIGNALS:
    void httpRequestError();

protected:
    bool handleReply(QNetworkReply* reply) override;
    WsRequest buildRequest() override;
    std::string name() const override { return "RemoteSurveys"; }
    bool canRefetch() const override { return false; }

public:
    QTimer refetchTimer;

private:
    void sendSurveyEvent(
        const QString& eventName, const SurveyAnswer& answer, std::function<void(bool accepted)> done = {});

    Hooks hooks;
    QString surveysJson;
    CsatSettings csat;
    QSet<QString> consumedKinds;
};
