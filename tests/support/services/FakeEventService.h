#pragma once

#include "app/services/EventService.h"
#include "support/services/ServiceJournal.h"

#include <QString>

#include <vector>

namespace testsupport {

class FakeEventService : public services::EventService, public JournalEntry {
public:
    FakeEventService(QObject* parent, std::shared_ptr<ServiceJournal> j, QString sessionId);
    void sendError(const QString& text) override { errors.push_back(text); }
    QString address() const override { return serviceAddress; }
    QJsonObject session() const override { return sessionObject; }
    void sendData(const QString& path, const QByteArray& body, bool withAuthorization) override
    {
        sent.push_back({ path, body, withAuthorization });
    }
    int pendingRequests() const override { return pending; }
    void waitForPendingRequests(std::chrono::milliseconds deadline) override;
    // Each wait is written to the journal as "EventService wait <ms>".
    int pending = 0;
    bool answers = true;
    QString sessionId;
    QString serviceAddress;
    std::vector<QString> errors;
    QJsonObject sessionObject;
    struct Sent {
        QString path;
        QByteArray body;
        bool withAuthorization = false;
    };
    std::vector<Sent> sent;
};

inline FakeEventService::FakeEventService(QObject* parent, std::shared_ptr<ServiceJournal> j, QString sessionId)
    : services::EventService(parent)
    , JournalEntry(std::move(j), "EventService")
    , sessionId(std::move(sessionId))
{
}

inline void FakeEventService::waitForPendingRequests(std::chrono::milliseconds deadline)
{
    journal().add("EventService wait " + std::to_string(deadline.count()));
    if (!answers)
        return;
    pending = 0;
    Q_EMIT all_requests_finished();
}

} // namespace testsupport
