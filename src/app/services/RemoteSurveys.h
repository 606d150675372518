#pragma once

#include "app/services/SimpleWsClientBase.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>

#include <cmath>

namespace services {

// A survey setting's boolean as the service writes it: a JSON boolean, a whole non-zero number,
// or the texts true/1/false/0 in any case and spacing; `fallback` for anything else.
inline bool surveySettingFlag(const QJsonValue& value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::trunc(number) == number && number != 0;
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
    }
    return fallback;
}

// The remote surveys of one login. Made by BrevanoApp::startNetworkMap, a child of the
// application object, deleted later by the logout. GUI thread.
class RemoteSurveys : public SimpleWsClientBase {
    Q_OBJECT
public:
    using SimpleWsClientBase::SimpleWsClientBase;

    // When a game's closed connection may ask for the satisfaction survey.
    struct CsatSettings {
        bool available = false;
        std::int32_t delayMs = 5000;
        std::int32_t minSessionSeconds = 180;
        QStringList appCategories { QStringLiteral("game") };
        bool deferWhenBackgrounded = true;
    };
    // The last fetched survey list's settings; not available while the survey is consumed or
    // before a list with one was fetched.
    virtual CsatSettings csatSettings() const { return {}; }
    // The text of the last survey response stored; empty before.
    virtual QString responseText() const { return {}; }

    // The survey kinds ("csat", "nps") the user answered, skipped or dismissed. The set empties
    // whenever a new response is stored, so a kind stays consumed until the next fetch.
    virtual void markConsumed(const QString& /*kind*/) { }
    virtual bool isConsumed(const QString& /*kind*/) const { return false; }

    // The user's answers as survey events ("rcm_survey.response.submit", "rcm_survey.skip.submit",
    // "rcm_survey.dismiss.submit"; skips and dismissals with score -1 and no feedback). Each
    // reports its own failures (no account, no event service) and returns nothing.
    // `done` (when set) learns whether the service accepted the response; the default has no
    // service and reports a failure.
    virtual void submitResponse(int /*surveyId*/, const QString& /*surveySlug*/, int /*questionId*/, int /*score*/,
        const QString& /*feedback*/, int /*appId*/, const QString& /*connectionId*/,
        std::function<void(bool accepted)> done = {})
    {
        if (done)
            done(false);
    }
    virtual void submitSkip(int /*surveyId*/, const QString& /*surveySlug*/, int /*questionId*/, int /*appId*/,
        const QString& /*connectionId*/)
    {
    }
    virtual void submitDismiss(int /*surveyId*/, const QString& /*surveySlug*/, int /*questionId*/, int /*appId*/,
        const QString& /*connectionId*/)
    {
    }
};

} // namespace services
