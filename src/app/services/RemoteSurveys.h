#pragma once

#include "app/services/SimpleWsClientBase.h"

#include <QString>
#include <QStringList>

namespace services {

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
    virtual void submitResponse(int /*surveyId*/, const QString& /*surveySlug*/, int /*questionId*/, int /*score*/,
        const QString& /*feedback*/, int /*appId*/, const QString& /*connectionId*/)
    {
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
