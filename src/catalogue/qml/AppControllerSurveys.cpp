// The controller's survey bridge: the surveys of the login's RemoteSurveys response for the QML
// pop-ups, and the user's answers back to it.
#include "catalogue/qml/AppController.h"

#include "app/log/Log.h"
#include "app/services/RemoteSurveys.h"
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/CatalogueSessionQmlContext.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {

constexpr int defaultCharLimit = 1000;

services::RemoteSurveys* surveysService()
{
    return CatalogueSessionQmlContext::current().remoteSurveys();
}

// The surveys of a response; text that is not a JSON object reads as none.
QJsonArray surveyResults(const QString& text)
{
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    return root.value(QStringLiteral("data")).toObject().value(QStringLiteral("results")).toArray();
}

int surveyCharLimit(const QJsonValue& value)
{
    if (!value.isDouble())
        return defaultCharLimit;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return defaultCharLimit;
    return static_cast<int>(number);
}

// Writes the pieces as Qt's debug stream does (separated by spaces, texts quoted) to the log.
template <class... Pieces> void logSurveyCall(const Pieces&... pieces)
{
    QString line;
    {
        QDebug stream(&line);
        (stream << ... << pieces);
    }
    LOG(debug, line.toStdString());
}

} // namespace

void AppController::checkSurveysAndNotify()
{
    const QString text = remoteNpsSurveysJson();
    Q_EMIT remoteNpsSurveysJsonChanged();
    if (text.isEmpty()) {
        LOG(debug, "[NPS] checkSurveysAndNotify: json is empty, skipping");
        return;
    }
    const QJsonArray surveys = surveyResults(text);
    logSurveyCall("[NPS] checkSurveysAndNotify: found", surveys.size(), "surveys in RCM response");
    for (const QJsonValue& value : surveys) {
        const QJsonObject survey = value.toObject();
        const QString kind = survey.value(QStringLiteral("slug_type")).toString();
        if (kind.isEmpty())
            continue;
        logSurveyCall("[NPS] checkSurveysAndNotify: emitting surveyAvailable for slug_type=", kind,
            "id=", survey.value(QStringLiteral("id")).toInt());
        Q_EMIT surveyAvailable(kind, survey.toVariantMap());
    }
}

QVariantMap AppController::getSurveyByType(QString type)
{
    // A survey without a kind is never found by kind.
    const QString text = remoteNpsSurveysJson();
    if (text.isEmpty() || type.isEmpty())
        return {};
    for (const QJsonValue& value : surveyResults(text)) {
        const QJsonObject survey = value.toObject();
        if (survey.value(QStringLiteral("slug_type")).toString() == type)
            return survey.toVariantMap();
    }
    return {};
}

QVariantMap AppController::getSurveyResponseSettings(int surveyId)
{
    int charLimit = defaultCharLimit;
    bool textFieldVisible = true;
    bool dontShowAgainVisible = true;
    const QString text = remoteNpsSurveysJson();
    if (!text.isEmpty()) {
        for (const QJsonValue& value : surveyResults(text)) {
            const QJsonObject survey = value.toObject();
            if (survey.value(QStringLiteral("id")).toInt() != surveyId)
                continue;
            for (const QJsonValue& entry : survey.value(QStringLiteral("settings")).toArray()) {
                const QJsonObject setting = entry.toObject();
                const QString key = setting.value(QStringLiteral("key")).toString();
                const QJsonValue settingValue = setting.value(QStringLiteral("value"));
                if (key == QLatin1String("response_text_field_char_limit"))
                    charLimit = surveyCharLimit(settingValue);
                else if (key == QLatin1String("response_text_field_visible"))
                    textFieldVisible = services::surveySettingFlag(settingValue, true);
                else if (key == QLatin1String("dont_show_again_checkbox_visible"))
                    dontShowAgainVisible = services::surveySettingFlag(settingValue, true);
            }
            break;
        }
    }
    return QVariantMap {
        { QStringLiteral("responseTextFieldCharLimit"), charLimit },
        { QStringLiteral("textFieldVisible"), textFieldVisible },
        { QStringLiteral("dontShowAgainVisible"), dontShowAgainVisible },
    };
}

bool AppController::isSurveyBlockedUntilRefetch(QString slugType)
{
    auto* surveys = surveysService();
    return surveys && surveys->isConsumed(slugType);
}

void AppController::submitCsatResponse(
    int surveyId, QString surveySlug, int questionId, int score, QString feedback, int appId, QString connectionId)
{
    logSurveyCall("[CSAT] submitCsatResponse: surveyId=", surveyId, "surveySlug=", surveySlug,
        "questionId=", questionId, "appId=", appId, "connectionId=", connectionId, "score=", score,
        "feedbackLen=", feedback.size());
    auto* surveys = surveysService();
    if (!surveys) {
        LOG(debug, "[CSAT] submitCsatResponse: FAILED \u2014 no remote_surveys");
        Q_EMIT csatReportFailed();
        return;
    }
    // "Feedback sent!" and the survey's end wait for the service's acceptance; a failure leaves
    // the survey open, so the card may try again.
    surveys->submitResponse(surveyId, surveySlug, questionId, score, feedback, appId, connectionId,
        [self = QPointer<AppController>(this)](bool accepted) {
            if (!self)
                return;
            if (!accepted) {
                Q_EMIT self->csatReportFailed();
                return;
            }
            if (auto* current = surveysService())
                current->markConsumed(QStringLiteral("csat"));
            Q_EMIT self->csatReportSubmitted();
        });
}

void AppController::skipCsatSurvey(int surveyId, QString surveySlug, int questionId, int appId, QString connectionId)
{
    logSurveyCall("[CSAT] skipCsatSurvey: surveyId=", surveyId, "surveySlug=", surveySlug, "questionId=", questionId,
        "appId=", appId, "connectionId=", connectionId);
    if (auto* surveys = surveysService()) {
        surveys->markConsumed(QStringLiteral("csat"));
        surveys->submitSkip(surveyId, surveySlug, questionId, appId, connectionId);
    }
}

void AppController::dismissCsatSurvey(int surveyId, QString surveySlug, int questionId, int appId, QString connectionId)
{
    logSurveyCall("[CSAT] dismissCsatSurvey: surveyId=", surveyId, "surveySlug=", surveySlug, "questionId=", questionId,
        "appId=", appId, "connectionId=", connectionId);
    if (auto* surveys = surveysService()) {
        surveys->markConsumed(QStringLiteral("csat"));
        surveys->submitDismiss(surveyId, surveySlug, questionId, appId, connectionId);
    }
}

void AppController::submitNpsCloseSurvey(int surveyId, QString surveySlug, int questionId, int score, QString feedback)
{
    logSurveyCall("[NPS] submitNpsCloseSurvey: surveyId=", surveyId, "surveySlug=", surveySlug,
        "questionId=", questionId, "score=", score, "feedbackLen=", feedback.size());
    if (auto* surveys = surveysService()) {
        surveys->markConsumed(QStringLiteral("nps"));
        surveys->submitResponse(surveyId, surveySlug, questionId, score, feedback, 0, QString());
    }
}

void AppController::skipNpsCloseSurvey(int surveyId, QString surveySlug, int questionId)
{
    logSurveyCall(
        "[NPS] skipNpsCloseSurvey: surveyId=", surveyId, "surveySlug=", surveySlug, "questionId=", questionId);
    if (auto* surveys = surveysService()) {
        surveys->markConsumed(QStringLiteral("nps"));
        surveys->submitSkip(surveyId, surveySlug, questionId, 0, QString());
    }
}

void AppController::dismissNpsCloseSurvey(int surveyId, QString surveySlug, int questionId)
{
    logSurveyCall(
        "[NPS] dismissNpsCloseSurvey: surveyId=", surveyId, "surveySlug=", surveySlug, "questionId=", questionId);
    if (auto* surveys = surveysService()) {
        surveys->markConsumed(QStringLiteral("nps"));
        surveys->submitDismiss(surveyId, surveySlug, questionId, 0, QString());
    }
}

void AppController::confirmNpsCloseDismissed()
{
    CatalogueQmlContext::current().clearNpsClosePending();
}
