#pragma once

#include "app/services/RemoteSurveys.h"
#include "support/services/FakeFetcher.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace testsupport {

// The login's surveys: the response text the test stores, the consumed kinds, and every answer
// handed over, in order.
class FakeRemoteSurveys : public FakeFetcher<services::RemoteSurveys> {
public:
    struct Answer {
        QString event; // "response", "skip" or "dismiss"
        int surveyId = 0;
        QString surveySlug;
        int questionId = 0;
        int score = -1;
        QString feedback;
        int appId = 0;
        QString connectionId;
    };

    FakeRemoteSurveys(QObject* parent, std::shared_ptr<ServiceJournal> j);
    QString responseText() const override { return response; }
    CsatSettings csatSettings() const override { return csat; }
    void markConsumed(const QString& kind) override { consumed.insert(kind); }
    bool isConsumed(const QString& kind) const override { return consumed.contains(kind); }
    // The outcome is the test's to give: `responseOutcomes` holds the answers' callbacks.
    void submitResponse(int surveyId, const QString& surveySlug, int questionId, int score, const QString& feedback,
        int appId, const QString& connectionId, std::function<void(bool accepted)> done = {}) override
    {
        answers.push_back({ "response", surveyId, surveySlug, questionId, score, feedback, appId, connectionId });
        responseOutcomes.push_back(std::move(done));
    }
    std::vector<std::function<void(bool accepted)>> responseOutcomes;
    void submitSkip(
        int surveyId, const QString& surveySlug, int questionId, int appId, const QString& connectionId) override
    {
        answers.push_back({ "skip", surveyId, surveySlug, questionId, -1, {}, appId, connectionId });
    }
    void submitDismiss(
        int surveyId, const QString& surveySlug, int questionId, int appId, const QString& connectionId) override
    {
        answers.push_back({ "dismiss", surveyId, surveySlug, questionId, -1, {}, appId, connectionId });
    }

    // A new response, as a successful fetch stores it: the consumed kinds are forgotten.
    void store(const QString& text)
    {
        response = text;
        consumed.clear();
    }

    QString response;
    QSet<QString> consumed;
    std::vector<Answer> answers;
    CsatSettings csat;
};

inline FakeRemoteSurveys::FakeRemoteSurveys(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteSurveys")
{
}

} // namespace testsupport
